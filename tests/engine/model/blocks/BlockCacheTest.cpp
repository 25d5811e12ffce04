/*
 * Compares blocks that cache their answers (Block3dU, Block3dM, Block3dB) with the classes that
 * work them out by walking the tree (Block3dUni, Block3dMulti, Block3dButt). Both sides are read
 * through answers(), which gathers everything into one comparable value. The cache is filled on
 * construction and rebuilt by refresh() or initStorage(), so a layout field written directly has
 * no effect on the answers until one of these runs. Further tests cover adding contents with a
 * factor and comparing blocks by what they contain.
 */
#include "engine/model/blocks/Block3dB.h"
#include "engine/model/blocks/Block3dM.h"
#include "engine/model/blocks/Block3dU.h"
#include "engine/model/items/ItemList.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// What the cache keeps, read through the item interfaces.
struct Answers {
    uint32_t sides[3];
    double mass;
    uint32_t pieces, elements, minSide;
    ItemQMap map;
    ItemQList list;
    // The elementary items, as serials in list order.
    std::vector<uint64_t> elementary;
    bool operator==(const Answers& o) const {
        // Masses are compared exactly, with no tolerance, so a cached sum must equal the walked
        // sum to the last bit.
        return sides[0] == o.sides[0] && sides[1] == o.sides[1] && sides[2] == o.sides[2] && mass == o.mass &&
               pieces == o.pieces && elements == o.elements && minSide == o.minSide && map == o.map &&
               list == o.list && elementary == o.elementary;
    }
};

Answers answers(const IItem& block) {
    Answers out{{block.size(0), block.size(1), block.size(2)},
                block.mass(),
                block.pieceCount(),
                block.elementCount(),
                block.minSide(),
                block.itemQMap(),
                block.itemQList(),
                {}};
    // A plain item is no IBlock, so its elementary list stays empty instead of naming the item
    // itself.
    if (const auto* b = dynamic_cast<const IBlock*>(&block)) {
        const Ptr<ItemList> items = b->itemList();
        for (const Ptr<IItem>& item : *items)
            out.elementary.push_back(item->serial());
    }
    return out;
}

TEST(BlockCacheTest, CachedAnswersEqualTheBlockClasses) {
    const Ptr<Item3dImpl> a = plainItem("A", 100, 200, 300, 1, 5.0), b = plainItem("B", 150, 120, 90, 1, 2.0);
    const Ptr<Block3dU> u(new Block3dU(a, 2, 3, 4));
    EXPECT_EQ(answers(*u), answers(Block3dUni(a, 2, 3, 4)));
    // Worked by hand from an item of 100 x 200 x 300 and mass 5: sides 2*100, 3*200, 4*300, pieces
    // 2*3*4 = 24, mass 24*5 = 120, and one distinct element. This guards against both classes
    // being wrong in the same way.
    const Answers expected{{200, 600, 1200},      120.0,        24, 1, 100, {{Ptr<IItem>(a), 24}},
                           {{Ptr<IItem>(a), 24}}, {a->serial()}};
    EXPECT_EQ(answers(*u), expected);
    EXPECT_EQ(answers(*Ptr<Block3dM>(new Block3dM(u, 0, b, 8))), answers(Block3dMulti(u, 0, b, 8)));
    // The smallest side comes from b (150 x 120 x 90), which undercuts the 100 of a.
    EXPECT_EQ(Ptr<Block3dM>(new Block3dM(u, 0, b, 8))->minSide(), 90u);
    EXPECT_EQ(answers(*Ptr<Block3dB>(new Block3dB(a, 2, 3, 3, 2, 50))),
              answers(Block3dButt(a, 2, 3, 3, 2, 50)));
    EXPECT_EQ(u->cachedItems().size(), 1u);
}

TEST(BlockCacheTest, NestedCachesAnswerAsTheWalkedTree) {
    const Ptr<Item3dImpl> a = plainItem("A", 100, 200, 300, 1, 5.0), b = plainItem("B", 150, 120, 90, 1, 2.0);
    const Ptr<Item3dImpl> c = plainItem("C", 100, 100, 100, 1, 1.0);
    // The same tree twice, with A in both halves: of cached blocks, and of the block classes alone.
    const Ptr<IItem3d> cachedLower(new Block3dM(Ptr<IItem3d>(new Block3dU(a, 1, 2, 1)), 0, b, 8));
    const Ptr<IItem3d> cachedUpper(new Block3dU(Ptr<IItem3d>(new Block3dM(c, 0, a, 16)), 2, 1, 1));
    const Ptr<IItem3d> plainLower(new Block3dMulti(Ptr<IItem3d>(new Block3dUni(a, 1, 2, 1)), 0, b, 8));
    const Ptr<IItem3d> plainUpper(new Block3dUni(Ptr<IItem3d>(new Block3dMulti(c, 0, a, 16)), 2, 1, 1));
    // The lower half holds two of a plus b, the upper half twice the pair of c and a. The counts
    // of a must therefore merge across both halves, while a appears once in the elementary list.
    const Ptr<Block3dM> cached(new Block3dM(cachedLower, 8, cachedUpper, 0));
    const Answers walked = answers(Block3dMulti(plainLower, 8, plainUpper, 0));
    EXPECT_EQ(answers(*cached), walked);
    EXPECT_EQ(walked.elementary, (std::vector<uint64_t>{a->serial(), b->serial(), c->serial()}))
        << "each item once, in creation order";
    EXPECT_EQ(answers(*cachedUpper), answers(*plainUpper));
}

TEST(BlockCacheTest, AnswersChangeOnlyOnRefresh) {
    const Ptr<Item3dImpl> a = plainItem("A", 100, 200, 300, 1, 5.0);
    const Ptr<Block3dU> u(new Block3dU(a, 2, 3, 4));
    const Answers before = answers(*u);
    // A direct write leaves the cache stale on purpose: 24 pieces are still reported until
    // refresh() recomputes 1*3*4 = 12, with mass 12*5 = 60.
    u->amount_value[0] = 1;
    EXPECT_EQ(answers(*u), before);
    EXPECT_EQ(u->piecesPerBlock(), 24u);
    EXPECT_TRUE(u->refresh());
    EXPECT_EQ(u->piecesPerBlock(), 12u);
    EXPECT_EQ(u->size(0), 100u);
    EXPECT_EQ(u->mass(), 60.0);
    EXPECT_EQ(u->itemQMap().begin()->second, 12u);
    // Refreshing again rebuilds, it does not add up.
    EXPECT_TRUE(u->initStorage());
    EXPECT_EQ(u->pieceCount(), 12u);
    EXPECT_EQ(u->itemQList(), (ItemQList{{Ptr<IItem>(a), 12}}));

    // Three rows of 3, 2 and 3 pieces make 8 a layer, so two layers give 16 pieces and mass 80.
    // With height 3 this becomes 24 pieces, mass 120 and a height of 3*300 = 900.
    const Ptr<Block3dB> butt(new Block3dB(a, 2, 3, 3, 2, 50));
    butt->height_value = 3;
    EXPECT_EQ(butt->size(2), 600u);
    EXPECT_EQ(butt->mass(), 80.0);
    EXPECT_EQ(butt->piecesPerBlock(), 16u);
    butt->refresh();
    EXPECT_EQ(butt->size(2), 900u);
    EXPECT_EQ(butt->mass(), 120.0);
    EXPECT_EQ(butt->piecesPerBlock(), 24u);
    // Values that make no layout: the refresh reports it and the cache follows the block to empty.
    butt->shift_value = 101;
    EXPECT_FALSE(butt->refresh());
    EXPECT_EQ(butt->size(2), 0u);
    EXPECT_TRUE(butt->itemQMap().empty());
}

TEST(BlockCacheTest, ContentsAddedWithAFactor) {
    const Ptr<Item3dImpl> a = plainItem("A", 100, 100, 100);
    const Ptr<Block3dU> u(new Block3dU(a, 4, 1, 1));
    ItemQMap map;
    // The factor multiplies the block's own 4 pieces and the result is added to what the map
    // holds: 4*3 = 12, then 12 + 4*2 = 20.
    u->addToItemQMap(map, 3);
    EXPECT_EQ(map[Ptr<IItem>(a)], 12u);
    u->addToItemQMap(map, 2);
    EXPECT_EQ(map[Ptr<IItem>(a)], 20u);
    ItemQList list;
    u->addToItemQList(list, 3);
    EXPECT_EQ(list, (ItemQList{{Ptr<IItem>(a), 12}}));
}

TEST(BlockCacheTest, EquivalenceByContents) {
    const Ptr<Item3dImpl> a = plainItem("A", 100, 100, 100), b = plainItem("B", 100, 100, 100);
    const Ptr<Item3dImpl> copyOfA = plainItem("A", 100, 100, 100);
    // 6 of a and 2 of b, built two ways.
    const Ptr<Block3dM> one(
        new Block3dM(Ptr<IItem3d>(new Block3dU(a, 6, 1, 1)), 8, Ptr<IItem3d>(new Block3dU(b, 2, 1, 1)), 8));
    const Ptr<Block3dM> two(
        new Block3dM(Ptr<IItem3d>(new Block3dU(a, 3, 2, 1)), 8, Ptr<IItem3d>(new Block3dU(b, 1, 2, 1)), 8));
    const Ptr<Block3dM> three(
        new Block3dM(Ptr<IItem3d>(new Block3dU(a, 6, 1, 1)), 8, Ptr<IItem3d>(new Block3dU(b, 3, 1, 1)), 8));
    const Ptr<Block3dM> other(new Block3dM(Ptr<IItem3d>(new Block3dU(copyOfA, 6, 1, 1)), 8,
                                           Ptr<IItem3d>(new Block3dU(b, 2, 1, 1)), 8));
    EXPECT_EQ(one->pieceCount(), 8u);
    // The qualified name calls the IBlock version without virtual dispatch, so contents alone
    // decide and the different layouts do not matter. The block with 3 of b fails on a count, the
    // one with copyOfA fails because an equal-looking item is still another object.
    EXPECT_TRUE(one->IBlock::isEquivalent(Ptr<IItem>(two), nullptr));
    EXPECT_FALSE(one->IBlock::isEquivalent(Ptr<IItem>(three), nullptr));
    EXPECT_FALSE(one->IBlock::isEquivalent(Ptr<IItem>(other), nullptr));
    EXPECT_FALSE(one->isEquivalent(Ptr<IItem>(three), nullptr));
    // Two default-built blocks of different classes both have empty contents, which counts as
    // equivalent.
    EXPECT_TRUE(Ptr<Block3dU>(new Block3dU)->IBlock::isEquivalent(Ptr<IItem>(new Block3dM), nullptr));

    EXPECT_FALSE(one->setKind(0));
    EXPECT_EQ(one->kind(), kindBlock);
    const Ptr<Block3dU> u(new Block3dU(a, 2, 1, 1));
    // A block takes no quantity: the call leaves both quantity() and the layout counts as they
    // were.
    u->setQuantity(99);
    EXPECT_EQ(u->quantity(), 0u);
    EXPECT_EQ(u->amount_value[0], 2u);
}

} // namespace

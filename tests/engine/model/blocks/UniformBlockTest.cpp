/*
 * Checks blocks that repeat one item a0 by a1 by a2 times: sides, mass, counts, stock, load
 * limits, piling, copying and the empty forms. A block answers from the item it holds and its
 * three amounts. Taking stock or setting a colour on the block writes through to that item, so
 * later checks in a test see what earlier ones changed. Block3dU is the cached variety of
 * Block3dUni, and the first test holds both to the same answers.
 */
#include "engine/model/blocks/Block3dM.h"
#include "engine/model/blocks/Block3dU.h"
#include "engine/model/items/ItemList.h"
#include "support/BoxFixtures.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// The amounts run along axes 0, 1 and 2. The block works on the given item itself, not on a copy,
// which is why the tests can change the item and see the effect in blocks built from it.
Ptr<Block3dU> uniform(const Ptr<IItem3d>& item, uint32_t a0, uint32_t a1, uint32_t a2) {
    return Ptr<Block3dU>(new Block3dU(item, a0, a1, a2));
}

TEST(UniformBlockTest, SidesMassAndCounts) {
    const Ptr<Item3dImpl> item = plainItem("Box", 400, 300, 200, 50, 12.5);
    for (bool cached : {false, true}) {
        Ptr<Block3dUni> block =
            cached ? Ptr<Block3dUni>(uniform(item, 2, 3, 1)) : Ptr<Block3dUni>(new Block3dUni(item, 2, 3, 1));
        // Each side is the item's side times the amount on that axis: 2 x 400, 3 x 300, 1 x 200.
        // An axis past 2 answers 0. The mass further down is 6 x 12.5 = 75.
        EXPECT_EQ(block->size(0), 800u);
        EXPECT_EQ(block->size(1), 900u);
        EXPECT_EQ(block->size(2), 200u);
        EXPECT_EQ(block->size(3), 0u);
        EXPECT_EQ(block->mass(), 75.0);
        EXPECT_EQ(block->elementaryCount(), 6u);
        EXPECT_EQ(block->pieceCount(), 6u);
        EXPECT_EQ(block->countOf(Ptr<IItem>(item)), 6u);
        EXPECT_EQ(block->kind(), kindBlock);
        EXPECT_FALSE(block->isElementary());
        ItemList list;
        block->fillItemList(list);
        EXPECT_EQ(entries(list), std::vector<const IItem*>{item.get()});
        ItemQMap map;
        // The entry starts at 5 to show that the block adds to a map and does not overwrite it:
        // two blocks of 6 pieces give 5 + 12 = 17.
        map[Ptr<IItem>(item)] = 5;
        block->addToItemQMap(map, 2);
        EXPECT_EQ(map[Ptr<IItem>(item)], 17u);
        EXPECT_EQ(block->itemQList(), (ItemQList{{Ptr<IItem>(item), 6}}));
    }
}

TEST(UniformBlockTest, NameQuantityAndTaking) {
    const Ptr<Item3dImpl> item = plainItem("Box", 400, 300, 200, 50, 1.0);
    const Ptr<Block3dU> block = uniform(item, 2, 3, 4);
    EXPECT_EQ(block->name(), "Box[2:3:4]");
    // One block needs 2 x 3 x 4 = 24 pieces, and a stock of 50 holds two whole blocks. Taking one
    // leaves 26 pieces, enough for one more.
    EXPECT_EQ(block->quantity(), 2u);
    block->takeQuantity(1);
    EXPECT_EQ(item->quantity(), 26u);
    EXPECT_EQ(block->quantity(), 1u);
    // Asking for far more blocks than the stock can fill empties the stock and stops at 0.
    block->takeQuantity(4294967295u);
    EXPECT_EQ(item->quantity(), 0u);
    block->setColor(0x123456);
    EXPECT_EQ(item->color(), 0x123456u);
    EXPECT_EQ(block->color(), 0x123456u);
}

// A column of pieces: the lowest carries the others through the face pair of the column's axis.
TEST(UniformBlockTest, LoadsOfTheEndPiece) {
    const Ptr<Item3dImpl> item = plainItem("Box", 400, 500, 300, 1, 10.0);
    item->press_value[5] = 100.0; // 0.0005 kg/mm² on 400 x 500
    // The lowest of three pieces carries two others of 10 kg, so its 100 kg limit drops to 80 kg,
    // and 80 / 200000 mm² is 0.0004. A single piece carries nothing and keeps the full 0.0005.
    EXPECT_DOUBLE_EQ(uniform(item, 1, 1, 3)->pressPerArea(5, nullptr), 0.0004);
    EXPECT_DOUBLE_EQ(uniform(item, 1, 1, 3)->maxLoad(5, nullptr), 80.0);
    EXPECT_DOUBLE_EQ(uniform(item, 1, 1, 1)->pressPerArea(5, nullptr), 0.0005);
    // Only entry 5 was given a limit, so face 4 answers -1 and nothing is deducted from it.
    EXPECT_EQ(uniform(item, 1, 1, 3)->pressPerArea(4, nullptr), -1.0);

    item->press_value[5] = 10.0; // 0.00005 kg/mm²
    // The column stands on face 4 and is loaded on the opposite face 5. Three pieces put 20 kg on
    // a limit of 10 and fail; two put exactly 10 on it and pass, so a load equal to the limit is
    // allowed.
    EXPECT_FALSE(uniform(item, 1, 1, 3)->isBottomFace(4, nullptr));
    EXPECT_TRUE(uniform(item, 1, 1, 2)->isBottomFace(4, nullptr));

    const Ptr<Item3dImpl> floorOnly = plainItem("F", 400, 500, 300, 1, 10.0);
    floorOnly->only4bottom_value = 1;
    // 0x30 sets bits 4 and 5, so the item may stand on faces 4 and 5 but not on face 0. A single
    // layer of 2 x 2 keeps each piece on the floor, while a second layer would lift one off it.
    floorOnly->bottom_value = 0x30;
    EXPECT_TRUE(uniform(floorOnly, 2, 2, 1)->isBottomFace(4, nullptr));
    EXPECT_TRUE(uniform(floorOnly, 2, 2, 1)->isBottomFace(5, nullptr));
    EXPECT_FALSE(uniform(floorOnly, 1, 1, 2)->isBottomFace(4, nullptr));
    EXPECT_FALSE(uniform(floorOnly, 1, 1, 2)->isBottomFace(5, nullptr));
    EXPECT_FALSE(uniform(floorOnly, 2, 2, 1)->isBottomFace(0, nullptr));
}

// Under the rule of piles of their own, crates pile on crates: a crate alone, two crates side by side, but
// not a crate joined to a carton on top of it, whose copies would stand a crate on a carton. Each block
// stands on face 0 or 2 and piles along that face's axis.
TEST(UniformBlockTest, PilesOfTheirOwn) {
    const Ptr<Item3dImpl> crate = plainItem("Crate", 100, 100, 100),
                          carton = plainItem("Carton", 100, 100, 100);
    crate->only4bottom_value = 2;
    const Ptr<IItem3d> crates(new Block3dM(crate, 8, crate, 8)), mixed(new Block3dM(crate, 8, carton, 8));
    struct Case {
        const char* what;
        Ptr<IItem3d> item;
        uint16_t face;
        uint32_t amount;
        uint32_t pileRule;
        bool stands;
    };
    const Case cases[] = {
        {"crate", crate, 0, 3, 2, true},
        {"carton", carton, 0, 3, 0, true},
        {"two crates", crates, 2, 2, 2, true},
        {"crate under a carton", mixed, 0, 1, 1, true},
        {"crate under a carton", mixed, 0, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " x" + std::to_string(c.amount));
        // Joining two crates keeps the crate's rule 2, but joining a crate to a carton yields 1,
        // the value the floor-only item carries in the test above. That is why one mixed block
        // stands and a pile of two does not.
        EXPECT_EQ(c.item->pileFloorRule(nullptr), c.pileRule);
        // Faces 0 and 2 belong to axes 0 and 1, so the amount goes to the axis of the face the
        // block stands on and the other axis stays at 1.
        const uint32_t along0 = c.face == 0 ? c.amount : 1, along1 = c.face == 2 ? c.amount : 1;
        EXPECT_EQ(uniform(c.item, along0, along1, 1)->isBottomFace(c.face, nullptr), c.stands);
    }
}

TEST(UniformBlockTest, Fragility) {
    struct Case {
        uint32_t itemFragility, amount, block;
    };
    // The expected values follow whole-number division by the amount: 7 over 2 gives 3, 3 over 2
    // and 3 over 3 both give 1, and 0 stays 0.
    for (const Case& c : {Case{3, 1, 3}, Case{3, 2, 1}, Case{3, 3, 1}, Case{7, 2, 3}, Case{0, 2, 0}}) {
        const Ptr<Item3dImpl> item = plainItem("Box", 100, 100, 100);
        item->fragility_value[2] = c.itemFragility;
        EXPECT_EQ(uniform(item, 1, 1, c.amount)->fragility(2, nullptr), c.block)
            << c.itemFragility << " " << c.amount;
    }
}

TEST(UniformBlockTest, NestedBlockCounts) {
    const Ptr<Item3dImpl> item = plainItem("Box", 100, 100, 100);
    const Ptr<Block3dU> inner = uniform(item, 3, 2, 1);
    const Ptr<Block3dU> outer = uniform(inner, 5, 2, 1);
    // Ten inner blocks of 6 pieces make 60. Asking for the inner block itself counts the 10 copies
    // instead, so the answer depends on the nesting level of the item asked for.
    EXPECT_EQ(outer->elementaryCount(), 60u);
    EXPECT_EQ(outer->countOf(Ptr<IItem>(item)), 60u);
    EXPECT_EQ(outer->countOf(Ptr<IItem>(inner)), 10u);
    EXPECT_EQ(outer->pieceCount(), 60u);
    EXPECT_EQ(outer->baseItemCount(), inner->baseItemCount());
    // Amounts along one axis multiply through the nesting: 3 x 5 = 15 on axis 0. The argument 4
    // gives the count of axis 1, 2 x 2 = 4.
    EXPECT_EQ(outer->countAlong(Ptr<IItem>(item), 0), 15u);
    EXPECT_EQ(outer->countAlong(Ptr<IItem>(item), 4), 4u);
    ItemList list;
    outer->fillItemList(list);
    EXPECT_EQ(entries(list), std::vector<const IItem*>{item.get()});
    // parts() stops at the direct item, while allParts() goes on into the nested block and lists
    // the outer level first.
    EXPECT_EQ(entries(*outer->parts()), std::vector<const IItem*>{inner.get()});
    EXPECT_EQ(entries(*outer->allParts()), (std::vector<const IItem*>{inner.get(), item.get()}));
}

TEST(UniformBlockTest, CopiesShareTheItemCopyPerMap) {
    const Ptr<Item3dImpl> item = plainItem("Box", 100, 200, 300, 5);
    const Ptr<Block3dU> a = uniform(item, 2, 1, 1), b = uniform(item, 1, 1, 3);
    // One map shared by both clone calls makes them agree on a single copy of the item, and it
    // records each original with its copy. Without a map, as further down, each call copies the
    // item afresh.
    CloneMap map;
    Ptr<Block3dU> ca(cloneAs<Block3dU>(a.get(), &map)), cb(cloneAs<Block3dU>(b.get(), &map));
    ASSERT_TRUE(ca && cb);
    EXPECT_EQ(ca->item(), cb->item());
    EXPECT_NE(ca->item(), Ptr<IItem3d>(item));
    EXPECT_EQ(map[a.get()], static_cast<Root*>(ca.get()));
    EXPECT_EQ(ca->size(0), 200u);
    EXPECT_EQ(cb->mass(), 0.0);

    Ptr<Block3dU> fa(cloneAs<Block3dU>(a.get())), fb(cloneAs<Block3dU>(b.get()));
    EXPECT_NE(fa->item(), fb->item());
    // A plain uniform block copied into a cached target refreshes the target's cache.
    Ptr<Block3dU> target(new Block3dU);
    Ptr<Block3dUni> plain(new Block3dUni(item, 1, 2, 1));
    EXPECT_EQ(plain->clone(nullptr, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(target->size(1), 400u);
    Ptr<Block3dUni> fresh(cloneAs<Block3dUni>(plain.get()));
    EXPECT_EQ(fresh->typeId(), "Block3dUni");
}

// A block without an item, or with an amount of 0, is empty and never asks for the missing item.
TEST(UniformBlockTest, EmptyBlocks) {
    const Ptr<Item3dImpl> item = plainItem("Box", 100, 100, 100, 10, 2.0);
    for (Ptr<Block3dU> block : {Ptr<Block3dU>(new Block3dU), uniform(item, 2, 0, 1)}) {
        // The two cases differ here: refresh() returns true for the block that has no item and
        // false for the one whose amount is 0.
        EXPECT_TRUE(block->refresh() == !block->item());
        for (uint16_t axis = 0; axis < 3; ++axis)
            EXPECT_EQ(block->size(axis), 0u);
        EXPECT_EQ(block->mass(), 0.0);
        EXPECT_EQ(block->quantity(), 0u);
        EXPECT_EQ(block->pieceCount(), 0u);
        EXPECT_EQ(block->elementCount(), 0u);
        EXPECT_EQ(block->minSide(), 0u);
        EXPECT_TRUE(block->itemQMap().empty());
        EXPECT_TRUE(block->itemQList().empty());
        EXPECT_EQ(block->elementaryCount(), 0u);
        EXPECT_EQ(block->fragility(2, nullptr), 0u);
        EXPECT_EQ(block->pressPerArea(5, nullptr), -1.0);
        // Taking from an empty block must leave the stock alone; the item is checked after the
        // loop and still has its 10.
        block->takeQuantity(1);
        // No pieces; with an item the block itself is kept at the levels that keep blocks whole.
        BoxPosList out;
        uint32_t kept = 0;
        for (int32_t level = 0; level <= 5; ++level) {
            // Levels 1, 3, 4 and 5 keep the block whole. The output list is not cleared between
            // levels, so it ends with 4 entries for the block with an item and none for the other.
            const uint32_t whole = block->item() && level != 0 && level != 2 ? 1 : 0;
            EXPECT_EQ(block->expandPosition(out, place(block, 0, 0, 0, 0), level), whole) << level;
            kept += whole;
        }
        EXPECT_EQ(out.size(), kept);
    }
    EXPECT_EQ(item->quantity(), 10u);
    EXPECT_EQ(Ptr<Block3dU>(new Block3dU)->name(), "[0:0:0]");
    EXPECT_EQ(Ptr<Block3dU>(new Block3dU)->parts()->size(), 1u);
    // Amounts whose product does not fit in 32 bits make no block either.
    const Ptr<Block3dU> huge = uniform(item, 65536, 65536, 2);
    // 65536 x 65536 x 2 is 2 to the power of 33. Side 0 alone would fit in 32 bits, yet it too
    // answers 0, because the whole block counts as empty.
    EXPECT_FALSE(huge->refresh());
    EXPECT_EQ(huge->pieceCount(), 0u);
    EXPECT_EQ(huge->size(0), 0u);
}

} // namespace

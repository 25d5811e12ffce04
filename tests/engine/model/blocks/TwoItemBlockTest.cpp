/*
 * Checks blocks that join two parts, which may be single items or blocks themselves, each turned
 * by an orientation code. Most tests build a Block3dM with pair() from simple boxes and compare
 * sides, stock, restrictions, loads and part lists with fixed figures. The parts stack along the
 * block's axis 0, so lengths add there and the larger part decides on the other two axes. Parts
 * are shared with the caller: tests change an item after building the block, and taking stock from
 * the block lowers the items' own stock. A block lacking a part must act as empty.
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

Ptr<Block3dM> pair(const Ptr<IItem3d>& a, uint16_t ca, const Ptr<IItem3d>& b, uint16_t cb) {
    return Ptr<Block3dM>(new Block3dM(a, ca, b, cb));
}

// A plain item whose answers to the per-part questions are set directly.
class Answering : public virtual Item3dImpl {
public:
    // Item3dImpl is a virtual base, so this most derived class has to call its constructor itself.
    Answering() : Item3dImpl("part", 100, 100, 100) {}
    // Ignores its arguments, so a test can fix the answer of each part and see nothing but how the
    // block combines the two.
    uint32_t fragilityOf(const Ptr<IItem>&, const uint16_t&, const PackAlgParam&) const override {
        return fragileOf;
    }
    uint32_t fragileOf = 0;
};

TEST(TwoItemBlockTest, SidesFollowThePartCodes) {
    struct Case {
        uint32_t a[3], b[3];
        uint16_t ca, cb;
        uint32_t sides[3];
    };
    // Code 8 leaves a part unturned. Code 0 lays its axis 2 along the stack, its axis 0 on block
    // axis 1 and its axis 1 on block axis 2. First row: 300 + 600 = 900, the larger of 100 and 400
    // is 400, and the larger of 200 and 500 is 500. In the second row A is unturned and adds just
    // 100, which gives 700.
    const Case cases[] = {
        {{100, 200, 300}, {400, 500, 600}, 0, 0, {900, 400, 500}},
        {{100, 200, 300}, {400, 500, 600}, 8, 0, {700, 400, 500}},
        {{400, 300, 200}, {500, 250, 100}, 8, 8, {900, 300, 200}},
        {{400, 300, 200}, {500, 250, 100}, 0, 0, {300, 500, 300}},
        {{300, 200, 100}, {250, 250, 150}, 0, 0, {250, 300, 250}},
        {{300, 200, 100}, {250, 250, 150}, 0, 8, {350, 300, 200}},
    };
    for (const Case& c : cases) {
        const Ptr<Block3dM> block =
            pair(plainItem("A", c.a[0], c.a[1], c.a[2]), c.ca, plainItem("B", c.b[0], c.b[1], c.b[2]), c.cb);
        const Ptr<Block3dMulti> plain(new Block3dMulti(plainItem("A", c.a[0], c.a[1], c.a[2]), c.ca,
                                                       plainItem("B", c.b[0], c.b[1], c.b[2]), c.cb));
        for (uint16_t axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(block->size(axis), c.sides[axis])
                << c.a[0] << " " << c.ca << " " << c.cb << " " << axis;
            EXPECT_EQ(plain->size(axis), c.sides[axis]);
        }
        // An axis outside 0 to 2 answers 0 and is not used as an index.
        EXPECT_EQ(plain->size(3), 0u);
    }
}

TEST(TwoItemBlockTest, MassNameColourAndQuantity) {
    const Ptr<Item3dImpl> a = plainItem("A", 100, 100, 100, 10, 12.0);
    const Ptr<Item3dImpl> b = plainItem("B", 100, 100, 100, 7, 7.5);
    const Ptr<Block3dM> block = pair(a, 0, b, 8);
    EXPECT_EQ(block->mass(), 19.5);
    EXPECT_EQ(block->name(), "(A<0-8>B)");
    // The scarcer part limits the count: 10 of A but 7 of B make seven blocks. Taking two blocks
    // takes two of each.
    EXPECT_EQ(block->quantity(), 7u);
    block->takeQuantity(2);
    EXPECT_EQ(a->quantity(), 8u);
    EXPECT_EQ(b->quantity(), 5u);

    a->color_value = (16 << 16) | (32 << 8) | 48;
    b->color_value = (48 << 16) | (64 << 8) | 80;
    // Red, green and blue are averaged separately: (16 + 48) / 2 = 32, then 48 and 64.
    EXPECT_EQ(block->color(), static_cast<uint32_t>((32 << 16) | (48 << 8) | 64));
    a->color_value = 0xFF0001;
    b->color_value = 0;
    // Halves are dropped within a channel: 255 / 2 is 127, and the lone 1 in blue becomes 0
    // without carrying into a neighbour.
    EXPECT_EQ(block->color(), static_cast<uint32_t>(127 << 16));
    a->color_value = 0x7F020202;
    b->color_value = 0x040404;
    // Bits above the 24 colour bits must not reach the result: 0x7F in the top byte is ignored and
    // 2 and 4 average to 3.
    EXPECT_EQ(block->color(), 0x030303u);

    // One item object as both parts: a block takes two of it.
    for (uint32_t stock : {9u, 7u}) {
        const Ptr<Item3dImpl> same = plainItem("S", 100, 100, 100, stock);
        const Ptr<Block3dM> twice = pair(same, 8, same, 8);
        // Taking the smaller stock of the two parts would count the same pieces twice, so it is
        // halved: 9 gives 4 and 7 gives 3. Two blocks then remove four pieces.
        EXPECT_EQ(twice->quantity(), stock / 2);
        twice->takeQuantity(2);
        EXPECT_EQ(same->quantity(), stock - 4);
    }
    const Ptr<Item3dImpl> five = plainItem("5", 100, 100, 100, 5), nine = plainItem("9", 100, 100, 100, 9);
    EXPECT_EQ(pair(five, 8, nine, 8)->quantity(), 5u);
}

TEST(TwoItemBlockTest, CombinedRestrictions) {
    // The setters run before the block is built, so the block sees the finished items from the
    // start. Code 8 on both parts keeps their axes equal to the block's.
    auto parts = [](auto set1, auto set2) {
        Ptr<Item3dImpl> a = plainItem("A", 100, 100, 100), b = plainItem("B", 100, 100, 100);
        set1(*a);
        set2(*b);
        return pair(a, 8, b, 8);
    };
    struct Pair {
        int64_t first, second, answer;
    };
    // The answers match the bits that both parts have in common: 3 and 1 give 1, 3 and 2 give 2.
    // Where nothing is common, as with 0 and 1, the answer is 4.
    for (const Pair& p : {Pair{3, 1, 1}, Pair{2, 2, 2}, Pair{0, 1, 4}, Pair{3, 2, 2}, Pair{0, 2, 4}}) {
        auto dir = [](int64_t v) {
            // The returned lambda captures the value by copy, because the parameter is gone by the
            // time parts() calls it.
            return [v](Item3dImpl& item) {
                for (auto& d : item.dir_restrict_value)
                    d = static_cast<uint16_t>(v);
            };
        };
        const Ptr<Block3dM> block = parts(dir(p.first), dir(p.second));
        EXPECT_EQ(int64_t(block->dirRestrict(1, nullptr)), p.answer) << p.first << " " << p.second;
        EXPECT_EQ(block->dirRestrict(5, nullptr), 3);
    }
    // Equal values pass through; parts that disagree give 1, even when neither of them says 1.
    for (const Pair& p : {Pair{-1, -1, -1}, Pair{-1, 0, 1}, Pair{0, 0, 0}, Pair{0, 2, 1}}) {
        auto freeze = [](int64_t v) { return [v](Item3dImpl& item) { item.freezable_value = int32_t(v); }; };
        EXPECT_EQ(int64_t(parts(freeze(p.first), freeze(p.second))->freezable(nullptr)), p.answer);
    }
    // As an unsigned number -1 becomes 4294967295, so a part with that order loses to the 5 of the
    // other, and otherwise the smaller order wins.
    for (const Pair& p : {Pair{-1, 5, 5}, Pair{3, 5, 3}}) {
        auto order = [](int64_t v) { return [v](Item3dImpl& item) { item.order_value = uint32_t(v); }; };
        EXPECT_EQ(parts(order(p.first), order(p.second))->order(nullptr), uint32_t(p.answer));
    }
    // 0 gives way to the other part's setting, and between 2 and 1 the answer is 1.
    for (const Pair& p : {Pair{2, 1, 1}, Pair{0, 2, 2}, Pair{0, 0, 0}}) {
        auto floor = [](int64_t v) {
            return [v](Item3dImpl& item) { item.only4bottom_value = uint32_t(v); };
        };
        EXPECT_EQ(int64_t(parts(floor(p.first), floor(p.second))->only4bottom(nullptr)), p.answer);
    }
    // Here 0 takes part in the minimum: one part with 0 makes the block answer 0, whatever the
    // other allows.
    for (const Pair& p : {Pair{0, 3, 0}, Pair{0, 1, 0}, Pair{2, 3, 2}, Pair{4, 3, 3}}) {
        auto fragile = [](int64_t v) {
            return [v](Item3dImpl& item) { item.fragility_value[0] = item.fragility_value[2] = uint32_t(v); };
        };
        EXPECT_EQ(int64_t(parts(fragile(p.first), fragile(p.second))->fragility(0, nullptr)), p.answer);
    }
    // Asked for one particular item, 0 is treated differently from the fragility() cases above: it
    // is passed over, and the other part's number decides. Two nonzero numbers still give the
    // smaller one.
    for (const Pair& p : {Pair{0, 3, 3}, Pair{2, 3, 2}, Pair{3, 0, 3}}) {
        Ptr<Answering> a(new Answering), b(new Answering);
        a->fragileOf = uint32_t(p.first);
        b->fragileOf = uint32_t(p.second);
        EXPECT_EQ(int64_t(pair(a, 0, b, 0)->fragilityOf(Ptr<IItem>(a), 1, nullptr)), p.answer);
    }
    auto level = [](int64_t v) { return [v](Item3dImpl& item) { item.pack_level_value = uint32_t(v); }; };
    // The larger of the two levels counts.
    EXPECT_EQ(parts(level(2), level(5))->packLevel(nullptr), 5u);
}

TEST(TwoItemBlockTest, CentreOfMass) {
    const Ptr<Block3dM> block =
        pair(plainItem("A", 100, 200, 300, 1, 10.0), 0, plainItem("B", 400, 500, 600, 1, 30.0), 0);
    // The stack is 300 + 600 = 900 long with its middle at 0, so A is centred at -300 and B at
    // 150. (10 x -300 + 30 x 150) / 40 = 37.5.
    EXPECT_EQ(block->massCenter(), Point3d(37.5, 0, 0));
    const Ptr<Block3dM> even =
        pair(plainItem("A", 100, 100, 100, 1, 5.0), 8, plainItem("B", 200, 100, 100, 1, 5.0), 8);
    EXPECT_EQ(even->massCenter(), Point3d(-25, 0, 0));
    // Without mass there is nothing to weight by; the origin is returned and no division by zero
    // takes place.
    EXPECT_EQ(pair(plainItem("A", 100, 100, 100), 8, plainItem("B", 200, 100, 100), 8)->massCenter(),
              Point3d());
}

TEST(TwoItemBlockTest, FaceLoadsAndBottomFaces) {
    auto parts = [](double lower, double upper) {
        Ptr<Item3dImpl> a = plainItem("A", 100, 200, 300, 1, 10.0),
                        b = plainItem("B", 400, 500, 600, 1, 30.0);
        // Multiplying by the area of the face makes the limit per area come out as the number
        // passed in. With code 0 the part's face 4 lies on block face 0, hence that index. A
        // negative number means no limit.
        a->press_value[4] = lower * 100 * 200;
        b->press_value[4] = upper * 400 * 500;
        return pair(a, 0, b, 0);
    };
    EXPECT_DOUBLE_EQ(parts(0.0012, 0.002)->pressPerArea(0, nullptr), 0.0012);
    // With face 0 on top, B lies under A and bears its weight: 10 / (100 x 200) = 0.0005, so
    // 0.0015 of 0.002 is left. In the case before, A's own 0.0012 is smaller and decides.
    EXPECT_DOUBLE_EQ(parts(-1.0, 0.002)->pressPerArea(0, nullptr), 0.0015);
    EXPECT_DOUBLE_EQ(parts(0.0012, -1.0)->pressPerArea(0, nullptr), 0.0012);
    EXPECT_EQ(parts(-1.0, -1.0)->pressPerArea(1, nullptr), -1.0);

    // Part 1 may carry 0.05 on its upper face; part 2 weighs 10 on 100 x 100.
    Ptr<Item3dImpl> a = plainItem("A", 100, 100, 100, 1, 1.0), b = plainItem("B", 100, 100, 100, 1, 10.0);
    a->press_value[1] = 0.05 * 100 * 100;
    // B's weight, 10 / 10000 = 0.001, is taken off what A may carry. Once B has a limit of 0.01
    // itself, that is the smaller one.
    EXPECT_DOUBLE_EQ(pair(a, 8, b, 8)->pressPerArea(1, nullptr), 0.049);
    b->press_value[1] = 0.01 * 100 * 100;
    EXPECT_DOUBLE_EQ(pair(a, 8, b, 8)->pressPerArea(1, nullptr), 0.01);
    EXPECT_TRUE(pair(a, 8, b, 8)->isBottomFace(0, nullptr));
    a->press_value[1] = 0.0005 * 100 * 100;
    // With face 0 down, A stands under B and would have to bear 0.001, twice its limit. Turned
    // over, A rests on B, so A's limit no longer matters.
    EXPECT_FALSE(pair(a, 8, b, 8)->isBottomFace(0, nullptr));
    EXPECT_TRUE(pair(a, 8, b, 8)->isBottomFace(1, nullptr));
    a->press_value[1] = -1.0;
    b->only4bottom_value = 2;
    // B may be piled on its own kind alone, and here it would stand on A. On face 2 the parts lie
    // side by side and both touch the floor.
    EXPECT_FALSE(pair(a, 8, b, 8)->isBottomFace(0, nullptr));
    EXPECT_TRUE(pair(a, 8, b, 8)->isBottomFace(2, nullptr));
    // bottom_value holds one bit per face. Clearing bit 3 in one part forbids that face for the
    // whole block.
    a->bottom_value = 0xFF & ~(1 << 3);
    EXPECT_FALSE(pair(a, 8, b, 8)->isBottomFace(3, nullptr));
}

TEST(TwoItemBlockTest, CountsAndItemLists) {
    const Ptr<Item3dImpl> a = plainItem("A", 100, 100, 100), b = plainItem("B", 100, 100, 100);
    const Ptr<Block3dM> twice = pair(a, 8, a, 8);
    EXPECT_EQ(twice->countAlong(Ptr<IItem>(a), 0), 2u);
    EXPECT_EQ(twice->countAlong(Ptr<IItem>(a), 1), 1u);
    EXPECT_EQ(twice->countAlong(Ptr<IItem>(a), 2), 1u);
    EXPECT_EQ(twice->countOf(Ptr<IItem>(a)), 2u);
    ItemList list;
    twice->fillItemList(list);
    EXPECT_EQ(entries(list), std::vector<const IItem*>{a.get()});

    const Ptr<Block3dU> six(new Block3dU(a, 3, 2, 1));
    const Ptr<Block3dM> mixed = pair(a, 8, six, 8);
    // One single A plus the 3 x 2 x 1 inside the other part.
    EXPECT_EQ(mixed->countOf(Ptr<IItem>(a)), 7u);
    EXPECT_EQ(mixed->elementaryCount(), 7u);
    EXPECT_EQ(pair(a, 8, b, 8)->elementaryCount(), 2u);
    EXPECT_EQ(mixed->baseItemCount(), 1 + six->baseItemCount());
    const Ptr<Block3dU> four(new Block3dU(a, 4, 1, 1));
    ItemQMap map;
    pair(a, 8, four, 8)->addToItemQMap(map, 3);
    // One block holds 1 + 4 pieces of A, and three blocks are added.
    EXPECT_EQ(map[Ptr<IItem>(a)], 15u);

    // Distinct elementary items once each, in creation order, behind what the list held.
    ItemList held;
    held.push_back(Ptr<IItem>(b));
    pair(six, 8, a, 8)->fillItemList(held);
    EXPECT_EQ(entries(held), (std::vector<const IItem*>{b.get(), a.get()}));
    ItemList both;
    pair(b, 8, a, 8)->fillItemList(both);
    // The block was given b first, but the list follows creation, and a was created before b.
    EXPECT_EQ(entries(both), (std::vector<const IItem*>{a.get(), b.get()}));
}

TEST(TwoItemBlockTest, PartLists) {
    const Ptr<Item3dImpl> a = plainItem("A", 100, 100, 100), b = plainItem("B", 100, 100, 100),
                          c = plainItem("C", 100, 100, 100);
    EXPECT_EQ(entries(*pair(b, 8, a, 8)->parts()), (std::vector<const IItem*>{b.get(), a.get()}));
    EXPECT_EQ(entries(*pair(b, 8, a, 8)->allParts()), (std::vector<const IItem*>{b.get(), a.get()}));
    // parts() mirrors the two places of the block, so an item used twice appears twice; allParts()
    // lists it once.
    EXPECT_EQ(entries(*pair(a, 8, a, 8)->parts()), (std::vector<const IItem*>{a.get(), a.get()}));
    EXPECT_EQ(entries(*pair(a, 8, a, 8)->allParts()), std::vector<const IItem*>{a.get()});
    const Ptr<Block3dM> bc = pair(b, 8, c, 8);
    // A part comes before what it contains, so the inner block precedes its own two items.
    EXPECT_EQ(entries(*pair(a, 8, bc, 8)->allParts()),
              (std::vector<const IItem*>{a.get(), bc.get(), b.get(), c.get()}));
    const Ptr<Block3dU> u(new Block3dU(a, 2, 1, 1));
    EXPECT_EQ(entries(*pair(u, 8, a, 8)->allParts()), (std::vector<const IItem*>{u.get(), a.get()}));
    const Ptr<Block3dU> outer(new Block3dU(bc, 2, 1, 1));
    EXPECT_EQ(entries(*outer->allParts()), (std::vector<const IItem*>{bc.get(), b.get(), c.get()}));
    // Two calls give two lists; the references go with the list.
    const int32_t before = a->refCount();
    // The block is a temporary that is gone after this statement, while the list lives on and
    // keeps the items referenced. Releasing the list must bring the count of a back to where it
    // was.
    Ptr<ItemList> first = pair(u, 8, a, 8)->allParts();
    EXPECT_NE(first, pair(u, 8, a, 8)->allParts());
    first = nullptr;
    EXPECT_EQ(a->refCount(), before);
}

TEST(TwoItemBlockTest, Copies) {
    const Ptr<Item3dImpl> a = plainItem("A", 100, 200, 300), b = plainItem("B", 400, 500, 600);
    const Ptr<Block3dM> block = pair(a, 0, b, 0);
    Ptr<Block3dM> target = pair(b, 8, b, 8);
    EXPECT_EQ(block->clone(nullptr, target.get()), static_cast<Root*>(target.get()));
    // The target was built from two B boxes with code 8. Its size shows that parts, codes and
    // derived sides were all replaced.
    EXPECT_EQ(target->size(0), 900u);
    EXPECT_EQ(target->crank_value2, 0);

    Ptr<Block3dMulti> plain(new Block3dMulti(a, 0, b, 0));
    Ptr<Block3dMulti> fresh(cloneAs<Block3dMulti>(plain.get()));
    EXPECT_EQ(fresh->typeId(), "Block3dMulti");
    EXPECT_EQ(fresh->size(0), 900u);
    EXPECT_FALSE(sameObject(fresh->item_value1, a));

    // A part held twice stays one object in a copy made without a map.
    Ptr<Block3dM> twice(cloneAs<Block3dM>(pair(a, 8, a, 8).get()));
    EXPECT_EQ(twice->item_value1, twice->item_value2);
    EXPECT_FALSE(sameObject(twice->item_value1, a));
    // Since both places hold one object, the map has a single entry with the count 2, as in the
    // original.
    EXPECT_EQ(twice->itemQMap().begin()->second, 2u);

    CloneMap map;
    Ptr<Block3dM> mapped(cloneAs<Block3dM>(block.get(), &map));
    EXPECT_EQ(map[block.get()], static_cast<Root*>(mapped.get()));
    // The map must lead from the original part to the copied one, not just from block to block, so
    // that later copies can find it.
    EXPECT_EQ(map[a.get()], static_cast<Root*>(mapped->item_value1.get()));

    block->dispose();
    EXPECT_FALSE(block->item_value1);
    EXPECT_FALSE(block->item_value2);
}

// A block that lacks a part is empty and never asks for the missing part.
TEST(TwoItemBlockTest, MissingPart) {
    const Ptr<Item3dImpl> a = plainItem("A", 100, 200, 300, 5, 3.0);
    for (const Ptr<Block3dM>& block :
         {Ptr<Block3dM>(new Block3dM), pair(a, 8, nullptr, 8), pair(nullptr, 8, a, 8)}) {
        // A missing part is no error, so refresh() still reports success; the block simply has
        // nothing to measure.
        EXPECT_TRUE(block->refresh());
        for (uint16_t axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(block->size(axis), 0u);
            EXPECT_EQ(block->fragility(axis, nullptr), 0u);
        }
        EXPECT_EQ(block->mass(), 0.0);
        EXPECT_EQ(block->quantity(), 0u);
        EXPECT_EQ(block->pieceCount(), 0u);
        EXPECT_EQ(block->elementCount(), 0u);
        EXPECT_TRUE(block->itemQMap().empty());
        EXPECT_EQ(block->elementaryCount(), 0u);
        EXPECT_EQ(block->countOf(Ptr<IItem>(a)), 0u);
        EXPECT_EQ(block->pressPerArea(0, nullptr), -1.0);
        EXPECT_FALSE(block->isBottomFace(0, nullptr));
        EXPECT_EQ(block->massCenter(), Point3d());
        EXPECT_EQ(block->fillRatio(), 0.0);
        // The list keeps both places even when one or both are null, so code that walks it has to
        // expect null entries.
        EXPECT_EQ(block->parts()->size(), 2u);
        BoxPosList out;
        EXPECT_EQ(block->expandPosition(out, place(block, 0, 0, 0, 0), 0), 0u);
        EXPECT_TRUE(out.empty());
        block->takeQuantity(1);
    }
    // takeQuantity(1) ran on three blocks, two of which hold this item. An empty block must not
    // take stock from the one part it has.
    EXPECT_EQ(a->quantity(), 5u);
    EXPECT_EQ(Ptr<Block3dM>(new Block3dM)->name(), "(<24-24>)");
}

} // namespace

/*
 * Checks blocks of upright rolls, in which neighbouring rows are shifted against each other so
 * that they can move closer together. Most tests build a Block3dB with butt() around a roll of
 * diameter 100 and height 200 and compare its answers with fixed figures; the layout tests also
 * run a Block3dButt with the same numbers. The item is held by reference, so taking stock or
 * setting a colour through the block changes the roll itself. Numbers that allow no layout must
 * give zeros, and initStorage() must report them with false.
 */
#include "engine/model/blocks/Block3dB.h"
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

// The numbers are layers, rows per layer, rolls in rows 0, 2, 4 and so on, rolls in rows 1, 3, 5
// and so on, and the offset of those odd rows along Y.
Ptr<Block3dB> butt(const Ptr<IItem3d>& item, uint32_t height, uint32_t size, uint32_t row0, uint32_t row1,
                   uint32_t shift) {
    return Ptr<Block3dB>(new Block3dB(item, height, size, row0, row1, shift));
}

// Diameter 100, height 200.
Ptr<Item3dImpl> roll(uint32_t quantity = 1, double mass = 0.0) {
    return plainItem("Roll", 100, 100, 200, quantity, mass);
}

TEST(ButtBlockTest, LayoutSidesAndPieces) {
    struct Case {
        uint32_t height, size, row0, row1, shift;
        // For 1, 4, 3, 3, 90 rolls in a row stand 2 x 90 = 180 apart, so an odd row ends at 90 + 2
        // x 180 + 100 = 550. Neighbouring rows are 43 apart, the whole part of sqrt(100² - 90²),
        // but rows two apart line up and need the full 100. The rows therefore start at 0, 43, 100
        // and 143, and the last ends at 243.
        uint32_t sides[3];
        // Rows of 3, 2 and 3 make 8 rolls per layer, so 16 in two layers. With a single row the
        // odd count plays no part: 2, 1, 4, 3 gives 8.
        uint32_t pieces;
    };
    const Case cases[] = {
        {2, 3, 3, 2, 50, {272, 300, 400}, 16}, {1, 3, 3, 3, 0, {300, 300, 200}, 9},
        {1, 4, 3, 3, 90, {243, 550, 200}, 12}, {1, 1, 4, 3, 0, {100, 400, 200}, 4},
        {2, 1, 4, 3, 90, {100, 640, 400}, 8},  {3, 2, 1, 0, 100, {100, 100, 600}, 3},
    };
    for (const Case& c : cases) {
        const Ptr<Item3dImpl> item = roll(1, 2.5);
        // Both classes run with the same numbers, so a change to the formulas of one that is not
        // matched in the other shows up here.
        for (bool cached : {false, true}) {
            Ptr<Block3dButt> block =
                cached ? Ptr<Block3dButt>(butt(item, c.height, c.size, c.row0, c.row1, c.shift))
                       : Ptr<Block3dButt>(new Block3dButt(item, c.height, c.size, c.row0, c.row1, c.shift));
            for (uint16_t axis = 0; axis < 3; ++axis)
                EXPECT_EQ(block->size(axis), c.sides[axis]) << c.size << " " << c.shift << " " << axis;
            EXPECT_EQ(block->pieceCount(), c.pieces);
            EXPECT_EQ(block->elementaryCount(), c.pieces);
            EXPECT_EQ(block->mass(), 2.5 * c.pieces);
            EXPECT_TRUE(block->initStorage());
        }
    }
}

TEST(ButtBlockTest, ItemAnswersScaledByThePieces) {
    const Ptr<Item3dImpl> item = roll(50, 1.0);
    item->price_value = 2.0;
    const Ptr<Block3dB> block = butt(item, 2, 3, 3, 2, 50);
    // The name gives rows, the mean number of rolls per row and layers: (3 + 2) / 2 = 2.5.
    EXPECT_EQ(block->name(), "Roll[3:2.5:2]");
    EXPECT_EQ(butt(item, 2, 3, 4, 3, 50)->name(), "Roll[3:3.5:2]");
    // 50 rolls fill three blocks of 16; the remaining two do not count.
    EXPECT_EQ(block->quantity(), 3u);
    EXPECT_EQ(block->price(nullptr), 32.0);
    // Two blocks take 2 x 16 = 32 rolls from the shared item, which leaves 18 of 50. The price was
    // asked before and is 16 x 2.0.
    block->takeQuantity(2);
    EXPECT_EQ(item->quantity(), 18u);
    EXPECT_EQ(block->countOf(Ptr<IItem>(item)), 16u);
    // Along X the count is the rows, along Y the rolls of the longer row, and along Z the layers.
    // An axis past the third answers 0.
    EXPECT_EQ(block->countAlong(Ptr<IItem>(item), 0), 3u);
    EXPECT_EQ(block->countAlong(Ptr<IItem>(item), 1), 3u);
    EXPECT_EQ(block->countAlong(Ptr<IItem>(item), 2), 2u);
    EXPECT_EQ(block->countAlong(Ptr<IItem>(item), 3), 0u);
    ItemQMap map;
    block->addToItemQMap(map, 2);
    // The multiplier stands for two blocks, so 2 x 16 rolls are added.
    EXPECT_EQ(map[Ptr<IItem>(item)], 32u);
    EXPECT_EQ(block->itemQList(), (ItemQList{{Ptr<IItem>(item), 16}}));
    // The item is shared: colouring the block colours it for every holder.
    block->setColor(0xABCDEF);
    EXPECT_EQ(item->color(), 0xABCDEFu);
    for (uint16_t axis : {0, 1})
        EXPECT_EQ(block->dirRestrict(axis, nullptr), 3);
    EXPECT_EQ(block->dirRestrict(2, nullptr), 2);
}

TEST(ButtBlockTest, LoadsFloorAndFragility) {
    const Ptr<Item3dImpl> item = roll(1, 10.0);
    // -1.0 is the answer when the roll sets no limit for the face; 0.0, as for the side face
    // below, means that it carries nothing, even though the roll itself has a limit there.
    EXPECT_EQ(butt(item, 2, 3, 3, 2, 50)->pressPerArea(5, nullptr), -1.0);
    item->press_value[0] = 50.0;
    EXPECT_EQ(butt(item, 2, 3, 3, 2, 50)->pressPerArea(0, nullptr), 0.0);
    item->press_value[5] = 100.0; // 0.01 kg/mm² on 100 x 100
    // The lowest roll already bears the two above it: 2 x 10.0 on 100 x 100 is 0.002, so 0.008 of
    // its 0.01 is left for outside load.
    EXPECT_DOUBLE_EQ(butt(item, 3, 3, 3, 2, 50)->pressPerArea(5, nullptr), 0.01 - 20.0 / 10000);
    EXPECT_TRUE(butt(item, 3, 3, 3, 2, 50)->isBottomFace(4, nullptr));
    EXPECT_FALSE(butt(item, 3, 3, 3, 2, 50)->isBottomFace(0, nullptr));
    // One roll above presses with 10.0 / 10000 = 0.001, ten times what is allowed now. A single
    // layer has nothing on top and still passes.
    item->press_value[5] = 1.0; // 0.0001: less than one piece above presses
    EXPECT_FALSE(butt(item, 3, 3, 3, 2, 50)->isBottomFace(4, nullptr));
    EXPECT_TRUE(butt(item, 1, 3, 3, 2, 50)->isBottomFace(4, nullptr));

    const Ptr<Item3dImpl> floorOnly = roll();
    // With the value 1 the roll must stand on the floor itself, which the second layer of a pile
    // cannot do.
    floorOnly->only4bottom_value = 1;
    EXPECT_FALSE(butt(floorOnly, 2, 3, 3, 2, 50)->isBottomFace(4, nullptr));
    EXPECT_TRUE(butt(floorOnly, 1, 3, 3, 2, 50)->isBottomFace(4, nullptr));
    // A pile of its own: rolls on rolls, but no pile of a block that joins a roll to a carton.
    floorOnly->only4bottom_value = 2;
    EXPECT_TRUE(butt(floorOnly, 2, 3, 3, 2, 50)->isBottomFace(4, nullptr));
    const Ptr<IItem3d> mixed(new Block3dM(floorOnly, 0, plainItem("Carton", 100, 100, 200), 0));
    EXPECT_FALSE(butt(mixed, 2, 3, 3, 2, 50)->isBottomFace(4, nullptr));
    EXPECT_TRUE(butt(mixed, 1, 3, 3, 2, 50)->isBottomFace(4, nullptr));

    const Ptr<Item3dImpl> fragile = roll();
    fragile->fragility_value[2] = 3;
    // The roll allows 3 along Z and the block already uses three layers, so the limit counted in
    // blocks is 3 / 3 = 1. Further down, 7 / 2 is rounded down to 3.
    EXPECT_EQ(butt(fragile, 3, 3, 3, 2, 50)->fragility(2, nullptr), 1u);
    EXPECT_EQ(butt(fragile, 1, 3, 3, 2, 50)->fragility(2, nullptr), 3u);
    EXPECT_EQ(butt(fragile, 1, 3, 3, 2, 50)->fragility(0, nullptr), 0u);
    fragile->fragility_value[2] = 7;
    EXPECT_EQ(butt(fragile, 2, 3, 3, 2, 50)->fragility(2, nullptr), 3u);
}

TEST(ButtBlockTest, ItemThatIsABlock) {
    const Ptr<Item3dImpl> item = roll();
    const Ptr<Block3dU> six(new Block3dU(item, 3, 2, 1));
    const Ptr<Block3dB> block = butt(six, 2, 2, 3, 2, 0); // 10 pieces
    // The ten pieces are blocks of 3 x 2 x 1 rolls. Counts of rolls multiply through both levels
    // to 60, while countOf for the inner block stops at 10.
    EXPECT_EQ(block->elementaryCount(), 60u);
    EXPECT_EQ(block->countOf(Ptr<IItem>(item)), 60u);
    EXPECT_EQ(block->countOf(Ptr<IItem>(six)), 10u);
    EXPECT_EQ(block->pieceCount(), 60u);
    ItemList list;
    block->fillItemList(list);
    EXPECT_EQ(entries(list), std::vector<const IItem*>{item.get()});
    EXPECT_EQ(entries(*block->parts()), std::vector<const IItem*>{six.get()});
    // parts() names the direct item alone; allParts() goes on into the inner block and lists it
    // before its roll.
    EXPECT_EQ(entries(*block->allParts()), (std::vector<const IItem*>{six.get(), item.get()}));
    EXPECT_EQ(block->baseItemCount(), six->baseItemCount());
}

// Numbers that make no layout give an empty block instead of wrapped sides or a division by zero,
// and are refused after reading. An empty block has no pieces but is never dropped from a list.
TEST(ButtBlockTest, NumbersThatMakeNoLayout) {
    struct Case {
        uint32_t height, size, row0, row1, shift;
    };
    const Ptr<Item3dImpl> item = roll(40, 3.0);
    item->fragility_value[2] = 5;
    item->press_value[5] = 100.0;
    // Rows of 0 and 1 differ by one but leave the even rows empty, so they fail too. A shift of
    // 101 exceeds the diameter of 100. The four largest values would wrap if multiplied in 32
    // bits.
    const Case cases[] = {{0, 3, 3, 2, 50},
                          {2, 0, 3, 2, 50},
                          {2, 3, 0, 0, 50},
                          {2, 3, 0, 1, 50},
                          {2, 3, 3, 2, 101},
                          {4294967295u, 4294967295u, 4294967295u, 4294967295u, 0},
                          // The last place of the odd rows lies beyond 32 bits.
                          {1, 2, 1, 50000000, 0}};
    for (const Case& c : cases) {
        const Ptr<Block3dB> block = butt(item, c.height, c.size, c.row0, c.row1, c.shift);
        EXPECT_FALSE(block->initStorage()) << c.height << " " << c.row0 << " " << c.row1 << " " << c.shift;
        for (uint16_t axis = 0; axis < 3; ++axis)
            EXPECT_EQ(block->size(axis), 0u);
        EXPECT_EQ(block->mass(), 0.0);
        // The item has stock, so this zero comes from the block having no pieces; dividing 40 by
        // that count must not happen.
        EXPECT_EQ(block->quantity(), 0u);
        EXPECT_EQ(block->pieceCount(), 0u);
        EXPECT_TRUE(block->itemQMap().empty());
        // The roll has a fragility of 5 and a press limit, yet an empty block must not pass them
        // on.
        EXPECT_EQ(block->fragility(2, nullptr), 0u);
        EXPECT_EQ(block->pressPerArea(5, nullptr), -1.0);
        for (int32_t level = 0; level <= 5; ++level) {
            BoxPosList out;
            const Ptr<IBoxPos3d> placed(place(block, 0, 0, 0, 0));
            // Levels 0 and 2 ask for pieces, of which there are none. The other levels keep the
            // placed block, as the very same position object and not a copy.
            const uint32_t kept = level == 0 || level == 2 ? 0 : 1;
            EXPECT_EQ(block->expandPosition(out, placed, level), kept) << level;
            ASSERT_EQ(out.size(), kept);
            if (kept) {
                EXPECT_EQ(out.front().get(), static_cast<IBoxPos*>(placed.get()));
            }
        }
        block->takeQuantity(1);
    }
    EXPECT_EQ(item->quantity(), 40u);
    // Without an item nothing is asked and nothing is wrong.
    const Ptr<Block3dB> empty(new Block3dB);
    // A missing item is a valid, empty state, unlike the bad numbers above, which are refused
    // although the item is there.
    EXPECT_TRUE(empty->refresh());
    EXPECT_EQ(empty->size(0), 0u);
    EXPECT_EQ(empty->name(), "[0:0.0:0]");
    EXPECT_EQ(empty->elementCount(), 0u);
    BoxPosList out;
    EXPECT_EQ(empty->expandPosition(out, place(empty, 0, 0, 0, 0), 1), 0u);
    EXPECT_TRUE(out.empty());
}

// Rows that are neither equal nor one apart are outside the model: refused after reading, but measured
// by the same formulas, and their pieces laid out row by row.
TEST(ButtBlockTest, RowsOutsideTheModel) {
    struct Case {
        uint32_t height, size, row0, row1, shift;
        uint32_t sides[3];
        // pieces comes from height x (size x (row0 + row1) / 2, rounded up), laid from the rows
        // really placed. For 2, 3, 2, 3 the formula gives 2 x 8 = 16, but rows of 2, 3 and 2 hold
        // 7 per layer, so 14 are laid. For 2, 3, 4, 2 it is 18 against 2 x (4 + 2 + 4) = 20.
        uint32_t pieces, laid;
    };
    const Case cases[] = {
        // Odd rows longer than the even ones reach beyond the Y side.
        {2, 3, 2, 3, 50, {272, 300, 400}, 16, 14},
        {2, 3, 4, 2, 50, {272, 350, 400}, 18, 20},
        {1, 2, 3, 0, 0, {200, 300, 200}, 3, 3},
        // One row: the odd count is counted though no odd row exists.
        {1, 1, 2, 5, 0, {100, 200, 200}, 4, 2},
    };
    for (const Case& c : cases) {
        const Ptr<Item3dImpl> item = roll(100, 2.0);
        for (bool cached : {false, true}) {
            Ptr<Block3dButt> block =
                cached ? Ptr<Block3dButt>(butt(item, c.height, c.size, c.row0, c.row1, c.shift))
                       : Ptr<Block3dButt>(new Block3dButt(item, c.height, c.size, c.row0, c.row1, c.shift));
            EXPECT_FALSE(block->initStorage()) << block->name();
            for (uint16_t axis = 0; axis < 3; ++axis)
                EXPECT_EQ(block->size(axis), c.sides[axis]) << block->name() << " " << axis;
            EXPECT_EQ(block->pieceCount(), c.pieces) << block->name();
            EXPECT_EQ(block->mass(), 2.0 * c.pieces);
            // Stock is divided by the count of the formula, not by the number laid out: 100 / 16
            // gives 6.
            EXPECT_EQ(block->quantity(), 100u / c.pieces);
            BoxPosList out;
            EXPECT_EQ(block->expandPosition(out, place(block, 0, 0, 0, 0), 0), c.laid) << block->name();
            EXPECT_EQ(out.size(), c.laid);
        }
    }
}

// A block outside the model still splits into layers and pairs of rows; it stays whole across the rows.
TEST(ButtBlockTest, SplitOfRowsOutsideTheModel) {
    const Ptr<Item3dImpl> item = roll();
    const Ptr<Block3dB> block = butt(item, 2, 5, 2, 4, 50);
    const Ptr<IBoxPos3d> placed(place(block, 0, 0, 0, 0));
    BoxPosList out;
    EXPECT_EQ(block->split(out, placed, 1), 1u);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.front().get(), static_cast<IBoxPos*>(placed.get()));
    out.clear();
    EXPECT_EQ(block->split(out, placed, 2), 2u);
    EXPECT_EQ(out.size(), 2u);
    out.clear();
    // Five rows part into 2 + 2 + 1. Cutting after full pairs lets each part begin with an even
    // row, so row0 and row1 keep their meaning.
    EXPECT_EQ(block->split(out, placed, 0), 3u);
    ASSERT_EQ(out.size(), 3u);
    const auto* pair = dynamic_cast<const Block3dB*>(out.front()->item().get());
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->size_value, 2u);
    EXPECT_EQ(pair->row1_value, 4u);
    // Two layers of one row of 2 and one row of 4.
    EXPECT_EQ(pair->pieceCount(), 12u);
}

TEST(ButtBlockTest, Copies) {
    const Ptr<Item3dImpl> item = roll(1, 2.0);
    const Ptr<Block3dB> a = butt(item, 2, 3, 3, 2, 50), b = butt(item, 1, 3, 3, 3, 0);
    CloneMap map;
    // One map for both calls records the copied roll, so the second copy finds it and the two
    // blocks share it again. The calls without a map further down give each block a roll of its
    // own.
    Ptr<Block3dB> ca(cloneAs<Block3dB>(a.get(), &map)), cb(cloneAs<Block3dB>(b.get(), &map));
    EXPECT_EQ(ca->item(), cb->item());
    EXPECT_FALSE(sameObject(ca->item(), item));
    EXPECT_EQ(ca->mass(), 32.0);
    EXPECT_EQ(map[a.get()], static_cast<Root*>(ca.get()));
    Ptr<Block3dB> fa(cloneAs<Block3dB>(a.get())), fb(cloneAs<Block3dB>(b.get()));
    EXPECT_NE(fa->item(), fb->item());

    Ptr<Block3dB> target(new Block3dB);
    // A target of the block's own class is filled and returned; its size must be right at once,
    // without a separate refresh.
    EXPECT_EQ(a->clone(nullptr, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(target->size(0), 272u);
    Ptr<Block3dButt> plain(new Block3dButt(item, 2, 3, 3, 2, 50));
    // A target of another class cannot take the fields, so a new Block3dButt comes back instead.
    Ptr<Root> other(plain->clone(nullptr, Ptr<Block3dU>(new Block3dU).get()));
    EXPECT_EQ(other->typeId(), "Block3dButt");
    Ptr<Block3dB> none(cloneAs<Block3dB>(Ptr<Block3dB>(new Block3dB).get()));
    EXPECT_FALSE(none->item());
    a->dispose();
    EXPECT_FALSE(a->item());
}

} // namespace

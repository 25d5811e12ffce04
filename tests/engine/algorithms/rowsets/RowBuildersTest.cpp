// The row builders of the row algorithm: the crank of a new row, simple rows on a box and on a row,
// their roof under a round roof, butt rows, block rows, the room above a row, the lifting of roofs and
// the cut of a row to what the pieces under it bear.
#include "engine/algorithms/rows/RoofGeometry.h"
#include "engine/algorithms/rowsets/RoofSnapshot.h"
#include "engine/algorithms/rowsets/RowFooting.h"
#include "engine/algorithms/rowsets/RowsAlg3d.h"
#include "engine/model/blocks/Block3dM.h"
#include "engine/model/blocks/Block3dU.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "support/LoadingCheck.h"
#include "support/PlaneFixtures.h"
#include "support/RowFixtures.h"

#include <gtest/gtest.h>

#include <list>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

Ptr<VehFreightCar> builderCar(uint32_t width, uint32_t height, uint32_t rise) {
    Ptr<VehFreightCar> car(new VehFreightCar);
    car->setSize(0, 12000);
    car->setSize(1, width);
    car->setSize(2, height);
    car->setRoofSize(rise);
    return car;
}

class RowBuildersTest : public ::testing::Test {
protected:
    const Ptr<RowsAlg3d> alg{new RowsAlg3d};
};

TEST_F(RowBuildersTest, SplitWidthAndMatchDepth) {
    using C = RowsAlg3d::Count2;
    EXPECT_EQ(RowsAlg3d::splitWidth(1000, 300, 400, {1, 1}), C(2, 1));
    EXPECT_EQ(RowsAlg3d::splitWidth(250, 300, 200, {1, 1}), C(0, 0));
    EXPECT_EQ(RowsAlg3d::splitWidth(1000, 300, 400, {0, 5}), C(0, 2));
    EXPECT_EQ(RowsAlg3d::splitWidth(1000, 300, 400, {5, 0}), C(3, 0));
    EXPECT_EQ(RowsAlg3d::splitWidth(0, 300, 400, {1, 1}), C(0, 0));
    EXPECT_EQ(RowsAlg3d::matchDepth(2400, 400, 600, 5000), C(3, 2));
    EXPECT_EQ(RowsAlg3d::matchDepth(2400, 500, 500, 5000), C(1, 0));
    EXPECT_EQ(RowsAlg3d::matchDepth(300, 400, 600, 5000), C(0, 1));
    EXPECT_EQ(RowsAlg3d::matchDepth(2400, 400, 600, 300), C(0, 0));
}

TEST_F(RowBuildersTest, ChooseCrank) {
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 6000, 2400, 2600);
    // Upright side 0; side 1 is 800, side 2 is 1200.
    const Ptr<Item3dImpl> item = cargo(500, 800, 1200);
    const uint16_t crankA = Crank3d::crankPairCode(0, 1), crankB = Crank3d::crankPairCode(0, 2);
    EXPECT_EQ(alg->chooseCrank(box, 0, item, 0, 10), crankB);
    EXPECT_EQ(alg->chooseCrank(box, 0, item, 0, 2), crankA);
    // Near the end of the box the longer crank B does not fit.
    EXPECT_EQ(alg->chooseCrank(box, 5000, item, 0, 10), crankA);
    const Ptr<Item3dImpl> square = cargo(500, 800, 800);
    EXPECT_EQ(alg->chooseCrank(box, 0, square, 0, 10), crankB);
    const Ptr<StubRow> lower = stubRow(box, 0, 1000);
    EXPECT_EQ(alg->chooseCrank(lower, 0, square, 0, 10), crankB);
    EXPECT_EQ(alg->chooseCrank(stubRow(box, 0, 300), 0, item, 0, 10), crankA);
}

TEST_F(RowBuildersTest, SimpleRowOnABox) {
    // 1200 along, 800 across, 1000 high in crank 0.
    const Ptr<Item3dImpl> item = cargo(1200, 800, 1000, 1.0, 100);
    struct Case {
        uint32_t height, count, across, layers, top;
    };
    for (const Case& c : {Case{2600, 20, 3, 2, 0}, Case{3100, 10, 3, 3, 0}, Case{4100, 10, 3, 3, 1},
                          Case{2600, 2, 0, 0, 2}}) {
        const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 1200, 2400, c.height);
        const Ptr<SimpleRow> row = alg->buildSimpleRowOnBox(box, 0, item, 0, c.count);
        ASSERT_TRUE(row) << c.height;
        EXPECT_EQ(row->items_in_layer[1], c.across) << c.height;
        EXPECT_EQ(row->basic_height, c.layers) << c.height;
        EXPECT_EQ(row->items_in_layer[2], c.top) << c.height;
        EXPECT_EQ(row->chink_value, alg->chink_size);
    }
    // With room along the box the row is repeated for the rest: 6 per unit, 14 left, two more units.
    const Ptr<SimpleRow> long_ =
        alg->buildSimpleRowOnBox(spaceBox(0, 0, 0, 6000, 2400, 2600), 0, item, 0, 20);
    ASSERT_TRUE(long_);
    EXPECT_EQ(long_->basic_quantity, 3u);
    EXPECT_EQ(long_->itemCount(), 18u);
    // Backward from 500 with 1200 along: out of room.
    EXPECT_FALSE(alg->buildSimpleRowOnBox(spaceBox(0, 0, 0, 6000, 2400, 2600, 32768), 500, item, 0, 20));
    EXPECT_FALSE(alg->buildSimpleRowOnBox(nullptr, 0, item, 0, 4294967295u));
    EXPECT_FALSE(
        alg->buildSimpleRowOnBox(spaceBox(0, 0, 0, 6000, 2400, 2600), 0, cargo(1200, 0, 1000), 0, 5));
    // Only for the floor: one layer, nothing on top.
    item->only4bottom_value = 1;
    const Ptr<SimpleRow> floorOnly =
        alg->buildSimpleRowOnBox(spaceBox(0, 0, 0, 1200, 2400, 4100), 0, item, 0, 10);
    ASSERT_TRUE(floorOnly);
    EXPECT_EQ(floorOnly->basic_height, 1u);
    EXPECT_EQ(floorOnly->items_in_layer[2], 0u);
    // In piles of their own: crates 400 high lie four layers high in a box 1,700 high; a block of a crate
    // under a carton, 800 high upright (code 22), one layer, its copies would stand crates on cartons.
    const Ptr<Item3dImpl> crate = cargo(400, 400, 400, 1.0, 10);
    crate->only4bottom_value = 2;
    const Ptr<IItem3d> mixed(new Block3dM(crate, 0, cargo(400, 400, 400, 1.0, 10), 0));
    const Ptr<BoxImpl3d> high = spaceBox(0, 0, 0, 1200, 2400, 1700);
    const Ptr<SimpleRow> crates = alg->buildSimpleRowOnBox(high, 0, crate, 0, 100);
    const Ptr<SimpleRow> blocks = alg->buildSimpleRowOnBox(high, 0, mixed, 22, 100);
    ASSERT_TRUE(crates && blocks);
    EXPECT_EQ(crates->basic_height, 4u);
    EXPECT_EQ(blocks->basic_height, 1u);
    EXPECT_EQ(blocks->items_in_layer[2], 0u);
}

TEST_F(RowBuildersTest, SimpleRowRoofUnderARoundRoof) {
    const Ptr<VehFreightCar> car = builderCar(2400, 2000, 400);
    // 500 along, 500 across, 300 high; four across fill the box, six layers end at 1900.
    const Ptr<Item3dImpl> item = cargo(500, 500, 300, 1.0, 100);
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 100, 12000, 2400, 1900, 0, car);
    const Ptr<SimpleRow> row(new SimpleRow);
    row->bottom_value = box;
    row->item_value = item;
    row->items_in_layer[1] = 4;
    row->basic_height = 6;
    EXPECT_EQ(alg->fillSimpleRowRoof(row, 10), 3u);
    EXPECT_EQ(row->roof, (std::list<uint32_t>{3}));
    EXPECT_EQ(alg->fillSimpleRowRoof(row, 2), 2u);
    EXPECT_EQ(alg->fillSimpleRowRoof(row, 0), 0u);
    EXPECT_EQ(row->roof, (std::list<uint32_t>{2}));
    // A box below the wall tops reaches no roof.
    row->bottom_value = spaceBox(0, 0, 0, 12000, 2400, 1900, 0, car);
    EXPECT_EQ(alg->fillSimpleRowRoof(row, 10), 0u);
    EXPECT_EQ(row->roof, (std::list<uint32_t>{2}));
}

TEST_F(RowBuildersTest, SimpleRowRoofNeedsMoreThanTheWidthAllowance) {
    // Narrow cars with walls 1000 high; items 1 mm across and 100 high fill the box's width. Nine layers
    // end at the box's floor + 900, so the roof layer would end at the floor + 1000.
    const Ptr<Item3dImpl> item = cargo(500, 1, 100, 1.0, 100);
    struct Case {
        uint32_t width, carRise, boxRise;
        int32_t floor;
        uint32_t freeWidth, placed;
    };
    // 2 mm free at the wall tops, 3 mm one above them, 4 mm at them; a box's own rise above half the
    // car's width leaves nothing at the wall tops.
    for (const Case& c :
         {Case{2, 1, 0, 0, 2, 0}, Case{4, 2, 0, 1, 3, 1}, Case{4, 2, 0, 0, 4, 2}, Case{2, 0, 4, 0, 0, 0}}) {
        const Ptr<BoxImpl3d> box =
            spaceBox(0, 0, c.floor, 12000, c.width, 1000, 0, builderCar(c.width, 1000, c.carRise));
        box->setRoofSize(c.boxRise);
        ASSERT_EQ(roofFreeWidth(*box->roof(), 1000 + c.floor), c.freeWidth) << c.width << "/" << c.floor;
        const Ptr<SimpleRow> row(new SimpleRow);
        row->bottom_value = box;
        row->item_value = item;
        row->items_in_layer[1] = c.width;
        row->basic_height = 9;
        row->roof = {7};
        EXPECT_EQ(alg->fillSimpleRowRoof(row, 10), c.placed) << c.width << "/" << c.floor;
        const std::list<uint32_t> layers = c.placed ? std::list<uint32_t>{c.placed} : std::list<uint32_t>{};
        EXPECT_EQ(row->roof, layers) << c.width << "/" << c.floor;
    }
}

TEST_F(RowBuildersTest, SimpleRowOnARow) {
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 6000, 2400, 2500);
    const Ptr<Item3dImpl> item = cargo(1000, 800, 600, 1.0, 100);
    const Ptr<StubRow> lower = stubRow(box, 0, 1000, cargo(1000, 800, 1200));
    lower->topValue = 1200;
    const Ptr<SimpleRow> row = alg->buildSimpleRowOnRow(lower, item, 0, 10);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->items_in_layer[1], 3u);
    EXPECT_EQ(row->basic_height, 2u);
    EXPECT_EQ(row->items_in_layer[2], 0u);
    const Ptr<SimpleRow> few = alg->buildSimpleRowOnRow(lower, item, 0, 4);
    ASSERT_TRUE(few);
    EXPECT_EQ(few->basic_height, 1u);
    EXPECT_EQ(few->items_in_layer[2], 1u);
    // 100 longer than the row below: the break allowance decides.
    const Ptr<Item3dImpl> longer = cargo(1100, 800, 600, 1.0, 100);
    alg->break_size = 50;
    EXPECT_FALSE(alg->buildSimpleRowOnRow(lower, longer, 0, 10));
    alg->break_size = 100;
    EXPECT_TRUE(alg->buildSimpleRowOnRow(lower, longer, 0, 10));
    // Pack levels: never a lower level on a higher one.
    lower->item_value = cargo(1000, 800, 1200);
    dynamic_cast<Item3dImpl*>(lower->item_value.get())->pack_level_value = 2;
    item->pack_level_value = 1;
    EXPECT_FALSE(alg->buildSimpleRowOnRow(lower, item, 0, 10));
    item->pack_level_value = 2;
    EXPECT_TRUE(alg->buildSimpleRowOnRow(lower, item, 0, 10));
    // A repeated row below carries nothing.
    lower->basic_quantity = 2;
    EXPECT_FALSE(alg->buildSimpleRowOnRow(lower, item, 0, 10));

    // Beside the unfinished top layer of a simple row: a line on top of the row next to it, if the
    // heights differ by no more than the overfall.
    const Ptr<SimpleRow> below(new SimpleRow);
    below->bottom_value = box;
    below->item_value = cargo(1000, 800, 600, 1.0, 7);
    below->items_in_layer[1] = 3;
    below->basic_height = 2;
    below->items_in_layer[2] = 1;
    ASSERT_TRUE(below->build());
    ASSERT_TRUE(below->extraPos());
    const Ptr<Item3dImpl> lower30 = cargo(1000, 800, 570, 1.0, 10);
    alg->overfall = 20;
    EXPECT_FALSE(alg->buildSimpleRowOnRow(below, lower30, 0, 10));
    alg->overfall = 30;
    const Ptr<SimpleRow> beside = alg->buildSimpleRowOnRow(below, lower30, 0, 10);
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->items_in_layer[0], 2u);
    EXPECT_GT(beside->size(), 0u);
}

TEST_F(RowBuildersTest, NothingOnAStackWithRoofsOrBesideANarrowRow) {
    const Ptr<VehFreightCar> car = builderCar(2400, 2000, 400);
    const Ptr<Item3dImpl> item = cargo(500, 500, 300, 1.0, 100);
    const Ptr<SimpleRow> roofed(new SimpleRow);
    roofed->bottom_value = spaceBox(0, 0, 100, 12000, 2400, 1900, 0, car);
    roofed->item_value = item;
    roofed->items_in_layer[1] = 4;
    roofed->basic_height = 3;
    roofed->roof = {3};
    ASSERT_TRUE(roofed->build());
    EXPECT_FALSE(alg->buildSimpleRowOnRow(roofed, cargo(500, 500, 300, 1.0, 10), 0, 10));
    EXPECT_FALSE(alg->makeButtRowOnRow(roofed, cargo(500, 500, 300, 1.0, 10), 2, 10));
    // Beside a row that leaves a strip of its box free: whatever is offered has its boxes laid out.
    const Ptr<SimpleRow> narrow(new SimpleRow);
    narrow->bottom_value = spaceBox(0, 0, 0, 6000, 2400, 2000);
    narrow->item_value = cargo(1000, 800, 500, 1.0, 8);
    narrow->items_in_layer[1] = 2;
    narrow->basic_height = 4;
    ASSERT_TRUE(narrow->fitsOnBox());
    const Ptr<SimpleRow> gap = alg->newSimpleRowOnRow(narrow, cargo(1000, 800, 500, 1.0, 10), 2, 10);
    EXPECT_TRUE(!gap || gap->size() > 0);
}

TEST_F(RowBuildersTest, ButtRows) {
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 6000, 2400, 2000);
    const Ptr<Item3dImpl> drum = cargo(600, 600, 900, 1.0, 100);
    drum->kind_value = kindCylinder;
    // Fewer than one sub-row per layer: a single sub-row, count / 4 layers.
    const Ptr<ButtRow> few = ptr_cast<ButtRow>(alg->makeButtRow(box, 0, drum, 2, 5));
    ASSERT_TRUE(few);
    EXPECT_EQ(few->basic_quantity, 1u);
    EXPECT_EQ(few->basic_height, 1u);
    EXPECT_EQ(few->shift_value, 300u);
    const Ptr<ButtRow> many = ptr_cast<ButtRow>(alg->makeButtRow(box, 0, drum, 2, 100));
    ASSERT_TRUE(many);
    EXPECT_EQ(many->basic_height, 2u);
    EXPECT_LE(many->itemCount(), 100u);
    EXPECT_GT(many->itemCount(), 8u);
    EXPECT_LE(many->width(), 6000u);
    EXPECT_FALSE(alg->makeButtRow(box, 0, drum, 1, 100));
    EXPECT_FALSE(alg->makeButtRow(box, 5500, drum, 2, 100));
    EXPECT_FALSE(alg->makeButtRow(box, 0, cargo(600, 600, 900), 2, 100));
    EXPECT_FALSE(alg->makeButtRow(spaceBox(0, 0, 0, 6000, 2400, 800), 0, drum, 2, 100));
    const Ptr<Item3dImpl> flatDrum = cargo(600, 600, 0, 1.0, 100);
    flatDrum->kind_value = kindCylinder;
    EXPECT_FALSE(alg->makeButtRow(box, 0, flatDrum, 2, 100));
    // On a row: one full sub-row per layer.
    const Ptr<StubRow> lower = stubRow(box, 0, 700, cargo(700, 700, 500));
    lower->topValue = 500;
    const Ptr<ButtRow> on = ptr_cast<ButtRow>(alg->makeButtRowOnRow(lower, drum, 2, 100));
    ASSERT_TRUE(on);
    EXPECT_EQ(on->items_in_row0, 4u);
    EXPECT_EQ(on->basic_height, 1u);
    EXPECT_EQ(on->shift_value, 0u);
    // The overfall lets drums of 600 stand on a row 500 deep, reaching past it, but never past the end
    // of the load space at 6000.
    alg->overfall = 100;
    for (const int32_t pos : {5300, 5400, 5500}) {
        SCOPED_TRACE(pos);
        const Ptr<StubRow> near = stubRow(box, pos, 500, cargo(500, 700, 500));
        near->topValue = 500;
        const Ptr<IRow> beyond = alg->makeButtRowOnRow(near, drum, 2, 100);
        EXPECT_EQ(static_cast<bool>(beyond), pos + 600 <= 6000);
    }
}

TEST_F(RowBuildersTest, BlockRowsOnABoxAndOnARow) {
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 6000, 2400, 2000);
    // Sides 400 (along) and 600 (across), 500 high: depths match at 3 x 400 = 2 x 600.
    const Ptr<Item3dImpl> item = cargo(400, 600, 500, 1.0, 400);
    const Ptr<BlockRow> two = ptr_cast<BlockRow>(alg->makeBlockRow(box, 0, item, 2, 4294967295u));
    ASSERT_TRUE(two);
    EXPECT_GT(two->items_in_layer.itemsA(), 0u);
    EXPECT_GT(two->items_in_layer.itemsB(), 0u);
    EXPECT_EQ(two->basic_height, 4u);
    EXPECT_LE(two->itemCount(), 400u);
    EXPECT_LE(two->size(), 2 * two->basic_quantity);
    // Too few items for every layer: one part only.
    const Ptr<BlockRow> one = ptr_cast<BlockRow>(alg->makeBlockRow(box, 0, item, 2, 10));
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->items_in_layer.itemsA() == 0 || one->items_in_layer.itemsB() == 0);
    // Equal horizontal sides: part B.
    const Ptr<BlockRow> square =
        ptr_cast<BlockRow>(alg->makeBlockRow(box, 0, cargo(600, 600, 500, 1.0, 50), 2, 50));
    ASSERT_TRUE(square);
    EXPECT_EQ(square->items_in_layer.count_b, 1u);
    EXPECT_EQ(square->items_in_layer.lines_b, 4u);
    item->only4bottom_value = 1;
    const Ptr<BlockRow> floorOnly = ptr_cast<BlockRow>(alg->makeBlockRow(box, 0, item, 2, 100));
    ASSERT_TRUE(floorOnly);
    EXPECT_EQ(floorOnly->basic_height, 1u);
    item->only4bottom_value = 0;
    EXPECT_FALSE(alg->makeBlockRow(box, 6000, item, 2, 100));
    // A side of 0 would divide by zero: no row.
    EXPECT_FALSE(alg->makeBlockRow(box, 0, cargo(400, 0, 500, 1.0, 10), 2, 10));
    EXPECT_FALSE(alg->makeBlockRow(box, 0, cargo(400, 600, 0, 1.0, 10), 2, 10));

    // On a row 600 deep: a part exactly that long is accepted; 600 + overfall is the bound beyond it.
    const Ptr<StubRow> lower = stubRow(box, 0, 600, cargo(600, 600, 1000));
    lower->topValue = 1000;
    const Ptr<Item3dImpl> longish = cargo(600, 900, 500, 1.0, 100);
    const Ptr<BlockRow> on = ptr_cast<BlockRow>(alg->makeBlockRowOnRow(lower, longish, 2, 100));
    ASSERT_TRUE(on);
    EXPECT_EQ(on->width(), 600u);
    EXPECT_EQ(on->basic_height, 2u);
    const Ptr<Item3dImpl> tooLong = cargo(700, 900, 500, 1.0, 100);
    alg->overfall = 100;
    EXPECT_FALSE(alg->makeBlockRowOnRow(lower, tooLong, 2, 100));
    alg->overfall = 101;
    EXPECT_TRUE(alg->makeBlockRowOnRow(lower, tooLong, 2, 100));
    item->only4bottom_value = 1;
    EXPECT_FALSE(alg->makeBlockRowOnRow(lower, item, 2, 100));
}

// An item that stands only on the floor gets one layer where the box is high enough for one, and no row
// where it is not: a carton 500 high in a box 450 high, a drum 900 high in one 800 high.
TEST_F(RowBuildersTest, NoRowOfAFloorOnlyItemTallerThanTheBox) {
    const Ptr<Item3dImpl> carton = cargo(400, 600, 500, 1.0, 40);
    const Ptr<Item3dImpl> drum = cargo(600, 600, 900, 1.0, 100);
    drum->kind_value = kindCylinder;
    for (const Ptr<Item3dImpl>& item : {carton, drum})
        item->only4bottom_value = 1;
    const auto block = [&](uint32_t height) {
        return alg->makeBlockRow(spaceBox(0, 0, 0, 6000, 2400, height), 0, carton, 2, 40);
    };
    const auto butt = [&](uint32_t height) {
        return alg->makeButtRow(spaceBox(0, 0, 0, 6000, 2400, height), 0, drum, 2, 100);
    };
    EXPECT_FALSE(block(450));
    EXPECT_FALSE(butt(800));
    for (const Ptr<IRow>& row : {block(500), butt(900)}) {
        ASSERT_TRUE(row);
        EXPECT_EQ(ptr_cast<RowImpl>(row)->basic_height, 1u);
    }
}

TEST_F(RowBuildersTest, BlockRowRoofUnderTheArc) {
    const Ptr<VehFreightCar> car = builderCar(2400, 2500, 400);
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 12000, 2400, 2500, 0, car);
    const Ptr<Item3dImpl> item = cargo(400, 600, 300, 1.0, 1000);
    const Ptr<BlockRow> row = ptr_cast<BlockRow>(alg->makeBlockRow(box, 0, item, 2, 4294967295u));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->basic_height, 8u);
    EXPECT_FALSE(row->items_in_roof.empty());
    EXPECT_LE(row->itemCount(), 1000u);
    // Every placed block stays under the roof.
    for (uint32_t i = 0; i < row->size(); ++i)
        EXPECT_TRUE(car->containsPos(row->get(i))) << i;
    // fillRoof gives at most the count, and nothing on a box without a round roof.
    row->basic_quantity = 1;
    EXPECT_EQ(alg->fillRoof(row, 3), 3u);
    EXPECT_EQ(row->roofItemCount(), 3u);
    // A repeated row gets no new roof.
    row->basic_quantity = 2;
    EXPECT_EQ(alg->fillRoof(row, 3), 0u);
    const Ptr<BlockRow> bare =
        ptr_cast<BlockRow>(alg->makeBlockRow(spaceBox(0, 0, 0, 12000, 2400, 2500), 0, item, 2, 100));
    ASSERT_TRUE(bare);
    EXPECT_EQ(alg->fillRoof(bare, 100), 0u);
}

TEST_F(RowBuildersTest, RoofsLiftedForANewRowAndPutBack) {
    const Ptr<VehFreightCar> car = builderCar(2400, 2500, 400);
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 12000, 2400, 2500, 0, car);
    const Ptr<Item3dImpl> item = cargo(400, 600, 500, 1.0, 1000);
    const Ptr<BlockRow> lower = ptr_cast<BlockRow>(alg->makeBlockRow(box, 0, item, 2, 48));
    ASSERT_TRUE(lower);
    lower->basic_height = 2;
    ASSERT_EQ(alg->fillRoof(lower, 6), 6u);
    ASSERT_TRUE(lower->build());
    const std::vector<LayerOfBRow> roof = lower->items_in_roof;
    const int32_t bottom = lower->stackTopBase();
    const RoofSnapshot kept{Ptr<IRow>(lower.get())};
    const Ptr<IRow> upper = alg->makeBlockRowOnRow(lower, cargo(400, 600, 300, 1.0, 100), 2, 100);
    ASSERT_TRUE(upper);
    EXPECT_GE(lower->stackTopBase(), upper->top());
    EXPECT_EQ(lower->roofItemCount(), 6u);
    kept.restore();
    EXPECT_EQ(lower->items_in_roof, roof);
    EXPECT_EQ(lower->stackTopBase(), bottom);
    // A row too tall for the roof underneath to go over it: the roof is tried above it, does not fit,
    // and the builder gives no row; the roof stays where it was.
    const uint32_t positions = lower->size();
    const Ptr<Item3dImpl> tall = cargo(400, 600, 1400, 1.0, 100);
    for (uint32_t count : {4u, 6u})
        EXPECT_FALSE(alg->makeBlockRowOnRow(lower, tall, 2, count)) << count;
    EXPECT_EQ(lower->size(), positions);
    EXPECT_EQ(lower->items_in_roof, roof);
    EXPECT_EQ(lower->stackTopBase(), bottom);
}

// The rows' boxes as the loading judge sees them.
std::vector<JudgedBox> rowBoxes(std::initializer_list<Ptr<IRow>> rows) {
    std::vector<JudgedBox> boxes;
    for (const Ptr<IRow>& row : rows)
        addJudgedBoxes(Ptr<IPackedSet>(row.get()), boxes);
    return boxes;
}

// The faults the loading judge finds in the rows' boxes in a plain space of the given sides.
std::vector<std::string> rowFaults(std::initializer_list<Ptr<IRow>> rows,
                                   const std::array<uint32_t, 3>& space) {
    return loadingFaults(rowBoxes(rows), space);
}

// A simple row on a block row under the arch keeps its unfinished top layer and its own roof where they
// are, above its top: the block row's roof may go only over them, where it would rest on less than half
// the base of some of its boxes, so it is not lifted and stays as it lay. Over a simple row of whole
// layers it is lifted, whole: no two boxes of the stack share room and each rests on at least half its
// base.
TEST_F(RowBuildersTest, RoofsLiftedOverANewSimpleRowClearItsUpperLayers) {
    const Ptr<VehFreightCar> car = builderCar(2400, 2500, 400);
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 12000, 2400, 2500, 0, car);
    struct Case {
        const char* what;
        uint32_t unfinished;
        std::list<uint32_t> roof;
        bool lifted;
    };
    const Case cases[] = {{"whole layers", 0, {}, true},
                          {"an unfinished top layer", 2, {}, false},
                          {"a roof layer", 0, {2}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ptr<BlockRow> lower =
            ptr_cast<BlockRow>(alg->makeBlockRow(box, 0, cargo(400, 600, 500), 2, 48));
        ASSERT_TRUE(lower);
        lower->basic_height = 2;
        ASSERT_EQ(alg->fillRoof(lower, 6), 6u);
        ASSERT_TRUE(lower->build());
        const std::vector<LayerOfBRow> roof = lower->items_in_roof;
        const int32_t bottom = lower->stackTopBase();
        // 4 across in a body layer from 1000 to 1300, then the upper layer from 1300 to 1600.
        const Ptr<SimpleRow> upper(new SimpleRow);
        upper->bottom_value = lower;
        upper->item_value = cargo(400, 600, 300, 1.0, 6);
        upper->items_in_layer[1] = 4;
        upper->basic_height = 1;
        upper->items_in_layer[2] = c.unfinished;
        upper->roof = c.roof;
        ASSERT_TRUE(upper->build());
        ASSERT_EQ(upper->top(), 1300);
        ASSERT_EQ(upper->farCoord(2), c.unfinished == 0 && c.roof.empty() ? 1300 : 1600);
        EXPECT_EQ(alg->liftRoofs(upper), c.lifted);
        EXPECT_EQ(lower->roofItemCount(), 6u);
        if (!c.lifted) {
            EXPECT_EQ(lower->items_in_roof, roof);
            EXPECT_EQ(lower->stackTopBase(), bottom);
            continue;
        }
        for (uint32_t i = 0; i < lower->size(); ++i)
            for (uint32_t j = 0; j < upper->size(); ++j) {
                const Ptr<IBoxPos3d> a = lower->get(i), b = upper->get(j);
                bool apart = false;
                for (uint16_t k = 0; k < 3; ++k)
                    apart = apart || a->farCoord(k) <= b->nearCoord(k) || b->farCoord(k) <= a->nearCoord(k);
                EXPECT_TRUE(apart) << "lower " << i << ", upper " << j;
            }
        EXPECT_EQ(loadingFaults(rowBoxes({Ptr<IRow>(lower.get()), Ptr<IRow>(upper.get())}), *car), noFaults);
    }
}

TEST_F(RowBuildersTest, SpaceAboveARow) {
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 6000, 2400, 2500);
    box->freezable_value = 2;
    const Ptr<SimpleRow> row = alg->buildSimpleRowOnBox(box, 4000, cargo(1000, 800, 600, 1.0, 6), 0, 6);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->basic_quantity, 1u);
    const Ptr<BoxImpl3d> above = alg->spaceAboveRow(*row);
    EXPECT_EQ(above->pos()[0], 4000);
    EXPECT_EQ(above->size(0), 1000u);
    EXPECT_EQ(above->pos()[2], 1200);
    EXPECT_EQ(above->size(2), 1300u);
    EXPECT_EQ(above->size(1), 2400u);
    EXPECT_EQ(above->freezable(), 2);
    alg->break_size = 5000;
    EXPECT_EQ(alg->spaceAboveRow(*row)->size(0), 2000u);
    const Ptr<BoxImpl3d> copied(new BoxImpl3d);
    assignBox(*copied, *spaceBox(10, 20, 30, 1, 2, 3, 32769, builderCar(2400, 2500, 300)));
    EXPECT_EQ(copied->dir(), 32769);
    EXPECT_EQ(copied->roofSize(), 300u);
}

// No row is stacked on a row of an item that carries nothing (fragility 1), unless the fragility switch
// is off; a fragility above 1 limits only the item's own kind.
TEST_F(RowBuildersTest, NoRowStandsOnARowThatCarriesNothing) {
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 6000, 2400, 2500);
    const struct {
        uint32_t fragility;
        bool useFragility;
        bool stacked;
    } cases[] = {{0, true, true}, {1, true, false}, {1, false, true}, {2, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fragility) + (c.useFragility ? "" : ", switched off"));
        alg->use_fragility = c.useFragility;
        const Ptr<Item3dImpl> glass = cargo(400, 800, 600, 1.0, 3);
        for (uint32_t& f : glass->fragility_value)
            f = c.fragility;
        const Ptr<SimpleRow> lower = alg->buildSimpleRowOnBox(box, 0, glass, 0, 3);
        ASSERT_TRUE(lower);
        double budget = 1e12;
        const Ptr<MultiRow> rows = alg->stackedRows(RowsAlg3d::onPrevious, Ptr<IRow>(lower.get()),
                                                    cargo(400, 800, 600, 1.0, 3), 2, budget, 3);
        EXPECT_EQ(rows != nullptr, c.stacked);
    }
}

// A row on a row of round items rests on their lids, on none lying on its side: the lower row holds a
// paint bucket of 300 upright and a cable reel 1000 x 600 lying (its axis across, 1000 high); a desk-leg
// box 200 x 200 over a quarter of the bucket's square and a quarter beside it rests on 37.9 % of its base
// (by the circle's part), within the lid on all of it, and a carton on the reel on none.
TEST_F(RowBuildersTest, ARowRestsOnTheLidsOfRoundItemsAndOnNoRoundSide) {
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 6000, 2400, 2500);
    const auto round = [](uint32_t diameter, uint32_t height) {
        const Ptr<Item3dImpl> item = cargo(diameter, 0, height);
        item->kind_value = kindCylinder;
        return item;
    };
    const Ptr<StubRow> lower = stubRow(box, 0, 2400);
    lower->store() = {Ptr<IBoxPos3d>(new BoxPos3dImpl(round(300, 400), 0, Point3l(0, 0, 0))),
                      Ptr<IBoxPos3d>(new BoxPos3dImpl(round(1000, 600), 4, Point3l(1000, 0, 0)))};
    struct Case {
        const char* what;
        Ptr<Item3dImpl> item;
        Point3l at;
        bool rests;
    };
    const std::vector<Case> cases = {
        {"a leg box over half the bucket's square", cargo(200, 200, 800), Point3l(100, 200, 400), false},
        {"a leg box within the lid", cargo(200, 200, 800), Point3l(50, 50, 400), true},
        {"a carton on the reel", cargo(600, 400, 300), Point3l(1100, 0, 1000), false},
    };
    for (const Case& c : cases) {
        const Ptr<StubRow> upper = stubRow(Ptr<ZEFA::Root>(lower.get()), 0, 2400);
        upper->store() = {Ptr<IBoxPos3d>(new BoxPos3dImpl(c.item, 0, c.at))};
        EXPECT_EQ(restsOnHalfBases(*upper, nullptr, alg->options()), c.rests) << c.what;
    }
}

// A row stacked on a shorter row may pass its front edge by the break allowance, but only while each of
// its boxes keeps at least half its base on the row below.
TEST_F(RowBuildersTest, StackedRowsKeepEveryBoxOnHalfItsBase) {
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 6000, 2400, 2500);
    alg->break_size = 1000;
    const struct {
        uint32_t length;
        bool stacked;
    } cases[] = {{400, true}, {800, true}, {810, false}, {1000, false}};
    for (const auto& c : cases) {
        const Ptr<SimpleRow> lower = alg->buildSimpleRowOnBox(box, 0, cargo(400, 800, 600, 1.0, 3), 0, 3);
        ASSERT_TRUE(lower);
        double budget = 1e12;
        const Ptr<MultiRow> rows = alg->stackedRows(RowsAlg3d::onPrevious, Ptr<IRow>(lower.get()),
                                                    cargo(c.length, c.length, 600, 1.0, 3), 2, budget, 3);
        EXPECT_EQ(rows != nullptr, c.stacked) << c.length;
        if (rows) {
            EXPECT_TRUE(restsOnHalfBases(*rows->rows.front(), lower.get(), alg->options())) << c.length;
        }
    }
}

// The load each top of the item bears, kg.
void setTopLoad(Item3dImpl& item, double kg) {
    item.press_value[4] = item.press_value[5] = kg;
}

// A row's pieces bear what stands on each of them, not a share of the row's whole load: eight cartons
// of 10 kg on the floor lie three across in two layers and two more on top, so two bottom cartons carry
// 20 kg though the row's layers press 16.7 kg each on average. The row keeps what every carton bears.
TEST_F(RowBuildersTest, AFloorRowIsCutToWhatEachPieceBears) {
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 6000, 2400, 2500);
    const struct {
        double topLoad;
        uint32_t kept;
    } cases[] = {{-1.0, 8}, {20.0, 8}, {18.0, 6}, {9.0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topLoad);
        const Ptr<Item3dImpl> carton = cargo(1000, 800, 600, 10.0, 8);
        setTopLoad(*carton, c.topLoad);
        const Ptr<SimpleRow> row = alg->buildSimpleRowOnBox(box, 0, carton, 0, 8);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->itemCount(), c.kept);
        EXPECT_EQ(rowFaults({Ptr<IRow>(row.get())}, {6000, 2400, 2500}), noFaults);
    }
}

// Two cartons of 20 kg stacked on a row of three stand on two of them: those bear 20 kg each, though
// the row's load spread over the whole lower row is 13.3 kg a carton. Where the lower cartons bear less
// the upper row is cut, here to nothing.
TEST_F(RowBuildersTest, ARowStackedOnSomeOfTheLowerRowsPiecesIsWeighedAgainstThem) {
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 6000, 2400, 2500);
    for (const double topLoad : {15.0, 20.0}) {
        SCOPED_TRACE(topLoad);
        const Ptr<Item3dImpl> weak = cargo(1000, 800, 600, 10.0, 3);
        setTopLoad(*weak, topLoad);
        const Ptr<SimpleRow> lower = alg->buildSimpleRowOnBox(box, 0, weak, 0, 3);
        ASSERT_TRUE(lower);
        ASSERT_EQ(lower->itemCount(), 3u);
        double budget = 1e12;
        const Ptr<MultiRow> rows = alg->stackedRows(RowsAlg3d::onPrevious, Ptr<IRow>(lower.get()),
                                                    cargo(1000, 800, 600, 20.0, 2), 2, budget, 2);
        EXPECT_EQ(rows != nullptr, topLoad >= 20.0);
        if (rows) {
            EXPECT_EQ(rowFaults({Ptr<IRow>(lower.get()), Ptr<IRow>(rows.get())}, {6000, 2400, 2500}),
                      noFaults);
        }
    }
}

// A carton of a row stacked past the front edge of a shorter row presses its whole mass on the half of
// its base the row below holds: two cartons of 10 kg on two of three that bear 8 kg, though only 5 kg
// of each lie over the carton and the row below bears 24 kg in all.
TEST_F(RowBuildersTest, ABoxPastTheRowBelowPressesItsWholeMassOnIt) {
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 6000, 2400, 2500);
    alg->break_size = 1000;
    for (const double mass : {8.0, 10.0}) {
        SCOPED_TRACE(mass);
        const Ptr<Item3dImpl> weak = cargo(400, 800, 600, 1.0, 3);
        setTopLoad(*weak, 8.0);
        const Ptr<SimpleRow> lower = alg->buildSimpleRowOnBox(box, 0, weak, 0, 3);
        ASSERT_TRUE(lower);
        double budget = 1e12;
        const Ptr<MultiRow> rows = alg->stackedRows(RowsAlg3d::onPrevious, Ptr<IRow>(lower.get()),
                                                    cargo(800, 800, 600, mass, 2), 2, budget, 2);
        EXPECT_EQ(rows != nullptr, mass <= 8.0);
        if (rows) {
            EXPECT_EQ(rowFaults({Ptr<IRow>(lower.get()), Ptr<IRow>(rows.get())}, {6000, 2400, 2500}),
                      noFaults);
        }
    }
}

// A layer of round pieces presses through their discs, not their squares: a block of two barrels of 10 kg,
// 220 across, stands across three cartons 150 wide, each disc from 30 mm before the first seam to 40 mm
// past the second, so the middle carton carries 7.94 kg of each by the disc's part (6.82 by the square's),
// 15.88 kg in all. The stack holds when the carton bears that much, not when it bears the squares' 13.64.
TEST_F(RowBuildersTest, ALayerOfRoundPiecesPressesThroughItsDiscs) {
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 6000, 2400, 2500);
    const Ptr<Item3dImpl> barrel = cargo(220, 0, 400, 10.0, 2);
    barrel->kind_value = kindCylinder;
    const struct {
        double topLoad;
        bool holds;
    } cases[] = {{13.0, false}, {15.0, false}, {16.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topLoad);
        const Ptr<Item3dImpl> carton = cargo(440, 150, 330, 20.0, 3);
        setTopLoad(*carton, c.topLoad);
        const Ptr<StubRow> lower = stubRow(box, 0, 2400, carton);
        for (int32_t y : {0, 150, 300})
            lower->store().push_back(Ptr<IBoxPos3d>(new BoxPos3dImpl(carton, 0, Point3l(0, y, 0))));
        const Ptr<StubRow> upper = stubRow(Ptr<ZEFA::Root>(lower.get()), 0, 2400, barrel);
        const Ptr<IItem3d> pair(new Block3dU(barrel, 2, 1, 1));
        upper->store() = {Ptr<IBoxPos3d>(new BoxPos3dImpl(pair, 0, Point3l(0, 120, 330)))};
        EXPECT_EQ(pressedWithinLoads(*upper, nullptr, alg->options()), c.holds);
        EXPECT_EQ(rowFaults({Ptr<IRow>(lower.get()), Ptr<IRow>(upper.get())}, {6000, 2400, 2500}).empty(),
                  c.holds);
    }
}

} // namespace

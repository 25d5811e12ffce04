/*
 * Checks how a two-part layer pattern turns into placed blocks, from orientation codes and roof
 * arithmetic up to whole rows. The free functions come first, with numbers worked out from the
 * circle of the roof, and the row tests then lean on the same codes and the same arc. The fixture
 * supplies one space and one brick, and its helper fills a row's fields without laying it, so a
 * test calls build() before it reads positions. Layouts are compared as lists of extents. The last
 * tests take a row through cloning and XML and expect its positions to be laid in the result as
 * well.
 */
#include "engine/algorithms/rows/BlockRow.h"
#include "engine/algorithms/rows/RoofGeometry.h"
#include "engine/model/creator/KbxCreator.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "support/AlgorithmCreators.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/RowFixtures.h"

#include <gtest/gtest.h>

#include <set>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Gives six numbers per position, near X, Y, Z and then far X, Y, Z, in the row's own order. Parts
// or units laid in the wrong order therefore fail a comparison just as a wrong coordinate does.
std::vector<std::vector<int32_t>> blockExtents(const IRow& row) {
    std::vector<std::vector<int32_t>> out;
    for (uint32_t i = 0; i < row.size(); ++i) {
        const Ptr<IBoxPos3d> p = row.get(i);
        out.push_back({p->nearCoord(0), p->nearCoord(1), p->nearCoord(2), p->farCoord(0), p->farCoord(1),
                       p->farCoord(2)});
    }
    return out;
}

// The rise comes on top of the wall height: roofedCar(2400, 2500, 400) has its wall tops at 2500
// and its apex at 2900. A rise of 0 gives a car without an arc.
Ptr<VehFreightCar> roofedCar(uint32_t width, uint32_t height, uint32_t rise) {
    Ptr<VehFreightCar> car(new VehFreightCar);
    car->setSize(0, 12000);
    car->setSize(1, width);
    car->setSize(2, height);
    car->setRoofSize(rise);
    return car;
}

// A side is numbered 0 to 5: the remainder by 3 is its axis, and 3 or more means it points
// backward. Two sides on one axis, such as (0, 3) or (2, 5), and a number out of range, such as 6,
// fall back to code 6, which is also the proper code of (1, 0).
TEST(CrankPairCodeTest, TableFallbacksAndTurnedCranks) {
    EXPECT_EQ(Crank3d::crankPairCode(2, 0), 0);
    EXPECT_EQ(Crank3d::crankPairCode(0, 1), 8);
    EXPECT_EQ(Crank3d::crankPairCode(0, 2), 22);
    EXPECT_EQ(Crank3d::crankPairCode(4, 5), 19);
    EXPECT_EQ(Crank3d::crankPairCode(5, 4), 13);
    for (auto [a, b] : {std::pair{1, 0}, {0, 0}, {0, 3}, {3, 0}, {2, 5}, {6, 1}, {1, 6}, {4, 4}})
        EXPECT_EQ(Crank3d::crankPairCode(a, b), 6) << a << "," << b;
    std::set<uint16_t> codes;
    for (uint16_t first = 0; first < 6; ++first)
        for (uint16_t second = 0; second < 6; ++second) {
            // Drops the 12 of 36 pairs whose sides share an axis; they get the fallback code, so
            // the checks on axis and sense would not hold for them.
            if (first % 3 == second % 3)
                continue;
            const uint16_t c = Crank3d::crankPairCode(first, second);
            codes.insert(c);
            // The second side lies along X, the first stands upright, pointing as the codes say.
            EXPECT_EQ(Crank3d::itemAxis(c, 0), second % 3);
            EXPECT_EQ(Crank3d::itemAxis(c, 2), first % 3);
            EXPECT_EQ(Crank3d::sense(c, 0), second >= 3 ? -1 : 1) << first << "," << second;
            EXPECT_EQ(Crank3d::sense(c, 2), first >= 3 ? -1 : 1) << first << "," << second;
        }
    // 36 - 12 = 24 pairs give 24 different codes, and with 23 as the highest these must be 0 to
    // 23. No two orientations share a code and no code is left over.
    EXPECT_EQ(codes.size(), 24u);
    EXPECT_EQ(*codes.rbegin(), 23);
    EXPECT_EQ(Crank3d::turnedCode(14), 0);
    EXPECT_EQ(Crank3d::turnedCode(0), 14);
    EXPECT_EQ(Crank3d::turnedCode(20), 8);
}

TEST(RoofGeometryTest, FreeWidthAndFreeLengthUnderTheArc) {
    const Ptr<VehFreightCar> car = roofedCar(2400, 2500, 400);
    // From the chord, 2400 x 2400 / (4 x 400) + 400 = 4000. The radius is 2000, and with the apex
    // at 2900 the centre of the circle lies at height 900.
    EXPECT_EQ(roofDiameter(2400, 400), 4000u);
    const std::vector<std::pair<int32_t, uint32_t>> widths = {
        {2499, 2400}, {2500, 2400}, {2700, 1743}, {2899, 126}, {2900, 0}};
    // At 2700 the height over the centre is 1800, so the chord is 2 x sqrt(2000² - 1800²) =
    // 1743.6, cut to 1743. Below the wall tops the whole car width is free; at the apex nothing
    // is.
    for (auto [z, w] : widths)
        EXPECT_EQ(roofFreeWidth(*car, z), w) << z;
    // The results fall short of the chord, 2394 against 2400 and 1738 against 1743, which fits 3
    // being kept off at either end. The last two arguments are a start and an end: 500 to 900 lies
    // wholly under the arc and gives 400, while 500 to 400 runs backward and gives 0.
    EXPECT_EQ(roofFreeLength(*car, 2500, 0, 2400), 2394);
    EXPECT_EQ(roofFreeLength(*car, 2700, 0, 2400), 1738);
    EXPECT_EQ(roofFreeLength(*car, 2900, 0, 2400), 0);
    // Just below the wall tops the free length is 0, although the free width there is still the
    // full 2400.
    EXPECT_EQ(roofFreeLength(*car, 2499, 0, 2400), 0);
    EXPECT_EQ(roofFreeLength(*car, 2700, 500, 400), 0);
    EXPECT_EQ(roofFreeLength(*car, 2700, 500, 900), 400);
    // No rise: the wall tops close the space.
    const Ptr<VehFreightCar> flat = roofedCar(2400, 2500, 0);
    EXPECT_EQ(roofFreeWidth(*flat, 2499), 2400u);
    EXPECT_EQ(roofFreeWidth(*flat, 2500), 0u);
    // The end at 3000 is cut to the car width: 2400 - 100 = 2300, with nothing kept off at the
    // sides.
    EXPECT_EQ(roofFreeLength(*flat, 2500, 100, 3000), 2300);
}

TEST(RoofGeometryTest, RoofHeightStaysFiniteForAnOddWidth) {
    // Rise half the width of an odd car: the edge lies half a millimetre outside the circle.
    const Ptr<VehFreightCar> car = roofedCar(2401, 2500, 1200);
    // With a radius of 1200 and the edge 1200.5 from the centre, 1200² - 1200.5² is negative and
    // its plain square root would be NaN. The edge has to come out as height 0 instead.
    EXPECT_EQ(roofHeightAt(*car, 0), 0u);
    EXPECT_EQ(roofHeightAt(*car, 2401), 0u);
    // The centre line lies at 1200.5.
    EXPECT_EQ(roofHeightAt(*car, 1200), 1199u);
    EXPECT_EQ(roofHeightAt(*car, -1), 0u);
    EXPECT_EQ(roofHeightAt(*car, 2402), 0u);
    EXPECT_EQ(roofFreeLength(*car, 2500, 0, 2401), 2395);
    EXPECT_LE(roofFreeWidth(*car, 3699), 2401u);
}

TEST(RoofGeometryTest, RoofLayerStartFollowsTheChord) {
    // The diameter is 2800 x 2800 / 1600 + 400 = 5300 and the centre lies at height 250. At 2700
    // half the chord is sqrt(2650² - 2450²) = 1010, so the arc runs from 390 to 2410, and 3 kept
    // off at either end leaves 393 to 2407.
    const Ptr<VehFreightCar> car = roofedCar(2800, 2500, 400);
    const Ptr<BoxImpl3d> floor = spaceBox(0, 0, 0, 12000, 2800, 2500, 1, car);
    const Ptr<StubRow> low = stubRow(floor, 0, 600);
    const Ptr<StubRow> high = stubRow(floor, 2200, 600);
    const Ptr<StubRow> middle = stubRow(floor, 1100, 600);
    // A row left of the centre line starts at the near end of the free stretch. A row right of it
    // ends at the far end, hence the 600 subtracted below. At the apex, 2900, the stretch has
    // shrunk to the centre line at 1400.
    EXPECT_EQ(roofLayerStart(*car, *low, 2700, 600), 393);
    EXPECT_EQ(roofLayerStart(*car, *low, 2500, 600), 3);
    EXPECT_EQ(roofLayerStart(*car, *low, 2900, 600), 1400);
    EXPECT_EQ(roofLayerStart(*car, *high, 2700, 600), 2407 - 600);
    EXPECT_EQ(roofLayerStart(*car, *high, 2500, 600), 2797 - 600);
    // Below the wall tops or above the apex: the row's own edge; on the centre line: centred.
    EXPECT_EQ(roofLayerStart(*car, *high, 2400, 600), 2200);
    EXPECT_EQ(roofLayerStart(*car, *high, 2901, 600), 2200);
    EXPECT_EQ(roofLayerStart(*car, *middle, 2700, 400), 1400 - 200);
}

TEST(LayerOfBRowTest, RemoveItemsTakesPartBFirst) {
    // The fields are items per line and lines of part A, the same for part B, then the loose items
    // of A and of B, so this layer holds 4 x 3 + 5 x 2 + 1 = 23. Taking 3 opens one B line of 5
    // and leaves 2 loose. Taking 10 uses up B and clears its line length too. Taking 12 goes on
    // into A: first its loose item, then one from a full line, which leaves two lines and 3 loose.
    const LayerOfBRow start{4, 3, 5, 2, 1, 0};
    const std::vector<std::pair<uint32_t, LayerOfBRow>> cases = {
        {0, start}, {3, {4, 3, 5, 1, 1, 2}}, {10, {4, 3, 0, 0, 1, 0}}, {12, {4, 2, 0, 0, 3, 0}}, {23, {}},
        {40, {}},
    };
    for (const auto& [n, expected] : cases) {
        LayerOfBRow layer = start;
        layer.removeItems(n);
        EXPECT_EQ(layer, expected) << n;
        // Removing more than the layer holds empties it. The test on n also keeps the unsigned 23
        // - n from wrapping at 40.
        EXPECT_EQ(layer.items(), n >= 23 ? 0u : 23 - n);
    }
}

// GoogleTest constructs a new fixture for each test, so a test may rename the brick or turn the
// space without touching the next one.
class BlockRowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }

    // Item sides 400 x 300 x 500; crank 0 puts them along X, Y, Z; the turned crank 14 puts 300 along X.
    Ptr<BlockRow> row(uint16_t dir, int32_t pos, LayerOfBRow pattern, uint32_t height, uint32_t quantity) {
        // Rows made in one test share this space, so the call also turns it for rows made earlier.
        // Build a row before asking for the next one in another direction.
        space->dir_value = dir;
        Ptr<BlockRow> r(new BlockRow);
        r->item_value = brick;
        r->bottom_value = space;
        r->pos_value = pos;
        r->items_in_layer = pattern;
        r->basic_height = height;
        r->basic_quantity = quantity;
        return r;
    }

    const Ptr<BoxImpl3d> space = spaceBox(0, 0, 100, 6000, 2400, 3000);
    const Ptr<Item3dImpl> brick = cargo(400, 300, 500, 2.0, 500);
    // Loaded along X, part A is 3 x 400 = 1200 deep and 2 x 300 = 600 across, part B 4 x 300 =
    // 1200 deep and 3 x 400 = 1200 across. A layer holds 6 + 12 = 18 items.
    const LayerOfBRow twoParts{3, 2, 4, 3, 0, 0};
};

TEST_F(BlockRowTest, CountsAndText) {
    const Ptr<BlockRow> fresh(new BlockRow);
    EXPECT_EQ(fresh->itemCount(), 0u);
    EXPECT_TRUE(fresh->isEmpty());
    EXPECT_EQ(fresh->stackTopLayers(), 0);
    EXPECT_EQ(fresh->top(), 0);
    EXPECT_EQ(fresh->stackTopBase(), 0);
    // A row with no quantities has nothing to lay, and build() counts that as success even without
    // an item or a space.
    EXPECT_TRUE(fresh->build());

    const Ptr<BlockRow> r = row(0, 0, {3, 2, 0, 0, 0, 0}, 4, 2);
    EXPECT_EQ(r->itemCount(), 48u);
    // The load is what rests on the lowest layer: 3 layers above it x 6 items x 2 repetitions = 36
    // items of mass 2.0. With a single layer it is 0, as checked further down.
    EXPECT_DOUBLE_EQ(r->layerLoad(), 36 * 2.0);
    EXPECT_EQ(r->width(), 2400u);
    EXPECT_EQ(r->length(), 600u);
    EXPECT_EQ(r->top(), 100 + 4 * 500);
    EXPECT_EQ(r->stackTopBase(), r->top());
    r->setStackTopBase(3000);
    EXPECT_EQ(r->stackTopBase(), 3000);
    r->items_in_roof = {{2, 1, 0, 0, 1, 0}};
    EXPECT_EQ(r->roofItemCount(), 2u * 3);
    // Roof items are counted per repetition, so with none the count drops to 0 although the roof
    // layer is still in the list.
    r->basic_quantity = 0;
    EXPECT_TRUE(r->isEmpty());
    EXPECT_EQ(r->roofItemCount(), 0u);

    const Ptr<BlockRow> one = row(0, 0, twoParts, 1, 1);
    EXPECT_DOUBLE_EQ(one->layerLoad(), 0.0);
    EXPECT_DOUBLE_EQ(one->layerPressure(), 0.0);
    ASSERT_TRUE(one->build());
    brick->name_value = "brick";
    EXPECT_EQ(one->text(false), "Blk: [3x2:4x3]:(0,0,100)-(1200,1800,600):brick");
    one->addQuality(1.5);
    EXPECT_EQ(one->text(true), "Blk: Q=1.500000:[3x2:4x3]:(0,0,100)-(1200,1800,600):brick");
    EXPECT_EQ(one->text(false).find("Q="), std::string::npos);
}

TEST_F(BlockRowTest, LayoutAlongXRepetitionByRepetition) {
    // The second unit starts at 200 + 1200 = 1400. Both layers sit inside each block, which
    // therefore reaches from 100 to 100 + 2 x 500 = 1100.
    const Ptr<BlockRow> r = row(0, 200, twoParts, 2, 3);
    ASSERT_TRUE(r->build());
    // Unit depth 1200: 3 x 400 of part A and 4 x 300 of part B.
    const std::vector<std::vector<int32_t>> expected = {
        {200, 0, 100, 1400, 600, 1100},  {200, 600, 100, 1400, 1800, 1100},
        {1400, 0, 100, 2600, 600, 1100}, {1400, 600, 100, 2600, 1800, 1100},
        {2600, 0, 100, 3800, 600, 1100}, {2600, 600, 100, 3800, 1800, 1100}};
    EXPECT_EQ(blockExtents(*r), expected);
    EXPECT_EQ(r->get(1)->crank(), 14);
    // A shallower part is centred in its unit.
    const Ptr<BlockRow> shallow = row(0, 0, {2, 2, 4, 3, 0, 0}, 1, 1);
    ASSERT_TRUE(shallow->build());
    // Two items of 400 fill 800 of the 1200 that part B sets as unit depth, so (1200 - 800) / 2 =
    // 200 stays free in front.
    EXPECT_EQ(shallow->get(0)->nearCoord(0), 200);
    // Backward: the first unit ends at pos, part A against the far side.
    const Ptr<BlockRow> back = row(32768, 6000, twoParts, 2, 3);
    ASSERT_TRUE(back->build());
    EXPECT_EQ(blockExtents(*back)[0], (std::vector<int32_t>{4800, 1800, 100, 6000, 2400, 1100}));
    EXPECT_EQ(blockExtents(*back)[1], (std::vector<int32_t>{4800, 600, 100, 6000, 1800, 1100}));
    EXPECT_EQ(back->size(), 6u);
}

TEST_F(BlockRowTest, LayoutAlongYAsOneBlockPerPart) {
    // Along Y: part A 3 x 300 deep, part B 4 x 400 deep; unit 1600.
    const Ptr<BlockRow> r = row(1, 100, twoParts, 2, 3);
    // Each part's repetitions are joined here without gaps: A is 3 x 900 = 2700 long and ends at
    // 2800, B is 3 x 1600 = 4800 long and ends at 4900. The shallower part is not spread over the
    // units as it is along X.
    ASSERT_TRUE(r->build());
    const std::vector<std::vector<int32_t>> expected = {{0, 100, 100, 800, 2800, 1100},
                                                        {800, 100, 100, 1700, 4900, 1100}};
    EXPECT_EQ(blockExtents(*r), expected);
    const Ptr<BlockRow> back = row(32769, 6000, twoParts, 2, 3);
    ASSERT_TRUE(back->build());
    EXPECT_EQ(back->get(0)->nearCoord(1), 6000 - 3 * 1600);
    EXPECT_EQ(back->get(1)->nearCoord(1), 6000 - 3 * 1600);
    EXPECT_EQ(back->get(0)->farCoord(0), 6000);
    // Part A alone along X: one long block.
    const Ptr<BlockRow> single = row(0, 0, {3, 2, 0, 0, 0, 0}, 2, 3);
    ASSERT_TRUE(single->build());
    EXPECT_EQ(blockExtents(*single), (std::vector<std::vector<int32_t>>{{0, 0, 100, 3600, 600, 1100}}));
    // No basic layers: nothing but the roof.
    const Ptr<BlockRow> flat = row(0, 0, twoParts, 0, 3);
    flat->items_in_roof = {{3, 2, 0, 0, 0, 0}};
    flat->bottom_value = spaceBox(0, 0, 0, 6000, 2400, 3000, 0, roofedCar(2400, 3000, 400));
    ASSERT_TRUE(flat->build());
    EXPECT_EQ(flat->size(), 1u);
}

TEST_F(BlockRowTest, AFewPositionsWhateverTheItemCount) {
    // A layer holds 20 x 3 + 20 x 2 = 100 items. Layers stay inside a block, so the row along Y
    // needs one position per part and the row along X two for each of its 5 units. The 200000
    // items far exceed the brick's quantity of 500, which build() does not check.
    const Ptr<BlockRow> r = row(1, 0, {20, 3, 20, 2, 0, 0}, 40, 50);
    ASSERT_TRUE(r->build());
    EXPECT_EQ(r->itemCount(), 50u * 40 * 100);
    EXPECT_EQ(r->size(), 2u);
    const Ptr<BlockRow> x = row(0, 0, {3, 2, 4, 3, 0, 0}, 40, 5);
    ASSERT_TRUE(x->build());
    EXPECT_EQ(x->size(), 10u);
}

TEST_F(BlockRowTest, RoofLayersUnderTheArc) {
    const Ptr<VehFreightCar> car = roofedCar(2400, 2600, 400);
    const Ptr<BoxImpl3d> floor = spaceBox(0, 0, 0, 12000, 2400, 2600, 0, car);
    // Five layers of 500 from a floor at 0 put the first roof layer at 2500 and the second at
    // 3000.
    const Ptr<BlockRow> r = row(0, 0, twoParts, 5, 2);
    r->bottom_value = floor;
    // A layer of two full parts (laid unit by unit) and one with an incomplete line.
    r->items_in_roof = {{3, 1, 4, 2, 0, 0}, {2, 1, 0, 0, 1, 0}};
    ASSERT_TRUE(r->build());
    const std::vector<std::vector<int32_t>> e = blockExtents(*r);
    ASSERT_EQ(e.size(), 4u + 4u + 2u);
    // Two-part roof layer: width 300 + 800 centred on 2400, units 1200 apart.
    EXPECT_EQ(e[4], (std::vector<int32_t>{0, 650, 2500, 1200, 950, 3000}));
    // Part A takes 1 x 300 and part B 2 x 400 across, so the layer starts at (2400 - 1100) / 2 =
    // 650 and B follows at 950.
    EXPECT_EQ(e[5], (std::vector<int32_t>{0, 950, 2500, 1200, 1750, 3000}));
    EXPECT_EQ(e[6][0], 1200);
    // Second roof layer: rest line then full line of A, across both units.
    EXPECT_EQ(e[8], (std::vector<int32_t>{0, 900, 3000, 800, 1200, 3500}));
    EXPECT_EQ(e[9], (std::vector<int32_t>{0, 1200, 3000, 1600, 1500, 3500}));
    // Roof layers without a round roof cannot be laid.
    const Ptr<BlockRow> bare = row(0, 0, twoParts, 1, 1);
    bare->items_in_roof = {{1, 1, 0, 0, 0, 0}};
    EXPECT_FALSE(bare->build());
}

TEST_F(BlockRowTest, CloneLaysTheCopyAnew) {
    const Ptr<BlockRow> r = row(0, 200, twoParts, 2, 3);
    r->roof_bottom = 777;
    ASSERT_TRUE(r->build());
    CloneMap map;
    const Ptr<BlockRow> copy(cloneAs<BlockRow>(r.get(), &map));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->items_in_layer, r->items_in_layer);
    EXPECT_EQ(copy->roof_bottom, 777);
    EXPECT_EQ(blockExtents(*copy), blockExtents(*r));
    // The places are equal but the position objects are the copy's own.
    EXPECT_NE(copy->get(0), r->get(0));
    EXPECT_EQ(map.at(r.get()), copy.get());
    EXPECT_EQ(map.at(space.get()), copy->bottom_value.get());
}

TEST_F(BlockRowTest, StoredAttributes) {
    EXPECT_EQ(createKbxObject("BlockRow")->typeId(), "BlockRow");
    const std::vector<std::string> chain = chainText(*Ptr<BlockRow>(new BlockRow));
    const std::vector<std::string> head(chain.begin(), chain.begin() + 4);
    EXPECT_EQ(head, (std::vector<std::string>{"items_in_layer:Block", "items_in_roof:Block",
                                              "roof_bottom:Long", "pos_value:Long"}));
    EXPECT_EQ(chain.size(), 10u);

    // This row is never built, so positions found after reading must have been laid by the reader.
    // Its 2 loose items of part A do not reach the target, which keeps its own 5: the main pattern
    // is stored as four numbers. Roof layers come back with all six, and three of them replace the
    // five already there.
    const Ptr<BlockRow> r = row(0, 200, {3, 2, 4, 3, 2, 0}, 2, 1);
    r->bottom_value = spaceBox(0, 0, 0, 6000, 2400, 3000, 0, roofedCar(2400, 3000, 400));
    r->items_in_roof = {{1, 2, 3, 4, 0, 1}, {5, 6, 7, 8, 4, 6}, {1, 1, 1, 1, 0, 0}};
    r->roof_bottom = 2000;
    const std::string text = writeXmlText(r.get());
    Ptr<BlockRow> back(new BlockRow);
    back->items_in_layer.rest_a = 5;
    back->items_in_roof.resize(5, LayerOfBRow{9, 9, 9, 9, 9, 9});
    EXPECT_TRUE(readXmlText(text, back.get()).empty());
    EXPECT_EQ(back->items_in_layer, (LayerOfBRow{3, 2, 4, 3, 5, 0}));
    EXPECT_EQ(back->items_in_roof, r->items_in_roof);
    EXPECT_EQ(back->roof_bottom, 2000);
    EXPECT_GT(back->size(), 0u);
    Ptr<BlockRow> fresh(new BlockRow);
    EXPECT_TRUE(readXmlText(text, fresh.get()).empty());
    EXPECT_EQ(fresh->items_in_layer.rest_a, 0u);

    // A pattern block of another size is refused and reported.
    std::string wrong = text;
    const std::string four = "size=\"4\" etype=\"ULong\">";
    const size_t at = wrong.find(four);
    ASSERT_NE(at, std::string::npos) << text;
    // An element is added together with the larger size, so the block agrees with itself and is
    // turned down for being 5 long instead of 4.
    wrong.replace(at, four.size(), "size=\"5\" etype=\"ULong\"><element>1</element>");
    Ptr<BlockRow> other(new BlockRow);
    const std::vector<std::string> log = readXmlText(wrong, other.get());
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find("BlockResize"), std::string::npos) << log.front();
}

TEST_F(BlockRowTest, ARowWithoutItsItemIsReadWithoutACrash) {
    const Ptr<BlockRow> r = row(0, 0, twoParts, 2, 1);
    r->item_value = nullptr;
    r->bottom_value = nullptr;
    Ptr<BlockRow> back(new BlockRow);
    const std::vector<std::string> log = readXmlText(writeXmlText(r.get()), back.get());
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("StorageInitError"), std::string::npos) << log.back();
    EXPECT_EQ(back->size(), 0u);
    // The count comes from the stored numbers, 2 layers x 18, and is right even though nothing
    // could be laid.
    EXPECT_EQ(back->itemCount(), 2u * 18);
}

} // namespace

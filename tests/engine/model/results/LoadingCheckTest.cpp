// The independent judge of loadings that the packing tests use: it must find each kind of fault, and only
// faults.
#include "support/LoadingCheck.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/items/Item3dImpl.h"
#include "support/ResultFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

Ptr<Item3dImpl> judgeItem(uint32_t l, uint32_t w, uint32_t h) {
    return Ptr<Item3dImpl>(new Item3dImpl("i", l, w, h));
}

JudgedBox judgedAt(const Ptr<Item3dImpl>& item, uint16_t code, int32_t x, int32_t y, int32_t z) {
    const Ptr<BoxPos3dImpl> placed(new BoxPos3dImpl(item, code, Point3l(x, y, z)));
    return judgedBox(*placed);
}

// A box on another and the kinds of fault the judge finds in the two.
struct StackCase {
    const char* name;
    JudgedBox lower;
    JudgedBox upper;
    std::vector<std::string> faults;
};

std::vector<std::string> kinds(const std::vector<std::string>& faults) {
    std::vector<std::string> out;
    for (const std::string& f : faults)
        out.push_back(f.substr(0, f.find(':')));
    return out;
}

TEST(LoadingCheckTest, ExtentsFollowTheOrientationTable) {
    const Ptr<Item3dImpl> item = judgeItem(100, 200, 300);
    struct Case {
        uint16_t code;
        std::array<int64_t, 3> extent;
    };
    for (const Case& c : {Case{0, {100, 200, 300}}, Case{5, {100, 300, 200}}, Case{9, {200, 300, 100}},
                          Case{14, {200, 100, 300}}, Case{18, {300, 100, 200}}, Case{23, {300, 200, 100}}}) {
        const JudgedBox b = judgedAt(item, c.code, 10, 20, 30);
        EXPECT_EQ(b.lo, (std::array<int64_t, 3>{10, 20, 30})) << c.code;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(b.hi[k] - b.lo[k], c.extent[k]) << c.code << " axis " << k;
    }
    EXPECT_TRUE(judgedAt(item, 24, 0, 0, 0).forbiddenWay);
}

TEST(LoadingCheckTest, EachFaultIsFoundAndTouchingBoxesPass) {
    const Ptr<Item3dImpl> cube = judgeItem(100, 100, 100);
    const std::array<uint32_t, 3> space{1000, 500, 500};
    const JudgedBox floor = judgedAt(cube, 0, 0, 0, 0);
    struct Case {
        const char* name;
        JudgedBox other;
        std::vector<std::string> faults;
    };
    const std::vector<Case> cases = {
        {"touching beside", judgedAt(cube, 0, 100, 0, 0), {}},
        {"on top, whole base", judgedAt(cube, 0, 0, 0, 100), {}},
        {"on top, half the base", judgedAt(cube, 0, 50, 0, 100), {}},
        {"on top, less than half", judgedAt(cube, 0, 51, 0, 100), {"resting on 49 % of its base"}},
        {"floating", judgedAt(cube, 0, 300, 0, 200), {"resting on 0 % of its base"}},
        {"overlapping by 1 mm", judgedAt(cube, 0, 99, 0, 0), {"overlap"}},
        {"past the end", judgedAt(cube, 0, 901, 0, 0), {"outside"}},
        {"below the floor", judgedAt(cube, 0, 500, 0, -1), {"outside"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kinds(loadingFaults({floor, c.other}, space)), c.faults) << c.name;
    // A share of support may be waived.
    EXPECT_EQ(loadingFaults({floor, judgedAt(cube, 0, 300, 0, 200)}, space, 0.0), noFaults);
}

// Fragility 1 along the side a box stands upright on: nothing rests on its top. Along another side, or of
// 2, it limits nothing here.
TEST(LoadingCheckTest, NothingRestsOnAnItemThatCarriesNothing) {
    const Ptr<Item3dImpl> glass = judgeItem(100, 100, 200);
    glass->fragility_value[2] = 1;
    const Ptr<Item3dImpl> cube = judgeItem(100, 100, 100);
    const std::array<uint32_t, 3> space{1000, 500, 500};
    // Code 9 lays side 0 upright (200 x 100 x 100 in the world).
    const std::vector<StackCase> cases = {
        {"on the top", judgedAt(glass, 0, 0, 0, 0), judgedAt(cube, 0, 0, 0, 200), {"on a fragile item"}},
        {"a corner on the top",
         judgedAt(glass, 0, 0, 0, 0),
         judgedAt(cube, 0, 50, 50, 200),
         {"on a fragile item", "resting on 25 % of its base"}},
        {"lying on its side", judgedAt(glass, 9, 0, 0, 0), judgedAt(cube, 0, 0, 0, 100), {}},
        {"the glass on a cube", judgedAt(cube, 0, 0, 0, 0), judgedAt(glass, 0, 0, 0, 100), {}},
    };
    for (const StackCase& c : cases)
        EXPECT_EQ(kinds(loadingFaults({c.lower, c.upper}, space)), c.faults) << c.name;
    glass->fragility_value[2] = 2;
    EXPECT_EQ(loadingFaults({judgedAt(glass, 0, 0, 0, 0), judgedAt(cube, 0, 0, 0, 200)}, space), noFaults);
}

// A loaded pallet's top is its load's: a post 1000 high beside cartons 400 high on a 1200 x 800 pallet
// carries a box on the post and none over the cartons, whichever way the pallet is turned; the judge's
// own turns give the faces the pallet gives.
TEST(LoadingCheckTest, ALoadedPalletCarriesWhereItsLoadReachesItsTop) {
    const Ptr<PalletItem> pallet(new PalletItem(loadedElement(
        palletType(1200, 800, 150, 1800),
        {setOf({placed(goods(300, 500, 1000), 0, 0, 0), placed(goods(900, 800, 400), 300, 0, 0)})})));
    const Ptr<Item3dImpl> cube = judgeItem(200, 200, 100);
    const std::array<uint32_t, 3> space{2000, 2000, 3000};
    for (uint16_t code : {0, 1, 14, 15}) {
        SCOPED_TRACE(code);
        const Ptr<BoxPos3dImpl> standing = placed(pallet, 0, 0, 0, code);
        const JudgedBox under = judgedBox(*standing);
        std::vector<TopFace> faces;
        pallet->addTopFaces(*standing, faces);
        ASSERT_TRUE(under.pallet);
        ASSERT_EQ(faces.size(), 1u);
        ASSERT_EQ(under.top.size(), 1u);
        const std::array<int64_t, 4> face = under.top.front().rect;
        EXPECT_EQ(face,
                  (std::array<int64_t, 4>{faces[0].lo[0], faces[0].hi[0], faces[0].lo[1], faces[0].hi[1]}));
        // On the post at its corner of the pallet; at the opposite corner over the cartons.
        const int32_t onX = static_cast<int32_t>(face[0] == 0 ? 0 : face[1] - 200);
        const int32_t onY = static_cast<int32_t>(face[2] == 0 ? 0 : face[3] - 200);
        const int32_t offX = static_cast<int32_t>(face[0] == 0 ? under.hi[0] - 200 : 0);
        const int32_t offY = static_cast<int32_t>(face[2] == 0 ? under.hi[1] - 200 : 0);
        EXPECT_EQ(loadingFaults({under, judgedAt(cube, 0, onX, onY, 1150)}, space), noFaults);
        EXPECT_EQ(kinds(loadingFaults({under, judgedAt(cube, 0, offX, offY, 1150)}, space)),
                  std::vector<std::string>{"resting on 0 % of its base"});
    }
}

// An item of fragility 2 bears one layer of its kind: two boxes level with one another over it are one
// layer, two boxes one on the other two. A loaded pallet's load counts where the pallet stands: a paint
// in a pallet on a paint is one layer over it, a paint on that pallet a second.
TEST(LoadingCheckTest, AnItemBearsNoMoreLayersOfItsKindThanItsFragilityAllows) {
    const Ptr<Item3dImpl> paint = judgeItem(200, 200, 100);
    paint->name_value = "paint";
    for (uint32_t& f : paint->fragility_value)
        f = 2;
    const Ptr<Item3dImpl> half = judgeItem(100, 200, 100);
    half->name_value = "paint";
    const std::array<uint32_t, 3> space{1000, 1000, 1000};
    const JudgedBox floor = judgedAt(paint, 0, 0, 0, 0);
    EXPECT_EQ(loadingFaults({floor, judgedAt(paint, 0, 0, 0, 100)}, space), noFaults);
    EXPECT_EQ(loadingFaults({floor, judgedAt(half, 0, 0, 0, 100), judgedAt(half, 0, 100, 0, 100)}, space),
              noFaults);
    EXPECT_EQ(
        kinds(loadingFaults({floor, judgedAt(paint, 0, 0, 0, 100), judgedAt(paint, 0, 0, 0, 200)}, space)),
        std::vector<std::string>{"under 2 layers of its kind, fragility 2"});

    const Ptr<PalletItem> pallet(
        new PalletItem(loadedElement(palletType(200, 200, 50, 1000), {oneBox(placed(paint, 0, 0, 0))})));
    const JudgedBox onPaint = judgedBox(*placed(pallet, 0, 0, 100));
    EXPECT_EQ(loadingFaults({floor, onPaint}, space), noFaults);
    EXPECT_EQ(kinds(loadingFaults({floor, onPaint, judgedAt(paint, 0, 0, 0, 250)}, space)),
              std::vector<std::string>{"under 2 layers of its kind, fragility 2"});
}

// An item of rule 1 stands only on the floor; one of rule 2 in a pile of its own item; a loaded pallet
// whose load holds either stands only on the floor, whatever its pallet type says.
TEST(LoadingCheckTest, FloorOnlyItemsAndThePalletsCarryingThemStandOnTheFloor) {
    const Ptr<Item3dImpl> machine = judgeItem(100, 100, 100);
    machine->only4bottom_value = 1;
    const Ptr<Item3dImpl> sack = Ptr<Item3dImpl>(new Item3dImpl("sack", 100, 100, 100));
    sack->only4bottom_value = 2;
    const Ptr<Item3dImpl> cube = Ptr<Item3dImpl>(new Item3dImpl("cube", 100, 100, 100));
    const std::array<uint32_t, 3> space{1000, 1000, 3000};
    const std::vector<StackCase> cases = {
        {"a cube on a floor-only item", judgedAt(machine, 0, 0, 0, 0), judgedAt(cube, 0, 0, 0, 100), {}},
        {"a floor-only item on another",
         judgedAt(machine, 0, 0, 0, 0),
         judgedAt(machine, 0, 0, 0, 100),
         {"floor-only off the floor"}},
        {"a pile of its own item", judgedAt(sack, 0, 0, 0, 0), judgedAt(sack, 0, 0, 0, 100), {}},
        {"a pile on a cube",
         judgedAt(cube, 0, 0, 0, 0),
         judgedAt(sack, 0, 0, 0, 100),
         {"floor-only pile on another item"}},
    };
    for (const StackCase& c : cases)
        EXPECT_EQ(kinds(loadingFaults({c.lower, c.upper}, space)), c.faults) << c.name;

    // Pallets of a pan 1000 x 1000 and 150 high, the load 100 high over the whole pan.
    for (uint32_t rule : {1u, 2u}) {
        SCOPED_TRACE(rule);
        const Ptr<Item3dImpl> piece = judgeItem(1000, 1000, 100);
        piece->only4bottom_value = rule;
        const Ptr<PalletItem> pallet(new PalletItem(
            loadedElement(palletType(1000, 1000, 150, 1800), {setOf({placed(piece, 0, 0, 0)})})));
        ASSERT_EQ(pallet->palletType()->only4bottom(), 0u);
        const JudgedBox onFloor = judgedBox(*placed(pallet, 0, 0, 0));
        EXPECT_EQ(loadingFaults({onFloor}, space), noFaults);
        EXPECT_EQ(kinds(loadingFaults({onFloor, judgedBox(*placed(pallet, 0, 0, 250))}, space)),
                  std::vector<std::string>{"floor-only off the floor"});
    }
}

// A box presses its whole mass, with what presses on it, on the tops that hold it, shared by the part
// of its base over each; what lies beside its holders under it takes nothing.
TEST(LoadingCheckTest, ABoxPressesItsWholeMassOnWhatHoldsIt) {
    const auto bearing = [](uint32_t l, uint32_t w, uint32_t h, double mass, double bears) {
        const Ptr<Item3dImpl> item = judgeItem(l, w, h);
        item->mass_value = mass;
        item->press_value[4] = item->press_value[5] = bears;
        return item;
    };
    const Ptr<Item3dImpl> chair = bearing(500, 500, 900, 8.0, 8.0);
    const Ptr<Item3dImpl> carton = bearing(300, 400, 300, 12.0, 10.0);
    const std::array<uint32_t, 3> space{3000, 2000, 3000};
    struct Case {
        const char* name;
        std::vector<JudgedBox> boxes;
        size_t pressed;
    };
    const std::vector<Case> cases = {
        {"a table top of 40 kg on four chairs of 8 kg, 56 % of its base on them: 12.5 kg on the front two",
         {judgedAt(chair, 0, 0, 0, 0), judgedAt(chair, 0, 1100, 0, 0), judgedAt(chair, 0, 0, 600, 0),
          judgedAt(chair, 0, 1100, 600, 0), judgedAt(bearing(1600, 900, 150, 40.0, -1.0), 0, 0, 0, 900)},
         2},
        {"a sack of 25 kg on two cartons of 10 kg, 30 % of its base over each",
         {judgedAt(carton, 0, 0, 0, 0), judgedAt(carton, 0, 300, 0, 0),
          judgedAt(bearing(800, 500, 200, 25.0, -1.0), 0, 0, 0, 300)},
         2},
        {"10 kg wholly on one carton",
         {judgedAt(carton, 0, 0, 0, 0), judgedAt(bearing(300, 400, 100, 10.0, -1.0), 0, 0, 0, 300)},
         0},
        {"11 kg wholly on one carton",
         {judgedAt(carton, 0, 0, 0, 0), judgedAt(bearing(300, 400, 100, 11.0, -1.0), 0, 0, 0, 300)},
         1},
        {"a chair beside a carton, 30 kg on the chair above both",
         {judgedAt(carton, 0, 0, 0, 0), judgedAt(bearing(500, 500, 900, 8.0, 40.0), 0, 300, 0, 0),
          judgedAt(bearing(800, 400, 100, 30.0, -1.0), 0, 0, 0, 900)},
         0},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = loadingFaults(c.boxes, space);
        EXPECT_EQ(faults.size(), c.pressed) << c.name;
        for (const std::string& fault : faults)
            EXPECT_EQ(fault.rfind("pressed ", 0), 0u) << c.name << ": " << fault;
    }
    EXPECT_EQ(loadingFaults(cases[0].boxes, space)[0],
              "pressed 12.500000 kg of 8.000000 kg: i code 0 [0,500)x[0,500)x[0,900)");

    // On a loaded pallet whose top is two such cartons the sack presses 12.5 kg on each, which bear 10 kg.
    const Ptr<PalletItem> pallet(new PalletItem(loadedElement(
        palletType(800, 600, 144, 1800), {setOf({placed(carton, 0, 0, 0), placed(carton, 300, 0, 0)})})));
    const JudgedBox under = judgedBox(*placed(pallet, 0, 0, 0));
    EXPECT_EQ(loadingFaults({under, judgedAt(bearing(800, 500, 200, 25.0, -1.0), 0, 0, 0, 444)}, space),
              (std::vector<std::string>{
                  "pressed 12.500000 kg of 10.000000 kg: i code 0 [0,300)x[0,400)x[144,444)",
                  "pressed 12.500000 kg of 10.000000 kg: i code 0 [300,600)x[0,400)x[144,444)"}));
    EXPECT_EQ(loadingFaults({under, judgedAt(bearing(800, 500, 200, 20.0, -1.0), 0, 0, 0, 444)}, space),
              noFaults);
    // A pallet type that lets 15 kg stand on its pallets.
    pallet->palletType()->setMaxPress(15.0);
    EXPECT_EQ(loadingFaults({judgedBox(*placed(pallet, 0, 0, 0)),
                             judgedAt(bearing(800, 500, 200, 20.0, -1.0), 0, 0, 0, 444)},
                            space),
              std::vector<std::string>{
                  "pressed 20.000000 kg of 15.000000 kg: pallet code 0 [0,800)x[0,600)x[0,444)"});
}

// A round item as a task file holds it: its diameter and height, no width of its own.
Ptr<Item3dImpl> roundItem(uint32_t diameter, uint32_t height, double mass = 0.0) {
    const Ptr<Item3dImpl> item = judgeItem(diameter, 0, height);
    item->kind_value = kindCylinder;
    item->mass_value = mass;
    return item;
}

// A round item standing upright holds what stands on it over its lid and rests on its base, the discs in
// its top and bottom; one lying on its side holds nowhere, on a loaded pallet too. A base of 200 x 200
// over a quarter of a 300 lid's square and a quarter beside it lies 37.9 % on the lid (by the area of the
// circle's part: 15,171 of 40,000 mm²); a like bucket 130 mm aside on another 46.6 % (the lens, 32,943 of
// 70,686 mm²).
TEST(LoadingCheckTest, ARoundItemHoldsOverItsLidAndNothingOnItsSide) {
    const Ptr<Item3dImpl> bucket = roundItem(300, 400);
    const Ptr<Item3dImpl> reel = roundItem(1000, 600);
    const std::array<uint32_t, 3> space{3000, 2000, 3000};
    const JudgedBox upright = judgedAt(bucket, 0, 0, 0, 0);
    // Code 4 lays the reel's axis along Y: 1000 x 600 x 1000.
    const JudgedBox lying = judgedAt(reel, 4, 0, 0, 0);
    ASSERT_EQ(lying.hi, (std::array<int64_t, 3>{1000, 600, 1000}));
    const Ptr<Item3dImpl> leg = judgeItem(200, 200, 800);
    const Ptr<Item3dImpl> carton = judgeItem(600, 400, 300);
    // A pallet holding the reel lying beside an upright bucket of its height: what stands on it, another
    // such pallet too, rests only on the bucket's lid.
    const Ptr<PalletItem> pallet(new PalletItem(
        loadedElement(palletType(1400, 800, 144, 1800),
                      {setOf({placed(reel, 0, 0, 0, 4), placed(roundItem(300, 1000), 1000, 0, 0)})})));
    const JudgedBox loaded = judgedBox(*placed(pallet, 0, 0, 0));
    const std::vector<StackCase> cases = {
        {"a carton on a reel lying",
         lying,
         judgedAt(carton, 0, 100, 0, 1000),
         {"resting on 0 % of its base"}},
        {"a leg box within the lid", upright, judgedAt(leg, 0, 50, 50, 400), {}},
        {"a leg box over half the lid's square",
         upright,
         judgedAt(leg, 0, 100, 200, 400),
         {"resting on 37 % of its base"}},
        {"a bucket 130 mm aside on another, 56.7 % of its square over the other's",
         upright,
         judgedAt(bucket, 0, 130, 0, 400),
         {"resting on 46 % of its base"}},
        {"a carton on the pallet over its reel",
         loaded,
         judgedAt(carton, 0, 0, 0, 1144),
         {"resting on 0 % of its base"}},
        {"a loaded pallet on the pallet over its reel",
         loaded,
         judgedBox(*placed(pallet, 0, 0, 1144)),
         {"resting on 6 % of its base"}},
        {"a leg box on the pallet over its bucket", loaded, judgedAt(leg, 0, 1050, 50, 1144), {}},
    };
    for (const StackCase& c : cases)
        EXPECT_EQ(kinds(loadingFaults({c.lower, c.upper}, space)), c.faults) << c.name;
}

// What stands on round items presses them by the part of its base over their lids, and a lid takes the
// load its item's top bears. A board of 40 kg, 800 x 600, from 100 mm into the first of two drums of 600
// to the middle of the second: 251,768 mm² of it over the first lid (the lid less a segment 100 mm deep),
// 141,372 over the second (half a lid), so 25.62 kg on the first (by the squares under it, 25 kg), which
// bears 25.3 kg. A drum stored without a width, as a task file holds it, bears the same.
TEST(LoadingCheckTest, ARoundItemIsPressedOverItsLid) {
    for (const uint32_t width : {600u, 0u}) {
        SCOPED_TRACE("width field " + std::to_string(width));
        const Ptr<Item3dImpl> drum = roundItem(600, 900, 50.0);
        drum->size_value[1] = width;
        drum->press_value[4] = drum->press_value[5] = 25.3;
        const Ptr<Item3dImpl> board = judgeItem(800, 600, 50);
        board->mass_value = 40.0;
        const std::array<uint32_t, 3> space{3000, 2000, 3000};
        const auto boardOnDrums = [&] {
            return std::vector<JudgedBox>{judgedAt(drum, 0, 0, 0, 0), judgedAt(drum, 0, 600, 0, 0),
                                          judgedAt(board, 0, 100, 0, 900)};
        };
        const std::vector<std::string> faults = loadingFaults(boardOnDrums(), space);
        ASSERT_EQ(faults.size(), 1u);
        double pressed = 0.0;
        ASSERT_EQ(std::sscanf(faults[0].c_str(), "pressed %lf kg", &pressed), 1) << faults[0];
        EXPECT_NEAR(pressed, 25.6162, 1e-3);
        EXPECT_EQ(faults[0].substr(faults[0].find(" of ")),
                  " of 25.300000 kg: i code 0 [0,600)x[0,600)x[0,900)");
        drum->press_value[4] = drum->press_value[5] = 25.7;
        EXPECT_EQ(loadingFaults(boardOnDrums(), space), noFaults);
    }
}

// Drums 390 across side by side, their lids bearing 7 kg, under two boxes of 390 mm: one over the first
// drum but a segment 10 mm deep, one over that segment and the second drum but a like segment. The first
// drum bears the one box whole and the other's share by the segment's part of a lid, exactly its limit
// when the first box weighs the rest of 7 kg (the strips measure the segment a ten-thousandth large);
// a gram less on the lid is a fault.
TEST(LoadingCheckTest, ALidSharedAtItsLimitByAStripOfASegmentHolds) {
    const double r = 195.0, depth = 10.0;
    const double segment =
        r * r * std::acos((r - depth) / r) - (r - depth) * std::sqrt(2.0 * r * depth - depth * depth);
    const double lid = 3.14159265358979323846 * r * r;
    const Ptr<Item3dImpl> drum = roundItem(390, 230, 5.0);
    const Ptr<Item3dImpl> first = judgeItem(380, 390, 100);
    first->mass_value = 7.0 * (1.0 - segment / lid);
    const Ptr<Item3dImpl> second = judgeItem(390, 390, 100);
    second->mass_value = 7.0;
    const std::array<uint32_t, 3> space{2000, 2000, 2000};
    const auto loading = [&] {
        return std::vector<JudgedBox>{judgedAt(drum, 0, 0, 0, 0), judgedAt(drum, 0, 390, 0, 0),
                                      judgedAt(first, 0, 0, 0, 230), judgedAt(second, 0, 380, 0, 230)};
    };
    drum->press_value[4] = drum->press_value[5] = 7.0;
    EXPECT_EQ(loadingFaults(loading(), space), noFaults);
    drum->press_value[4] = drum->press_value[5] = 6.999;
    const std::vector<std::string> faults = loadingFaults(loading(), space);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].substr(0, 8), "pressed ");
    EXPECT_NE(faults[0].find(" of 6.999000 kg: i code 0 [0,390)x[0,390)x[0,230)"), std::string::npos)
        << faults[0];
}

TEST(LoadingCheckTest, AnItemStandsOnlyAsItsBottomFacesAndRestrictionsAllow) {
    const Ptr<Item3dImpl> upright = judgeItem(400, 300, 200);
    upright->bottom_value = 0x30; // side 2 vertical only, either way up
    const std::array<uint32_t, 3> space{1000, 1000, 1000};
    for (uint16_t code : {0, 1, 2, 3, 12, 15})
        EXPECT_EQ(loadingFaults({judgedAt(upright, code, 0, 0, 0)}, space), noFaults) << code;
    for (uint16_t code : {4, 8, 16, 20})
        EXPECT_EQ(kinds(loadingFaults({judgedAt(upright, code, 0, 0, 0)}, space)),
                  std::vector<std::string>{"forbidden way up"})
            << code;
    // Side 0 must lie along Y: codes 12 to 15 lay it there, codes 0 to 3 along X.
    upright->dir_restrict_value[0] = 1;
    EXPECT_FALSE(judgedAt(upright, 12, 0, 0, 0).forbiddenWay);
    EXPECT_TRUE(judgedAt(upright, 0, 0, 0, 0).forbiddenWay);
}

TEST(LoadingCheckTest, UprightRoundItemsAreCirclesAcrossTheirAxis) {
    const Ptr<Item3dImpl> drum = judgeItem(600, 600, 900);
    drum->kind_value = kindCylinder;
    const std::array<uint32_t, 3> space{3000, 3000, 1000};
    const JudgedBox first = judgedAt(drum, 0, 0, 0, 0);
    // Staggered: the enclosing boxes overlap, the circles touch (to within a millimetre) or stay apart.
    EXPECT_EQ(loadingFaults({first, judgedAt(drum, 0, 416, 432, 0)}, space), noFaults);
    EXPECT_EQ(loadingFaults({first, judgedAt(drum, 0, 520, 300, 0)}, space), noFaults);
    EXPECT_EQ(kinds(loadingFaults({first, judgedAt(drum, 0, 400, 400, 0)}, space)),
              std::vector<std::string>{"overlap"});
    // Lying across an upright one, the enclosing boxes count.
    EXPECT_EQ(kinds(loadingFaults({first, judgedAt(drum, 8, 500, 500, 0)}, space)),
              std::vector<std::string>{"overlap"});
}

// Columns of drums 240 across staggered at whole millimetres (centres 239.3 mm apart, the circles
// touching) stand side by side: the lens of a neighbour's base over a lid holds nothing of it. A drum
// whose lid bears 7 kg under one of 7 kg beside a column carrying 14 kg, and a drum of fragility 1 beside
// a column; a drum standing 7 mm off its column's axis reaches over the fragile lid.
TEST(LoadingCheckTest, TouchingRoundColumnsHoldNothingOfEachOther) {
    const Ptr<Item3dImpl> drum = roundItem(240, 230, 7.0);
    drum->press_value[4] = drum->press_value[5] = 7.0;
    const Ptr<Item3dImpl> plain = roundItem(240, 230, 7.0);
    const Ptr<Item3dImpl> heavy = roundItem(240, 230, 14.0);
    const Ptr<Item3dImpl> glass = roundItem(240, 230, 1.0);
    glass->fragility_value[2] = 1;
    const std::array<uint32_t, 3> space{2000, 2000, 2000};
    EXPECT_EQ(loadingFaults({judgedAt(drum, 0, 0, 0, 0), judgedAt(drum, 0, 0, 0, 230),
                             judgedAt(plain, 0, 120, 207, 0), judgedAt(heavy, 0, 120, 207, 230)},
                            space),
              noFaults);
    EXPECT_EQ(loadingFaults({judgedAt(glass, 0, 0, 0, 0), judgedAt(plain, 0, 120, 207, 0),
                             judgedAt(plain, 0, 120, 207, 230)},
                            space),
              noFaults);
    EXPECT_EQ(kinds(loadingFaults({judgedAt(glass, 0, 0, 0, 0), judgedAt(plain, 0, 120, 207, 0),
                                   judgedAt(plain, 0, 120, 200, 230)},
                                  space)),
              std::vector<std::string>{"on a fragile item"});
}

} // namespace

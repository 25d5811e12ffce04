// How a stack's boxes press on one another: a box's whole load goes to what holds it, shared by the part
// of its base over each holder, and what a stack's top may still take.
#include "engine/model/geometry/LoadShare.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace ZEFA::KBX;

namespace {

LoadBox box(int64_t x0, int64_t y0, int64_t z0, int64_t x1, int64_t y1, int64_t z1, double mass) {
    LoadBox b;
    b.lo[0] = x0, b.lo[1] = y0, b.lo[2] = z0;
    b.hi[0] = x1, b.hi[1] = y1, b.hi[2] = z1;
    b.mass = mass;
    return b;
}

// Four chairs 500 x 500 under a table top 1600 x 900 of 40 kg: the two front chairs wholly under it, the
// two rear ones 300 of their 500 (56 % of the top's base held in all).
std::vector<LoadBox> tableOnChairs() {
    return {box(0, 0, 0, 500, 500, 900, 8.0), box(1100, 0, 0, 1600, 500, 900, 8.0),
            box(0, 600, 0, 500, 1100, 900, 8.0), box(1100, 600, 0, 1600, 1100, 900, 8.0),
            box(0, 0, 900, 1600, 900, 1050, 40.0)};
}

} // namespace

// The shares add up to the whole mass however little of the base is held, and pass on down the stack.
TEST(LoadShareTest, ABoxPressesItsWholeMassOnWhatHoldsIt) {
    struct Case {
        const char* what;
        std::vector<LoadBox> boxes;
        std::vector<double> pressed;
    };
    const std::vector<Case> cases = {
        {"a table top on four chairs", tableOnChairs(), {12.5, 12.5, 7.5, 7.5, 0.0}},
        {"a sack 800 x 500 on two cartons, 30 % of its base over each",
         {box(0, 0, 0, 300, 400, 300, 12.0), box(300, 0, 0, 600, 400, 300, 12.0),
          box(0, 0, 300, 800, 500, 500, 25.0)},
         {12.5, 12.5, 0.0}},
        {"a box wholly on one carton",
         {box(0, 0, 0, 400, 300, 300, 8.0), box(0, 0, 300, 400, 300, 500, 5.0)},
         {5.0, 0.0}},
        {"a box on a box on two boxes, the lower pair held unevenly",
         {box(0, 0, 0, 300, 100, 100, 1.0), box(300, 0, 0, 400, 100, 100, 1.0),
          box(0, 0, 100, 400, 100, 200, 2.0), box(0, 0, 200, 400, 100, 300, 6.0)},
         {6.0, 2.0, 6.0, 0.0}},
        {"a box above another but held by a third",
         {box(0, 0, 0, 100, 100, 100, 1.0), box(100, 0, 0, 200, 100, 200, 1.0),
          box(50, 0, 200, 200, 100, 300, 9.0)},
         {0.0, 9.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> pressed = pressedOnTops(c.boxes);
        ASSERT_EQ(pressed.size(), c.pressed.size());
        for (size_t i = 0; i < pressed.size(); ++i)
            EXPECT_NEAR(pressed[i], c.pressed[i], 1e-9) << i;
    }
    // A loaded pallet's top holds where its load reaches it: a box over its face and beside it presses all
    // of its mass on the face.
    LoadBox pallet = box(0, 0, 0, 1200, 800, 1000, 100.0);
    pallet.faces = std::vector<LoadRect>{{{0, 0}, {600, 800}}};
    const std::vector<double> onPallet = pressedOnTops({pallet, box(0, 0, 1000, 1000, 800, 1100, 30.0)});
    EXPECT_NEAR(onPallet[0], 30.0, 1e-9);
    EXPECT_EQ(holdingArea(pallet), 600.0 * 800.0);
    // What presses on a box from outside the stack passes down with its own mass; a box held in part from
    // outside passes that part there.
    EXPECT_NEAR(
        pressedOnTops({box(0, 0, 0, 100, 100, 100, 1.0), box(0, 0, 100, 100, 100, 200, 2.0)}, {0.0, 4.0})[0],
        6.0, 1e-9);
    LoadBox overEdge = box(0, 0, 100, 200, 100, 200, 4.0);
    overEdge.heldOutside = 10000.0;
    EXPECT_NEAR(pressedOnTops({box(0, 0, 0, 100, 100, 100, 1.0), overEdge})[0], 2.0, 1e-9);
}

// What the top of a stack may still take, evenly over the tops marked: the least room a box's limit
// leaves for the share of it that reaches the box, and the room left under the pressure what holds the
// stack from outside takes.
TEST(LoadShareTest, WhatTheTopOfAStackMayStillTake) {
    const LoadBox carton = box(0, 0, 0, 1000, 1000, 500, 10.0);
    const LoadBox onCarton = box(0, 0, 500, 1000, 1000, 1000, 400.0);
    struct Case {
        const char* what;
        std::vector<LoadBox> boxes;
        std::vector<double> bears;
        std::vector<bool> top;
        double pressure;
    };
    LoadBox held = carton;
    held.heldOutside = 1e6;
    held.outsidePressure = 0.001;
    LoadBox halfHeld = box(0, 0, 0, 2000, 1000, 500, 400.0);
    halfHeld.heldOutside = 1e6;
    halfHeld.outsidePressure = 0.001;
    const std::vector<Case> cases = {
        {"no limit", {carton}, {-1.0}, {true}, -1.0},
        {"its own limit", {carton}, {1000.0}, {true}, 0.001},
        {"400 kg on a limit of 1000 kg", {carton, onCarton}, {1000.0, -1.0}, {false, true}, 0.0006},
        {"the load at the limit",
         {carton, box(0, 0, 500, 1000, 1000, 1000, 1000.0)},
         {1000.0, -1.0},
         {false, true},
         0.0},
        {"the load past the limit",
         {carton, box(0, 0, 500, 1000, 1000, 1000, 1200.0)},
         {1000.0, -1.0},
         {false, true},
         0.0},
        {"held from outside at 0.001 kg/mm²", {held}, {-1.0}, {true}, 0.00099},
        {"half held: its mass and what its top takes press on the half", {halfHeld}, {-1.0}, {true}, 0.0003},
        {"the table top on the chairs of 8 kg each",
         tableOnChairs(),
         {8.0, 8.0, 8.0, 8.0, -1.0},
         {false, false, false, false, true},
         0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(pressureLeft(c.boxes, c.bears, c.top), c.pressure, 1e-12) << c.what;
}

// A round item standing upright holds over its lid and rests on its base, the discs inscribed in its top
// and its bottom; one lying on its side holds nowhere. By the circle's parts: a lid of 300 holds 70,685.8
// mm², of it 15,171.5 under a base of 200 x 200 over a quarter of its square and beside it, 41,251.0 under
// the base of a like item 100 mm aside (the lens); a board 800 x 600 from 100 mm into the first of two
// drums of 600 to the middle of the second rests 251,768.5 mm² on the first lid, 141,371.7 (half a lid)
// on the second, so of its 40 kg 25.616 go to the first.
TEST(LoadShareTest, ARoundTopHoldsOverItsLid) {
    const LoadRect lid{{0, 0}, {300, 300}, true};
    EXPECT_NEAR(faceArea(lid), 70685.8347, 1e-3);
    EXPECT_NEAR(sharedArea(LoadRect{{100, 200}, {300, 400}}, lid), 15171.4587, 1e-3);
    EXPECT_NEAR(sharedArea(LoadRect{{-50, -10}, {400, 400}}, lid), 70685.8347, 1e-3);
    EXPECT_NEAR(sharedArea(LoadRect{{100, 0}, {400, 300}, true}, lid), 41251.0382, 1e-3);
    EXPECT_NEAR(sharedArea(LoadRect{{0, 0}, {300, 300}, true}, lid), 70685.8347, 1e-3);
    EXPECT_EQ(sharedArea(LoadRect{{300, 0}, {600, 300}, true}, lid), 0.0);
    EXPECT_EQ(sharedArea(LoadRect{{100, 200}, {300, 400}}, LoadRect{{0, 0}, {300, 300}}), 20000.0);
    LoadBox bucket = box(0, 0, 0, 300, 300, 400, 20.0);
    bucket.faces = std::vector<LoadRect>{lid};
    EXPECT_NEAR(holdingArea(bucket), 70685.8347, 1e-3);
    EXPECT_NEAR(restingArea(box(100, 200, 400, 300, 400, 1200, 8.0), bucket), 15171.4587, 1e-3);
    LoadBox aside = box(100, 0, 400, 400, 300, 800, 20.0);
    aside.roundBase = true;
    EXPECT_NEAR(restingArea(aside, bucket), 41251.0382, 1e-3);

    std::vector<LoadBox> drums = {box(0, 0, 0, 600, 600, 900, 50.0), box(600, 0, 0, 1200, 600, 900, 50.0),
                                  box(100, 0, 900, 900, 600, 950, 40.0)};
    drums[0].faces = std::vector<LoadRect>{{{0, 0}, {600, 600}, true}};
    drums[1].faces = std::vector<LoadRect>{{{600, 0}, {1200, 600}, true}};
    const std::vector<double> pressed = pressedOnTops(drums);
    EXPECT_NEAR(pressed[0], 25.6162, 1e-4);
    EXPECT_NEAR(pressed[1], 40.0 - 25.6162, 1e-4);
    // Lying on its side, the first drum holds nothing: all of the board presses the second.
    drums[0].faces = std::vector<LoadRect>{};
    EXPECT_EQ(holdingArea(drums[0]), 0.0);
    EXPECT_NEAR(pressedOnTops(drums)[1], 40.0, 1e-9);
}

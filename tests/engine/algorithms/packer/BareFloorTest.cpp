// The floor a last step of a run sees: where one more piece stands on a vehicle's bare floor, judged here
// by plain sums: inside the body, clear of every box, within the payload, and by the lever rule each axle
// within its limit and none below 0 kg.

#include "engine/algorithms/packer/BareFloor.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "support/ItemFixtures.h"
#include "support/LayerFixtures.h"
#include "support/ResultFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// A body `length` mm long, axles `front` and `back` mm from its front wall, each bearing `empty` kg of
// the empty vehicle, with the limits given (-1.0 none).
Ptr<VehLorry> axleBody(uint32_t length, int32_t front, int32_t back, double empty, double frontLimit,
                       double backLimit) {
    Ptr<VehLorry> v = lorry(length, 2400, 2400);
    v->setFrontAxlePos(front);
    v->setBackAxlePos(static_cast<int32_t>(length) - back);
    v->setFrontAxleMas(empty);
    v->setBackAxleMas(empty);
    v->setFrontAxleTon(frontLimit);
    v->setBackAxleTon(backLimit);
    return v;
}

// A box of `mass` kg standing at (x, y, z).
Ptr<IPackedSet> boxAt(uint32_t l, uint32_t w, uint32_t h, double mass, int32_t x, int32_t y, int32_t z = 0) {
    return oneBox(placed(goods(l, w, h, mass), x, y, z));
}

struct Loads {
    double front, back;
};

// The axle loads with the piece at the spot, by the lever rule from the masses and centres given.
Loads leverWith(const VehLorry& v, const std::vector<std::pair<double, double>>& masses) {
    const double f = v.frontAxlePos(), d = v.size(0) - v.backAxlePos();
    Loads loads{v.frontAxleMas(), v.backAxleMas()};
    for (const auto& [m, x] : masses) {
        loads.front += m * (d - x) / (d - f);
        loads.back += m * (x - f) / (d - f);
    }
    return loads;
}

// The spot lies inside the body and clear of the boxes (all standing on the floor here).
void expectClear(const FloorSpot& spot, const IItem3d& piece, const VehLorry& v,
                 const std::vector<std::array<int32_t, 4>>& boxes) {
    const int32_t x1 = spot.pos[0] + static_cast<int32_t>(piece.size(0));
    const int32_t y1 = spot.pos[1] + static_cast<int32_t>(piece.size(1));
    EXPECT_GE(spot.pos[0], 0);
    EXPECT_GE(spot.pos[1], 0);
    EXPECT_EQ(spot.pos[2], 0);
    EXPECT_LE(x1, static_cast<int32_t>(v.size(0)));
    EXPECT_LE(y1, static_cast<int32_t>(v.size(1)));
    for (const auto& [bx0, bx1, by0, by1] : boxes)
        EXPECT_TRUE(x1 <= bx0 || bx1 <= spot.pos[0] || y1 <= by0 || by1 <= spot.pos[1])
            << spot.pos[0] << "," << spot.pos[1];
}

// Places the axle limits leave: behind a full front axle only behind the back axle, ahead of a full back
// axle only ahead of the front one, and a heavy piece whose only place is at the doors. Each spot keeps
// both axles within their limits by the lever rule, and against the side wall.
TEST(BareFloor, APieceStandsWhereTheAxlesTakeIt) {
    struct Case {
        const char* label;
        double frontLimit, backLimit, mass;
        // The near corner's range along X the lever rule leaves a 1,000 mm piece.
        int32_t from, to;
    };
    // Axles at 1,000 and 9,000 mm of a 10 m body, 2,000 kg each empty.
    for (const Case& c : {Case{"behind a full front axle", 2000.0, 8000.0, 500.0, 8500, 9000},
                          Case{"ahead of a full back axle", 8000.0, 2000.0, 500.0, 0, 500},
                          // The empty front axle 100 kg over its limit: 2,000 kg 400 mm behind the back
                          // axle lift it by 100 kg.
                          Case{"at the doors only", 1900.0, 8000.0, 2000.0, 8900, 9000}}) {
        SCOPED_TRACE(c.label);
        const Ptr<VehLorry> v = axleBody(10000, 1000, 9000, 2000.0, c.frontLimit, c.backLimit);
        BareFloor floor(v, -1.0, v.get());
        const Ptr<Item3dImpl> piece = plainItem("piece", 1000, 1000, 1000, 1, c.mass);
        const std::optional<FloorSpot> spot = floor.spotFor(*piece, PackAlgParam());
        ASSERT_TRUE(spot);
        expectClear(*spot, *piece, *v, {});
        EXPECT_GE(spot->pos[0], c.from);
        EXPECT_LE(spot->pos[0], c.to);
        EXPECT_TRUE(spot->pos[1] == 0 || spot->pos[1] == 1400);
        const Loads loads = leverWith(*v, {{c.mass, spot->pos[0] + 500.0}});
        EXPECT_LE(loads.front, c.frontLimit + 1e-6);
        EXPECT_LE(loads.back, c.backLimit + 1e-6);
    }
}

// A divided load at the front wall and at the doors leaves the floor between its parts bare: the piece
// stands there, against a part and the side wall, clear of both.
TEST(BareFloor, APieceStandsBetweenThePartsOfADividedLoad) {
    const Ptr<VehLorry> v = axleBody(10000, 1000, 9000, 2000.0, 6000.0, 6000.0);
    BareFloor floor(v, -1.0, v.get());
    floor.addSet(*boxAt(3000, 2400, 2000, 1500.0, 0, 0));
    floor.addSet(*boxAt(3000, 2400, 2000, 1500.0, 7000, 0));
    const Ptr<Item3dImpl> piece = plainItem("piece", 1200, 800, 1000, 1, 800.0);
    const std::optional<FloorSpot> spot = floor.spotFor(*piece, PackAlgParam());
    ASSERT_TRUE(spot);
    expectClear(*spot, *piece, *v, {{0, 3000, 0, 2400}, {7000, 10000, 0, 2400}});
    EXPECT_TRUE(spot->pos[1] == 0 || spot->pos[1] + piece->size(1) == 2400 ||
                spot->pos[1] + piece->size(0) == 2400);
}

// A centre-axle trailer (axles 3,300 and 4,300 mm from the front wall of 7.6 m, 1,500 kg each empty, 6,500
// kg limits) whose floor is taken but its first metre: a piece there, ahead of both axles, lifts the back
// axle by 2.8 of its mass. 400 kg leave it 380 kg; 1,000 kg would lift it to -1,300 kg, and the piece is
// refused though the front axle takes it.
TEST(BareFloor, APieceThatWouldLiftAnAxleBelowNothingIsRefused) {
    for (const double mass : {400.0, 1000.0}) {
        SCOPED_TRACE(mass);
        const Ptr<VehLorry> v = axleBody(7600, 3300, 4300, 1500.0, 6500.0, 6500.0);
        BareFloor floor(v, -1.0, v.get());
        floor.addSet(*boxAt(6600, 2400, 2400, 0.0, 1000, 0));
        const Ptr<Item3dImpl> piece = plainItem("piece", 1000, 1000, 1000, 1, mass);
        const std::optional<FloorSpot> spot = floor.spotFor(*piece, PackAlgParam());
        const Loads loads = leverWith(*v, {{mass, 500.0}});
        EXPECT_LE(loads.front, 6500.0);
        EXPECT_EQ(spot.has_value(), loads.back >= 0.0);
    }
}

// Without axle limits in force the piece stands nearest the front wall, then the side wall; the payload
// refuses what it cannot take; a box resting at the height of the piece's top closes the floor under it.
TEST(BareFloor, WithoutAxlesThePayloadAndTheColumnDecide) {
    const Ptr<VehLorry> v = lorry(6000, 2400, 2400, 1000.0);
    const Ptr<Item3dImpl> piece = plainItem("piece", 1000, 1000, 1000, 1, 300.0);
    {
        BareFloor floor(v, 1000.0, nullptr);
        floor.addSet(*boxAt(2000, 2400, 1000, 600.0, 0, 0));
        const std::optional<FloorSpot> spot = floor.spotFor(*piece, PackAlgParam());
        ASSERT_TRUE(spot);
        EXPECT_EQ(spot->pos[0], 2000);
        EXPECT_EQ(spot->pos[1], 0);
        floor.take(*piece, *spot);
        EXPECT_DOUBLE_EQ(floor.load(), 900.0);
        EXPECT_FALSE(floor.spotFor(*piece, PackAlgParam()));
    }
    {
        // A box over the floor from 2,000 mm on, its bottom at the piece's height: the piece fits under it
        // only when its top stays below that bottom.
        BareFloor floor(v, -1.0, nullptr);
        floor.addSet(*boxAt(2000, 2400, 2400, 0.0, 0, 0));
        floor.addSet(*boxAt(4000, 2400, 400, 0.0, 2000, 0, 1000));
        EXPECT_FALSE(floor.spotFor(*piece, PackAlgParam()));
        const Ptr<Item3dImpl> lower = plainItem("lower", 1000, 1000, 999, 1, 300.0);
        EXPECT_TRUE(floor.spotFor(*lower, PackAlgParam()));
    }
}

} // namespace

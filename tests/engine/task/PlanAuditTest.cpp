// The whole-plan audit's own rules, worked out from the boxes of a loading: the lever rule of the axles and
// the search for a place on a loaded vehicle's floor.
#include "support/PlanScenarios.h"
#include "support/ResultFixtures.h"
#include "support/SolutionFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

using namespace testsupport;

namespace {

// A box of 1,000 kg in a lorry 6,000 mm long whose empty axles bear 3,000 and 2,000 kg: over axles that
// stand at one place half of it on each; behind the back axle it presses that with more than its mass
// and lifts the front one.
TEST(PlanAuditTest, AxleLoadsFollowTheLeverRuleFromTheBoxes) {
    struct Case {
        const char* name;
        int32_t frontPos, backPos, x;
        double front, back;
    };
    const std::vector<Case> cases = {
        {"axles at one place", 1000, 5000, 2000, 3500.0, 2500.0},
        {"between the axles", 1000, 1000, 2500, 3000.0 + 1000.0 * 2000.0 / 4000.0,
         2000.0 + 1000.0 * 2000.0 / 4000.0},
        {"behind the back axle", 1000, 1000, 5000, 3000.0 - 1000.0 * 500.0 / 4000.0,
         2000.0 + 1000.0 * 4500.0 / 4000.0},
    };
    for (const Case& c : cases) {
        const Ptr<AxleVehicle> lorry(new AxleVehicle);
        lorry->sides = {6000, 2400, 2400};
        lorry->frontPos = c.frontPos;
        lorry->backPos = c.backPos;
        const Ptr<PackResultElement> loaded =
            loadedElement(lorry, {oneBox(placed(goods(1000, 1000, 1000, 1000.0), c.x, 0, 0))});
        const LeverLoads loads = leverAxleLoads(*loaded, *lorry);
        EXPECT_DOUBLE_EQ(loads.front, c.front) << c.name;
        EXPECT_DOUBLE_EQ(loads.back, c.back) << c.name;
    }
}

// A box of the floor cases: where it stands and its sides, mm, and its mass, kg.
struct CaseBox {
    int32_t x, y, z;
    uint32_t l, w, h;
    double mass;
};

// The piece of the rest the floor search places: its sides (a round piece's diameter, the width unused, and
// length), its mass, whether it stands only upright and whether it is round.
struct CasePiece {
    std::array<uint32_t, 3> sides;
    double mass;
    bool upright = false, round = false;
};

// The lorry's payload and axle limits (-1.0 none), whether the payload is weighed and the axles are in force.
struct CaseLimits {
    double payload = -1.0, frontTon = -1.0, backTon = -1.0;
    bool weighs = true, axles = true;
};

// A lorry 6,000 x 2,400 x 2,400 mm whose axles stand 1,000 mm behind its front and 1,000 mm before its back,
// each bearing 2,000 kg of the empty lorry; the boxes on it, the piece, the limits, and whether the floor
// search finds a place.
struct FloorCase {
    const char* name;
    std::vector<CaseBox> boxes;
    CasePiece piece;
    CaseLimits limits;
    bool found;
};

TEST(PlanAuditTest, TheFloorSearchFindsAPlaceOnlyWhereThePieceStandsWithinEveryLimit) {
    const CaseBox frontWall{0, 0, 0, 1200, 2400, 2400, 500.0};
    // A box over the floor behind it, 800-1,000 mm high.
    const CaseBox bridge{1200, 0, 800, 4800, 2400, 200, 100.0};
    // 1,000 kg centred at 2,250 mm: 2,687.5 kg on the front axle, 2,312.5 on the back one. A piece of 1,500
    // kg behind it stands at 5,000 mm or more and adds 1,500 kg or more to the back axle.
    const CaseBox toTheBackAxle{0, 0, 0, 4500, 2400, 2400, 1000.0};
    // The floor from 5,400 mm bare: 600 mm along the lorry; over it a box from 1,500 mm up.
    const CaseBox allButTheBack{0, 0, 0, 5400, 2400, 2400, 500.0};
    const CaseBox overTheGap{5400, 0, 1500, 600, 2400, 100, 10.0};
    const CasePiece cube{{1000, 1000, 1000}, 100.0}, lowCube{{1000, 1000, 700}, 100.0};
    const CasePiece bridgeHighCube{{1000, 1000, 800}, 100.0};
    // The floor bare only over its first metre, ahead of the front axle: a piece there, centred at 500 mm,
    // lifts the back axle by 1/8 of its mass from its 2,000 kg.
    const CaseBox allButTheFront{1000, 0, 0, 5000, 2400, 2400, 0.0};
    const CasePiece liftingCube{{1000, 1000, 1000}, 20000.0}, heavyFrontCube{{1000, 1000, 1000}, 10000.0};
    const CaseLimits frontFree{-1.0, -1.0, 30000.0};
    const CasePiece heavyCube{{1000, 1000, 1000}, 1500.0}, crate{{1000, 1000, 1000}, 600.0};
    const CasePiece lighterCrate{{1000, 1000, 1000}, 500.0};
    const CasePiece carton{{1000, 800, 300}, 20.0}, uprightCarton{{1000, 800, 300}, 20.0, true};
    const CasePiece roll{{500, 0, 2000}, 50.0, false, true}, uprightRoll{{500, 0, 2000}, 50.0, true, true};
    const CaseLimits none, backAxle{-1.0, 5000.0, 3000.0}, backFree{-1.0, 5000.0, -1.0};
    const CaseLimits axlesOff{-1.0, 5000.0, 3000.0, true, false}, bothAxles{-1.0, 3600.0, 3000.0};
    const CaseLimits payload{1000.0}, notWeighed{1000.0, -1.0, -1.0, false};
    const std::vector<FloorCase> cases = {
        {"one box at the front wall, the floor bare", {frontWall}, cube, none, true},
        {"a full floor", {{0, 0, 0, 6000, 2400, 1000, 800.0}}, cube, none, false},
        {"a box over the bare floor lower than the piece", {frontWall, bridge}, cube, none, false},
        {"a box over the bare floor higher than the piece", {frontWall, bridge}, lowCube, none, true},
        {"a box over the bare floor resting on the piece's top",
         {frontWall, bridge},
         bridgeHighCube,
         none,
         false},
        {"a flat carton on its side in the gap at the back", {allButTheBack}, carton, none, true},
        {"a flat carton only upright, wider than the gap", {allButTheBack}, uprightCarton, none, false},
        {"a roll lying across in the gap", {allButTheBack}, roll, none, true},
        {"an upright-only roll under a box lower than it",
         {allButTheBack, overTheGap},
         uprightRoll,
         none,
         false},
        {"a gap behind the back axle it cannot take", {toTheBackAxle}, heavyCube, backAxle, false},
        {"the same gap, the back axle without a limit", {toTheBackAxle}, heavyCube, backFree, true},
        {"the same gap, the axles not in force", {toTheBackAxle}, heavyCube, axlesOff, true},
        // 500 kg centred at 600 mm with 1,500 kg centred at c: the front axle takes it from c = 2,200 mm,
        // the back one to c = 3,800 mm; the ends of the bare floor lie outside.
        {"axles that take it only in the middle of the bare floor", {frontWall}, heavyCube, bothAxles, true},
        {"a piece that would lift the back axle to -500 kg", {allButTheFront}, liftingCube, frontFree, false},
        {"a piece that leaves the back axle 750 kg", {allButTheFront}, heavyFrontCube, frontFree, true},
        {"the payload full", {frontWall}, crate, payload, false},
        {"the payload not weighed", {frontWall}, crate, notWeighed, true},
        {"the payload just taking the piece", {frontWall}, lighterCrate, payload, true},
    };
    for (const FloorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Ptr<IVehicle> lorry = vehicleOfKind(1, "lorry");
        lorry->setSize(0, 6000);
        lorry->setSize(1, 2400);
        lorry->setSize(2, 2400);
        lorry->setTonnage(c.limits.payload);
        setPlanAxles(*lorry, 1000, c.limits.frontTon, 2000.0, 1000, c.limits.backTon, 2000.0);
        std::vector<Ptr<IPackedSet>> sets;
        double load = 0.0, moment = 0.0;
        for (const CaseBox& b : c.boxes) {
            sets.push_back(oneBox(placed(goods(b.l, b.w, b.h, b.mass), b.x, b.y, b.z)));
            load += b.mass;
            moment += b.mass * (b.x + b.l / 2.0);
        }
        const Ptr<PackResultElement> loaded = loadedElement(lorry, sets);
        const std::array<uint32_t, 3>& sides = c.piece.sides;
        const Ptr<Item3dImpl> piece = goods(sides[0], sides[1], sides[2], c.piece.mass);
        if (c.piece.round)
            piece->kind_value = kindCylinder;
        if (c.piece.upright)
            piece->dir_restrict_value[2] = 2;
        const std::optional<FloorPlace> place =
            floorPlace(floorVehicle(*loaded, c.limits.weighs, c.limits.axles), *piece);
        EXPECT_EQ(place.has_value(), c.found);
        if (!place)
            continue;
        // The place found, checked by plain sums: on the floor inside the lorry, clear of every box, the
        // piece's sides in some order, upright where it must be.
        EXPECT_EQ(place->lo[2], 0);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(place->lo[k], 0);
            EXPECT_LE(place->hi[k], static_cast<int64_t>(lorry->size(static_cast<uint16_t>(k))));
        }
        std::array<int64_t, 3> extents{place->hi[0] - place->lo[0], place->hi[1] - place->lo[1],
                                       place->hi[2] - place->lo[2]};
        std::array<int64_t, 3> given{sides[0], c.piece.round ? sides[0] : sides[1], sides[2]};
        if (c.piece.upright) {
            EXPECT_EQ(extents[2], given[2]);
        }
        std::sort(extents.begin(), extents.end());
        std::sort(given.begin(), given.end());
        EXPECT_EQ(extents, given);
        for (const CaseBox& b : c.boxes)
            EXPECT_TRUE(place->hi[0] <= b.x || b.x + b.l <= place->lo[0] || place->hi[1] <= b.y ||
                        b.y + b.w <= place->lo[1] || place->hi[2] <= b.z || b.z + b.h <= place->lo[2]);
        const CaseLimits& limits = c.limits;
        if (limits.axles && (limits.frontTon != -1.0 || limits.backTon != -1.0)) {
            const double mass = load + c.piece.mass;
            const double x = (moment + c.piece.mass * (place->lo[0] + place->hi[0]) / 2.0) / mass;
            if (limits.frontTon != -1.0) {
                EXPECT_LE(2000.0 + mass * (5000.0 - x) / 4000.0, limits.frontTon);
            }
            if (limits.backTon != -1.0) {
                EXPECT_LE(2000.0 + mass * (x - 1000.0) / 4000.0, limits.backTon);
            }
            EXPECT_GE(2000.0 + mass * (5000.0 - x) / 4000.0, 0.0);
            EXPECT_GE(2000.0 + mass * (x - 1000.0) / 4000.0, 0.0);
        }
    }
}

// The first free place along the floor: behind the box at the front wall, against the side wall.
TEST(PlanAuditTest, TheFloorSearchPlacesAPieceAgainstTheBoxAtTheFrontWall) {
    const Ptr<IVehicle> lorry = vehicleOfKind(1, "lorry");
    lorry->setSize(0, 6000);
    lorry->setSize(1, 2400);
    lorry->setSize(2, 2400);
    lorry->setTonnage(2000.0);
    const Ptr<PackResultElement> loaded =
        loadedElement(lorry, {oneBox(placed(goods(1200, 2400, 2400, 500.0), 0, 0, 0))});
    const std::optional<FloorPlace> place =
        floorPlace(floorVehicle(*loaded, true, true), *goods(1000, 800, 600, 30.0));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->lo, (std::array<int64_t, 3>{1200, 0, 0}));
    EXPECT_EQ(place->hi, (std::array<int64_t, 3>{2200, 800, 600}));
    EXPECT_DOUBLE_EQ(place->load, 530.0);
}

// A plan whose packer fills cells as long as its longest piece: a lath of 6,000 x 1,000 x 100 mm along the
// floor of a vehicle 6,000 x 2,400 x 1,000 mm and a cube of 1,000 mm beside it fill its two cells, and four
// cubes stay in the rest. The floor audit finds a cube a place behind the one loaded, also where the cubes
// are members of a group of incompatible items (the load holds their member) and where orders are in force
// (the lath of another order: the place was as free when the cubes' order was loaded) and in a freight car,
// unless the cubes belong to a group of whole sets.
TEST(PlanAuditTest, TheFloorAuditJudgesUngroupedPiecesOfTheRestInEveryVehicle) {
    struct Case {
        const char* name;
        int kind;
        int groupKind; // -1 none
        bool orders, found;
    };
    const std::vector<Case> cases = {
        {"a lorry", 1, -1, false, true},
        {"a freight car", 2, -1, false, true},
        {"the cubes in a group of whole sets", 1, 0, false, false},
        {"the cubes in a group of incompatible items", 1, 1, false, true},
        {"orders in force", 1, -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ptr<IVehicle> vehicle = vehicleOfKind(c.kind, "vehicle");
        vehicle->setSize(0, 6000);
        vehicle->setSize(1, 2400);
        vehicle->setSize(2, 1000);
        vehicle->setQuantity(1);
        vehicle->setTonnage(-1.0);
        const Ptr<Item3dImpl> lath(new Item3dImpl("Lath", 6000, 1000, 100, 1));
        const Ptr<Item3dImpl> cube = ZEFA::ptr_cast<Item3dImpl>(cubes("Cube", 5));
        const Ptr<StubPacker> packer(new StubPacker);
        if (c.groupKind >= 0) {
            cube->setGroupLow(1);
            cube->setGroupMid(static_cast<uint16_t>(c.groupKind));
            cube->setGroupHigh(1);
            packer->setParam(2, true, 0);
        }
        if (c.orders) {
            lath->order_value = 1;
            cube->order_value = 2;
            packer->setParam(3, true, 0);
        }
        const Ptr<Solution> plan =
            solutionOf(taskOf({vehicle}, {Ptr<IItem>(lath), Ptr<IItem>(cube)}), std::string(), packer);
        plan->run();
        const std::vector<std::string> faults = floorFaults(*plan);
        ASSERT_EQ(faults.size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_EQ(faults.front().rfind("short: vehicle", 0), 0u) << faults.front();
            EXPECT_NE(faults.front().find(" takes Cube on its floor at [1000,2000)x[1000,2000)x[0,1000)"),
                      std::string::npos)
                << faults.front();
        }
    }
}

// A vehicle the plan left unused is a floor too: the lorry too short for the packer's cells of 6,000 mm takes
// nothing, and a cube of the rest stands on its floor.
TEST(PlanAuditTest, TheFloorAuditJudgesTheVehiclesThePlanLeftUnused) {
    const Ptr<IVehicle> vehicle = vehicleOfKind(1, "vehicle");
    vehicle->setSize(0, 6000);
    vehicle->setSize(1, 2400);
    vehicle->setSize(2, 1000);
    vehicle->setQuantity(1);
    const Ptr<IVehicle> small = vehicleOfKind(1, "small");
    small->setSize(0, 3000);
    small->setSize(1, 2400);
    small->setSize(2, 1000);
    small->setQuantity(2);
    const Ptr<Item3dImpl> lath(new Item3dImpl("Lath", 6000, 1000, 100, 1));
    const Ptr<IItem> cube = cubes("Cube", 5);
    const Ptr<StubPacker> packer(new StubPacker);
    const Ptr<Solution> plan =
        solutionOf(taskOf({vehicle, small}, {Ptr<IItem>(lath), cube}), std::string(), packer);
    plan->run();
    const std::vector<std::string> faults = floorFaults(*plan);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults.front().rfind("short: vehicle:01 takes Cube", 0), 0u) << faults.front();
    EXPECT_EQ(
        faults.back().rfind("short: small (unused) takes Cube on its floor at [0,1000)x[0,1000)x[0,1000)", 0),
        0u)
        << faults.back();
}

} // namespace

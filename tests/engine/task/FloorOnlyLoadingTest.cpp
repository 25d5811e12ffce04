// Pieces that stand only on the floor stay there through the whole run: on a half pallet, the pallet
// stands on the vehicle's floor; with the rows algorithm in the covered wagon, no machine or cable reel
// stands on another, and on a low pallet none stands higher than the pallet allows; a pile of its own
// stands on nothing else, whatever blocks the combiner makes of it. Each plan passes the whole-plan
// audit, whose judge sees a pallet as floor-only where a piece of its load is.

#include "engine/model/items/ItemType.h"
#include "engine/task/InitZefa.h"
#include "support/PlanScenarios.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A floor-only item of the task (`rule` 2: in a pile of its own); upright only where asked.
void addFloorOnly(Objective& task, const PlanGoods& goods, bool upright, bool round = false,
                  uint32_t rule = 1) {
    addPlanGoods(task, goods);
    auto* type = dynamic_cast<ItemType*>(task.items()->back().get());
    type->only4bottom_value = rule;
    if (upright)
        type->dir_restrict_value[2] = 2;
    if (round)
        type->kind_value = kindCylinder;
}

// A lorry whose floor takes two half pallets and four upright motors of 120 kg, one to a pallet: two
// pallets stand on the floor and two motors stay behind. A pallet takes its floor-only rule from its load
// as well as from its type, so none stands on another.
TEST(FloorOnlyLoadingTest, APalletCarryingAFloorOnlyPieceStandsOnTheFloor) {
    ZEFA::initZEFA();
    const Ptr<Objective> task = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    task->vehicles()->push_back(planVehicle(*task, 1, "lorry", 1300, 900, 2400, 10000.0, 1));
    planPallet(*task, "Half pallet", 600, 800, 4294967295u, 1000);
    addFloorOnly(*task, {"Motor", 600, 800, 400, 4, 120.0}, true);
    task->alg->setParam(6, true, 1);
    const PlanAudit audit = planAudited(*task, false);
    EXPECT_EQ(audit.faults, noFaults);
    EXPECT_EQ(audit.palletsInVehicles, 2u);
    EXPECT_EQ(audit.loadedPieces, 2u);
}

// The covered wagon under its roof with the rows algorithm: three machines of 2 t (2000 x 1000 x 1200,
// their length along the car), or twelve cable reels (800 across, 500 thick) in any way, all floor-only.
// The block rows lay no roof layer on them: no machine on two others, no reels three high.
TEST(FloorOnlyLoadingTest, TheRowsAlgorithmStandsFloorOnlyPiecesOnTheFloor) {
    ZEFA::initZEFA();
    for (const uint16_t principle : {256, 257, 258})
        for (const bool reels : {false, true}) {
            SCOPED_TRACE(std::to_string(principle) + (reels ? ", reels" : ", machines"));
            const Ptr<Objective> task = planObjective(QUOBEL_DEFAULT_ALG_FILE);
            task->vehicles()->push_back(planWagon(QUOBEL_DEFAULT_ALG_FILE, true));
            if (reels) {
                addFloorOnly(*task, {"Cable reel", 800, 800, 500, 12, 150.0}, false, true);
            } else {
                addFloorOnly(*task, {"Machine", 2000, 1000, 1200, 3, 2000.0}, true);
                dynamic_cast<ItemType&>(*task->items()->back()).dir_restrict_value[0] = 0;
            }
            dynamic_cast<AlgParam&>(*task->alg).setPackPrinciple(principle);
            task->alg->setParam(6, false, 0);
            const PlanAudit audit = planAudited(*task, false);
            EXPECT_EQ(audit.faults, noFaults);
            EXPECT_EQ(audit.loadedPieces, audit.givenPieces);
        }
}

// Pallets only, with the rows algorithm: a EUR pallet 700 high with its pan takes loads 556 high. Five
// cartons 670 x 430 x 450 and three cable reels 800 across and 500 thick, all floor-only and free to turn,
// lie on it one layer high, no carton on its 670 side and no reel on its round side, so each stays within
// the pallet's height.
TEST(FloorOnlyLoadingTest, TheRowsAlgorithmKeepsFloorOnlyPiecesWithinALowPallet) {
    ZEFA::initZEFA();
    for (const uint16_t principle : {256, 257, 258}) {
        SCOPED_TRACE(principle);
        const Ptr<Objective> task = planObjective(QUOBEL_DEFAULT_ALG_FILE);
        planPallet(*task, "EUR", 1200, 800, 4294967295u, 700);
        addFloorOnly(*task, {"Carton", 670, 430, 450, 5, 20.0}, false);
        addFloorOnly(*task, {"Cable reel", 800, 800, 500, 3, 90.0}, false, true);
        dynamic_cast<AlgParam&>(*task->alg).setPackPrinciple(principle);
        const PlanAudit audit = planAudited(*task, true);
        EXPECT_EQ(audit.faults, noFaults);
        EXPECT_EQ(audit.loadedPieces, audit.givenPieces);
    }
}

// A lorry with one EUR pallet, eight upright tile crates of 150 kg that stand in piles of their own and
// eight cartons, at speed level 2, whose combiner joins a crate pile and cartons into one block: no copy
// of it is piled on another, so no crate stands on a carton, on the pallet or beside it.
TEST(FloorOnlyLoadingTest, APileOfItsOwnStandsOnNothingElseAtTheSlowLevels) {
    ZEFA::initZEFA();
    for (const uint16_t principle : {0, 3, 256}) {
        SCOPED_TRACE(principle);
        const Ptr<Objective> task = planObjective(QUOBEL_DEFAULT_ALG_FILE);
        task->vehicles()->push_back(planVehicle(*task, 1, "lorry", 7200, 2450, 2500, 5500.0, 1));
        planPallet(*task, "EUR pallet", 1200, 800, 1, 1600);
        addFloorOnly(*task, {"Tile crate", 800, 600, 400, 8, 150.0}, true, false, 2);
        addPlanGoods(*task, {"Carton", 600, 400, 300, 8, 12.0});
        task->alg->setParam(6, true, 2);
        dynamic_cast<AlgParam&>(*task->alg).setPackPrinciple(principle);
        task->setSpeed(2);
        const PlanAudit audit = planAudited(*task, false);
        EXPECT_EQ(audit.faults, noFaults);
        EXPECT_EQ(audit.loadedPieces, audit.givenPieces);
    }
}

} // namespace

// What stands on a loaded pallet in a vehicle stands on its load, through the whole run: a lorry whose
// floor takes one pallet, loaded with a post beside two tiles, and a crate too heavy for the pallet that
// the lorry can only take on the pallet's top; two loaded pallets that the lorry can only take one on the
// other; half pallets of cable reels lying and of cartons in a container.

#include "engine/model/items/ItemType.h"
#include "engine/task/InitZefa.h"
#include "support/PlanScenarios.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Standing upright, its length along the length of what it is loaded on.
void addUpright(Objective& task, const char* name, uint32_t l, uint32_t w, uint32_t h, uint32_t quantity,
                double mass) {
    addPlanGoods(task, {name, l, w, h, quantity, mass});
    auto* type = dynamic_cast<ItemType*>(task.items()->back().get());
    type->dir_restrict_value[0] = 0;
    type->dir_restrict_value[2] = 2;
}

// The pallet (1200 x 1000, at most 1200 high, 300 kg) carries a post 300 x 1000 x 1000 beside two tiles
// 900 x 1000 x 250: its top is the post's. A crate of 400 kg 700 x 700 can have no half of its base on
// the post and stays behind; one of 500 x 500 can, and is loaded. Each plan passes the whole-plan audit,
// whose judge sees the pallet's top as its load's.
TEST(PalletTopLoadingTest, NothingStandsOverTheLowerPartOfAPalletsLoad) {
    ZEFA::initZEFA();
    struct Case {
        uint32_t crate;
        uint32_t cratesLoaded;
    };
    for (const Case& c : {Case{700, 0}, Case{500, 1}}) {
        SCOPED_TRACE("crate " + std::to_string(c.crate));
        const Ptr<Objective> task = planObjective(nullptr);
        task->vehicles()->push_back(planVehicle(*task, 1, "lorry", 1300, 1100, 2400, 10000.0, 1));
        const Ptr<PalletVehicle> pallet = planPallet(*task, "industrial", 1200, 1000, 1, 1200);
        pallet->setTonnage(300.0);
        pallet->setOnly4bottom(1);
        addUpright(*task, "post", 300, 1000, 1000, 1, 20.0);
        addUpright(*task, "tile", 900, 1000, 250, 2, 20.0);
        addUpright(*task, "crate", c.crate, c.crate, 400, 1, 400.0);
        task->alg->setParam(6, true, 2);
        const PlanAudit audit = planAudited(*task, false);
        EXPECT_EQ(audit.faults, noFaults);
        EXPECT_EQ(audit.palletsInVehicles, 1u);
        EXPECT_EQ(audit.loaded.count("crate") ? audit.loaded.at("crate") : 0u, c.cratesLoaded);
        EXPECT_EQ(audit.loadedPieces, 3u + c.cratesLoaded);
    }
}

// Two EUR pallets (at most 250 kg each) carry a machine of 200 kg each, and the lorry's floor takes one
// of them: a machine of 700 x 600 reaches over less than half a pan, so the other pallet does not stand
// on it and stays behind; a machine as large as the pan carries the other.
TEST(PalletTopLoadingTest, APalletStandsOnAnotherOnlyWhereItsLoadCarriesIt) {
    ZEFA::initZEFA();
    struct Case {
        uint32_t length, width;
        uint32_t palletsLoaded;
    };
    for (const Case& c : {Case{700, 600, 1}, Case{1200, 800, 2}}) {
        SCOPED_TRACE("machine " + std::to_string(c.length) + " x " + std::to_string(c.width));
        const Ptr<Objective> task = planObjective(nullptr);
        task->vehicles()->push_back(planVehicle(*task, 1, "lorry", 1300, 900, 2400, 10000.0, 1));
        planPallet(*task, "EUR", 1200, 800, 2, 1200)->setTonnage(250.0);
        addUpright(*task, "machine", c.length, c.width, 800, 2, 200.0);
        task->alg->setParam(6, true, 1);
        const PlanAudit audit = planAudited(*task, false);
        EXPECT_EQ(audit.faults, noFaults);
        EXPECT_EQ(audit.palletsInVehicles, c.palletsLoaded);
        EXPECT_EQ(audit.loadedPieces, c.palletsLoaded);
    }
}

// Half pallets (800 x 600, at most 1200 high) that may stand on one another, three cable reels of 150 kg
// (diameter 800, 500 long, any way, only on the floor) and cartons in a 20' container at the shipped
// settings, the loose pieces beside the pallets or not: each reel lies on a pallet of its own, whose top is
// its round side, so no pallet stands there; pallets of cartons stand on one another. Each plan passes the
// whole-plan audit and loads every piece.
TEST(PalletTopLoadingTest, NoPalletStandsOnACableReelLyingOnAPallet) {
    ZEFA::initZEFA();
    for (const uint32_t use : {1u, 2u}) {
        SCOPED_TRACE("pallet use " + std::to_string(use));
        const Ptr<Objective> task = planObjective(QUOBEL_DEFAULT_ALG_FILE);
        task->vehicles()->push_back(planContainer20(*task, 1));
        planPallet(*task, "Half pallet", 800, 600, 4294967295u, 1200)->setTonnage(400.0);
        addPlanGoods(*task, {"Cable reel", 800, 0, 500, 3, 150.0});
        auto* reel = dynamic_cast<Item3dImpl*>(task->items()->back().get());
        reel->kind_value = kindCylinder;
        reel->only4bottom_value = 1;
        addPlanGoods(*task, {"Carton", 400, 300, 300, 60, 6.0});
        task->alg->setParam(6, true, use);
        Ptr<Solution> plan;
        const PlanAudit audit = planAudited(*task, false, &plan);
        EXPECT_EQ(audit.faults, noFaults);
        EXPECT_EQ(audit.loadedPieces, audit.givenPieces);
        const PalletsOnPallets stacked = palletsOnPallets(*plan);
        EXPECT_GT(stacked.stacked, 0u);
        EXPECT_EQ(stacked.overLying, 0u);
    }
}

} // namespace

// The task of a new user's first day through the program's calculation: two 7.5 t lorries and a 20'
// container, ten EUR pallets, 140 pieces in two groups of orders 1 and 2. A limited pallet stock loads
// as an unlimited one while it lasts, with orders on or off, and ends at the stock less the pallets in
// the vehicles; Run Add Pack passes the result check and never loads onto the record of a pallet that
// stands in a lorry.

#include "engine/task/InitZefa.h"
#include "support/PlanScenarios.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class PalletStockPlanTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZEFA::initZEFA(); }
};

std::string faultsOf(const PlanAudit& audit) {
    std::string text;
    for (const std::string& f : audit.faults)
        text += f + "\n";
    return text;
}

TEST_F(PalletStockPlanTest, TenPalletsLoadAsAnUnlimitedStockWithOrdersOnAndOff) {
    for (bool orders : {true, false}) {
        SCOPED_TRACE(orders ? "orders on" : "orders off");
        const ScenarioRun unlimited = runReported(QUOBEL_DEFAULT_ALG_FILE, orders, 4294967295u);
        ASSERT_LE(unlimited.plan.palletsInVehicles, 10u);
        const ScenarioRun limited = runReported(QUOBEL_DEFAULT_ALG_FILE, orders, 10);
        // The audit holds the stock left to ten less the pallets in the vehicles.
        EXPECT_EQ(faultsOf(limited.plan), "");
        EXPECT_EQ(limited.plan.loadedPieces, unlimited.plan.loadedPieces);
        // Run Add Pack with small cartons beside the pallets' loads and heavy ones.
        EXPECT_EQ(faultsOf(limited.added), "");
        EXPECT_EQ(limited.added.status, solDone);
        EXPECT_EQ(faultsOf(unlimited.added), "");
    }
}

// A lorry carries one pallet with a 1.5 t press; the cartons added are more than its tonnage takes.
// The pallet's record could take them, but no vehicle would carry them there.
TEST_F(PalletStockPlanTest, RunAddPackNeverLoadsOntoTheRecordOfAPalletInALorry) {
    const Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    o->vehicles()->push_back(planLorry75(*o, 1));
    planPallet(*o, "EUR pallet", 1200, 800, 10);
    addPlanGoods(*o, {"Press", 400, 300, 300, 1, 1500.0});
    Ptr<Solution> plan;
    const PlanAudit planned = planAudited(*o, false, &plan);
    ASSERT_EQ(plan->size(), 2u);
    ASSERT_TRUE(plan->back()->isPallet());

    const Ptr<Objective> second = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    second->vehicles()->push_back(planLorry75(*second, 1));
    planPallet(*second, "EUR pallet", 1200, 800, 10);
    addPlanGoods(*second, {"Small carton", 300, 200, 200, 60, 40.0});
    const PlanAudit added = addPackAudited(plan, planned, *second, false);
    EXPECT_EQ(faultsOf(added), "");
    EXPECT_EQ(added.status, solDone);
}

} // namespace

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

// The plan of the task, audited; the stock of its pallet row set first (-1 unlimited).
struct Planned {
    Ptr<Solution> plan;
    PlanAudit audit;
};

Planned planReported(bool orders, uint32_t stock) {
    const Ptr<Objective> o = reportedTask(QUOBEL_DEFAULT_ALG_FILE, orders);
    o->pallets()->front()->setQuantity(stock);
    Planned p{newPlan(*o), {}};
    const StockCounts stocks = stockCounts(*p.plan);
    runPlan(*p.plan);
    p.audit = auditPlan(*p.plan, taskPieces(o->items()), stocks, false);
    return p;
}

std::string faultsOf(const PlanAudit& audit) {
    std::string text;
    for (const std::string& f : audit.faults)
        text += f + "\n";
    return text;
}

TEST_F(PalletStockPlanTest, TenPalletsLoadAsAnUnlimitedStockWithOrdersOnAndOff) {
    for (bool orders : {true, false}) {
        SCOPED_TRACE(orders ? "orders on" : "orders off");
        const Planned unlimited = planReported(orders, 4294967295u);
        ASSERT_LE(unlimited.audit.palletsInVehicles, 10u);
        const Planned limited = planReported(orders, 10);
        EXPECT_EQ(faultsOf(limited.audit), "");
        EXPECT_EQ(limited.audit.loadedPieces, unlimited.audit.loadedPieces);
        EXPECT_EQ(limited.plan->rest->pallets()->front()->quantity(), 10u - limited.audit.palletsInVehicles);
    }
}

// Run Add Pack with a second set of items: small cartons that fit beside the pallets' loads and
// heavy ones that the lorries cannot take all of.
TEST_F(PalletStockPlanTest, RunAddPackOfTheTaskPassesTheResultCheck) {
    const Planned first = planReported(true, 10);
    ASSERT_EQ(faultsOf(first.audit), "");
    const Ptr<Objective> second = reportedTask(QUOBEL_DEFAULT_ALG_FILE, true);
    second->items()->clear();
    addPlanGoods(*second, {"Small carton", 200, 200, 150, 60, 2.0});
    addPlanGoods(*second, {"Heavy carton", 300, 300, 300, 20, 200.0});
    const Ptr<Solution> added = newAddPack(first.plan, *second);
    const StockCounts stocks = stockCounts(*added);
    runPlan(*added);
    PieceCounts given = first.audit.loaded;
    given["Small carton"] += 60;
    given["Heavy carton"] += 20;
    EXPECT_EQ(faultsOf(auditPlan(*added, given, stocks, false)), "");
    EXPECT_EQ(added->status(), solDone);
}

// A lorry carries one pallet with a 1.5 t press; the cartons added are more than its tonnage takes.
// The pallet's record could take them, but no vehicle would carry them there.
TEST_F(PalletStockPlanTest, RunAddPackNeverLoadsOntoTheRecordOfAPalletInALorry) {
    const Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    o->vehicles()->push_back(planLorry75(*o, 1));
    planPallet(*o, "EUR pallet", 1200, 800, 10);
    addPlanGoods(*o, {"Press", 400, 300, 300, 1, 1500.0});
    const Ptr<Solution> plan = newPlan(*o);
    runPlan(*plan);
    ASSERT_EQ(plan->size(), 2u);
    ASSERT_TRUE(plan->back()->isPallet());

    const Ptr<Objective> second = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    second->vehicles()->push_back(planLorry75(*second, 1));
    planPallet(*second, "EUR pallet", 1200, 800, 10);
    addPlanGoods(*second, {"Small carton", 300, 200, 200, 60, 40.0});
    const Ptr<Solution> added = newAddPack(plan, *second);
    const StockCounts stocks = stockCounts(*added);
    runPlan(*added);
    EXPECT_EQ(faultsOf(auditPlan(*added, {{"Press", 1}, {"Small carton", 60}}, stocks, false)), "");
    EXPECT_EQ(added->status(), solDone);
    // The press's pallet is recorded once, as the pallet the lorry carries.
    uint32_t records = 0;
    for (const Ptr<PackResultElement>& e : *added)
        if (e && e->isPallet())
            records += e->quantity();
    EXPECT_EQ(records, 1u);
}

} // namespace

// Run and recommend through the program's calculation: each trial that proves an addition keeps the
// plan's rules (under pallet use 1 of the planes the added pieces go onto pallets, never loose beside
// them) and passes the whole-plan audit; a trial whose result check fails proves nothing.

#include "engine/task/InitZefa.h"
#include "support/PlanScenarios.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class RecommendTrialsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZEFA::initZEFA(); }
};

// A lorry with a few cartons on EUR pallets under the pallet use: much room left for more.
Ptr<Objective> palletTask(uint32_t stock, uint32_t use) {
    const Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    o->vehicles()->push_back(planLorry72(*o, 1));
    planPallet(*o, "EUR pallet", 1200, 800, stock);
    addPlanGoods(*o, {"Carton", 600, 400, 400, 12, 12.0});
    o->alg->setParam(6, true, use);
    return o;
}

// Under pallet use 1 the added cartons stand on more pallets; under 2 ("both") they may stand loose.
TEST_F(RecommendTrialsTest, ATrialsPiecesGoWhereTheRunPutsThem) {
    struct Case {
        uint32_t stock, use;
    };
    for (const Case& c : {Case{4294967295u, 1}, Case{6, 1}, Case{6, 2}}) {
        SCOPED_TRACE("stock " + std::to_string(c.stock) + ", pallet use " + std::to_string(c.use));
        const Ptr<Objective> o = palletTask(c.stock, c.use);
        Ptr<Solution> plan;
        const RecommendRun run = recommendAudited(*o, false, &plan);
        ASSERT_EQ(faultsOf(run.plan), "");
        EXPECT_EQ(plan->status(), solUnderload);
        ASSERT_EQ(run.trials.size(), 1u);
        const auto& [count, trial] = run.trials.front();
        EXPECT_GT(count, 0);
        EXPECT_EQ(faultsOf(trial), "");
        EXPECT_EQ(trial.loadedPieces, 12u + static_cast<uint32_t>(count));
        if (c.use == 1) {
            EXPECT_GT(trial.palletsInVehicles, run.plan.palletsInVehicles);
        }
    }
}

} // namespace

// Axle limits in whole plans with item groups, through the program's calculation with the shipped
// algorithm: where axles are in force, no vehicle leaves a plan or its Run Add Pack with an axle over
// its limit, whether its load came through the group stages, the loose pieces around pallets or both.

#include "engine/task/InitZefa.h"
#include "support/PlanScenarios.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Every loaded vehicle of the calculation with both axles within their limits, as the Resume shows
// them.
void expectAxlesWithinLimits(const Solution& s, const char* what) {
    for (const Ptr<PackResultElement>& e : s) {
        if (!e || e->isPallet())
            continue;
        EXPECT_NE(e->axleStatus(), PackResultElement::axleOverloaded)
            << what << ": " << e->name() << " front axle " << e->frontAxleLoad() << " kg, back axle "
            << e->backAxleLoad() << " kg";
    }
}

// The audit's faults, none expected.
void expectNoAuditFaults(const PlanAudit& audit, const char* what) {
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << what << ": " << fault;
}

// The cartons example's 7.5 t lorry and cartons with a set group of 80 sets of two 300 mm cartons of
// 15 kg each, more than the lorry carries: the sets added onto the lorry's first load stand at its
// front.
Ptr<Objective> lorryWithCartonSets() {
    Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    o->vehicles()->push_back(planLorry75(*o, 1));
    const std::vector<PlanGoods> goods = {
        {"Carton 1200x800x600", 1200, 800, 600, 8, 40.0},
        {"Carton 800x600x500", 800, 600, 500, 20, 25.0},
        {"Carton 600x400x400", 600, 400, 400, 40, 12.0},
        {"Carton 400x300x300", 400, 300, 300, 60, 6.0},
        {"Small carton 300", 300, 300, 300, 80, 15.0, 1, 0, 80},
        {"Small carton 150", 300, 300, 150, 80, 15.0, 1, 0, 80},
    };
    for (const PlanGoods& g : goods)
        addPlanGoods(*o, g);
    return o;
}

TEST(GroupAxleLimitsTest, ASetGroupAddedOntoALorrysLoadKeepsItsFrontAxleWithinTheLimit) {
    ZEFA::initZEFA();
    const Ptr<Objective> o = lorryWithCartonSets();
    Ptr<Solution> plan;
    const PlanAudit audit = planAudited(*o, false, &plan);
    expectNoAuditFaults(audit, "plan");
    for (const std::string& broken : brokenSets(audit.loaded, groupValues(*plan)))
        ADD_FAILURE() << broken;
    expectAxlesWithinLimits(*plan, "plan");
    EXPECT_GT(audit.loaded.count("Small carton 300"), 0u);
}

// Generated tasks of a 7.5 t lorry with its axle limits, 20' containers, pallet stocks, groups of
// kinds 0, 1 and 2, no orders, principle 0 and the loose pieces around the pallets; the seeds whose
// lorries took loads over an axle limit: through the group stages, through the loose pieces around
// pallets, or both.
TEST(GroupAxleLimitsTest, GeneratedTasksWithGroupsAndPalletsKeepEveryAxleWithinItsLimit) {
    ZEFA::initZEFA();
    for (const uint32_t seed : {78u, 154u, 286u}) {
        const PlanScenario s{seed, true, false, {0, 1, 2}, false, true, 0, 2};
        SCOPED_TRACE(planScenarioName(s));
        Ptr<Solution> plan;
        const PlanAudit planned = planAudited(*scenarioTask(s, 0, QUOBEL_DEFAULT_ALG_FILE), false, &plan);
        expectNoAuditFaults(planned, "plan");
        expectAxlesWithinLimits(*plan, "plan");

        const Ptr<Objective> more = scenarioTask(s, 1, QUOBEL_DEFAULT_ALG_FILE);
        const Ptr<Solution> added = newAddPack(plan, *more);
        runPlan(*added);
        expectAxlesWithinLimits(*added, "add pack");
    }
}

// Two of those tasks with groups off: the loose pieces around the lorry's pallets put its front axle
// over the limit.
TEST(GroupAxleLimitsTest, LoosePiecesAroundPalletsKeepTheAxlesWithinTheirLimits) {
    ZEFA::initZEFA();
    for (const uint32_t seed : {21u, 256u}) {
        const PlanScenario s{seed, true, false, {0, 1, 2}, false, true, 0, 2};
        SCOPED_TRACE(planScenarioName(s) + ", groups off");
        const Ptr<Objective> o = scenarioTask(s, 0, QUOBEL_DEFAULT_ALG_FILE);
        o->alg->setParam(2, false, 0);
        Ptr<Solution> plan;
        const PlanAudit planned = planAudited(*o, false, &plan);
        expectNoAuditFaults(planned, "plan");
        expectAxlesWithinLimits(*plan, "plan");
        EXPECT_EQ(planned.loadedPieces, planned.givenPieces);
    }
}

} // namespace

// Whole plans of generated tasks and their Run Add Pack, through the program's calculation with the
// shipped algorithm: every plan passes the result check, every piece is in one vehicle, on one pallet
// or in the rest, every pallet in a vehicle is recorded once, and limited pallet stocks are never
// overdrawn and end at the stock less the pallets in the vehicles.

#include "engine/task/InitZefa.h"
#include "support/PlanScenarios.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Seed, limited pallets, pallets only, group kinds, orders, axles, principle, pallet use.
const PlanScenario scenarios[] = {
    {1, true, false, {0}, true, false, 0},
    {2, true, false, {1}, false, true, 0},
    {3, true, false, {2}, true, true, 2},
    {4, false, false, {0, 1}, true, false, 0},
    {5, true, true, {0}, false, false, 0},
    {6, false, true, {}, true, false, 2},
    {7, true, false, {0, 2}, true, true, 256},
    {8, true, false, {}, true, false, 2, 2},
    {9, true, false, {0, 1, 2}, false, false, 0, 2},
    {10, false, false, {1, 2}, true, true, 256},
    {11, true, true, {2}, true, false, 256},
    {12, true, false, {0}, true, true, 0, 2},
};

PlanAudit expectSound(const char* what, Solution& s, const PieceCounts& given, const StockCounts& before,
                      bool palletsOnly) {
    PlanAudit audit = auditPlan(s, given, before, palletsOnly);
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << what << ": " << fault;
    return audit;
}

TEST(WholePlanTest, GeneratedTasksAndTheirAddPacksAccountForEveryPieceAndPallet) {
    ZEFA::initZEFA();
    for (const PlanScenario& scenario : scenarios) {
        SCOPED_TRACE(planScenarioName(scenario));
        const Ptr<Objective> first = scenarioTask(scenario, 0, QUOBEL_DEFAULT_ALG_FILE);
        const Ptr<Solution> plan = newPlan(*first);
        const StockCounts stocks = stockCounts(*plan);
        runPlan(*plan);
        const PlanAudit planned =
            expectSound("plan", *plan, taskPieces(first->items()), stocks, scenario.palletsOnly);

        const Ptr<Objective> second = scenarioTask(scenario, 1, QUOBEL_DEFAULT_ALG_FILE);
        const Ptr<Solution> added = newAddPack(plan, *second);
        const StockCounts addedStocks = stockCounts(*added);
        runPlan(*added);
        PieceCounts given = planned.loaded;
        for (const auto& [name, n] : taskPieces(second->items()))
            given[name] += n;
        expectSound("add pack", *added, given, addedStocks, scenario.palletsOnly);
    }
}

} // namespace

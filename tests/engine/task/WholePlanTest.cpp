// Whole plans of generated tasks and their Run Add Pack, through the program's calculation with the
// shipped algorithm: every plan passes the result check, every piece is in one vehicle, on one pallet
// or in the rest, every pallet in a vehicle is recorded once, and limited pallet stocks are never
// overdrawn and end at the stock less the pallets in the vehicles.

#include "engine/task/InitZefa.h"
#include "support/PlanScenarios.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

TEST(WholePlanTest, GeneratedTasksAndTheirAddPacksAccountForEveryPieceAndPallet) {
    ZEFA::initZEFA();
    for (const PlanScenario& scenario : planScenarios()) {
        SCOPED_TRACE(planScenarioName(scenario));
        const ScenarioRun run = runScenario(scenario, QUOBEL_DEFAULT_ALG_FILE);
        for (const std::string& fault : run.plan.faults)
            ADD_FAILURE() << "plan: " << fault;
        for (const std::string& fault : run.added.faults)
            ADD_FAILURE() << "add pack: " << fault;
    }
}

} // namespace

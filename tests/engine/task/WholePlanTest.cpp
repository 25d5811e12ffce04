// Whole plans of generated tasks and their Run Add Pack, through the program's calculation with the
// shipped algorithm: every plan passes the result check, every piece is in one vehicle, on one pallet
// or in the rest, every pallet in a vehicle is recorded once, and limited pallet stocks are never
// overdrawn and end at the stock less the pallets in the vehicles.

#include "engine/task/InitZefa.h"
#include "support/PlanScenarios.h"

#include <gtest/gtest.h>

#include <filesystem>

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

// The walk's task: two 7.5 t lorries whose axle limits cut a load, pallets and loose pieces
// ("both"), orders off, two groups of whole sets (one holding a 2,100 mm sofa). A load of a first
// load's content cut to whole sets took less than the cut and was kept as it came: 3 sofas of 5
// sets loaded, 19 cartons of 20.
TEST(WholePlanTest, GroupsOfWholeSetsStayWholeWhereAxleLimitsCutTheLoad) {
    ZEFA::initZEFA();
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path() / "data" / "walk-two-lorries-axles-sets.kbx";
    Ptr<Objective> o(new Objective);
    ASSERT_EQ(o->loadXml(file.string().c_str(), dataWhole), streamOk);
    Ptr<Solution> plan;
    const PlanAudit audit = planAudited(*o, false, &plan);
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << fault;
    for (const std::string& broken : brokenSets(audit.loaded, groupValues(*plan)))
        ADD_FAILURE() << broken;
    EXPECT_EQ(audit.loadedPieces, audit.givenPieces);
}

} // namespace

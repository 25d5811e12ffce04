// The loading plan of whole plans and their Run Add Pack (vehicles with loaded pallets, pallets only),
// written as the export writes it: every block names an item of the plan's list, and each scheme's
// blocks hold, by name, the pieces its element places.

#include "engine/task/InitZefa.h"
#include "framework/util/TextConverter.h"
#include "support/AdapterFixtures.h"
#include "support/PlanScenarios.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Faults of the written plan against the solution: a block naming no listed item, and a scheme whose
// blocks hold other pieces, by name, than its element places.
std::vector<std::string> planFaults(Objective& o, const Ptr<Solution>& s, const std::string& path) {
    std::vector<std::string> faults;
    if (o.saveFile(path.c_str(), 8, s, 2) != streamOk)
        return {"not written: " + o.saveError()};
    BareTree tree(TempDir::read(path));
    xmlNode* plan = childOf(childOf(tree.root, "result"), "plan");
    std::map<std::string, std::string> names;
    for (xmlNode* item : elementsOf(childOf(plan, "items"), "item"))
        names[attr(item, "id")] = ZEFA::utf8ToCp1251(textAt(item, "name")).text;
    const std::vector<xmlNode*> schemes = elementsOf(plan, "scheme");
    size_t e = 0;
    for (const Ptr<PackResultElement>& element : *s) {
        if (!element)
            continue;
        if (e >= schemes.size()) {
            faults.push_back("no scheme for " + element->name());
            break;
        }
        PieceCounts written;
        for (xmlNode* block : elementsOf(childOf(schemes[e++], "blocks"), "block"))
            for (xmlNode* count : elementsOf(block, "i")) {
                const auto found = names.find(attr(count, "id"));
                if (found == names.end())
                    faults.push_back(element->name() + ": a block names item " + attr(count, "id"));
                else
                    written[found->second] += std::stoul(ZEFA::xmlnodes::content(count));
            }
        PieceCounts placed;
        addPieces(placed, element->placedItemQMap(), 1);
        if (written != placed)
            faults.push_back(element->name() + ": the blocks hold other pieces than the element");
    }
    return faults;
}

TEST(PlanExportTest, EveryBlockOfAPlanAndOfItsRunAddPackNamesAListedItem) {
    ZEFA::initZEFA();
    TempDir dir;
    for (const PlanScenario& scenario : planScenarios()) {
        if (scenario.seed != 1 && scenario.seed != 4 && scenario.seed != 5)
            continue;
        SCOPED_TRACE(planScenarioName(scenario));
        const Ptr<Objective> first = scenarioTask(scenario, 0, QUOBEL_DEFAULT_ALG_FILE);
        Ptr<Solution> plan;
        planAudited(*first, scenario.palletsOnly, &plan);
        for (const std::string& fault : planFaults(*first, plan, dir.file("plan.xml")))
            ADD_FAILURE() << "plan: " << fault;
        const Ptr<Objective> other = scenarioTask(scenario, 1, QUOBEL_DEFAULT_ALG_FILE);
        const Ptr<Solution> added = newAddPack(plan, *other);
        runPlan(*added);
        for (const std::string& fault : planFaults(*other, added, dir.file("added.xml")))
            ADD_FAILURE() << "add pack: " << fault;
    }
}

} // namespace

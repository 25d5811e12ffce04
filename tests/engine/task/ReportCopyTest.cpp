// The copy of a solution that a report is built on beside the page that shows the solution: it shares no
// object with the solution, a report over it reads as one over the solution, and a report builds over it
// on one thread while another reads the solution's steps.

#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/items/TypedItem.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Report.h"
#include "engine/task/TaskSimple.h"
#include "support/PlanScenarios.h"
#include "support/ResultFixtures.h"
#include "support/StoredGraph.h"
#include "support/TempDir.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace testsupport;

namespace {

// Every part shown, the steps at the level, and the recommendations with their volumes.
std::string reportText(const Ptr<Solution>& solution, int8_t stepsLevel) {
    Ptr<Report> report(new Report);
    report->tsk->show = true;
    report->tab->show = true;
    report->rst->show = true;
    report->steps_level = stepsLevel;
    report->inf->recommend->report += "<%volume%>|<%id%>";
    report->inf->report += "<%recommend%>";
    report->sol = solution;
    return report->run();
}

// What a solution holds: its stored graph and the placed boxes and items of its step lists.
std::set<const ZEFA::Root*> heldObjects(const Solution& solution) {
    std::set<const ZEFA::Root*> held;
    collectReferenced(solution, held);
    for (const Ptr<PackResultElement>& element : solution)
        for (const int8_t level : {0, 1, 2})
            for (const Ptr<IBoxPos>& position : element->steps(level, 0))
                if (position) {
                    held.insert(dynamic_cast<const ZEFA::Root*>(position.get()));
                    if (position->item())
                        held.insert(dynamic_cast<const ZEFA::Root*>(position->item().get()));
                }
    held.erase(nullptr);
    return held;
}

Ptr<Solution> firstDayPlan() {
    const Ptr<Objective> task = firstDayTask(QUOBEL_DEFAULT_ALG_FILE, true);
    Ptr<Solution> plan = newPlan(*task);
    runPlan(*plan);
    return plan;
}

// The first-day plan saved with its task and read back.
Ptr<Solution> readBackPlan() {
    const Ptr<Objective> task = firstDayTask(QUOBEL_DEFAULT_ALG_FILE, false);
    Ptr<Solution> plan = newPlan(*task);
    runPlan(*plan);
    task->addSolution(plan);
    TempDir dir;
    const std::string file = dir.file("plan.kbx");
    EXPECT_EQ(task->saveFile(file.c_str(), dataWhole, nullptr, 1), streamOk);
    Ptr<Objective> read(new Objective);
    EXPECT_EQ(read->loadFile(file.c_str(), dataWhole), streamOk);
    return read->solutions.empty() ? nullptr
                                   : Ptr<Solution>(dynamic_cast<Solution*>(read->solutions.front().get()));
}

// A container of three cartons on pallets, planned with recommendations.
Ptr<Solution> recommendingPlan() {
    const Ptr<Objective> task = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    task->vehicles()->push_back(shippedVehicle(shippedVehicles(QUOBEL_DEFAULT_ALG_FILE), "20' Standard"));
    planPallet(*task, "EUR", 1200, 800, 4294967295u)->setTonnage(1000.0);
    for (const PlanGoods& goods : std::vector<PlanGoods>{{"Carton L", 600, 400, 400, 60, 12.0},
                                                         {"Carton S", 400, 300, 300, 40, 6.0},
                                                         {"Crate", 800, 600, 500, 10, 30.0}})
        addPlanGoods(*task, goods);
    task->alg->setParam(6, true, 2);
    Ptr<Solution> plan = newPlan(*task);
    plan->options = "-r";
    runPlan(*plan);
    EXPECT_FALSE(plan->recommendations.empty());
    return plan;
}

// A block and a box of a universal item, replaced by two concrete items of other masses.
Ptr<Solution> replacedUniversalItems() {
    const Ptr<ItemType> type{new ItemType("carton", 100, 100, 100, 10.0)};
    const Ptr<Item3dUniv> universal{new Item3dUniv(type)};
    const Ptr<Item3dElem> light{new Item3dElem(type, "light")};
    const Ptr<Item3dElem> heavy{new Item3dElem(type, "heavy")};
    light->mass_value = 5.0;
    heavy->mass_value = 7.0;
    const Ptr<ItemList> items{new ItemList};
    items->push_back(Ptr<IItem>(light));
    items->push_back(Ptr<IItem>(heavy));
    ItemQMap counts;
    counts[Ptr<IItem>(light)] = 3;
    counts[Ptr<IItem>(heavy)] = 3;
    const Ptr<Block3dUni> block(new Block3dUni(Ptr<IItem3d>(universal), 2, 1, 1));
    const Ptr<IVehicle> lorry = createVehicle(0, nullptr);
    lorry->setName("lorry");
    for (int8_t side = 0; side < 3; ++side)
        lorry->setSize(side, 1000);
    const Ptr<PackResultElement> element =
        loadedElement(lorry, {oneBox(placed(Ptr<IItem3d>(block), 0, 0, 0)),
                              oneBox(placed(Ptr<IItem3d>(universal), 500, 0, 0))});
    element->assignUniversalItems(items, counts);
    Ptr<Solution> solution(new Solution);
    solution->push_back(element);
    solution->rest = Ptr<ITask>(new TaskSimple);
    return solution;
}

TEST(ReportCopyTest, SharesNothingAndReportsAsTheSolution) {
    ZEFA::initZEFA();
    const std::vector<std::pair<const char*, Ptr<Solution> (*)()>> plans = {
        {"first day with orders", firstDayPlan},
        {"read back", readBackPlan},
        {"recommendations", recommendingPlan},
        {"universal items replaced", replacedUniversalItems},
    };
    for (const auto& [name, make] : plans) {
        SCOPED_TRACE(name);
        const Ptr<Solution> plan = make();
        ASSERT_TRUE(plan);
        const Ptr<Solution> copy = plan->reportCopy();
        const std::set<const ZEFA::Root*> original = heldObjects(*plan);
        for (const ZEFA::Root* object : heldObjects(*copy))
            EXPECT_FALSE(original.count(object))
                << object->typeId() << " is held by the solution and its copy";
        for (const int8_t level : {2, 0, -1}) {
            SCOPED_TRACE(int(level));
            const std::string text = reportText(plan, level);
            EXPECT_GT(text.size(), 1000u);
            EXPECT_EQ(reportText(copy, level), text);
        }
    }
}

// The page draws the solution's steps in every order while the worker builds the report over the copy.
TEST(ReportCopyTest, AReportBuildsOverTheCopyWhileThePageReadsTheSolutionsSteps) {
    ZEFA::initZEFA();
    const Ptr<Solution> plan = firstDayPlan();
    Ptr<Solution> copy = plan->reportCopy();
    std::atomic<bool> built{false};
    std::string text;
    std::thread worker([&] {
        text = reportText(copy, 2);
        copy = nullptr;
        built = true;
    });
    size_t read = 0;
    for (uint16_t dir = 0; !built || dir < 8; ++dir)
        for (const Ptr<PackResultElement>& element : *plan)
            for (const int8_t level : {-1, 0, 1, 2}) {
                const BoxPosList steps = element->steps(level, dir % 8);
                read += steps.size();
                if (!steps.empty())
                    read += element->stepBox(uint32_t(steps.size() - 1), StepStyle{level, uint16_t(dir % 8)})
                                ? 1
                                : 0;
                read += element->loadTop().carriesNothing ? 0 : 1;
            }
    worker.join();
    EXPECT_GT(read, 0u);
    EXPECT_EQ(text, reportText(plan, 2));
}

} // namespace

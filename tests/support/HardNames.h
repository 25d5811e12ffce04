#pragma once
// Whole plans whose rows carry names that exports get wrong easily: windows-1251 letters ("«Ящик» №"),
// markup characters, leading and trailing blanks, and one name over 300 characters; and the small plans
// of an empty result and of one that leaves nothing. Their figures by name, to check an export against.

#include "support/PlanScenarios.h"

#include <string>
#include <vector>

namespace testsupport {

// The hard name of row `index` of `kind` (windows-1251).
inline std::string hardName(const std::string& kind, size_t index) {
    // "«Ящик» №" in windows-1251.
    std::string name = std::string(index % 2 ? "  " : " ") + "\xab\xdf\xf9\xe8\xea\xbb \xb9" + kind +
                       std::to_string(index) + " & <b> \"q\" 'a' ";
    if (index == 0)
        name += std::string(300, '\xc6');
    return name + " ";
}

// Every item, vehicle and pallet row of the task named hard.
inline void nameHard(Objective& o) {
    size_t i = 0;
    for (const Ptr<IItem>& item : *o.items())
        if (auto* plain = dynamic_cast<Item3dImpl*>(item.get()))
            plain->name_value = hardName("i", i++);
    i = 0;
    for (const Ptr<IVehicle>& v : *o.vehicles())
        v->setName(hardName("v", i++));
    i = 0;
    for (const Ptr<IVehicle>& p : *o.pallets())
        p->setName(hardName("p", i++));
}

// A plan of one 7.2 m lorry and the pieces given.
inline Ptr<Solution> smallPlan(const char* algFile, const std::vector<PlanGoods>& goods) {
    const Ptr<Objective> o = planObjective(algFile);
    o->vehicles()->push_back(planLorry72(*o, 1));
    for (const PlanGoods& g : goods)
        addPlanGoods(*o, g);
    nameHard(*o);
    const Ptr<Solution> plan = newPlan(*o);
    runPlan(*plan);
    return plan;
}

// A named plan, its Run Add Pack included, over hard names.
struct HardPlan {
    std::string name;
    Ptr<Solution> solution;
};

// Plans of the scenarios that hold the hard cases (pallets only, a Run Add Pack onto a plan, round
// pieces, a freight car, axle limits, low pallets stacked and loaded pallets), an empty result and one
// that leaves nothing.
inline std::vector<HardPlan> hardPlans(const char* algFile) {
    std::vector<PlanScenario> scenarios = {planScenarios()[0], planScenarios()[4]};
    scenarios.push_back(roundScenario(3, PlanScenario::roofedWagon, 0, 0));
    PlanScenario stacked = planScenarios()[1];
    stacked.stackedPallets = true;
    scenarios.push_back(stacked);
    std::vector<HardPlan> plans;
    for (const PlanScenario& s : scenarios) {
        const Ptr<Objective> first = scenarioTask(s, 0, algFile);
        nameHard(*first);
        const Ptr<Solution> plan = newPlan(*first);
        runPlan(*plan);
        plans.push_back({planScenarioName(s), plan});
        if (s.seed == 1) {
            const Ptr<Objective> other = scenarioTask(s, 1, algFile);
            nameHard(*other);
            const Ptr<Solution> added = newAddPack(plan, *other);
            runPlan(*added);
            plans.push_back({"Run Add Pack of " + planScenarioName(s), added});
        }
    }
    plans.push_back({"nothing loaded", smallPlan(algFile, {{"x", 9000, 3000, 3000, 2, 10.0}})});
    plans.push_back(
        {"nothing left", smallPlan(algFile, {{"x", 500, 400, 300, 6, 10.0}, {"y", 600, 400, 200, 3, 4.0}})});
    return plans;
}

} // namespace testsupport

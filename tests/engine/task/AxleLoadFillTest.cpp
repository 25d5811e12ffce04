// A lorry whose first loading overloads an axle is balanced within its limits and still takes what
// its payload and axles allow: the cartons example's 7.5 t lorry with heavy cartons and many small
// cubes, through the program's calculation with the shipped algorithm, and Run Add Pack onto it; with
// the tonnage switch off, Run Add Pack onto it loads what its axles take, whatever its payload; a load
// whose centre lies behind the back axle keeps that axle within its limit by the lever rule.

#include "engine/task/InitZefa.h"
#include "support/PlanScenarios.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The lorry's payload.
constexpr double payload = 2800.0;

// The 7.5 t lorry, 1,660 kg of cartons and `cubes` cubes of `side` mm and `mass` kg of each of two
// kinds: the first loading puts too much on the front axle.
Ptr<Objective> lorryWithCubes(uint32_t cubes, uint32_t side, double mass) {
    Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    o->vehicles()->push_back(planLorry75(*o, 1));
    const std::vector<PlanGoods> goods = {
        {"Carton 1200x800x600", 1200, 800, 600, 8, 40.0}, {"Carton 800x600x500", 800, 600, 500, 20, 25.0},
        {"Carton 600x400x400", 600, 400, 400, 40, 12.0},  {"Carton 400x300x300", 400, 300, 300, 60, 6.0},
        {"Small A", side, side, side, cubes, mass},       {"Small B", side, side, side, cubes, mass},
    };
    for (const PlanGoods& g : goods)
        addPlanGoods(*o, g);
    return o;
}

// The mass the calculation's vehicles carry.
double loadedMass(const Solution& s) {
    double mass = 0.0;
    for (const Ptr<PackResultElement>& e : s)
        if (e && !e->isPallet())
            mass += e->mass() * e->quantity();
    return mass;
}

void expectNoFaults(const std::vector<std::string>& faults, const char* what) {
    for (const std::string& fault : faults)
        ADD_FAILURE() << what << ": " << fault;
}

TEST(AxleLoadFillTest, ABalancedLorryTakesWhatItsPayloadAndAxlesAllow) {
    ZEFA::initZEFA();
    struct Case {
        uint32_t cubes, side;
        double mass;
        // The mass of every piece, or the payload: nearly all of it goes in.
        double fill;
    };
    for (const Case c : {Case{250, 200, 2.0, 2660.0}, Case{125, 300, 8.0, payload}}) {
        SCOPED_TRACE(std::to_string(c.cubes) + " cubes of " + std::to_string(c.side) + " mm of each kind");
        const Ptr<Objective> o = lorryWithCubes(c.cubes, c.side, c.mass);
        Ptr<Solution> plan;
        const PlanAudit planned = planAudited(*o, false, &plan);
        // The audit holds every vehicle within its axle limits.
        expectNoFaults(planned.faults, "plan");
        EXPECT_LE(loadedMass(*plan), payload);
        EXPECT_GE(loadedMass(*plan), 0.95 * c.fill);
        expectNoFaults(restAudited(plan, planned, false).faults, "rest");
    }
}

TEST(AxleLoadFillTest, RunAddPackOntoABalancedLorryLoadsWithinItsLimits) {
    ZEFA::initZEFA();
    const Ptr<Objective> o = lorryWithCubes(250, 200, 2.0);
    Ptr<Solution> plan;
    const PlanAudit planned = planAudited(*o, false, &plan);
    expectNoFaults(planned.faults, "plan");
    const double before = loadedMass(*plan);
    ASSERT_LT(before, payload - 100.0);

    // More than the payload left takes.
    const Ptr<Objective> more = lorryWithCubes(0, 150, 1.0);
    more->items()->clear();
    addPlanGoods(*more, {"Small C", 150, 150, 150, 300, 1.0});
    const Ptr<Solution> added = newAddPack(plan, *more);
    runPlan(*added);
    expectNoFaults(axleFaults(*added), "add pack");
    EXPECT_LE(loadedMass(*added), payload);
    EXPECT_GE(loadedMass(*added), before + 0.9 * (payload - before));
}

// The lorry with 13 crates of 200 kg and a light case: its balancing stacks the crates at the rear end,
// behind the back axle (at 4,100 of 6,100 mm), which then carries more than their mass and the front axle
// less than the empty lorry's. By the lever rule 2,700 kg centred at 5,248 mm put 1,841 and 5,559 kg on
// the axles, the back one over its 5,400, so the plan keeps the load there lighter.
TEST(AxleLoadFillTest, ALoadBehindTheBackAxleKeepsThatAxleWithinItsLimit) {
    ZEFA::initZEFA();
    Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    o->vehicles()->push_back(planLorry75(*o, 1));
    addPlanGoods(*o, {"Crate", 600, 800, 1000, 13, 200.0});
    addPlanGoods(*o, {"Case", 1200, 1000, 1400, 1, 100.0});
    Ptr<Solution> plan;
    const PlanAudit planned = planAudited(*o, false, &plan);
    // The audit weighs the axles by the lever rule itself.
    expectNoFaults(planned.faults, "plan");
    for (const Ptr<PackResultElement>& e : *plan) {
        if (!e || e->isPallet())
            continue;
        EXPECT_GT(e->massCentre()[0], 4100.0);
        EXPECT_LT(e->frontAxleLoad(), 2500.0);
        EXPECT_LE(e->backAxleLoad(), 5400.0);
        EXPECT_GE(e->mass(), 2400.0);
    }
}

// With the tonnage switch off the payload limits nothing: Run Add Pack onto the lorry holding 3,000 kg
// of crates, 200 kg over its payload and within its axle limits, adds the crates its axles still take,
// where the first plain add overloads an axle.
TEST(AxleLoadFillTest, WithTonnageOffRunAddPackLoadsWhatTheAxlesTakeOverThePayload) {
    ZEFA::initZEFA();
    const auto crates = [](const char* name) {
        Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
        o->vehicles()->push_back(planLorry75(*o, 1));
        o->alg->setParam(1, false, 0);
        addPlanGoods(*o, {name, 800, 800, 800, 15, 200.0});
        return o;
    };
    Ptr<Solution> plan;
    const PlanAudit planned = planAudited(*crates("Crate"), false, &plan);
    expectNoFaults(planned.faults, "plan");
    ASSERT_EQ(loadedMass(*plan), 3000.0);

    const PlanAudit added = addPackAudited(plan, planned, *crates("Added crate"), false);
    // Behind the load's rear part the full back axle caps the add; ahead of it, after the front part,
    // the floor takes more crates within both limits.
    expectNoFaults(added.faults, "add pack");
    PieceCounts loaded = added.loaded;
    EXPECT_GE(loaded["Added crate"], 5u);
}

} // namespace

// Groups of incompatible items in whole plans, through the program's calculation with the shipped
// algorithm: a 7.5 t lorry, a 20' container and a group "Chemicals" of paint drums and solvent cans.
// Its rule holds in the plan and in a Run Add Pack of more of its pieces, whose cans join the cans a
// vehicle carries and never the drums; and the plan leaves no piece of the group that a vehicle may
// take, with orders on as without them.

#include "engine/task/InitZefa.h"
#include "support/PlanScenarios.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

constexpr const char* drum = "Chemicals:Paint drum";
constexpr const char* can = "Chemicals:Solvent can";

struct Chemicals {
    uint16_t kind = 2;
    uint32_t drums = 6;
    uint32_t cans = 10;
    // Sides of a can in mm and its mass in kg.
    uint32_t length = 800, width = 600, height = 700;
    double canMass = 450.0;
    bool axles = false;
    bool pallets = true;
    // Every piece of order 1 and the orders on, so that a Run Add Pack moves the added pieces' order.
    bool orders = false;
};

// The lorry and the container (with EUR pallets when asked) and the group as group 2, orders off.
Ptr<Objective> chemicalsTask(const Chemicals& c) {
    Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    o->vehicles()->push_back(planLorry75(*o, 1));
    o->vehicles()->push_back(planContainer20(*o, 1));
    if (c.pallets)
        planPallet(*o, "EUR pallet", 1200, 800, 10);
    const uint32_t order = c.orders ? 1 : noOrder;
    if (c.drums != 0)
        addPlanGoods(*o, {drum, 600, 600, 900, c.drums, 200.0, 2, c.kind, 1, order});
    if (c.cans != 0)
        addPlanGoods(*o, {can, c.length, c.width, c.height, c.cans, c.canMass, 2, c.kind, 1, order});
    o->alg->setParam(3, c.orders, 0);
    o->alg->setParam(7, c.axles, 0);
    return o;
}

uint32_t piecesLeft(const Solution& s, const std::string& name) {
    uint32_t n = 0;
    if (const Ptr<ItemList> left = s.rest ? s.rest->items() : nullptr)
        for (const Ptr<IItem>& item : *left)
            if (item && item->name() == name)
                n += item->quantity();
    return n;
}

void expectNoFaults(const PlanAudit& audit, const char* what) {
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << what << ": " << fault;
}

// Run Add Pack of `cans` more cans onto the plan, audited against the plan's groups.
PlanAudit addCans(const Ptr<Solution>& plan, const PlanAudit& planned, const Chemicals& c, uint32_t cans) {
    Chemicals more = c;
    more.drums = 0;
    more.cans = cans;
    const std::map<std::string, uint32_t> groups = groupValues(*plan);
    return addPackAudited(plan, planned, *chemicalsTask(more), false, nullptr, &groups);
}

struct GroupCase {
    uint16_t kind;
    bool orders;
};

class IncompatibleGroupsTest : public ::testing::TestWithParam<GroupCase> {
protected:
    static void SetUpTestSuite() { ZEFA::initZEFA(); }
};

// The lorry takes six cans of 450 kg, its payload; the container the drums. A Run Add Pack of the four
// cans left finds no vehicle that may take them.
TEST_P(IncompatibleGroupsTest, RunAddPackOfTheCansLeftLoadsNoneBesideTheDrums) {
    Chemicals c{GetParam().kind};
    c.orders = GetParam().orders;
    Ptr<Solution> plan;
    const PlanAudit planned = planAudited(*chemicalsTask(c), false, &plan);
    expectNoFaults(planned, "plan");
    const uint32_t left = piecesLeft(*plan, can);
    ASSERT_GT(left, 0u);
    const PlanAudit added = addCans(plan, planned, c, left);
    expectNoFaults(added, "add pack");
    EXPECT_EQ(added.loadedPieces, planned.loadedPieces);
}

// The lorry carries four cans and has payload for two more: a Run Add Pack of two cans puts them
// beside those four.
TEST_P(IncompatibleGroupsTest, RunAddPackOfMoreCansJoinsTheCansOfTheLorry) {
    Chemicals c{GetParam().kind};
    c.orders = GetParam().orders;
    c.cans = 4;
    Ptr<Solution> plan;
    const PlanAudit planned = planAudited(*chemicalsTask(c), false, &plan);
    expectNoFaults(planned, "plan");
    ASSERT_EQ(planned.loaded.at(can), 4u);
    const PlanAudit added = addCans(plan, planned, c, 2);
    expectNoFaults(added, "add pack");
    EXPECT_EQ(added.loaded.at(can), 6u);
    EXPECT_EQ(added.loadedPieces, added.givenPieces);
}

// With orders on, the added pieces come under the next order and are still the same member.
INSTANTIATE_TEST_SUITE_P(Kinds, IncompatibleGroupsTest,
                         ::testing::Values(GroupCase{1, false}, GroupCase{2, false}, GroupCase{1, true},
                                           GroupCase{2, true}),
                         [](const ::testing::TestParamInfo<GroupCase>& info) {
                             return "kind" + std::to_string(info.param.kind) +
                                    (info.param.orders ? "_orders" : "");
                         });

// Axles on: a vehicle that holds members of the group takes the rest of them while its limits allow:
// nine cans of 300 kg fill the lorry's payload, and small cans on pallets all load once the lorry has
// taken every drum.
TEST(IncompatibleGroupsAxlesTest, EveryPieceThatFitsIsLoaded) {
    ZEFA::initZEFA();
    struct Case {
        const char* label;
        Chemicals chemicals;
        uint32_t cansLeft;
    };
    const std::vector<Case> cases = {
        {"cans of 300 kg, no pallets", {2, 6, 10, 800, 600, 700, 300.0, true, false}, 1},
        {"small cans of 300 kg on pallets", {2, 6, 10, 400, 300, 350, 300.0, true, true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Ptr<Solution> plan;
        const PlanAudit planned = planAudited(*chemicalsTask(c.chemicals), false, &plan);
        expectNoFaults(planned, "plan");
        EXPECT_EQ(piecesLeft(*plan, drum), 0u);
        EXPECT_EQ(piecesLeft(*plan, can), c.cansLeft);
    }
}

// A lorry whose payload leaves 50 kg beside 950 kg of crates of order 1, a 20' container, and a group
// "Acids" of kind 2 of order 2: four drums of 100 kg, the larger pieces, and four bread cartons of 10 kg.
// No drum fits the lorry's payload, the cartons do; the container takes the drums. Every piece loads: in a
// plan, and in a Run Add Pack (its order 1 a small carton) onto the plan of the crates alone, orders on
// and off.
TEST(IncompatibleGroupsOrdersTest, AMemberTheLorryTakesLoadsThoughTheLargerOneDoesNot) {
    ZEFA::initZEFA();
    constexpr uint32_t first = 1, second = 2;
    // The lorry and its crates, else the carton; the container and the group when asked.
    const auto task = [](bool orders, bool crates, bool acids) {
        Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
        if (crates)
            o->vehicles()->push_back(planVehicle(*o, 1, "Lorry", 6100, 2450, 2400, 1000.0, 1));
        if (acids) {
            o->vehicles()->push_back(planContainer20(*o, 1));
            addPlanGoods(*o, {"Acids:Drum", 500, 500, 600, 4, 100.0, 2, 2, 1, second});
            addPlanGoods(*o, {"Acids:Bread", 600, 400, 300, 4, 10.0, 2, 2, 1, second});
        }
        if (crates)
            addPlanGoods(*o, {"Crate", 1200, 800, 800, 10, 95.0, 0, 0, 1, first});
        else
            addPlanGoods(*o, {"Carton", 400, 300, 300, 1, 5.0, 0, 0, 1, first});
        o->alg->setParam(3, orders, 0);
        o->alg->setParam(7, false, 0);
        return o;
    };
    struct Case {
        const char* label;
        bool addPack;
        bool orders;
    };
    for (const Case& c : {Case{"plan, orders", false, true}, Case{"Run Add Pack, orders", true, true},
                          Case{"Run Add Pack, orders off", true, false}}) {
        SCOPED_TRACE(c.label);
        Ptr<Solution> plan;
        PlanAudit audit = planAudited(*task(c.orders, true, !c.addPack), false, &plan);
        expectNoFaults(audit, "plan");
        if (c.addPack) {
            Ptr<Solution> added;
            audit =
                addPackAudited(plan, audit, *task(c.orders, false, true), false, nullptr, nullptr, &added);
            expectNoFaults(audit, "add pack");
            plan = added;
        }
        for (const std::string& fault : orderSequenceFaults(*plan))
            ADD_FAILURE() << fault;
        EXPECT_EQ(audit.loadedPieces, audit.givenPieces);
    }
}

} // namespace

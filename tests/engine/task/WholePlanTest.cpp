// Whole plans of generated tasks and their Run Add Pack, through the program's calculation with the
// shipped algorithm: every plan passes the result check, every piece is in one vehicle, on one pallet
// or in the rest, every pallet in a vehicle is recorded once, limited pallet stocks are never
// overdrawn and end at the stock less the pallets in the vehicles, no vehicle row or pallet stock is
// held beyond its quantity, axle limits in force hold, no vehicle holds members of an incompatible group
// that its kind forbids together, and a Run Add Pack of a plan's own rest onto it finds nothing left
// that it could load; a Run Add Pack into a loaded freight car places nothing over its load; load
// limits, fragile and floor-only pieces are kept, through loaded pallets standing on one another too,
// and at every speed level.

#include "engine/task/InitZefa.h"
#include "support/FixedClock.h"
#include "support/PlanScenarios.h"
#include "support/RecordingLogger.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>

using namespace testsupport;

namespace {

// The plan, the Run Add Pack of its rest and the scenario's add pack (where it ran one) pass the audit.
void expectSound(const ScenarioRun& run) {
    for (const std::string& fault : run.plan.faults)
        ADD_FAILURE() << "plan: " << fault;
    for (const std::string& fault : run.rest.faults)
        ADD_FAILURE() << "plan: " << fault;
    for (const std::string& fault : run.added.faults)
        ADD_FAILURE() << "add pack: " << fault;
}

TEST(WholePlanTest, GeneratedTasksAndTheirAddPacksAccountForEveryPieceAndPallet) {
    ZEFA::initZEFA();
    for (const PlanScenario& scenario : planScenarios()) {
        SCOPED_TRACE(planScenarioName(scenario));
        expectSound(runScenario(scenario, QUOBEL_DEFAULT_ALG_FILE));
    }
}

// Tasks of further seeds, a group of whole sets whose members carry different orders in about one of
// three: each plan leaves nothing that a Run Add Pack of its rest would load, and keeps its rows and
// axle limits.
TEST(WholePlanTest, PlansOfFurtherSeedsLeaveNothingTheyCouldLoad) {
    ZEFA::initZEFA();
    uint32_t mixed = 0;
    for (uint32_t seed = 13; seed < 61; ++seed) {
        const PlanScenario scenario = sweepScenario(seed);
        SCOPED_TRACE(planScenarioName(scenario));
        const ScenarioRun run = plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE);
        mixed += run.mixedOrderGroup ? 1 : 0;
        expectSound(run);
    }
    EXPECT_GE(mixed, 10u);
}

// Generated tasks with load limits and fragile pieces mixed in, in the lorry and containers and in the
// shipped covered wagon under its roof and with the roof taken off, under every packing principle: no
// piece is pressed beyond the load its top bears, none stands on less than half its base or on a piece
// that carries nothing, and each plan leaves nothing a Run Add Pack of its rest would load. The row
// principles took these seeds' rows beyond their limits, and their pairs under the roof onto fragile
// pieces.
TEST(WholePlanTest, PlansKeepLoadLimitsAndFragilePieces) {
    ZEFA::initZEFA();
    for (const PlanScenario::Fleet fleet :
         {PlanScenario::lorries, PlanScenario::roofedWagon, PlanScenario::openWagon})
        for (const uint16_t principle : {0, 1, 2, 3, 256, 257, 258}) {
            // The plane packers, at principle 0 with a Run Add Pack onto the plan.
            if (principle < 256) {
                const PlanScenario scenario = limitScenario(principle == 0 ? 4103 : 2003, fleet, principle);
                SCOPED_TRACE(planScenarioName(scenario));
                expectSound(principle == 0 ? runScenario(scenario, QUOBEL_DEFAULT_ALG_FILE)
                                           : plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE));
                continue;
            }
            for (const uint32_t seed : {2002u, 2003u, 2012u, 2023u}) {
                const PlanScenario scenario = limitScenario(seed, fleet, principle);
                SCOPED_TRACE(planScenarioName(scenario));
                expectSound(plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE));
            }
        }
}

// Generated tasks whose loaded pallets stand on loaded pallets in the covered wagon under its roof: a
// pallet stands on one only where that one's load carries it, and the items of the loads count in the
// stacks of their kind. The first, planned by Run Add Pack, holds a pallet whose load reaches its top
// over 41 % of its pan; the other two hold pallets of an item of fragility 2, which carry no more of it
// than that allows.
TEST(WholePlanTest, PalletsOnPalletsStandOnTheirLoadsAndKeepFragilePieces) {
    ZEFA::initZEFA();
    for (const uint32_t seed : {2095u, 2097u, 2388u}) {
        const PlanScenario scenario = limitScenario(seed, PlanScenario::roofedWagon, 0);
        SCOPED_TRACE(planScenarioName(scenario));
        expectSound(runScenario(scenario, QUOBEL_DEFAULT_ALG_FILE));
    }
}

// A generated task at a speed level: its seed, fleet and packing principle.
struct SpeedCase {
    uint32_t speed;
    PlanScenario::Fleet fleet;
    uint16_t principle;
    uint32_t seed;
};

// Plans the task each case makes and audits the plan.
void expectSoundPlans(const std::vector<SpeedCase>& cases,
                      PlanScenario (*scenarioOf)(uint32_t, PlanScenario::Fleet, uint16_t, uint32_t)) {
    for (const SpeedCase& c : cases) {
        const PlanScenario scenario = scenarioOf(c.seed, c.fleet, c.principle, c.speed);
        SCOPED_TRACE(planScenarioName(scenario));
        expectSound(plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE));
    }
}

// The same tasks with floor-only pieces mixed in, at the slower speed levels, in each fleet and under each
// principle: the audit finds nothing there either.
TEST(WholePlanTest, PlansKeepTheirLimitsAtEverySpeedLevel) {
    ZEFA::initZEFA();
    // In the first eight, a loaded pallet carrying a floor-only piece stands on the floor, and the rows
    // algorithm lays no floor-only piece on its rows; in the last two, the roof layer of an item that
    // stands in a pile of its own stays off the row of another item stacked on the pile.
    const std::vector<SpeedCase> cases = {
        {1, PlanScenario::lorries, 1, 7044},       {1, PlanScenario::roofedWagon, 258, 7007},
        {1, PlanScenario::openWagon, 0, 7008},     {2, PlanScenario::lorries, 3, 7060},
        {2, PlanScenario::roofedWagon, 257, 7020}, {2, PlanScenario::openWagon, 256, 7005},
        {3, PlanScenario::lorries, 1, 7002},       {3, PlanScenario::roofedWagon, 1, 7016},
        {3, PlanScenario::openWagon, 2, 7010},     {2, PlanScenario::roofedWagon, 258, 7098},
        {3, PlanScenario::openWagon, 256, 7131},
    };
    expectSoundPlans(cases, speedScenario);
}

// The same tasks with round pieces mixed in too (upright and lying, loose and on pallets, stored as wide as
// their diameter or without a width), at every speed level, in each fleet and under each principle: no
// loaded pallet stands on a pallet where round pieces make its load's top, no row of pieces lying on their
// round sides carries a layer, no piece stands on a lying one or over less than half of a lid, a round
// piece rests on its disc, and the audit finds nothing else.
TEST(WholePlanTest, PlansWithRoundPiecesStandNothingOnARoundSide) {
    ZEFA::initZEFA();
    const std::vector<SpeedCase> cases = {
        {0, PlanScenario::lorries, 1, 7002},       {0, PlanScenario::roofedWagon, 3, 7004},
        {0, PlanScenario::lorries, 256, 7005},     {0, PlanScenario::lorries, 257, 7020},
        {0, PlanScenario::lorries, 258, 7021},     {0, PlanScenario::lorries, 0, 7029},
        {0, PlanScenario::lorries, 2, 7010},       {1, PlanScenario::openWagon, 1, 7016},
        {1, PlanScenario::roofedWagon, 258, 7021}, {2, PlanScenario::roofedWagon, 257, 7020},
        {2, PlanScenario::lorries, 257, 7013},     {3, PlanScenario::openWagon, 2, 7010},
        {3, PlanScenario::lorries, 258, 7021},     {3, PlanScenario::lorries, 256, 7012},
    };
    expectSoundPlans(cases, roundScenario);
    // Without floor-only pieces: a loaded pallet filled under the covered wagon's arch onto pallets whose
    // loads hold a column of a fragile item keeps to that item's fragility.
    PlanScenario arch = roundScenario(7067, PlanScenario::roofedWagon, 3, 0);
    arch.floorOnly = false;
    SCOPED_TRACE(planScenarioName(arch));
    expectSound(plannedScenario(arch, QUOBEL_DEFAULT_ALG_FILE));
}

// Under the covered wagon's roof the rows principles lay a simple row with an unfinished top layer on a
// block row with a roof layer: the roof goes above that layer, and each plan passes its check whole.
TEST(WholePlanTest, ARowOnABlockRowStandsClearOfItsRoofLayer) {
    ZEFA::initZEFA();
    PlanScenario grouped{6158, true, false, {0, 1, 2}, true, true, 258, 2};
    grouped.limits = true;
    grouped.fleet = PlanScenario::roofedWagon;
    grouped.round = true;
    PlanScenario drawn = roundScenario(1606, PlanScenario::roofedWagon, 256, 0);
    drawn.floorOnly = false;
    for (const PlanScenario& scenario : {grouped, drawn}) {
        SCOPED_TRACE(planScenarioName(scenario));
        Ptr<Solution> plan;
        expectSound(plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE, &plan));
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->status(), solDone);
    }
}

// In the lorry a rows principle lays a fill layer of discs of fragility 2, lying on their sides, beside an
// unfinished layer of cartons on a row of the same discs two layers high: the fill layer stays off that
// stack, so no disc carries two layers of its item.
TEST(WholePlanTest, AFillLayerBesideAnUnfinishedLayerKeepsTheFragilityOfTheStack) {
    ZEFA::initZEFA();
    for (const uint16_t principle : {256, 258}) {
        PlanScenario scenario = sweepScenario(5652);
        scenario.limits = true;
        scenario.round = true;
        scenario.principle = principle;
        SCOPED_TRACE(planScenarioName(scenario));
        expectSound(plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE));
    }
}

// Under the rows principles a layer of upright round pieces presses on the row under it through their
// discs: in the covered wagon, barrels standing over the seams of cartons with a load limit press each
// carton by the part of their discs over it, and no carton is pressed beyond its limit.
TEST(WholePlanTest, ALayerOfRoundPiecesOnARowPressesItWithinItsLimits) {
    ZEFA::initZEFA();
    PlanScenario scenario = roundScenario(1226, PlanScenario::roofedWagon, 257, 0);
    scenario.floorOnly = false;
    SCOPED_TRACE(planScenarioName(scenario));
    expectSound(plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE));
}

// At the slowest speed level the block search has no limit of its own but the run's deadline. Under a
// deadline that the whole search would pass, every block search of the plan (its vehicles' pallets
// too) keeps to the first half of the time, and the plan loads every piece before the deadline: no
// search takes half of the time left, leaving the pallets' searches the rest, so the run does not end at
// its deadline with status 11 and nothing loaded. The clock follows the work.
TEST(WholePlanTest, ASearchWithoutLimitsLeavesTheDeadlineTimeToPlanWhole) {
    ZEFA::initZEFA();
    for (const uint32_t seed : {7004u, 7010u}) {
        const PlanScenario scenario = speedScenario(seed, PlanScenario::lorries, 0, 3);
        SCOPED_TRACE(planScenarioName(scenario));
        const Ptr<Objective> o = scenarioTask(scenario, 0, QUOBEL_DEFAULT_ALG_FILE);
        const Ptr<Solution> plan = newPlan(*o);
        const StockCounts stocks = stockCounts(*plan);
        const WorkClock clock(1000000, 100);
        plan->limitTime(1000);
        plan->run();
        EXPECT_EQ(plan->status(), solDone);
        const PieceCounts given = taskPieces(o->items());
        const PlanAudit audit = auditWithFleet(*plan, given, stocks, *o->tsk, nullptr, false);
        for (const std::string& fault : audit.faults)
            ADD_FAILURE() << fault;
        EXPECT_EQ(audit.loaded, given);
        EXPECT_LE(ZEFA::calendarMillis(), plan->deadline);
    }
}

// Under a time limit every run ends with a plan, and a longer limit loads no less than a shorter one:
// seed 5 with limited pallets and ten times its pieces (640) at speed levels 2 and 3, where packing the
// blocks of a longer search takes longer than the time a limit of 4, 6 or 8 s leaves it. The clock
// follows the work.
TEST(WholePlanTest, ALongerTimeLimitLoadsNoLessThanAShorterOne) {
    ZEFA::initZEFA();
    PlanScenario scenario = sweepScenario(5);
    scenario.limitedPallets = true;
    for (const uint32_t speed : {2u, 3u}) {
        scenario.speed = speed;
        SCOPED_TRACE(planScenarioName(scenario));
        uint32_t shortest = 0;
        for (const int32_t limit : {3, 4, 6, 8}) {
            SCOPED_TRACE("a limit of " + std::to_string(limit) + " s");
            const Ptr<Objective> o = scenarioTask(scenario, 0, QUOBEL_DEFAULT_ALG_FILE);
            for (const Ptr<IItem>& item : *o->items())
                item->setQuantity(item->quantity() * 10);
            const Ptr<Solution> plan = newPlan(*o);
            // The plan without blocks takes about one of the three seconds.
            const StockCounts stocks = stockCounts(*plan);
            const Ptr<ITask> rest = plan->rest;
            const WorkClock clock(1000000, 30000);
            plan->limitTime(limit);
            plan->run();
            EXPECT_EQ(plan->status(), solDone);
            const PlanAudit audit =
                auditWithFleet(*plan, taskPieces(o->items()), stocksOfRowsHeld(*plan, *rest, stocks), *o->tsk,
                               nullptr, false);
            for (const std::string& fault : audit.faults)
                ADD_FAILURE() << fault;
            if (limit == 3)
                shortest = audit.loadedPieces;
            EXPECT_GE(audit.loadedPieces, shortest);
        }
        EXPECT_GT(shortest, 0u);
    }
}

// The compaction's steps each continue the rows an earlier order loaded into the covered wagon and lift
// the roofs of the rows they stand on: the roofs stay as the step kept laid them, not inside a row of
// a later step.
TEST(WholePlanTest, CompactionStepsLeaveTheRoofsOfTheStepKept) {
    ZEFA::initZEFA();
    const PlanScenario scenario = limitScenario(2027, PlanScenario::roofedWagon, 256);
    SCOPED_TRACE(planScenarioName(scenario));
    expectSound(plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE));
}

// The compaction's plain loading of a later order stacks rows on the block row an earlier order left on
// the wagon's floor, roof layers only, and lifts its roof over them; the step kept starts from that
// roof as the order left it, so no roof hangs over rows of a loading not kept and no box rests on
// nothing, with floor-only pieces mixed in or not.
TEST(WholePlanTest, CompactionStepsStartFromTheRoofsTheEarlierOrderLaid) {
    ZEFA::initZEFA();
    for (const bool floorOnly : {false, true}) {
        PlanScenario scenario = limitScenario(227, PlanScenario::openWagon, 257);
        scenario.round = true;
        scenario.floorOnly = floorOnly;
        SCOPED_TRACE(planScenarioName(scenario));
        expectSound(plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE));
    }
}

// A later order's group stages stack rows on the block row an earlier order left in the wagon and lift
// its roof over them; the group layer's repack of that order, the loading kept, starts from the roof as
// the order left it, so no roof hangs over rows of the stages' loading and no box rests on nothing, in
// both wagons and under every rows principle.
TEST(WholePlanTest, TheGroupRepackStartsFromTheRoofsTheEarlierOrderLaid) {
    ZEFA::initZEFA();
    for (const PlanScenario::Fleet fleet : {PlanScenario::roofedWagon, PlanScenario::openWagon})
        for (const uint16_t principle : {256, 257, 258}) {
            PlanScenario scenario = limitScenario(4607, fleet, principle);
            scenario.round = true;
            scenario.axles = true;
            SCOPED_TRACE(planScenarioName(scenario));
            expectSound(plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE));
        }
}

// Generated tasks of loose pieces in the shipped covered wagon, under its roof and with the roof taken
// off: the compaction of a Run Add Pack tries parts of the car shorter than the plan's load, and the
// added loading still passes the result check, no piece over another.
TEST(WholePlanTest, RunAddPackIntoAFreightCarPlacesNothingOverItsLoad) {
    ZEFA::initZEFA();
    const auto task = [](const PlanScenario& scenario, uint32_t part, bool roof) {
        const Ptr<Objective> o = scenarioTask(scenario, part, QUOBEL_DEFAULT_ALG_FILE);
        o->vehicles()->clear();
        o->vehicles()->push_back(planWagon(QUOBEL_DEFAULT_ALG_FILE, roof));
        o->alg->setParam(6, false, 0);
        return o;
    };
    for (uint32_t seed : {77u, 84u})
        for (bool roof : {true, false}) {
            PlanScenario scenario = sweepScenario(seed);
            scenario.palletUse = 0;
            SCOPED_TRACE(planScenarioName(scenario) + (roof ? ", roof" : ", no roof"));
            Ptr<Solution> plan;
            const PlanAudit planned = planAudited(*task(scenario, 0, roof), false, &plan);
            const PlanAudit added = addPackAudited(plan, planned, *task(scenario, 1, roof), false);
            for (const std::string& fault : planned.faults)
                ADD_FAILURE() << "plan: " << fault;
            for (const std::string& fault : added.faults)
                ADD_FAILURE() << "add pack: " << fault;
            EXPECT_GT(added.loadedPieces, planned.loadedPieces);
        }
}

// With orders on, a group of whole sets whose members carry orders 1 and 2 and none loads whole, each
// member under its own order, in a plan (whose items keep their group) and in a Run Add Pack onto one.
TEST(WholePlanTest, AGroupOfWholeSetsOfMixedOrdersLoadsAsUngroupedPieces) {
    ZEFA::initZEFA();
    const auto task = [](bool plain) {
        const Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
        o->vehicles()->push_back(planLorry72(*o, 1));
        if (plain) {
            addPlanGoods(*o, {"Plain carton", 600, 400, 400, 10, 8.0, 0, 0, 1, 1});
            return o;
        }
        addPlanGoods(*o, {"Washer", 600, 600, 850, 6, 40.0, 1, 0, 3, 1});
        addPlanGoods(*o, {"Carton", 400, 300, 300, 30, 5.0, 1, 0, 3, 2});
        addPlanGoods(*o, {"Hose", 300, 200, 100, 9, 1.0, 1, 0, 3});
        return o;
    };
    for (bool addPack : {false, true}) {
        SCOPED_TRACE(addPack ? "Run Add Pack" : "plan");
        const Ptr<Objective> first = task(addPack);
        Ptr<Solution> plan;
        PlanAudit audit = planAudited(*first, false, &plan);
        if (addPack) {
            const Ptr<Objective> second = task(false);
            audit = addPackAudited(plan, audit, *second, false);
        }
        for (const std::string& fault : audit.faults)
            ADD_FAILURE() << fault;
        EXPECT_EQ(audit.loadedPieces, audit.givenPieces);
        if (!addPack) {
            EXPECT_EQ(GroupCode::number(groupValues(*plan)["Washer"]), 1u);
        }
    }
}

// One EUR pallet and one half pallet for a group of two pieces that fill the EUR pallet's pan and a piece
// that loads nowhere, and twelve cartons, eight to a EUR pallet and four to a half pallet. The group's
// stages first load the two pieces on the EUR pallet and four cartons on the half pallet, drop the group,
// which stays short of its set, and load the four cartons again on the EUR pallet; the half pallet then
// takes four more, and four stay for want of a pallet. The repack of those eight takes only the EUR
// pallet: the four left load on the half pallet, in the lorry and in the covered wagon, under every
// packing principle of the planes, and the plan leaves nothing that a Run Add Pack of its rest loads.
TEST(WholePlanTest, PiecesTheGroupStagesLeftForWantOfPalletsTakeThoseTheRepackFrees) {
    ZEFA::initZEFA();
    for (const bool wagon : {false, true})
        for (const uint16_t principle : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::string(wagon ? "covered wagon" : "lorry") + ", principle " +
                         std::to_string(principle));
            const Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
            o->vehicles()->push_back(wagon ? planWagon(QUOBEL_DEFAULT_ALG_FILE, true) : planLorry72(*o, 1));
            planPallet(*o, "EUR", 1200, 800, 1, 1000);
            planPallet(*o, "half", 800, 600, 1, 1000);
            addPlanGoods(*o, {"Panel", 1200, 800, 400, 2, 10.0, 1, 0, 1});
            addPlanGoods(*o, {"Oversize", 3000, 3000, 3000, 1, 10.0, 1, 0, 1});
            addPlanGoods(*o, {"Carton", 600, 400, 400, 12, 5.0});
            o->alg->setParam(6, true, 1);
            dynamic_cast<AlgParam&>(*o->alg).setPackPrinciple(principle);
            Ptr<Solution> plan;
            const PlanAudit audit = planAudited(*o, false, &plan);
            for (const std::string& fault : audit.faults)
                ADD_FAILURE() << fault;
            for (const std::string& fault : restAudited(plan, audit, false).faults)
                ADD_FAILURE() << fault;
            EXPECT_EQ(audit.loaded, (PieceCounts{{"Carton", 12}}));
        }
}

// The audited plan of a task file of the tests' data folder (none when it cannot be read), with its
// orders or without, under its packing principle or the one given, with its overfall allowance or the one
// given, at its speed level or the one given, with its pallets or without, its orders switched on where
// `ordersOn`.
PlanAudit dataFilePlan(const char* name, Ptr<Solution>& plan, bool orders = true, int principle = -1,
                       int64_t overfall = -1, int speed = -1, bool pallets = true, bool ordersOn = false) {
    ZEFA::initZEFA();
    const std::filesystem::path file = std::filesystem::path(__FILE__).parent_path() / "data" / name;
    Ptr<Objective> o(new Objective);
    if (o->loadXml(file.string().c_str(), dataWhole) != streamOk) {
        ADD_FAILURE() << "cannot read " << file;
        return PlanAudit();
    }
    if (!orders || ordersOn)
        o->alg->setParam(3, ordersOn, 0);
    if (principle >= 0)
        dynamic_cast<AlgParam&>(*o->alg).setPackPrinciple(static_cast<uint16_t>(principle));
    if (overfall >= 0) {
        EXPECT_TRUE(dynamic_cast<AlgParam&>(*o->alg).setParamValue<8>(static_cast<uint32_t>(overfall)));
    }
    if (speed >= 0)
        o->setSpeed(static_cast<uint32_t>(speed));
    if (!pallets)
        o->alg->setParam(6, false, 0);
    return planAudited(*o, false, &plan);
}

// Two 7.5 t lorries whose axle limits cut a load, pallets and loose pieces ("both"), orders off, two
// groups of whole sets (one holding a 2,100 mm sofa): every piece loads, in whole sets.
TEST(WholePlanTest, GroupsOfWholeSetsStayWholeWhereAxleLimitsCutTheLoad) {
    Ptr<Solution> plan;
    const PlanAudit audit = dataFilePlan("two-lorries-axles-pallets-set-groups.kbx", plan);
    ASSERT_TRUE(plan);
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << fault;
    for (const std::string& broken : brokenSets(audit.loaded, groupValues(*plan)))
        ADD_FAILURE() << broken;
    EXPECT_EQ(audit.loadedPieces, audit.givenPieces);
}

// A forwarder's day (five vehicles, pallets, 783 pieces with drums among them): all load, and the
// default report describes what every step places, the blocks of drums too.
TEST(WholePlanTest, TheReportOfAPlanWithCylindersDescribesEveryStep) {
    Ptr<Solution> plan;
    const PlanAudit audit = dataFilePlan("forwarder-day-2.kbx", plan);
    ASSERT_TRUE(plan);
    EXPECT_EQ(audit.loadedPieces, 783u);
    const Ptr<Report> report(new Report);
    report->sol = plan;
    const std::string text = report->run();
    const std::regex step("<b>Step [0-9]+</b>: ([^<]*)");
    size_t steps = 0, butts = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), step); it != std::sregex_iterator(); ++it) {
        ++steps;
        const std::string sentence = (*it)[1].str();
        EXPECT_FALSE(sentence.empty()) << (*it)[0].str();
        butts += sentence.rfind("Block of unified butts", 0) == 0 ? 1 : 0;
    }
    EXPECT_GT(steps, 0u);
    EXPECT_GT(butts, 0u);
}

// The forwarder's day keeps its axles and its floor-only pieces. With orders off its axle limits are in
// force: the 7.5 t lorry, whose back axle a load behind it presses with more than its mass, keeps both
// axles within their limits by the lever rule. With orders, half pallets carrying cable reels stand on the
// floor of the container and the covered wagon, not on other pallets, and every vehicle loads its four
// orders one after another.
TEST(WholePlanTest, TheForwardersDayKeepsItsAxlesAndFloorOnlyPieces) {
    for (const bool orders : {false, true}) {
        SCOPED_TRACE(orders ? "orders" : "orders off");
        Ptr<Solution> plan;
        const PlanAudit audit = dataFilePlan("forwarder-day-2.kbx", plan, orders);
        ASSERT_TRUE(plan);
        EXPECT_EQ(axlesInForce(*plan), !orders);
        for (const std::string& fault : audit.faults)
            ADD_FAILURE() << fault;
        EXPECT_EQ(audit.loadedPieces, 783u);
        if (orders)
            for (const std::string& fault : orderSequenceFaults(*plan))
                ADD_FAILURE() << fault;
    }
}

// The third forwarder's day (a road train, a 40' high cube, a 7.5 t lorry and the covered wagon; 995
// pieces with cable reels, paint buckets and drums among them), orders off, under every packing
// principle: no carton stands on a cable reel lying on its round side on a pallet, no desk-leg box on a
// paint bucket over less than half its base, and the audit finds nothing else either.
// One case a principle, so that the long plans run side by side. Under the rows principles a row of one
// press or machine, narrower than the load space, left the floor beside it bare while cartons stayed behind
// (the rows lay every row across the whole width); the last step of the run stands them there.
class ThirdDayPrincipleTest : public ::testing::TestWithParam<int> {};

TEST_P(ThirdDayPrincipleTest, TheThirdDayStandsNothingOnARoundSide) {
    Ptr<Solution> plan;
    const PlanAudit audit = dataFilePlan("forwarder-day-3.kbx", plan, false, GetParam());
    ASSERT_TRUE(plan);
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << fault;
    EXPECT_EQ(audit.givenPieces, 995u);
}

INSTANTIATE_TEST_SUITE_P(WholePlanTest, ThirdDayPrincipleTest, ::testing::Values(0, 1, 2, 3, 256, 257, 258));

// Both forwarders' days with their orders under the overfall allowance, up to the most the settings
// table takes: a layer holds boxes shorter than it by up to the allowance, and what stands on the layer
// stands on the tops that reach its height. At 200 mm 36 TV sets of the third day stood on nothing in the
// 40' high cube, at 600 mm half pallets of the second day in the semi-trailer; now the audit finds
// nothing. A plane principle plans those two (a plan of the planes takes minutes here, at 2^31 - 1 more;
// the sweep of generated tasks covers them), the rows principles every day at every allowance. One case
// a test, so that the long plans run side by side.
struct OverfallDay {
    const char* file;
    int64_t overfall;
    int principle;
};

std::vector<OverfallDay> overfallDays() {
    std::vector<OverfallDay> cases = {{"forwarder-day-2.kbx", 600, 0}, {"forwarder-day-3.kbx", 200, 0}};
    for (const char* file : {"forwarder-day-2.kbx", "forwarder-day-3.kbx"})
        for (const int64_t overfall : {200, 600, 2147483647})
            for (const int principle : {256, 257, 258})
                cases.push_back({file, overfall, principle});
    return cases;
}

class OverfallDayTest : public ::testing::TestWithParam<OverfallDay> {};

TEST_P(OverfallDayTest, TheForwardersDaysKeepEveryRuleUnderTheOverfallAllowance) {
    const OverfallDay& c = GetParam();
    SCOPED_TRACE(std::string(c.file) + ", overfall " + std::to_string(c.overfall) + ", principle " +
                 std::to_string(c.principle));
    Ptr<Solution> plan;
    const PlanAudit audit = dataFilePlan(c.file, plan, true, c.principle, c.overfall);
    ASSERT_TRUE(plan);
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << fault;
    EXPECT_GT(audit.loadedPieces, 0u);
}

INSTANTIATE_TEST_SUITE_P(WholePlanTest, OverfallDayTest, ::testing::ValuesIn(overfallDays()));

// The plan keeps axle limits in force, passes the audit, and a Run Add Pack of its rest loads nothing more.
void expectCompleteWithinAxles(const Ptr<Solution>& plan, const PlanAudit& audit) {
    EXPECT_TRUE(axlesInForce(*plan));
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << fault;
    for (const std::string& fault : restAudited(plan, audit, false).faults)
        ADD_FAILURE() << fault;
}

// A road haulier's day (a 7.5 t lorry, a road train and a 13.6 m semi-trailer, all with axle limits;
// pallet stocks that the first vehicles use up; machines of 1.8 and 2.5 t, reels, drums, pipes), orders
// off, under the principles 0, 2 and 3 at speed level 0 and every principle at level 1: no pallet reaches
// the semi-trailer, so its first load is its loose pieces, balanced between its king-pin (12,000 kg) and
// its back axle as an empty vehicle's load is: it carries at least half its payload within both limits,
// the audit finds nothing and a Run Add Pack of the rest loads nothing more. At level 1 every try of the
// semi-trailer's division overloads its king-pin by a few kilograms: its load is cut back by what relieves
// the king-pin. At level 0 the floor audit finds no piece of the rest that the road-train trailer, whose
// machines fill its front axle, takes on its floor within its payload and both axles; before, its floor from
// 5.2 m to the doors stayed bare under principle 0, pieces its back axle takes left.
// A task file's plan under a packing principle at a speed level.
struct PrincipleAtSpeed {
    int principle;
    // -1: the file's own.
    int speed;
};

void PrintTo(const PrincipleAtSpeed& c, std::ostream* os) {
    *os << "principle " << c.principle << ", speed level " << c.speed;
}

using RoadDayCase = PrincipleAtSpeed;

class RoadDayPrincipleTest : public ::testing::TestWithParam<RoadDayCase> {};

TEST_P(RoadDayPrincipleTest, TheSemiTrailerLeftWithoutPalletsTakesABalancedLoad) {
    Ptr<Solution> plan;
    const PlanAudit audit =
        dataFilePlan("forwarder-day-6-road.kbx", plan, false, GetParam().principle, -1, GetParam().speed);
    ASSERT_TRUE(plan);
    expectCompleteWithinAxles(plan, audit);
    double semiTrailer = 0.0;
    for (const Ptr<PackResultElement>& e : *plan)
        if (e && !e->isPallet() && e->vehicle_value->name() == "Semi-trailer 13.6 m")
            semiTrailer += e->mass() * e->quantity();
    EXPECT_GE(semiTrailer, 12000.0);
    if (GetParam().speed != -1)
        return;
    for (const std::string& fault : floorFaults(*plan)) {
        EXPECT_NE(fault.rfind("short: Road train trailer", 0), 0u) << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(WholePlanTest, RoadDayPrincipleTest,
                         ::testing::Values(RoadDayCase{0, -1}, RoadDayCase{2, -1}, RoadDayCase{3, -1},
                                           RoadDayCase{0, 1}, RoadDayCase{1, 1}, RoadDayCase{2, 1},
                                           RoadDayCase{3, 1}));

// Vehicles whose axles no division balances or whose division finds no try within the limits, orders
// off, under every plane principle at speed levels 0 and 1: a fleet whose semi-trailer's king-pin both
// parts of a divided load press; a trailer whose two axles stand at one place (each bears half of every
// mass, with its empty mass); a body whose axles' midpoint lies ahead of it; a lorry whose front axle has
// no limit; a centre-axle trailer (axles 3,300 and 4,300 mm from its front wall) whose load from the front
// wall lifted its back axle to -1,651 kg, reported within; a centre-axle trailer whose empty front axle is
// over its limit, groups on, which got 60 kg with that axle still over it. No vehicle carries more than its
// payload or an axle its limit, none lifts an axle below 0 kg, no run fails its own check, the floor audit
// finds no piece of the rest a vehicle's floor takes, and the lorry carries at least the 24 crates its back
// axle takes from its front wall (the 24th at 2.8-3.8 m, partly on the unlimited front axle).
class AxleLimitFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AxleLimitFileTest, NoVehicleLeavesOverItsPayloadOrAnAxleLimit) {
    for (const int speed : {0, 1})
        for (const int principle : {0, 1, 2, 3}) {
            SCOPED_TRACE("principle " + std::to_string(principle) + ", speed level " + std::to_string(speed));
            Ptr<Solution> plan;
            const PlanAudit audit = dataFilePlan(GetParam(), plan, false, principle, -1, speed);
            ASSERT_TRUE(plan);
            EXPECT_TRUE(axlesInForce(*plan));
            EXPECT_EQ(audit.status, solDone);
            for (const std::string& fault : audit.faults)
                ADD_FAILURE() << fault;
            for (const Ptr<PackResultElement>& e : *plan) {
                if (!e || e->isPallet())
                    continue;
                EXPECT_LE(e->mass(), e->vehicle_value->tonnage() + 1e-6) << e->name();
                if (e->vehicle_value->name() == "Lorry back only") {
                    EXPECT_GE(e->mass(), 24 * 300.0);
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(WholePlanTest, AxleLimitFileTest,
                         ::testing::Values("road-fleet-mixed.kbx", "centre-axle-trailer.kbx",
                                           "axles-beyond-the-body.kbx", "front-axle-unlimited.kbx",
                                           "centre-axle-trailer-loose.kbx", "empty-axle-over-limit.kbx"));

// Floors the axle layer's adds left bare, orders off, each planned once under the principle and at the speed
// level that showed it: a body whose axles stand behind it and its one machine of 2,100 kg, which stands at
// the doors within both axles (nothing was loaded); a centre-axle trailer with pallets of limited stock
// whose floor from 1.4 to 4.8 m stayed bare with machines of 1.6 t left that stand there; a 7.5 t lorry with
// a weak back axle whose drums of 190 kg all stayed behind, one standing at its doors. Each plan passes the
// audit, its floor audit (the fleet's unused vehicles too) finds no piece of the rest a floor takes, and the
// piece named is loaded.
struct BareFloorFile {
    const char* file;
    int principle, speed;
    const char* loaded;
};

void PrintTo(const BareFloorFile& c, std::ostream* os) {
    *os << c.file << ", principle " << c.principle << ", speed level " << c.speed;
}

class BareFloorFileTest : public ::testing::TestWithParam<BareFloorFile> {};

TEST_P(BareFloorFileTest, NoPieceOfTheRestIsLeftThatAFloorTakes) {
    const BareFloorFile& c = GetParam();
    Ptr<Solution> plan;
    const PlanAudit audit = dataFilePlan(c.file, plan, false, c.principle, -1, c.speed);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(axlesInForce(*plan));
    EXPECT_EQ(audit.status, solDone);
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << fault;
    EXPECT_GT(audit.loaded.count(c.loaded) ? audit.loaded.at(c.loaded) : 0u, 0u) << c.loaded;
}

INSTANTIATE_TEST_SUITE_P(
    WholePlanTest, BareFloorFileTest,
    ::testing::Values(BareFloorFile{"axles-behind-the-body-machine.kbx", 0, 0, "heavy0-1"},
                      BareFloorFile{"centre-axle-trailer-pallets.kbx", 0, 0, "Machine 1.6t"},
                      BareFloorFile{"lorry-weak-back-drums.kbx", 0, 0, "Drum 580x880 up p50"}));

// Floors that the orders pass left bare, the orders switched on and in force (the axles lifted for
// them), each planned once at speed level 0 under the principle that showed it: the road day's
// semi-trailer under principle 3, whose floor at its doors and between its loads took 13 paint tins of
// order 3 left, and the mixed fleet's road train and semi-trailer under principle 257, whose doors took
// barrels, parcels and paint buckets left. Each plan passes the audit, its floor audit and the sequence
// of its orders among it.
class OrdersBareFloorFileTest : public ::testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(OrdersBareFloorFileTest, NoPieceOfTheRestIsLeftThatAFloorTakesWhereItsOrderIsLoaded) {
    const auto& [file, principle] = GetParam();
    Ptr<Solution> plan;
    const PlanAudit audit = dataFilePlan(file, plan, true, principle, -1, 0, true, true);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(ordersInForce(*plan));
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(WholePlanTest, OrdersBareFloorFileTest,
                         ::testing::Values(std::make_pair("forwarder-day-6-road.kbx", 3),
                                           std::make_pair("road-fleet-mixed.kbx", 257)));

// Rests that a Run Add Pack of the rest loaded in part, orders off, each planned under the principle and at
// the speed level that showed it: the centre-axle trailer of loose pieces, and of pallets with the pieces
// around them, left paint buckets and sacks that stand on its load rather than on a bare floor (12 under
// the principles 2 and 3 at level 0, 23 under 3 at level 1; 1 and 6 of the pallets' file at level 1). Each
// plan passes the audit within its axles and a Run Add Pack of its rest loads nothing more.
TEST(WholePlanTest, NoPieceIsLeftThatARunAddPackOfTheRestLoads) {
    struct Case {
        const char* file;
        int principle, speed;
    };
    for (const Case c :
         {Case{"centre-axle-trailer-loose.kbx", 2, 0}, Case{"centre-axle-trailer-loose.kbx", 3, 0},
          Case{"centre-axle-trailer-loose.kbx", 3, 1}, Case{"centre-axle-trailer-pallets.kbx", 2, 1},
          Case{"centre-axle-trailer-pallets.kbx", 3, 1}}) {
        SCOPED_TRACE(std::string(c.file) + ", principle " + std::to_string(c.principle) + ", speed level " +
                     std::to_string(c.speed));
        Ptr<Solution> plan;
        const PlanAudit audit = dataFilePlan(c.file, plan, false, c.principle, -1, c.speed);
        ASSERT_TRUE(plan);
        EXPECT_EQ(audit.status, solDone);
        expectCompleteWithinAxles(plan, audit);
    }
}

// A generated fleet planned, then a Run Add Pack of a second task, orders off, principle 0: the standard
// 7.5 t lorry ended with 470 kg, a machine of 1,600 kg of the second task left that stands at 3.9-6.1 m
// within every limit. Now the Run Add Pack's plan passes the audit, its floor audit among it, and the
// machine is loaded.
TEST(WholePlanTest, ALateMachineLandsOnTheBareFloorOfTheLorry) {
    Ptr<Solution> plan;
    const PlanAudit planned = dataFilePlan("lorry-late-machine.kbx", plan, false, 0, -1, 0);
    ASSERT_TRUE(plan);
    for (const std::string& fault : planned.faults)
        ADD_FAILURE() << "plan: " << fault;
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path() / "data" / "lorry-late-machine-add.kbx";
    Ptr<Objective> late(new Objective);
    ASSERT_EQ(late->loadXml(file.string().c_str(), dataWhole), streamOk);
    const PlanAudit audit = addPackAudited(plan, planned, *late, false);
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << "add pack: " << fault;
    EXPECT_EQ(audit.status, solDone);
}

// The third forwarder's day with its own settings, then a Run Add Pack of the late order, saved with the
// result: the covered wagon's door part, laid from across before the add gave its part another box, read
// back with a warning that it could not be built ("Initialization error for storage "PlaneImpl""), and a
// further add onto the plan read back stood discs into pieces already there. Now the file reads back
// without a word and a further add overlaps nothing.
TEST(WholePlanTest, ALateOrderOnTheWagonsDoorPartReadsBackWhole) {
    ZEFA::initZEFA();
    const std::filesystem::path data = std::filesystem::path(__FILE__).parent_path() / "data";
    Ptr<Objective> task(new Objective), late(new Objective);
    ASSERT_EQ(task->loadXml((data / "forwarder-day-3.kbx").string().c_str(), dataWhole), streamOk);
    ASSERT_EQ(late->loadXml((data / "lorry-late-machine-add.kbx").string().c_str(), dataWhole), streamOk);
    const Ptr<Solution> plan = newPlan(*task);
    runPlan(*plan);
    const Ptr<Solution> added = newAddPack(plan, *late);
    runPlan(*added);
    task->addSolution(plan);
    task->addSolution(added);
    const TempDir dir;
    const std::string file = dir.file("day-3-late.kbx");
    ASSERT_EQ(task->saveFile(file.c_str(), dataWhole, added, 1), streamOk);

    Ptr<Objective> back(new Objective);
    ASSERT_EQ(back->loadFile(file.c_str(), dataWhole), streamOk);
    ASSERT_TRUE(back->loadReport());
    for (const ZEFA::ReadReport::Entry& entry : back->loadReport()->entries())
        ADD_FAILURE() << entry.text;
    const Ptr<Solution> read = ptr_cast<Solution>(back->solutions.back());
    ASSERT_TRUE(read);
    const Ptr<Solution> again = newAddPack(read, *late);
    runPlan(*again);
    for (const std::string& fault : loadingFaults(*again))
        ADD_FAILURE() << fault;
}

// The loaded element of the plan's vehicle of the name; null when the plan loads none.
const PackResultElement* loadedVehicle(const Solution& plan, const std::string& name) {
    for (const Ptr<PackResultElement>& e : plan)
        if (e && !e->isPallet() && e->packManager() && e->vehicle_value->name() == name)
            return e.get();
    return nullptr;
}

// The stretches [from, to) of the element's length where no box stands, at any height.
std::vector<std::pair<int64_t, int64_t>> bareStretches(const PackResultElement& e) {
    std::vector<std::pair<int64_t, int64_t>> taken;
    for (const JudgedBox& b : judgedBoxes(*e.packManager()))
        taken.emplace_back(b.lo[0], b.hi[0]);
    std::sort(taken.begin(), taken.end());
    std::vector<std::pair<int64_t, int64_t>> bare;
    int64_t reached = 0;
    for (const auto& [from, to] : taken) {
        if (from > reached)
            bare.emplace_back(reached, from);
        reached = std::max(reached, to);
    }
    const int64_t length = e.vehicle_value->size(0);
    if (length > reached)
        bare.emplace_back(reached, length);
    return bare;
}

// Whether a piece of the mass with the length `along` stands in the stretch within the element's payload
// and, where axle limits are in force, both axles by the lever rule: the loads grow with the piece's
// centre x as (d - x) and (x - f) over the span, so the centres within the limits form one interval.
bool takesPieceIn(const Solution& plan, const PackResultElement& e, std::pair<int64_t, int64_t> stretch,
                  double along, double mass) {
    const double tonnage = e.vehicle_value->tonnage();
    if (tonnage != -1.0 && e.mass() + mass > tonnage + 1e-6)
        return false;
    double lo = static_cast<double>(stretch.first) + along / 2.0;
    double hi = static_cast<double>(stretch.second) - along / 2.0;
    const auto* axles = dynamic_cast<const IVehAxles*>(e.vehicle_value.get());
    if (axlesInForce(plan) && axles && axles->hasAxleLimits()) {
        const LeverLoads now = leverAxleLoads(e, *axles);
        const double f = axles->frontAxlePos();
        const double d = static_cast<double>(axles->vehicle()->size(0)) - axles->backAxlePos();
        const double front = axles->frontAxleTon(), back = axles->backAxleTon();
        if (d <= f)
            return (front == -1.0 || now.front + mass / 2.0 <= front) &&
                   (back == -1.0 || now.back + mass / 2.0 <= back) && lo <= hi;
        if (front != -1.0 && mass > 0.0)
            lo = std::max(lo, d - (front - now.front) * (d - f) / mass);
        if (back != -1.0 && mass > 0.0)
            hi = std::min(hi, f + (back - now.back) * (d - f) / mass);
    }
    return lo <= hi;
}

// The ungrouped pieces of the plan's rest, by name, that stand on a bare stretch of the element's floor in a
// turn their item allows, through the door, within the payload and the axles.
std::set<std::string> restPiecesForBareFloor(const Solution& plan, const PackResultElement& e) {
    std::set<std::string> fitting;
    const Ptr<ItemList> left = plan.rest ? plan.rest->items() : nullptr;
    const IVehicle& vehicle = *e.vehicle_value;
    const PackAlgParam alg(plan.alg.get());
    for (const Ptr<IItem>& entry : left ? left->container() : ItemList::Container()) {
        const auto item = ZEFA::ptr_cast<IItem3d>(entry);
        if (!item || !entry->isElementary() || entry->quantity() == 0 || entry->group(alg) != 0 ||
            !vehicle.fitsThroughDoor(Ptr<IBox>(item.get())))
            continue;
        for (uint16_t code = 0; code < 24 && !fitting.count(item->name()); ++code) {
            if (!standsAllowed(*item, code))
                continue;
            const uint8_t* sides = orientationSides[code];
            if (item->size(sides[1]) > vehicle.size(1) || item->size(sides[2]) > vehicle.size(2))
                continue;
            for (const auto& stretch : bareStretches(e))
                if (stretch.second - stretch.first >= int64_t(item->size(sides[0])) &&
                    takesPieceIn(plan, e, stretch, item->size(sides[0]), item->mass()))
                    fitting.insert(item->name());
        }
    }
    return fitting;
}

// A 12 t lorry (5,500 kg payload, axles 4,800 and 8,200 kg) whose pallets the axle layer divides between a
// front part laid from the front wall and a rear part laid from the doors, orders off, under the principles
// 0-3: the loose pieces around the pallets reach the floor between the two parts, so the lorry carries no
// less than three quarters of what it carries when the same pieces go loose (within its payload and axles),
// every limit kept, no piece of the rest fits the floor left bare, and a Run Add Pack of the rest loads
// nothing more. Before, the floor from 0.8 to 6.0 m stayed bare: 2,862 kg; then, the adds filling the floor
// between the parts from the front part on, the lorry's front axle was full (4,795.8 of 4,800 kg) with the
// floor from 2.4 to 6.0 m bare and room on the back axle and the payload. One case a principle, so that the
// plans run side by side.
class PalletsAtBothEndsTest : public ::testing::TestWithParam<int> {};

TEST_P(PalletsAtBothEndsTest, TheLoosePiecesAroundThePalletsTakeTheFloorBetweenThem) {
    const std::string lorry = "Lorry 12 t 7.2 m";
    Ptr<Solution> loose;
    dataFilePlan("lorry-pallets-at-both-ends.kbx", loose, false, GetParam(), -1, -1, false);
    ASSERT_TRUE(loose);
    const PackResultElement* alone = loadedVehicle(*loose, lorry);
    ASSERT_TRUE(alone);
    Ptr<Solution> plan;
    const PlanAudit audit = dataFilePlan("lorry-pallets-at-both-ends.kbx", plan, false, GetParam());
    ASSERT_TRUE(plan);
    expectCompleteWithinAxles(plan, audit);
    const PackResultElement* withPallets = loadedVehicle(*plan, lorry);
    ASSERT_TRUE(withPallets);
    EXPECT_GT(audit.palletsInVehicles, 0u);
    EXPECT_GE(withPallets->mass(), 0.75 * alone->mass());
    for (const std::string& piece : restPiecesForBareFloor(*plan, *withPallets))
        ADD_FAILURE() << piece << " of the rest fits the bare floor of " << lorry;
}

INSTANTIATE_TEST_SUITE_P(WholePlanTest, PalletsAtBothEndsTest, ::testing::Values(0, 1, 2, 3));

// Loads that the axle layer divided on real days, orders off, principle 0: each plan passes the audit, and
// the floor between the two parts of the mixed fleet's 12 t lorry and of the road day's road-train motor
// takes no piece the plan left, within the payload and the axles by the lever rule. Before, their floors
// stayed bare from 0.8 to 6.4 m and from 1.0 to 3.3 m with their payload and axles half used.
struct DividedFloor {
    const char* file;
    const char* vehicle;
};

class DividedFloorTest : public ::testing::TestWithParam<DividedFloor> {};

TEST_P(DividedFloorTest, NoPieceOfTheRestFitsTheFloorBetweenTheParts) {
    const DividedFloor& c = GetParam();
    Ptr<Solution> plan;
    const PlanAudit audit = dataFilePlan(c.file, plan, false, 0);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(axlesInForce(*plan));
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << fault;
    const PackResultElement* e = loadedVehicle(*plan, c.vehicle);
    ASSERT_TRUE(e);
    for (const std::string& piece : restPiecesForBareFloor(*plan, *e))
        ADD_FAILURE() << piece << " of the rest fits the bare floor of " << c.vehicle;
}

INSTANTIATE_TEST_SUITE_P(WholePlanTest, DividedFloorTest,
                         ::testing::Values(DividedFloor{"road-fleet-mixed.kbx", "Lorry 12 t 7.2 m"},
                                           DividedFloor{"forwarder-day-6-road.kbx",
                                                        "Road train motor 7.7 m"}));

// A semi-trailer alone (king-pin 12,000 kg, back axles 24,000 kg) with twelve pallets and nine machines of
// 1.2-3 t, orders off, under the principles 0-3 at speed levels 0 and 1: the pallets and a machine fill the
// king-pin from the front wall. Each plan passes the audit, and the floor audit finds no machine of the rest
// that stands on the semi-trailer's floor within its payload and both axles by the lever rule. Before, what
// more went in was packed from the front under the mass the axles take wherever it stands, nothing once the
// king-pin was full: the floor from 7.8 m to the doors stayed bare with five machines of 2-3 t left that
// stand behind the back axles within every limit.
using FullKingPin = PrincipleAtSpeed;

class FullKingPinTest : public ::testing::TestWithParam<FullKingPin> {};

TEST_P(FullKingPinTest, TheMachinesLeftGoBehindTheBackAxles) {
    Ptr<Solution> plan;
    const PlanAudit audit =
        dataFilePlan("semi-pallets-machines.kbx", plan, false, GetParam().principle, -1, GetParam().speed);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(axlesInForce(*plan));
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << fault;
    ASSERT_TRUE(loadedVehicle(*plan, "Semi-trailer 13.6 m"));
    for (const std::string& fault : floorFaults(*plan)) {
        EXPECT_EQ(fault.find(" takes Machine"), std::string::npos) << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(WholePlanTest, FullKingPinTest,
                         ::testing::Values(FullKingPin{0, 0}, FullKingPin{1, 0}, FullKingPin{2, 0},
                                           FullKingPin{3, 0}, FullKingPin{0, 1}, FullKingPin{1, 1},
                                           FullKingPin{2, 1}, FullKingPin{3, 1}));

// A semi-trailer (13.6 m; king-pin 1,200 mm from the front, 12,000 kg with 4,000 kg empty; back axles
// 3,000 mm before the doors, 24,000 kg with 6,000 kg empty) whose three machines of 2.8 t stand at the front
// wall within the limits, the king-pin 136 kg short of its limit, pallets off, under the principles 0-3. A
// late order of 18 crates of 150 kg by Run Add Pack lands where the lever rule lets both axles take it,
// behind the back axles, which lifts the king-pin: all 18 load, every limit kept. Before, the add was cut to
// the mass the axles take wherever it stands, less than one crate.
TEST(WholePlanTest, ALateOrderLandsBehindAFullFrontAxle) {
    ZEFA::initZEFA();
    for (const uint16_t principle : {0, 1, 2, 3}) {
        SCOPED_TRACE("principle " + std::to_string(principle));
        const Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
        const Ptr<IVehicle> semi = planVehicle(*o, 1, "King-pin semi", 13600, 2450, 2700, 24000.0, 1);
        auto& axles = dynamic_cast<IVehAxles&>(*semi);
        axles.setFrontAxlePos(1200);
        axles.setFrontAxleTon(12000.0);
        axles.setFrontAxleMas(4000.0);
        axles.setBackAxlePos(3000);
        axles.setBackAxleTon(24000.0);
        axles.setBackAxleMas(6000.0);
        o->vehicles()->push_back(semi);
        addPlanGoods(*o, {"Machine", 1200, 2400, 1500, 3, 2800.0});
        o->alg->setParam(3, false, 0);
        o->alg->setParam(7, true, 0);
        o->alg->setParam(6, false, 0);
        dynamic_cast<AlgParam&>(*o->alg).setPackPrinciple(principle);
        Ptr<Solution> plan;
        const PlanAudit planned = planAudited(*o, false, &plan);
        for (const std::string& fault : planned.faults)
            ADD_FAILURE() << "plan: " << fault;
        ASSERT_EQ(planned.loadedPieces, 3u);
        const PackResultElement* before = loadedVehicle(*plan, "King-pin semi");
        ASSERT_TRUE(before);
        // The king-pin takes less than one crate more wherever it stands ahead of the back axles.
        ASSERT_LT(axles.frontAxleTon() - leverAxleLoads(*before, axles).front, 150.0);

        const Ptr<Objective> late = planObjective(QUOBEL_DEFAULT_ALG_FILE);
        addPlanGoods(*late, {"Crate", 800, 600, 500, 18, 150.0});
        const PlanAudit audit = addPackAudited(plan, planned, *late, false);
        for (const std::string& fault : audit.faults)
            ADD_FAILURE() << "add pack: " << fault;
        EXPECT_EQ(audit.loaded.count("Crate") ? audit.loaded.at("Crate") : 0u, 18u);
    }
}

// A lorry with axle limits (front axle 900 mm ahead of the body, 5,200 kg; back axle 1,900 mm before the
// doors, 8,200 kg) and six 600 kg machines, orders and pallets off, packed under the principle.
Ptr<Objective> machinesLorryTask(uint16_t principle) {
    const Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    const Ptr<IVehicle> lorry = planVehicle(*o, 1, "Axle lorry", 7200, 2450, 2400, 10000.0, 1);
    auto& axles = dynamic_cast<IVehAxles&>(*lorry);
    axles.setFrontAxlePos(-900);
    axles.setFrontAxleTon(5200.0);
    axles.setFrontAxleMas(3600.0);
    axles.setBackAxlePos(1900);
    axles.setBackAxleTon(8200.0);
    axles.setBackAxleMas(2900.0);
    o->vehicles()->push_back(lorry);
    addPlanGoods(*o, {"Machine", 1200, 1000, 2000, 6, 600.0});
    o->alg->setParam(3, false, 0);
    o->alg->setParam(7, true, 0);
    o->alg->setParam(6, false, 0);
    dynamic_cast<AlgParam&>(*o->alg).setPackPrinciple(principle);
    return o;
}

// The lorry above, whose six machines overload its front axle from the front wall, under the principles
// 0-3: the axle layer divides them between a front and a rear part, which leave the
// floor between them bare with room on both axles. A late order of 20 cartons by Run Add Pack lands on that
// floor, every limit kept. Before, it found no room in the lorry (the machines' tops carry no carton).
TEST(WholePlanTest, ALateOrderLandsOnTheFloorBetweenTheAxlePartsOfLoosePieces) {
    ZEFA::initZEFA();
    for (const uint16_t principle : {0, 1, 2, 3}) {
        SCOPED_TRACE("principle " + std::to_string(principle));
        const Ptr<Objective> o = machinesLorryTask(principle);
        Ptr<Solution> plan;
        const PlanAudit planned = planAudited(*o, false, &plan);
        for (const std::string& fault : planned.faults)
            ADD_FAILURE() << fault;
        ASSERT_EQ(planned.loadedPieces, 6u);
        const PackResultElement* before = loadedVehicle(*plan, "Axle lorry");
        ASSERT_TRUE(before);
        std::pair<int64_t, int64_t> between{0, 0};
        for (const auto& stretch : bareStretches(*before))
            if (stretch.second - stretch.first > between.second - between.first)
                between = stretch;
        ASSERT_GE(between.second - between.first, 2000)
            << "the machines leave no bare floor between the parts";

        const Ptr<Objective> late = planObjective(QUOBEL_DEFAULT_ALG_FILE);
        addPlanGoods(*late, {"Carton", 600, 500, 500, 20, 10.0});
        Ptr<Solution> added;
        const PlanAudit audit = addPackAudited(plan, planned, *late, false, nullptr, nullptr, &added);
        for (const std::string& fault : audit.faults)
            ADD_FAILURE() << fault;
        EXPECT_EQ(audit.loaded.count("Carton") ? audit.loaded.at("Carton") : 0u, 20u);
        const PackResultElement* after = added ? loadedVehicle(*added, "Axle lorry") : nullptr;
        ASSERT_TRUE(after);
        for (const JudgedBox& b : judgedBoxes(*after->packManager())) {
            if (b.item == "Carton") {
                EXPECT_TRUE(b.lo[0] >= between.first && b.hi[0] <= between.second) << describe(b);
            }
        }
    }
}

// The lorry above with its six machines and 150 cartons of 25 kg, pallets off, under the principles 0-3: the
// axle layer divides the load between a front and a rear part and adds what more the axles take, so the
// floor audit finds no place for a carton of the rest within the payload and both axles by the lever rule.
// Before, an empty vehicle's division got no add of its own: a carton still fitted the floor between the
// parts, at 2.1-2.7 m, until a Run Add Pack.
TEST(WholePlanTest, TheAddsOfADivisionOfLoosePiecesReachTheFloorBetweenItsParts) {
    ZEFA::initZEFA();
    for (const uint16_t principle : {0, 1, 2, 3}) {
        SCOPED_TRACE("principle " + std::to_string(principle));
        const Ptr<Objective> o = machinesLorryTask(principle);
        addPlanGoods(*o, {"Carton", 600, 500, 500, 150, 25.0});
        Ptr<Solution> plan;
        const PlanAudit planned = planAudited(*o, false, &plan);
        for (const std::string& fault : planned.faults)
            ADD_FAILURE() << fault;
        ASSERT_TRUE(loadedVehicle(*plan, "Axle lorry"));
        for (const std::string& fault : floorFaults(*plan))
            ADD_FAILURE() << fault;
    }
}

// Generated tasks whose vehicles with axle limits (a semi-trailer on its king-pin and the 7.5 t lorry)
// take loose pieces only, machines of 0.8-2.5 t among them, while the pallets go into a lorry without
// axle limits: each plan passes the audit, and a Run Add Pack of its rest loads nothing more. Before,
// such a vehicle's first load stood at its front wall, as much as the front axle took, and the rest held
// machines the back of it could carry.
TEST(WholePlanTest, VehiclesWithAxlesTakingLoosePiecesOnlyLeaveNothingTheyCouldCarry) {
    ZEFA::initZEFA();
    const std::pair<uint32_t, uint16_t> cases[] = {{100043, 2}, {100076, 3}, {100137, 0}};
    for (const auto& [seed, principle] : cases) {
        const PlanScenario scenario = looseAxleScenario(seed, principle, 0);
        SCOPED_TRACE(planScenarioName(scenario));
        expectSound(plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE));
    }
}

// A generated task with a group of incompatible items (kind 1) among odd axles (a lorry whose back axle
// has no limit, one whose axles stand behind its body), at level 1: the plan, audited with its floor,
// leaves no member of the group that the bare floor of a vehicle holding that member takes, and a Run
// Add Pack of its rest loads nothing more. Before, 10 cartons of the group were left, which a Run Add
// Pack of the rest stood on the floor of the lorry that held their kind.
TEST(WholePlanTest, MembersOfIncompatibleGroupsJoinTheirKindOnBareFloors) {
    ZEFA::initZEFA();
    const PlanScenario scenario = oddAxleScenario(120077, 0, 1, false);
    SCOPED_TRACE(planScenarioName(scenario));
    expectSound(plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE));
}

// Generated tasks of odd axles whose rest held whole sets of a group, or pieces beside such sets, that a
// Run Add Pack of the rest loaded: 41 pieces of a group's sets (a centre-axle trailer, principle 1), 2
// heavy pieces (pallets, principle 0), 5 cartons of a group's sets at level 1 (principle 3), and members
// of groups of incompatible items that no load held: 6 cartons of a kind-1 group (principle 3), 18 of a
// kind-2 group (pallets, principle 2). Each plan passes the audit within its axles and its groups' kinds,
// a Run Add Pack of its rest loads nothing more, and what is left keeps the groups the task gave it (seed
// 300006 with pallets, principle 2, whose rest the last step packs again where the loads hold its groups).
TEST(WholePlanTest, ARestWithWholeSetsLeavesNothingARunAddPackLoads) {
    ZEFA::initZEFA();
    struct Case {
        uint32_t seed;
        uint16_t principle;
        uint32_t speed;
        bool pallets;
    };
    for (const Case& c : {Case{300014, 1, 0, false}, Case{300197, 0, 0, true}, Case{301020, 3, 1, false},
                          Case{300006, 2, 0, true}, Case{305720, 3, 0, false}, Case{305635, 2, 0, true}}) {
        const PlanScenario scenario = oddAxleScenario(c.seed, c.principle, c.speed, c.pallets);
        SCOPED_TRACE(planScenarioName(scenario));
        Ptr<Solution> plan;
        expectSound(plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE, &plan));
        ASSERT_TRUE(plan && plan->rest && plan->rest->items());
        const Ptr<Objective> task = scenarioTask(scenario, 0, QUOBEL_DEFAULT_ALG_FILE);
        std::map<std::string, uint32_t> given;
        for (const Ptr<IItem>& item : *task->items())
            given[item->name()] = item->group(PackAlgParam(task->alg.get()));
        for (const Ptr<IItem>& item : *plan->rest->items())
            EXPECT_EQ(item->group(PackAlgParam(plan->alg.get())), given[item->name()]) << item->name();
    }
}

// A generated task of odd axles (principle 0, level 0) whose centre-axle trailer stood two stacks of
// layers side by side on a block of fragile cartons (fragility 4): each stack held three layers of the
// carton, and the carton under both was under five. The plan keeps every piece's fragility.
TEST(WholePlanTest, StacksSideBySideKeepTheFragilityOfTheBoxUnderBoth) {
    ZEFA::initZEFA();
    const PlanScenario scenario = oddAxleScenario(332025, 0, 0, false);
    SCOPED_TRACE(planScenarioName(scenario));
    expectSound(plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE));
}

// A semi-trailer alone with axle limits, 12 pallets, 9 machines of 1.2-3 t and 412 pieces with tool boxes
// of fragility 2 and glass crates of fragility 1, orders off, level 0, under the principles 0 and 1: the
// plan and the Run Add Pack of its rest onto it keep every piece's fragility and every other rule the audit
// judges. Before, the Run Add Pack stood a tool box under two layers of its kind.
class FragileRestTest : public ::testing::TestWithParam<int> {};

TEST_P(FragileRestTest, TheRunAddPackOfTheRestKeepsFragility) {
    Ptr<Solution> plan;
    const PlanAudit audit = dataFilePlan("semi-pallets-machines.kbx", plan, false, GetParam());
    ASSERT_TRUE(plan);
    EXPECT_GT(audit.loadedPieces, 0u);
    for (const std::string& fault : audit.faults)
        ADD_FAILURE() << "plan: " << fault;
    for (const std::string& fault : restAudited(plan, audit, false).faults)
        ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(WholePlanTest, FragileRestTest, ::testing::Values(0, 1));

} // namespace
namespace {

// Two orders in the 7.5 t lorry with its axle limits, compaction and axles in force: the orders pass
// packs with the axle control off, so the compaction layer compacts each order; without orders the
// axles hold and compaction is skipped. The run's checks ask about compaction only in the second case.
TEST(WholePlanTest, OrdersInAnAxleLorryAreCompacted) {
    ZEFA::initZEFA();
    for (const bool orders : {false, true}) {
        SCOPED_TRACE(orders ? "orders" : "no orders");
        const Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
        o->vehicles()->push_back(planLorry75(*o, 1));
        for (const uint32_t order : {1u, 2u}) {
            PlanGoods carton{"Carton " + std::to_string(order), 600, 400, 400, 20, 10.0};
            carton.order = order;
            addPlanGoods(*o, carton);
        }
        o->alg->setParam(3, orders, 0);
        o->alg->setParam(7, true, 0);
        o->alg->setParam(6, false, 0);
        o->alg->setParam(5, true, 0);
        Ptr<Solution> s = o->newSolution("plan");
        const Ptr<RecordingLogger> log(new RecordingLogger);
        s->attached = log;
        s->run();
        s->attached = nullptr;
        const auto logged = [&log](const char* text) {
            return std::any_of(log->lines.begin(), log->lines.end(), [text](const std::string& line) {
                return line.find(text) != std::string::npos;
            });
        };
        EXPECT_EQ(logged("PACK-COMP: SKIP!"), !orders);
        EXPECT_EQ(logged("PACK-COMPACT: end of compact packing"), orders);
    }
}

} // namespace

// A covered wagon's load compacted across its width by the rows principles: the layers over a row under
// the round roof stay inside the car, over block rows of cartons and over simple rows of cartons on
// floor-only drums.
TEST(WholePlanTest, RowsCompactedAcrossAFreightCarKeepTheirRoofLayersInside) {
    ZEFA::initZEFA();
    const auto cartons = [](Objective& o) { addPlanGoods(o, {"carton", 670, 220, 340, 19, 35.0}); };
    const auto onDrums = [](Objective& o) {
        addPlanGoods(o, {"carton", 460, 360, 450, 9, 9.0});
        setPlanLoads(dynamic_cast<Item3dImpl&>(*o.items()->back()), 39.0, 43.0, 45.0);
        addPlanGoods(o, {"drum", 660, 660, 200, 4, 9.0});
        auto& drum = dynamic_cast<Item3dImpl&>(*o.items()->back());
        makeRound(drum, 0, false);
        drum.only4bottom_value = 1;
    };
    const struct {
        const char* name;
        std::function<void(Objective&)> goods;
        uint16_t principle;
    } cases[] = {{"cartons", cartons, 256},
                 {"cartons", cartons, 257},
                 {"cartons", cartons, 258},
                 {"cartons on drums", onDrums, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", principle " + std::to_string(c.principle));
        const Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
        o->vehicles()->push_back(planWagon(QUOBEL_DEFAULT_ALG_FILE, true));
        c.goods(*o);
        dynamic_cast<AlgParam&>(*o->alg).setPackPrinciple(c.principle);
        o->alg->setParam(5, true, 1);
        const PlanAudit planned = planAudited(*o, false);
        for (const std::string& fault : planned.faults)
            ADD_FAILURE() << fault;
        EXPECT_EQ(planned.loadedPieces, planned.givenPieces);
    }
}

// Generated tasks in the covered wagon without its roof, compacted across its width by a rows principle:
// the rows laid across the narrowed car stay as laid when the car is loaded on at another width, so
// nothing of theirs is lost when the plan is copied for a Run Add Pack of its rest and no row stacked on
// them stands over nothing.
TEST(WholePlanTest, RowsCompactedAcrossAFreightCarStayAsLaidWhenTheCarIsLoadedOn) {
    ZEFA::initZEFA();
    for (const uint32_t seed : {34u, 37u}) {
        PlanScenario scenario = sweepScenario(seed);
        scenario.limits = true;
        scenario.round = true;
        scenario.principle = 256;
        scenario.fleet = PlanScenario::openWagon;
        scenario.palletsOnly = false;
        scenario.settings.push_back({5, true, 1});
        SCOPED_TRACE(planScenarioName(scenario));
        expectSound(plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE));
    }
}

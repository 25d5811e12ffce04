// The task of a new user's first day through the program's calculation: two 7.5 t lorries and a 20'
// container, ten EUR pallets, 140 pieces in two groups of orders 1 and 2. A limited pallet stock loads
// as an unlimited one while it lasts, with orders on or off, and ends at the stock less the pallets in
// the vehicles; Run Add Pack passes the result check, never loads onto the record of a pallet that
// stands in a lorry, numbers the pallets it brings after the plan's, and its page's task holds the
// pieces the plan loaded and those added; it adds of each row of the tables only what the plan does
// not already hold, and its task and report list each row once. A plan or Run Add Pack cut by its
// deadline or a stop while it loads pallets leaves the stock less the pallets it holds, and every piece
// loaded or left.

#include "engine/task/InitZefa.h"
#include "engine/task/Report.h"
#include "support/FixedClock.h"
#include "support/PlanScenarios.h"
#include "support/SolutionFixtures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

using namespace testsupport;

namespace {

class PalletStockPlanTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZEFA::initZEFA(); }
};

// The vehicle and pallet rows the task section of a solution's report lists, as "name quantity".
std::vector<std::string> reportedTaskRows(const Ptr<Solution>& solution) {
    Ptr<Report> report(new Report);
    report->sol = solution;
    report->tsk->show = true;
    report->tsk->report = "<%vehicles%><%pallets%>";
    for (const Ptr<ReportTskVeh>& table : {report->tsk->veh, report->tsk->pal}) {
        table->header = table->footer = "";
        table->report = "<%name%> <%quantity%>\n";
    }
    std::vector<std::string> rows;
    std::istringstream text(report->value("task"));
    for (std::string row; std::getline(text, row);)
        rows.push_back(row);
    return rows;
}

TEST_F(PalletStockPlanTest, TenPalletsLoadAsAnUnlimitedStockWithOrdersOnAndOff) {
    for (bool orders : {true, false}) {
        SCOPED_TRACE(orders ? "orders on" : "orders off");
        const ScenarioRun unlimited = runFirstDay(QUOBEL_DEFAULT_ALG_FILE, orders, 4294967295u);
        ASSERT_LE(unlimited.plan.palletsInVehicles, 10u);
        const ScenarioRun limited = runFirstDay(QUOBEL_DEFAULT_ALG_FILE, orders, 10);
        // The audit holds the stock left to ten less the pallets in the vehicles.
        EXPECT_EQ(faultsOf(limited.plan), "");
        EXPECT_EQ(limited.plan.loadedPieces, unlimited.plan.loadedPieces);
        // Run Add Pack with small cartons beside the pallets' loads and heavy ones.
        EXPECT_EQ(faultsOf(limited.added), "");
        EXPECT_EQ(limited.added.status, solDone);
        EXPECT_EQ(faultsOf(unlimited.added), "");
    }
}

// A lorry carries one pallet with a 1.5 t press; the cartons added are more than its tonnage takes.
// The pallet's record could take them, but no vehicle would carry them there.
TEST_F(PalletStockPlanTest, RunAddPackNeverLoadsOntoTheRecordOfAPalletInALorry) {
    const Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    o->vehicles()->push_back(planLorry75(*o, 1));
    planPallet(*o, "EUR pallet", 1200, 800, 10);
    addPlanGoods(*o, {"Press", 400, 300, 300, 1, 1500.0});
    Ptr<Solution> plan;
    const PlanAudit planned = planAudited(*o, false, &plan);
    ASSERT_EQ(plan->size(), 2u);
    ASSERT_TRUE(plan->back()->isPallet());

    const Ptr<Objective> second = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    second->vehicles()->push_back(planLorry75(*second, 1));
    planPallet(*second, "EUR pallet", 1200, 800, 10);
    addPlanGoods(*second, {"Small carton", 300, 200, 200, 60, 40.0});
    const PlanAudit added = addPackAudited(plan, planned, *second, false);
    EXPECT_EQ(faultsOf(added), "");
    EXPECT_EQ(added.status, solDone);
}

// Under pallet use 1 a lorry holding the plan's pallets takes pallets only: a Run Add Pack of a task with
// no pallet rows stands no piece beside them, and one of a task with pallet rows and no vehicle rows
// brings its pallets into the lorry.
TEST_F(PalletStockPlanTest, RunAddPackOntoPalletsInALorryAddsPalletsOnly) {
    const Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    o->vehicles()->push_back(planLorry72(*o, 1));
    planPallet(*o, "EUR pallet", 1200, 800, 10);
    addPlanGoods(*o, {"Carton", 600, 400, 400, 12, 12.0});
    Ptr<Solution> plan;
    const PlanAudit planned = planAudited(*o, false, &plan);
    ASSERT_EQ(faultsOf(planned), "");
    ASSERT_GT(planned.palletsInVehicles, 0u);

    const Ptr<Objective> loose = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    loose->vehicles()->push_back(planLorry72(*loose, 2));
    addPlanGoods(*loose, {"Small carton", 300, 200, 200, 20, 4.0});
    const PlanAudit looseAdded = addPackAudited(plan, planned, *loose, false);
    EXPECT_EQ(faultsOf(looseAdded), "");
    EXPECT_EQ(looseAdded.palletsInVehicles, planned.palletsInVehicles);

    const Ptr<Objective> pallets = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    planPallet(*pallets, "EUR pallet", 1200, 800, 10);
    addPlanGoods(*pallets, {"Small carton", 300, 200, 200, 20, 4.0});
    const PlanAudit palletsAdded = addPackAudited(plan, planned, *pallets, false);
    EXPECT_EQ(faultsOf(palletsAdded), "");
    EXPECT_EQ(palletsAdded.loadedPieces, planned.loadedPieces + 20);
}

// The task of the page Run Add Pack opens holds the pieces of the plan and those added, whether the plan
// loaded them into vehicles or onto pallets standing alone.
TEST_F(PalletStockPlanTest, RunAddPackKeepsThePlansPiecesInItsTask) {
    for (const PlanScenario& scenario : planScenarios()) {
        if (!scenario.palletsOnly && scenario.seed != 1)
            continue;
        SCOPED_TRACE(planScenarioName(scenario));
        Ptr<Solution> plan;
        const PlanAudit planned =
            planAudited(*scenarioTask(scenario, 0, QUOBEL_DEFAULT_ALG_FILE), scenario.palletsOnly, &plan);
        ASSERT_GT(planned.loadedPieces, 0u);
        const Ptr<Objective> other = scenarioTask(scenario, 1, QUOBEL_DEFAULT_ALG_FILE);
        PieceCounts expected = planned.loaded;
        for (const auto& [name, n] : taskPieces(other->items()))
            expected[name] += n;
        const Ptr<Solution> added = newAddPack(plan, *other);
        ASSERT_TRUE(added->task);
        EXPECT_EQ(taskPieces(added->task->items()), expected);
    }
}

// The pallets Run Add Pack brings from the added task's row number on after the plan's pallets of that
// row, in a plan with vehicles and in one of pallets only: no two elements of the page share a name,
// and the plan's elements keep theirs.
TEST_F(PalletStockPlanTest, RunAddPackNumbersTheVehiclesItBringsAfterThePlans) {
    auto namesOf = [](const Solution& s) {
        std::vector<std::string> names;
        for (const Ptr<PackResultElement>& e : s)
            if (e)
                names.push_back(e->name());
        return names;
    };
    const PlanScenario& palletsOnly = planScenarios().at(4);
    ASSERT_TRUE(palletsOnly.palletsOnly);
    for (bool firstDay : {true, false}) {
        SCOPED_TRACE(firstDay ? "the first-day task" : planScenarioName(palletsOnly));
        const Ptr<Objective> first = firstDay ? firstDayTask(QUOBEL_DEFAULT_ALG_FILE, true)
                                              : scenarioTask(palletsOnly, 0, QUOBEL_DEFAULT_ALG_FILE);
        Ptr<Solution> plan;
        planAudited(*first, !firstDay, &plan);
        const std::vector<std::string> before = namesOf(*plan);
        const Ptr<Objective> second = firstDay ? firstDayTask(QUOBEL_DEFAULT_ALG_FILE, true)
                                               : scenarioTask(palletsOnly, 1, QUOBEL_DEFAULT_ALG_FILE);
        if (firstDay) {
            // The rows again, with more of them than the plan holds, so that there is more to bring.
            second->vehicles()->front()->setQuantity(3);
            second->pallets()->front()->setQuantity(20);
            second->items()->clear();
            addPlanGoods(*second, {"Small carton", 200, 200, 150, 60, 2.0});
            addPlanGoods(*second, {"Heavy carton", 300, 300, 300, 20, 200.0});
        }
        const Ptr<Solution> added = newAddPack(plan, *second);
        runPlan(*added);
        std::vector<std::string> after = namesOf(*added);
        ASSERT_GT(after.size(), before.size());
        for (const std::string& name : before)
            EXPECT_NE(std::find(after.begin(), after.end(), name), after.end()) << name;
        std::sort(after.begin(), after.end());
        const auto twin = std::adjacent_find(after.begin(), after.end());
        EXPECT_EQ(twin == after.end() ? std::string() : *twin, "") << "a name two elements share";
    }
}

// A van, two EUR pallets and one industrial pallet, all used by a plan of more cartons than they
// take; then Run Add Pack of 40 crates with the same tables, and with tables that bring a lorry and a
// pallet type of their own besides. Each row of the added task's tables, counted by name over the
// plan and its Run Add Pack together, holds no more than its quantity, and the rest lists what is
// left of it; the new rows are used.
TEST_F(PalletStockPlanTest, RunAddPackAddsOfEachRowOnlyWhatThePlanLeft) {
    auto tables = [](Objective& o, bool newRows) {
        o.vehicles()->push_back(planVehicle(o, 1, "Van", 3000, 2000, 2000, 5000.0, 1));
        planPallet(o, "EUR", 1200, 800, 2, 1000);
        planPallet(o, "industrial", 1200, 1000, 1, 1000);
        if (newRows) {
            o.vehicles()->push_back(planLorry72(o, 1));
            planPallet(o, "half", 800, 600, 3, 1000);
        }
        o.alg->setParam(6, true, 2);
    };
    const Ptr<Objective> first = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    tables(*first, false);
    addPlanGoods(*first, {"Carton", 400, 300, 300, 500, 8.0});
    Ptr<Solution> plan;
    const PlanAudit planned = planAudited(*first, false, &plan);
    ASSERT_EQ(faultsOf(planned), "");
    ASSERT_EQ(planned.palletsInVehicles, 3u);
    ASSERT_GT(plan->rest->items()->availableQuantity(), 0u);

    for (bool newRows : {false, true}) {
        SCOPED_TRACE(newRows ? "tables with new rows" : "the same tables");
        const Ptr<Objective> second = planObjective(QUOBEL_DEFAULT_ALG_FILE);
        tables(*second, newRows);
        addPlanGoods(*second, {"Crate", 600, 400, 400, 40, 12.0});
        Ptr<Solution> added = newAddPack(plan, *second);
        const StockCounts stocks = stockCounts(*added);
        runPlan(*added);
        PieceCounts given = planned.loaded;
        given["Crate"] += 40;
        EXPECT_EQ(faultsOf(auditPlan(*added, given, stocks, false)), "");

        std::map<std::string, uint32_t> held;
        for (const Ptr<PackResultElement>& e : *added)
            if (e && e->vehicle_value)
                held[e->vehicle_value->name()] += e->quantity();
        for (const Ptr<VehicleList>& rows : {second->vehicles(), second->pallets()})
            for (const Ptr<IVehicle>& row : *rows) {
                SCOPED_TRACE(row->name());
                EXPECT_LE(held[row->name()], row->quantity());
                const Ptr<VehicleList> left =
                    row->isPallet() ? added->rest->pallets() : added->rest->vehicles();
                const auto& entries = left->container();
                const auto same = std::find_if(entries.begin(), entries.end(), [&](const Ptr<IVehicle>& v) {
                    return v && v->name() == row->name();
                });
                ASSERT_NE(same, entries.end());
                EXPECT_EQ((*same)->quantity() + held[row->name()], row->quantity());
            }
        if (newRows) {
            EXPECT_EQ(held["Lorry 7.2 m"], 1u);
            EXPECT_GT(held["half"], 0u);
        }
        // The page's report lists in its task each row once, with the row's quantity: what the page
        // holds of it and what its rest has left together.
        std::vector<std::string> rows;
        for (const Ptr<VehicleList>& list : {second->vehicles(), second->pallets()})
            for (const Ptr<IVehicle>& row : *list)
                rows.push_back(row->name() + " " + std::to_string(row->quantity()));
        EXPECT_EQ(reportedTaskRows(added), rows);
    }
}

// A plan that loaded nothing: Run Add Pack calculates the plan's task and the added one anew, with the
// vehicles of the tables it runs with, not those beside the plan's rows again.
TEST_F(PalletStockPlanTest, RunAddPackOntoAnEmptyPlanTakesTheFleetOnce) {
    auto withVan = [](const PlanGoods& goods) {
        const Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
        o->vehicles()->push_back(planVehicle(*o, 1, "Van", 3000, 2000, 2000, 5000.0, 1));
        addPlanGoods(*o, goods);
        return o;
    };
    Ptr<Solution> plan = newPlan(*withVan({"Huge", 5000, 5000, 5000, 1, 8.0}));
    runPlan(*plan);
    ASSERT_TRUE(plan->empty());
    const Ptr<Solution> added = newAddPack(plan, *withVan({"Crate", 600, 400, 400, 40, 12.0}));
    std::vector<std::string> fleet;
    for (const Ptr<IVehicle>& v : *added->rest->vehicles())
        fleet.push_back(v->name() + " " + std::to_string(v->quantity()));
    EXPECT_EQ(fleet, std::vector<std::string>{"Van 1"});
}

// Cuts the calculation when the process step of the path (its names from the outermost, "/" between)
// begins or ends for the nth time: by the deadline, which the clock passes, or by a stop, which every
// later line raises as the calculation thread's logger does.
class CutLogger : public StoppingLogger {
public:
    enum How { deadlineAtStart, stopAtStart, stopAtEnd };
    CutLogger(std::string path, int nth, How how) : path_("/" + std::move(path)), nth_(nth), how_(how) {}
    void startProc(const std::string& name, double part) override {
        StoppingLogger::startProc(name, part);
        open_ += "/" + name;
        if (how_ != stopAtEnd && reached()) {
            if (how_ == stopAtStart)
                stopped = true;
            else
                FixedClock::now += 7200;
        }
    }
    bool finishProc() override {
        if (how_ == stopAtEnd && reached())
            stopped = true;
        open_.erase(std::min(open_.size(), open_.rfind('/')));
        return StoppingLogger::finishProc();
    }
    bool cut = false;

private:
    // The step of the path is open, for the nth time.
    bool reached() {
        const bool at = open_.size() >= path_.size() &&
                        open_.compare(open_.size() - path_.size(), path_.size(), path_) == 0;
        if (!at || ++seen_ != nth_)
            return false;
        cut = true;
        return true;
    }
    std::string path_;
    std::string open_;
    int nth_;
    int seen_ = 0;
    How how_;
};

struct CutCase {
    const char* name;
    bool addPack;
    const char* path;
    int nth;
    CutLogger::How how;
};

// Runs the calculation with a deadline an hour on, cut as the logger cuts it, as the calculation thread
// runs it: a stopped calculation is marked cancelled.
void runCut(Solution& s, const Ptr<CutLogger>& logger) {
    s.limitTime(3600);
    s.attached = logger;
    try {
        s.run();
    } catch (const KBXTerminated&) {
        s.markCanceled();
    }
    s.attached = nullptr;
}

// The first-day task with a stock of four EUR pallets, then Run Add Pack of cartons and crates with a
// stock of twenty, cut while pallets are built, loaded into a vehicle, or the loose pieces packed around
// them, and at the end of a vehicle's loading.
TEST_F(PalletStockPlanTest, ACutRunLeavesTheStockLessThePalletsItHoldsAndEveryPiece) {
    const FixedClock clock;
    const CutCase cases[] = {
        {"deadline while pallets are built", false, "PAL1", 3, CutLogger::deadlineAtStart},
        {"stop while pallets go into the vehicle", false, "PAL3", 1, CutLogger::stopAtStart},
        {"deadline around the pallets", false, "PAL4", 2, CutLogger::deadlineAtStart},
        {"stop at the end of a vehicle's loading", false, "RUN/PCK/PCK-V", 1, CutLogger::stopAtEnd},
        {"Run Add Pack, deadline while pallets go into a vehicle", true, "PAL3", 1,
         CutLogger::deadlineAtStart},
        {"Run Add Pack, stop around the pallets", true, "PAL4", 1, CutLogger::stopAtStart},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Ptr<Objective> first = firstDayTask(QUOBEL_DEFAULT_ALG_FILE, true);
        first->pallets()->front()->setQuantity(4);
        Ptr<Solution> s = newPlan(*first);
        PieceCounts given = taskPieces(first->items());
        Ptr<Objective> tables = first;
        // The plan Run Add Pack goes onto.
        Ptr<Solution> plan;
        if (c.addPack) {
            const PlanAudit planned = planAudited(*first, false, &plan);
            ASSERT_EQ(faultsOf(planned), "");
            tables = firstDayTask(QUOBEL_DEFAULT_ALG_FILE, true);
            tables->pallets()->front()->setQuantity(20);
            tables->items()->clear();
            addPlanGoods(*tables, {"Small carton", 200, 200, 150, 60, 2.0});
            addPlanGoods(*tables, {"Crate", 600, 400, 400, 40, 12.0});
            given = planned.loaded;
            for (const auto& [name, n] : taskPieces(tables->items()))
                given[name] += n;
            s = newAddPack(plan, *tables);
        }
        const StockCounts stocks = stockCounts(*s);
        const Ptr<CutLogger> logger(new CutLogger(c.path, c.nth, c.how));
        runCut(*s, logger);
        ASSERT_TRUE(logger->cut);
        const bool deadline = c.how == CutLogger::deadlineAtStart;
        EXPECT_EQ(s->status(), deadline ? solTimeout : solCanceled);
        EXPECT_EQ(faultsOf(auditWithFleet(*s, given, stocks, *tables->tsk, plan.get(), false)),
                  deadline ? "status 11\n" : "");
    }
}

} // namespace

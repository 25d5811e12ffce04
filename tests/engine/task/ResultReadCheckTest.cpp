// Results from outside (a results file, the results of a task file) are checked before they are shown:
// what no calculation of the program leaves behind, finished or stopped part way, is refused, naming the
// file, and the stored solutions stay as they were; a whole task leaves out only the results that fail.
// A plan of pallets only is checked as one with vehicles.
#include "engine/model/items/ItemType.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/InitZefa.h"
#include "engine/task/KBXTerminated.h"
#include "engine/task/Objective.h"
#include "engine/task/Solution.h"
#include "framework/documents/ReadReport.h"
#include "framework/util/CalendarClock.h"
#include "support/NestedPallets.h"
#include "support/PlanScenarios.h"
#include "support/TempDir.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using testsupport::TempDir;

namespace {

// A lorry loaded with cartons by the built-in algorithm, saved as a results file.
class ResultReadCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        initZEFA();
        task->newTask();
        Ptr<IVehicle> lorry = createVehicle(1, nullptr);
        lorry->setName("lorry");
        lorry->setQuantity(1);
        lorry->setSize(0, 6000);
        lorry->setSize(1, 2400);
        lorry->setSize(2, 2400);
        task->vehicles()->push_back(lorry);
        Ptr<IItem3d> carton = task->newItem();
        auto* type = dynamic_cast<ItemType*>(carton.get());
        type->name_value = "carton";
        type->size_value[0] = 600;
        type->size_value[1] = 400;
        type->size_value[2] = 400;
        carton->setQuantity(40);
        task->items()->push_back(carton);
        solved = task->newSolution("plan");
        solved->limitTime(600);
        solved->run();
        ASSERT_EQ(solved->status(), solDone);
        ASSERT_EQ(task->saveFile(file.c_str(), dataSolution, solved, 1), streamOk);
    }

    // The error with which the results file of this text is refused, the stored solutions kept; empty
    // when the file opens.
    std::string refusal(const std::string& text) {
        TempDir::write(file, text);
        Ptr<Objective> o(new Objective);
        Ptr<Solution> kept(new Solution);
        o->addSolution(kept);
        const StreamResult result = o->loadFile(file.c_str(), 0);
        if (result == -dataSolution)
            return "";
        EXPECT_EQ(result, streamIOError);
        EXPECT_EQ(o->solutions.size(), 1u);
        EXPECT_EQ(o->solutions.front().get(), static_cast<IStorage*>(kept.get()));
        const std::vector<ReadReport::Entry>& entries = o->loadReport()->entries();
        auto error = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.error; });
        if (error == entries.end())
            return "no error";
        EXPECT_EQ(error->key, "ResultCheck");
        return error->text;
    }

    TempDir dir;
    std::string file = dir.file("result.kbr");
    Ptr<Objective> task{new Objective};
    Ptr<Solution> solved;
};

// The file's text with the first `from` after the markers (each found after the one before) replaced.
std::string changed(std::string text, const std::vector<std::string>& markers, const std::string& from,
                    const std::string& to) {
    size_t at = 0;
    for (const std::string& marker : markers)
        at = text.find(marker, at);
    at = text.find(from, at);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The saved result with the first box moved along the length.
std::string boxAt(const std::string& text, const std::string& x) {
    return changed(text, {"storage=\"BoxPos3dImpl\"", "name=\"pos_value\""}, "<element>0<",
                   "<element>" + x + "<");
}

// The saved result with its block's three amounts replaced.
std::string blockOf(std::string text, const std::vector<std::string>& amounts) {
    size_t at = text.find("amount_value");
    for (const std::string& amount : amounts) {
        at = text.find("<element>", at) + 9;
        const size_t end = text.find('<', at);
        text.replace(at, end - at, amount);
        at += amount.size();
    }
    return text;
}

TEST_F(ResultReadCheckTest, ACalculatedResultReadsBack) {
    Ptr<Objective> read(new Objective);
    ASSERT_EQ(read->loadFile(file.c_str(), 0), -dataSolution);
    ASSERT_EQ(read->solutions.size(), 1u);
    EXPECT_EQ(dynamic_cast<Solution&>(*read->solutions.front()).readFault(), "");
}

TEST_F(ResultReadCheckTest, WhatNoCalculationLeavesIsRefused) {
    const std::string saved = TempDir::read(file);
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"a box beyond its vehicle", boxAt(saved, "2000000000"),
         "The box of \"carton[4:2:5]\" at (2000000000, 0, 0) lies outside \"lorry\"."},
        {"a block of 10^15 pieces", blockOf(saved, {"100000", "100000", "100000"}),
         "A block of \"carton[100000:100000:100000]\" holds more pieces than a calculation counts."},
        {"a block of no pieces", blockOf(saved, {"4", "0", "5"}),
         "A block of \"carton[4:0:5]\" holds no pieces."},
        {"a finished result whose pieces do not add up", blockOf(saved, {"4", "2", "4"}),
         "The result does not pass the result check: its boxes or its pieces do not agree with its task."},
        {"a loaded vehicle standing for 4294967295 vehicles",
         changed(saved, {"name=\"elements\""}, "name=\"quantity_value\">1<",
                 "name=\"quantity_value\">4294967295<"),
         "\"lorry\" stands for more than 2147483647 vehicles of the result."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal(c.text), "\"" + file + "\": " + c.reason);
    }
}

// A result whose calculation did not finish (cancelled, stopped by a failure or its time) is a part of a
// plan: it may load fewer pieces than its task without the rest holding the others, but no more than the
// task holds.
TEST_F(ResultReadCheckTest, AnUnfinishedResultLoadsNoMoreThanItsTask) {
    const std::string saved = TempDir::read(file);
    const std::string checkFailed =
        "The result does not pass the result check: its boxes or its pieces do not agree with its task.";
    for (const int32_t status : {solCanceled, solFailed, solCheckFailed, solTimeout}) {
        SCOPED_TRACE(status);
        const auto withStatus = [&](const std::string& text) {
            return changed(text, {}, "name=\"status_value\">3<",
                           "name=\"status_value\">" + std::to_string(status) + "<");
        };
        EXPECT_EQ(refusal(withStatus(blockOf(saved, {"4", "2", "4"}))), "");
        EXPECT_EQ(refusal(withStatus(blockOf(saved, {"4", "2", "6"}))), "\"" + file + "\": " + checkFailed);
    }
}

// A status that no calculation ends with (new, still running, never set, beyond the codes) is refused
// from a results file and left out of a task file, with the reason.
TEST_F(ResultReadCheckTest, AStatusNoCalculationEndsWithIsRefused) {
    const std::string saved = TempDir::read(file);
    task->addSolution(solved);
    const std::string whole = dir.file("task.kbx");
    ASSERT_EQ(task->saveFile(whole.c_str(), dataWhole, nullptr, 1), streamOk);
    const std::string savedWhole = TempDir::read(whole);
    for (const int32_t status : {-1, 0, 2, 8, 12, 2147483647}) {
        SCOPED_TRACE(status);
        const auto withStatus = [status](const std::string& text) {
            return changed(text, {}, "name=\"status_value\">3<",
                           "name=\"status_value\">" + std::to_string(status) + "<");
        };
        const std::string reason =
            "The result has the status " + std::to_string(status) + ", which no calculation leaves.";
        EXPECT_EQ(refusal(withStatus(saved)), "\"" + file + "\": " + reason);
        TempDir::write(whole, withStatus(savedWhole));
        Ptr<Objective> o(new Objective);
        EXPECT_EQ(o->loadFile(whole.c_str(), dataWhole), streamOk);
        EXPECT_TRUE(o->solutions.empty());
        const std::vector<ReadReport::Entry>& entries = o->loadReport()->entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].key, resultLeftOutKey);
        EXPECT_EQ(entries[0].reason, reason);
    }
}

// The first day's plan from a stock of 100 EUR pallets (`o`, `plan`), and how many of them it holds.
class RestStockReadCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        initZEFA();
        o = testsupport::firstDayTask(QUOBEL_DEFAULT_ALG_FILE, false);
        o->pallets()->front()->setQuantity(100);
        plan = testsupport::newPlan(*o);
        testsupport::runPlan(*plan);
        for (const auto& [type, n] : testsupport::palletsUsed(*plan, false))
            held += n;
        ASSERT_EQ(plan->status(), solDone);
        ASSERT_GT(held, 1u);
    }
    Ptr<Objective> o;
    Ptr<Solution> plan;
    uint32_t held = 0;
};

// The rest of a stored result keeps of each pallet row the task's stock less the pallets the result
// holds, never less than none: the first day's plan with 100 EUR pallets, then a Run Add Pack from a
// table of fewer pallets than the plan holds. A rest that says otherwise is left out of the task file.
TEST_F(RestStockReadCheckTest, ARestWhosePalletStockDisagreesIsLeftOut) {
    const std::string left = std::to_string(100 - held);

    const Ptr<Objective> fewer = testsupport::firstDayTask(QUOBEL_DEFAULT_ALG_FILE, false);
    fewer->pallets()->front()->setQuantity(1);
    const Ptr<Solution> added = testsupport::newAddPack(plan, *fewer);
    testsupport::runPlan(*added);
    EXPECT_EQ(added->readFault(), "");

    const auto restPallets = [](Solution& s) { return s.rest->pallets(); };
    struct Case {
        const char* what;
        std::function<void(Solution&)> edit;
        std::string reason;
    };
    const std::string less = "; the task's stock less the pallets the result holds is ";
    const std::vector<Case> cases = {
        {"as planned", [](Solution&) {}, ""},
        {"one more left", [&](Solution& s) { restPallets(s)->front()->setQuantity(101 - held); },
         "The rest keeps a stock of " + std::to_string(101 - held) + " of pallet \"EUR pallet\"" + less +
             left + "."},
        {"unlimited left", [&](Solution& s) { restPallets(s)->front()->setQuantity(4294967295u); },
         "The rest keeps a stock of unlimited of pallet \"EUR pallet\"" + less + left + "."},
        {"a row the task lacks",
         [&](Solution& s) {
             Ptr<IVehicle> half(cloneAs<IVehicle>(restPallets(s)->front().get(), nullptr));
             half->setName("Half pallet");
             half->setQuantity(3);
             restPallets(s)->push_back(half);
         },
         "The rest keeps a stock of 3 of pallet \"Half pallet\"" + less + "0."},
    };
    TempDir dir;
    const std::string file = dir.file("task.kbx");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ptr<Solution> stored(cloneAs<Solution>(plan.get(), nullptr));
        c.edit(*stored);
        o->solutions.clear();
        o->addSolution(stored);
        ASSERT_EQ(o->saveFile(file.c_str(), dataWhole, nullptr, 1), streamOk);
        Ptr<Objective> read(new Objective);
        EXPECT_EQ(read->loadFile(file.c_str(), dataWhole), streamOk);
        const std::vector<ReadReport::Entry>& entries = read->loadReport()->entries();
        EXPECT_EQ(read->solutions.size(), c.reason.empty() ? 1u : 0u);
        ASSERT_EQ(entries.size(), c.reason.empty() ? 0u : 1u);
        if (!entries.empty()) {
            EXPECT_EQ(entries[0].reason, c.reason);
        }
    }
}

// A result that holds more pallets of a row than the task's stock (one more than the first day's plan
// leaves it) is left out of a task file and refused from a results file, whatever its status, with the
// reason: the rest's stock of none is no stock of -1. A Run Add Pack onto the plan from a table of fewer
// pallets than it holds keeps them, and reads back.
TEST_F(RestStockReadCheckTest, AResultHoldingMorePalletsThanItsStockIsLeftOutOrRefused) {
    const Ptr<Solution> over(cloneAs<Solution>(plan.get(), nullptr));
    over->task->pallets()->front()->setQuantity(held - 1);
    over->rest->pallets()->front()->setQuantity(0);
    const std::string reason = "The rest keeps a stock of 0 of pallet \"EUR pallet\"; the task's stock less "
                               "the pallets the result holds is -1.";

    TempDir dir;
    const std::string whole = dir.file("task.kbx"), results = dir.file("result.kbr");
    o->addSolution(over);
    ASSERT_EQ(o->saveFile(whole.c_str(), dataWhole, nullptr, 1), streamOk);
    ASSERT_EQ(o->saveFile(results.c_str(), dataSolution, over, 1), streamOk);
    const std::string savedWhole = TempDir::read(whole), savedResults = TempDir::read(results);
    for (const int32_t status : {solReady, solDone, solCanceled, solTimeout}) {
        SCOPED_TRACE(status);
        const auto withStatus = [status](const std::string& text) {
            return changed(text, {}, "name=\"status_value\">3<",
                           "name=\"status_value\">" + std::to_string(status) + "<");
        };
        TempDir::write(whole, withStatus(savedWhole));
        Ptr<Objective> task(new Objective);
        EXPECT_EQ(task->loadFile(whole.c_str(), dataWhole), streamOk);
        EXPECT_TRUE(task->solutions.empty());
        const std::vector<ReadReport::Entry>& leftOut = task->loadReport()->entries();
        ASSERT_EQ(leftOut.size(), 1u);
        EXPECT_EQ(leftOut[0].key, resultLeftOutKey);
        EXPECT_EQ(leftOut[0].reason, reason);

        TempDir::write(results, withStatus(savedResults));
        Ptr<Objective> imported(new Objective);
        EXPECT_EQ(imported->loadFile(results.c_str(), 0), streamIOError);
        EXPECT_TRUE(imported->solutions.empty());
        const std::vector<ReadReport::Entry>& refused = imported->loadReport()->entries();
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].key, "ResultCheck");
        EXPECT_EQ(refused[0].text, "\"" + results + "\": " + reason);
    }

    const Ptr<Objective> fewer = testsupport::firstDayTask(QUOBEL_DEFAULT_ALG_FILE, false);
    fewer->pallets()->front()->setQuantity(held - 1);
    const Ptr<Solution> added = testsupport::newAddPack(plan, *fewer);
    testsupport::runPlan(*added);
    ASSERT_EQ(o->saveFile(results.c_str(), dataSolution, added, 1), streamOk);
    Ptr<Objective> read(new Objective);
    EXPECT_EQ(read->loadFile(results.c_str(), 0), -dataSolution);
    EXPECT_EQ(read->solutions.size(), 1u);
}

// The results of a task file taken as results (Import Results) are refused as a results file is. Open of
// the whole task keeps the task and the sound results: one that fails the check is left out with the
// reports on it, each named in a warning with the reason, and a save leaves it out.
TEST_F(ResultReadCheckTest, AStoredResultThatFailsTheCheckIsLeftOutOfTheTask) {
    task->addSolution(solved);
    Ptr<Report> report = task->newReport("on plan");
    report->sol = solved;
    task->addReport(report);
    Ptr<Solution> sound = task->newSolution("second");
    sound->limitTime(600);
    sound->run();
    task->addSolution(sound);
    const std::string whole = dir.file("task.kbx");
    ASSERT_EQ(task->saveFile(whole.c_str(), dataWhole, nullptr, 1), streamOk);
    TempDir::write(whole, boxAt(TempDir::read(whole), "-1"));

    Ptr<Objective> o(new Objective);
    EXPECT_EQ(o->loadFile(whole.c_str(), dataResult), streamIOError);
    EXPECT_TRUE(o->solutions.empty());
    EXPECT_EQ(o->loadReport()->errors(), 1u);

    EXPECT_EQ(o->loadFile(whole.c_str(), dataWhole), streamOk);
    ASSERT_EQ(o->solutions.size(), 1u);
    const auto* kept = dynamic_cast<Solution*>(o->solutions.front().get());
    ASSERT_TRUE(kept && kept->task);
    EXPECT_EQ(kept->task->name(), "second");
    EXPECT_EQ(o->items()->size(), 1u);
    const std::vector<ReadReport::Entry>& entries = o->loadReport()->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_FALSE(entries[0].error);
    EXPECT_EQ(entries[0].key, resultLeftOutKey);
    EXPECT_EQ(entries[0].place, "stored result 1 \"plan\"");
    EXPECT_EQ(entries[0].reason, "The box of \"carton[4:2:5]\" at (-1, 0, 0) lies outside \"lorry\".");

    ASSERT_EQ(o->saveFile(whole.c_str(), dataWhole, nullptr, 1), streamOk);
    Ptr<Objective> saved(new Objective);
    EXPECT_EQ(saved->loadFile(whole.c_str(), dataWhole), streamOk);
    EXPECT_EQ(saved->solutions.size(), 1u);
    EXPECT_TRUE(saved->loadReport()->entries().empty());
}

// Counts the calls a calculation makes of its logger, and the calls at which the result it builds has
// changed its number of loaded vehicles; raises KBXTerminated from call `stopAt` on, as the
// calculation thread's logger does once the run is cancelled.
class StopAtCall : public ILogger {
public:
    StopAtCall(const Solution& watched, uint64_t stopAt)
        : watched_(watched), size_(watched.size()), stopAt_(stopAt) {}
    void message(const std::string&, const std::string&) override { count(); }
    void warning(const std::string&, const std::string&) override { count(); }
    void error(const std::string&, const std::string&) override { count(); }
    void setProgress(double) override { count(); }
    void startProc(const std::string&, double) override { count(); }
    bool finishProc() override {
        count();
        return true;
    }
    unsigned procDepth() override { return 0; }
    void reset() override {}
    void finishProcsTo(const std::string&) override {}
    void setProcDepth(unsigned) override {}
    void countError() override {}

    std::vector<uint64_t> changes;

private:
    void count() {
        ++calls_;
        if (watched_.size() != size_) {
            size_ = watched_.size();
            changes.push_back(calls_);
        }
        if (calls_ >= stopAt_)
            throw KBXTerminated();
    }

    const Solution& watched_;
    size_t size_;
    uint64_t calls_ = 0;
    uint64_t stopAt_;
};

// Runs the calculation, stopped at the logger's call `stopAt` as a cancel stops it (never when 0);
// answers the calls at which its result changed.
std::vector<uint64_t> runStoppedAt(Solution& s, uint64_t stopAt) {
    const Ptr<StopAtCall> logger(new StopAtCall(s, stopAt == 0 ? UINT64_MAX : stopAt));
    s.attached = logger;
    try {
        testsupport::runPlan(s);
    } catch (const KBXTerminated&) {
        s.markCanceled();
    }
    s.attached = nullptr;
    return logger->changes;
}

// Runs cancelled part way, as the user cancels them, are saved with their task and open again without a
// word: whatever a stopped calculation leaves passes the check. Each run is stopped at every point at
// which its result changed, so that each state the result passes through is saved once; plans with
// pallets in vehicles and of pallets only, and Run Add Pack onto them.
TEST(StoppedRunReadTest, CancelledRunsSavedWithTheirTaskOpenAgain) {
    initZEFA();
    TempDir dir;
    const std::string file = dir.file("task.kbx");
    const std::vector<testsupport::PlanScenario>& scenarios = testsupport::planScenarios();
    for (const size_t index : {2, 4, 7, 9}) {
        const testsupport::PlanScenario& scenario = scenarios[index];
        SCOPED_TRACE(testsupport::planScenarioName(scenario));
        const Ptr<Objective> task = testsupport::scenarioTask(scenario, 0, QUOBEL_DEFAULT_ALG_FILE);
        const Ptr<Objective> added = testsupport::scenarioTask(scenario, 1, QUOBEL_DEFAULT_ALG_FILE);
        const Ptr<Solution> plan = testsupport::newPlan(*task);
        const std::vector<uint64_t> planChanges = runStoppedAt(*plan, 0);
        ASSERT_FALSE(plan->empty());
        const std::vector<uint64_t> addChanges = runStoppedAt(*testsupport::newAddPack(plan, *added), 0);
        for (const bool addPack : {false, true})
            for (const uint64_t stopAt : addPack ? addChanges : planChanges) {
                SCOPED_TRACE(std::string(addPack ? "add pack" : "plan") + " stopped at call " +
                             std::to_string(stopAt));
                const Ptr<Solution> s =
                    addPack ? testsupport::newAddPack(plan, *added) : testsupport::newPlan(*task);
                runStoppedAt(*s, stopAt);
                ASSERT_EQ(s->status(), solCanceled);
                task->solutions.clear();
                task->addSolution(s);
                ASSERT_EQ(task->saveFile(file.c_str(), dataWhole, nullptr, 1), streamOk);
                Ptr<Objective> read(new Objective);
                EXPECT_EQ(read->loadFile(file.c_str(), dataWhole), streamOk);
                EXPECT_EQ(read->solutions.size(), 1u);
                for (const ReadReport::Entry& entry : read->loadReport()->entries())
                    ADD_FAILURE() << entry.reason;
            }
    }
}

// A cancelled plan is refused when it loads more of an item than its task holds: the goods in its
// vehicles (those on their pallets too), or on its pallets in a plan of pallets only.
TEST(StoppedRunReadTest, ACancelledPlanLoadingMoreThanItsTaskIsRefused) {
    initZEFA();
    const std::vector<testsupport::PlanScenario>& scenarios = testsupport::planScenarios();
    for (const size_t index : {2, 4}) {
        SCOPED_TRACE(testsupport::planScenarioName(scenarios[index]));
        const Ptr<Objective> task = testsupport::scenarioTask(scenarios[index], 0, QUOBEL_DEFAULT_ALG_FILE);
        const Ptr<Solution> s = testsupport::newPlan(*task);
        testsupport::runPlan(*s);
        s->markCanceled();
        EXPECT_EQ(s->readFault(), "");
        const ItemQMap carried = s->carriedItemQMap();
        ASSERT_FALSE(carried.empty());
        const auto& [item, pieces] = *carried.begin();
        for (const Ptr<IItem>& row : *s->task->items())
            if (row->name() == item->name())
                row->setQuantity(pieces - 1);
        EXPECT_EQ(s->readFault(), "The result does not pass the result check: its boxes or its pieces do not "
                                  "agree with its task.");
    }
}

// A plan of pallets only, three levels of three pallets standing one on another, each level's sharing
// the one loaded pallet below, 27 cartons of 12 kg on pallets of 1,000 kg: it opens without a word from a
// results file and a task file, finished, cancelled or timed out. One whose pieces carried and left do not
// agree with its task, whose pallets carry more than their tonnage, or whose carried pallet holds boxes on
// one another, is refused from the results file and left out of the task file with the result check's
// message, whatever its status.
TEST(PalletsOnlyReadCheckTest, APlanOfPalletsOnlyIsCheckedAsAnyOther) {
    initZEFA();
    TempDir dir;
    const std::vector<std::string> files =
        testsupport::nestedPalletFiles(dir.path(), {"Carton", 600, 400, 400, 4, 12.0}, 0, 1000.0, 3, 3, 27,
                                       testsupport::NestedLayout::stacked);
    ASSERT_EQ(files.size(), 2u);
    const std::string checkFailed =
        "The result does not pass the result check: its boxes or its pieces do not agree with its task.";
    // The lowest pallet's first carton made one of "Crate", an item the rest lists and the task lacks.
    const auto crate = [](std::string text) {
        const std::string item = testsupport::attributeAfter(text, "name=\"elements\"", "<item ref");
        text = changed(
            text, {"name=\"rest\"", "element=\"ilist\">"}, "<item ",
            "<item val=\"999999\" kind=\"box\"><name>Crate</name><length>600</length><width>400</width>"
            "<height>400</height><mass>12</mass><quantity>0</quantity></item><item ");
        return changed(text, {"name=\"elements\""}, "<item ref=\"" + item + "\"", "<item ref=\"999999\"");
    };
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> edit;
        bool sound;
    };
    const std::vector<Case> cases = {
        {"as planned", [](const std::string& text) { return text; }, true},
        {"27 cartons for a task of 26",
         [](const std::string& text) {
             return changed(text, {"name=\"task\""}, "<quantity>27<", "<quantity>26<");
         },
         false},
        {"9 of them of an item the task lacks", crate, false},
        {"27 more left in the rest",
         [](const std::string& text) {
             return changed(text, {"name=\"rest\""}, "<quantity>0<", "<quantity>27<");
         },
         false},
        {"the lowest pallet's first two cartons at one place",
         [](const std::string& text) {
             return changed(text, {}, "<element>400</element></element></element>",
                            "<element>0</element></element></element>");
         },
         false},
        {"cartons of 40 t",
         [](const std::string& text) {
             const std::string mass = testsupport::valueAfter(text, "name=\"rest\"", "mass");
             return changed(text, {"name=\"rest\""}, "<mass>" + mass + "<", "<mass>40000<");
         },
         false},
    };
    for (const Case& c : cases)
        for (const int32_t status : {solDone, solCanceled, solTimeout})
            for (const std::string& file : files) {
                SCOPED_TRACE(std::string(c.what) + ", status " + std::to_string(status) + ", " + file);
                const std::string saved = TempDir::read(file);
                const std::string name =
                    dir.file(file.substr(file.size() - 4) == ".kbr" ? "plan.kbr" : "plan.kbx");
                TempDir::write(name, changed(c.edit(saved), {}, "name=\"status_value\">7<",
                                             "name=\"status_value\">" + std::to_string(status) + "<"));
                Ptr<Objective> read(new Objective);
                const StreamResult result = read->loadFile(name.c_str(), 0);
                const std::vector<ReadReport::Entry>& entries = read->loadReport()->entries();
                if (c.sound) {
                    EXPECT_EQ(read->solutions.size(), 1u);
                    for (const ReadReport::Entry& e : entries)
                        ADD_FAILURE() << e.text;
                    continue;
                }
                EXPECT_TRUE(read->solutions.empty());
                EXPECT_EQ(entries.size(), 1u);
                if (entries.empty())
                    continue;
                if (name.substr(name.size() - 4) == ".kbr") {
                    EXPECT_EQ(result, streamIOError);
                    EXPECT_EQ(entries[0].text, "\"" + name + "\": " + checkFailed);
                } else {
                    EXPECT_EQ(result, streamOk);
                    EXPECT_EQ(entries[0].key, resultLeftOutKey);
                    EXPECT_EQ(entries[0].reason, checkFailed);
                }
            }
}

} // namespace

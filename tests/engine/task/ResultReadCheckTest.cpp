// Results from outside (a results file, the results of a task file) are checked before they are shown:
// what no calculation of the program leaves behind is refused, naming the file, and the stored solutions
// stay as they were; a whole task leaves out only the results that fail.
#include "engine/model/items/ItemType.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"
#include "engine/task/Solution.h"
#include "framework/documents/ReadReport.h"
#include "framework/util/CalendarClock.h"
#include "support/TempDir.h"

#include <algorithm>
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
        solved->startTime = calendarNow();
        solved->deadline = solved->startTime + 600;
        solved->run();
        ASSERT_EQ(solved->status(), solDone);
        ASSERT_EQ(task->saveFile(file.c_str(), dataSolution, solved, 1), streamOk);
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
        TempDir::write(file, c.text);
        Ptr<Objective> o(new Objective);
        Ptr<Solution> kept(new Solution);
        o->addSolution(kept);
        EXPECT_EQ(o->loadFile(file.c_str(), 0), streamIOError);
        ASSERT_EQ(o->solutions.size(), 1u);
        EXPECT_EQ(o->solutions.front().get(), static_cast<IStorage*>(kept.get()));
        const std::vector<ReadReport::Entry>& entries = o->loadReport()->entries();
        auto error = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.error; });
        ASSERT_NE(error, entries.end());
        EXPECT_EQ(error->key, "ResultCheck");
        EXPECT_EQ(error->text, "\"" + file + "\": " + c.reason);
    }
    // A cancelled calculation's result is only checked for what could not be drawn or counted.
    TempDir::write(file, changed(cases[3].text, {}, "name=\"status_value\">3<", "name=\"status_value\">7<"));
    Ptr<Objective> o(new Objective);
    EXPECT_EQ(o->loadFile(file.c_str(), 0), -dataSolution);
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
    sound->startTime = calendarNow();
    sound->deadline = sound->startTime + 600;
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

} // namespace

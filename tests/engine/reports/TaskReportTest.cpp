// The task report: its three tables driven over a task's lists, the rest items and the catalogue.
#include "engine/reports/ReportTsk.h"
#include "support/ReportFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Each test starts from one report joined to one task with two vehicles, one pallet and three
// items, of which B has quantity 0. The fixture swaps the default templates for very short ones,
// so an expected string shows header, rows and footer directly.
class TaskReportTest : public ::testing::Test {
protected:
    TaskReportTest() : report(new ReportTsk), task(new TestTask) {
        task->vehicleList = vehicleListOf({reportVehicle(1, "Truck", 13600, 2450, 2700, 2, 20000.0),
                                           reportVehicle(0, "Box", 6000, 2400, 2400, 0, -1.0)});
        task->palletList = vehicleListOf({reportPallet("Euro", 0, 1000.0)});
        task->itemList = itemListOf({reportItem("A", 100, 100, 100, 10), reportItem("B", 200, 200, 200, 0),
                                     reportItem("C", 300, 300, 300, 5)});
        report->task = task;
        // Each row template ends in a comma, which makes row borders visible in the result. The
        // items row prints index+1, so the row with index 0 is shown as 1.
        report->veh->report = "<%index%>:<%name%>,";
        report->pal->report = "<%index%>:<%name%>:<%kind%>,";
        report->itm->report = "<%index+1%>:<%name%>:<%pack_quantity%>/<%rest_quantity%>,";
        // The brackets tell an empty table, which prints "[]", from a table that prints nothing at
        // all.
        report->veh->header = report->pal->header = report->itm->header = "[";
        report->veh->footer = report->pal->footer = report->itm->footer = "]";
    }
    Ptr<ReportTsk> report;
    Ptr<TestTask> task;
};

TEST_F(TaskReportTest, TablesOfEveryEntry) {
    EXPECT_EQ(report->value("vehicles"), "[0:Truck,1:Box,]");
    EXPECT_EQ(report->value("pallets"), "[0:Euro:Pallet,]");
    // Items of quantity 0 get no row and no number.
    EXPECT_EQ(report->value("items"), "[1:A:/,2:C:/,]");
    report->report = "<%items%>|<%vehicles%>";
    EXPECT_EQ(report->run(), "[1:A:/,2:C:/,]|[0:Truck,1:Box,]");
}

TEST_F(TaskReportTest, RestItemsAreTheFirstOfTheTypeAndNeverLeakIntoTheNextRow) {
    Ptr<TestTask> rest(new TestTask);
    // No rest task, a rest task without items, a rest task that lacks a type.
    EXPECT_EQ(report->value("items"), "[1:A:/,2:C:/,]");
    report->rest = rest;
    EXPECT_EQ(report->value("items"), "[1:A:/,2:C:/,]");
    // A has quantity 10 and the first rest item of its type has 3, so the row reads 7/3, as 10 - 3
    // = 7. The second match with 1 is ignored, and D has no row to join. C finds no partner, and
    // its two fields must stay blank instead of repeating A's numbers.
    rest->itemList = itemListOf({reportItem("A left", 100, 100, 100, 3),
                                 reportItem("A again", 100, 100, 100, 1), reportItem("D", 400, 400, 400, 9)});
    EXPECT_EQ(report->value("items"), "[1:A:7/3,2:C:/,]");
    // The rest item found for a row is dropped once the table has run.
    EXPECT_FALSE(report->itm->restItem);
    // The same rest task item is found by its type, not its name.
    task->itemList->push_back(reportItem("A2", 100, 100, 100, 4));
    // A2 has quantity 4 and shares A's type, so it meets the same rest item: 4 - 3 = 1 packed, 3
    // left.
    EXPECT_EQ(report->value("items"), "[1:A:7/3,2:C:/,3:A2:1/3,]");
    // The index keeps the zero-based number of the last printed row after the run, here 2 for the
    // third row.
    EXPECT_EQ(report->itm->index, 2);
}

TEST_F(TaskReportTest, EntriesThatAreNoItemsOrAreEmptyAreSkipped) {
    task->itemList->push_front(nullptr);
    EXPECT_EQ(report->value("items"), "[1:A:/,2:C:/,]");
    task->itemList->clear();
    EXPECT_EQ(report->value("items"), "[]");
    task->vehicleList->clear();
    EXPECT_EQ(report->value("vehicles"), "[]");
}

TEST_F(TaskReportTest, MissingListsTablesAndHiddenTablesGiveNothing) {
    // A null list gives an empty string, whereas a list that exists but has no entries still gives
    // header and footer.
    task->palletList = nullptr;
    EXPECT_EQ(report->value("pallets"), "");
    EXPECT_EQ(report->value("vehicles"), "[0:Truck,1:Box,]");

    report->itm->show = false;
    EXPECT_EQ(report->value("items"), "");
    EXPECT_EQ(report->value("vehicles"), "[0:Truck,1:Box,]");
    report->veh = nullptr;
    EXPECT_EQ(report->value("vehicles"), "");

    // Table tags match only as a whole and in their exact case, so arithmetic or a trailing space
    // makes them unknown.
    for (const char* tag : {"Vehicles", "items+1", "item", "pallets ", ""})
        EXPECT_EQ(report->value(tag), "") << tag;
    report->task = nullptr;
    // The items table is switched on again so that the missing task is the only reason for the
    // empty result.
    report->itm->show = true;
    EXPECT_EQ(report->value("items"), "");
}

TEST_F(TaskReportTest, DefaultTemplatesAndSwitches) {
    Ptr<ReportTsk> fresh(new ReportTsk);
    // Without a task, the three tables vanish and just the rules between them remain.
    EXPECT_EQ(fresh->run(), "<hr/>\n<hr/>\n<hr/>\n");
    Ptr<TestTask> empty(new TestTask);
    empty->vehicleList = vehicleListOf({});
    empty->itemList = itemListOf({reportItem("zero", 1, 1, 1, 0)});
    fresh->task = empty;
    // Vehicles and items have lists without printable rows and so keep header and footer. The
    // pallet list was not set, which leaves a bare rule in the middle.
    EXPECT_EQ(fresh->run(),
              "<hr/><table width='100%'>\n</table>\n\n<hr/>\n<hr/><table width='100%'>\n</table>\n\n");

    // A header holding a tag is copied as it stands.
    report->itm->header = "<%name%>";
    EXPECT_EQ(report->value("items"), "<%name%>1:A:/,2:C:/,]");

    report->show = false;
    report->report = "<%vehicles%>";
    EXPECT_EQ(report->run(), "");
}

TEST_F(TaskReportTest, Catalogue) {
    EXPECT_EQ(report->variableCount(), 3u);
    EXPECT_EQ(report->variableName(0), "vehicles");
    EXPECT_EQ(report->variableName(1), "items");
    EXPECT_EQ(report->variableName(2), "pallets");
    EXPECT_EQ(report->variableHelp(0), "List of vehicles.");
    EXPECT_EQ(report->variableHelp(1), "List of items.");
    EXPECT_EQ(report->variableHelp(2), "List of pallets.");
    EXPECT_EQ(report->variableName(3), "");
    EXPECT_EQ(report->variableHelp(3), "");
}

} // namespace

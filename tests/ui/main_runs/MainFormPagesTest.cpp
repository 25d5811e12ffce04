// The main window's report pages and what the task file keeps of the result pages: stored solutions and
// reports reopen as pages, a report is kept only behind its kept solution, closing a solution page
// takes its reports along, and a report's restore entry brings its solution back.
#include "support/ui/SolutionPageFixtures.h"
#include "ui/main/MainFormFixture.h"

#include "ui/platform/Panels.h"
#include "ui/reports/FrameRep.h"
#include "ui/sol_frame/FrameSol.h"

#include <QMenu>
#include <QTabBar>

namespace mainform {
namespace {

using testsupport::Ptr;
using testsupport::Solution;
using ZEFA::KBX::Report;

class MainFormPagesTest : public MainFormTest {
protected:
    // A finished page for the lorry task, named after its task.
    Ptr<Solution> addLorryPage(TMainForm& f, const std::string& taskName = "Lorry test") {
        Ptr<Solution> solution = testsupport::lorryTask();
        solution->task->setName(taskName);
        EXPECT_TRUE(f.AddSolutionPage(solution, ""));
        return solution;
    }
    Ptr<Report> reportOn(TMainForm& f, const Ptr<Solution>& solution, const char* name = "Rep") {
        Ptr<Report> report = f.objective->newReport(name);
        report->sol = solution;
        return report;
    }
    static std::string caption(TMainForm& f, int index) {
        auto* page = dynamic_cast<PagerPage*>(f.pagerMain_->widget(index));
        return page ? page->Caption() : std::string();
    }
    // The kinds of the stored objects in list order: 's' solution, 'r' report.
    static std::string storedKinds(TMainForm& f) {
        std::string kinds;
        for (const auto& object : f.objective->solutions)
            kinds += ZEFA::ptr_cast<Solution>(object) ? 's' : ZEFA::ptr_cast<Report>(object) ? 'r' : '?';
        return kinds;
    }
};

TEST_F(MainFormPagesTest, StoredSolutionsAndAReportOpenAsPages) {
    TMainForm& f = make();
    Ptr<Solution> first = addLorryPage(f);
    addLorryPage(f);
    ASSERT_TRUE(f.AddReportPage(reportOn(f, first), "")); // beside the first page
    f.StoreResultPages();
    EXPECT_EQ(storedKinds(f), "ssr");
    const std::string file = writeTask("lorry.kbx");

    f.pagerMain_->setCurrentIndex(1);
    ASSERT_EQ(f.OpenFile(file, 0), 0);
    ASSERT_EQ(f.pagerMain_->count(), 4);
    EXPECT_EQ(f.pagerMain_->currentWidget(), f.pageTask);
    EXPECT_EQ(f.pageCounter, 2);
    EXPECT_EQ(caption(f, 1), "Lorry test 1");
    EXPECT_EQ(caption(f, 2), "Lorry test 2");
    EXPECT_EQ(f.pagerMain_->widget(1)->property("imageIndex").toInt(), 73);
    TFrameRep* report = f.RepFrameOfPage(f.pagerMain_->widget(3));
    ASSERT_NE(report, nullptr);
    // The report stands by the solution it was stored with, shown and marked for a rebuild.
    EXPECT_EQ(report->ownerFrame.data(), f.SolFrameOfPage(f.pagerMain_->widget(1)));
    EXPECT_EQ(report->State(), psFinished);
    EXPECT_TRUE(report->reportModified);
    EXPECT_EQ(f.pagerMain_->widget(3)->property("imageIndex").toInt(), 103);
    EXPECT_EQ(f.SolFrameOfPage(f.pagerMain_->widget(3)), nullptr);
    EXPECT_TRUE(f.mitemRestore->actions().isEmpty());
    EXPECT_EQ(f.undoManager().latest(), nullptr);
}

TEST_F(MainFormPagesTest, ARestoredReportIsBuiltWhenItsPageIsFirstShown) {
    TMainForm& f = make();
    f.show();
    Ptr<Solution> solution = addLorryPage(f);
    ASSERT_TRUE(f.AddReportPage(reportOn(f, solution), ""));
    f.StoreResultPages();
    const std::string file = writeTask("lorry.kbx");
    ASSERT_EQ(f.OpenFile(file, 0), 0);
    TFrameRep* report = f.RepFrameOfPage(f.pagerMain_->widget(2));
    ASSERT_NE(report, nullptr);
    // The file holds no built text; a hidden page is not built.
    QApplication::processEvents();
    EXPECT_TRUE(report->loadedHtml.empty());
    f.pagerMain_->setCurrentIndex(2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !report->loadedHtml.empty(); }, 60000));
    EXPECT_FALSE(report->reportModified);
    EXPECT_EQ(report->State(), psFinished);
}

TEST_F(MainFormPagesTest, SaveKeepsTheShownFinishedPagesAndExportResultsTheActiveSolution) {
    TMainForm& f = make();
    Ptr<Solution> kept = addLorryPage(f);
    addLorryPage(f, "Closed");
    ASSERT_TRUE(f.AddReportPage(reportOn(f, kept), ""));
    bool allow = true;
    f.pagerMainClosePage(2, allow);
    dialogAnswers = {path("kept.kbx")};
    f.actSaveExecute(f.actSaveAs);
    Ptr<ZEFA::KBX::Objective> read(new ZEFA::KBX::Objective);
    ASSERT_EQ(read->loadFile(path("kept.kbx").c_str(), 0), 0);
    ASSERT_EQ(read->solutions.size(), 2u);
    auto solution = ZEFA::ptr_cast<Solution>(read->solutions.front());
    auto report = ZEFA::ptr_cast<Report>(read->solutions.back());
    ASSERT_TRUE(solution && report);
    EXPECT_EQ(solution->task->name(), "Lorry test");
    EXPECT_EQ(report->sol.get(), solution.get());

    // Export Results writes the active page's solution.
    f.pagerMain_->setCurrentIndex(1);
    dialogAnswers = {path("one.kbr")};
    f.actSaveExecute(f.actSaveRes);
    Ptr<ZEFA::KBX::Objective> one(new ZEFA::KBX::Objective);
    ASSERT_EQ(one->loadFile(path("one.kbr").c_str(), 0), -6);
    ASSERT_EQ(one->solutions.size(), 1u);
    EXPECT_EQ(ZEFA::ptr_cast<Solution>(one->solutions.front())->task->name(), "Lorry test");
}

// An import replaces one table: the pages, the closed page's restore entry and the page count stay; the
// results of a task file open on pages beside them.
TEST_F(MainFormPagesTest, AnImportKeepsThePagesAndImportedResultsOpenBeside) {
    TMainForm& f = make();
    const std::string parts = writeTask("parts.kbx");
    addLorryPage(f, "First");
    Ptr<Solution> shown = addLorryPage(f);
    bool allow = true;
    f.pagerMainClosePage(1, allow);
    f.StoreResultPages();
    const std::string results = writeTask("results.kbx"); // the shown page's solution
    QWidget* page = f.pagerMain_->widget(2);
    ASSERT_EQ(f.pageCounter, 2);
    const int restoreEntries = static_cast<int>(f.mitemRestore->actions().size());

    ASSERT_EQ(f.OpenFile(parts, 2), -2);
    ASSERT_EQ(f.pagerMain_->count(), 3);
    EXPECT_EQ(f.pagerMain_->widget(2), page);
    EXPECT_EQ(f.SolFrameOfPage(page)->solution, shown);
    EXPECT_EQ(f.pageCounter, 2);
    EXPECT_EQ(f.mitemRestore->actions().size(), restoreEntries);

    ASSERT_EQ(f.OpenFile(results, 5), -5);
    ASSERT_EQ(f.pagerMain_->count(), 4);
    EXPECT_EQ(f.pagerMain_->widget(2), page);
    EXPECT_EQ(caption(f, 3), "Lorry test 3");
    EXPECT_NE(f.modified, 0);
}

TEST_F(MainFormPagesTest, AReportWithoutAShownSolutionPageIsNotShown) {
    TMainForm& f = make();
    EXPECT_FALSE(f.AddReportPage(nullptr, ""));
    Ptr<Solution> solution = addLorryPage(f);
    // Another solution, or one whose page is closed: no page, and still true.
    EXPECT_TRUE(f.AddReportPage(reportOn(f, testsupport::lorryTask()), ""));
    EXPECT_EQ(f.pagerMain_->count(), 2);
    bool allow = true;
    f.pagerMainClosePage(1, allow);
    EXPECT_TRUE(f.AddReportPage(reportOn(f, solution), ""));
    EXPECT_EQ(f.pagerMain_->count(), 2);
}

TEST_F(MainFormPagesTest, AReportIsStoredOnlyBehindItsStoredSolution) {
    TMainForm& f = make();
    Ptr<Solution> solution = addLorryPage(f);
    ASSERT_TRUE(f.AddReportPage(reportOn(f, solution), ""));
    ASSERT_EQ(f.pagerMain_->count(), 3);
    f.StoreResultPages();
    EXPECT_EQ(storedKinds(f), "sr");

    // The report page moved before its solution page.
    f.pagerMain_->tabBar()->moveTab(2, 1);
    ASSERT_NE(f.RepFrameOfPage(f.pagerMain_->widget(1)), nullptr);
    f.StoreResultPages();
    EXPECT_EQ(storedKinds(f), "s");

    // The solution page closed: neither is kept.
    f.pagerMain_->tabBar()->moveTab(1, 2);
    f.pagerMain_->setCurrentIndex(1);
    bool allow = true;
    f.pagerMainClosePage(1, allow);
    f.StoreResultPages();
    EXPECT_EQ(storedKinds(f), "");
}

TEST_F(MainFormPagesTest, ClosingASolutionPageTakesItsReportsAndAReportBringsItBack) {
    TMainForm& f = make();
    Ptr<Solution> solution = addLorryPage(f);
    addLorryPage(f, "Other");
    ASSERT_TRUE(f.AddReportPage(reportOn(f, solution, "A"), ""));
    ASSERT_TRUE(f.AddReportPage(reportOn(f, solution, "B"), ""));
    ASSERT_EQ(f.pagerMain_->count(), 5);
    QWidget* solutionPage = f.pagerMain_->widget(1);
    QWidget* reportA = f.pagerMain_->widget(3);
    QWidget* reportB = f.pagerMain_->widget(4);

    f.pagerMain_->setCurrentWidget(solutionPage);
    bool allow = true;
    f.pagerMainClosePage(1, allow);
    EXPECT_FALSE(allow);
    for (int index : {1, 3, 4})
        EXPECT_FALSE(f.pagerMain_->isTabVisible(index)) << index;
    EXPECT_TRUE(f.pagerMain_->isTabVisible(2));
    ASSERT_EQ(f.mitemRestore->actions().size(), 3);

    // Report A's entry shows A and its solution page; B stays closed.
    QAction* entryA = nullptr;
    for (QAction* entry : f.mitemRestore->actions())
        if (entry->parent() == reportA)
            entryA = entry;
    ASSERT_NE(entryA, nullptr);
    f.restoreMenuClick(entryA);
    EXPECT_TRUE(f.pagerMain_->isTabVisible(f.pagerMain_->indexOf(reportA)));
    EXPECT_TRUE(f.pagerMain_->isTabVisible(f.pagerMain_->indexOf(solutionPage)));
    EXPECT_FALSE(f.pagerMain_->isTabVisible(f.pagerMain_->indexOf(reportB)));
    EXPECT_EQ(f.pagerMain_->currentWidget(), reportA);
    ASSERT_EQ(f.mitemRestore->actions().size(), 1);
    EXPECT_EQ(f.mitemRestore->actions()[0]->parent(), reportB);
}

TEST_F(MainFormPagesTest, UndoOfARunHidesItsPageAndRedoShowsItAgain) {
    TMainForm& f = make();
    f.AddRunPage(f.NewResultPage("Plan"), testsupport::lorryTask());
    ASSERT_EQ(f.pagerMain_->count(), 2);
    TFrameSol* frame = f.SolFrameOfPage(f.pagerMain_->widget(1));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return frame->State() == psFinished; }, 60000));
    ASSERT_NE(f.undoManager().latest(), nullptr);
    EXPECT_EQ(f.undoManager().latest()->imageIndex(), 73);

    f.undoManager().undo(1);
    EXPECT_FALSE(f.pagerMain_->isTabVisible(1));
    EXPECT_EQ(f.pagerMain_->currentWidget(), f.pageTask);
    ASSERT_EQ(f.mitemRestore->actions().size(), 1);
    // The close made while undoing is no step of its own.
    EXPECT_EQ(f.undoManager().latest(), nullptr);
    f.undoManager().redo(1);
    EXPECT_TRUE(f.pagerMain_->isTabVisible(1));
    EXPECT_EQ(f.pagerMain_->currentIndex(), 1);
    EXPECT_EQ(f.mitemRestore->actions().size(), 1);
}

TEST_F(MainFormPagesTest, FrameLookupsAndHelpObjectFollowTheActivePage) {
    TMainForm& f = make();
    EXPECT_EQ(f.HelpObject(), &f);
    Ptr<Solution> solution = addLorryPage(f);
    TFrameSol* frame = f.SolFrameOfPage();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(f.ThrFrameOfPage(), nullptr); // finished: its progress frame is hidden
    EXPECT_EQ(f.HelpObject(), frame);
    EXPECT_EQ(f.RepFrameOfPage(), nullptr);
    ASSERT_TRUE(f.AddReportPage(reportOn(f, solution), ""));
    TFrameRep* report = f.RepFrameOfPage();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(f.HelpObject(), report);
    EXPECT_EQ(f.ProcessOfPage(), report);
}

} // namespace
} // namespace mainform

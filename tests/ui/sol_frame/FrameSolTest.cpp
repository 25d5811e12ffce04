// The solution frame over a task the engine solved: what showing a result fills, the log by debug
// level, the layout in the registry, the rest autosave, and the frame as the process of a run.
#include "engine/model/items/ItemList.h"
#include "engine/task/StorageText.h"
#include "support/TempDir.h"
#include "support/ui/SolutionPageFixtures.h"
#include "support/ui/UiTest.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/SplitterLayout.h"
#include "ui/platform/TRegistry.h"
#include "ui/platform/Views.h"
#include "ui/thr_frame/FrameThr.h"

#include <QPlainTextEdit>
#include <QSplitter>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace testsupport;

namespace {

// Solved once, on the first call, and shared by the tests after that. A test must not change it;
// one that needs another status works on a clone.
const Ptr<Solution>& solved() {
    static const Ptr<Solution> s = solvedLorryTask();
    return s;
}

// Binary mode keeps line ends as written, so the text can be compared exactly. A file that cannot
// be opened gives an empty string, which callers have to check for.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FrameSolTest : public ::testing::Test {
protected:
    // Frames keep their layout in the registry, so settings left by an earlier test would change
    // the widths the next one reads.
    void SetUp() override { clearProgramSettings(); }
    // A frame on a new page of the main page control, after its task page.
    TFrameSol* onMainPage(Ptr<Solution> solution, int number = 1) {
        // The first sheet stands for the task page and is added once, so the first solution page
        // gets index 1.
        if (main.pager.count() == 0)
            main.pager.AddSheet(new TAdvOfficePage);
        auto* page = new TAdvOfficePage;
        new QVBoxLayout(page);
        page->setCaption("Plan " + std::to_string(number));
        main.pager.AddSheet(page);
        return new TFrameSol(page, std::move(solution), number);
    }
    // The pager knows the page, not the frame, so the lookup goes through the frame's parent.
    bool tabShown(TFrameSol* frame) const {
        return main.pager.isTabVisible(main.pager.indexOf(frame->parentWidget()));
    }
    // Plays the main window: a test sets its debug level and rest path, and reads back the alerts,
    // finished frames, opened pages and other calls it recorded. It is new for each test, but its
    // lists grow within one, so loops over cases clear those they compare.
    FakeSolutionMain main;
};

TEST_F(FrameSolTest, ShowingAResultFillsEveryPage) {
    ASSERT_FALSE(solved()->empty());
    SolutionPage page(solved());
    TFrameSol& frame = *page.frame;
    EXPECT_EQ(frame.objectName(), "FrameSol1");
    EXPECT_FALSE(frame.isVisibleTo(&page.page));
    frame.ShowResult();
    EXPECT_EQ(frame.State(), 3);
    EXPECT_TRUE(frame.isVisibleTo(&page.page));
    EXPECT_TRUE(main.alerts.calls.empty());
    const int elements = static_cast<int>(solved()->size());
    // Three rows come on top of the elements; an empty result has just these three.
    EXPECT_EQ(frame.gridSolResume->RowCount(), elements + 3);
    // One heading row, then for each element its steps and one row more. Two elements with 4 and 3
    // steps would give 1 + 5 + 4 = 10 rows.
    int rows = 1;
    for (const Ptr<PackResultElement>& e : *solved())
        rows += static_cast<int>(e->steps(frame.stepStyle).size()) + 1;
    EXPECT_EQ(frame.gridSolTable->RowCount(), rows);
    EXPECT_EQ(frame.treeSolBoxList->topLevelItemCount(), elements + 1);
    EXPECT_FALSE(frame.pagerSol->isTabVisible(frame.pagerSol->indexOf(frame.pageLog)));
    ASSERT_TRUE(frame.glView && frame.glViewMain);
    EXPECT_EQ(frame.glView->drawOptions()->cursor_type, 5u);
    EXPECT_FALSE(frame.glView->drawing->debug);
    // The summary of the solution, and the rest grids' headers.
    EXPECT_FALSE(frame.htmlSolInfo->toPlainText().isEmpty());
    EXPECT_EQ(frame.gridRestItm->ColCount(), 9);
    EXPECT_EQ(frame.gridRestVeh->ColCount(), 8);

    // A line logged at debug level 0 goes nowhere.
    frame.LogText("<l>quiet</l>", 0);
    EXPECT_TRUE(frame.memoLog->toPlainText().isEmpty());
}

TEST_F(FrameSolTest, TheLogFollowsTheDebugLevel) {
    // The level has to be set before ShowResult, which decides from it whether the log tab and the
    // debug drawing are switched on.
    main.debug = 1;
    SolutionPage shown(solved());
    shown.frame->ShowResult();
    EXPECT_TRUE(shown.frame->pagerSol->isTabVisible(shown.frame->pagerSol->indexOf(shown.frame->pageLog)));
    EXPECT_TRUE(shown.frame->glView->drawing->debug);
    shown.frame->LogText("<l>line</l>", 3);
    EXPECT_EQ(shown.frame->memoLog->toPlainText(), "<l>line</l>");

    // A negative level logs into the hidden tab.
    main.debug = -1;
    SolutionPage hidden(solved(), 2);
    hidden.frame->ShowResult();
    EXPECT_FALSE(
        hidden.frame->pagerSol->isTabVisible(hidden.frame->pagerSol->indexOf(hidden.frame->pageLog)));
    // Even a line of level 0 is kept here, while with the debug level at 0 the same call leaves
    // the log empty.
    hidden.frame->LogText("<w>kept</w>", 0);
    EXPECT_EQ(hidden.frame->memoLog->toPlainText(), "<w>kept</w>");
}

// With no element to draw, the 3D view falls back to the first vehicle of the task's list, which
// is why the solution gets a task of its own here.
TEST_F(FrameSolTest, AnEmptyResultAlertsAndShowsTheTasksFirstVehicle) {
    Ptr<Solution> empty = handSolution({});
    empty->status_value = solDone;
    Ptr<TaskSimple> task(new TaskSimple);
    task->vlist->push_back(axleLorry());
    empty->task = task;
    SolutionPage page(empty);
    page.frame->ShowResult();
    ASSERT_EQ(main.alertKeys(), std::vector<std::string>{"empty_result"});
    ASSERT_TRUE(page.frame->glView);
    EXPECT_TRUE(page.frame->glView->shownVehicle);
    EXPECT_EQ(page.frame->gridSolResume->RowCount(), 3);

    // Without a solution the frame only becomes visible.
    SolutionPage none(nullptr, 3);
    none.frame->ShowResult();
    EXPECT_TRUE(none.frame->isVisibleTo(&none.page));
    EXPECT_EQ(none.frame->State(), 0);
}

// Two conditions have to hold for the alert: the solution's status is one of done, success,
// overload or underload, and the progress frame reports no failure or cancel. solDone with a frame
// status of 1000 or -3 stays silent, because the user already knows why nothing came.
TEST_F(FrameSolTest, OnlyARunThatEndedNormallyBlamesTheTaskForAnEmptyResult) {
    struct Case {
        int32_t status;
        int32_t frameStatus; // the progress frame's: 1000 after a shown failure, -3 a remote cancel
        bool blamed;
    };
    for (const Case& c :
         {Case{solDone, 100, true}, Case{solSuccess, 100, true}, Case{solOverload, 100, true},
          Case{solUnderload, 100, true}, Case{solCanceled, 100, false}, Case{solFailed, 100, false},
          Case{solCheckFailed, 100, false}, Case{solTimeout, 100, false}, Case{solDone, 1000, false},
          Case{solDone, -3, false}}) {
        // The recorded alerts add up over the cases, so they are cleared before each.
        main.alerts.calls.clear();
        Ptr<Solution> empty = handSolution({});
        empty->status_value = c.status;
        SolutionPage page(empty);
        page.frame->frameThr->status = c.frameStatus;
        page.frame->ShowResult();
        EXPECT_EQ(main.alertKeys(),
                  c.blamed ? std::vector<std::string>{"empty_result"} : std::vector<std::string>{})
            << c.status << " " << c.frameStatus;
    }
}

// The frame compares the pieces left over with piecesToAdd. With 3 of 3 left nothing was placed:
// the alert comes and the page closes. With 2 left one piece found room, and the result is shown
// as usual.
TEST_F(FrameSolTest, AnAddPackThatPlacedNothingSaysSoAndItsPageGoes) {
    // The result it started from, with the three pieces of the added task all left over, or one placed.
    for (const uint32_t left : {3u, 2u}) {
        main.alerts.calls.clear();
        Ptr<Item3dImpl> box = namedGoods("box", 1000, 1000, 1000, 1.0);
        Ptr<Solution> added =
            handSolution({loadedElement(axleLorry("lorry"), {oneBox(placed(box, 0, 0, 0))})}, {},
                         {Ptr<IItem>(namedGoods("more", 500, 500, 500, 1.0, 0xFFFFFF, left))});
        added->status_value = solDone;
        SolutionPage page(added);
        // Has to be set before ShowResult, which makes the comparison.
        page.frame->piecesToAdd = 3;
        page.frame->ShowResult();
        const bool nothing = left == 3;
        EXPECT_EQ(main.alertKeys(),
                  nothing ? std::vector<std::string>{"nothing_added"} : std::vector<std::string>{})
            << left;
        EXPECT_EQ(page.frame->State(), nothing ? psClosed : psFinished) << left;
        // Behind the message the page shows nothing of the result it started from.
        EXPECT_EQ(page.frame->gridSolResume->Cells(0, 1).empty(), nothing) << left;
    }
}

TEST_F(FrameSolTest, WhatTheUserChangedGoesToTheRegistryAndComesBack) {
    std::string designed; // the table's first two widths
    {
        // The inner block matters: the layout is written when the page is destroyed at its end, so
        // the registry can be read only after it.
        SolutionPage page(solved());
        page.page.show();
        const QFont font = page.frame->gridSolTable->font();
        // Built in the stored form, each width followed by a comma, to compare with the start of
        // the saved list.
        designed = std::to_string(designWidth(20, font)) + "," + std::to_string(designWidth(40, font)) + ",";
        page.frame->ShowResult();
        // The program's widths stay unwritten; a border the user dragged and the tree's splitter the
        // user moved are written.
        page.frame->gridSolResume->setColWidths(1, 77);
        // The two calls together act as a drag by the user: the width changes and the grid reports
        // the column as sized. The line before sets a width without that report, as the program
        // does.
        page.frame->gridSolTable->setUserColWidth(3, 111);
        page.frame->gridSolTable->OnColumnSized(3);
        page.frame->pagerSol->setCurrentWidget(page.frame->pageSol3dView);
        QApplication::processEvents();
        // Emitted by hand in place of a mouse drag; the tree's width is saved because of this
        // signal.
        emit SplitterLayout::of(page.frame->splitterSol3dView).userResized();
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\TableState", false));
    const std::string table = registry.ReadString("TabColumns");
    // One dragged border saves the whole list, so the first two columns are there with their
    // designed widths, and the last width ends with a comma too.
    EXPECT_EQ(table.substr(0, designed.size()), designed);
    EXPECT_NE(table.find(",111,"), std::string::npos);
    EXPECT_EQ(table.back(), ',');
    // The summary grid was changed by the program alone, so its list is missing, just as the
    // height of the splitter nobody moved is missing below.
    EXPECT_FALSE(registry.ValueExists("ResColumns"));
    registry.CloseKey();
    ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\Location", false));
    EXPECT_TRUE(registry.ValueExists("SolTreeBoxListWidth"));
    EXPECT_FALSE(registry.ValueExists("SolgridResumeHeight"));
    // Plants a width of 0 for the next page to read; the check at the end expects the tree's pane
    // to come back 1 wide rather than collapsed.
    registry.WriteInteger("SolTreeBoxListWidth", 0);
    registry.CloseKey();

    // A new page reads the layout when it is made: the widths survive the filling of the grids.
    SolutionPage again(solved());
    again.page.show();
    again.frame->ShowResult();
    EXPECT_EQ(again.frame->gridSolTable->ColWidths(3), 111);
    EXPECT_EQ(again.frame->pagerSol->currentIndex(), 0);
    again.frame->pagerSol->setCurrentWidget(again.frame->pageSolSteps);
    // Lets the page switch and the layout it triggers take effect before the splitter is measured.
    QApplication::processEvents();
    EXPECT_EQ(again.frame->splitterSolSteps->sizes().front(), 1);
}

// The order is the point: the page with the user's 123 saves first, then the other page goes with
// 99 set by the program. Had the second one written its widths, the third page would read 99.
TEST_F(FrameSolTest, APageThatGoesLaterLeavesWhatTheUserChangedOnAnother) {
    TFrameSol* changed = onMainPage(solved(), 1);
    TFrameSol* untouched = onMainPage(solved(), 2);
    for (TFrameSol* frame : {changed, untouched})
        frame->ShowResult();
    changed->gridSolTable->setUserColWidth(4, 123);
    changed->gridSolTable->OnColumnSized(4);
    untouched->gridSolTable->setColWidths(4, 99);
    changed->Close();
    delete untouched;
    TFrameSol* next = onMainPage(solved(), 3);
    next->ShowResult();
    EXPECT_EQ(next->gridSolTable->ColWidths(4), 123);
}

// Both views share one tree, which moves to the panel of the current page. Its width moves along:
// 230 set in the 3D view is also the first size of the steps splitter.
TEST_F(FrameSolTest, SwitchingViewAndStepsMovesTheTreeWithItsWidth) {
    SolutionPage page(solved());
    // The splitters get real sizes only when the page is shown, so setting and reading 230 would
    // mean little on a hidden one.
    page.page.show();
    page.frame->ShowResult();
    TFrameSol& frame = *page.frame;
    frame.pagerSol->setCurrentWidget(frame.pageSol3dView);
    QApplication::processEvents();
    frame.splitterSol3dView->setSizes({230, 900});
    QApplication::processEvents();
    EXPECT_EQ(frame.treeSolBoxList->parentWidget(), frame.pnlSol3dView);
    frame.pagerSol->setCurrentWidget(frame.pageSolSteps);
    QApplication::processEvents();
    EXPECT_EQ(frame.treeSolBoxList->parentWidget(), frame.pnlSolSteps);
    EXPECT_EQ(frame.splitterSolSteps->sizes().front(), 230);
}

TEST_F(FrameSolTest, RestAutosaveWritesTheRestItemsWhole) {
    TempDir dir;
    // ShowResult writes the rest items to this path, so it has to be set first.
    main.restPath = dir.file("rest.xml");
    Ptr<Solution> withRest =
        handSolution({}, {}, {Ptr<IItem>(namedGoods("left", 500, 400, 300, 2.0, 0xFFFFFF, 4))});
    SolutionPage page(withRest);
    page.frame->ShowResult();
    const std::string text = fileText(main.restPath);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text, objectToXmlText(withRest->rest->items().get(), "item", "1.4"));
    // Nothing but the target may remain in the folder, so a temporary file left by the save would
    // fail here.
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("")))
        EXPECT_EQ(entry.path().filename(), "rest.xml");

    // A path that cannot be written: nothing is written and nothing is shown.
    main.restPath = dir.file("missing/rest.xml");
    SolutionPage other(withRest, 2);
    other.frame->ShowResult();
    EXPECT_FALSE(std::filesystem::exists(main.restPath));
    // The solution has no elements, so the alert for an empty result may appear; any other key
    // would mean the failed save was reported.
    for (const std::string& key : main.alertKeys())
        EXPECT_EQ(key, "empty_result");
}

// Follows a run from start to end: Start hands the solution to the worker and puts the progress
// frame in place of this one; at the end the solution comes back, the two frames swap again and
// the main window is told.
TEST_F(FrameSolTest, ALocalRunThroughTheProgressFrameEndsInTheShownResult) {
    TFrameSol* frame = onMainPage(lorryTask());
    // The name is the caption of the page the frame stands on.
    EXPECT_EQ(frame->ProcessName(), "Plan 1");
    frame->Start(nullptr, nullptr);
    // The worker owns the solution while it runs.
    EXPECT_FALSE(frame->solution);
    EXPECT_TRUE(frame->frameThr->isVisibleTo(frame->parentWidget()));
    EXPECT_FALSE(frame->isVisibleTo(frame->parentWidget()));
    // The run ends on its own time, so the test waits, for a minute at most, until the frame
    // reports itself finished. Checking the solution earlier would find it still with the worker.
    ASSERT_TRUE(waitUntil([&] { return !main.finished.empty(); }, 60000));
    EXPECT_EQ(main.finished, std::vector<TFrameSol*>{frame});
    EXPECT_EQ(frame->State(), 3);
    ASSERT_TRUE(frame->solution);
    EXPECT_FALSE(frame->solution->empty());
    EXPECT_TRUE(frame->isVisibleTo(frame->parentWidget()));
    EXPECT_FALSE(frame->frameThr->isVisibleTo(frame->parentWidget()));
    EXPECT_EQ(frame->gridSolResume->RowCount(), static_cast<int>(frame->solution->size()) + 3);
    EXPECT_EQ(main.modified, 5);
    EXPECT_EQ(main.calcErrors, 0);
    // A run on this machine leaves no key to fetch a result by.
    EXPECT_TRUE(frame->resultKey.empty());
    EXPECT_TRUE(main.alerts.calls.empty());
    EXPECT_TRUE(tabShown(frame));
}

TEST_F(FrameSolTest, ARunWithRecommendationsOpensTheirPages) {
    // Room for one more "box A" in the van.
    Ptr<IVehicle> van = createVehicle(0, nullptr);
    // The van is 3000 long and 1000 in its other sizes, so two cubes of 1000 leave room for
    // exactly one more, and the page opened is named "+1 box A".
    van->setName("van");
    van->setSize(0, 3000);
    van->setSize(1, 1000);
    van->setSize(2, 1000);
    TFrameSol* frame =
        onMainPage(taskSolution(van, {{"box A", 1000, 1000, 1000, 2, 0xC04040, 10.0}}, "--recomm"));
    frame->Start(nullptr, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !main.finished.empty(); }, 60000));
    ASSERT_EQ(main.openedPages.size(), 1u);
    ASSERT_TRUE(main.openedPages[0]->task);
    EXPECT_EQ(main.openedPages[0]->task->name(), "+1 box A");
}

// Close hides the tab and hands the page to the main window's restore list instead of destroying
// it. The layout is saved at that moment, so a frame made while the closed page still exists
// already reads the 123.
TEST_F(FrameSolTest, CloseOfAShownResultHidesThePageAndSavesTheLayout) {
    TFrameSol* frame = onMainPage(solved());
    frame->ShowResult();
    frame->gridSolTable->setUserColWidth(4, 123);
    frame->gridSolTable->OnColumnSized(4);
    frame->Close();
    EXPECT_EQ(main.restoreItems, std::vector<QWidget*>{frame->parentWidget()});
    EXPECT_FALSE(tabShown(frame));
    EXPECT_EQ(main.taskPageShown, 1);
    // The page stays, and a later frame takes the widths over.
    EXPECT_EQ(main.pager.indexOf(frame->parentWidget()), 1);
    TFrameSol* next = onMainPage(solved(), 2);
    next->ShowResult();
    next->LoadLayout();
    EXPECT_EQ(next->gridSolTable->ColWidths(4), 123);
}

TEST_F(FrameSolTest, CloseDuringARunGoesThroughTheProgressFrame) {
    TFrameSol* frame = onMainPage(solved());
    // The state is set directly, without Start, so no worker holds the solution and it must still
    // be there after Close.
    frame->SetState(psPaused);
    frame->Close();
    EXPECT_EQ(main.restoreItems, std::vector<QWidget*>{frame->parentWidget()});
    EXPECT_FALSE(tabShown(frame));
    EXPECT_TRUE(frame->solution); // not started: nothing handed over
}

// Both end states turn Start into a no-op: the solution is not handed over, no thread is made and
// the progress frame stays hidden.
TEST_F(FrameSolTest, StartOnceFinishedOrTerminatedDoesNothing) {
    for (int8_t state : {psFinished, psTerminated}) {
        // The state also serves as the page number.
        TFrameSol* frame = onMainPage(solved(), state);
        frame->SetState(state);
        frame->Start(nullptr, nullptr);
        EXPECT_EQ(frame->solution.get(), solved().get());
        EXPECT_FALSE(frame->frameThr->thread);
        EXPECT_FALSE(frame->frameThr->isVisibleTo(frame->parentWidget()));
        EXPECT_EQ(frame->State(), state);
    }
}

// A terminated run can still report its end. Done then stores the key and stops: the state stays,
// nothing is shown, and the main window hears neither of a finished run nor of a change.
TEST_F(FrameSolTest, DoneOfATerminatedRunOnlyKeepsTheKey) {
    TFrameSol* frame = onMainPage(solved());
    frame->SetState(psTerminated);
    frame->Done("calc-7");
    EXPECT_EQ(frame->resultKey, "calc-7");
    EXPECT_EQ(frame->State(), psTerminated);
    EXPECT_FALSE(frame->isVisibleTo(frame->parentWidget()));
    EXPECT_TRUE(main.finished.empty());
    EXPECT_EQ(main.modified, 0);
}

TEST_F(FrameSolTest, AFrameByKeyHoldsNoSolutionUntilTheRunHandsItBack) {
    if (main.pager.count() == 0)
        main.pager.AddSheet(new TAdvOfficePage);
    auto* page = new TAdvOfficePage;
    new QVBoxLayout(page);
    main.pager.AddSheet(page);
    auto* frame = new TFrameSol(page, std::string("a&b c"), 5);
    // The key is kept as given, with its ampersand and space.
    EXPECT_EQ(frame->resultKey, "a&b c");
    EXPECT_FALSE(frame->solution);
    Ptr<Solution> failed = handSolution({});
    failed->status_value = solFailed;
    // The result has to arrive before Done, which shows whatever solution the frame holds at that
    // time. A failed one is still shown and finished, and is counted as a calculation error.
    frame->SetResult(failed, nullptr, 0);
    EXPECT_EQ(frame->solution.get(), failed.get());
    frame->Done("a&b c");
    EXPECT_EQ(frame->State(), psFinished);
    EXPECT_EQ(main.calcErrors, 1);
    EXPECT_EQ(main.finished, std::vector<TFrameSol*>{frame});
}

// Done fills the grids before it closes the page, so the row count exceeds the three of an empty
// result although the tab is already hidden. The page can then be restored with its content.
TEST_F(FrameSolTest, ACancelledOrFailedRemoteRunIsShownThenClosed) {
    for (int32_t status : {-3, 1000}) {
        TFrameSol* frame = onMainPage(solved(), status);
        frame->frameThr->status = status;
        frame->Done("calc-9");
        EXPECT_EQ(frame->State(), psClosed) << status;
        EXPECT_GT(frame->gridSolResume->RowCount(), 3);
        EXPECT_FALSE(tabShown(frame));
        EXPECT_EQ(main.restoreItems.back(), frame->parentWidget());
    }
}

// A local run that failed, its error shown, keeps its page: the calculation-error alert asks the user to
// save that result, and only a shown finished page is saved with the task.
TEST_F(FrameSolTest, ALocalRunThatFailedStaysShownToBeSaved) {
    // Works on a clone because the solved task is shared; a failed status set on it would reach
    // the tests that run later.
    Ptr<Solution> failed(ZEFA::cloneAs<Solution>(solved().get(), nullptr));
    failed->status_value = solFailed;
    TFrameSol* frame = onMainPage(failed);
    // The same frame status closes the page of a remote run that has a result; here the page has
    // to stay.
    frame->frameThr->status = 1000;
    frame->Done("");
    EXPECT_EQ(frame->State(), psFinished);
    EXPECT_TRUE(tabShown(frame));
    EXPECT_TRUE(main.restoreItems.empty());
    EXPECT_EQ(main.calcErrors, 1);
}

// A remote run that failed, its alert shown, without a result (the service refused the calculation or
// its result) leaves nothing to show: the main window drops the page and the task is not marked. One
// cancelled or ended without a status keeps its empty page.
TEST_F(FrameSolTest, AFailedRemoteRunWithoutAResultHasItsPageDropped) {
    // The frame is made by key rather than from a solution, so onMainPage cannot be used and the
    // task page is added by hand.
    if (main.pager.count() == 0)
        main.pager.AddSheet(new TAdvOfficePage);
    for (const int32_t status : {1000, -3, 0}) {
        SCOPED_TRACE(status);
        main.dropped.clear();
        main.modified = 0;
        auto* page = new TAdvOfficePage;
        new QVBoxLayout(page);
        main.pager.AddSheet(page);
        auto* frame = new TFrameSol(page, std::string("calc-3"), 1);
        frame->frameThr->status = status;
        frame->Done("calc-3");
        // Only the shown failure, 1000, crosses the limit. For -3 and 0 the page stays visible and
        // the task is marked as modified.
        const bool dropped = status >= 1000;
        EXPECT_EQ(main.dropped, dropped ? std::vector<TFrameSol*>{frame} : std::vector<TFrameSol*>{});
        EXPECT_EQ(main.modified, dropped ? 0 : 5);
        EXPECT_EQ(frame->isVisibleTo(page), !dropped);
    }
    // The list is not cleared between the cases: -3 and 0 each add their frame, the dropped one
    // does not.
    EXPECT_EQ(main.finished.size(), 2u);
}

// A recommendation opens a page when its count is above zero, it carries a solution and the run
// was not cancelled. The frame names that solution's task after the count and the item.
TEST_F(FrameSolTest, RecommendationsWithACountAndASolutionOpenPagesNamedAfterTheItem) {
    auto recommendation = [](const std::string& item, int32_t count, bool withSolution) {
        Ptr<Solution> own;
        // The task is left unnamed, so the name checked later has to come from the frame.
        if (withSolution) {
            own = Ptr<Solution>(new Solution(0, 0));
            own->task = Ptr<TaskSimple>(new TaskSimple);
        }
        return Solution::Recom(Ptr<IItemType>(namedGoods(item, 100, 100, 100, 1.0)), 0, count, own);
    };
    struct Case {
        const char* name;
        int32_t status;
        std::vector<Solution::Recom> recoms;
        std::vector<std::string> opened; // the task names of the pages opened
    };
    // In the second case a count of 0, a missing solution and a count of -1 are each skipped, and
    // just the last of the four opens a page. Its name shows that a long item name is not
    // shortened. The cancelled run repeats the first case's recommendation and opens nothing.
    const Case cases[] = {
        {"count 3", solSuccess, {recommendation("box A", 3, true)}, {"+3 box A"}},
        {"count 0 and none without a solution",
         solSuccess,
         {recommendation("box A", 0, true), recommendation("box B", 2, false),
          recommendation("box C", -1, true),
          recommendation("a rather long item name for the page", 12, true)},
         {"+12 a rather long item name for the page"}},
        {"a cancelled run", solCanceled, {recommendation("box A", 3, true)}, {}},
    };
    for (const Case& c : cases) {
        main.openedPages.clear();
        Ptr<Solution> result = handSolution({});
        result->status_value = c.status;
        result->recommendations.assign(c.recoms.begin(), c.recoms.end());
        SolutionPage page(nullptr);
        // Taking over the result is enough to open the pages; neither ShowResult nor Done is
        // called here.
        page.frame->SetResult(result, nullptr, 0);
        EXPECT_EQ(page.frame->solution.get(), result.get()) << c.name;
        std::vector<std::string> opened;
        for (const Ptr<Solution>& s : main.openedPages)
            opened.push_back(s->task->name());
        EXPECT_EQ(opened, c.opened) << c.name;
    }
}

} // namespace

// The solution frame over a task the engine solved: what showing a result fills, the log by debug
// level, the layout in the registry and the rest autosave.
#include "engine/model/items/ItemList.h"
#include "engine/task/StorageText.h"
#include "support/TempDir.h"
#include "support/ui/SolutionPageFixtures.h"
#include "support/ui/UiTest.h"
#include "ui/platform/TRegistry.h"
#include "ui/platform/Views.h"

#include <QPlainTextEdit>
#include <QSplitter>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace testsupport;

namespace {

const Ptr<Solution>& solved() {
    static const Ptr<Solution> s = solvedLorryTask();
    return s;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FrameSolTest : public ::testing::Test {
protected:
    void SetUp() override { clearProgramSettings(); }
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
    EXPECT_TRUE(main.alerts.empty());
    const int elements = static_cast<int>(solved()->size());
    EXPECT_EQ(frame.gridSolResume->RowCount(), elements + 3);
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
    hidden.frame->LogText("<w>kept</w>", 0);
    EXPECT_EQ(hidden.frame->memoLog->toPlainText(), "<w>kept</w>");
}

TEST_F(FrameSolTest, AnEmptyResultAlertsAndShowsTheTasksFirstVehicle) {
    Ptr<Solution> empty = handSolution({});
    Ptr<TaskSimple> task(new TaskSimple);
    task->vlist->push_back(axleLorry());
    empty->task = task;
    SolutionPage page(empty);
    page.frame->ShowResult();
    ASSERT_EQ(main.alerts, std::vector<std::string>{"empty_result"});
    ASSERT_TRUE(page.frame->glView);
    EXPECT_TRUE(page.frame->glView->shownVehicle);
    EXPECT_EQ(page.frame->gridSolResume->RowCount(), 3);

    // Without a solution the frame only becomes visible.
    SolutionPage none(nullptr, 3);
    none.frame->ShowResult();
    EXPECT_TRUE(none.frame->isVisibleTo(&none.page));
    EXPECT_EQ(none.frame->State(), 0);
}

TEST_F(FrameSolTest, LayoutGoesToTheRegistryAndComesBack) {
    {
        SolutionPage page(solved());
        page.page.show();
        page.frame->ShowResult();
        page.frame->gridSolTable->setColWidths(3, 111);
        page.frame->gridSolResume->setColWidths(1, 77);
        page.frame->pagerSol->setCurrentWidget(page.frame->pageSol3dView);
        QApplication::processEvents();
        page.frame->SaveLayout();
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\TableState", false));
    const std::string table = registry.ReadString("TabColumns");
    EXPECT_EQ(table.substr(0, 6), "20,40,");
    EXPECT_NE(table.find(",111,"), std::string::npos);
    EXPECT_EQ(table.back(), ',');
    registry.CloseKey();
    ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\Location", false));
    EXPECT_TRUE(registry.ValueExists("SolTreeBoxListWidth"));
    registry.WriteInteger("SolTreeBoxListWidth", 0);
    registry.CloseKey();

    SolutionPage again(solved());
    again.page.show();
    again.frame->show();
    again.frame->ShowResult();
    again.frame->pagerSol->setCurrentWidget(again.frame->pageSolSteps);
    QApplication::processEvents();
    again.frame->LoadLayout();
    QApplication::processEvents();
    EXPECT_EQ(again.frame->gridSolTable->ColWidths(3), 111);
    EXPECT_EQ(again.frame->gridSolResume->ColWidths(1), 77);
    EXPECT_EQ(again.frame->pagerSol->currentIndex(), 0);
    EXPECT_EQ(again.frame->splitterSolSteps->sizes().front(), 1);
}

TEST_F(FrameSolTest, SwitchingViewAndStepsMovesTheTreeWithItsWidth) {
    SolutionPage page(solved());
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
    main.restPath = dir.file("rest.xml");
    Ptr<Solution> withRest =
        handSolution({}, {}, {Ptr<IItem>(namedGoods("left", 500, 400, 300, 2.0, 0xFFFFFF, 4))});
    SolutionPage page(withRest);
    page.frame->ShowResult();
    const std::string text = fileText(main.restPath);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text, objectToXmlText(withRest->rest->items().get(), "item", "1.4"));
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("")))
        EXPECT_EQ(entry.path().filename(), "rest.xml");

    // A path that cannot be written: nothing is written and nothing is shown.
    main.restPath = dir.file("missing/rest.xml");
    SolutionPage other(withRest, 2);
    other.frame->ShowResult();
    EXPECT_FALSE(std::filesystem::exists(main.restPath));
    EXPECT_EQ(std::count(main.alerts.begin(), main.alerts.end(), "empty_result"),
              static_cast<long>(main.alerts.size()));
}

} // namespace

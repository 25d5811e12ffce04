// The layout the user leaves comes back at the next start, on a display and driven by the mouse: the
// task page's tables expanded by their arrows and dragged to new heights, the result page's Resume
// table dragged higher and a column of it widened; then the window closes, a second window starts on
// the same settings and runs again.
#include "support/ui/SolutionPageFixtures.h"
#include "support/ui/UserInput.h"
#include "ui/main/MainFormFixture.h"

#include "ui/openglpanel/OpenGLPanel.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/TRegistry.h"
#include "ui/platform/Views.h"
#include "ui/sol_frame/FrameSol.h"

#include <QSplitter>
#include <QTest>
#include <QToolButton>

namespace mainform {
namespace {

using testsupport::dragHandle;

class MainFormLayoutRestartTest : public MainFormTest {
protected:
    // A started window with a lorry and two kinds of boxes in its tables, shown.
    TMainForm& shownWithTask() {
        form.reset();
        TMainForm& f = make();
        f.objective->vehicles()->push_back(testsupport::axleLorry());
        testsupport::addGoods(*f.objective,
                              {{"Box A", 800, 600, 500, 6, 0, 20.0}, {"Box B", 800, 600, 500, 6, 0, 20.0}});
        f.LoadGrids();
        alerts.defaultAnswer = answerYes;
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        QApplication::processEvents();
        return f;
    }
    // Runs the task; the finished result page, shown and laid out.
    TFrameSol* run(TMainForm& f) {
        f.actRun->trigger();
        TFrameSol* frame = f.SolFrameOfPage(f.pagerMain_->currentWidget());
        EXPECT_NE(frame, nullptr);
        if (!frame)
            return nullptr;
        EXPECT_TRUE(testsupport::waitUntil([&] { return frame->State() == psFinished; }, 60000));
        QApplication::processEvents();
        return frame;
    }
    // Closes the window as the user does, keeping the task unsaved.
    void closeWithoutSaving(TMainForm& f) {
        alerts.defaultAnswer = answerNo;
        EXPECT_TRUE(f.close());
        form.reset();
    }
    static void dragColumnBorder(TAdvStringGrid* grid, int col, int dx) {
        const QPoint start(grid->columnViewportPosition(col) + grid->columnWidth(col), 5);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(grid->viewport(), start + QPoint(dx, 0));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, start + QPoint(dx, 0));
        QApplication::processEvents();
    }
    static void clickArrow(TAdvPanel* panel) {
        QTest::mouseClick(panel->findChild<QToolButton*>("collapse"), Qt::LeftButton);
        QApplication::processEvents();
    }
    static int paneHeight(QSplitter* splitter, QWidget* pane) {
        return splitter->sizes().value(splitter->indexOf(pane));
    }
};

TEST_F(MainFormLayoutRestartTest, EveryPaneComesBackAsTheUserLeftIt) {
    int heights[3] = {};
    int tableHeight = 0;
    int nameWidth = 0;
    {
        TMainForm& f = shownWithTask();
        TAdvPanel* tables[] = {f.pnlTaskAlg, f.pnlTaskVeh, f.pnlTaskPal};
        // The settings and pallets come collapsed at the first start; their arrows expand them.
        ASSERT_TRUE(f.pnlTaskAlg->Collapsed());
        ASSERT_TRUE(f.pnlTaskPal->Collapsed());
        clickArrow(f.pnlTaskAlg);
        clickArrow(f.pnlTaskPal);
        // The vehicles' table dragged 30 pixels higher.
        const int vehicles = paneHeight(f.splitterTask, f.pnlTaskVeh);
        dragHandle(f.splitterTask, 2, 30);
        ASSERT_EQ(paneHeight(f.splitterTask, f.pnlTaskVeh), vehicles + 30);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(tables[i]->Collapsed());
            heights[i] = paneHeight(f.splitterTask, tables[i]);
        }

        TFrameSol* frame = run(f);
        ASSERT_NE(frame, nullptr);
        ASSERT_GT(frame->gridSolResume->height(), 0);
        // The Resume table dragged 100 pixels higher, its name column 50 pixels wider.
        const int before = frame->gridSolResume->height();
        dragHandle(frame->splitterResume, 1, -100);
        tableHeight = frame->gridSolResume->height();
        ASSERT_EQ(tableHeight, before + 100);
        nameWidth = frame->gridSolResume->ColWidths(1) + 50;
        dragColumnBorder(frame->gridSolResume, 1, 50);
        ASSERT_EQ(frame->gridSolResume->ColWidths(1), nameWidth);
        // A second page the user leaves alone goes after: it keeps what the user did on the first.
        f.pagerMain_->setCurrentWidget(f.pageTask);
        ASSERT_NE(run(f), nullptr);
        closeWithoutSaving(f);
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\Location", false));
    EXPECT_EQ(registry.ReadInteger("SolgridResumeHeight"), tableHeight);
    registry.CloseKey();

    TMainForm& g = shownWithTask();
    TAdvPanel* tables[] = {g.pnlTaskAlg, g.pnlTaskVeh, g.pnlTaskPal};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(tables[i]->Collapsed()) << i;
        EXPECT_EQ(paneHeight(g.splitterTask, tables[i]), heights[i]) << i;
        EXPECT_GE(tables[i]->height(), tables[i]->ExpandedMinHeight()) << i;
    }
    EXPECT_GE(g.pnlTaskItm->height(), g.pnlTaskItm->ExpandedMinHeight());

    TFrameSol* frame = run(g);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->pagerSol->currentWidget(), frame->pageSolResume);
    // The summary and the 3D view keep their room above the table, which has the height left.
    for (QWidget* pane :
         {static_cast<QWidget*>(frame->htmlSolInfo), static_cast<QWidget*>(frame->pnlOpenGLMain)}) {
        EXPECT_TRUE(pane->isVisible());
        EXPECT_GE(pane->height(), pane->parentWidget()->minimumHeight()) << pane->objectName().toStdString();
        EXPECT_GT(pane->height(), 0);
    }
    EXPECT_EQ(frame->gridSolResume->height(), tableHeight);
    EXPECT_GE(frame->gridSolResume->height(), frame->gridSolResume->minimumHeight());
    EXPECT_EQ(frame->gridSolResume->ColWidths(1), nameWidth);
    // An off-screen picture keeps the GL driver loaded until the leak check, which knows the driver's
    // own leaks only by its name.
    QImage picture;
    EXPECT_TRUE(frame->htmlSolStepsImageRequest("kbx:view=iso1", picture));
}

TEST_F(MainFormLayoutRestartTest, APanelLeftCollapsedExpandsAtTheNextStartToTheHeightItHad) {
    int height = 0;
    {
        TMainForm& f = shownWithTask();
        // The settings expanded by their arrow, dragged 80 pixels higher, collapsed again.
        clickArrow(f.pnlTaskAlg);
        const int expanded = paneHeight(f.splitterTask, f.pnlTaskAlg);
        dragHandle(f.splitterTask, 1, 80);
        height = paneHeight(f.splitterTask, f.pnlTaskAlg);
        ASSERT_EQ(height, expanded + 80);
        clickArrow(f.pnlTaskAlg);
        ASSERT_TRUE(f.pnlTaskAlg->Collapsed());
        closeWithoutSaving(f);
    }
    TMainForm& g = shownWithTask();
    ASSERT_TRUE(g.pnlTaskAlg->Collapsed());
    clickArrow(g.pnlTaskAlg);
    EXPECT_FALSE(g.pnlTaskAlg->Collapsed());
    EXPECT_EQ(paneHeight(g.splitterTask, g.pnlTaskAlg), height);
    EXPECT_GE(g.pnlTaskItm->height(), g.pnlTaskItm->ExpandedMinHeight());
}

TEST_F(MainFormLayoutRestartTest, DamagedPanelHeightsLeaveThePanelsAsDesigned) {
    bool designed[3] = {};
    {
        TMainForm& f = shownWithTask();
        TAdvPanel* tables[] = {f.pnlTaskAlg, f.pnlTaskVeh, f.pnlTaskPal};
        for (int i = 0; i < 3; ++i)
            designed[i] = tables[i]->Collapsed();
        form.reset();
    }
    for (const int damaged : {-5, -2147483647 - 1, 16777216, 2147483647}) {
        SCOPED_TRACE(damaged);
        testsupport::clearProgramSettings();
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\Location", true));
        for (const char* value :
             {"MainpnlTaskAlgHeight", "MainpnlTaskVehHeight", "MainpnlTaskPalHeight",
              "MainpnlTaskAlgExpandedHeight", "MainpnlTaskVehExpandedHeight", "MainpnlTaskPalExpandedHeight"})
            registry.WriteInteger(value, damaged);
        registry.CloseKey();
        TMainForm& f = shownWithTask();
        TAdvPanel* tables[] = {f.pnlTaskAlg, f.pnlTaskVeh, f.pnlTaskPal};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tables[i]->Collapsed(), designed[i]) << i;
            // Its arrow, twice, gives it a height the page has room for.
            clickArrow(tables[i]);
            clickArrow(tables[i]);
            EXPECT_LE(paneHeight(f.splitterTask, tables[i]), f.splitterTask->height()) << i;
        }
        EXPECT_GE(f.pnlTaskItm->height(), f.pnlTaskItm->ExpandedMinHeight());
        form.reset();
    }
}

} // namespace
} // namespace mainform

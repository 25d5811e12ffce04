// The solution page on a display: its 3D panels draw the solution, the summary holds every vehicle
// whole, and box titles survive the off-screen pictures that borrow the views' text objects.
#include "support/ui/PixelCount.h"
#include "support/ui/SolutionPageFixtures.h"
#include "support/ui/UiTest.h"
#include "ui/openglpanel/OpenGLPanel.h"
#include "ui/platform/Views.h"

#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Pixels of the widget's area in the page's picture that are not the panel's white background.
int drawnPixels(const QImage& page, const QWidget* panel, const QWidget* top) {
    const QRect area(panel->mapTo(top, QPoint(0, 0)), panel->size());
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(page.pixel(x, y)) != QColor(Qt::white))
                ++drawn;
    return drawn;
}

class FrameSolDraws : public ::testing::Test {
protected:
    void SetUp() override {
        page = std::make_unique<SolutionPage>(solvedLorryTask());
        frame = page->frame;
        page->page.show();
        frame->ShowResult();
        ASSERT_TRUE(waitUntil([&] { return frame->pnlOpenGLMain->hasContext(); }));
    }
    FakeSolutionMain main;
    std::unique_ptr<SolutionPage> page;
    TFrameSol* frame = nullptr;
};

TEST_F(FrameSolDraws, BothPanelsDrawTheSolution) {
    QApplication::processEvents();
    const QImage resume = page->page.grab().toImage();
    EXPECT_GT(drawnPixels(resume, frame->pnlOpenGLMain, &page->page), 1000);
    frame->pagerSol->setCurrentWidget(frame->pageSol3dView);
    ASSERT_TRUE(waitUntil([&] { return frame->pnlOpenGL->hasContext(); }));
    QApplication::processEvents();
    const QImage view = page->page.grab().toImage();
    EXPECT_GT(drawnPixels(view, frame->pnlOpenGL, &page->page), 1000);
}

TEST_F(FrameSolDraws, TitlesSurviveTheClipboardCopyAndStepPictures) {
    frame->pagerSol->setCurrentWidget(frame->pageSol3dView);
    ASSERT_TRUE(waitUntil([&] { return frame->pnlOpenGL->hasContext(); }));
    for (const Ptr<GLView>& view : {frame->glView, frame->glViewMain})
        view->drawOptions()->show_box_title = 0;
    const QImage plainView = frame->pnlOpenGL->grabPicture();
    const QImage plainMain = frame->pnlOpenGLMain->grabPicture();
    for (const Ptr<GLView>& view : {frame->glView, frame->glViewMain})
        view->drawOptions()->show_box_title = 1;
    const QImage titledView = frame->pnlOpenGL->grabPicture();
    const QImage titledMain = frame->pnlOpenGLMain->grabPicture();
    ASSERT_NE(titledView, plainView);
    ASSERT_NE(titledMain, plainMain);

    ASSERT_TRUE(frame->copyViewToClipboard());
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    EXPECT_EQ(frame->pnlOpenGL->grabPicture(), titledView);
    EXPECT_EQ(frame->pnlOpenGLMain->grabPicture(), titledMain);

    // A step picture takes the summary view's text object; the summary still shows its titles after.
    QImage picture;
    ASSERT_TRUE(frame->htmlSolStepsImageRequest("kbx:view=iso1", picture));
    frame->glViewMain->drawOptions()->show_box_title = 1;
    EXPECT_EQ(frame->pnlOpenGLMain->grabPicture(), titledMain);
    EXPECT_EQ(frame->pnlOpenGL->grabPicture(), titledView);
}

// The step pages draw their pictures with the summary's view: the summary shows the whole plan again
// after them, whatever step, vehicle and side they showed.
TEST_F(FrameSolDraws, TheSummaryShowsThePlanAgainAfterStepPictures) {
    QApplication::processEvents();
    const QImage summary = frame->pnlOpenGLMain->grabPicture();
    frame->pagerSol->setCurrentWidget(frame->pageSolSteps);
    THTMLTreeview& tree = *frame->treeSolBoxList;
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem* element = tree.topLevelItem(1);
    ASSERT_GT(element->childCount(), 1);
    for (QTreeWidgetItem* node : {element->child(element->childCount() - 1), element->child(0), element}) {
        tree.setCurrentItem(node);
        QApplication::processEvents();
        ASSERT_FALSE(frame->pictures.empty());
        frame->pagerSol->setCurrentWidget(frame->pageSolResume);
        QApplication::processEvents();
        EXPECT_EQ(frame->pnlOpenGLMain->grabPicture(), summary);
        frame->pagerSol->setCurrentWidget(frame->pageSolSteps);
    }
}

// Pixels of the picture's outer frame, `depth` pixels deep, that are not white.
int drawnAtTheEdge(const QImage& picture, int depth) {
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool edge =
                x < depth || y < depth || x >= picture.width() - depth || y >= picture.height() - depth;
            drawn += edge && QColor(picture.pixel(x, y)) != QColor(Qt::white);
        }
    return drawn;
}

// The summary shows every vehicle of a result whole, one lorry or a row of them beside each other.
TEST(FrameSolSummary, ShowsEveryVehicleOfTheResultWhole) {
    FakeSolutionMain main;
    struct Case {
        const char* what;
        uint32_t length;
        int32_t frontAxle;
        int vehicles;
    } cases[] = {{"one long lorry", 13600, 1500, 1},
                 {"two short lorries, front wheels under the cab", 6100, -600, 2},
                 {"three lorries", 13600, 1500, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Ptr<PackResultElement>> elements;
        for (int i = 0; i < c.vehicles; ++i) {
            Ptr<IVehicle> lorry = axleLorry("lorry " + std::to_string(i + 1));
            lorry->setSize(0, c.length);
            dynamic_cast<IVehAxles&>(*lorry).setFrontAxlePos(c.frontAxle);
            elements.push_back(loadedElement(lorry, {oneBox(placed(goods(1200, 800, 1000), 0, 0, 0))}));
        }
        SolutionPage page(handSolution(elements));
        page.page.show();
        page.frame->ShowResult();
        ASSERT_TRUE(waitUntil([&] { return page.frame->pnlOpenGLMain->hasContext(); }));
        const QImage summary = page.frame->pnlOpenGLMain->grabPicture();
        EXPECT_GT(summary.width() * summary.height() - pixelsOfColour(summary, Qt::white), 1000);
        EXPECT_EQ(drawnAtTheEdge(summary, 3), 0);
    }
}

} // namespace

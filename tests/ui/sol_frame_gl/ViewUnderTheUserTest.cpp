// The page's 3D view driven by the wheel, keys and window sizes as a user drives it: whatever was done,
// the view comes back to the plan's picture.
#include "support/ui/PixelCount.h"
#include "support/ui/SolutionPageFixtures.h"
#include "support/ui/UiTest.h"
#include "ui/openglpanel/OpenGLPanel.h"
#include "ui/platform/Views.h"

#include <QApplication>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class ViewUnderTheUser : public ::testing::Test {
protected:
    void SetUp() override {
        page = std::make_unique<SolutionPage>(solvedLorryTask());
        frame = page->frame;
        page->page.show();
        frame->ShowResult();
        frame->pagerSol->setCurrentWidget(frame->pageSol3dView);
        ASSERT_TRUE(waitUntil([&] { return frame->pnlOpenGL->hasContext(); }));
        QApplication::processEvents();
        shown = frame->pnlOpenGL->grabPicture();
        ASSERT_GT(drawn(shown), 1000);
    }

    static int drawn(const QImage& picture) {
        return picture.width() * picture.height() - pixelsOfColour(picture, Qt::white);
    }

    // Wheel notches turned over the view, one event each; away from the user for a positive count.
    void turnWheel(int notches, Qt::KeyboardModifiers shift = Qt::NoModifier) {
        TOpenGLPanel* panel = frame->pnlOpenGL;
        const QPointF at(panel->width() / 2.0, panel->height() / 2.0);
        const QPoint delta(0, notches > 0 ? 120 : -120);
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent event(at, panel->mapToGlobal(at), QPoint(), delta, Qt::NoButton, shift,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(panel, &event);
        }
    }

    void press(int key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            int code = key;
            frame->pnlOpenGLKeyDown(code, Qt::ControlModifier);
        }
    }

    FakeSolutionMain main;
    std::unique_ptr<SolutionPage> page;
    TFrameSol* frame = nullptr;
    QImage shown;
};

// Zooming past any sensible size, by wheel or keys, keeps a zoom that the opposite notches bring back
// to the plan's picture as it was.
TEST_F(ViewUnderTheUser, ZoomToTheLimitAndBackShowsThePlanAgain) {
    const double fitted = frame->glView->baseScale;
    struct Case {
        const char* what;
        std::function<void()> further, back;
    } cases[] = {
        {"wheel away, then towards", [&] { turnWheel(1); }, [&] { turnWheel(-1); }},
        {"wheel towards, then away", [&] { turnWheel(-1); }, [&] { turnWheel(1); }},
        {"Decrease, then Increase", [&] { press(Qt::Key_End); }, [&] { press(Qt::Key_Home); }},
        {"Increase, then Decrease", [&] { press(Qt::Key_Home); }, [&] { press(Qt::Key_End); }},
    };
    constexpr int far = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < far; ++i)
            c.further();
        const double zoom = frame->glView->currentScale;
        EXPECT_TRUE(std::isfinite(zoom) && zoom > 0.0) << zoom;
        int notches = 0;
        for (; notches < far && std::abs(frame->glView->currentScale / fitted - 1.0) > 1e-9; ++notches)
            c.back();
        EXPECT_LT(notches, far);
        EXPECT_EQ(frame->pnlOpenGL->grabPicture(), shown);
        press(Qt::Key_F10);
    }
}

// A window shrunk to nothing, or to a sliver either way, draws and copies without harm and shows the
// same pictures, the view's and the summary's, at its old size again.
TEST_F(ViewUnderTheUser, ATinyWindowLeavesTheViewWhole) {
    const QSize size = page->page.size();
    const QImage summary = frame->pnlOpenGLMain->grabPicture();
    for (const QSize tiny : {QSize(1, 1), QSize(0, 0), QSize(400, 1), QSize(1, 400)}) {
        SCOPED_TRACE(std::to_string(tiny.width()) + "x" + std::to_string(tiny.height()));
        page->page.setMinimumSize(0, 0);
        page->page.resize(tiny);
        QApplication::processEvents();
        frame->pnlOpenGL->grabPicture();
        frame->pnlOpenGLMain->grabPicture();
        frame->copyViewToClipboard();
        turnWheel(3);
        turnWheel(-3);
        page->page.resize(size);
        QApplication::processEvents();
        EXPECT_EQ(frame->pnlOpenGL->grabPicture(), shown);
        EXPECT_EQ(frame->pnlOpenGLMain->grabPicture(), summary);
    }
}

// Fast Ctrl turns of the wheel step to the ends and no further; switching pages between the turns and
// back to the view leaves it drawing, and the default state shows the plan's first vehicle whole.
TEST_F(ViewUnderTheUser, FastStepTurnsAndPageSwitchesKeepTheViewDrawing) {
    press(Qt::Key_Space);
    const QImage whole = frame->pnlOpenGL->grabPicture();
    const int total = frame->glView->stepTotal();
    ASSERT_GT(total, 1);
    turnWheel(10 * total, Qt::ControlModifier);
    EXPECT_EQ(frame->glView->stepCount(), 0);
    for (int i = 0; i < frame->pagerSol->count(); ++i) {
        frame->pagerSol->setCurrentIndex(i);
        turnWheel(-3, Qt::ControlModifier);
        QApplication::processEvents();
    }
    frame->pagerSol->setCurrentWidget(frame->pageSol3dView);
    turnWheel(-10 * total, Qt::ControlModifier);
    EXPECT_EQ(frame->glView->stepCount(), total);
    EXPECT_EQ(frame->pnlOpenGL->grabPicture(), whole);
    EXPECT_EQ(frame->treeSolBoxList->currentItem(), frame->treeSolBoxList->topLevelItem(1));
}

} // namespace

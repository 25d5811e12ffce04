// The hint hide pause: a widget's own hint is shown by the filter, other hint events pass on.
#include "ui/platform/HintPause.h"
#include "support/ui/UiTest.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(HintPauseTest, ShowsAWidgetsOwnHintAndLeavesOthers) {
    HintPause pause(60000);
    QWidget own;
    own.setToolTip("own hint");
    own.resize(100, 100);
    own.show();
    QWidget drawn;
    const QPoint at(10, 10);
    QHelpEvent ownEvent(QEvent::ToolTip, at, own.mapToGlobal(at));
    EXPECT_TRUE(pause.eventFilter(&own, &ownEvent));
    EXPECT_EQ(QToolTip::text(), "own hint");
    QHelpEvent drawnEvent(QEvent::ToolTip, at, at);
    EXPECT_FALSE(pause.eventFilter(&drawn, &drawnEvent));
    QEvent other(QEvent::Enter);
    EXPECT_FALSE(pause.eventFilter(&own, &other));
    QToolTip::hideText();
}

} // namespace

// The window and its panes come back whole on the screen, on a display: a place kept for a larger
// screen (or, run with QT_SCALE_FACTOR, at another scale) and damaged values are fitted into the
// screen's available area, and what the next start reads is what was shown.
#include "ui/main/MainFormFixture.h"

#include "ui/platform/Panels.h"
#include "ui/platform/SplitterLayout.h"
#include "ui/platform/TRegistry.h"

#include <QScreen>
#include <QSplitter>
#include <QTest>

namespace mainform {
namespace {

constexpr const char* locationKey = "\\Software\\kubrix-zent\\Location";

class MainFormScreenTest : public MainFormTest {
protected:
    static void store(const std::vector<std::pair<const char*, int>>& values) {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(locationKey, true));
        for (const auto& [name, value] : values)
            registry.WriteInteger(name, value);
        registry.CloseKey();
    }
    static int stored(const char* name) {
        TRegistry registry;
        EXPECT_TRUE(registry.OpenKey(locationKey, false));
        return registry.ReadInteger(name);
    }
    TMainForm& shown() {
        TMainForm& f = make();
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        QApplication::processEvents();
        return f;
    }
    static void expectOnTheScreen(TMainForm& f) {
        const QRect room = f.screen()->availableGeometry();
        EXPECT_TRUE(room.contains(f.frameGeometry()))
            << "window " << f.frameGeometry().x() << "," << f.frameGeometry().y() << " "
            << f.frameGeometry().width() << "x" << f.frameGeometry().height();
    }
    // Closes the window as the user does and expects the place it showed in the settings.
    void expectShownIsKept(TMainForm& f) {
        const QRect place(f.pos(), f.size());
        const int pane = f.splitterDB->sizes().value(0);
        alerts.defaultAnswer = answerNo;
        ASSERT_TRUE(f.close());
        form.reset();
        EXPECT_EQ(QRect(QPoint(stored("MainLeft"), stored("MainTop")),
                        QSize(stored("MainWidth"), stored("MainHeight"))),
                  place);
        EXPECT_EQ(stored("MainDB_Width"), pane);
    }
};

TEST_F(MainFormScreenTest, AWindowKeptAt1024x768ComesBackWholeAndAsItWasWhereItFits) {
    store({{"MainLeft", 128},
           {"MainTop", 128},
           {"MainWidth", 1024},
           {"MainHeight", 768},
           {"MainDB_Width", 300}});
    TMainForm& f = shown();
    expectOnTheScreen(f);
    const QRect room = f.screen()->availableGeometry();
    if (room.width() >= 128 + 1024 + 32 && room.height() >= 128 + 768 + 64) {
        // Where it fits it comes back exactly as it was.
        EXPECT_EQ(f.pos(), QPoint(128, 128));
        EXPECT_EQ(f.size(), QSize(1024, 768));
        EXPECT_EQ(f.splitterDB->sizes().value(0), 300);
    } else {
        EXPECT_LT(f.width(), 1024);
        EXPECT_LT(f.height(), 768);
    }
    expectShownIsKept(f);
}

// A window left filling the screen's available area comes back as it was, start after start: it is
// fitted with the frame it was shown with, not a guessed frame (32 x 64) that would take its room off the
// window.
TEST_F(MainFormScreenTest, AWindowFillingTheScreenComesBackAsItWasWithItsOwnFrame) {
    QRect place;
    {
        TMainForm& f = shown();
        const QRect room = f.screen()->availableGeometry();
        const QSize frame = f.frameGeometry().size() - f.size();
        f.move(room.topLeft());
        f.resize(room.size() - frame);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.frameGeometry() == room; }));
        place = QRect(f.pos(), f.size());
        expectShownIsKept(f);
    }
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        TMainForm& f = shown();
        EXPECT_EQ(QRect(f.pos(), f.size()), place);
        expectOnTheScreen(f);
        expectShownIsKept(f);
    }
}

TEST_F(MainFormScreenTest, DamagedValuesGiveAWindowOnTheScreenWithRoomForEveryPane) {
    const int huge = 2147483647;
    store({{"MainLeft", -32767},
           {"MainTop", 32767},
           {"MainWidth", huge},
           {"MainHeight", huge},
           {"MainDB_Width", huge},
           {"MainpnlTaskVehHeight", huge},
           {"MainsplitterTaskHeight", 1}});
    TMainForm& f = shown();
    expectOnTheScreen(f);
    // The database pane leaves the task's tables half the width; the items' table below the vehicles
    // keeps its room.
    const QList<int> sides = f.splitterDB->sizes();
    ASSERT_EQ(sides.size(), 2);
    EXPECT_GT(sides[0], 0);
    // About half: the half is taken of the window, the page's margins come off the tables.
    EXPECT_GE(sides[1], (sides[0] + sides[1]) * 2 / 5);
    EXPECT_GE(f.pnlTaskItm->height(), f.pnlTaskItm->ExpandedMinHeight());
    EXPECT_GT(f.pnlTaskItm->height(), 0);
    expectShownIsKept(f);

    // Sizes of nothing or less keep the designed size; the next start shows the window as it was.
    store({{"MainWidth", 0}, {"MainHeight", -5}, {"MainDB_Width", -1}});
    TMainForm& g = shown();
    expectOnTheScreen(g);
    EXPECT_GT(g.width(), 100);
    EXPECT_GT(g.height(), 100);
    EXPECT_GT(g.pnlDB->width(), 0);
}

} // namespace
} // namespace mainform

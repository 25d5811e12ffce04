// The platform's layout rules on a display, driven by the mouse: a stored pane size waits for the
// splitter's real length and comes as a share when that length changed; a panel of a splitter
// collapses only by its arrow and expanding gives its height back; the end of a handle's drag is told,
// the code's own sizes are not; a column border dragged in a grid's title row sets a width that stays.
#include "support/ui/UiTest.h"
#include "support/ui/UserInput.h"
#include "ui/platform/Panels.h"
#include "ui/platform/SplitterLayout.h"
#include "ui/platform/TAdvStringGrid.h"

#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window holding one vertical splitter; the window is shown only when the test says so.
struct SplitterWindow {
    explicit SplitterWindow(int height) {
        window.resize(400, height);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        splitter = new QSplitter(Qt::Vertical, &window);
        splitter->setChildrenCollapsible(false);
        layout->addWidget(splitter);
    }
    // Shows the window and lets its layout settle.
    void show() {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
    }
    QWidget* addPane(int minimum, int stretch = 0) {
        auto* pane = new QWidget(splitter);
        pane->setMinimumHeight(minimum);
        splitter->addWidget(pane);
        splitter->setStretchFactor(splitter->count() - 1, stretch);
        return pane;
    }
    int size(int index) const { return splitter->sizes().value(index); }
    // Drags the handle above the pane by `dy` pixels with the mouse.
    void dragHandle(int index, int dy) { testsupport::dragHandle(splitter, index, dy); }

    QWidget window;
    QSplitter* splitter;
};

TEST(SplitterLayoutRule, AStoredSizeWaitsForTheRealLengthAndComesAsAShareWhereTheLengthChanged) {
    struct Case {
        int stored;
        int takenAt;  // 0: unknown
        int expected; // -1: all but the summary's minimum, -2: as without a stored size
    };
    // The window gives the panes 500 pixels (a handle between them).
    const Case cases[] = {
        {300, 0, 300},    // as it is
        {300, 500, 300},  // the same length
        {200, 1000, 100}, // half the length: half the size
        {5000, 0, -1},    // never more than leaves the other pane its minimum
        {1, 0, 42},       // never less than its own minimum
        // Damaged settings are passed over.
        {2147483647, 1, -2},
        {2147483647, 2147483647, -2},
        {2147483647, 0, -2},
        {-2147483647, 7, -2},
    };
    // The table's size where none is stored.
    int unstored = 0;
    {
        SplitterWindow w(500);
        w.addPane(80, 1);
        w.addPane(42);
        w.window.resize(400, 500 + w.splitter->handleWidth());
        w.show();
        unstored = w.size(1);
    }
    for (const Case& c : cases) {
        SplitterWindow w(500);
        w.addPane(80, 1);
        w.addPane(42);
        w.window.resize(400, 500 + w.splitter->handleWidth());
        SplitterLayout& layout = SplitterLayout::of(w.splitter);
        layout.restore({{1, c.stored}}, c.takenAt);
        // Before the window is laid out the stored size is what a save would write.
        if (c.expected != -2) {
            EXPECT_EQ(layout.paneSize(1), c.stored);
            EXPECT_EQ(layout.length(), c.takenAt);
        }
        w.show();
        ASSERT_EQ(layout.length(), 500);
        const int expected = c.expected == -2 ? unstored : c.expected == -1 ? 500 - 80 : c.expected;
        EXPECT_EQ(w.size(1), expected) << c.stored << " at " << c.takenAt;
        EXPECT_EQ(w.size(0) + w.size(1), 500);
        // A later resize of the window leaves the table its size: the summary stretches.
        const int table = w.size(1);
        w.window.resize(400, w.window.height() + 100);
        QApplication::processEvents();
        EXPECT_EQ(w.size(1), table);
    }
}

TEST(SplitterLayoutRule, OnlyTheEndOfTheUsersDragIsTold) {
    SplitterWindow w(500);
    w.addPane(80, 1);
    w.addPane(42);
    w.show();
    SplitterLayout& layout = SplitterLayout::of(w.splitter);
    QSignalSpy told(&layout, &SplitterLayout::userResized);
    layout.setPaneSize(1, 150);
    QApplication::processEvents();
    EXPECT_EQ(w.size(1), 150);
    EXPECT_EQ(told.count(), 0);
    w.dragHandle(1, -60);
    EXPECT_EQ(w.size(1), 210);
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(layout.paneSize(1), 210);
}

// Three collapsible tables above one that fills the rest, as on the task page.
struct PanelsWindow : SplitterWindow {
    PanelsWindow() : SplitterWindow(600) {
        for (int i = 0; i < 4; ++i) {
            panels[i] = new TAdvPanel(splitter);
            panels[i]->setContentMinHeight(40);
            splitter->addWidget(panels[i]);
        }
        splitter->setStretchFactor(3, 1);
        SplitterLayout::of(splitter).restore({{0, 100}, {1, 120}, {2, 90}});
    }
    void clickArrow(int index) {
        auto* arrow = panels[index]->findChild<QToolButton*>("collapse");
        ASSERT_NE(arrow, nullptr);
        QTest::mouseClick(arrow, Qt::LeftButton);
        QApplication::processEvents();
    }
    TAdvPanel* panels[4];
};

TEST(PanelRule, CollapsingGivesTheHeightAwayAndExpandingTakesItBack) {
    PanelsWindow w;
    // Collapsed before the window is laid out: it still expands to its designed height.
    w.panels[2]->setCollapsed(true);
    w.show();
    EXPECT_EQ(w.size(2), w.panels[2]->CollapsedHeight());
    EXPECT_EQ(w.size(0), 100);
    EXPECT_EQ(w.size(1), 120);
    w.clickArrow(2);
    EXPECT_FALSE(w.panels[2]->Collapsed());
    EXPECT_EQ(w.size(2), 90);

    // The user makes the table higher; collapsing gives that height to the filling pane, expanding
    // takes it back.
    const int filler = w.size(3);
    w.dragHandle(3, 40);
    ASSERT_EQ(w.size(2), 130);
    w.clickArrow(2);
    EXPECT_TRUE(w.panels[2]->Collapsed());
    EXPECT_EQ(w.size(2), w.panels[2]->CollapsedHeight());
    EXPECT_EQ(w.size(3), filler - 40 + 130 - w.panels[2]->CollapsedHeight());
    EXPECT_EQ(w.size(1), 120);
    w.clickArrow(2);
    EXPECT_FALSE(w.panels[2]->Collapsed());
    EXPECT_EQ(w.size(2), 130);
    EXPECT_EQ(w.size(3), filler - 40);
}

TEST(PanelRule, ADragSqueezesNoExpandedPanelBelowItsMinimumAndCollapsesNone) {
    PanelsWindow w;
    w.show();
    // The first table pulled down over the others: they keep their title and a row, expanded.
    w.dragHandle(1, 1000);
    for (TAdvPanel* panel : w.panels) {
        EXPECT_FALSE(panel->Collapsed());
        EXPECT_TRUE(panel->content()->isVisible());
        EXPECT_GE(panel->height(), panel->ExpandedMinHeight());
    }
    // And pulled up over itself: it keeps its own minimum.
    w.dragHandle(1, -2000);
    EXPECT_FALSE(w.panels[0]->Collapsed());
    EXPECT_EQ(w.size(0), w.panels[0]->ExpandedMinHeight());
    // Expanding a table the others squeezed gives its height back from the filling one.
    w.clickArrow(2);
    w.clickArrow(2);
    EXPECT_EQ(w.size(2), w.panels[2]->ExpandedMinHeight());
}

// A grid of three columns with a title row, shown on its own.
struct GridWindow {
    GridWindow() {
        grid.setColCount(3);
        grid.setRowCount(3);
        for (int c = 0; c < 3; ++c)
            grid.setColWidths(c, 60);
        grid.resize(400, 200);
        grid.OnColumnSized = [this](int col) { sized.push_back(col); };
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // Presses at the right border of the column in the row, moves by `dx` and releases.
    void dragBorder(int col, int row, int dx) {
        QWidget* view = grid.viewport();
        const QPoint start(grid.columnViewportPosition(col) + grid.columnWidth(col),
                           grid.rowViewportPosition(row) + 5);
        QTest::mousePress(view, Qt::LeftButton, {}, start);
        QTest::mouseMove(view, start + QPoint(dx, 0));
        QTest::mouseRelease(view, Qt::LeftButton, {}, start + QPoint(dx, 0));
        QApplication::processEvents();
    }
    TAdvStringGrid grid;
    std::vector<int> sized;
};

TEST(GridColumnRule, ABorderDraggedInTheTitleRowSetsAWidthThatStays) {
    GridWindow w;
    // Without sizing, or below the titles, a drag sizes nothing.
    w.dragBorder(1, 0, 40);
    w.grid.setColumnSizing(true);
    w.dragBorder(1, 2, 40);
    EXPECT_EQ(w.grid.ColWidths(1), 60);
    EXPECT_TRUE(w.sized.empty());

    w.dragBorder(1, 0, 40);
    EXPECT_EQ(w.grid.ColWidths(1), 100);
    EXPECT_EQ(w.grid.columnWidth(1), 100);
    EXPECT_EQ(w.sized, std::vector<int>{1});
    // A designed width set later leaves the user's; the other columns take theirs.
    w.grid.setColWidths(1, 60);
    w.grid.setColWidths(2, 70);
    EXPECT_EQ(w.grid.ColWidths(1), 100);
    EXPECT_EQ(w.grid.ColWidths(2), 70);
    // Narrowed past nothing, a column keeps a width to take hold of again.
    w.dragBorder(0, 0, -200);
    EXPECT_EQ(w.grid.ColWidths(0), 8);
    // The border inside a merged title is no border.
    w.grid.MergeCells(1, 0, 2, 1);
    QApplication::processEvents();
    w.dragBorder(1, 0, 30);
    EXPECT_EQ(w.grid.ColWidths(1), 100);
}

} // namespace

// Leaving a cell editor by each way the user has, with real keys and clicks on a shown grid: the typed
// text reaches the edited cell, the edit is recorded against that cell with its old and new text, and
// Tab and Shift+Tab open the next cell's editor only after that. Keys move only onto cells that take
// typing or a check box, and Space toggles a check box.
#include "support/ui/GridFixtures.h"
#include "support/ui/UserInput.h"
#include "ui/grids/GridUndoActions.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testsupport::FakeMainForm;
using testsupport::key;
using testsupport::TestGridMng;
using testsupport::type;

// The test table shown in a window of its own, its events wired as the main window wires a task grid.
class GridEditingTest : public testing::Test {
protected:
    GridEditingTest() {
        mng->fill(4); // rows 2 to 5, the new-entry row 6
        form.grids[mng->lockMask()] = &grid;
        grid.OnGetEditorType = [this](int col, int row, TEditorType& editor) {
            form.LockGrids(15);
            mng->beginCellEdit(col, row, editor);
            if (editor == edNone)
                form.UnlockGrids(15, true);
        };
        grid.OnEditingDone = [this] {
            form.UnlockGrids(15, true);
            if (form.editGrid == &grid)
                mng->endCellEdit(form.editCol, form.editRow);
        };
        grid.OnCheckBoxClick = [this](int col, int row, bool state) {
            mng->checkBoxToggled(col, row, state);
        };
        elsewhere = new QLineEdit(mng->panel.get());
        mng->panel->resize(900, 300);
        mng->panel->show();
        mng->layout();
        elsewhere->setGeometry(0, 0, 60, 20);
        mng->panel->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(mng->panel.get()));
    }

    void clickCell(int col, int row) { testsupport::clickCell(grid, col, row); }
    bool currentIs(int col, int row) const {
        QModelIndex current = grid.currentIndex();
        return current.isValid() && current.column() == col && grid.RealRowIndex(current.row()) == row;
    }
    const URActEditCell* lastEdit() const { return dynamic_cast<const URActEditCell*>(form.undo.latest()); }

    FakeMainForm form;
    std::unique_ptr<TestGridMng> mng = TestGridMng::make();
    TAdvStringGrid& grid = *mng->grid;
    QLineEdit* elsewhere = nullptr;
};

TEST_F(GridEditingTest, EveryWayOfLeavingKeepsTheTextInTheEditedCell) {
    struct Way {
        const char* name;
        std::function<void()> leave;
        int col; // the cell current afterwards
        int row;
        bool editorOpen; // on the current cell
    };
    const Way ways[] = {
        {"Return", [] { key(Qt::Key_Return); }, 4, 3, false},
        {"Tab", [] { key(Qt::Key_Tab); }, 5, 3, true},
        {"Shift+Tab", [] { key(Qt::Key_Backtab, Qt::ShiftModifier); }, 3, 3, true},
        {"arrow down", [] { key(Qt::Key_Down); }, 4, 4, false},
        {"click on another cell", [this] { clickCell(7, 4); }, 7, 4, false},
        {"focus elsewhere",
         [this] {
             elsewhere->setFocus();
             QApplication::processEvents();
         },
         4, 3, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        form.undo.clear();
        grid.setCells(4, 3, "2");
        clickCell(4, 3);
        type("42");
        ASSERT_TRUE(grid.Editing());
        way.leave();
        EXPECT_EQ(grid.Cells(4, 3), "42");
        ASSERT_EQ(form.undo.actions().size(), 1u);
        ASSERT_NE(lastEdit(), nullptr);
        EXPECT_EQ(lastEdit()->col, 4);
        EXPECT_EQ(lastEdit()->row, 3);
        EXPECT_EQ(lastEdit()->oldText, "2");
        EXPECT_EQ(lastEdit()->newText, "42");
        EXPECT_TRUE(currentIs(way.col, way.row));
        EXPECT_EQ(grid.Editing(), way.editorOpen);
        EXPECT_EQ(form.lockedMask != 0, way.editorOpen) << "the grids paint again once no editor is open";
        if (grid.Editing())
            key(Qt::Key_Escape);
        form.undo.undo(1);
        EXPECT_EQ(grid.Cells(4, 3), "2");
    }
}

TEST_F(GridEditingTest, TabChainedEditsEachGoToTheirOwnCell) {
    clickCell(3, 2);
    type("first");
    key(Qt::Key_Tab);
    type("17");
    key(Qt::Key_Tab);
    type("3.5");
    key(Qt::Key_Return);
    EXPECT_EQ(grid.Cells(3, 2), "first");
    EXPECT_EQ(grid.Cells(4, 2), "17");
    EXPECT_EQ(grid.Cells(5, 2), "3.5");
    ASSERT_EQ(form.undo.actions().size(), 3u);
    EXPECT_EQ(form.undo.latest()->description(), "Edit Test.Mass \"2.5\"->\"3.5\"");
    form.undo.undo(1);
    EXPECT_EQ(grid.Cells(5, 2), "2.5");
    EXPECT_EQ(grid.Cells(4, 2), "17");
    form.undo.undo(2);
    EXPECT_EQ(grid.Cells(3, 2), "row1");
    EXPECT_EQ(grid.Cells(4, 2), "1");
}

TEST_F(GridEditingTest, EscapeAndUntouchedCellsRecordNothing) {
    clickCell(4, 3);
    type("99");
    key(Qt::Key_Escape);
    EXPECT_EQ(grid.Cells(4, 3), "2");
    EXPECT_FALSE(grid.Editing());
    // F2 opens the editor on the text as it is; Tab through an unchanged cell.
    key(Qt::Key_F2);
    ASSERT_TRUE(grid.Editing());
    key(Qt::Key_Tab);
    ASSERT_TRUE(grid.Editing());
    key(Qt::Key_Return);
    EXPECT_TRUE(form.undo.actions().empty());
    EXPECT_EQ(form.lockedMask, 0);
}

TEST_F(GridEditingTest, AClickOnACheckBoxEndsTheEditFirst) {
    clickCell(4, 3);
    type("8");
    const QRect box = grid.visualRect(grid.model()->index(grid.DisplRowIndex(4), TestGridMng::stackColumn));
    bool before = grid.GetCheckBoxState(TestGridMng::stackColumn, 4);
    // The check box is drawn centred at the left of its cell.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(box.left() + 8, box.center().y()));
    EXPECT_FALSE(grid.Editing());
    EXPECT_EQ(grid.Cells(4, 3), "8");
    ASSERT_EQ(form.undo.actions().size(), 2u);
    const auto* edit = dynamic_cast<const URActEditCell*>(form.undo.actions().front().get());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->row, 3);
    EXPECT_EQ(edit->newText, "8");
    EXPECT_NE(grid.GetCheckBoxState(TestGridMng::stackColumn, 4), before);
    EXPECT_EQ(lastEdit()->col, TestGridMng::stackColumn);
}

// A second separator, or one in a whole-number cell, is refused, and so are the digits typed after it.
TEST_F(GridEditingTest, AFloatCellReadsADecimalCommaAsThePointAWholeNumberCellRefusesIt) {
    struct Case {
        int col;
        const char* typed;
        const char* cell;
    };
    const Case cases[] = {
        {TestGridMng::massColumn, "12,5", "12.5"},   {TestGridMng::massColumn, "12.5", "12.5"},
        {TestGridMng::massColumn, "-0,25", "-0.25"}, {TestGridMng::massColumn, "1,5e2", "1.5e2"},
        {TestGridMng::massColumn, "1,2,3", "1.2"},   {TestGridMng::quantityColumn, "12,5", "12"},
    };
    // The editors of the columns' kinds, as the task tables open them.
    grid.OnGetEditorType = [this, plain = grid.OnGetEditorType](int col, int row, TEditorType& editor) {
        plain(col, row, editor);
        editor = static_cast<TEditorType>(mng->columnDescr(col)->editor);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        clickCell(c.col, 3);
        type(c.typed);
        key(Qt::Key_Return);
        EXPECT_EQ(grid.Cells(c.col, 3), c.cell);
        ASSERT_NE(lastEdit(), nullptr);
        EXPECT_EQ(lastEdit()->newText, c.cell) << "the undo step holds the text the cell got";
    }
    EXPECT_DOUBLE_EQ(grid.Floats(TestGridMng::massColumn, 3), 1.2);
}

// Keys move only onto cells that take typing or a check box, never onto the fixed header cells, and
// what is typed after Home lands in the cell Home chose.
TEST_F(GridEditingTest, KeysLandOnlyOnCellsThatTakeTypingOrACheckBox) {
    struct Case {
        int col;
        int row;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int toCol;
        int toRow;
    };
    const Case cases[] = {
        {5, 3, Qt::Key_Home, Qt::NoModifier, 3, 3},      {4, 3, Qt::Key_End, Qt::NoModifier, 8, 3},
        {3, 3, Qt::Key_Left, Qt::NoModifier, 3, 3},      {3, 2, Qt::Key_Up, Qt::NoModifier, 3, 2},
        {5, 2, Qt::Key_PageUp, Qt::NoModifier, 5, 2},    {7, 2, Qt::Key_Up, Qt::NoModifier, 7, 1},
        {6, 5, Qt::Key_Home, Qt::ControlModifier, 3, 2}, {8, 6, Qt::Key_Down, Qt::NoModifier, 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row) + " key " + std::to_string(c.key));
        clickCell(c.col, c.row);
        ASSERT_TRUE(currentIs(c.col, c.row));
        key(c.key, c.modifiers);
        EXPECT_TRUE(currentIs(c.toCol, c.toRow));
    }
    clickCell(5, 4);
    key(Qt::Key_Home);
    type("typed");
    key(Qt::Key_Return);
    EXPECT_EQ(grid.Cells(3, 4), "typed");
}

// Space on a check box, in a data row and in the row of switches, toggles it as a click does: one
// recorded edit that Undo takes back.
TEST_F(GridEditingTest, SpaceTogglesACheckBoxAsAClickDoes) {
    struct Box {
        int fromCol;
        int fromRow;
        Qt::Key move;
        int col;
        int row;
    };
    for (const Box& box :
         {Box{5, 3, Qt::Key_Right, TestGridMng::stackColumn, 3}, Box{7, 2, Qt::Key_Up, 7, 1}}) {
        const int col = box.col;
        const int row = box.row;
        SCOPED_TRACE(row);
        form.undo.clear();
        clickCell(box.fromCol, box.fromRow);
        key(box.move);
        ASSERT_TRUE(currentIs(col, row));
        const bool before = grid.GetCheckBoxState(col, row);
        key(Qt::Key_Space);
        EXPECT_NE(grid.GetCheckBoxState(col, row), before);
        EXPECT_FALSE(grid.Editing());
        ASSERT_EQ(form.undo.actions().size(), 1u);
        EXPECT_EQ(lastEdit()->col, col);
        form.undo.undo(1);
        EXPECT_EQ(grid.GetCheckBoxState(col, row), before);
    }
}

} // namespace

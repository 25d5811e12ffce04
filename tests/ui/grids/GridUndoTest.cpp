// The grid undo actions: what they keep, how they replay through the manager, and how they are
// described.
#include "support/ui/GridFixtures.h"
#include "ui/grids/GridUndoActions.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using testsupport::FakeMainForm;
using testsupport::TestGridMng;

// Makes changes through the manager, or records them directly, and then undoes and redoes them
// through the fake form's undo list. An action stores old and new contents with row numbers, so
// undoing works only while later changes are taken back first and the rows stand where they stood.
// Whatever will be lost has to be recorded before it is removed. A replay runs through the same
// manager and records nothing new. Descriptions are built from texts registered by kind.
class GridUndoTest : public testing::Test {
protected:
    GridUndoTest() { mng->fill(4); } // rows 2..5, the new-entry row 6

    // The user edits a cell: the edit begins, the text changes, the edit ends.
    void edit(int col, int row, const std::string& text) {
        TEditorType editor = edNormal;
        // The old text is taken here, so the cell must not change before this call; the action is
        // recorded when the edit ends.
        mng->beginCellEdit(col, row, editor);
        grid.setCells(col, row, text);
        mng->endCellEdit(col, row);
    }
    std::vector<std::string> column(int col) {
        std::vector<std::string> texts;
        // The new-entry row is included, so one text more than there are data rows comes back.
        for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
            texts.push_back(grid.Cells(col, r));
        return texts;
    }
    URManager& undo() { return form.undo; }

    FakeMainForm form;
    // The manager registers with the form above, which therefore has to be there first and go
    // last.
    std::unique_ptr<TestGridMng> mng = TestGridMng::make();
    TAdvStringGrid& grid = *mng->grid;
};

TEST_F(GridUndoTest, AnEditUndoneRestoresAndRevalidatesTheCell) {
    edit(4, 3, "5000");
    mng->validateCell(4, 3, true);
    EXPECT_EQ(grid.CellComment(4, 3), "Max quantity is 1000.");
    ASSERT_EQ(undo().actions().size(), 1u);
    EXPECT_EQ(undo().latest()->description(), "Edit Test.Quantity \"2\"->\"5000\"");

    // The count is kept because undoing also brings up the page with the table, once for the step.
    int shown = form.taskPageShown;
    undo().undo(1);
    EXPECT_EQ(grid.Cells(4, 3), "2");
    EXPECT_EQ(grid.CellComment(4, 3), ""); // validated again
    EXPECT_EQ(mng->rowObject(3)->alarmBits, 0u);
    // The replay selects exactly the cell it changed.
    EXPECT_EQ(grid.Selection().Left, 4);
    EXPECT_EQ(grid.Selection().Top, 3);
    EXPECT_EQ(grid.Selection().Bottom, 3);
    EXPECT_EQ(form.taskPageShown, shown + 1);
    EXPECT_FALSE(form.replaying());
    undo().redo(1);
    EXPECT_EQ(grid.Cells(4, 3), "5000");
    EXPECT_EQ(grid.CellComment(4, 3), "Max quantity is 1000.");
    EXPECT_EQ(undo().actions().size(), 1u); // replaying recorded nothing
}

TEST_F(GridUndoTest, ACheckBoxIsDescribedWithTheHintTextsForNoAndYes) {
    grid.SetCheckBoxState(6, 3, true); // row 3 was clear
    mng->checkBoxToggled(6, 3, true);
    EXPECT_EQ(undo().latest()->description(), "Edit Test.Stack \"no\"->\"yes\"");
    undo().undo(1);
    EXPECT_FALSE(grid.GetCheckBoxState(6, 3));
    // The action holds "yes" as text. With the language now saying "ja", the stored word no longer
    // matches and the box is left clear.
    otherTexts("hints")["021"].name = "ja";
    undo().redo(1);
    EXPECT_FALSE(grid.GetCheckBoxState(6, 3)); // checked only by the current language's "yes"
    // The word is put back here because the redo further down relies on it, and the table of texts
    // is not the fixture's own.
    otherTexts("hints")["021"].name = "yes";
    undo().redo(0);
    grid.SetCheckBoxState(6, 3, true);
    undo().undo(1);
    undo().redo(1);
    EXPECT_TRUE(grid.GetCheckBoxState(6, 3));
}

TEST_F(GridUndoTest, NothingIsRecordedWhileReplaying) {
    form.setReplaying(true);
    edit(3, 2, "x");
    mng->recordInsert(2, 2);
    mng->recordClear();
    mng->rowMoved(3, true, 0);
    EXPECT_TRUE(undo().actions().empty());
    form.setReplaying(false);
    // The same call was ignored a moment ago, so only the replaying flag made the difference.
    mng->rowMoved(3, true, 0);
    EXPECT_EQ(undo().actions().size(), 1u);
}

TEST_F(GridUndoTest, AClearUndoneBringsBackRowsSpansTextsChecksAndObjects) {
    mng->makeGroup(3, 2);
    // A contracted group is cleared, so its hidden rows have to come back too.
    grid.ContractNode(3);
    mng->rowObject(4)->type = "element of a pallet";
    grid.setCells(7, 5, "note");
    std::vector<std::string> names = column(3);
    // The content is copied at this moment; after clearRows() there would be nothing left to keep.
    mng->recordClear();
    mng->clearRows();
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(undo().latest()->description(), "Clear Test");

    undo().undo(1);
    // Two caption rows, four data rows and the new-entry row.
    EXPECT_EQ(grid.RowCount(), 7);
    EXPECT_EQ(column(3), names);
    EXPECT_TRUE(grid.IsNode(3));
    // The span counts the node itself along with its two rows.
    EXPECT_EQ(grid.GetNodeSpan(3), 3);
    EXPECT_FALSE(grid.IsNode(2));
    EXPECT_TRUE(grid.GetCheckBoxState(6, 2));
    EXPECT_FALSE(grid.GetCheckBoxState(6, 3));
    EXPECT_EQ(grid.Cells(7, 5), "note");
    EXPECT_EQ(mng->rowObject(4)->type, "element of a pallet");
    EXPECT_EQ(grid.Objects(0, 6), nullptr); // the new-entry row stays last
    EXPECT_TRUE(grid.HasCheckBox(6, 6));
    EXPECT_EQ(grid.Cells(0, 6), "<b><i>new</i></b>");
    EXPECT_EQ(grid.Cells(1, 5), "4");

    // The second round shows that the action still has the row objects after having given them
    // back once.
    undo().redo(1);
    EXPECT_EQ(grid.RowCount(), 3);
    undo().undo(1);
    EXPECT_EQ(mng->rowObject(4)->type, "element of a pallet");
}

TEST_F(GridUndoTest, DeletesAndMovesNameTheirRows) {
    mng->recordDelete(5, 5, 0);
    // Grid row 5 is the fourth data row.
    EXPECT_EQ(undo().latest()->description(), "Delete row 4 in Test");
    mng->rowMoved(5, true, 0);
    EXPECT_EQ(undo().latest()->description(), "Move up row 5 in Test");
    auto* move = dynamic_cast<URActMoveRow*>(undo().latest());
    ASSERT_NE(move, nullptr);
    // One row up from 5 is 4, and further down one row below 3 is 4 again.
    EXPECT_EQ(move->target, 4);
    EXPECT_EQ(move->imageIndex(), 51);
    mng->rowMoved(3, false, 0);
    EXPECT_EQ(undo().latest()->imageIndex(), 50);
    EXPECT_EQ(dynamic_cast<URActMoveRow*>(undo().latest())->target, 4);
    mng->recordInsert(2, 2);
    EXPECT_EQ(undo().latest()->description(), "Insert row 1 in Test");
    // There is no picture until an action is assigned to this kind; after that the insert shows
    // the action's own picture, 33.
    EXPECT_EQ(undo().latest()->imageIndex(), -1);
    mng->kindActions[1] = form.addAction("actNewTest", "Test", 33);
    mng->recordInsert(2, 2);
    EXPECT_EQ(undo().latest()->imageIndex(), 33);
}

TEST_F(GridUndoTest, ALongCellGivesADescriptionCutWithinItsBuffer) {
    edit(3, 2, std::string(300, 'w'));
    std::string description = undo().latest()->description();
    // A description stops at 127 characters, however long the cell text is.
    EXPECT_EQ(description.size(), 127u);
    EXPECT_EQ(description.substr(0, 24), "Edit Test.Name \"row1\"->\"");
    // The format asks for five texts and an edit supplies four, so it is passed over.
    undo().descriptions[1].format = "%s%s%s%s%s"; // takes more than the action gives: the built-in format
    edit(3, 2, "z");
    // The old text is now the long one: 16 characters stand before it, which leaves room for 111
    // of its letters.
    EXPECT_EQ(undo().latest()->description(), ("Edit Test.Name \"" + std::string(300, 'w')).substr(0, 127));
}

TEST_F(GridUndoTest, TheDelLinkRecordsItsDeleteSoUndoMeetsTheRightRows) {
    mng->rowObject(3)->type = "kept";
    // This edit is stored for row 4, and the deletion of row 3 moves its cell up to 3. Undoing has
    // to bring the row back first, or the edit would be reversed in the wrong row.
    edit(3, 4, "third renamed");
    bool handled = false;
    mng->anchorClick(3, 0, "del", handled);
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Cells(3, 3), "third renamed");
    ASSERT_EQ(undo().actions().size(), 2u);
    EXPECT_EQ(undo().latest()->description(), "Delete row 2 in Test");

    undo().undo(1);
    EXPECT_EQ(grid.RowCount(), 7);
    EXPECT_EQ(grid.Cells(3, 3), "row2");
    EXPECT_EQ(mng->rowObject(3)->type, "kept");
    EXPECT_TRUE(grid.GetCheckBoxState(6, 2));
    undo().undo(1); // the earlier edit finds its row where it was
    EXPECT_EQ(grid.Cells(3, 4), "row3");
    EXPECT_EQ(grid.Cells(3, 3), "row2");
    // The steps are redone in their first order: the edit in row 4, then the deletion above it.
    undo().redo(2);
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Cells(3, 3), "third renamed");
    undo().undo(1);
    EXPECT_EQ(mng->rowObject(3)->type, "kept");

    // Links other than "del", or outside column 0, do nothing.
    mng->anchorClick(3, 1, "del", handled);
    mng->anchorClick(3, 0, "alarm", handled);
    EXPECT_EQ(grid.RowCount(), 7);
}

TEST_F(GridUndoTest, ADeletedRowKeepsWhatNoCellShows) {
    mng->rowObject(4)->type = "tare of bulk";
    mng->recordDelete(4, 4, 0);
    bool allow = true;
    // The row's object goes over to the deletion just recorded, so recordDelete() has to come
    // before this and RemoveRows() after it.
    mng->deleteRow(4, allow, true);
    grid.RemoveRows(4, 1);
    undo().undo(1);
    ASSERT_NE(mng->rowObject(4), nullptr);
    EXPECT_EQ(mng->rowObject(4)->type, "tare of bulk");
    EXPECT_EQ(grid.Cells(3, 4), "row3");
    undo().redo(1);
    // Row 4 was taken out again, so its neighbour has moved up into its place.
    EXPECT_EQ(grid.Cells(3, 4), "row4");
    undo().undo(1);
    EXPECT_EQ(mng->rowObject(4)->type, "tare of bulk");

    // A removal that is no longer the latest action keeps nothing.
    mng->recordDelete(2, 2, 0);
    // The edit is now the latest action, so the deletion recorded before it no longer receives the
    // object.
    edit(3, 3, "later");
    struct Counted : GrdObject {
        explicit Counted(int& gone) : gone(gone) {}
        ~Counted() override { ++gone; }
        int& gone;
    };
    int gone = 0;
    grid.setObjects(0, 2, std::make_unique<Counted>(gone));
    mng->deleteRow(2, allow = true, true);
    // With no action to take it, the object is destroyed at once, even though the row is still in
    // the grid.
    EXPECT_EQ(gone, 1);
}

TEST_F(GridUndoTest, ANodeToggleAndAnInsertReplayThroughTheManager) {
    mng->makeGroup(3, 2);
    form.grids[2] = &grid;
    bool allow = true;
    // Painting is locked here and released in nodeToggled(), so the two calls belong together
    // around the change.
    mng->beforeNodeToggle(3, 3, allow, false);
    EXPECT_TRUE(grid.PaintLocked());
    grid.ContractNode(3);
    mng->nodeToggled(3, 3, false);
    EXPECT_FALSE(grid.PaintLocked());
    EXPECT_EQ(undo().latest()->description(), "Expand/Contract node 3 in Test");
    EXPECT_EQ(undo().latest()->imageIndex(), 66);
    undo().undo(1);
    // One action serves both directions: undoing flips the node back, and redoing flips it again.
    EXPECT_FALSE(grid.GetNodeState(3));
    undo().redo(1);
    EXPECT_TRUE(grid.GetNodeState(3));

    int rows = grid.RowCount();
    mng->insertRowAsked(2);
    EXPECT_EQ(grid.RowCount(), rows + 1);
    undo().undo(1);
    EXPECT_EQ(grid.RowCount(), rows);
    EXPECT_EQ(grid.Cells(3, 2), "row1");
    undo().redo(1);
    EXPECT_EQ(grid.RowCount(), rows + 1);
    // The inserted row took place 2 and pushed the former first row down.
    EXPECT_EQ(grid.Cells(3, 3), "row1");
}

TEST_F(GridUndoTest, APasteIsRecordedCellByCellAndTheMenusFollowOnce) {
    for (int r = 2; r < 6; ++r)
        for (int c = 3; c < 8; ++c)
            grid.setCells(c, r, "p" + std::to_string(r) + std::to_string(c));
    // With no edit begun, this text serves as the old content of all the cells, so undoing empties
    // them.
    form.editOldText = "";
    {
        GridMng::RefreshBatch batch(mng.get());
        mng->recordEdits(TGridRect{3, 2, 7, 5});
        EXPECT_TRUE(form.undoMenu.actions().isEmpty()); // held until the batch ends
    }
    // Five columns by four rows give one action for each cell.
    EXPECT_EQ(undo().actions().size(), 20u);
    ASSERT_EQ(form.undoMenu.actions().size(), 20);
    // The newest entry is at the top: the last cell, column 7 of row 5.
    EXPECT_EQ(form.undoMenu.actions().front()->text().toStdString(), "Edit Test.Col7 \"\"->\"p57\"");
    form.grids[2] = &grid;
    // The caller's lock surrounds the undo. The undo locks and unlocks for itself, and that inner
    // unlock must not start painting early.
    int locked = form.LockGrids(15);
    undo().undo(20);
    EXPECT_TRUE(grid.UpdatesSuspended()); // painting waits for the unlock
    EXPECT_EQ(grid.Cells(3, 2), "");
    form.UnlockGrids(locked, true);
    EXPECT_FALSE(grid.UpdatesSuspended());
    EXPECT_EQ(form.redoMenu.actions().size(), 20);
}

TEST_F(GridUndoTest, AFailingReplayLeavesReplayingCursorAndMenusRestored) {
    edit(4, 2, "7");
    // Undoing an edit validates the cell again, and that is where the exception comes from.
    mng->failValidation = true;
    EXPECT_THROW(undo().undo(1), std::runtime_error);
    // The flag, the wait cursor and the painting lock have to be released on the way out of the
    // exception too, or later edits would go unrecorded and the grid would stay frozen.
    EXPECT_FALSE(form.replaying());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(grid.UpdatesSuspended());
    // The step counts as undone in spite of the failure: it has moved to the redo side.
    EXPECT_EQ(form.redoMenu.actions().size(), 1);
    EXPECT_TRUE(form.undoMenu.actions().isEmpty());
}

} // namespace

// The pallets grid over a real grid and a task's pallets: loading and storing, checks, the new-entry
// row, the column switches, the advanced columns, moves, sorting with its undo and the import.
#include "ui/grids/pallets/GridMngPallets.h"
#include "support/ObjectiveFixtures.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/pallets/PalGridColumns.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using testsupport::FakeKubrix;
using testsupport::FakeMainForm;
using ZEFA::Ptr;
using ZEFA::KBX::Objective;
using ZEFA::KBX::PalletVehicle;

// Each test starts from a task of three pallets, shown in rows 2 to 4 below two header rows, with
// row 5 as the new-entry row. Row r therefore shows pallet r - 2 until a move or a sort changes
// the order.
class GridMngPalletsTest : public testing::Test {
protected:
    GridMngPalletsTest() {
        for (const char* name : {"actAdvPallet", "actNewPallet", "actDelPallet", "actClearPallets",
                                 "actDefPallets", "actClonePallet"})
            form.addAction(name, "Pallets", 3);
        task->alg = ZEFA::ptr_cast<ZEFA::KBX::IKubrix>(alg);
        for (const char* name : {"first", "second", "third"}) {
            Ptr<PalletVehicle> pallet = task->newPallet();
            pallet->setName(name);
            pallet->setQuantity(2);
            // Size index 0 is what the length column shows: undoing an edit of the length below
            // brings back "1200".
            pallet->setPanSize(0, 1200);
            pallet->setPanSize(1, 800);
            task->pallets()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IVehicle>(pallet));
        }
        // The manager comes after the pallets are in the task, because the tests expect its rows
        // without calling loadFromTask themselves.
        mng = std::make_unique<GridMngPallets>(task, grid);
        // These two callbacks connect the grid's own editing to the manager. Only the test that
        // goes through the item delegate uses them; edit() calls the manager directly.
        grid->OnGetEditorType = [this](int col, int row, TEditorType& editor) {
            mng->beginCellEdit(col, row, editor);
        };
        grid->OnEditingDone = [this] { mng->endCellEdit(form.editCol, form.editRow); };
    }
    // The user edits a cell: the edit begins, the text changes, the edit ends.
    void edit(int col, int row, const std::string& text) {
        // The edit has to begin while the cell still holds its old text, the one an undo is
        // expected to bring back.
        TEditorType editor = edNormal;
        mng->beginCellEdit(col, row, editor);
        grid->setCells(col, row, text);
        mng->endCellEdit(col, row);
    }
    // Counts in the order of the task's list, not of the grid's rows, and checks no bounds, so
    // index must be below the list's size.
    Ptr<PalletVehicle> pallet(int index) {
        ZEFA::Ptr<ZEFA::KBX::VehicleList> list = task->pallets();
        auto it = list->container().begin();
        std::advance(it, index);
        return ZEFA::ptr_cast<PalletVehicle>(*it);
    }
    std::vector<std::string> names() {
        std::vector<std::string> texts;
        // Skips the two header rows and the new-entry row at the end: with 6 rows it reads rows 2,
        // 3 and 4.
        for (int r = 2; r < grid->RowCount() - 1; ++r)
            texts.push_back(grid->Cells(pgcName, r));
        return texts;
    }

    FakeMainForm form;
    TAdvPanel panel;
    TAdvStringGrid* grid = new TAdvStringGrid(&panel);
    Ptr<Objective> task{new Objective};
    Ptr<FakeKubrix> alg{new FakeKubrix};
    // Declared last so that it is destroyed first, while the grid, the task and the form it works
    // with still exist.
    std::unique_ptr<GridMngPallets> mng;
};

TEST_F(GridMngPalletsTest, RowsShowTheTasksOwnPallets) {
    // Two header rows, three pallets and the new-entry row.
    EXPECT_EQ(grid->RowCount(), 6);
    EXPECT_EQ(grid->ColCount(), 15);
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(mng->rowObject(2)->pallet, pallet(0));
    EXPECT_TRUE(grid->IsHiddenColumn(pgcPanMass));
    EXPECT_FALSE(grid->IsHiddenColumn(pgcTonnage));
    EXPECT_EQ(mng->totalQuantity(), 6);
    EXPECT_EQ(panel.CaptionText(), "<img src=\"idx:3\"> <b>Pallets</b> (pallets: 6, types: 3)");
    EXPECT_TRUE(mng->isValid());
}

TEST_F(GridMngPalletsTest, ChecksMarkTheRowAndTheStoreClamps) {
    mng->setAdvancedShown(true);
    // One above the maximum of 10000. The cell keeps the typed text and gets a comment, and column
    // 1 of the row gets the alarm link.
    edit(pgcFragility, 3, "10001");
    EXPECT_EQ(grid->CellComment(pgcFragility, 3), "Max fralility value of item is 10000.");
    EXPECT_NE(grid->Cells(1, 3).find("href=\"alarm\""), std::string::npos);
    EXPECT_FALSE(mng->isValid());
    EXPECT_EQ(form.modified, 3);
    edit(pgcMaxPress, 2, "2.5");
    edit(pgcIndent, 2, "-50");
    // Storing works even while a check fails: the 10001 in row 3 reaches the task as 10000, while
    // the values within their bounds arrive as typed.
    mng->storeToTask();
    EXPECT_EQ(pallet(1)->fragility(), 10000u);
    EXPECT_DOUBLE_EQ(pallet(0)->maxPress(), 2.5);
    EXPECT_EQ(pallet(0)->panBorder(), -50);
    edit(pgcFragility, 3, "3");
    EXPECT_TRUE(mng->isValid());
}

TEST_F(GridMngPalletsTest, TheNewEntryRowMakesAPalletCheckedAndMarked) {
    // Typing into the last row turns it into a pallet in place and adds a fresh new-entry row
    // below, so the count goes from 6 to 7 and the typed text stays in the same row.
    int row = grid->RowCount() - 1;
    edit(pgcLength, row, "abc");
    EXPECT_EQ(grid->RowCount(), 7);
    ASSERT_NE(mng->rowObject(row), nullptr);
    EXPECT_EQ(grid->Cells(pgcLength, row), "abc");
    EXPECT_EQ(grid->Cells(pgcQuantity, row), ""); // a new pallet has no limits
    EXPECT_EQ(grid->Cells(pgcTonnage, row), "");
    EXPECT_FALSE(mng->isValid());
    EXPECT_EQ(form.modified, 3);
    ASSERT_EQ(form.undo.actions().size(), 2u); // the new row, then the typed length as an edit of it
    EXPECT_EQ(form.undo.actions().front()->kind(), 5);
    EXPECT_EQ(form.undo.latest()->kind(), 1);

    // Ticking a box in the new-entry row makes a pallet just as typing does, taking the count from
    // 7 to 8.
    int boxRow = grid->RowCount() - 1;
    mng->setAdvancedShown(true);
    grid->SetCheckBoxState(pgcBottom, boxRow, true);
    mng->checkBoxToggled(pgcBottom, boxRow, true);
    ASSERT_NE(mng->rowObject(boxRow), nullptr);
    EXPECT_EQ(grid->RowCount(), 8);
}

TEST_F(GridMngPalletsTest, TheBottomSwitchTakesTheBoxesAwayAndBringsThemBack) {
    mng->setAdvancedShown(true);
    grid->SetCheckBoxState(pgcBottom, 2, true);
    mng->checkBoxToggled(pgcBottom, 2, true);
    // Row 1 holds the switch of the whole column, while the boxes from row 2 down belong to single
    // pallets.
    grid->SetCheckBoxState(pgcBottom, 1, false);
    mng->checkBoxToggled(pgcBottom, 1, false);
    // The test asks for the cells' colours itself, as painting would, because cellColors also
    // brings the row boxes in line with the switch. The brush and the font are only there to be
    // filled.
    TGridBrush brush;
    TGridFont font;
    for (int r = 2; r < 5; ++r)
        mng->cellColors(pgcBottom, r, 0, brush, font);
    EXPECT_FALSE(grid->HasCheckBox(pgcBottom, 2));
    mng->storeToTask();
    // The first pallet was ticked, but with the column switched off the store writes 0 for it.
    EXPECT_EQ(pallet(0)->only4bottom(), 0u);
    EXPECT_FALSE(alg->getParam(20, nullptr));
    // checkBoxToggled is left out on purpose here: the switch's state and the next cellColors
    // calls are enough to bring the boxes back.
    grid->SetCheckBoxState(pgcBottom, 1, true);
    for (int r = 2; r < 5; ++r)
        mng->cellColors(pgcBottom, r, 0, brush, font);
    // The tick of row 2 outlives both the missing box and the store of 0, so the row keeps its own
    // state apart from the task's. Row 3 was never ticked and comes back empty.
    EXPECT_TRUE(grid->GetCheckBoxState(pgcBottom, 2));
    EXPECT_FALSE(grid->GetCheckBoxState(pgcBottom, 3));
}

TEST_F(GridMngPalletsTest, ShiftedArrowsMoveRowsAndFoldTheAdvancedColumns) {
    grid->setSelectionRect({pgcName, 2, pgcName, 2});
    // Both keys have nothing to do: the advanced columns are already folded and the first pallet
    // cannot move up. They are still consumed, which shows as the key set to 0, but leave no undo
    // step.
    for (int key : {Qt::Key_Left, Qt::Key_Up}) {
        int k = key;
        mng->keyDown(k, Qt::ShiftModifier);
        EXPECT_EQ(k, 0);
    }
    EXPECT_FALSE(mng->isAdvancedShown());
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(form.undo.actions().empty());
    int k = Qt::Key_Down;
    mng->keyDown(k, Qt::ShiftModifier);
    EXPECT_EQ(names(), (std::vector<std::string>{"second", "first", "third"}));
    k = Qt::Key_Right;
    mng->keyDown(k, Qt::ShiftModifier);
    EXPECT_TRUE(mng->isAdvancedShown());
}

TEST_F(GridMngPalletsTest, TheAlarmLinkOfAHiddenColumnShowsAndSelectsIt) {
    mng->setAdvancedShown(true);
    // One below the minimum indent of -100000000, so row 4 has an alarm whose column is then
    // hidden.
    edit(pgcIndent, 4, "-100000001");
    mng->setAdvancedShown(false);
    bool handled = true;
    // anchorClick takes the row first and then the column, the other way round from edit() and
    // checkBoxToggled.
    mng->anchorClick(4, 1, "alarm", handled);
    EXPECT_TRUE(mng->isAdvancedShown());
    EXPECT_EQ(grid->Selection().Left, pgcIndent);
    EXPECT_EQ(grid->Selection().Top, 4);
}

TEST_F(GridMngPalletsTest, SortsAreRefusedOrRecordedSoUndoFindsItsRows) {
    for (int col : {1, int(pgcName), int(pgcPanMass)}) {
        // The flag starts as the opposite of the expected answer, here and in the allowed sort
        // below, so canSort has to write it for the test to pass.
        bool allow = true;
        mng->canSort(col, allow);
        EXPECT_FALSE(allow);
    }
    EXPECT_EQ(form.modified, 0);
    edit(pgcQuantity, 2, "9"); // first: 9, second: 2, third: 2
    edit(pgcLength, 3, "1000");
    bool allow = false;
    mng->canSort(pgcQuantity, allow);
    ASSERT_TRUE(allow);
    // The manager is asked before the rows move and told after they have moved; sorted() is what
    // leaves the undo step checked below.
    grid->SortByColumn(pgcQuantity);
    mng->sorted(pgcQuantity);
    // Ascending by quantity, 2, 2, 9: the two equal rows keep their earlier order.
    EXPECT_EQ(names(), (std::vector<std::string>{"second", "third", "first"}));
    // Named as the other steps are: its table and column.
    EXPECT_EQ(form.undo.latest()->description(), "Sort Pallets by Quantity");
    edit(pgcName, 2, "renamed");
    form.undo.undo(1); // the rename
    EXPECT_EQ(names(), (std::vector<std::string>{"second", "third", "first"}));
    form.undo.undo(1); // the sort
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "second", "third"}));
    // The length was typed in row 3 before the sort. It can only be undone there because the sort
    // was undone first and put the second pallet back in that row.
    form.undo.undo(2); // the length, then the quantity, in the rows they were made in
    EXPECT_EQ(grid->Cells(pgcLength, 3), "1200");
    EXPECT_EQ(grid->Cells(pgcQuantity, 2), "2");
    // Repeats the quantity, the length and the sort but not the rename, so the length of 1000
    // moves with the second pallet from row 3 to row 2.
    form.undo.redo(3);
    EXPECT_EQ(names(), (std::vector<std::string>{"second", "third", "first"}));
    EXPECT_EQ(grid->Cells(pgcLength, 2), "1000");
}

TEST_F(GridMngPalletsTest, ClearingAndImportingMarkTheTask) {
    mng->executeAction(mng->actionOfKind(3));
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(form.modified, 3);
    // Five rows and then one: the second import must replace the first, leaving 1 pallet and 4
    // rows, not 6 pallets.
    for (size_t count : {5u, 1u}) {
        std::vector<GridMng::ImportedRow> rows(count, {{pgcName, "imported"}, {pgcLength, "abc"}});
        mng->importRows(rows);
        EXPECT_EQ(grid->RowCount(), static_cast<int>(count) + 3);
        EXPECT_EQ(task->pallets()->size(), count);
        EXPECT_FALSE(mng->isValid()); // the imported length shows its alarm
    }
}

TEST_F(GridMngPalletsTest, AnOutOfRangeLoadedValueShowsItsAlarmUnchanged) {
    pallet(2)->setQuantity(2000000);
    // Loading does not clamp as storing does: the 2000000 stays in the pallet and only the check
    // reports it.
    mng->loadFromTask();
    EXPECT_EQ(grid->CellComment(pgcQuantity, 4), "Max quantity of pallets is 1000000.");
    EXPECT_FALSE(mng->isValid());
    EXPECT_EQ(pallet(2)->quantity(), 2000000u);
}

TEST_F(GridMngPalletsTest, EditsGoThroughTheEditorAndUndo) {
    QStyleOptionViewItem option;
    // The model's index takes the row first, unlike the grid's Cells, which takes the column
    // first.
    auto index = grid->model()->index(2, pgcQuantity);
    // The viewport is the editor's parent, but the test owns the editor and destroys it before the
    // grid; a Qt child deleted first removes itself from its parent.
    std::unique_ptr<QWidget> editor(grid->itemDelegate()->createEditor(grid->viewport(), option, index));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(line, nullptr);
    line->setText("1000001");
    grid->itemDelegate()->setModelData(line, grid->model(), index);
    grid->OnEditingDone();
    EXPECT_EQ(grid->model()->data(index).toString(), "1000001");
    EXPECT_EQ(grid->CellComment(pgcQuantity, 2), "Max quantity of pallets is 1000000.");
    EXPECT_FALSE(mng->isValid());
    // Undo and redo run the check again as well as changing the text, so the comment and the
    // validity follow the value both ways.
    form.undo.undo(1);
    EXPECT_EQ(grid->model()->data(index).toString(), "2");
    EXPECT_EQ(grid->CellComment(pgcQuantity, 2), "");
    EXPECT_TRUE(mng->isValid());
    form.undo.redo(1);
    EXPECT_EQ(grid->Cells(pgcQuantity, 2), "1000001");
    EXPECT_EQ(grid->CellComment(pgcQuantity, 2), "Max quantity of pallets is 1000000.");
}

TEST_F(GridMngPalletsTest, AnUndoneBoxIsWhatTheRowKeepsWhenItsColumnComesBack) {
    mng->setAdvancedShown(true);
    grid->SetCheckBoxState(pgcBottom, 2, true);
    mng->checkBoxToggled(pgcBottom, 2, true);
    // The undo must also reset the state the row keeps for its box. If it changed only the visible
    // box, switching the column off and on would bring the tick back.
    form.undo.undo(1);
    EXPECT_FALSE(grid->GetCheckBoxState(pgcBottom, 2));
    // The switch takes the boxes away and brings them back as the rows keep them.
    TGridBrush brush;
    TGridFont font;
    for (bool on : {false, true}) {
        grid->SetCheckBoxState(pgcBottom, 1, on);
        mng->checkBoxToggled(pgcBottom, 1, on);
        mng->cellColors(pgcBottom, 2, 0, brush, font);
    }
    ASSERT_TRUE(grid->HasCheckBox(pgcBottom, 2));
    EXPECT_FALSE(grid->GetCheckBoxState(pgcBottom, 2));
    // An undone switch is told to the other tables as a click on it is.
    form.notices.clear();
    // Takes back the last step, the switching on, so the switch is off again and parameter 20 is
    // announced with the value 0.
    form.undo.undo(1);
    EXPECT_FALSE(grid->GetCheckBoxState(pgcBottom, 1));
    EXPECT_EQ(form.notices, (std::vector<std::pair<int32_t, int32_t>>{{20, 0}}));
}

} // namespace

// The grid manager base over a real grid: its layout, cells, rows, nodes, column switches, clones,
// help, tool buttons and the refresh batch.
#include "support/ui/GridFixtures.h"
#include "ui/lang/TextContainer.h"
#include "ui/platform/Buttons.h"

#include <gtest/gtest.h>

namespace {

using testsupport::FakeMainForm;
using testsupport::TestGridMng;

// Drives a manager over a real grid by calling its handlers directly, then reads the result from
// the grid and from the fake main form, which collects undo actions and help topics. Rows 0 and 1
// are captions, data starts at row 2 and the new-entry row comes last, so fill(n) makes n + 3 rows
// and the data row r shows the number r - 1. The manager's cellText and setCellText take the row
// first, while the grid's Cells takes the column first.
class GridMngTest : public testing::Test {
protected:
    // The form stands first because make() is given no form, yet its managers register their undo
    // texts in this one. It also outlives the manager, as members are destroyed in reverse order.
    FakeMainForm form;
    std::unique_ptr<TestGridMng> mng = TestGridMng::make();
    // The manager owns this grid, so the reference is dead once mng has been reset.
    TAdvStringGrid& grid = *mng->grid;
};

TEST_F(GridMngTest, TheGridStandsInItsPanelWithCaptionRowsAndTheNewEntryRow) {
    mng->fill(4);
    // Row 3 becomes the node, with rows 4 and 5 inside it.
    mng->makeGroup(3, 2);
    grid.SetComment(4, 2, "Too many");
    grid.ContractNode(3);
    mng->panel->resize(500, 300);
    mng->panel->show();
    mng->layout();
    EXPECT_EQ(grid.parentWidget(), mng->panel.get());
    // Here the row comes first: in caption row 1, the cell at column 3 reaches over columns 3 to
    // 6.
    EXPECT_EQ(grid.columnSpan(1, 3), 4); // the group caption over the basic columns
    EXPECT_EQ(grid.Cells(3, 1), "<P align=\"center\"><i>necessary parameters</i></P>");
    EXPECT_TRUE(grid.HasCheckBox(7, 1));
    EXPECT_EQ(grid.Alignment(7, 1), TAlignment::taCenter);
    EXPECT_TRUE(grid.IsHiddenRow(4));
    EXPECT_TRUE(grid.IsHiddenRow(5));
    EXPECT_EQ(grid.Cells(3, 5), "row4"); // real indexes stay
    // With rows 4 and 5 hidden the visible rows are 0, 1, 2, 3 and 6, so position 4 is real row 6.
    EXPECT_EQ(grid.RealRowIndex(4), 6);
    EXPECT_EQ(grid.Cells(0, 6), "<b><i>new</i></b>");
    EXPECT_EQ(grid.Cells(1, 5), "4");
}

TEST_F(GridMngTest, AnEmptyTableHasOnlyItsNewEntryRow) {
    mng->clearRows();
    // Two caption rows and the new-entry row remain.
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_TRUE(mng->isValid());
    EXPECT_EQ(mng->firstSelectedRow(), 2);
    // Neither the new-entry row nor a caption row gives a text here.
    EXPECT_EQ(mng->cellText(2, 3), "");
    EXPECT_EQ(mng->cellText(0, 3), "");
    mng->fill(2);
    grid.setSelectionRect(TGridRect{3, 3, 4, 5});
    EXPECT_EQ(mng->firstSelectedRow(), 3);
    // A single alarm bit on one row object makes the whole table invalid. Clearing the rows drops
    // the object, and the alarm with it.
    mng->rowObject(3)->alarmBits = 4;
    EXPECT_FALSE(mng->isValid());
    mng->clearRows();
    EXPECT_TRUE(mng->isValid());
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_GE(mng->captionUpdates, 1);
}

TEST_F(GridMngTest, CellTextsReadCheckBoxesAsDigitsAndNewEntriesAskForARow) {
    mng->fill(1);
    EXPECT_EQ(mng->cellText(2, 6), "1");
    EXPECT_EQ(mng->cellText(2, 3), "row1");
    EXPECT_EQ(mng->cellText(2, 99), "");
    mng->setCellText(2, 6, "0", true);
    EXPECT_EQ(mng->cellText(2, 6), "0");
    // A text counts by the number it begins with, so 3 ticks the box, while "yes" has no number
    // and clears it.
    mng->setCellText(2, 6, "3 boxes", true);
    EXPECT_EQ(mng->cellText(2, 6), "1");
    mng->setCellText(2, 6, "yes", true);
    EXPECT_EQ(mng->cellText(2, 6), "0");
    // A number past 32 bits ticks as its sign says, not as the bits it would wrap to.
    mng->setCellText(2, 6, "4294967296", true);
    EXPECT_EQ(mng->cellText(2, 6), "1");
    // The lower 32 bits of this one are 1, which would tick the box.
    mng->setCellText(2, 6, "-4294967295", true);
    EXPECT_EQ(mng->cellText(2, 6), "0");

    // The base's insert only allows: the text lands in the new-entry row itself.
    mng->baseInsert = true;
    // The result is the row that took the text. One data row makes row 3 the new-entry row, and
    // the row count stays at 4.
    EXPECT_EQ(mng->setCellText(3, 3, "late", true), 3);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(3, 3), "late");
    // The test manager makes a row there first.
    mng->baseInsert = false;
    EXPECT_EQ(mng->setCellText(3, 3, "made", true), 3);
    // A data row was made at 3, which pushed the new-entry row down to 4.
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cells(3, 3), "made");
    EXPECT_NE(mng->rowObject(3), nullptr);
    // A column outside the grid is ignored, and the row still comes back.
    EXPECT_EQ(mng->setCellText(3, 99, "nowhere", true), 3);
}

TEST_F(GridMngTest, ColumnWidthsTravelAsText) {
    // A 0 is no width, so column 1 keeps its default.
    mng->setColumnWidths("80,0,95,");
    EXPECT_EQ(grid.ColWidths(0), 80);
    EXPECT_EQ(grid.ColWidths(1), grid.DefaultColWidth());
    EXPECT_EQ(grid.ColWidths(2), 95);
    grid.HideColumn(2);
    // The grid has nine columns: 80, the default, 95 and six more defaults.
    const std::string d = std::to_string(grid.DefaultColWidth()) + ",";
    EXPECT_EQ(mng->columnWidthsText(), "80," + d + "95," + d + d + d + d + d + d); // hidden columns too
    // An entry that is no positive number leaves its column alone but still uses up its place: 40
    // goes to column 3 and 5 to column 8. The numbers after that have no column and are dropped.
    mng->setColumnWidths("x,,-5,40,1,2,3,4,5,6,7,8,9,10,11");
    EXPECT_EQ(grid.ColWidths(0), 80);
    EXPECT_EQ(grid.ColWidths(3), 40);
    EXPECT_EQ(grid.ColWidths(8), 5);
    // A number past 32 bits or past the widest a widget takes is no width, never one it wraps to.
    mng->setColumnWidths("99999999999,-4294967295,16777216,2147483647,");
    for (int col : {0, 1, 2, 3})
        EXPECT_EQ(grid.ColWidths(col), (std::vector<int>{80, grid.DefaultColWidth(), 95, 40}[col])) << col;
}

TEST_F(GridMngTest, ASwitchedOffColumnGreysOnlyItsDataCells) {
    mng->fill(2);
    struct Look {
        int col, row;
        bool grey;
    };
    auto greyAt = [&](int col, int row) {
        TGridBrush brush;
        TGridFont font;
        mng->cellColors(col, row, 0, brush, font);
        // Grey means all three together: background, text colour and italics.
        return brush.Color == 0xDDDDDD && font.Color == 0x888888 && font.Italic;
    };
    grid.SetCheckBoxState(7, 1, false);
    // Setting the state from code is followed by the call that reports a user's click, since it is
    // the manager that has to learn of the switch.
    mng->checkBoxToggled(7, 1, false);
    // With two data rows, row 4 is the new-entry row; it and both caption rows keep their look.
    const Look looks[] = {{7, 2, true},  {7, 3, true},  {7, 4, false}, {7, 1, false},
                          {7, 0, false}, {8, 2, false}, {3, 2, false}, {1, 2, false}};
    for (const Look& look : looks)
        EXPECT_EQ(greyAt(look.col, look.row), look.grey) << look.col << "," << look.row;
    EXPECT_FALSE(mng->isColumnEnabled(7, 3));
    EXPECT_TRUE(mng->isColumnEnabled(7, 4));
}

TEST_F(GridMngTest, TheFirstRegistrationOfAnUndoKindStays) {
    // The text is changed before the next manager is made, so a registration that overwrites would
    // show.
    form.undo.descriptions[1] = URActDesc("edit from the language %s.%s %s %s", "");
    auto second = TestGridMng::make();
    EXPECT_EQ(form.undo.descriptions[1].format, "edit from the language %s.%s %s %s");
    EXPECT_EQ(form.undo.descriptions[7].format, "Clear %s");
    form.undo.descriptions[7].format = "changed";
    auto third = TestGridMng::make();
    EXPECT_EQ(form.undo.descriptions[7].format, "changed");
    EXPECT_EQ(form.undo.descriptions[8].format, "Clone row %d in %s");
}

TEST_F(GridMngTest, NodeStatesAreReadSavedAndRestored) {
    mng->fill(8);         // rows 2..9, new-entry row 10
    mng->makeGroup(3, 2); // 4, 5 inside
    mng->makeGroup(7, 1); // 8 inside
    grid.ContractNode(7);
    struct State {
        int row, state;
    };
    // 2 is an open node and 3 a row inside it, 1 is a contracted node, and 0 is a plain row. Row 8
    // also gives 0, because its node 7 is contracted.
    const State states[] = {{2, 0}, {3, 2}, {4, 3}, {5, 3}, {6, 0}, {7, 1}, {8, 0}, {9, 0}};
    for (const State& s : states)
        EXPECT_EQ(mng->rowNodeState(s.row), s.state) << s.row;
    // The map holds node rows only, with true for a contracted one. Saving also opens the nodes,
    // which is why 7 reads as open just below.
    std::map<int, bool> saved = mng->saveNodeStates();
    EXPECT_EQ(saved, (std::map<int, bool>{{3, false}, {7, true}}));
    EXPECT_FALSE(grid.GetNodeState(7));
    // Node 3 was saved open, so restoring has to expand it again as well as contract 7.
    grid.ContractNode(3);
    mng->restoreNodeStates(saved);
    EXPECT_FALSE(grid.GetNodeState(3));
    EXPECT_TRUE(grid.GetNodeState(7));
    // Row 6 lies outside the group, yet 3 is the nearest node above it. With no node above, the
    // answer is 0.
    EXPECT_EQ(mng->nodeRowAbove(6), 3);
    EXPECT_EQ(mng->nodeRowAbove(2), 0);
}

TEST(CloneNameTest, ANumberInClosingBracketsCountsOn) {
    // The number counts on only from 1 upwards and with few enough digits: 1234 does, 12345 does
    // not, and 0 gets a new bracket. A missing space before the bracket is added, while two spaces
    // stay two.
    const std::pair<const char*, const char*> names[] = {
        {"Box", "Box (1)"},
        {"Box (1)", "Box (2)"},
        {"Box (9)", "Box (10)"},
        {"Box 2", "Box 2 (1)"},
        {"Box (0)", "Box (0) (1)"},
        {"Pallet (12345)", "Pallet (12345) (1)"},
        {"Pallet (1234)", "Pallet (1235)"},
        {"Drum (abc)", "Drum (abc) (1)"},
        {"Crate(7)", "Crate (8)"},
        {"(7)", " (8)"},
        {"", " (1)"},
        {"A  (3)", "A  (4)"},
    };
    for (const auto& [name, clone] : names)
        EXPECT_EQ(numberedCloneName(name), clone) << name;
}

TEST_F(GridMngTest, ACloneCopiesTheRowAboveItAndIsRecorded) {
    mng->fill(2);
    grid.setCells(3, 3, "Crate(7)");
    grid.SetCheckBoxState(6, 3, true);
    // The clone takes row 3 and the source moves down to 4, where it is renumbered.
    mng->cloneRow(3);
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Cells(3, 3), "Crate (8)");
    EXPECT_EQ(grid.Cells(3, 4), "Crate(7)");
    EXPECT_TRUE(grid.GetCheckBoxState(6, 3));
    EXPECT_EQ(grid.Cells(5, 3), "2.5");
    EXPECT_EQ(grid.Cells(1, 4), "3"); // renumbered
    // Copying several cells still makes one action, so a single undo removes the clone.
    ASSERT_EQ(form.undo.actions().size(), 1u);
    EXPECT_EQ(form.undo.latest()->kind(), 8);
    // Grid row 3 is the second data row, hence row 2 in the text.
    EXPECT_EQ(form.undo.latest()->description(), "Clone row 2 in Test");
    form.undo.undo(1);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cells(3, 3), "Crate(7)");
    form.undo.redo(1);
    EXPECT_EQ(grid.Cells(3, 3), "Crate (8)");
    EXPECT_EQ(form.undo.actions().size(), 1u);
}

TEST_F(GridMngTest, ContextHelpOpensTheColumnsTopicFromItsHeading) {
    mng->panel->resize(800, 300);
    mng->panel->show();
    mng->layout();
    // The cells must be laid out first, or visualRect() gives no usable points.
    auto pointOf = [&](int row, int col) { return grid.visualRect(grid.model()->index(row, col)).center(); };
    mng->contextHelp(pointOf(0, 4));
    mng->contextHelp(pointOf(2, 4));
    mng->contextHelp(pointOf(0, 0));
    mng->contextHelp(QPoint(-5, -5));
    // Only the heading of column 4 names a topic. The data cell, the heading of column 0 and the
    // point off the grid fall back to the table's general page.
    EXPECT_EQ(form.helpTopics,
              (std::vector<std::string>{"tables/tst/Quantity", "tables/tst/", "tables/tst/", "tables/tst/"}));
}

TEST_F(GridMngTest, ToolButtonsComeFromTheTablesActionsAndFitThePanel) {
    form.addAction("actNewTest", "Test", 10);
    form.addAction("actOther", "Other", 11);
    form.addAction("actHidden", "Test", 12)->setVisible(false);
    form.addAction("actOff", "Test", 13)->setEnabled(false);
    for (int i = 0; i < 5; ++i)
        form.addAction("actMore" + std::to_string(i), "Test", 20 + i);
    // The actions have to be there before the manager is made, which is when it collects its
    // buttons. Of the nine, one belongs to another table, one is hidden and one is disabled, which
    // leaves six.
    auto withButtons = TestGridMng::make();
    ASSERT_EQ(withButtons->buttons.size(), 6u);
    TAction* first = form.actions.front().get();
    EXPECT_EQ(withButtons->buttonOfAction(first), withButtons->buttons.front());
    EXPECT_EQ(withButtons->buttonOfAction(form.actions[1].get()), nullptr);
    EXPECT_TRUE(withButtons->ownsAction(first));
    EXPECT_FALSE(withButtons->ownsAction(form.actions[1].get()));
    EXPECT_EQ(withButtons->buttons.front()->Caption(), "");

    TAdvPanel& panel = *withButtons->panel;
    panel.resize(400, 110);
    panel.show();
    withButtons->layout();
    int caption = panel.CaptionHeight();
    QRect client = panel.contentsRect();
    TAdvStringGrid& g = *withButtons->grid;
    // The strip of 22 pixels at the right is left to the buttons, and the panel's caption stays
    // free above the grid.
    EXPECT_EQ(g.geometry(),
              QRect(client.left(), client.top() + caption, client.width() - 22, client.height() - caption));
    for (size_t i = 0; i < withButtons->buttons.size(); ++i) {
        // Buttons stand 22 pixels apart and show only when they fit completely. At a height of 110
        // the top may be at most 88, while the sixth button starts at caption + 111.
        int top = caption + 22 * static_cast<int>(i) + 1;
        EXPECT_EQ(withButtons->buttons[i]->isVisible(), top <= panel.height() - 22) << i;
        EXPECT_EQ(withButtons->buttons[i]->geometry().top(), client.top() + top);
    }
    EXPECT_TRUE(withButtons->buttons.front()->isVisible());
    EXPECT_FALSE(withButtons->buttons.back()->isVisible());
}

TEST_F(GridMngTest, RefreshesInsideABatchRunOnceAtItsEnd) {
    int before = mng->rowRefreshes;
    {
        GridMng::RefreshBatch outer(mng.get());
        for (int i = 0; i < 50; ++i) {
            // The end of an inner batch releases nothing; the refreshes wait for the outermost
            // one.
            GridMng::RefreshBatch inner;
            mng->refreshRows();
            mng->updateCaption();
        }
        EXPECT_EQ(mng->rowRefreshes, before);
        EXPECT_TRUE(grid.UpdatesSuspended());
    }
    EXPECT_EQ(mng->rowRefreshes, before + 1);
    EXPECT_FALSE(grid.UpdatesSuspended());
    // Outside a batch a refresh runs at once.
    mng->refreshRows();
    EXPECT_EQ(mng->rowRefreshes, before + 2);
}

TEST_F(GridMngTest, RowObjectsGoWithTheirRowsTheClearAndTheManager) {
    struct Counted : GrdObject {
        explicit Counted(int& gone) : gone(gone) {}
        ~Counted() override { ++gone; }
        int& gone;
    };
    int gone = 0;
    mng->fill(5);
    for (int r = 2; r < 7; ++r)
        grid.setObjects(0, r, std::make_unique<Counted>(gone));
    bool allow = true;
    // Rows 2 to 6 hold data, so row 7 is the new-entry row and is refused.
    mng->deleteRow(7, allow, true);
    EXPECT_FALSE(allow); // the new-entry row stays
    // The assignment resets allow and passes it on by reference, so the call can still change it.
    mng->deleteRow(2, allow = true, true);
    EXPECT_TRUE(allow);
    // The object is gone as soon as deleteRow() allows the removal; the row itself is taken out by
    // the next call.
    EXPECT_EQ(gone, 1);
    grid.RemoveRows(2, 1);
    mng->clearRows();
    // The four objects left after the first deletion go with the clear.
    EXPECT_EQ(gone, 5);
    mng->fill(2);
    grid.setObjects(0, 2, std::make_unique<Counted>(gone));
    grid.setObjects(0, 3, std::make_unique<Counted>(gone));
    // The two objects set last are released along with the manager's grid, and grid may not be
    // used after this.
    mng.reset();
    EXPECT_EQ(gone, 7);
}

TEST_F(GridMngTest, SortingSendsRowsWithoutObjectsToTheEnd) {
    mng->fill(3);
    grid.MoveRow(5, 2); // the new-entry row sorted to the top
    mng->sorted(3);
    EXPECT_EQ(grid.Cells(3, 2), "row1");
    // A row without an object is how the new-entry row is told apart, and it has to end up last
    // again.
    EXPECT_EQ(grid.Objects(0, 5), nullptr);
    EXPECT_EQ(grid.Cells(0, 5), "<b><i>new</i></b>");
}

} // namespace

// The algorithm-settings grid over a real grid and a hand-set algorithm: its rows, the speed and style
// radios with the speed's undo, the editors, the summaries, the write-back and the reload.
#include "ui/grids/alg/GridMngAlg.h"
#include "support/ObjectiveFixtures.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/alg/AlgFeatureTable.h"
#include "ui/lang/LangMulti.h"
#include "ui/lang/TextContainer.h"

#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

using testsupport::FakeKubrix;
using testsupport::FakeMainForm;
using ZEFA::Ptr;
using ZEFA::KBX::Objective;

// Drives the algorithm-settings grid through its manager: clicks and edits enter by the grid's
// callbacks, the manager updates the cells, the summaries and the speed level, and the form
// gathers undo steps and the modified mark. Column 1 holds titles, column 2 the values and column
// 3 the hints. storeToTask carries the cells to the algorithm and loadFromTask fills them from it,
// so a test that sets the algorithm by hand must load before it looks at the grid. The titles come
// from the shared text table, which a test that translates it has to restore.
class GridMngAlgTest : public testing::Test {
protected:
    GridMngAlgTest() {
        alg->level = 0;
        task->alg = ZEFA::ptr_cast<ZEFA::KBX::IKubrix>(alg);
        // Building the manager lays out the rows but does not read the algorithm: its level is 0,
        // yet speedLevel stays 4, meaning none, until loadFromTask runs.
        mng = std::make_unique<GridMngAlg>(task, grid);
        grid->OnGetEditorType = [this](int col, int row, TEditorType& editor) {
            mng->beginCellEdit(col, row, editor);
        };
        // The grid reports the end of an edit without naming a cell, so the position is taken from
        // the form.
        grid->OnEditingDone = [this] { mng->endCellEdit(form.editCol, form.editRow); };
        grid->OnRadioClick = [this](int col, int row, int) { mng->radioClick(col, row); };
        // This callback and canClickCell take the row before the column, the reverse of the other
        // callbacks; swapping them would act on the wrong cell.
        grid->OnCanClickCell = [this](int row, int col, bool& allow) { mng->canClickCell(row, col, allow); };
        grid->OnCheckBoxClick = [this](int col, int row, bool on) { mng->checkBoxToggled(col, row, on); };
    }

    // The editor the grid opens on a cell; null for none.
    std::unique_ptr<QWidget> editorOf(int col, int row) {
        QStyleOptionViewItem option;
        // The caller owns the editor. The model's index also takes the row first.
        return std::unique_ptr<QWidget>(
            grid->itemDelegate()->createEditor(grid->viewport(), option, grid->model()->index(row, col)));
    }
    // The pair holds whether the parameter is on and the number kept with it.
    std::pair<bool, uint32_t> param(int8_t index) { return alg->params.at(index); }
    const std::string& value(int row) { return grid->Cells(2, row); }

    FakeMainForm form;
    TAdvPanel panel;
    // The panel is the grid's parent and deletes it, so no test frees it.
    TAdvStringGrid* grid = new TAdvStringGrid(&panel);
    Ptr<Objective> task{new Objective};
    Ptr<FakeKubrix> alg{new FakeKubrix};
    // Declared last and so destroyed first, while the task and the grid it works on still exist.
    std::unique_ptr<GridMngAlg> mng;
};

TEST_F(GridMngAlgTest, TheRowsStandUnderFourContractedNodes) {
    EXPECT_EQ(grid->RowCount(), 25);
    EXPECT_EQ(grid->FixedRows(), 0);
    EXPECT_EQ(grid->FixedCols(), 2);
    EXPECT_EQ(mng->speedLevel, 4);
    // The spans count the node itself: 5 + 8 + 7 + 5 makes the 25 rows. The last two nodes hold
    // six and four rows, the totals shown in the summaries as "/ 6" and "/ 4".
    for (auto [row, span] : {std::pair{0, 5}, {5, 8}, {13, 7}, {20, 5}}) {
        EXPECT_EQ(grid->GetNodeSpan(row), span);
        EXPECT_TRUE(grid->GetNodeState(row));
    }
    // With the four nodes contracted, only their own rows are displayed.
    EXPECT_EQ(grid->DisplayRowCount(), 4);
    EXPECT_EQ(grid->Cells(1, 10), algFeatureTable[afRows].titleHtml()); // every row has its entry
    EXPECT_EQ(grid->Cells(3, 24), algFeatureTable[afBlocks].hintHtml(true));
    EXPECT_EQ(value(afPallet), "pallets");
    EXPECT_EQ(value(afCompact), "no");
    EXPECT_EQ(value(afBlocks), "0");
    EXPECT_TRUE(grid->HasRadioButton(2, 12));
    EXPECT_TRUE(grid->HasCheckBox(2, afTare));
    EXPECT_EQ(mng->tableTitle(), "Alg-Settings");
}

TEST_F(GridMngAlgTest, ASpeedChangeIsRecordedAndUndoneByLevel) {
    // Loading gives the manager a former level, 0, which the undo text below names as "fast".
    mng->loadFromTask();
    ASSERT_EQ(value(afSpeed), "fast");
    grid->clickRadioByUser(2, afFast); // the level already chosen
    EXPECT_TRUE(form.undo.actions().empty());
    EXPECT_EQ(form.modified, 0);

    grid->clickRadioByUser(2, afSlow);
    ASSERT_EQ(form.undo.actions().size(), 1u);
    EXPECT_EQ(form.undo.latest()->description(), "Edit speed \"fast\"->\"slow\"");
    EXPECT_EQ(form.undo.latest()->imageIndex(), 94);
    EXPECT_EQ(form.modified, 1);
    // The levels count from 0 in the order of the rows under the speed node: fast is 0, norm 1 and
    // slow 2.
    EXPECT_EQ(mng->speedLevel, 2);
    EXPECT_EQ(panel.CaptionText(),
              "<img src=\"idx:4\"> <b>Alg-Settings</b> (speed: slow, features: 1 / 6)"); // X is direction 0
    EXPECT_EQ(value(afCompact), "X");

    // Undo and redo change the task's speed too: the task is marked and the caption follows.
    form.modified = 0;
    // One step back has to restore everything the click changed together: the radios, the node's
    // text, the level and the panel's caption.
    form.undo.undo(1);
    EXPECT_TRUE(grid->GetRadioButtonState(2, afFast));
    EXPECT_FALSE(grid->GetRadioButtonState(2, afSlow));
    EXPECT_EQ(value(afSpeed), "fast");
    EXPECT_EQ(mng->speedLevel, 0);
    EXPECT_EQ(form.modified, 1);
    EXPECT_EQ(panel.CaptionText(), "<img src=\"idx:4\"> <b>Alg-Settings</b> (speed: fast, features: 1 / 6)");
    form.modified = 0;
    form.undo.redo(1);
    EXPECT_EQ(value(afSpeed), "slow");
    EXPECT_EQ(form.modified, 1);
    mng->storeToTask();
    EXPECT_EQ(alg->level, 2);
}

TEST_F(GridMngAlgTest, ASpeedChosenFirstNamesNoFormerLevel) {
    alg->level = 7; // fits no level: none is shown
    mng->loadFromTask();
    ASSERT_EQ(mng->speedLevel, 4);
    // With no level chosen before, the former name in the description is empty, and undoing must
    // leave the four radios unlit.
    grid->clickRadioByUser(2, afSlow);
    EXPECT_EQ(form.undo.latest()->description(), "Edit speed \"\"->\"slow\"");
    form.undo.undo(1);
    for (int r = afFast; r <= afFull; ++r)
        EXPECT_FALSE(grid->GetRadioButtonState(2, r));
}

// A task whose settings match no level, opened after one at a level, shows none and keeps its settings
// when written back; so does an undone first choice.
TEST_F(GridMngAlgTest, ATaskAtNoLevelShowsNoneAndKeepsItsSettings) {
    // A level is loaded first so that "norm" is on show; the second load then has something to
    // clear.
    alg->level = 1;
    mng->loadFromTask();
    ASSERT_EQ(value(afSpeed), "norm");
    alg->level = 7;
    mng->loadFromTask();
    EXPECT_EQ(mng->speedLevel, 4);
    EXPECT_EQ(value(afSpeed), "");
    // At speedLevel 4 there is no choice to write, so the store must leave the algorithm's 7 alone
    // and not put 4 in its place.
    mng->storeToTask();
    EXPECT_EQ(alg->level, 7);

    grid->clickRadioByUser(2, afSlow);
    form.undo.undo(1);
    EXPECT_EQ(mng->speedLevel, 4);
    EXPECT_EQ(value(afSpeed), "");
    mng->storeToTask();
    EXPECT_EQ(alg->level, 7);
}

TEST_F(GridMngAlgTest, StylesChooseTheirRadioAndCaptionWithoutUndo) {
    grid->clickRadioByUser(2, afPlanesBot);
    // The style node shows the name of the family, Planes or Rows, and not the variant picked
    // under it.
    EXPECT_EQ(value(afStyle), "Planes");
    grid->clickRadioByUser(2, afRowsAny);
    EXPECT_EQ(value(afStyle), "Rows");
    EXPECT_FALSE(grid->GetRadioButtonState(2, afPlanesBot));
    EXPECT_TRUE(form.undo.actions().empty());
    EXPECT_EQ(form.modified, 1);
    mng->storeToTask();
    // The style is stored as one number in parameter 11. afRowsAny gives 257, which is 0x101, and
    // 0x102 set by hand loads as afRowsAll.
    EXPECT_EQ(param(11), std::pair(true, 257u));
    alg->setParam(11, true, 0x102);
    mng->loadFromTask();
    EXPECT_TRUE(grid->GetRadioButtonState(2, afRowsAll));
}

TEST_F(GridMngAlgTest, AClickOnAHintTogglesItsBoxAsTheBoxDoes) {
    bool allow = true;
    // Column 3 is the hint, while the box that has to change stands in column 2 of the same row.
    mng->canClickCell(afTypify, 3, allow);
    EXPECT_TRUE(grid->GetCheckBoxState(2, afTypify));
    EXPECT_EQ(value(afFeatures), "2 / 6"); // typify and the pallet choice

    ASSERT_EQ(form.undo.actions().size(), 1u);
    EXPECT_EQ(form.undo.latest()->kind(), 1);
    // The click on the hint must have recorded the same single step as the box itself, so one undo
    // clears it.
    form.undo.undo(1);
    EXPECT_FALSE(grid->GetCheckBoxState(2, afTypify));
    mng->canClickCell(afNorm, 3, allow); // a speed's hint chooses it
    EXPECT_EQ(mng->speedLevel, 1);
    EXPECT_TRUE(grid->GetRadioButtonState(2, afNorm));
}

TEST_F(GridMngAlgTest, TheArrowsFoldNodesAndNeverMoveTheCursor) {
    grid->setSelectionRect({0, afFeatures, 3, afFeatures});
    // Each arrow is pressed twice: the second press meets a node already in the wanted state and
    // must not flip it back. A key set to 0 has been used up and does not go on to move the
    // cursor.
    for (auto [key, contracted] : {std::pair{Qt::Key_Right, false},
                                   {Qt::Key_Right, false},
                                   {Qt::Key_Left, true},
                                   {Qt::Key_Left, true}}) {
        int k = key;
        mng->keyDown(k, Qt::NoModifier);
        EXPECT_EQ(k, 0);
        EXPECT_EQ(grid->GetNodeState(afFeatures), contracted);
    }
    // This row is no node, so there is nothing to fold, but Left is used up all the same. Down is
    // passed on unchanged.
    grid->setSelectionRect({0, afTypify, 3, afTypify});
    int k = Qt::Key_Left;
    mng->keyDown(k, Qt::NoModifier);
    EXPECT_EQ(k, 0);
    k = Qt::Key_Down;
    mng->keyDown(k, Qt::NoModifier);
    EXPECT_EQ(k, Qt::Key_Down);
}

TEST_F(GridMngAlgTest, EditorsFollowTheRow) {
    struct Case {
        int col, row;
        TEditorType editor;
    };
    // Only column 2 opens an editor: numbers take the positive one and fixed choices a list, while
    // rows with a box or a radio take none, as they change by click.
    for (const Case& c : {Case{2, afDoorArea, edPositiveNumeric},
                          {2, afOverfall, edPositiveNumeric},
                          {2, afBlocks, edPositiveNumeric},
                          {2, afPallet, edComboList},
                          {2, afCompact, edComboList},
                          {2, afTypify, edNone},
                          {2, afFast, edNone},
                          {3, afDoorArea, edNone},
                          {3, afPallet, edNone},
                          {1, afOverfall, edNone}}) {
        SCOPED_TRACE(c.row);
        // Starting from edNormal shows that edNone is really written by the manager and not just
        // left over.
        TEditorType editor = edNormal;
        mng->beginCellEdit(c.col, c.row, editor);
        EXPECT_EQ(editor, c.editor);
    }
    TEditorType editor = edNormal;
    mng->beginCellEdit(2, afCompact, editor);
    // The list is filled as the edit begins, and both rows use the same one, so each beginCellEdit
    // must replace the items of the row before.
    EXPECT_EQ(grid->ComboItems(), (std::vector<std::string>{"no", "X", "Y", "Z"}));
    mng->beginCellEdit(2, afPallet, editor);
    EXPECT_EQ(grid->ComboItems(), (std::vector<std::string>{"boxes", "pallets", "both"}));
}

TEST_F(GridMngAlgTest, SummariesAndWriteBackTakeTheCellsAsTheyStand) {
    grid->SetCheckBoxState(2, afGroup, true);
    grid->setCells(2, afDoorArea, "500");
    grid->setCells(2, afCompact, "Z");
    const char* rules[] = {"0", "5", "", "7"};
    // Fills the four rule rows from afOverfall down to afBlocks. Writing cells directly skips the
    // end of an edit, so the summaries have to be renewed by hand afterwards.
    for (int i = 0; i < 4; ++i)
        grid->setCells(2, afOverfall + i, rules[i]);
    mng->updateFeaturesSummary();
    mng->updateExtraSummary();
    EXPECT_EQ(value(afFeatures), "4 / 6"); // group, compaction, pallets, door area
    // A zero and an empty cell both count as unset, which leaves the 5 and the 7.
    EXPECT_EQ(value(afRules), "2 / 4");
    mng->storeToTask();
    // A ticked box is stored as on with the number 0, since it has no number of its own.
    EXPECT_EQ(param(2), std::pair(true, 0u));
    EXPECT_EQ(param(22), std::pair(false, 0u));
    // The number is the place in the list after "no": X is 0, Y is 1 and Z is 2. As X is 0 too,
    // only the flag tells it from "no".
    EXPECT_EQ(param(5), std::pair(true, 2u));
    EXPECT_EQ(param(6), std::pair(true, 1u));
    EXPECT_EQ(param(17), std::pair(true, 500u));
    // The four rules go to parameters 8, 9, 10 and 14. The 0 and the empty cell switch theirs off,
    // while 5 and 7 are stored as numbers.
    EXPECT_EQ(param(8), std::pair(false, 0u));
    EXPECT_EQ(param(9), std::pair(true, 5u));
    EXPECT_EQ(param(10), std::pair(false, 0u));
    EXPECT_EQ(param(14), std::pair(true, 7u));

    grid->setCells(2, afCompact, "no");
    mng->storeToTask();
    EXPECT_EQ(param(5), std::pair(false, 0u));
}

TEST_F(GridMngAlgTest, TextsOfAnotherLanguageAndOversizedNumbersLeaveTheirParameter) {
    // The parameters get values of their own first, so that an overwrite by the store would show.
    alg->setParam(6, true, 2);
    alg->setParam(9, true, 33);
    // This text is none of the list's items, so the store cannot turn it into a choice and has to
    // keep the 2.
    grid->setCells(2, afPallet, "Paletten");
    grid->setCells(2, afChink, std::string(40, '9')); // pasted past the editor
    mng->updateExtraSummary();
    EXPECT_EQ(value(afRules), "1 / 4"); // a number that is no zero, as the parameter kept
    mng->storeToTask();
    EXPECT_EQ(param(6), std::pair(true, 2u));
    EXPECT_EQ(param(9), std::pair(true, 33u));
}

TEST_F(GridMngAlgTest, TheReloadShowsTheAlgorithm) {
    alg->setParam(2, true, 0);
    alg->setParam(5, true, 1);
    // A switched-off pallet parameter loads as "boxes", which does not count as a feature: the 2
    // below are the group box and the compaction along Y.
    alg->setParam(6, false, 0);
    alg->setParam(10, true, 12);
    mng->loadFromTask();
    EXPECT_TRUE(grid->GetRadioButtonState(2, afFast));
    EXPECT_TRUE(grid->GetRadioButtonState(2, afPlanes));
    EXPECT_TRUE(grid->GetCheckBoxState(2, afGroup));
    EXPECT_EQ(value(afCompact), "Y");
    EXPECT_EQ(value(afPallet), "boxes");
    EXPECT_EQ(value(afBreak), "12");
    EXPECT_EQ(value(afFeatures), "2 / 6");
    EXPECT_EQ(value(afRules), "1 / 4");
    EXPECT_TRUE(grid->GetNodeState(afSpeed)); // the nodes as they were

    // Without an algorithm the load has nothing to read, so the typed 44 must survive. The level
    // and the radio are cleared by hand first, so that a radio lit by this load would be noticed.
    task->alg = nullptr;
    grid->setCells(2, afBreak, "44");
    mng->speedLevel = 4;
    grid->SetRadioButtonState(2, afFast, false);
    mng->loadFromTask();
    EXPECT_EQ(value(afBreak), "44");
    for (int r = afFast; r <= afFull; ++r)
        EXPECT_FALSE(grid->GetRadioButtonState(2, r));
}

// A number held past what its setting takes shows as it is held, never as a negative one, and stands
// marked, holding the table's check back, until a reload brings one the setting takes.
TEST_F(GridMngAlgTest, ANumberHeldPastItsSettingShowsAsHeldAndStaysMarked) {
    alg->setParam(17, true, 3000000000u);
    alg->setParam(14, true, 4294967295u);
    mng->loadFromTask();
    EXPECT_EQ(value(afDoorArea), "3000000000");
    EXPECT_EQ(value(afBlocks), "4294967295");
    EXPECT_EQ(grid->CellComment(2, afDoorArea), "D.Area takes a whole number from 0 to 2147483647.");
    EXPECT_EQ(grid->CellComment(2, afBlocks), "Blocks takes a whole number from 0 to 2147483647.");
    EXPECT_EQ(grid->CellComment(2, afChink), "");
    // Both marked rows are wrong, and the upper one is reported.
    EXPECT_EQ(mng->firstIncorrectRow(), afDoorArea);
    mng->storeToTask(); // what the cells cannot take stays as it was
    EXPECT_EQ(param(17), std::pair(true, 3000000000u));

    // 2147483647 is the largest number accepted, so loading it must also remove the mark left by
    // the load before.
    alg->setParam(17, true, 2147483647u);
    alg->setParam(14, false, 0);
    mng->loadFromTask();
    EXPECT_EQ(value(afDoorArea), "2147483647");
    EXPECT_EQ(grid->CellComment(2, afDoorArea), "");
    EXPECT_EQ(grid->CellComment(2, afBlocks), "");
    EXPECT_TRUE(mng->isValid());
}

TEST_F(GridMngAlgTest, ClearingMakesAMissingAlgorithm) {
    testsupport::registerObjectiveTestTypes();
    // With the algorithm taken away, clearRows has to put a new one on the task.
    task->alg = nullptr;
    mng->clearRows();
    EXPECT_TRUE(task->alg);
}

TEST_F(GridMngAlgTest, ALanguageChangeRenewsTitlesAndHintsOnly) {
    mng->loadFromTask();
    TextContainer section;
    // Texts are looked up by the descriptor's fixed key, "Speed" or "fast", which stays the same
    // whatever the caption says.
    section["Speed"] = TextElement("Tempo", "Wie schnell", 94);
    section["fast"] = TextElement("schnell", "", 95);
    mng->applyTexts(section);
    EXPECT_EQ(algFeatureTable[afSpeed].caption, "Tempo");
    EXPECT_EQ(grid->Cells(1, afSpeed), algFeatureTable[afSpeed].titleHtml());
    EXPECT_EQ(grid->Cells(3, afSpeed), algFeatureTable[afSpeed].hintHtml(true));
    // The value cell keeps "fast" although that row's caption is now "schnell": values are not
    // translated along with the titles.
    EXPECT_EQ(value(afSpeed), "fast");
    EXPECT_TRUE(grid->GetNodeState(afSpeed));
    TextContainer collected;
    mng->collectTexts(collected);
    EXPECT_EQ(collected["fast"].name, "schnell");
    // The section brought no text for "Rows", so its entry is collected with the image it had.
    EXPECT_EQ(collected["Rows"].img, 159);
    // The captions now hold the other language and would reach later tests through the shared
    // table.
    initAlgFeatureTexts();
}

TEST_F(GridMngAlgTest, EditsGoThroughTheEditorsAndUndo) {
    // Model indexes follow the displayed rows. With all nodes open, the displayed row equals the
    // grid row, so afBlocks can be used directly as the model row.
    grid->ExpandAll();
    std::unique_ptr<QWidget> editor = editorOf(2, afBlocks);
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(line, nullptr);
    line->setText("25");
    grid->itemDelegate()->setModelData(line, grid->model(), grid->model()->index(afBlocks, 2));
    // Nothing closes the editor here, so the callback is called by hand; it ends the edit, which
    // renews the summary and records the undo step.
    grid->OnEditingDone();
    EXPECT_EQ(value(afBlocks), "25");
    EXPECT_EQ(value(afRules), "1 / 4");
    // The model is asked as well as the cell, as the two must agree after the edit and after its
    // undo.
    EXPECT_EQ(grid->model()->data(grid->model()->index(afBlocks, 2)).toString(), "25");
    EXPECT_EQ(form.modified, 1);
    form.undo.undo(1);
    EXPECT_EQ(value(afBlocks), "0");
    // Undo has to renew the summary too: the cell is back at 0, which does not count as a rule.
    EXPECT_EQ(value(afRules), "0 / 4");
    EXPECT_EQ(grid->model()->data(grid->model()->index(afBlocks, 2)).toString(), "0");
    form.undo.redo(1);
    EXPECT_EQ(value(afBlocks), "25");

    grid->clickRadioByUser(2, afFull);
    EXPECT_EQ(grid->model()->data(grid->model()->index(afSpeed, 2)).toString(), "full");
    form.undo.undo(1); // back to no level: the radios cleared
    EXPECT_FALSE(grid->GetRadioButtonState(2, afFull));
}

} // namespace

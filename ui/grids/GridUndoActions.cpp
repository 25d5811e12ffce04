/*
 * Turns changes of a task table into steps that can be undone and redone: cell edits, row moves,
 * insertions, clones, deletions, clears, node toggles and the advanced switch. An action works on
 * the grid through its manager, inside `replay`, so that replayed steps are not recorded as new
 * ones. Cells travel as texts, written by `cellSnapshot` and read back by `restoreCell`. Row
 * objects travel by ownership: while a removal runs under `KeptRowObjects`, the manager hands them
 * to the action's `keepRowObject`, and the opposite step gives them back through
 * `attachRowObject`.
 */
#include "ui/grids/GridUndoActions.h"

#include "ui/common/HintTexts.h"
#include "ui/common/IMainFormServices.h"
#include "ui/platform/TAction.h"
#include "ui/undo_redo/URManager.h"

std::string checkBoxText(bool checked) {
    return FormatHint(checked ? 21 : 22);
}

std::string cellSnapshot(const TAdvStringGrid& grid, int col, int row) {
    return grid.HasCheckBox(col, row) ? checkBoxText(grid.GetCheckBoxState(col, row)) : grid.Cells(col, row);
}

// What the cell is now decides how the text is read, so a row's check boxes must exist before its
// texts are put back. In a check box, a text other than the ticked one clears the box.
void restoreCell(TAdvStringGrid& grid, int col, int row, const std::string& text) {
    if (grid.HasCheckBox(col, row))
        grid.SetCheckBoxState(col, row, text == checkBoxText(true));
    else
        grid.setCells(col, row, text);
}

int32_t GridUndoAction::actionImage(int actionKind) const {
    TAction* action = manager->actionOfKind(actionKind);
    return action ? action->ImageIndex : -1;
}

// To be built once the cell holds its new value: the new text is read from the grid, the old one
// from the edit context kept by the main form. Without that context the old text stays empty.
URActEditCell::URActEditCell(GridMng* manager, int col, int row)
    : GridUndoAction(manager), row(row), col(col) {
    if (IMainFormServices* services = mainForm())
        oldText = services->editOldText;
    newText = cellSnapshot(*manager->grid, col, row);
    putBackBeyondCells = manager->keptBeyondCells(row);
}

void URActEditCell::undo() {
    put(oldText);
    // Runs after the cell is back, because ending the edit in `put` applies the row's rules and
    // could change what this step restores.
    if (putBackBeyondCells)
        putBackBeyondCells();
}

void URActEditCell::put(const std::string& text) {
    replay([&] {
        TAdvStringGrid& grid = *manager->grid;
        // The manager then ends the edit as after a hand edit (recording nothing while replaying): the
        // row's own rules, attached codes, summaries, switches told to the other tables, the caption and
        // the modified mark follow the value.
        if (grid.HasCheckBox(col, row)) {
            restoreCell(grid, col, row, text);
            manager->checkBoxToggled(col, row, grid.GetCheckBoxState(col, row));
        } else {
            grid.setCells(col, row, text);
            manager->validateCell(col, row, true);
            manager->endCellEdit(col, row);
            manager->refreshRows();
            manager->updateCaption();
        }
        grid.ScrollInView(col, row);
        grid.setSelectionRect(TGridRect{col, row, col, row});
    });
}

std::string URActEditCell::description() const {
    return describe("Edit %s.%s \"%s\"->\"%s\"", title().c_str(), manager->columnTitle(col).c_str(),
                    oldText.c_str(), newText.c_str());
}

// A target of 0 means the neighbouring row: row 5 moved up gets target 4, moved down 6.
URActMoveRow::URActMoveRow(GridMng* manager, int row, bool up, int target)
    : GridUndoAction(manager), up(up), row(row), target(target != 0 ? target : (up ? row - 1 : row + 1)) {}

// Starts from where the row ended and goes the other way: row 5 moved up to 4 is undone by moving
// row 4 down.
void URActMoveRow::undo() {
    replay([&] { manager->rowMoved(target, !up, 0); });
}

void URActMoveRow::redo() {
    replay([&] { manager->rowMoved(row, up, 0); });
}

std::string URActMoveRow::description() const {
    return describe("Move %s row %d in %s", FormatHint(up ? 19 : 20).c_str(), row, title().c_str());
}

URActNode::URActNode(GridMng* manager, int row, int realRow, bool expanded)
    : GridUndoAction(manager), row(row), realRow(realRow), expanded(expanded) {}

// The grid is addressed by `realRow`; `row` serves only the description.
void URActNode::set(bool expand) {
    replay([&] {
        if (expand)
            manager->grid->ExpandNode(realRow);
        else
            manager->grid->ContractNode(realRow);
        manager->grid->ScrollInView(0, realRow);
    });
}

std::string URActNode::description() const {
    return describe("Expand/Contract node %d in %s", row, title().c_str());
}

void URActAdv::toggle() {
    replay([&] { manager->executeAction(manager->actionOfKind(0)); });
}

std::string URActAdv::description() const {
    return describe("Show/Hide advanced parameters of %s", title().c_str());
}

// Starts at the first column after the fixed ones; `putRowBack` relies on this order to find each
// text's column.
std::vector<std::string> GridUndoAction::rowTexts(int row) const {
    const TAdvStringGrid& grid = *manager->grid;
    std::vector<std::string> texts;
    for (int c = grid.FixedCols(); c < grid.ColCount(); ++c)
        texts.push_back(cellSnapshot(grid, c, row));
    return texts;
}

// The object goes in before the texts, so that the final validation meets the row's own object and
// values. Attaching empties `object`, which lets a later removal fill it again; a null one leaves
// the row with the object it has.
void GridUndoAction::putRowBack(int row, std::unique_ptr<TObject>& object,
                                const std::vector<std::string>& texts) const {
    TAdvStringGrid& grid = *manager->grid;
    if (object)
        manager->attachRowObject(row, std::move(object));
    int col = grid.FixedCols();
    for (const std::string& text : texts)
        restoreCell(grid, col++, row, text);
    manager->validateRow(row);
}

// Takes the object only for its own row and only into an empty slot; otherwise the caller still
// owns it.
void URActInsert::keepRowObject(int removedRow, std::unique_ptr<TObject>& object) {
    if (removedRow == newRow && !rowObject)
        rowObject = std::move(object);
}

void URActInsert::undo() {
    replay([&] {
        texts = rowTexts(newRow);
        // An object still held would make `keepRowObject` refuse the one about to be removed. The
        // texts are read before this, while the row exists.
        rowObject.reset();
        GridMng::KeptRowObjects keep(*manager, this);
        manager->removeRowAsked(newRow);
    });
}

void URActInsert::redo() {
    replay([&] {
        manager->insertRowAsked(row);
        // Without a kept object the row stays as the insertion made it.
        if (rowObject)
            putRowBack(newRow, rowObject, texts);
    });
}

std::string URActInsert::description() const {
    return describe("Insert row %d in %s", rowNumber(row), title().c_str());
}

// Keeps neither texts nor object: redo copies the source row afresh, so that row must again hold
// what it held when it was cloned.
void URActClone::undo() {
    replay([&] { manager->removeRowAsked(newRow); });
}

void URActClone::redo() {
    replay([&] {
        manager->cloneRow(sourceRow);
        manager->notifyChanged();
    });
}

std::string URActClone::description() const {
    return describe("Clone row %d in %s", rowNumber(sourceRow), title().c_str());
}

// Must be built before the row goes, since its texts are read here; the object follows during the
// removal.
URActDelete::URActDelete(GridMng* manager, int row, int insertRow, int shift)
    : GridUndoAction(manager), row(row), insertRow(insertRow), shift(shift), texts(rowTexts(row)) {}

void URActDelete::keepRowObject(int removedRow, std::unique_ptr<TObject>& object) {
    if (removedRow == row && !rowObject)
        rowObject = std::move(object);
}

void URActDelete::undo() {
    replay([&] {
        manager->insertRowAsked(insertRow);
        // Only the sign of `shift` counts. With `insertRow` 6 and a negative shift, the row is
        // inserted at 6 and moved up to 5, which must equal `row`, where the object and texts are
        // then put.
        if (shift < 0)
            manager->rowMoved(insertRow, true, 0);
        else if (shift > 0)
            manager->rowMoved(insertRow, false, 0);
        putRowBack(row, rowObject, texts);
    });
}

void URActDelete::redo() {
    replay([&] {
        GridMng::KeptRowObjects keep(*manager, this);
        manager->removeRowAsked(row);
    });
}

std::string URActDelete::description() const {
    return describe("Delete row %d in %s", rowNumber(row), title().c_str());
}

URActClear::URActClear(GridMng* manager) : GridUndoAction(manager) {
    const TAdvStringGrid& grid = *manager->grid;
    int fixedRows = grid.FixedRows();
    int fixedCols = grid.FixedCols();
    // Leaves out the new-entry row: 10 rows with 2 fixed ones give 7 data rows, 2 to 8.
    rowCount = std::max(0, grid.RowCount() - fixedRows - 1);
    colCount = std::max(0, grid.ColCount() - fixedCols);
    texts.reserve(static_cast<size_t>(rowCount) * static_cast<size_t>(colCount));
    rowObjects.resize(static_cast<size_t>(rowCount));
    for (int i = 0; i < rowCount; ++i) {
        int r = fixedRows + i;
        // -1 marks a row that is no node.
        spans[r] = grid.IsNode(r) ? grid.GetNodeSpan(r) : -1;
        for (int c = 0; c < colCount; ++c)
            texts.push_back(cellSnapshot(grid, fixedCols + c, r));
    }
}

// Slots count from the first data row: with 2 fixed rows, row 5 goes to slot 3. The row must
// therefore come under the number it had before the clear.
void URActClear::keepRowObject(int removedRow, std::unique_ptr<TObject>& object) {
    int i = removedRow - manager->grid->FixedRows();
    if (i >= 0 && i < rowCount && !rowObjects[static_cast<size_t>(i)])
        rowObjects[static_cast<size_t>(i)] = std::move(object);
}

void URActClear::undo() {
    replay([&] {
        TAdvStringGrid& grid = *manager->grid;
        int fixedRows = grid.FixedRows();
        int fixedCols = grid.FixedCols();
        // The rows come back above the new-entry row, which stays last with all it holds.
        int missing = rowCount + fixedRows + 1 - grid.RowCount();
        // With 7 cleared rows, 2 fixed ones and 3 rows left in the grid, 7 + 2 + 1 - 3 = 7 rows
        // are inserted.
        if (missing > 0)
            grid.InsertRows(fixedRows, missing);
        for (int i = 0; i < rowCount; ++i) {
            int r = fixedRows + i;
            auto span = spans.find(r);
            if (span != spans.end() && span->second > 0)
                grid.AddNode(r, span->second);
            else
                grid.RemoveNode(r);
            std::unique_ptr<TObject>& kept = rowObjects[static_cast<size_t>(i)];
            if (kept)
                manager->attachRowObject(r, std::move(kept));
            else
                manager->createRowObject(r);
            // The controls come before the texts, since `restoreCell` needs the check boxes in
            // place to restore their states.
            manager->initRowControls(r);
            // The texts lie row after row in one list: with 4 columns, row index 2 starts at text
            // 8.
            const std::string* text = texts.data() + static_cast<size_t>(i) * static_cast<size_t>(colCount);
            for (int c = 0; c < colCount; ++c)
                restoreCell(grid, fixedCols + c, r, text[c]);
            manager->validateRow(r);
        }
        int last = grid.RowCount() - 1;
        grid.RemoveNode(last);
        manager->initRowControls(last);
        manager->refreshRows();
        manager->updateCaption();
    });
}

void URActClear::redo() {
    replay([&] {
        GridMng::KeptRowObjects keep(*manager, this);
        manager->clearRows();
    });
}

std::string URActClear::description() const {
    return describe("Clear %s", title().c_str());
}

/*
 * Runs a task table whose rows stand for the vehicles of one list in a task. Loading attaches an
 * object to column 0 of each row and writes its cells from it; storing reads the cells back into
 * the objects and rebuilds the list in grid order. Two title rows lie above the data, the second
 * with the column switches, and the last row is an empty entry row that the data loops stop
 * before. User actions, keys and clicks on cell anchors end in the same few row operations, which
 * record undo steps and report the change.
 */
#include "ui/grids/TaskListGridMng.h"

#include "framework/util/CLocale.h"
#include "ui/common/HintTexts.h"
#include "ui/common/IMainFormServices.h"
#include "ui/grids/GrdObject.h"
#include "ui/grids/GridUndoActions.h"
#include "ui/grids/ObjGridColDescr.h"
#include "ui/grids/URActSort.h"
#include "ui/lang/LangText.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/TAction.h"

#include <algorithm>
#include <cstdlib>

TaskListGridMng::TaskListGridMng(ZEFA::Ptr<ZEFA::KBX::Objective> task, TAdvStringGrid* grid, std::string name,
                                 const TaskListGridTraits& traits)
    : GridMng(std::move(task), grid, std::move(name)), traits_(traits) {}

// Three rows with two of them fixed leave one, the entry row, so a new table has no data rows.
void TaskListGridMng::setUpGrid(int columns) {
    RefreshBatch batch(this);
    grid->setRowCount(3);
    grid->setFixedRows(2);
    grid->setColCount(columns);
    grid->setFixedCols(3);
    // The first data column holds the rows' names as the user typed them.
    grid->setPlainTextColumn(grid->FixedCols());
    uiLanguage().applyToGrid(*this).collectFromGrid(*this);
    grid->setColWidths(0, designWidth(20, grid->font()));
    grid->setColWidths(1, designWidth(60, grid->font()));
    grid->setColWidths(2, designWidth(50, grid->font()));
    for (int r = 0; r < grid->FixedRows(); ++r)
        grid->MergeCells(0, r, 3, 1);
    // Called directly and not through the action, so that hiding the columns at set-up leaves no
    // undo step.
    showAdvanced(false);
}

// Null for a kind outside 0 to 5, without a main form, or when no main action bears the name the
// traits give. Callers may pass that null on to executeAction, which then takes it for kind 0.
TAction* TaskListGridMng::actionOfKind(int kind) const {
    IMainFormServices* services = mainForm();
    if (!services || kind < 0 || kind > 5)
        return nullptr;
    for (TAction* action : services->mainActions())
        if (action && action->objectName() == traits_.actionNames[static_cast<size_t>(kind)])
            return action;
    return nullptr;
}

std::string TaskListGridMng::tableTitle() const {
    return FormatHint(traits_.titleHint);
}

std::string TaskListGridMng::columnTitle(int col) const {
    const ObjGridColDescr* d = columnDescr(col);
    return d ? d->caption : std::string();
}

void TaskListGridMng::loadFromTask() {
    RefreshBatch batch(this);
    // The rows go before the list is looked up, so a task without a list leaves an empty table and
    // not the rows of the task before.
    clearRows();
    ZEFA::Ptr<ZEFA::KBX::VehicleList> list = taskList();
    if (!list)
        return;
    loadSwitches();
    int first = grid->FixedRows();
    // One row more than the elements, for the entry row: 4 elements under 2 title rows make 7
    // rows, with data in rows 2 to 5 and the entry row at 6.
    grid->setRowCount(static_cast<int>(list->size()) + first + 1);
    int row = first;
    for (const ZEFA::Ptr<ZEFA::KBX::IVehicle>& element : *list) {
        initRowControls(row);
        grid->setObjects(0, row, rowObjectOf(element));
        writeRowCells(row, false);
        validateRow(row); // a value the next store would change shows as an alarm
        ++row;
    }
    initRowControls(grid->RowCount() - 1);
    refreshRows();
    updateCaption();
}

void TaskListGridMng::storeToTask() {
    ZEFA::Ptr<ZEFA::KBX::VehicleList> list = taskList();
    if (!list)
        return;
    RefreshBatch batch(this);
    storeSwitches();
    // Emptied and refilled from the rows' objects, so a moved, sorted or deleted row needs no list
    // operation of its own: its place in the grid decides. A row that yields no element is left
    // out.
    list->clear();
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r) {
        readRowCells(r);
        if (ZEFA::Ptr<ZEFA::KBX::IVehicle> element = rowElement(r))
            list->push_back(element);
    }
}

// Replaces all rows by imported ones and then stores them, so table and task agree on return. A
// row's values go from the texts into the cells and from there into its new object. Values for
// columns at or past the grid's column count are ignored.
void TaskListGridMng::importRows(const std::vector<ImportedRow>& rows) {
    RefreshBatch batch(this);
    clearRows();
    if (!taskList())
        return;
    loadSwitches();
    int first = grid->FixedRows();
    grid->setRowCount(static_cast<int>(rows.size()) + first + 1);
    int row = first;
    for (const ImportedRow& values : rows) {
        // The controls come first because importCell asks the cell whether it has a check box.
        initRowControls(row);
        createRowObject(row);
        for (const auto& [col, text] : values)
            if (col < grid->ColCount())
                importCell(col, row, text);
        // What the row does not give and no empty cell stands for (the name, a size of a sheet without
        // its column) is the new object's, as in a row made in the grid.
        for (int col = grid->FixedCols(); col < grid->ColCount(); ++col)
            if (!values.count(col) && (col == grid->FixedCols() || !importEmptyFault(col).empty()))
                writeCell(col, row, false);
        // Until this point the object keeps the values of a new row, which the loop above has just
        // written into the cells not given. Reading the cells any earlier would miss those cells.
        readRowCells(row);
        importBeyondColumns(row, values);
        validateRow(row);
        ++row;
    }
    initRowControls(grid->RowCount() - 1);
    refreshRows();
    updateCaption();
    storeToTask();
}

// A box is ticked only by a text that starts with a number above 0: "1" ticks it, while "0", "-1",
// "yes" and an empty text clear it.
void TaskListGridMng::importCell(int col, int row, const std::string& text) {
    if (grid->HasCheckBox(col, row))
        grid->SetCheckBoxState(col, row, std::atoi(text.c_str()) > 0);
    else
        grid->setCells(col, row, text);
}

// Both ends are exclusive. With 7 rows, 2 of them titles, data runs from row 2 to row 5 and endRow
// is 6, the entry row.
bool TaskListGridMng::exchangeRange(int& firstRow, int& endRow, int& firstCol, int& endCol,
                                    int& basicCount) const {
    firstRow = grid->FixedRows();
    endRow = grid->RowCount() - 1;
    firstCol = grid->FixedCols();
    endCol = grid->ColCount();
    basicCount = traits_.basicCount;
    return true;
}

// Shows a setting changed elsewhere in the switch boxes of title row 1; a grid with fewer than two
// title rows has no such row. The loop does not stop at the first match, so columns sharing a
// setting change together.
void TaskListGridMng::settingChanged(int32_t kind, int32_t value, bool flag) {
    if (grid->FixedRows() < 2)
        return;
    for (const auto& [col, param] : traits_.switches)
        if (param == kind) {
            grid->SetCheckBoxState(col, 1, value != 0);
            grid->Repaint();
        }
}

void TaskListGridMng::storeSwitches() {
    if (!task || !task->alg || grid->FixedRows() < 2)
        return;
    for (const auto& [col, param] : traits_.switches)
        task->alg->setParam(static_cast<int8_t>(param),
                            !grid->HasCheckBox(col, 1) || grid->GetCheckBoxState(col, 1), 0);
}

void TaskListGridMng::loadSwitches() {
    if (!task || !task->alg || grid->FixedRows() < 2)
        return;
    for (const auto& [col, param] : traits_.switches)
        if (grid->HasCheckBox(col, 1))
            grid->SetCheckBoxState(col, 1, task->alg->getParam(static_cast<int8_t>(param), nullptr));
}

// Moves a data row by one place and returns where it is now, or the same row when it cannot move.
// The first row cannot go up, and the last data row cannot pass the entry row below it.
int TaskListGridMng::rowMoved(int row, bool up, int target) {
    int first = grid->FixedRows();
    int last = grid->RowCount() - 2;
    if (row < first || row > last || (up && row == first) || (!up && row == last))
        return row;
    GridMng::rowMoved(row, up, 0);
    RefreshBatch batch(this);
    TGridRect selection = grid->Selection();
    // A selection within a single data column that covers the row keeps its column after the move;
    // any other selection becomes the whole moved row.
    int selectedCol = -1;
    if (selection.Top <= row && row <= selection.Bottom && selection.Left == selection.Right &&
        selection.Left >= grid->FixedCols())
        selectedCol = selection.Left;
    int locked = mainForm() ? mainForm()->LockGrids(lockMask()) : 0;
    // Hidden columns are shown for the move and hidden again afterwards. This bypasses
    // toggleAdvanced, so the move adds no toggle to the undo steps and leaves the action's check
    // mark alone.
    bool hidden = !isAdvancedShown();
    if (hidden)
        showAdvanced(true);
    int to = up ? row - 1 : row + 1;
    grid->MoveRow(row, to);
    if (selectedCol >= 0)
        grid->setSelectionRect({selectedCol, to, selectedCol, to});
    else
        grid->setSelectionRect({0, to, grid->ColCount() - 1, to});
    notifyChanged();
    refreshRows();
    if (hidden)
        showAdvanced(false);
    if (mainForm())
        mainForm()->UnlockGrids(locked, true);
    return to;
}

void TaskListGridMng::validateRow(int realRow) {
    for (int c = grid->FixedCols(); c < grid->ColCount(); ++c)
        validateCell(c, realRow, true);
}

// The first advanced column answers for all of them, since showAdvanced switches every column from
// there to the last together.
bool TaskListGridMng::isAdvancedShown() const {
    return !grid->IsHiddenColumn(traits_.firstAdvanced);
}

void TaskListGridMng::setAdvancedShown(bool shown) {
    if (isAdvancedShown() != shown)
        executeAction(actionOfKind(0));
}

void TaskListGridMng::showAdvanced(bool shown) {
    for (int c = traits_.firstAdvanced; c < grid->ColCount(); ++c)
        shown ? grid->UnHideColumn(c) : grid->HideColumn(c);
}

// Works without an action too: the columns switch and the step is recorded, but there is no check
// mark or button to set. An action that is present but invisible switches the columns without
// recording.
void TaskListGridMng::toggleAdvanced(TAction* action) {
    RefreshBatch batch(this);
    bool show = !isAdvancedShown();
    showAdvanced(show);
    if (action) {
        action->setChecked(show);
        if (TSpeedButton* button = buttonOfAction(action))
            button->setDown(show);
    }
    if (!action || action->isVisible())
        recordAdvancedToggle();
}

void TaskListGridMng::executeAction(TAction* action) {
    RefreshBatch batch(this);
    if (action == actionOfKind(0)) {
        toggleAdvanced(action);
    } else if (action == actionOfKind(1)) {
        insertRowAsked(firstSelectedRow());
    } else if (action == actionOfKind(5)) {
        int row = firstSelectedRow();
        if (row >= grid->FixedRows() && row < grid->RowCount() - 1) {
            cloneRow(row);
            notifyChanged();
        }
    } else if (action == actionOfKind(2)) {
        removeRowAsked(firstSelectedRow());
    } else if (action == actionOfKind(3)) {
        // Recorded before the rows go, because the undo action reads their cells when it is made.
        recordClear();
        clearRows();
        notifyChanged();
    }
}

// Shift with Left hides the advanced columns, with Right shows them, and with Up or Down moves the
// selected row. The range test relies on Qt numbering the four arrow keys in succession.
void TaskListGridMng::keyDown(int& key, Qt::KeyboardModifiers shift) {
    if (!(shift & Qt::ShiftModifier) || key < Qt::Key_Left || key > Qt::Key_Down)
        return;
    int row = firstSelectedRow();
    if (key == Qt::Key_Left && isAdvancedShown())
        executeAction(actionOfKind(0));
    else if (key == Qt::Key_Right && !isAdvancedShown())
        executeAction(actionOfKind(0));
    else if (key == Qt::Key_Up)
        rowMoved(row, true, 0);
    else if (key == Qt::Key_Down)
        rowMoved(row, false, 0);
    // The key is used up even when nothing changed, as with Shift+Left while the columns are
    // already hidden.
    key = 0;
}

// The anchor's name comes in and its hint text goes out in the same string; an empty string means
// no hint.
void TaskListGridMng::keyHint(int row, int col, std::string& anchor) {
    if (anchor == "alarm")
        anchor = col == 1 ? FormatHint(10) : std::string();
    else if (col == 2)
        anchor = anchor == "up" ? FormatHint(13) : anchor == "down" ? FormatHint(14) : std::string();
    else
        anchor.clear();
}

void TaskListGridMng::titleKeyHint(std::string& anchor) {
    anchor = anchor == "alarm" ? FormatHint(traits_.titleAlarmHint) : std::string();
}

// Goes to the first data row with an alarm and acts as if the alarm in its column 1 had been
// clicked.
void TaskListGridMng::titleAnchorClick(const std::string& anchor) {
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r) {
        auto* object = dynamic_cast<GrdObject*>(grid->Objects(0, r));
        if (object && object->alarmBits != 0) {
            grid->ScrollInView(1, r);
            bool handled = false;
            anchorClick(r, 1, anchor, handled);
            return;
        }
    }
}

void TaskListGridMng::canSort(int col, bool& allow) {
    allow = std::find(traits_.unsortable.begin(), traits_.unsortable.end(), col) == traits_.unsortable.end();
    if (!allow)
        return;
    // The order before sorting can only be taken here; sorted() compares it with the new order to
    // work out where each row went.
    sortOrder_ = rowObjectOrder(*grid);
    notifyChanged();
}

void TaskListGridMng::sorted(int col) {
    RefreshBatch batch(this);
    GridMng::sorted(col);
    const std::vector<const TObject*> order = rowObjectOrder(*grid);
    if (recording() && !sortOrder_.empty() && sortOrder_.size() == order.size())
        record(std::make_unique<URActSort>(this, sortedPlaces(sortOrder_, order), col));
    // Dropped so that a later sort never compares against row objects that may be gone by then.
    sortOrder_.clear();
}

// Always refuses the grid's own deletion through `allow`, as the row is removed here. The record
// comes first because the undo action reads the row's cells when made, and the object is disposed
// of while its row still exists.
void TaskListGridMng::deleteRow(int row, bool& allow, bool update) {
    allow = false;
    if (row < grid->FixedRows() || row >= grid->RowCount() - 1)
        return;
    RefreshBatch batch(this);
    recordDelete(row, row, 0);
    disposeRowObject(row);
    grid->RemoveRows(row, 1);
    if (update)
        refreshRows();
    notifyChanged();
}

// `allow` stays false because createRow has already inserted the row; letting the grid go on would
// add a second one.
void TaskListGridMng::insertRow(int row, bool& allow, bool update) {
    allow = false;
    RefreshBatch batch(this);
    row = createRow(row, update);
    recordInsert(row, row);
    if (update)
        refreshRows();
    notifyChanged();
}

void TaskListGridMng::anchorClick(int row, int col, const std::string& anchor, bool& handled) {
    handled = false;
    if (anchor == "up") {
        rowMoved(row, true, 0);
    } else if (anchor == "down") {
        rowMoved(row, false, 0);
    } else if (anchor == "alarm" && col == 1) {
        auto* object = dynamic_cast<GrdObject*>(grid->Objects(0, row));
        if (!object || object->alarmBits == 0)
            return;
        // Bit n of alarmBits marks column n, and the lowest one wins: with bits 4 and 6 set the
        // loop stops at column 4.
        int faulty = 0;
        while (faulty < grid->ColCount() && !(object->alarmBits & (1u << faulty)))
            ++faulty;
        if (faulty >= grid->ColCount())
            return;
        // A faulty column can be hidden only while the advanced ones are, so the toggle always
        // shows it here.
        if (grid->IsHiddenColumn(faulty))
            executeAction(actionOfKind(0));
        grid->ScrollInView(faulty, row);
        grid->setSelectionRect({faulty, row, faulty, row});
    }
}

// The new row takes the given index and pushes the row there down, so the entry row's index adds a
// row at the end of the data. The object is made before the cells, which are written from it.
int TaskListGridMng::createRow(int row, bool update) {
    RefreshBatch batch(this);
    grid->InsertRows(row, 1);
    createRowObject(row);
    initRowControls(row);
    writeRowCells(row, update);
    return row;
}

void TaskListGridMng::readRowCells(int row) {
    for (int c = grid->FixedCols(); c < grid->ColCount(); ++c)
        readCell(c, row);
}

void TaskListGridMng::writeRowCells(int row, bool refresh) {
    for (int c = grid->FixedCols(); c < grid->ColCount(); ++c)
        writeCell(c, row, refresh);
}

// Turns the entry row into a data row once something is entered in it. The entered value is set
// aside first, since writing the new object's values overwrites the cell. The insertion is
// recorded with those values and the entry after it, so that the two are separate steps.
void TaskListGridMng::makeEditedEntryRow(int col, int row) {
    RefreshBatch batch(this);
    std::string typed = grid->Cells(col, row);
    bool box = grid->HasCheckBox(col, row) && grid->GetCheckBoxState(col, row);
    createRowObject(row);
    writeRowCells(row, true);
    recordInsert(row, row);
    TEditorType editor = edNone;
    GridMng::beginCellEdit(col, row, editor);
    const std::string shown = cellSnapshot(*grid, col, row);
    if (grid->HasCheckBox(col, row))
        grid->SetCheckBoxState(col, row, box);
    else
        grid->setCells(col, row, typed);
    recordEntryValue(col, row, shown);
    // The former entry row now holds data, so a new one is appended: with 7 rows, row 6 has become
    // data and row 7 is the entry row.
    grid->InsertRows(grid->RowCount(), 1);
    initRowControls(grid->RowCount() - 1);
    // The typed value is checked and the task marked changed, as for any edit.
    validateCell(col, row, true);
    refreshRows();
    notifyChanged();
    grid->Repaint();
}

void TaskListGridMng::writeColumnTitles() {
    for (int c = grid->FixedCols(); c < grid->ColCount(); ++c) {
        const ObjGridColDescr* d = columnDescr(c);
        if (!d)
            continue;
        grid->setCells(c, 0, d->titleHtml());
        // A width of 0 or below, such as the descriptor's default of -1, leaves the column as wide
        // as it is.
        if (d->width > 0)
            grid->setColWidths(c, designWidth(d->width, grid->font()));
        std::string hint = d->hintHtml(false);
        if (!hint.empty())
            grid->SetComment(c, 0, hint, 0x8000);
    }
}

void TaskListGridMng::refreshRowsNow() {
    int last = grid->RowCount() - 1;
    for (int r = grid->FixedRows(); r < last; ++r) {
        // A row that was the entry row until now still has its first three cells merged; they must
        // be split before the number and the arrows go into columns 1 and 2.
        if (grid->IsMergedCell(0, r))
            grid->SplitCells(0, r);
        std::string number = ZEFA::formatC("<img src=\"idx:%d\"/> <b>%d</b>", static_cast<int>(rowImage(r)),
                                           r - grid->FixedRows() + 1);
        auto* object = dynamic_cast<GrdObject*>(grid->Objects(0, r));
        // The anchor names written here and below are the ones anchorClick and keyHint compare
        // with, so they must change together.
        if (object && object->alarmBits != 0)
            number += "<a href=\"alarm\"><img src=\"idx:53\"/></a>";
        grid->setCells(0, r, "");
        grid->setCells(1, r, number);
        grid->setCells(2, r,
                       "<a href=\"down\"><img src=\"idx:50\"/></a> <a "
                       "href=\"up\"><img src=\"idx:51\"/></a>");
    }
    if (!grid->IsMergedCell(0, last))
        grid->MergeCells(0, last, 3, 1);
    grid->setCells(0, last, "<i><b>" + FormatHint(32) + "</b></i>");
}

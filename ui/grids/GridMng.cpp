/*
 * Carries the behaviour that data grids share: row objects, refreshes, undo records, cell edits
 * and tick columns. Data rows run from FixedRows() up to, but not including, the last row, which
 * is where a new row starts. Refreshes requested while a batch is open gather in one shared state
 * and run when the outermost batch closes. A removal is recorded before it is made, so that its
 * undo action can receive the row objects that disposeRowObject takes out. A cell edit leaves its
 * place and old text with the main form, where endCellEdit compares them with the cell.
 */
#include "ui/grids/GridMng.h"

#include "ui/common/HintTexts.h"
#include "ui/common/IMainFormServices.h"
#include "ui/grids/GrdObject.h"
#include "ui/grids/GridUndoActions.h"
#include "ui/grids/ObjGridColDescr.h"
#include "ui/lang/TextContainer.h"
#include "ui/platform/Buttons.h"
#include "ui/platform/Panels.h"
#include "ui/platform/SplitterLayout.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TImageList.h"
#include "ui/undo_redo/URManager.h"

#include <QPointer>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The open refresh batches: their depth, the managers with refreshes to run (in the order of their
// first request) and the grids held unpainted.
struct Batches {
    // At 0 no batch is open and requestRefresh runs its refreshes at once.
    int depth = 0;
    // The undo manager whose menus the outermost batch holds.
    URManager* menus = nullptr;
    // Plain pointers, so a manager takes itself off this list in its destructor. It is listed once
    // at most, as requestRefresh adds it only while its own flags are zero.
    std::vector<GridMng*> pending;
    // A grid may be deleted while a batch is open; its pointer then reads null and closeBatch
    // passes over it.
    std::vector<QPointer<TAdvStringGrid>> held;
};

Batches& batches() {
    static Batches state;
    return state;
}

// BeginUpdate is called once per grid however often it is asked for, to match the single EndUpdate
// in closeBatch.
void holdGrid(TAdvStringGrid* grid) {
    if (!grid)
        return;
    auto& held = batches().held;
    if (std::none_of(held.begin(), held.end(),
                     [&](const QPointer<TAdvStringGrid>& g) { return g == grid; })) {
        grid->BeginUpdate();
        held.emplace_back(grid);
    }
}

// The integer the leading digits of a text make (a sign allowed), held at the bounds of 32 bits rather
// than wrapped; 0 when there are none.
int32_t leadingInteger(const std::string& text) {
    // strtoll stops at the bounds of long long by itself, so longer numbers clamp too:
    // "99999999999" gives 2147483647, "12px" gives 12 and "px" gives 0.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

} // namespace

void GridMng::openBatch() {
    Batches& state = batches();
    // Only the outermost batch holds the menus. The manager held is remembered, so that the same
    // one is released even if the main form has changed by then.
    if (state.depth++ == 0 && mainForm()) {
        state.menus = &mainForm()->undoManager();
        state.menus->holdMenus();
    }
}

// Closing the outermost batch runs the marked refreshes (those they request in turn as well), then lets
// the held grids paint.
void GridMng::closeBatch() {
    Batches& state = batches();
    if (state.depth > 1) {
        --state.depth;
        return;
    }
    // The depth is still 1 here, so a refresh that requests another one adds it to the list for
    // the next round instead of running it nested.
    while (!state.pending.empty()) {
        std::vector<GridMng*> round;
        round.swap(state.pending);
        for (GridMng* manager : round) {
            uint8_t what = manager->pendingRefresh_;
            // Cleared before the run: requestRefresh lists a manager only when its flags are zero,
            // so a request made during the run would otherwise be lost from the list.
            manager->pendingRefresh_ = 0;
            try {
                manager->runRefreshes(what);
            } catch (...) {
                // A refresh that fails leaves the others to run.
            }
        }
    }
    state.depth = 0;
    std::vector<QPointer<TAdvStringGrid>> held;
    // Swapped out first, so that a batch opened by what EndUpdate sets off starts with an empty
    // list of its own.
    held.swap(state.held);
    for (const QPointer<TAdvStringGrid>& grid : held)
        if (grid)
            grid->EndUpdate();
    if (URManager* menus = std::exchange(state.menus, nullptr))
        menus->releaseMenus();
}

// A null manager is allowed: the batch then gathers refreshes without holding a grid from the
// start.
GridMng::RefreshBatch::RefreshBatch(GridMng* manager) {
    openBatch();
    if (manager)
        holdGrid(manager->grid);
}

GridMng::RefreshBatch::~RefreshBatch() {
    closeBatch();
}

// While this object lives, removed row objects go to `keeper`. With no action attached,
// disposeRowObject skips its check of the latest undo action. The former pair comes back at the
// end, so these scopes can nest, though a call of record() or clearRows() inside one drops the
// keeper early.
GridMng::KeptRowObjects::KeptRowObjects(GridMng& manager, RowObjectKeeper* keeper)
    : manager_(manager), previous_(manager.keeper_), previousAction_(manager.keeperAction_) {
    manager.keeper_ = keeper;
    manager.keeperAction_ = nullptr;
}

GridMng::KeptRowObjects::~KeptRowObjects() {
    manager_.keeper_ = previous_;
    manager_.keeperAction_ = previousAction_;
}

GridMng::GridMng(ZEFA::Ptr<ZEFA::KBX::Objective> task, TAdvStringGrid* grid, std::string name)
    : grid(grid), task(std::move(task)), name(std::move(name)), gridAlive_(grid) {
    buttons.reserve(20);
    // A static local runs its initializer once per process, so the batch functions are registered
    // by the first manager only. They let the undo manager open and close batches without knowing
    // this class.
    static const bool batchesBracketUndo = [] {
        URManager::setBatch({&GridMng::openBatch, &GridMng::closeBatch});
        return true;
    }();
    (void)batchesBracketUndo;
    IMainFormServices* services = mainForm();
    // Without a main form the manager still works on its grid, but has no undo descriptions and no
    // buttons.
    if (!services)
        return;
    URManager& undo = services->undoManager();
    undo.registerDescription(1, "Edit %s.%s \"%s\"->\"%s\"", "");
    undo.registerDescription(2, "Move %s row %d in %s", "");
    undo.registerDescription(3, "Expand/Contract node %d in %s", "");
    undo.registerDescription(4, "Show/Hide advanced parameters of %s", "");
    undo.registerDescription(5, "Insert row %d in %s", "");
    undo.registerDescription(6, "Delete row %d in %s", "");
    undo.registerDescription(7, "Clear %s", "");
    undo.registerDescription(8, "Clone row %d in %s", "");
    undo.registerDescription(9, "Sort %s by %s", "");
    QWidget* panel = grid ? grid->parentWidget() : nullptr;
    if (!panel)
        return;
    // A manager's actions are those whose Category equals its name. Actions disabled or invisible
    // at this moment get no button, and enabling them later does not add one.
    for (TAction* action : services->mainActions()) {
        if (!action || action->Category != this->name || !action->isEnabled() || !action->isVisible())
            continue;
        auto* button = new TSpeedButton(panel);
        button->setAutoRaise(true);
        button->setCheckable(action->isCheckable());
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setAction(action);
        button->setCaption("");
        if (TImageList::mainList())
            button->setIcon(TImageList::iconOf(action->ImageIndex));
        // layout() shows the buttons that fit beside the grid.
        button->hide();
        buttons.push_back(button);
    }
}

// Leaves the pending list, or closeBatch would call a destroyed manager. The row objects are
// cleared only while the grid still exists, as it may go before its manager.
GridMng::~GridMng() {
    auto& pending = batches().pending;
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
    if (gridAlive_)
        for (int r = 0; r < grid->RowCount(); ++r)
            grid->setObjects(0, r, nullptr);
}

TSpeedButton* GridMng::buttonOfAction(const TAction* action) const {
    for (TSpeedButton* button : buttons)
        if (button->Action() == action)
            return button;
    return nullptr;
}

bool GridMng::ownsAction(const TAction* action) const {
    return action && action->Category == name;
}

// The topmost data row inside the selection. With none selected the result is the last row, the
// one for new entries, so callers can insert there without a special case.
int GridMng::firstSelectedRow() const {
    TGridRect selection = grid->Selection();
    int last = grid->RowCount() - 1;
    for (int r = grid->FixedRows(); r < last; ++r)
        if (r >= selection.Top && r <= selection.Bottom)
            return r;
    return last;
}

// Gives 1 for a contracted node, 2 for an expanded one, 3 for a row under an expanded node and 0
// for other rows. A node's span counts the node itself: a node in row 5 with span 3 covers rows 6
// and 7, so row 7 (7 - 5 = 2) is inside and row 8 is not. A contracted node met on the way up ends
// the search with 0.
int GridMng::rowNodeState(int row) const {
    if (grid->IsNode(row))
        return grid->GetNodeState(row) ? 1 : 2;
    for (int r = row - 1; r >= grid->FixedRows(); --r) {
        if (!grid->IsNode(r))
            continue;
        if (grid->GetNodeState(r))
            break;
        if (grid->GetNodeSpan(r) > row - r)
            return 3;
    }
    return 0;
}

// Keeps true for a contracted node, by row index. The states are read before ExpandAll, after
// which they would all read as expanded.
std::map<int, bool> GridMng::saveNodeStates() {
    std::map<int, bool> states;
    for (int r = 0; r < grid->RowCount(); ++r)
        if (grid->IsNode(r))
            states[r] = grid->GetNodeState(r);
    grid->ExpandAll();
    return states;
}

// Nodes without a saved state, such as ones added since, end up expanded.
void GridMng::restoreNodeStates(const std::map<int, bool>& states) {
    RefreshBatch batch(this);
    for (int r = 0; r < grid->RowCount(); ++r) {
        if (!grid->IsNode(r))
            continue;
        auto found = states.find(r);
        if (found != states.end() && found->second)
            grid->ContractNode(r);
        else
            grid->ExpandNode(r);
    }
}

std::string GridMng::columnWidthsText() const {
    return ::columnWidthsText(*grid);
}

void GridMng::setColumnWidths(const std::string& text) {
    ::setColumnWidths(*grid, text);
}

std::string columnWidthsText(const TAdvStringGrid& grid) {
    std::string text;
    for (int c = 0; c < grid.ColCount(); ++c)
        text += std::to_string(grid.ColWidths(c)) + ",";
    return text;
}

// Reads what columnWidthsText writes. From "50,,70," column 0 takes 50, column 1 keeps its width
// because the empty number reads as 0, and column 2 takes 70. Columns beyond the end of the text
// keep their widths, and surplus numbers are ignored.
void setColumnWidths(TAdvStringGrid& grid, const std::string& text) {
    size_t start = 0;
    for (int c = 0; c < grid.ColCount() && start < text.size(); ++c) {
        size_t comma = text.find(',', start);
        std::string number =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int32_t width = leadingInteger(number);
        // Widths from the settings are the user's: designed widths set later leave them. A damaged one
        // (past the widest a widget takes) leaves the column as it is.
        if (width > 0 && SplitterLayout::soundSize(width, 0))
            grid.setUserColWidth(c, width);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

// Inside a batch the flags are or-ed together, so ten requests for the same refresh cost one run.
void GridMng::requestRefresh(uint8_t what) {
    Batches& state = batches();
    if (state.depth == 0) {
        runRefreshes(what);
        return;
    }
    if (pendingRefresh_ == 0)
        state.pending.push_back(this);
    pendingRefresh_ |= what;
    holdGrid(grid);
}

// The order is fixed, whatever order the requests came in: rows, summaries, caption.
void GridMng::runRefreshes(uint8_t what) {
    if (what & refreshRowsFlag)
        refreshRowsNow();
    if (what & refreshSummariesFlag)
        updateSummariesNow();
    if (what & refreshCaptionFlag)
        updateCaptionNow();
}

void GridMng::refreshRows() {
    requestRefresh(refreshRowsFlag);
}

void GridMng::updateCaption() {
    requestRefresh(refreshCaptionFlag);
}

void GridMng::updateSummaries() {
    requestRefresh(refreshSummariesFlag);
}

// False while the undo manager's actions are being replayed, so that an undo does not record
// itself as a new change.
bool GridMng::recording() const {
    IMainFormServices* services = mainForm();
    return services && !services->replaying();
}

// Drops the current keeper, even when nothing is recorded: objects removed from now on no longer
// belong to the earlier action. A caller that wants the new action to keep them calls keepFor
// afterwards.
void GridMng::record(std::unique_ptr<URAction> action) {
    keeper_ = nullptr;
    keeperAction_ = nullptr;
    if (recording())
        mainForm()->undoManager().add(std::move(action));
}

// Takes effect only if the undo manager really holds the action as its latest. The pointer is just
// compared, not followed, so it may be stale by now.
void GridMng::keepFor(URAction* action, RowObjectKeeper* keeper) {
    IMainFormServices* services = mainForm();
    if (services && services->undoManager().latest() == action) {
        keeper_ = keeper;
        keeperAction_ = action;
    }
}

// Takes the object out of its cell in every case. Without a keeper it is destroyed on return; with
// one, keepRowObject may take it over.
void GridMng::disposeRowObject(int row) {
    std::unique_ptr<TObject> object = grid->takeObject(0, row);
    if (!object || !keeper_)
        return;
    // A recorded removal keeps the objects only while it is the latest action.
    IMainFormServices* services = mainForm();
    // Some later action has been recorded, or the main form is gone, so the keeper may no longer
    // exist and must not be called.
    if (keeperAction_ && !(services && services->undoManager().latest() == keeperAction_)) {
        keeper_ = nullptr;
        keeperAction_ = nullptr;
        return;
    }
    keeper_->keepRowObject(row, object);
}

void GridMng::attachRowObject(int row, std::unique_ptr<TObject> object) {
    grid->setObjects(0, row, std::move(object));
}

// deleteRow may refuse by clearing `allow`, and it disposes of the row's object, so it has to run
// while the row is still in the grid.
void GridMng::removeRowAsked(int row) {
    bool allow = true;
    deleteRow(row, allow, true);
    if (allow)
        grid->RemoveRows(row, 1);
}

void GridMng::insertRowAsked(int row) {
    bool allow = true;
    insertRow(row, allow, true);
    if (allow)
        grid->InsertRows(row, 1);
}

// Starts with the row itself, so a node row gives its own index. 0 means that there is no node
// above, row 0 never being tested.
int GridMng::nodeRowAbove(int row) const {
    for (int r = row; r >= 1; --r)
        if (grid->IsNode(r))
            return r;
    return 0;
}

void GridMng::recordAdvancedToggle() {
    if (recording())
        record(std::make_unique<URActAdv>(this));
}

void GridMng::recordInsert(int row, int newRow) {
    if (recording())
        record(std::make_unique<URActInsert>(this, row, newRow));
}

void GridMng::recordClone(int sourceRow, int newRow) {
    if (recording())
        record(std::make_unique<URActClone>(this, sourceRow, newRow));
}

void GridMng::recordDelete(int row, int insertRow, int shift) {
    if (!recording())
        return;
    auto action = std::make_unique<URActDelete>(this, row, insertRow, shift);
    // The plain pointer is taken before the action is moved away. keepFor must follow record,
    // which resets the keeper.
    URActDelete* recorded = action.get();
    record(std::move(action));
    keepFor(recorded, recorded);
}

void GridMng::recordClear() {
    if (!recording())
        return;
    auto action = std::make_unique<URActClear>(this);
    URActClear* recorded = action.get();
    record(std::move(action));
    keepFor(recorded, recorded);
}

int GridMng::rowMoved(int row, bool up, int target) {
    if (recording())
        record(std::make_unique<URActMoveRow>(this, row, up, target));
    return row;
}

// The objects are taken out before their rows go, so after recordClear they reach the recorded
// action. The keeper is then dropped, as a later removal is not part of this clearing. The last
// row stays.
void GridMng::clearRows() {
    RefreshBatch batch(this);
    int fixedRows = grid->FixedRows();
    int last = grid->RowCount() - 1;
    for (int r = fixedRows; r < last; ++r)
        disposeRowObject(r);
    keeper_ = nullptr;
    keeperAction_ = nullptr;
    if (last > fixedRows)
        grid->RemoveRows(fixedRows, last - fixedRows);
    updateCaption();
}

bool GridMng::isValid() const {
    return firstIncorrectRow() < 0;
}

// The first data row with an alarm bit set, or -1. Rows that hold no GrdObject are passed over,
// and so count as correct.
int GridMng::firstIncorrectRow() const {
    int last = grid->RowCount() - 1;
    for (int r = grid->FixedRows(); r < last; ++r) {
        auto* object = dynamic_cast<GrdObject*>(grid->Objects(0, r));
        if (object && object->alarmBits != 0)
            return r;
    }
    return -1;
}

// Greys the data cells of a column that is switched off; the fixed rows and the last row keep
// their look.
void GridMng::cellColors(int col, int row, int state, TGridBrush& brush, TGridFont& font) {
    if (row < grid->FixedRows() || row >= grid->RowCount() - 1 || isColumnEnabled(col, row))
        return;
    font.Italic = true;
    font.Bold = false;
    font.Underline = false;
    font.Color = 0x888888;
    brush.Color = 0xDDDDDD;
}

void GridMng::notifyChanged() {
    updateCaption();
    if (IMainFormServices* services = mainForm())
        services->SetTaskModified(modifiedReason());
}

// Remembers the place and the old text with the main form, which holds one edit at a time for all
// grids.
void GridMng::beginCellEdit(int col, int row, TEditorType& editor) {
    IMainFormServices* services = mainForm();
    if (!services)
        return;
    services->editGrid = grid;
    services->editCol = col;
    services->editRow = row;
    services->editOldText = grid->Cells(col, row);
}

// The remembered edit must be of this very cell. For any other cell the answer is false, so
// endCellEdit records it.
bool GridMng::editLeftCellAsItWas(int col, int row) const {
    const IMainFormServices* services = mainForm();
    return services && services->editGrid == grid && services->editCol == col && services->editRow == row &&
           services->editOldText == cellSnapshot(*grid, col, row);
}

void GridMng::endCellEdit(int col, int row) {
    // An edit that left its cell as it was is nothing to take back.
    if (!recording() || editLeftCellAsItWas(col, row))
        return;
    record(std::make_unique<URActEditCell>(this, col, row));
}

// Records a value that was set without beginCellEdit. The remembered edit is filled in before the
// action is made, in the state a normal edit would have left.
void GridMng::recordEntryValue(int col, int row, const std::string& before) {
    if (!recording() || cellSnapshot(*grid, col, row) == before)
        return;
    IMainFormServices* services = mainForm();
    services->editGrid = grid;
    services->editCol = col;
    services->editRow = row;
    services->editOldText = before;
    record(std::make_unique<URActEditCell>(this, col, row));
}

void GridMng::nodeToggled(int row, int realRow, bool expanded) {
    if (recording())
        record(std::make_unique<URActNode>(this, row, realRow, expanded));
    if (IMainFormServices* services = mainForm())
        services->UnlockGrids(lockMask(), true);
}

// Locks the same grids that nodeToggled unlocks, so lockMask() must not change in between.
void GridMng::beforeNodeToggle(int row, int realRow, bool& allow, bool expanding) {
    if (IMainFormServices* services = mainForm())
        services->LockGrids(lockMask());
}

void GridMng::contextHelp(QPoint point) {
    IMainFormServices* services = mainForm();
    if (!services)
        return;
    // Stays empty unless the point is on a heading in row 0, outside column 0, that has a
    // descriptor; the help topic is then asked for without an element.
    std::string element;
    QModelIndex index = grid->indexAt(point);
    if (index.isValid() && index.row() == 0 && index.column() != 0 &&
        grid->viewport()->rect().contains(point))
        if (const ObjGridColDescr* descriptor = columnDescr(index.column()))
            element = descriptor->key;
    services->ShowHelpTopic("tables", gridKey(), element);
}

// A tick box in row 1, the second fixed row, switches its column on and off. A column without such
// a box is enabled, as are row 0, the last row, the fixed columns and the cells of a grid with a
// single fixed row.
bool GridMng::isColumnEnabled(int col, int row) const {
    if (row == 0 || col < grid->FixedCols() || row == grid->RowCount() - 1 || grid->FixedRows() < 2 ||
        !grid->HasCheckBox(col, 1))
        return true;
    return grid->GetCheckBoxState(col, 1);
}

// Tick boxes read as "1" or "0", which setCellText understands. Cells outside the data rows and
// columns give an empty text.
std::string GridMng::cellText(int row, int col) const {
    if (row < grid->FixedRows() || row >= grid->RowCount() - 1 || col < grid->FixedCols() ||
        col >= grid->ColCount())
        return {};
    if (grid->HasCheckBox(col, row))
        return grid->GetCheckBoxState(col, row) ? "1" : "0";
    return grid->Cells(col, row);
}

int GridMng::setCellText(int row, int col, const std::string& text, bool update) {
    if (col >= grid->ColCount())
        return row;
    RefreshBatch batch(this);
    // Writing at or past the last row first asks insertRow for a new one. A box is then ticked by
    // a number above 0, so "1" ticks it, while "0" and "abc" clear it.
    if (row >= grid->RowCount() - 1) {
        bool allow = true;
        insertRow(row, allow, update);
    }
    if (grid->HasCheckBox(col, row))
        grid->SetCheckBoxState(col, row, leadingInteger(text) > 0);
    else
        grid->setCells(col, row, text);
    return row;
}

void GridMng::setGroupCaptionRow(int span) {
    RefreshBatch batch(this);
    int first = grid->FixedCols();
    grid->MergeCells(first, 1, span, 1);
    // A reference into the table texts, so the default given here stays there as the entry's name.
    TextElement& basic = otherTexts("table")["basic"];
    if (basic.name.empty())
        basic.name = "necessary parameters";
    grid->setCells(first, 1, "<P align=\"center\"><i>" + basic.name + "</i></P>");
    for (int c = first + span; c < grid->ColCount(); ++c)
        grid->setAlignment(c, 1, TAlignment::taCenter);
}

void GridMng::checkBoxToggled(int col, int row, bool checked) {
    if (IMainFormServices* services = mainForm()) {
        services->editGrid = grid;
        services->editCol = col;
        services->editRow = row;
        // The box has already changed, so the old value is the opposite of the new one.
        services->editOldText = checkBoxText(!checked);
    }
    endCellEdit(col, row);
    // The box in row 1 decides the colours of its whole column, so more than its own cell has to
    // be painted.
    if (grid->FixedRows() >= 2 && row == 1)
        grid->Repaint();
}

void GridMng::recordEdits(const TGridRect& rect) {
    RefreshBatch batch(this);
    for (int col = rect.Left; col <= rect.Right; ++col)
        for (int row = rect.Top; row <= rect.Bottom; ++row)
            endCellEdit(col, row);
}

// Moves rows without an object, the entry row among them, back to the bottom after a sort. After a
// move the next row has slid into index r, so r stays. `end` shrinks by one, so that a moved row
// is not met again; the moved rows keep their order among themselves.
void GridMng::sorted(int col) {
    RefreshBatch batch(this);
    int end = grid->RowCount();
    for (int r = grid->FixedRows(); r < end;) {
        if (grid->Objects(0, r)) {
            ++r;
            continue;
        }
        grid->MoveRow(r, grid->RowCount() - 1);
        --end;
    }
    refreshRows();
}

// The last row cannot be deleted, since new rows start there.
void GridMng::deleteRow(int row, bool& allow, bool update) {
    if (row == grid->RowCount() - 1) {
        allow = false;
        return;
    }
    disposeRowObject(row);
}

void GridMng::anchorClick(int row, int col, const std::string& anchor, bool& handled) {
    if (col != 0 || anchor != "del" || !grid->Objects(0, row))
        return;
    RefreshBatch batch(this);
    // Recorded first, so that later undos, which find rows by index, meet the rows they left.
    recordDelete(row, row, 0);
    disposeRowObject(row);
    grid->RemoveRows(row, 1);
    refreshRows();
}

void GridMng::layout() {
    auto* panel = dynamic_cast<TAdvPanel*>(grid->parentWidget());
    if (!panel)
        return;
    QRect client = panel->contentsRect();
    int caption = panel->CaptionHeight();
    // The buttons stand in a strip 22 pixels wide at the right. With a caption of 20, button 2 has
    // its top at 20 + 44 + 1 = 65. In a panel 100 high it is shown, as 65 is not above 78, while
    // button 3 at 87 is hidden.
    int width = client.width() - (buttons.empty() ? 0 : 22);
    grid->setGeometry(client.left(), client.top() + caption, std::max(width, 0),
                      std::max(client.height() - caption, 0));
    grid->raise();
    for (size_t i = 0; i < buttons.size(); ++i) {
        int top = caption + 22 * static_cast<int>(i) + 1;
        TSpeedButton* button = buttons[i];
        button->setGeometry(client.left() + client.width() - 21, client.top() + top, 20, 20);
        button->setVisible(top <= panel->height() - 22);
        button->raise();
    }
}

void GridMng::cloneRow(int row) {
    RefreshBatch batch(this);
    int newRow = createRow(row, true);
    if (newRow == 0)
        return;
    // The source is read from the row right under the new one, so createRow must put the new row
    // directly above the row it clones. A result of 0 means that no row was made.
    copyRow(newRow + 1, newRow);
    int nameCol = grid->FixedCols();
    grid->setCells(nameCol, newRow, numberedCloneName(grid->Cells(nameCol, newRow)));
    recordClone(row, newRow);
    refreshRows();
}

// Copies texts and ticks from the first non-fixed column on. The row object in column 0 is not
// copied, and a tick is copied only where both cells have a box.
void GridMng::copyRow(int from, int to) {
    RefreshBatch batch(this);
    for (int c = grid->FixedCols(); c < grid->ColCount(); ++c) {
        grid->setCells(c, to, grid->Cells(c, from));
        if (grid->HasCheckBox(c, from) && grid->HasCheckBox(c, to))
            grid->SetCheckBoxState(c, to, grid->GetCheckBoxState(c, from));
    }
}

std::string numberedCloneName(const std::string& name) {
    size_t p = name.find_last_of(" (");
    int32_t number = 0;
    // Accepts a number of at most four digits: in "Truck (12)" the bracket is at 6 and the name
    // ends within 6 characters of it, so 12 is read and "Truck (13)" results. "Truck" and "Truck
    // (12345)" instead get " (1)" added.
    if (p != std::string::npos && p + 6 >= name.size() && name.size() > p + 1 && name.back() == ')')
        number = leadingInteger(name.substr(p + 1, name.size() - p - 2));
    if (number <= 0)
        return name + " (1)";
    // The text before the bracket, without the one blank that precedes it.
    std::string stem = name.substr(0, p);
    if (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    return stem + " (" + std::to_string(number + 1) + ")";
}

std::string GridMng::cellPlace(int row, int col) const {
    return rowPlace(row) + ", column " + columnTitle(col);
}

std::string GridMng::rowPlace(int row) const {
    constexpr size_t shownName = 40;
    std::string name = grid->Cells(grid->FixedCols(), row);
    if (name.size() > shownName)
        name = name.substr(0, shownName) + "...";
    // Counted from 1 at the first data row: with two fixed rows, grid row 4 is reported as row 3.
    std::string place = tableTitle() + ", row " + std::to_string(row - grid->FixedRows() + 1);
    if (!name.empty())
        place += " (" + name + ")";
    return place;
}

void initGridTexts() {
    otherTexts("hints").addDefaults(hintDefaults, HINT_COUNT);
    otherTexts("metrics").addDefaults(metricDefaults, METRIC_COUNT);
    TextContainer& vehicles = otherTexts("vehicles");
    vehicles.addDefaults(vehicleKindDefaults, 6);
    TextContainer& items = otherTexts("items");
    // Replaces the whole entry, whatever the key held before, so texts loaded earlier under these
    // keys are lost. The new entry takes over the group's charset.
    auto replace = [](TextContainer& group, const char* key, const char* text) {
        TextElement entry(text, nullptr, 0);
        entry.charset = group.charset;
        group[key] = entry;
    };
    replace(vehicles, "new", "vehicle%02d");
    replace(vehicles, "all", "All vehicles");
    replace(items, "new", "item%02d");
}

// Finds ticks that have no box to show them but live on as the attached value 1. They are kept by
// data row, counted without node rows: with two fixed rows and a node in row 2, grid row 4 is data
// row 1. The place thus holds even if nodes come or go.
HiddenTicks GridMng::hiddenTicks() const {
    HiddenTicks ticks;
    const std::vector<int> columns = checkBoxColumns();
    int dataRow = 0;
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1 && !columns.empty(); ++r) {
        if (grid->IsNode(r))
            continue;
        for (int col : columns)
            if (!grid->HasCheckBox(col, r) && grid->AttachedValue(col, r) == 1)
                ticks.emplace_back(dataRow, col);
        ++dataRow;
    }
    return ticks;
}

void GridMng::putBackHiddenTicks(const HiddenTicks& ticks) {
    if (ticks.empty())
        return;
    std::vector<int> rows;
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r)
        if (!grid->IsNode(r))
            rows.push_back(r);
    for (const auto& [dataRow, col] : ticks) {
        // The table may have fewer rows now than when the ticks were taken.
        if (dataRow < 0 || dataRow >= static_cast<int>(rows.size()))
            continue;
        const int row = rows[static_cast<size_t>(dataRow)];
        // An enabled column shows its boxes, whose present state is not to be overruled by an old
        // hidden tick.
        if (isColumnEnabled(col, row))
            continue;
        grid->setAttachedValue(col, row, 1);
        syncCheckBox(col, row);
    }
}

RefusedCells GridMng::refusedCells() const {
    RefusedCells cells;
    for (int r = grid->FixedRows(); r < grid->RowCount() - 1; ++r)
        if (const auto* object = dynamic_cast<const GrdObject*>(grid->Objects(0, r)))
            for (int col = 0; col < grid->ColCount() && col < 32; ++col)
                if (object->alarmBits & (1u << col))
                    cells[{r, col}] = grid->Cells(col, r);
    return cells;
}

void GridMng::putBackRefusedCells(const RefusedCells& cells) {
    if (cells.empty())
        return;
    RefreshBatch batch(this);
    // The cells were noted by grid row and column, and the table may have become smaller since.
    const auto inTable = [this](const std::pair<int, int>& place) {
        return place.first >= 0 && place.first < grid->RowCount() && place.second >= 0 &&
               place.second < grid->ColCount();
    };
    // Every text first: a cell's check may read the others of its row.
    for (const auto& [place, text] : cells)
        if (inTable(place))
            grid->setCells(place.second, place.first, text);
    for (const auto& [place, text] : cells)
        if (inTable(place))
            validateCell(place.second, place.first, true);
    updateCaption(); // its alarm, as after the edit
}

// Brings a cell's box in line with its column's switch. The new box takes its tick from the
// attached value, which is how a tick put back while the column was off shows again. When box and
// switch already agree, nothing changes.
void GridMng::syncCheckBox(int col, int row) {
    bool enabled = isColumnEnabled(col, row);
    if (enabled && !grid->HasCheckBox(col, row)) {
        grid->AddCheckBox(col, row, grid->AttachedValue(col, row) == 1);
        grid->setAlignment(col, row, TAlignment::taCenter);
    } else if (!enabled && grid->HasCheckBox(col, row)) {
        grid->RemoveCheckBox(col, row);
    }
}

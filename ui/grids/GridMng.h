#pragma once
// The manager of one task grid: what the table means. It fixes the layout all task grids share (fixed
// caption rows and number columns, a row object per data row, an empty new-entry row last, nodes,
// check-box cells), owns the row objects and the table's tool buttons, records every change for undo
// and holds the operations through which the main window, the undo actions, the spreadsheet exchange
// and the language texts reach a table. The derived managers override what is table-specific.
//
// Rows are real rows (hidden rows counted) unless a name says displayed. Refreshes of the rows, the
// caption and the summaries requested inside a refresh batch run once, when the outermost batch closes.

#include "engine/task/Objective.h"
#include "framework/object/Ptr.h"
#include "ui/grids/KeptBesideTask.h"
#include "ui/lang/TableTexts.h"
#include "ui/platform/TAdvStringGrid.h"

#include <QPoint>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IMainFormServices;
class ObjGridColDescr;
class TAction;
class TSpeedButton;
class URAction;

// What an undo action is that keeps the row objects of the rows it removes, so that undoing it brings
// them back whole.
class RowObjectKeeper {
public:
    virtual ~RowObjectKeeper() = default;
    // Takes the object of `row` when it is one of the action's rows.
    virtual void keepRowObject(int row, std::unique_ptr<TObject>& object) = 0;
};

class GridMng : public TableTexts {
public:
    // A data row read from a spreadsheet: table column -> text.
    using ImportedRow = std::map<int, std::string>;

    GridMng(ZEFA::Ptr<ZEFA::KBX::Objective> task, TAdvStringGrid* grid, std::string name);
    ~GridMng() override;
    GridMng(const GridMng&) = delete;
    GridMng& operator=(const GridMng&) = delete;

    // While one is open, refresh requests only mark their manager and the grids it touches stay
    // unpainted; the outermost one to close runs each marked refresh once and lets the grids paint.
    class RefreshBatch {
    public:
        explicit RefreshBatch(GridMng* manager = nullptr);
        ~RefreshBatch();
        RefreshBatch(const RefreshBatch&) = delete;
        RefreshBatch& operator=(const RefreshBatch&) = delete;
    };

    // While alive, the objects of removed rows go to the keeper instead of being destroyed.
    class KeptRowObjects {
    public:
        KeptRowObjects(GridMng& manager, RowObjectKeeper* keeper);
        ~KeptRowObjects();
        KeptRowObjects(const KeptRowObjects&) = delete;
        KeptRowObjects& operator=(const KeptRowObjects&) = delete;

    private:
        GridMng& manager_;
        RowObjectKeeper* previous_;
        URAction* previousAction_;
    };

    TSpeedButton* buttonOfAction(const TAction* action) const;
    bool ownsAction(const TAction* action) const;
    // The first data row in the selection, else the new-entry row.
    int firstSelectedRow() const;
    // 1 a contracted node, 2 an expanded node, 3 a row within an expanded node's span, else 0.
    int rowNodeState(int row) const;
    // Every node's state (contracted) by real row; then expands them all.
    std::map<int, bool> saveNodeStates();
    void restoreNodeStates(const std::map<int, bool>& states);
    // "%d," of every column's width.
    std::string columnWidthsText() const;
    void setColumnWidths(const std::string& text);

    // Refresh requests: run at once, or once at the end of the open refresh batch.
    void refreshRows();
    void updateCaption();
    void updateSummaries();

    // Asks `deleteRow` and removes the row when it stays allowed (as the grid does on its event).
    void removeRowAsked(int row);
    // Asks `insertRow` and inserts an empty row when it stays allowed.
    void insertRowAsked(int row);
    // Gives a row the object an undo action kept; the object the row had is destroyed.
    virtual void attachRowObject(int row, std::unique_ptr<TObject> object);

    virtual int lockMask() const = 0;
    virtual int64_t totalQuantity() const { return 0; }
    virtual int nodeRowAbove(int row) const;
    // Kinds: 0 show/hide advanced, 1 new row, 2 delete row, 3 clear list, 4 set as default, 5 clone row.
    virtual TAction* actionOfKind(int kind) const { return nullptr; }
    virtual void recordAdvancedToggle();
    virtual void recordInsert(int row, int newRow);
    virtual void recordClone(int sourceRow, int newRow);
    // Before the row goes: the action reads its cells and keeps its object.
    virtual void recordDelete(int row, int insertRow, int shift);
    // Before the rows go: the action reads every data row and keeps their objects.
    virtual void recordClear();
    virtual const ObjGridColDescr* columnDescr(int col) const { return nullptr; }
    virtual void createRowObject(int row) {}
    virtual void initRowControls(int row) {}
    std::string gridKey() const override = 0;
    virtual std::string columnTitle(int col) const { return {}; }
    // What a note at a cell names it by after the table's title: its column's title, where the rows are
    // no settings of their own.
    virtual std::string cellTitle(int col, int row) const { return columnTitle(col); }
    // Where a cell of the table lies, as a message names it: "Items, row 2 (Carton), column Quantity"
    // (the row counted from the first data row, its name cut to 40 characters); a row's place is the
    // same without the column.
    std::string cellPlace(int row, int col) const;
    std::string rowPlace(int row) const;
    // The base records the move; derived managers then move the row and answer its new index.
    virtual int rowMoved(int row, bool up, int target);
    // Removes every data row (their objects with them) and updates the caption.
    virtual void clearRows();
    virtual void storeToTask() {}
    // The caption updated and the task marked changed, for the table's reason: what every change of the
    // table ends with, a cell's edit or a switch of its header row, done or undone.
    void notifyChanged();
    // The reason the task is marked changed for (1 algorithm, 2 vehicles, 3 pallets, 4 items).
    virtual uint8_t modifiedReason() const = 0;
    virtual void loadFromTask() {}
    virtual void importRows(const std::vector<ImportedRow>& rows) {}
    // Why a text read from a spreadsheet cannot be read as the column's value, empty when it can; a
    // numeric column reads a decimal comma as a point (the text changes so). The base reads the numbers
    // of the descriptor's numeric editors within its bounds.
    virtual std::string importFault(int col, std::string& text) const;
    // Why an empty spreadsheet cell cannot be read as the column's value (a size: no default stands for
    // it), empty when it can. The base asks the descriptor of a numeric editor.
    virtual std::string importEmptyFault(int col) const;
    // Whether the column takes a spreadsheet cell's text as the cell holds it, blanks around it included
    // (a name); the other columns read their values without them. The base: the first column, the name.
    virtual bool importsText(int col) const;
    // Why rows read from a spreadsheet cannot make the table together (values that rows must share
    // differ), empty when they can; `row` (an index into rows) and `col` name the cell that fails.
    virtual std::string importRowsFault(const std::vector<ImportedRow>& rows, size_t& row, int& col) const {
        return {};
    }
    // A value that a row read from a spreadsheet cannot keep: the row (an index into rows), the column and
    // what becomes of the value.
    struct ImportNote {
        size_t row;
        int col;
        std::string reason;
    };
    // The values that rows read from a spreadsheet cannot keep, for the import to say; none in the base.
    virtual std::vector<ImportNote> importRowsNotes(const std::vector<ImportedRow>& rows) const { return {}; }
    virtual bool isValid() const;
    // The first data row marked incorrect; -1 when none is.
    virtual int firstIncorrectRow() const;
    virtual void validateRow(int realRow) {}
    virtual void validateCell(int col, int realRow, bool flag) {}
    // Greys the data cells of switched-off columns.
    virtual void cellColors(int col, int row, int state, TGridBrush& brush, TGridFont& font);
    // Keeps the edit context (grid, cell, text before the edit).
    virtual void beginCellEdit(int col, int row, TEditorType& editor);
    virtual void endCellEdit(int col, int row);
    // Whether the edit begun at the cell left it as it was (Escape, or its own text again).
    bool editLeftCellAsItWas(int col, int row) const;
    virtual void nodeToggled(int row, int realRow, bool expanded);
    virtual void beforeNodeToggle(int row, int realRow, bool& allow, bool expanding);
    // Opens the help topic of the column under a point of the grid's viewport (its caption row).
    virtual void contextHelp(QPoint point);
    virtual bool isAdvancedShown() const { return false; }
    virtual void setAdvancedShown(bool shown) {}
    virtual bool isColumnEnabled(int col, int row) const;
    // The columns whose data cells are check boxes: a box its row hides keeps its state as the cell's
    // attached value.
    virtual std::vector<int> checkBoxColumns() const { return {}; }
    // The ticked boxes the rows hide.
    HiddenTicks hiddenTicks() const;
    // Ticks those boxes again in the table refilled from a task, where their rows still hide them.
    void putBackHiddenTicks(const HiddenTicks& ticks);
    // The cells marked for a value the task does not take, with their texts: the base takes the alarm
    // bits of the data rows' objects.
    virtual RefusedCells refusedCells() const;
    // Writes those texts again into the table refilled from a task and checks them, so that they stay
    // marked.
    void putBackRefusedCells(const RefusedCells& cells);
    // Whether the user can edit a data cell (keys move only to such cells and to check boxes); a manager
    // that gives some cells no editor answers false for them.
    virtual bool isCellEditable(int col, int row) const { return true; }
    // The exchanged rows and columns (ends exclusive) and the count of basic columns; false: none.
    virtual bool exchangeRange(int& firstRow, int& endRow, int& firstCol, int& endCol,
                               int& basicCount) const {
        return false;
    }
    virtual bool isRowExported(int row) const { return true; }
    // Where the first exported row holds what a workbook of the table cannot hold, as `cellPlace` or
    // `rowPlace` names it, for the note after a workbook export; empty for none (the base).
    virtual std::string workbookUnheldPlace() const { return {}; }
    // What a data row holds beyond what its cells show, as a step that gives it back to the row: the
    // undo of an edit of the row's cell takes it. Empty for none (the base).
    virtual std::function<void()> keptBeyondCells(int row) { return {}; }
    // A data cell's text; "1"/"0" for a check box.
    virtual std::string cellText(int row, int col) const;
    virtual int setCellText(int row, int col, const std::string& text, bool update);
    virtual void settingChanged(int32_t kind, int32_t value, bool flag) {}
    // Row 1: the group caption merged over `span` columns, the column switches centred after it.
    virtual void setGroupCaptionRow(int span);
    virtual void executeAction(TAction* action) {}
    virtual void keyDown(int& key, Qt::KeyboardModifiers shift) {}
    virtual void keyHint(int row, int col, std::string& anchor) { anchor.clear(); }
    virtual void titleKeyHint(std::string& anchor) { anchor.clear(); }
    virtual void titleAnchorClick(const std::string& anchor) {}
    virtual void checkBoxToggled(int col, int row, bool checked);
    virtual void radioClick(int col, int row) {}
    virtual void canClickCell(int row, int col, bool& allow) {}
    virtual void canSort(int col, bool& allow) { allow = false; }
    virtual void recordEdits(const TGridRect& rect);
    // After the grid sorted: rows without a row object go last.
    virtual void sorted(int col);
    // Refuses the new-entry row; otherwise the row's object goes (the grid removes the row).
    virtual void deleteRow(int row, bool& allow, bool update);
    virtual void insertRow(int row, bool& allow, bool update) { allow = true; }
    // "del" in column 0 deletes the row, recorded for undo.
    virtual void anchorClick(int row, int col, const std::string& anchor, bool& handled);
    // Places the grid and the tool buttons in the grid's panel.
    virtual void layout();
    virtual void dragDrop(QObject* source) {}
    virtual void addFromDatabase(const ZEFA::Ptr<ZEFA::Root>& object) {}
    virtual void dragOver(QObject* source, bool& accept) { accept = false; }
    // A copy of the row above it, named with the next number.
    virtual void cloneRow(int row);
    // Inserts a data row at `row` with its object, controls and default cells; its index, 0 for none.
    virtual int createRow(int row, bool update) = 0;
    virtual void copyRow(int from, int to);

    TAdvStringGrid* grid;
    ZEFA::Ptr<ZEFA::KBX::Objective> task;
    std::vector<TSpeedButton*> buttons;
    std::string name;
    bool busy = false;

protected:
    // Gives the cell a centred check box while its column is enabled for the row, and takes it away
    // when not.
    void syncCheckBox(int col, int row);

    // The refreshes themselves.
    virtual void refreshRowsNow() {}
    virtual void updateCaptionNow() {}
    virtual void updateSummariesNow() {}

    // After a value typed into the new-entry row made its row: the value is recorded as an edit of the
    // new row's cell from `before` (what the new row showed there), so that a redo of the row brings
    // it back. Nothing is recorded when the value is what the row showed anyway.
    void recordEntryValue(int col, int row, const std::string& before);

    // Why an imported text is no whole number from `lowest` to `highest` (a kind's code, a check box's
    // state), empty when it is one.
    static std::string codeTextFault(const std::string& text, int32_t lowest, int32_t highest);

    // Hands the action to the undo manager unless replaying (it is destroyed then).
    void record(std::unique_ptr<URAction> action);
    // Whether an action would be recorded now.
    bool recording() const;
    // The object of a row that goes: to the keeper of a removal being recorded or replayed, else destroyed.
    void disposeRowObject(int row);

private:
    enum Refresh : uint8_t { refreshRowsFlag = 1, refreshCaptionFlag = 2, refreshSummariesFlag = 4 };

    void requestRefresh(uint8_t what);
    void runRefreshes(uint8_t what);
    // After recording a removal: its action keeps the row objects while it is the latest action.
    void keepFor(URAction* action, RowObjectKeeper* keeper);

    // The brackets of every refresh batch (also of each undo and redo call).
    static void openBatch();
    static void closeBatch();

    uint8_t pendingRefresh_ = 0;
    QPointer<TAdvStringGrid> gridAlive_;
    RowObjectKeeper* keeper_ = nullptr;
    URAction* keeperAction_ = nullptr;
};

// The grid's column widths as "w0,w1,...," (hidden columns included), and back: each part below both
// the number of parts and the column count that reads as a number above 0 sets its column's width.
std::string columnWidthsText(const TAdvStringGrid& grid);
void setColumnWidths(TAdvStringGrid& grid, const std::string& text);

// Puts the grid framework's built-in texts into the current language: the missing hint, metric and
// vehicle-kind entries, and the new-row names.
void initGridTexts();
// The new name of a cloned row: the number in its closing brackets plus one, or " (1)" added.
std::string numberedCloneName(const std::string& name);

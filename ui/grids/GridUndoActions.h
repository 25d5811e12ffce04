#pragma once
// The undo actions of the task grids: a cell's value, a row moved one place, a node toggled, the
// advanced columns switched, a row inserted, cloned or deleted, a table cleared. Each works through its
// grid manager's operations, so a derived manager's own logic runs on undo and redo as on an edit; each
// replays with the main window's replay flag set and the task page shown.

#include "ui/common/ReplayScope.h"
#include "ui/grids/GridMng.h"
#include "ui/platform/LangFormat.h"
#include "ui/undo_redo/URAction.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IMainFormServices;

// A check-box cell as undo keeps it: hint text 21 ("yes") checked, 22 ("no") clear.
std::string checkBoxText(bool checked);
// A cell's text, a check box as its hint text.
std::string cellSnapshot(const TAdvStringGrid& grid, int col, int row);
// Writes a kept text back: a check box is checked exactly when the text is hint text 21.
void restoreCell(TAdvStringGrid& grid, int col, int row, const std::string& text);

class GridUndoAction : public URAction {
public:
    explicit GridUndoAction(GridMng* manager) : manager(manager) {}

    GridMng* manager;

protected:
    // Runs one undo or redo step with the replay flag set and the task page shown (the flag restored on
    // every exit), inside a refresh batch of the manager.
    template <class Step> void replay(Step step) const {
        ReplayScope frame(true);
        GridMng::RefreshBatch batch(manager);
        step();
    }
    std::string title() const { return manager->tableTitle(); }
    // The row as the user counts data rows (the first is 1).
    int rowNumber(int row) const { return row - manager->grid->FixedRows() + 1; }
    // The image of the manager's action of a kind, -1 without one.
    int32_t actionImage(int actionKind) const;
    // The data cells of a row, as `cellSnapshot` keeps them.
    std::vector<std::string> rowTexts(int row) const;
    // A row made again takes its kept object (when there is one) and its kept cells, and is checked.
    void putRowBack(int row, std::unique_ptr<TObject>& object, const std::vector<std::string>& texts) const;
};

class URActEditCell : public GridUndoAction {
public:
    // The old text from the edit context, the new one from the cell; what the row holds beyond its
    // cells as it was when the cell was edited, which undo gives back.
    URActEditCell(GridMng* manager, int col, int row);
    void undo() override;
    void redo() override { put(newText); }
    int32_t kind() const override { return 1; }
    std::string description() const override;

    std::string oldText;
    std::string newText;
    int row;
    int col;
    std::function<void()> putBackBeyondCells;

private:
    void put(const std::string& text);
};

class URActMoveRow : public GridUndoAction {
public:
    // A target of 0 is the row next to it in the move's direction.
    URActMoveRow(GridMng* manager, int row, bool up, int target);
    void undo() override;
    void redo() override;
    int32_t kind() const override { return 2; }
    int32_t imageIndex() const override { return up ? 51 : 50; }
    std::string description() const override;

    bool up;
    int row;
    int target;
};

class URActNode : public GridUndoAction {
public:
    // The displayed row names the node in the description; the real row is the node.
    URActNode(GridMng* manager, int row, int realRow, bool expanded);
    void undo() override { set(!expanded); }
    void redo() override { set(expanded); }
    int32_t kind() const override { return 3; }
    int32_t imageIndex() const override { return expanded ? 65 : 66; }
    std::string description() const override;

    int row;
    int realRow;
    bool expanded;

private:
    void set(bool expand);
};

class URActAdv : public GridUndoAction {
public:
    using GridUndoAction::GridUndoAction;
    void undo() override { toggle(); }
    void redo() override { toggle(); }
    int32_t kind() const override { return 4; }
    int32_t imageIndex() const override { return actionImage(0); }
    std::string description() const override;

private:
    void toggle();
};

// Undo keeps the new row's cells and its row object, which redo attaches again: a row made anew would
// take the next default name and colour.
class URActInsert : public GridUndoAction, public RowObjectKeeper {
public:
    URActInsert(GridMng* manager, int row, int newRow) : GridUndoAction(manager), row(row), newRow(newRow) {}
    void undo() override;
    void redo() override;
    int32_t kind() const override { return 5; }
    int32_t imageIndex() const override { return actionImage(1); }
    std::string description() const override;
    void keepRowObject(int row, std::unique_ptr<TObject>& object) override;

    int row;
    int newRow;
    std::vector<std::string> texts;
    std::unique_ptr<TObject> rowObject;
};

class URActClone : public GridUndoAction {
public:
    URActClone(GridMng* manager, int sourceRow, int newRow)
        : GridUndoAction(manager), sourceRow(sourceRow), newRow(newRow) {}
    void undo() override;
    void redo() override;
    int32_t kind() const override { return 8; }
    int32_t imageIndex() const override { return actionImage(5); }
    std::string description() const override;

    int sourceRow;
    int newRow;
};

// Keeps the deleted row's cells and its row object, which undo attaches again.
class URActDelete : public GridUndoAction, public RowObjectKeeper {
public:
    // Reads the row's cells at once: made before the row goes.
    URActDelete(GridMng* manager, int row, int insertRow, int shift);
    void undo() override;
    void redo() override;
    int32_t kind() const override { return 6; }
    int32_t imageIndex() const override { return actionImage(2); }
    std::string description() const override;
    void keepRowObject(int row, std::unique_ptr<TObject>& object) override;

    int row;
    int insertRow;
    int shift;
    std::vector<std::string> texts;
    std::unique_ptr<TObject> rowObject;
};

// Keeps every data row's cells, node span and row object, which undo attaches again.
class URActClear : public GridUndoAction, public RowObjectKeeper {
public:
    // Reads all data rows at once: made before they go.
    explicit URActClear(GridMng* manager);
    void undo() override;
    void redo() override;
    int32_t kind() const override { return 7; }
    int32_t imageIndex() const override { return actionImage(3); }
    std::string description() const override;
    void keepRowObject(int row, std::unique_ptr<TObject>& object) override;

    int rowCount;
    int colCount;
    std::vector<std::string> texts; // row after row
    std::map<int, int32_t> spans;   // grid row -> node span, -1 for other rows
    std::vector<std::unique_ptr<TObject>> rowObjects;
};

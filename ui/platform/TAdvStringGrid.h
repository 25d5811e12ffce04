#pragma once
// The string grid: a QTableView over a headless cell store (`cells()`), one rich-text delegate drawing
// every cell's small HTML, check box, radio button, node button and comment mark. Every cell accessor
// takes the real row (hidden rows counted); the view's model holds the displayed rows only, so
// contracting or expanding a node takes its rows out of the view or puts them back in one signal, and
// `RealRowIndex`/`DisplRowIndex` map between displayed and real rows. The events are callable members,
// named as the grid's events, and give real rows (the node events give the displayed row first).
// While painting is suspended (`BeginUpdate` or the lock flag) changes reach the view once, at the end.

#include "ui/platform/EditLinks.h"
#include "ui/platform/StringGridCells.h"
#include "ui/platform/TComponent.h"

#include <QPointer>
#include <QTableView>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class GridColumnSizing;
class TImageList;
class StringGridModel;

// A cell read as a number that holds no number.
class EAdvGridError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Cell editor kinds, by their numbers in the grid's editor list.
enum TEditorType : uint8_t {
    edNormal = 0,
    edComboEdit = 2,
    edComboList = 3,
    edNumeric = 11,
    edPositiveNumeric = 12,
    edFloat = 13,
    edCustom = 25,
    edNone = 27,
};

struct TGridFont {
    TColor Color = 0x000000;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

struct TGridBrush {
    TColor Color = 0xFFFFFF;
};

struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// Bits of the draw state passed to OnGetCellColor.
enum TGridDrawState : int { gdSelected = 1, gdFocused = 2, gdFixed = 4 };

class TAdvStringGrid : public QTableView, public TComponent {
    Q_OBJECT
public:
    explicit TAdvStringGrid(QWidget* parent = nullptr);
    ~TAdvStringGrid() override;

    const StringGridCells& cells() const { return cells_; }

    // Shape. Row counts include hidden rows.
    int ColCount() const { return cells_.ColCount(); }
    int RowCount() const { return cells_.RowCount(); }
    void setColCount(int count);
    void setRowCount(int count);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int count);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int count);

    // Texts.
    const std::string& Cells(int col, int row) const { return cells_.cell(col, row); }
    void setCells(int col, int row, const std::string& text);
    // "-" and an empty cell read 0; any other text that is no number throws EAdvGridError.
    // A cell text's number as `Ints` (whole) and `Floats` read it: blanks around it, a leading "+", ""
    // and "-" alone for 0; false when the text is no such number.
    static bool ReadNumber(std::string_view text, bool whole, double& value);
    int32_t Ints(int col, int row) const;
    void setInts(int col, int row, int32_t value);
    double Floats(int col, int row) const;
    // Writes the shortest text that `Floats` reads back as the same value ("24000.25", "1234567").
    void setFloats(int col, int row, double value);

    // The object a cell holds (owned by the cell); null when none.
    TObject* Objects(int col, int row) const;
    // Gives the cell the object; an object it held before is destroyed.
    void setObjects(int col, int row, std::unique_ptr<TObject> object);
    // Takes the cell's object out of the grid.
    std::unique_ptr<TObject> takeObject(int col, int row);
    // The integer attached to a cell (0 unless set); it moves with its row.
    int32_t AttachedValue(int col, int row) const;
    void setAttachedValue(int col, int row, int32_t value);

    void AddCheckBox(int col, int row, bool state);
    void RemoveCheckBox(int col, int row);
    bool HasCheckBox(int col, int row) const;
    bool GetCheckBoxState(int col, int row) const;
    void SetCheckBoxState(int col, int row, bool state);
    void AddRadioButton(int col, int row, bool state);
    void RemoveRadioButton(int col, int row);
    bool HasRadioButton(int col, int row) const;
    bool GetRadioButtonState(int col, int row) const;
    void SetRadioButtonState(int col, int row, bool state);

    bool HasComment(int col, int row) const;
    std::string CellComment(int col, int row) const;
    void SetComment(int col, int row, const std::string& comment, TColor color = clDefaultComment);
    void RemoveComment(int col, int row);

    // The cell's own background (0x00BBGGRR), under what OnGetCellColor gives; clNone when it has none.
    TColor Colors(int col, int row) const;
    void setColors(int col, int row, TColor color);

    TAlignment Alignment(int col, int row) const;
    void setAlignment(int col, int row, TAlignment alignment);

    // A column whose cells below the fixed rows hold the user's own text (names): they are drawn as
    // typed, never read as markup, so "Sofa <2.1 m>" or "A & B" shows whole, and each is one line: their
    // editor refuses a tab or a line break (a block of text pasted whole).
    void setPlainTextColumn(int col, bool plain = true);
    bool IsPlainTextColumn(int col) const;
    // Whether the cell's text is drawn as markup: what it lays out holds markup or an entity and it is
    // no plain cell.
    bool DrawnAsMarkup(int col, int row) const;
    // The text the cell shows, as Copy takes it: a markup cell's without its markup and pictures, any
    // other cell's as it stands.
    QString ShownText(int col, int row) const;

    // One cell drawn over `cols` x `rows` cells from (col, row).
    void MergeCells(int col, int row, int cols, int rows);
    void SplitCells(int col, int row);
    bool IsMergedCell(int col, int row) const;

    // Nodes, by real row. A node's span counts the node row; 0 or less reaches the next node.
    void AddNode(int row, int32_t span);
    void RemoveNode(int row);
    bool IsNode(int row) const { return cells_.isNode(row); }
    int32_t GetNodeSpan(int row) const { return cells_.nodeSpan(row); }
    // A node's new span, its state kept.
    void SetNodeSpan(int row, int32_t span);
    // The row's level in the node tree (0 top, 1 inside a node); it moves with its row.
    int32_t GetNodeLevel(int row) const { return cells_.nodeLevel(row); }
    void SetNodeLevel(int row, int32_t level) { cells_.setNodeLevel(row, level); }
    // True while contracted.
    bool GetNodeState(int row) const { return cells_.contracted(row); }
    void ContractNode(int row);
    void ExpandNode(int row);
    void ExpandAll();
    bool IsHiddenRow(int row) const { return cells_.rowHidden(row); }
    int RealRowIndex(int displayRow) const { return cells_.realRowIndex(displayRow); }
    int DisplRowIndex(int realRow) const { return cells_.displRowIndex(realRow); }
    int DisplayRowCount() const { return cells_.displayRowCount(); }

    // Rows: inserted empty, removed with their objects, moved one by one.
    void InsertRows(int row, int count);
    void RemoveRows(int row, int count);
    void MoveRow(int from, int to);
    // The rows from `first` on take the rows `order` lists (a permutation of those rows), in one pass.
    void ReorderRows(int first, const std::vector<int>& order);
    // Sorts the rows below the fixed ones by a column's texts (numbers by value).
    void SortByColumn(int col, bool ascending = true);

    int32_t ColWidths(int col) const { return cells_.colWidth(col); }
    // A designed width; a column whose width the user chose keeps that.
    void setColWidths(int col, int32_t width);
    // A width the user chose: dragged, or read back from the settings.
    void setUserColWidth(int col, int32_t width);
    bool IsUserColWidth(int col) const;
    // Whether the user may drag the borders of the columns in the fixed rows.
    bool ColumnSizing() const { return columnSizing_ != nullptr; }
    void setColumnSizing(bool allowed);
    int32_t DefaultColWidth() const { return cells_.defaultColWidth; }
    void setDefaultColWidth(int32_t width);
    int32_t DefaultRowHeight() const;
    void HideColumn(int col);
    void UnHideColumn(int col);
    bool IsHiddenColumn(int col) const { return cells_.colHidden(col); }

    TGridRect Selection() const { return selection_; }
    void setSelectionRect(const TGridRect& rect);
    void ScrollInView(int col, int row);

    // The list of the next edComboList editor (filled by OnGetEditorType); an item may carry a number.
    // `OnComboListChange`, the list's own change handler (set per edit, cleared at each editor request),
    // is called as the user picks an entry of the open list (a click, Return): a handler that takes the
    // focus back ends the edit. The arrow keys on the closed list step its entry and pick none.
    void ClearComboString() {
        comboItems_.clear();
        comboData_.clear();
    }
    void AddComboString(const std::string& item, int32_t data = 0) {
        comboItems_.push_back(item);
        comboData_.push_back(data);
    }
    const std::vector<std::string>& ComboItems() const { return comboItems_; }
    // The number of the list's item; 0 outside the list.
    int32_t ComboData(int index) const {
        return index >= 0 && index < static_cast<int>(comboData_.size()) ? comboData_[index] : 0;
    }
    std::function<void()> OnComboListChange;
    // The editor of edCustom cells (not owned); without one they are edited as text.
    TEditLink* EditLink = nullptr;

    // Painting: suspended while an update is open or the lock flag is set.
    void BeginUpdate();
    void EndUpdate();
    bool PaintLocked() const { return paintLocked_; }
    void setPaintLocked(bool locked);
    bool UpdatesSuspended() const { return paintLocked_ || updateCount_ > 0; }
    void Repaint();
    void RepaintCell(int col, int row);
    // How many single cells were repainted on request since the grid was made.
    int cellRepaints() const { return cellRepaints_; }

    // "idx:N" pictures; null: the program's image list.
    const TImageList* GridImages = nullptr;

    std::function<void(int col, int row, TEditorType& editor)> OnGetEditorType;
    std::function<void()> OnEditingDone;
    // The user changed the open editor's value (typed or pasted into it, chose another entry of its list).
    std::function<void()> OnEditorChanged;
    // A cell editor refused what was typed, pasted or dropped into the cell: a character windows-1251
    // cannot hold (a text editor), or a text longer than a file can hold (any line editor); the editor
    // stays open with its text as it was.
    std::function<void(int col, int row, QWidget* editor, const QString& refused)> OnEditRefused;
    // A number editor (of kind `editor`) refused a character or a paste that its column cannot take:
    // `refused` is the text the cell would have shown, and `holdsKeys` says that the characters typed
    // after it are refused too (it stood next to a digit). The editor stays open with its text as it was.
    std::function<void(int col, int row, QWidget* field, const QString& refused, TEditorType editor,
                       bool holdsKeys)>
        OnNumberRefused;
    std::function<void(int col, int row, bool state)> OnCheckBoxClick;
    std::function<void(int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(int row, int col, const std::string& anchor, bool& autoHandle)> OnAnchorClick;
    std::function<void(int row, int col, std::string& anchor)> OnAnchorHint;
    // The tool tip of a cell without comment or link: the grid's hint unless the handler changes it.
    std::function<void(int row, int col, std::string& hint)> OnGridHint;
    std::function<void(int row, bool& canDelete)> OnCanDeleteRow;
    std::function<void(int row, bool& canInsert)> OnCanInsertRow;
    std::function<void(int col, bool& doSort)> OnCanSort;
    std::function<void(int col)> OnClickSort;
    std::function<void(int row, int realRow)> OnExpandNode;
    std::function<void(int row, int realRow)> OnContractNode;
    std::function<void(int row, int realRow, bool& allow)> OnBeforeExpandNode;
    std::function<void(int row, int realRow, bool& allow)> OnBeforeContractNode;
    std::function<void(int row, int col, bool& allow)> OnCanClickCell;
    std::function<void(int col, int row, int index)> OnRadioClick;
    std::function<void(int row, int col, int state, TGridBrush& brush, TGridFont& font)> OnGetCellColor;
    std::function<void(QObject* source, bool& accept)> OnDragOver;
    std::function<void(QObject* source)> OnDragDrop;
    std::function<void(int row, int col)> OnComboCloseUp;
    // Another item of a drop-down list was chosen and went into the cell.
    std::function<void(int col, int row, int itemIndex, const std::string& selection)> OnComboChange;
    // The user dragged the column's border to a new width (told as the mouse button is released).
    std::function<void(int col)> OnColumnSized;

    // The open cell editor's text goes into its cell and the editor closes, as when the user leaves it;
    // nothing happens while no editor is open.
    void FinishEditing();
    bool Editing() const { return !openEditor_.isNull(); }

    // Whether a key may move the focus onto a cell: one shown (its column neither hidden nor covered by a
    // merged cell) that holds a check box or a radio button, a data cell that OnCanEditCell leaves
    // editable (every data cell without the handler), or the first shown data cell of a node row that
    // has none.
    bool keyReachable(int col, int realRow) const;
    std::function<void(int col, int row, bool& editable)> OnCanEditCell;

    // What the user's clicks do, callable from tests: a node's button, a check box, a radio button.
    void toggleNodeByUser(int realRow);
    void clickCheckBoxByUser(int col, int row);
    void clickRadioByUser(int col, int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Space toggles the current cell's check box or picks its radio button, as a click does.
    void keyPressEvent(QKeyEvent* event) override;
    // Every move (arrows, pages, Home and End, Tab) ends on a cell that keyReachable allows: the next
    // such cell in the move's direction, else the current one.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool viewportEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Every way of leaving an editor ends here (Return, Tab, Shift+Tab, Escape, a click or an arrow key
    // that moves to another cell, the focus going elsewhere): OnEditingDone runs for the edited cell
    // before the view moves on and before another editor opens.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class StringGridDelegate;

    enum class Pending : uint8_t { none, cells, shape };

    // The cell's text changed.
    void cellChanged(int col, int row);
    // Rows, columns, spans or nodes changed.
    void shapeChanged();
    void nodesChanged();
    // Brings the view to the store: the model anew, widths, hidden rows and columns, spans, selection.
    void syncView();
    // The node's rows hidden or shown in the view as one removal or insertion.
    void setNodeContracted(int row, bool contracted);
    // Spans of the merged cells of the displayed rows from `first` to `last`.
    void applySpans(int first, int last);
    void resumeIfDone();
    // The cell's displayed text laid out in its rectangle, for links under a point.
    std::string anchorAt(const QModelIndex& index, const QPoint& point) const;
    void editingFinished();
    // Makes the cell current again after the edit's handler (which may have rebuilt the view).
    void setCurrentCell(int col, int realRow);
    bool coveredByMerge(int col, int realRow) const;
    bool editableCell(int col, int realRow) const;
    // The first reachable cell from `from` to `to` (both included) in a displayed row or a column.
    QModelIndex reachableInRow(int row, int from, int to) const;
    QModelIndex reachableInColumn(int col, int from, int to) const;
    // The first reachable cell from a cell on, row after row, forwards or backwards (`step` 1 or -1).
    QModelIndex reachableFrom(int col, int row, int step, bool wrap) const;

    StringGridCells cells_;
    StringGridModel* model_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    TGridRect selection_;
    std::vector<std::string> comboItems_;
    std::vector<int32_t> comboData_;
    bool paintLocked_ = false;
    int updateCount_ = 0;
    Pending pending_ = Pending::none;
    int cellRepaints_ = 0;
    bool syncingSelection_ = false;
    // The open editor and its cell.
    QPointer<QWidget> openEditor_;
    int editCol_ = -1;
    int editRow_ = -1;
    // The columns whose width the user chose.
    std::vector<bool> userWidths_;
    // The columns of the user's own texts.
    std::vector<bool> plainColumns_;
    GridColumnSizing* columnSizing_ = nullptr;

    void applyColWidth(int col, int32_t width);
};

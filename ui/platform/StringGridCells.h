#pragma once
// The cells of a string grid without a display, by real row (hidden rows counted): texts, check boxes,
// radio buttons, comments, owned objects, an attached integer, alignments and merged spans, and the node
// rows that hide the rows below them while contracted (each row with its node level). Cells outside the grid
// read empty and take nothing.

#include "ui/platform/TColor.h"
#include "ui/platform/TObject.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The colour of a comment's corner mark unless another is given.
constexpr TColor clDefaultComment = 0x0000FF;
// No colour of its own.
constexpr TColor clNone = 0x1FFFFFFF;

enum class TAlignment : int8_t { taDefault = -1, taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// What few cells have: a comment, a background colour and a merged span (at the span's top left cell).
struct GridCellExtras {
    std::string comment;
    TColor commentColor = clDefaultComment;
    TColor color = clNone;
    int32_t mergeCols = 0;
    int32_t mergeRows = 0;
};

struct GridCell {
    enum Control : uint8_t { checkBox = 1, checked = 2, radio = 4, radioChecked = 8 };

    bool has(Control c) const { return (controls & c) != 0; }
    void set(Control c, bool on) { controls = on ? (controls | c) : (controls & ~c); }
    const std::string& comment() const;
    GridCellExtras& extras();

    std::string text;
    std::unique_ptr<TObject> object;
    std::unique_ptr<GridCellExtras> more;
    int32_t value = 0; // the attached integer
    uint8_t controls = 0;
    TAlignment alignment = TAlignment::taDefault;
};

class StringGridCells {
public:
    StringGridCells(int colCount = 5, int rowCount = 5) { resize(colCount, rowCount); }

    int ColCount() const { return colCount_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // Keeps the cells that stay inside.
    void resize(int colCount, int rowCount);

    const std::string& cell(int col, int row) const;
    // False when the cell lies outside the grid.
    bool setCell(int col, int row, const std::string& text);
    // The cell, or null outside the grid.
    const GridCell* at(int col, int row) const;
    GridCell* at(int col, int row);

    // `count` empty rows before `row` (at the end when `row` is RowCount).
    void insertRows(int row, int count);
    // Rows from `row` on, as many as there are up to `count`; their objects are destroyed.
    void removeRows(int row, int count);
    // The row at `from` goes to `to`; the rows between close up.
    void moveRow(int from, int to);
    // The rows from `first` on take the rows `order` lists (a permutation of those rows), in one pass.
    void reorderRows(int first, const std::vector<int>& order);
    // Orders the rows from `first` to the end by the key (stable).
    template <class Less> void sortRows(int first, Less less);

    // A node hides, while contracted, `span` - 1 rows below it; a span of 0 or less hides up to the
    // next node.
    void addNode(int row, int32_t span);
    void removeNode(int row);
    bool isNode(int row) const;
    int32_t nodeSpan(int row) const;
    // A node's new span; its state stays.
    void setNodeSpan(int row, int32_t span);
    // The row's level in the node tree (0 top); kept for any row, node or not.
    int32_t nodeLevel(int row) const;
    void setNodeLevel(int row, int32_t level);
    bool contracted(int row) const;
    void setContracted(int row, bool contracted);
    bool anyNode() const;

    bool rowHidden(int row) const;
    int displayRowCount() const;
    // The real row shown at a displayed row (-1 beyond), and the displayed row of a real row (-1 when
    // hidden or beyond).
    int realRowIndex(int displayRow) const;
    int displRowIndex(int realRow) const;

    int32_t colWidth(int col) const;
    void setColWidth(int col, int32_t width);
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    int32_t defaultColWidth = 64;

private:
    struct Row {
        std::vector<GridCell> cells;
        int32_t nodeSpan = 0;
        int32_t level = 0;
        bool node = false;
        bool contracted = false;
    };
    struct Column {
        int32_t width = -1; // -1: the default width
        bool hidden = false;
    };

    bool inside(int col, int row) const {
        return col >= 0 && row >= 0 && col < colCount_ && row < RowCount();
    }
    Row newRow() const;
    // Rebuilds which rows are hidden when the nodes changed.
    void indexRows() const;

    int colCount_ = 0;
    std::vector<Row> rows_;
    std::vector<Column> columns_;
    mutable bool indexed_ = false;
    mutable std::vector<int> shown_;     // real row of each displayed row
    mutable std::vector<int> displayOf_; // displayed row of each real row, -1 when hidden
};

template <class Less> void StringGridCells::sortRows(int first, Less less) {
    if (first < 0 || first >= RowCount())
        return;
    std::stable_sort(rows_.begin() + first, rows_.end(),
                     [&](const Row& a, const Row& b) { return less(a.cells, b.cells); });
    indexed_ = false;
}

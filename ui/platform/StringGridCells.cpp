/*
 * Stores the grid as rows of cells, every row as wide as the column count, and answers which rows
 * are on display. Changes to the rows, or to a node's span or state, clear `indexed_`; the display
 * queries call `indexRows`, which rebuilds both row maps in one pass if it is clear. A run of
 * changes thus costs one rebuild at the next query, and a new method that moves rows or alters
 * nodes has to clear the flag too.
 */
#include "ui/platform/StringGridCells.h"

#include <algorithm>

// The shared empty string lets a cell without extras return a reference that stays valid.
const std::string& GridCell::comment() const {
    static const std::string none;
    return more ? more->comment : none;
}

// Allocates on first use, so code that just reads goes through `more` and leaves plain cells
// small.
GridCellExtras& GridCell::extras() {
    if (!more)
        more = std::make_unique<GridCellExtras>();
    return *more;
}

StringGridCells::Row StringGridCells::newRow() const {
    Row row;
    row.cells.resize(static_cast<size_t>(colCount_));
    return row;
}

void StringGridCells::resize(int colCount, int rowCount) {
    colCount = std::max(colCount, 0);
    rowCount = std::max(rowCount, 0);
    if (colCount != colCount_) {
        for (Row& row : rows_)
            row.cells.resize(static_cast<size_t>(colCount));
        // Set before rows are added below, since `newRow` sizes a row by `colCount_`.
        colCount_ = colCount;
        columns_.resize(static_cast<size_t>(colCount));
    }
    if (rowCount < RowCount()) {
        rows_.erase(rows_.begin() + rowCount, rows_.end());
    } else {
        rows_.reserve(static_cast<size_t>(rowCount));
        while (RowCount() < rowCount)
            rows_.push_back(newRow());
    }
    indexed_ = false;
}

// The pointer holds until rows or columns are added, removed or moved.
const GridCell* StringGridCells::at(int col, int row) const {
    return inside(col, row) ? &rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)] : nullptr;
}

GridCell* StringGridCells::at(int col, int row) {
    return inside(col, row) ? &rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)] : nullptr;
}

const std::string& StringGridCells::cell(int col, int row) const {
    static const std::string none;
    const GridCell* c = at(col, row);
    return c ? c->text : none;
}

bool StringGridCells::setCell(int col, int row, const std::string& text) {
    GridCell* c = at(col, row);
    if (!c)
        return false;
    c->text = text;
    return true;
}

void StringGridCells::insertRows(int row, int count) {
    if (count <= 0 || row < 0 || row > RowCount())
        return;
    // Rows own objects through unique pointers and cannot be copied, so the new ones are built one
    // by one and moved in.
    std::vector<Row> fresh;
    fresh.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        fresh.push_back(newRow());
    rows_.insert(rows_.begin() + row, std::make_move_iterator(fresh.begin()),
                 std::make_move_iterator(fresh.end()));
    indexed_ = false;
}

void StringGridCells::removeRows(int row, int count) {
    if (count <= 0 || row < 0 || row >= RowCount())
        return;
    // With 5 rows, removing 10 from row 3 gives an end of min(5, 13) = 5 and erases rows 3 and 4.
    int end = std::min(RowCount(), row + count);
    rows_.erase(rows_.begin() + row, rows_.begin() + end);
    indexed_ = false;
}

void StringGridCells::moveRow(int from, int to) {
    if (from < 0 || to < 0 || from >= RowCount() || to >= RowCount() || from == to)
        return;
    // Rotating the stretch between the two rows shifts the rest by one: in A B C D E, moving 1 to
    // 3 gives A C D B E, and moving 3 to 1 gives A D B C E.
    auto first = rows_.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    indexed_ = false;
}

void StringGridCells::reorderRows(int first, const std::vector<int>& order) {
    if (first < 0 || first + static_cast<int>(order.size()) > RowCount())
        return;
    // `order` holds real row numbers, not offsets from `first`: with `first` 2, the order 4, 2, 3
    // puts old row 4 at 2. The rows are moved out before any is put back, so none is overwritten
    // while still needed.
    std::vector<Row> taken;
    taken.reserve(order.size());
    for (int from : order)
        taken.push_back(std::move(rows_[static_cast<size_t>(from)]));
    std::move(taken.begin(), taken.end(), rows_.begin() + first);
    indexed_ = false;
}

// Adding a node to a row that is one already gives it the new span and expands it; its level
// stays.
void StringGridCells::addNode(int row, int32_t span) {
    if (row < 0 || row >= RowCount())
        return;
    Row& r = rows_[static_cast<size_t>(row)];
    r.node = true;
    r.nodeSpan = span;
    r.contracted = false;
    indexed_ = false;
}

void StringGridCells::removeNode(int row) {
    if (row < 0 || row >= RowCount())
        return;
    Row& r = rows_[static_cast<size_t>(row)];
    r.node = false;
    r.nodeSpan = 0;
    r.contracted = false;
    indexed_ = false;
}

bool StringGridCells::isNode(int row) const {
    return row >= 0 && row < RowCount() && rows_[static_cast<size_t>(row)].node;
}

int32_t StringGridCells::nodeSpan(int row) const {
    return isNode(row) ? rows_[static_cast<size_t>(row)].nodeSpan : 0;
}

void StringGridCells::setNodeSpan(int row, int32_t span) {
    if (!isNode(row))
        return;
    rows_[static_cast<size_t>(row)].nodeSpan = span;
    indexed_ = false;
}

int32_t StringGridCells::nodeLevel(int row) const {
    return row >= 0 && row < RowCount() ? rows_[static_cast<size_t>(row)].level : 0;
}

// The level has no part in hiding, so the row index stays valid.
void StringGridCells::setNodeLevel(int row, int32_t level) {
    if (row >= 0 && row < RowCount())
        rows_[static_cast<size_t>(row)].level = level;
}

bool StringGridCells::contracted(int row) const {
    return isNode(row) && rows_[static_cast<size_t>(row)].contracted;
}

void StringGridCells::setContracted(int row, bool contracted) {
    if (!isNode(row))
        return;
    rows_[static_cast<size_t>(row)].contracted = contracted;
    indexed_ = false;
}

bool StringGridCells::anyNode() const {
    return std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.node; });
}

// Example: of 6 rows, row 1 is a contracted node of span 3. Its end is min(6, 1 + 3) = 4, so rows
// 2 and 3 are hidden, `shown_` is 0, 1, 4, 5 and `displayOf_` is 0, 1, -1, -1, 2, 3.
void StringGridCells::indexRows() const {
    if (indexed_)
        return;
    int count = RowCount();
    shown_.clear();
    displayOf_.assign(static_cast<size_t>(count), -1);
    int hideUntil = 0; // rows below this one are hidden by a contracted node above
    for (int r = 0; r < count; ++r) {
        const Row& row = rows_[static_cast<size_t>(r)];
        if (r >= hideUntil) {
            displayOf_[static_cast<size_t>(r)] = static_cast<int>(shown_.size());
            shown_.push_back(r);
        }
        if (row.node && row.contracted) {
            int end = count;
            if (row.nodeSpan > 0) {
                end = std::min(count, r + row.nodeSpan);
            } else {
                // Without a span the node hides up to the next node, or to the last row if none
                // follows.
                for (int n = r + 1; n < count; ++n)
                    if (rows_[static_cast<size_t>(n)].node) {
                        end = n;
                        break;
                    }
            }
            // A contracted node inside a hidden stretch is counted too; the maximum keeps it from
            // ending the outer stretch early, as with an outer end of 6 and an inner one of 4.
            hideUntil = std::max(hideUntil, end);
        }
    }
    indexed_ = true;
}

bool StringGridCells::rowHidden(int row) const {
    if (row < 0 || row >= RowCount())
        return false;
    indexRows();
    return displayOf_[static_cast<size_t>(row)] < 0;
}

int StringGridCells::displayRowCount() const {
    indexRows();
    return static_cast<int>(shown_.size());
}

int StringGridCells::realRowIndex(int displayRow) const {
    indexRows();
    if (displayRow < 0 || displayRow >= static_cast<int>(shown_.size()))
        return -1;
    return shown_[static_cast<size_t>(displayRow)];
}

int StringGridCells::displRowIndex(int realRow) const {
    if (realRow < 0 || realRow >= RowCount())
        return -1;
    indexRows();
    return displayOf_[static_cast<size_t>(realRow)];
}

int32_t StringGridCells::colWidth(int col) const {
    if (col < 0 || col >= colCount_)
        return 0;
    // A negative width means none was set, so such a column follows later changes of
    // `defaultColWidth`.
    int32_t width = columns_[static_cast<size_t>(col)].width;
    return width < 0 ? defaultColWidth : width;
}

// Raising negative widths to 0 keeps them apart from the -1 that stands for the default.
void StringGridCells::setColWidth(int col, int32_t width) {
    if (col >= 0 && col < colCount_)
        columns_[static_cast<size_t>(col)].width = std::max(width, 0);
}

bool StringGridCells::colHidden(int col) const {
    return col >= 0 && col < colCount_ && columns_[static_cast<size_t>(col)].hidden;
}

void StringGridCells::setColHidden(int col, bool hidden) {
    if (col >= 0 && col < colCount_)
        columns_[static_cast<size_t>(col)].hidden = hidden;
}

#include "ui/grids/spreadsheet/WorkbookSheet.h"

const std::string& WorkbookSheet::cell(int32_t row, int32_t col) const {
    static const std::string none;
    auto found = rows_.find(row);
    if (found == rows_.end() || col < 1 || static_cast<size_t>(col) > found->second.size())
        return none;
    return found->second[static_cast<size_t>(col) - 1];
}

void WorkbookSheet::setCell(int32_t row, int32_t col, std::string text) {
    if (row < 1 || col < 1)
        return;
    std::vector<std::string>& cells = rows_[row];
    if (cells.size() < static_cast<size_t>(col))
        cells.resize(static_cast<size_t>(col));
    cells[static_cast<size_t>(col) - 1] = std::move(text);
}

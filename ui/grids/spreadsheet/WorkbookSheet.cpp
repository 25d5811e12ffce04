#include "ui/grids/spreadsheet/WorkbookSheet.h"

const std::string& WorkbookSheet::cell(int32_t row, int32_t col) const {
    static const std::string none;
    if (row < 1 || col < 1)
        return none;
    auto found = cells_.find(keyOf(row, col));
    return found == cells_.end() ? none : found->second;
}

void WorkbookSheet::setCell(int32_t row, int32_t col, std::string text) {
    if (row < 1 || col < 1)
        return;
    if (text.empty())
        cells_.erase(keyOf(row, col));
    else
        cells_[keyOf(row, col)] = std::move(text);
}

std::string workbookColumnName(int32_t col) {
    std::string name;
    for (int64_t n = col; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

#include "ui/platform/StringGridCells.h"

#include <algorithm>

void StringGridCells::resize(int colCount, int rowCount) {
    colCount = std::max(colCount, 0);
    rowCount = std::max(rowCount, 0);
    std::vector<std::string> cells(static_cast<size_t>(colCount) * static_cast<size_t>(rowCount));
    for (int r = 0; r < std::min(rowCount, rowCount_); ++r)
        for (int c = 0; c < std::min(colCount, colCount_); ++c)
            cells[static_cast<size_t>(r) * colCount + c] =
                std::move(cells_[static_cast<size_t>(r) * colCount_ + c]);
    cells_ = std::move(cells);
    colCount_ = colCount;
    rowCount_ = rowCount;
}

const std::string& StringGridCells::cell(int col, int row) const {
    static const std::string none;
    return inside(col, row) ? cells_[static_cast<size_t>(row) * colCount_ + col] : none;
}

bool StringGridCells::setCell(int col, int row, const std::string& text) {
    if (!inside(col, row))
        return false;
    cells_[static_cast<size_t>(row) * colCount_ + col] = text;
    return true;
}

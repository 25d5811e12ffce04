#pragma once
// The texts of a string grid without a display: columns by rows of windows-1251 texts. Cells outside
// the grid read empty and take nothing.

#include <string>
#include <vector>

class StringGridCells {
public:
    StringGridCells(int colCount = 5, int rowCount = 5) { resize(colCount, rowCount); }

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    // Keeps the cells that stay inside.
    void resize(int colCount, int rowCount);

    const std::string& cell(int col, int row) const;
    // False when the cell lies outside the grid.
    bool setCell(int col, int row, const std::string& text);

private:
    bool inside(int col, int row) const { return col >= 0 && row >= 0 && col < colCount_ && row < rowCount_; }

    int colCount_ = 0;
    int rowCount_ = 0;
    std::vector<std::string> cells_; // row by row
};

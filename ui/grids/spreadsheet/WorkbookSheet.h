#pragma once
// One sheet of a workbook as texts (windows-1251), by row and column counted from 1: what the
// spreadsheet exchange reads. Cells never written read empty.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The bounds a workbook may not pass: a sheet's rows and columns, and the bytes of its parts together.
inline constexpr int32_t WORKBOOK_MAX_ROWS = 1048576;
inline constexpr int32_t WORKBOOK_MAX_COLUMNS = 16384;
inline constexpr uint64_t WORKBOOK_MAX_BYTES = 64ull << 20;

class WorkbookSheet {
public:
    const std::string& cell(int32_t row, int32_t col) const;
    void setCell(int32_t row, int32_t col, std::string text);
    bool empty() const { return rows_.empty(); }

private:
    std::map<int32_t, std::vector<std::string>> rows_;
};

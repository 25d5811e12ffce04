#pragma once
// One sheet of a workbook as texts (windows-1251), by row and column counted from 1: what the
// spreadsheet exchange reads. Only the cells written are kept, so a cell far out costs no more than one
// near; cells never written read empty.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// The bounds a workbook may not pass: a sheet's rows and columns, the bytes of its parts together, its
// sheets, and what its sheets may hold together (cells kept, shared texts, bytes of the texts kept).
inline constexpr int32_t WORKBOOK_MAX_ROWS = 1048576;
inline constexpr int32_t WORKBOOK_MAX_COLUMNS = 16384;
inline constexpr uint64_t WORKBOOK_MAX_BYTES = 64ull << 20;
inline constexpr size_t WORKBOOK_MAX_SHEETS = 1024;
inline constexpr uint64_t WORKBOOK_MAX_CELLS = 1ull << 20;
inline constexpr uint64_t WORKBOOK_MAX_TEXT_BYTES = 64ull << 20;

// The letters of a sheet column counted from 1 ("A", "Z", "AA", "XFD").
std::string workbookColumnName(int32_t col);

class WorkbookSheet {
public:
    const std::string& cell(int32_t row, int32_t col) const;
    void setCell(int32_t row, int32_t col, std::string text);
    bool empty() const { return cells_.empty(); }
    size_t cellCount() const { return cells_.size(); }

private:
    static uint64_t keyOf(int32_t row, int32_t col) {
        return static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32 | static_cast<uint32_t>(col);
    }

    // By row, then column.
    std::map<uint64_t, std::string> cells_;
};

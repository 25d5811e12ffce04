#pragma once
// Reads every sheet of a workbook file as texts: Office Open XML (.xlsx, a ZIP archive) and the binary
// Excel format (.xls, a compound file) through small readers of our own; the kind is told by the file's
// first bytes. A workbook is outside input: its parts and what its sheets hold are bounded, its XML is
// read without network or entity expansion, its binary records are checked against their bytes, and
// every failure comes out as a WorkbookFailure.

#include "ui/grids/spreadsheet/WorkbookSheet.h"

#include <memory>
#include <stdexcept>
#include <string>

// A workbook that could not be opened (3) or broke while it was read (8), at a sheet's cell where one
// is named.
class WorkbookFailure : public std::runtime_error {
public:
    WorkbookFailure(int8_t code, const std::string& what, int32_t row = 0, int32_t col = 0)
        : std::runtime_error(what), code(code), row(row), col(col) {}
    int8_t code;
    // The cell's row and column (from 1); 0 when none is named.
    int32_t row;
    int32_t col;
};

// What the sheets of one workbook may hold together, and the bytes of its records that may be walked
// (each walk charged, so a sheet read again and again costs its bytes each time): past a bound the
// workbook is refused (3).
class WorkbookBudget {
public:
    // Keeps a cell that is not empty.
    void keep(WorkbookSheet& sheet, int32_t row, int32_t col, WorkbookText text);
    // Charges the bytes of a record walked.
    void walk(uint64_t bytes);

private:
    uint64_t cells_ = 0;
    uint64_t bytes_ = 0;
    uint64_t walked_ = 0;
};

class WorkbookReader {
public:
    WorkbookReader();
    ~WorkbookReader();
    WorkbookReader(const WorkbookReader&) = delete;
    WorkbookReader& operator=(const WorkbookReader&) = delete;

    // Opens the file and reads its list of sheets; throws WorkbookFailure (3) when it cannot.
    void open(const std::string& path);
    int sheetCount() const;
    // The name of the sheet at `index` (as a sheet keeps a text), empty when it has none.
    std::string sheetName(int index) const;
    // The sheet at `index` (from 0, in the workbook's order); throws WorkbookFailure.
    WorkbookSheet readSheet(int index);

    class Source;

private:
    std::unique_ptr<Source> source_;
};

// A number as the shortest decimal text that reads back the same, in the "C" locale ("1000", "0.1",
// "1000000"); with an exponent only past 24 characters ("1e+300").
std::string shortestNumberText(double value);

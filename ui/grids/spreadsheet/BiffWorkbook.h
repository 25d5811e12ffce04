#pragma once
// The workbook stream of a binary Excel file (Excel 97 and later), read for what a table needs: the
// worksheets and their numbers (a date told by its cell's style), texts, shared texts, booleans, errors
// and formula results. Every record and text is checked against the bytes it lies in; a file that
// breaks a check is refused with a WorkbookFailure, never read outside its bytes.

#include "ui/grids/spreadsheet/CellFormats.h"
#include "ui/grids/spreadsheet/WorkbookReader.h"

#include <string>
#include <string_view>
#include <vector>

class BiffWorkbook {
public:
    // Reads the workbook's globals (its worksheets, shared texts and cell styles), every record walked
    // charged to the budget; throws WorkbookFailure (3).
    BiffWorkbook(std::string stream, WorkbookBudget& budget);

    int sheetCount() const { return static_cast<int>(sheets_.size()); }
    // The worksheet's name (as a sheet keeps a text), empty when its entry holds none whole.
    const std::string& sheetName(int index) const { return names_.at(static_cast<size_t>(index)); }
    // The cells of the worksheet at `index` (from 0), kept through the budget, which is also charged with
    // every record walked; throws WorkbookFailure.
    WorkbookSheet readSheet(int index, WorkbookBudget& budget) const;

private:
    struct Record {
        uint16_t id = 0;
        std::string_view data;
        size_t next = 0; // where the following record begins
    };

    // The record at `offset`, charged to the budget; throws with `code` when it passes the end of the
    // stream.
    Record recordAt(size_t offset, int8_t code, WorkbookBudget& budget) const;
    // The record's data and the data of the CONTINUE records that follow it; `next` moves past them.
    std::vector<std::string_view> withContinues(Record& record, int8_t code, WorkbookBudget& budget) const;
    void readSharedStrings(std::vector<std::string_view> parts);

    std::string stream_;
    std::vector<size_t> sheets_;
    std::vector<std::string> names_;
    std::vector<WorkbookText> strings_;
    CellFormats formats_; // the number format of each cell style, to tell a date
};

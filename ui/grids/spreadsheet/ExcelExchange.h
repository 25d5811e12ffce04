#pragma once
// The vehicles, pallets and items tables written to and read from spreadsheet files. A written sheet
// holds the group captions, the column captions (each with its description as a hidden comment) and a
// row of column keys in square brackets above the data; reading finds the columns by those keys, or,
// in a sheet without them, by a row of the column captions (as people type a table, on one row or two).
// Every cell read must be its column's value (a formula's stored value; a Boolean one only where the
// column holds check boxes; neither a date nor an error in any column), a name is read as the
// cell holds it (a cell of blanks alone as an empty one), and a table takes at most
// TABLE_IMPORT_MAX_ROWS rows; a sheet without a column of sizes gives its rows a new row's, and values
// a row cannot keep are left out: the import says both.
// Export writes Office Open XML whatever the name; import reads .xlsx and .xls by their content.
// Results: 0 written; -2, -3, -4 read (the negated table kind); 1 the table takes no part; 3 the
// workbook could not be opened or saved; 4 no table, or a table that cannot be read, in the workbook;
// 5 no data row to write; 8 anything else.

#include "ui/grids/GridMng.h"

#include "framework/documents/ReadReport.h"

#include <map>
#include <string>
#include <vector>

class WorkbookSheet;

// The most data rows an import takes, all sheets together.
inline constexpr size_t TABLE_IMPORT_MAX_ROWS = 100000;

// A result that ends the exchange where it is raised.
struct ExchangeStop {
    int8_t code;
};

// A sheet whose rows the table cannot take: the sheet row and column where it failed (from 1; 0 when it
// names none) and why.
struct SheetRefusal {
    int32_t row;
    int32_t col;
    std::string reason;
};

// Where a sheet's rows came from: the sheet row of each row read, and the sheet column of each table
// column.
struct SheetRowPlaces {
    std::vector<int32_t> rows;
    std::map<int, int32_t> columns;
};

// True when the name ends in ".xls" or ".xlsx", in any letter case: the names the exchange handles.
bool IsExcelFileName(const std::string& fileName);

// Why the file could not be written (the file and the system's reason, or the table cell whose text is
// longer than a workbook cell holds) goes to `error` when one is given. The first name written that an
// import reads otherwise (one of blanks alone, which it reads as an empty cell, or a row's own name left
// empty, which takes a new row's) goes to `unreadName` as
// its cell's place in the table (GridMng::cellPlace), which stays empty when every name reads back.
int8_t ExportTableToExcel(const std::string& fileName, GridMng* manager, std::string* error = nullptr,
                          std::string* unreadName = nullptr);
// Reads every sheet first; only when all were read are the table's rows replaced. Why a workbook was
// refused, and in which sheet, goes to `report` when one is given.
int8_t ImportTableFromExcel(const std::string& fileName, GridMng* manager, int8_t kind,
                            ZEFA::ReadReport* report = nullptr);
// The data rows of one sheet, below its key row or, when it has none, its row of captions (completed by
// the row below where captions stand on two rows); each text as its column reads it. A row without a
// value in the columns read is passed over, to the sheet's last row. Throws SheetRefusal for a text that its
// column cannot read and for a row past `rowBound`. The rows' places go to `places` when one is given.
std::vector<GridMng::ImportedRow> ReadExcelSheet(const WorkbookSheet& sheet, GridMng& manager,
                                                 size_t rowBound = TABLE_IMPORT_MAX_ROWS,
                                                 SheetRowPlaces* places = nullptr);
// Enters into the key map (sheet column -> table column) the columns whose key a row's cells name;
// throws ExchangeStop when the table takes no part (1) or has no columns (8).
void ReadExcelKeyRow(const WorkbookSheet& sheet, GridMng& manager, int32_t row, std::map<int32_t, int>& keys);
// The same for the columns whose caption a row's cells hold, letter case and blanks around ignored; a
// text that is no caption is passed over, as an unknown key is.
void ReadExcelCaptionRow(const WorkbookSheet& sheet, GridMng& manager, int32_t row,
                         std::map<int32_t, int>& keys);

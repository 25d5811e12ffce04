#pragma once
// The vehicles, pallets and items tables written to and read from spreadsheet files. A written sheet
// holds the group captions, the column captions (each with its description as a hidden comment) and a
// row of column keys in square brackets above the data; reading finds the columns by those keys alone.
// Export writes Office Open XML whatever the name; import reads .xlsx and .xls by their content.
// Results: 0 written; -2, -3, -4 read (the negated table kind); 1 the table takes no part; 3 the
// workbook could not be opened or saved; 5 no data row to write; 8 anything else.

#include "ui/grids/GridMng.h"

#include "framework/documents/ReadReport.h"

#include <map>
#include <string>
#include <vector>

class WorkbookSheet;

// A result that ends the exchange where it is raised.
struct ExchangeStop {
    int8_t code;
};

// True when the name ends in ".xls" exactly.
bool IsExcelFileName(const std::string& fileName);
// True when the name ends in ".xls" or ".xlsx" exactly: the names the exchange handles.
bool IsWorkbookFileName(const std::string& fileName);

// Why the file could not be written (the file and the system's reason) goes to `error` when one is given.
int8_t ExportTableToExcel(const std::string& fileName, GridMng* manager, std::string* error = nullptr);
// Reads every sheet first; only when all were read are the table's rows replaced. Why a workbook was
// refused, and in which sheet, goes to `report` when one is given.
int8_t ImportTableFromExcel(const std::string& fileName, GridMng* manager, int8_t kind,
                            ZEFA::ReadReport* report = nullptr);
// The data rows of one sheet, below its key row.
std::vector<GridMng::ImportedRow> ReadExcelSheet(const WorkbookSheet& sheet, GridMng& manager);
// Enters into the key map (sheet column -> table column) the columns whose key a row's cells name;
// throws ExchangeStop when the table takes no part (1) or has no columns (8).
void ReadExcelKeyRow(const WorkbookSheet& sheet, GridMng& manager, int32_t row, std::map<int32_t, int>& keys);

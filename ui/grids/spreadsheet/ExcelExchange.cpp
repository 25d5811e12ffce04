#include "ui/grids/spreadsheet/ExcelExchange.h"

#include "ui/common/HintTexts.h"
#include "ui/grids/ObjGridColDescr.h"
#include "ui/grids/spreadsheet/WorkbookReader.h"
#include "ui/grids/spreadsheet/WorkbookWriter.h"
#include "ui/lang/TextContainer.h"

#include <QtGlobal>
#include <algorithm>

namespace {

constexpr int8_t written = 0;
constexpr int8_t takesNoPart = 1;
constexpr int8_t exchangeCannotOpen = 3;
constexpr int8_t noTableInBook = 4;
constexpr int8_t nothingToWrite = 5;
constexpr int8_t failed = 8;

// A refused import: its reason goes to the log, its code to the caller.
int8_t refusedImport(const std::string& fileName, int8_t code, const std::string& reason) {
    qWarning("Spreadsheet import of \"%s\" refused (%d): %s", fileName.c_str(), code, reason.c_str());
    return code;
}

// Whether the name's extension (from its last dot) is one of these, byte for byte.
bool hasExtension(const std::string& fileName, std::initializer_list<const char*> extensions) {
    size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot + 1 == fileName.size())
        return false;
    std::string extension = fileName.substr(dot);
    return std::any_of(extensions.begin(), extensions.end(), [&](const char* e) { return extension == e; });
}

// What a table exchanges: data rows and columns (ends exclusive) and the count of basic columns.
struct Range {
    int firstRow = 0;
    int endRow = 0;
    int firstCol = 0;
    int endCol = 0;
    int basic = 0;
};

bool rangeOf(const GridMng& manager, Range& range) {
    return manager.exchangeRange(range.firstRow, range.endRow, range.firstCol, range.endCol, range.basic);
}

// Without leading and trailing blanks and control characters.
std::string trimmed(const std::string& text) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; };
    size_t first = 0;
    size_t last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// A group caption of the grids, its default written into the language when it has none.
std::string groupCaption(const char* key, const char* builtIn) {
    TextElement& entry = otherTexts("table")[key];
    if (entry.name.empty())
        entry.name = builtIn;
    return entry.name;
}

} // namespace

bool IsExcelFileName(const std::string& fileName) {
    return hasExtension(fileName, {".xls"});
}

bool IsWorkbookFileName(const std::string& fileName) {
    return hasExtension(fileName, {".xls", ".xlsx"});
}

int8_t ExportTableToExcel(const std::string& fileName, GridMng* manager, std::string* error) {
    Range range;
    if (!manager)
        return failed;
    if (!rangeOf(*manager, range))
        return takesNoPart;
    auto [firstRow, endRow, firstCol, endCol, basic] = range;
    try {
        if (firstCol >= endCol)
            return failed;
        if (firstRow >= endRow)
            return nothingToWrite;
        WorkbookWriter book;
        int32_t captionRow = basic != 0 ? 2 : 1;
        std::vector<int> columns; // the table columns that have a descriptor, in sheet order
        for (int c = firstCol; c < endCol; ++c) {
            const ObjGridColDescr* descriptor = manager->columnDescr(c);
            if (!descriptor)
                continue;
            int32_t n = static_cast<int32_t>(columns.size()) + 1;
            book.setText(captionRow, n, descriptor->caption, true);
            book.setComment(captionRow, n, descriptor->description + "\n");
            book.setText(captionRow + 1, n, "[" + descriptor->key + "]", true);
            columns.push_back(c);
        }
        if (basic > 0) {
            book.mergeCaption(1, 1, basic, groupCaption("basic", "necessary parameters"));
            // The other group ends where the table's letters put it: three columns before the end.
            int32_t last = endCol - 3;
            if (last >= basic + 1)
                book.mergeCaption(1, basic + 1, last, groupCaption("other", "not necessary parameters"));
        }
        int32_t sheetRow = captionRow + 2;
        for (int row = firstRow; row < endRow; ++row) {
            if (!manager->isRowExported(row))
                continue;
            int32_t n = 1;
            for (int c : columns) {
                std::string text = manager->cellText(row, c);
                if (!text.empty())
                    book.setValue(sheetRow, n, text);
                ++n;
            }
            ++sheetRow;
        }
        return book.save(fileName, error) ? written : exchangeCannotOpen;
    } catch (const WorkbookFailure& failure) {
        return failure.code;
    } catch (...) {
        return failed;
    }
}

int8_t ImportTableFromExcel(const std::string& fileName, GridMng* manager, int8_t kind,
                            ZEFA::ReadReport* report) {
    Range range;
    if (!manager)
        return failed;
    if (!rangeOf(*manager, range))
        return takesNoPart;
    int sheet = -1; // the sheet being read, from 0; -1 while the workbook is opened
    const auto refuse = [&](int8_t code, const std::string& reason) {
        if (report)
            report->add(false, "WorkbookError", reason,
                        sheet < 0 ? "" : "sheet " + std::to_string(sheet + 1));
        return refusedImport(fileName, code, reason);
    };
    try {
        if (range.firstCol >= range.endCol || range.firstRow > range.endRow)
            return failed;
        WorkbookReader book;
        book.open(fileName);
        std::vector<GridMng::ImportedRow> rows;
        for (sheet = 0; sheet < book.sheetCount(); ++sheet) {
            std::vector<GridMng::ImportedRow> sheetRows = ReadExcelSheet(book.readSheet(sheet), *manager);
            rows.insert(rows.end(), std::make_move_iterator(sheetRows.begin()),
                        std::make_move_iterator(sheetRows.end()));
        }
        // A workbook without a row the table reads would only empty the table.
        if (rows.empty()) {
            sheet = -1;
            return refuse(noTableInBook, "no row below a row of column keys");
        }
        // Every sheet was read: only now do the table's rows go.
        GridMng::RefreshBatch batch(manager);
        manager->clearRows();
        manager->importRows(rows);
        return static_cast<int8_t>(-kind);
    } catch (const WorkbookFailure& failure) {
        return refuse(failure.code, failure.what());
    } catch (const ExchangeStop& stop) {
        return stop.code;
    } catch (const std::exception& error) {
        return refuse(failed, error.what());
    } catch (...) {
        return failed;
    }
}

std::vector<GridMng::ImportedRow> ReadExcelSheet(const WorkbookSheet& sheet, GridMng& manager) {
    std::vector<GridMng::ImportedRow> rows;
    std::map<int32_t, int> keys;
    int emptyRows = 0;
    for (int32_t row = 1; emptyRows < 10 && row <= WORKBOOK_MAX_ROWS; ++row) {
        if (sheet.cell(row, 1).empty()) {
            ++emptyRows;
            continue;
        }
        emptyRows = 0;
        if (keys.empty()) {
            ReadExcelKeyRow(sheet, manager, row, keys);
            continue;
        }
        GridMng::ImportedRow values;
        for (const auto& [sheetCol, tableCol] : keys) {
            std::string text = trimmed(sheet.cell(row, sheetCol));
            if (text.empty())
                continue;
            if (tableCol < 4)
                std::replace(text.begin(), text.end(), ',', '.');
            values[tableCol] = std::move(text);
        }
        rows.push_back(std::move(values));
    }
    return rows;
}

void ReadExcelKeyRow(const WorkbookSheet& sheet, GridMng& manager, int32_t row,
                     std::map<int32_t, int>& keys) {
    Range range;
    if (!rangeOf(manager, range))
        throw ExchangeStop{takesNoPart};
    if (range.firstCol >= range.endCol || range.firstRow > range.endRow)
        throw ExchangeStop{failed};
    int misses = 0;
    for (int32_t col = 1; misses < 5 && col <= WORKBOOK_MAX_COLUMNS; ++col) {
        const std::string& text = sheet.cell(row, col);
        if (text.empty() || text.front() != '[' || text.back() != ']') {
            ++misses;
            continue;
        }
        misses = 0;
        for (int c = range.firstCol; c < range.endCol; ++c) {
            const ObjGridColDescr* descriptor = manager.columnDescr(c);
            if (descriptor && "[" + descriptor->key + "]" == text) {
                keys[col] = c;
                break;
            }
        }
    }
}

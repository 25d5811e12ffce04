#include "ui/grids/spreadsheet/ExcelExchange.h"

#include "framework/util/Escape.h"
#include "framework/util/OneLineText.h"
#include "ui/common/FoldedText.h"
#include "ui/common/HintTexts.h"
#include "ui/grids/ObjGridColDescr.h"
#include "ui/grids/spreadsheet/CellTextEscapes.h"
#include "ui/grids/spreadsheet/WorkbookReader.h"
#include "ui/grids/spreadsheet/WorkbookWriter.h"
#include "ui/lang/TextContainer.h"

#include <QtGlobal>
#include <algorithm>
#include <charconv>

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

// Whether the name's extension (from its last dot) is one of these, in any letter case.
bool hasExtension(const std::string& fileName, std::initializer_list<const char*> extensions) {
    size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot + 1 == fileName.size())
        return false;
    std::string extension = fileName.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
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

// What a refusal names as the value a column reads: its caption.
std::string valueName(const GridMng& manager, int col) {
    const ObjGridColDescr* descriptor = manager.columnDescr(col);
    return descriptor ? descriptor->caption : "the column's value";
}

// A caption as a header cell is compared with it: without the blanks around it, in small letters.
std::string foldedCaption(const std::string& text) {
    return foldedLetterCase(trimmed(text));
}

// What a sheet must hold for the import, named for a refusal: the captions and keys of the first
// exchanged columns.
std::string expectedHeader(const GridMng& manager, const Range& range) {
    std::string captions;
    std::string keys;
    int named = 0;
    for (int c = range.firstCol; c < range.endCol && named < 3; ++c)
        if (const ObjGridColDescr* descriptor = manager.columnDescr(c)) {
            captions += (named ? ", \"" : "\"") + descriptor->caption + "\"";
            keys += (named ? ", \"[" : "\"[") + descriptor->key + "]\"";
            ++named;
        }
    return "no row of the table's column captions (" + captions + ", ...) or column keys (" + keys +
           ", ...), starting in column A, with rows below it";
}

// A sheet named for a report: its name in quotes, else its number.
std::string sheetPlace(const WorkbookReader& book, int sheet) {
    const std::string name = book.sheetName(sheet);
    return name.empty() ? "sheet " + std::to_string(sheet + 1) : "sheet \"" + name + "\"";
}

// The place of a refused sheet: the sheet, and the row and column when the refusal names them (from 1).
std::string refusalPlace(const WorkbookReader& book, int sheet, int32_t row, int32_t col) {
    std::string place = sheetPlace(book, sheet);
    if (row > 0)
        place += ", row " + std::to_string(row);
    if (col > 0)
        place += ", column " + workbookColumnName(col);
    return place;
}

// Where a row read (counted over all sheets, from 0) came from: its sheet (from 0), its sheet row, and
// the sheet column of a table column (0 where the sheet has none).
struct ReadPlace {
    int sheet = 0;
    int32_t row = 0;
    int32_t col = 0;
};

ReadPlace placeOfRead(const std::vector<SheetRowPlaces>& places, size_t index, int tableCol) {
    ReadPlace found;
    for (; static_cast<size_t>(found.sheet) + 1 < places.size() && index >= places[found.sheet].rows.size();
         ++found.sheet)
        index -= places[found.sheet].rows.size();
    const SheetRowPlaces& place = places[found.sheet];
    const auto col = place.columns.find(tableCol);
    found.row = index < place.rows.size() ? place.rows[index] : 0;
    found.col = col == place.columns.end() ? 0 : col->second;
    return found;
}

// The first row of a sheet that `header` finds columns in, with the columns entered into `keys`; 0 when
// there is none. Every row is walked, to the sheet's last; a row whose first cell is empty holds none.
template <class Header>
int32_t findHeaderRow(const WorkbookSheet& sheet, GridMng& manager, std::map<int32_t, int>& keys,
                      Header header) {
    for (int32_t row = sheet.nextRow(1); row > 0; row = sheet.nextRow(row + 1)) {
        if (sheet.cell(row, 1).empty())
            continue;
        header(sheet, manager, row, keys);
        if (!keys.empty())
            return row;
    }
    return 0;
}

// Enters into the key map the columns whose text a row's cells hold, scanning from column 1 until five
// cells in a row miss, and at least through column `through`; `named` answers the table column a cell's
// text names, -1 for a header cell that names none, -2 for a miss. Answers the last column that did not
// miss, 0 when all did.
template <class Named>
int32_t scanHeaderRow(const WorkbookSheet& sheet, GridMng& manager, int32_t row, std::map<int32_t, int>& keys,
                      Named named, int32_t through = 0) {
    Range range;
    if (!rangeOf(manager, range))
        throw ExchangeStop{takesNoPart};
    if (range.firstCol >= range.endCol || range.firstRow > range.endRow)
        throw ExchangeStop{failed};
    int misses = 0;
    int32_t last = 0;
    for (int32_t col = 1; (misses < 5 || col <= through) && col <= WORKBOOK_MAX_COLUMNS; ++col) {
        const int found = named(sheet.cell(row, col), range);
        if (found == -2) {
            ++misses;
            continue;
        }
        misses = 0;
        last = col;
        if (found >= 0)
            keys[col] = found;
    }
    return last;
}

// The table column whose caption a header cell holds, letter case and blanks around ignored; -1 for a
// text that is no caption (a column of the user's own, as an unknown key is), -2 for an empty cell.
int captionColumn(const GridMng& manager, const std::string& text, const Range& range) {
    const std::string folded = foldedCaption(text);
    if (folded.empty())
        return -2;
    for (int c = range.firstCol; c < range.endCol; ++c) {
        const ObjGridColDescr* descriptor = manager.columnDescr(c);
        if (descriptor && !descriptor->caption.empty() && foldedCaption(descriptor->caption) == folded)
            return c;
    }
    return -1;
}

int32_t scanCaptionRow(const WorkbookSheet& sheet, GridMng& manager, int32_t row,
                       std::map<int32_t, int>& keys, int32_t through = 0) {
    return scanHeaderRow(
        sheet, manager, row, keys,
        [&](const std::string& text, const Range& range) { return captionColumn(manager, text, range); },
        through);
}

// Captions that stand on two rows: where the caption row holds no caption (a cell left empty or merged
// over the rows, a caption over several columns such as "Size, mm"), the row below may hold it. That
// row completes the caption row when it names a column under such a cell and holds nothing under the
// captions found; true when it did.
bool completeCaptionRow(const WorkbookSheet& sheet, GridMng& manager, int32_t row,
                        std::map<int32_t, int>& keys) {
    if (row >= WORKBOOK_MAX_ROWS)
        return false;
    for (const auto& [col, tableCol] : keys)
        if (!trimmed(sheet.cell(row + 1, col)).empty())
            return false;
    std::map<int32_t, int> above;
    std::map<int32_t, int> below;
    scanCaptionRow(sheet, manager, row + 1, below, scanCaptionRow(sheet, manager, row, above) + 4);
    bool completed = false;
    for (const auto& [col, tableCol] : below)
        completed |= keys.emplace(col, tableCol).second;
    return completed;
}

// A cell's text as its column reads it: a text column's as the cell holds it, another's without the
// blanks around it; a cell of blanks alone is empty in every column.
std::string readText(const GridMng& manager, int tableCol, const std::string& text) {
    std::string bare = trimmed(text);
    return manager.importsText(tableCol) && !bare.empty() ? text : bare;
}

// The same for a sheet's cell, where a Boolean cell is 1 or 0 in a column of check boxes, and a number
// whose format shows more decimals ("1.10" of 1.1) is read as shown where its column takes that text (a
// whole number's column reads the number).
std::string columnText(const WorkbookSheet& sheet, const GridMng& manager, int32_t row, int32_t sheetCol,
                       int tableCol, const std::vector<int>& checkBoxes) {
    const std::string& text = sheet.cell(row, sheetCol);
    if (sheet.kind(row, sheetCol) == WorkbookCellKind::boolean &&
        std::find(checkBoxes.begin(), checkBoxes.end(), tableCol) != checkBoxes.end())
        return text == "TRUE" ? "1" : "0";
    if (std::string shown = sheet.shown(row, sheetCol); !shown.empty())
        if (manager.importFault(tableCol, shown).empty())
            return shown;
    return readText(manager, tableCol, text);
}

// Why a date or a time is no value of any column: the sheet shows a number as one, or holds it as a date.
std::string dateFault(const std::string& text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size()
               ? "it is a date or a time: the sheet shows the number as one"
               : "it is a date or a time";
}

// Why a name cannot hold the text's first control character (not a tab or a line break), which a task
// file cannot keep; empty when it holds none.
std::string controlCharacterFault(std::string_view text) {
    const size_t at = ZEFA::firstControlCharacter(text);
    if (at == std::string_view::npos)
        return {};
    return "it holds " + ZEFA::controlCharacterName(static_cast<unsigned char>(text[at])) +
           ", which a task file cannot hold";
}

// Why a text cannot be read as the column's value, as the table reads it: a name is one line, without
// a control character.
std::string columnFault(const GridMng& manager, int tableCol, std::string& text) {
    if (manager.importsText(tableCol)) {
        if (std::string fault = ZEFA::oneLineFault(text); !fault.empty())
            return fault;
        if (std::string fault = controlCharacterFault(text); !fault.empty())
            return fault;
    }
    return manager.importFault(tableCol, text);
}

// Why a cell's text (not empty) cannot be read as its column's value, empty when it can; the text then as
// the column reads it.
std::string cellFault(const WorkbookSheet& sheet, const GridMng& manager, int32_t row, int32_t sheetCol,
                      int tableCol, std::string& text) {
    if (const std::string& refusal = sheet.refusal(row, sheetCol); !refusal.empty())
        return refusal;
    const std::string read = text;
    // A date is a count of days, which any column would read as that number: a number's as a quantity,
    // a name's as digits the sheet does not show; a date cell's text is no name either.
    std::string fault = sheet.kind(row, sheetCol) == WorkbookCellKind::date
                            ? dateFault(text)
                            : columnFault(manager, tableCol, text);
    return fault.empty() ? fault
                         : "\"" + ZEFA::controlsShown(read) + "\" cannot be read as " +
                               valueName(manager, tableCol) + ": " + fault;
}

// Whether a sheet row holds a value in any column read; a cell of blanks alone holds none.
bool holdsValue(const WorkbookSheet& sheet, int32_t row, const std::map<int32_t, int>& keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const auto& key) { return !trimmed(sheet.cell(row, key.first)).empty(); });
}

// The columns that a sheet's rows take from a new row: the sizes (which no empty cell stands for) that
// the sheet has no column of; their captions, empty when it has all or no rows.
std::string columnsTakenFromANewRow(const GridMng& manager, const Range& range, const SheetRowPlaces& place) {
    std::string captions;
    if (place.rows.empty())
        return captions;
    for (int c = range.firstCol; c < range.endCol; ++c)
        if (!place.columns.count(c) && !manager.importEmptyFault(c).empty())
            captions += (captions.empty() ? "" : ", ") + valueName(manager, c);
    return captions;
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
    return hasExtension(fileName, {".xls", ".xlsx"});
}

int8_t ExportTableToExcel(const std::string& fileName, GridMng* manager, std::string* error,
                          std::string* unreadName) {
    Range range;
    if (unreadName)
        unreadName->clear();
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
                // The cell holds the text with its underscores escaped (a byte a character).
                if (const size_t written = underscoresEscaped(text).size();
                    written > WORKBOOK_MAX_CELL_TEXT) {
                    if (error) {
                        *error = manager->cellPlace(row, c) +
                                 ": a workbook cell holds at most 32,767 characters, and this text has " +
                                 std::to_string(text.size());
                        if (written != text.size())
                            *error += " (" + std::to_string(written) +
                                      " written: an underscore that would read as an escape is written as "
                                      "\"_x005F_\")";
                    }
                    return failed;
                }
                if (!text.empty())
                    book.setValue(sheetRow, n, text);
                // A row's own name left empty reads back as a new row's, as one of blanks alone does.
                if (unreadName && unreadName->empty() && manager->importsText(c) &&
                    (readText(*manager, c, text) != text ||
                     (text.empty() && manager->GridMng::importsText(c))))
                    *unreadName = manager->cellPlace(row, c);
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
    WorkbookReader book;
    int sheet = -1; // the sheet being read, from 0; -1 while the workbook is opened
    const auto refuse = [&](int8_t code, const std::string& reason, const std::string& place) {
        if (report)
            report->add(false, "WorkbookError", reason, place);
        return refusedImport(fileName, code, (place.empty() ? "" : place + ": ") + reason);
    };
    try {
        if (range.firstCol >= range.endCol || range.firstRow > range.endRow)
            return failed;
        book.open(fileName);
        std::vector<GridMng::ImportedRow> rows;
        std::vector<SheetRowPlaces> places(static_cast<size_t>(book.sheetCount()));
        for (sheet = 0; sheet < book.sheetCount(); ++sheet) {
            std::vector<GridMng::ImportedRow> sheetRows = ReadExcelSheet(
                book.readSheet(sheet), *manager, TABLE_IMPORT_MAX_ROWS - rows.size(), &places[sheet]);
            rows.insert(rows.end(), std::make_move_iterator(sheetRows.begin()),
                        std::make_move_iterator(sheetRows.end()));
        }
        // Values that rows must share (a group's, over its members' rows) refuse at the row that differs.
        size_t faultRow = 0;
        int faultCol = 0;
        const std::string fault =
            rows.empty() ? std::string() : manager->importRowsFault(rows, faultRow, faultCol);
        if (!fault.empty()) {
            const ReadPlace place = placeOfRead(places, faultRow, faultCol);
            sheet = place.sheet;
            throw SheetRefusal{place.row, place.col, fault};
        }
        // Values the rows cannot keep are said at their cells.
        if (report)
            for (const GridMng::ImportNote& note : manager->importRowsNotes(rows)) {
                const ReadPlace place = placeOfRead(places, note.row, note.col);
                report->add(true, "WorkbookValueDropped", note.reason,
                            refusalPlace(book, place.sheet, place.row, place.col));
            }
        // A sheet without a column of sizes gives its rows a new row's: said once, for each such sheet.
        for (int s = 0; report && s < book.sheetCount(); ++s)
            if (const std::string taken = columnsTakenFromANewRow(*manager, range, places[s]); !taken.empty())
                report->add(true, "WorkbookNewRowValues",
                            "the sheet has no column of " + taken + ": its rows take the " + taken +
                                " of a new row of the table",
                            sheetPlace(book, s));
        // A workbook without a row the table reads would only empty the table.
        if (rows.empty()) {
            std::string sheets;
            for (int s = 0; s < book.sheetCount() && s < 10; ++s)
                sheets += (s ? ", " : "") + sheetPlace(book, s);
            if (book.sheetCount() > 10)
                sheets += " and " + std::to_string(book.sheetCount() - 10) + " more sheets";
            return refuse(noTableInBook, expectedHeader(*manager, range), sheets);
        }
        // Every sheet was read: only now do the table's rows go.
        GridMng::RefreshBatch batch(manager);
        manager->clearRows();
        manager->importRows(rows);
        return static_cast<int8_t>(-kind);
    } catch (const WorkbookFailure& failure) {
        return refuse(failure.code, failure.what(),
                      sheet < 0 ? std::string() : refusalPlace(book, sheet, failure.row, failure.col));
    } catch (const SheetRefusal& refusal) {
        return refuse(noTableInBook, refusal.reason, refusalPlace(book, sheet, refusal.row, refusal.col));
    } catch (const ExchangeStop& stop) {
        return stop.code;
    } catch (const std::exception& error) {
        return refuse(failed, error.what(), sheet < 0 ? std::string() : sheetPlace(book, sheet));
    } catch (...) {
        return failed;
    }
}

std::vector<GridMng::ImportedRow> ReadExcelSheet(const WorkbookSheet& sheet, GridMng& manager,
                                                 size_t rowBound, SheetRowPlaces* places) {
    std::vector<GridMng::ImportedRow> rows;
    std::map<int32_t, int> keys;
    // A row of keys wherever it stands; else a row of captions, on one row or two.
    int32_t header = findHeaderRow(sheet, manager, keys, ReadExcelKeyRow);
    if (keys.empty()) {
        header = findHeaderRow(sheet, manager, keys, ReadExcelCaptionRow);
        if (!keys.empty() && completeCaptionRow(sheet, manager, header, keys))
            ++header;
    }
    if (keys.empty())
        return rows;
    if (places)
        for (const auto& [sheetCol, tableCol] : keys)
            places->columns[tableCol] = sheetCol; // the last sheet column of a table column is read
    const std::vector<int> checkBoxes = manager.checkBoxColumns();
    // Every row to the sheet's last; a row without a value in the columns read is passed over.
    for (int32_t row = sheet.nextRow(header + 1); row > 0; row = sheet.nextRow(row + 1)) {
        if (!holdsValue(sheet, row, keys))
            continue;
        if (rows.size() >= rowBound)
            throw SheetRefusal{row, 0,
                               "the workbook holds more rows for the table than the " +
                                   std::to_string(TABLE_IMPORT_MAX_ROWS) + " a table imports"};
        GridMng::ImportedRow values;
        for (const auto& [sheetCol, tableCol] : keys) {
            std::string text = columnText(sheet, manager, row, sheetCol, tableCol, checkBoxes);
            if (text.empty()) {
                // An empty cell leaves the row's value as a new row has it, where the column takes that.
                if (const std::string fault = manager.importEmptyFault(tableCol); !fault.empty())
                    throw SheetRefusal{row, sheetCol,
                                       "an empty cell cannot be read as " + valueName(manager, tableCol) +
                                           ": " + fault};
                continue;
            }
            if (std::string fault = cellFault(sheet, manager, row, sheetCol, tableCol, text); !fault.empty())
                throw SheetRefusal{row, sheetCol, std::move(fault)};
            values[tableCol] = std::move(text);
        }
        rows.push_back(std::move(values));
        if (places)
            places->rows.push_back(row);
    }
    return rows;
}

void ReadExcelKeyRow(const WorkbookSheet& sheet, GridMng& manager, int32_t row,
                     std::map<int32_t, int>& keys) {
    scanHeaderRow(sheet, manager, row, keys, [&](const std::string& text, const Range& range) {
        if (text.empty() || text.front() != '[' || text.back() != ']')
            return -2;
        for (int c = range.firstCol; c < range.endCol; ++c) {
            const ObjGridColDescr* descriptor = manager.columnDescr(c);
            if (descriptor && "[" + descriptor->key + "]" == text)
                return c;
        }
        return -1;
    });
}

void ReadExcelCaptionRow(const WorkbookSheet& sheet, GridMng& manager, int32_t row,
                         std::map<int32_t, int>& keys) {
    scanCaptionRow(sheet, manager, row, keys);
}

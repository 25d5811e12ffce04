#pragma once
// One sheet of a workbook as texts (windows-1251), by row and column counted from 1: what the
// spreadsheet exchange reads. Only the cells written are kept, so a cell far out costs no more than one
// near; cells never written read empty.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The bounds a workbook may not pass: a sheet's rows and columns, the bytes of its parts together, its
// sheets, and what its sheets may hold together (cells kept, shared texts, bytes of the texts kept).
inline constexpr int32_t WORKBOOK_MAX_ROWS = 1048576;
inline constexpr int32_t WORKBOOK_MAX_COLUMNS = 16384;
inline constexpr uint64_t WORKBOOK_MAX_BYTES = 64ull << 20;
inline constexpr size_t WORKBOOK_MAX_SHEETS = 1024;
inline constexpr uint64_t WORKBOOK_MAX_CELLS = 1ull << 20;
inline constexpr uint64_t WORKBOOK_MAX_TEXT_BYTES = 64ull << 20;
// The most characters a cell holds.
inline constexpr size_t WORKBOOK_MAX_CELL_TEXT = 32767;
// The most decimals a number format of a sheet shows, as spreadsheet programs take them.
inline constexpr uint32_t WORKBOOK_MAX_DECIMALS = 30;

// The letters of a sheet column counted from 1 ("A", "Z", "AA", "XFD").
std::string workbookColumnName(int32_t col);

// What a cell holds besides its text: a Boolean ("TRUE" or "FALSE"), or a date or a time: a number the
// cell shows as one (the text is the number, a count of days) or a date cell's ISO 8601 text.
enum class WorkbookCellKind : uint8_t { plain, boolean, date };

// A text of a workbook as a sheet keeps it: windows-1251. A text that code page cannot hold whole keeps
// each character it lacks as a numeric reference ("&#252;", as messages name it), and `refusal` says why
// no table may take it; so does a formula's cell that holds no value, and an error's. A number cell whose
// format shows more decimals than its value's text has keeps what it shows too ("1.10" of 1.1).
struct WorkbookText {
    WorkbookText(std::string text = {}) : text(std::move(text)) {}
    WorkbookText(const char* text) : text(text) {}
    std::string text;
    std::string refusal;
    WorkbookCellKind kind = WorkbookCellKind::plain;
    std::string shown;
};
// A Boolean cell's text.
WorkbookText workbookBoolean(bool value);
// A date or a time: the number's text of a number cell shown as one, or a date cell's text; marked.
WorkbookText workbookDate(std::string number);
// An error cell ("#DIV/0!", a formula's that failed): its text, which no table takes.
WorkbookText workbookError(std::string_view code);
// The cell of a formula (UTF-8, without its "="; empty when the workbook holds it elsewhere) stored
// without its value: "=" and the formula, which no table takes, since formulas are not computed.
WorkbookText workbookFormulaWithoutValue(std::string_view formula);
// The workbook's UTF-8 text as a sheet keeps it.
WorkbookText workbookText(std::string_view utf8);

class WorkbookSheet {
public:
    const std::string& cell(int32_t row, int32_t col) const;
    void setCell(int32_t row, int32_t col, std::string text);
    // Why the cell's text cannot be taken (it holds a character windows-1251 lacks, or it is a formula's
    // without its value); empty when it can.
    const std::string& refusal(int32_t row, int32_t col) const;
    void setRefusal(int32_t row, int32_t col, std::string reason);
    // What the cell holds besides its text; plain when nothing.
    WorkbookCellKind kind(int32_t row, int32_t col) const;
    void setKind(int32_t row, int32_t col, WorkbookCellKind kind);
    // What a number cell shows where its format adds zeros to the decimals of its text; empty elsewhere.
    const std::string& shown(int32_t row, int32_t col) const;
    void setShown(int32_t row, int32_t col, std::string text);
    // The first row from `row` on that holds a cell, 0 when none does: a walk over the rows costs the rows
    // written, not the rows between them.
    int32_t nextRow(int32_t row) const;
    bool empty() const { return cells_.empty(); }
    size_t cellCount() const { return cells_.size(); }

private:
    // A cell's text of those kept beside the cells' own, empty when it has none; an empty text keeps none.
    static const std::string& textOf(const std::map<uint64_t, std::string>& texts, int32_t row, int32_t col);
    static void setTextOf(std::map<uint64_t, std::string>& texts, int32_t row, int32_t col, std::string text);
    static uint64_t keyOf(int32_t row, int32_t col) {
        return static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32 | static_cast<uint32_t>(col);
    }

    // By row, then column.
    std::map<uint64_t, std::string> cells_;
    std::map<uint64_t, std::string> refusals_;
    std::map<uint64_t, WorkbookCellKind> kinds_; // of the cells not plain
    std::map<uint64_t, std::string> shown_;
};

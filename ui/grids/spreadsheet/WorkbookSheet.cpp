/*
 * Keeps a sheet's cells in ordered maps keyed by row and column packed into one number, with a
 * cell's refusal, kind and shown text in maps beside them. Reading a cell that was not written, or
 * a row or column below 1, gives an empty text or the plain kind. setCell drops what the other
 * maps hold for its cell, so a refusal, kind or shown text must be set after it. The free
 * functions build the WorkbookText values that carry these parts together.
 */
#include "ui/grids/spreadsheet/WorkbookSheet.h"

#include "framework/documents/ValueText.h"
#include "framework/util/UnheldText.h"

const std::string& WorkbookSheet::cell(int32_t row, int32_t col) const {
    // Static, so that the reference given back for a cell not written stays valid after the call.
    static const std::string none;
    if (row < 1 || col < 1)
        return none;
    auto found = cells_.find(keyOf(row, col));
    return found == cells_.end() ? none : found->second;
}

const std::string& WorkbookSheet::textOf(const std::map<uint64_t, std::string>& texts, int32_t row,
                                         int32_t col) {
    static const std::string none;
    if (texts.empty() || row < 1 || col < 1)
        return none;
    auto found = texts.find(keyOf(row, col));
    return found == texts.end() ? none : found->second;
}

void WorkbookSheet::setTextOf(std::map<uint64_t, std::string>& texts, int32_t row, int32_t col,
                              std::string text) {
    // An empty text adds no entry and leaves one already there as it is; setCell is what removes
    // it.
    if (row >= 1 && col >= 1 && !text.empty())
        texts[keyOf(row, col)] = std::move(text);
}

const std::string& WorkbookSheet::refusal(int32_t row, int32_t col) const {
    return textOf(refusals_, row, col);
}

void WorkbookSheet::setRefusal(int32_t row, int32_t col, std::string reason) {
    setTextOf(refusals_, row, col, std::move(reason));
}

const std::string& WorkbookSheet::shown(int32_t row, int32_t col) const {
    return textOf(shown_, row, col);
}

void WorkbookSheet::setShown(int32_t row, int32_t col, std::string text) {
    setTextOf(shown_, row, col, std::move(text));
}

WorkbookCellKind WorkbookSheet::kind(int32_t row, int32_t col) const {
    if (kinds_.empty() || row < 1 || col < 1)
        return WorkbookCellKind::plain;
    auto found = kinds_.find(keyOf(row, col));
    return found == kinds_.end() ? WorkbookCellKind::plain : found->second;
}

void WorkbookSheet::setKind(int32_t row, int32_t col, WorkbookCellKind kind) {
    if (row < 1 || col < 1)
        return;
    // Plain is stored as no entry at all, which kind() answers as plain.
    if (kind == WorkbookCellKind::plain)
        kinds_.erase(keyOf(row, col));
    else
        kinds_[keyOf(row, col)] = kind;
}

int32_t WorkbookSheet::nextRow(int32_t row) const {
    // No cell has column 0, so this key sorts before the row's first cell. With cells in rows 2
    // and 7, a start at 3 gives 7 and a start at 8 gives 0.
    auto found = cells_.lower_bound(keyOf(row < 1 ? 1 : row, 0));
    return found == cells_.end() ? 0 : static_cast<int32_t>(found->first >> 32);
}

void WorkbookSheet::setCell(int32_t row, int32_t col, std::string text) {
    if (row < 1 || col < 1)
        return;
    refusals_.erase(keyOf(row, col));
    kinds_.erase(keyOf(row, col));
    shown_.erase(keyOf(row, col));
    if (text.empty())
        cells_.erase(keyOf(row, col));
    else
        cells_[keyOf(row, col)] = std::move(text);
}

std::string workbookColumnName(int32_t col) {
    std::string name;
    // Letters come from last to first, with 1 taken off because no letter stands for zero: 28
    // gives B (27 % 26 = 1), then 1 gives A, so "AB". A column below 1 gives an empty name.
    for (int64_t n = col; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

WorkbookText workbookText(std::string_view utf8) {
    ZEFA::CheckedText checked = ZEFA::utf8ToCp1251Checked(utf8);
    if (checked.held())
        return WorkbookText(std::move(checked.text));
    // The text stays readable for messages, while the refusal keeps it out of tables.
    WorkbookText text(ZEFA::cp1251WithReferences(utf8));
    text.refusal = ZEFA::unheldReason(utf8, *checked.unheld);
    return text;
}

WorkbookText workbookBoolean(bool value) {
    WorkbookText text(value ? "TRUE" : "FALSE");
    text.kind = WorkbookCellKind::boolean;
    return text;
}

WorkbookText workbookDate(std::string number) {
    WorkbookText text(std::move(number));
    text.kind = WorkbookCellKind::date;
    return text;
}

WorkbookText workbookError(std::string_view code) {
    // A refusal set here is replaced below, so the error itself is the reason given.
    WorkbookText text = workbookText(code);
    text.refusal = "the cell holds the error \"" + ZEFA::shownValueText(text.text) +
                   "\", which is no value a table reads";
    return text;
}

WorkbookText workbookFormulaWithoutValue(std::string_view formula) {
    // With an empty formula the text is still "=", so setCell keeps the cell instead of erasing
    // it.
    WorkbookText text = workbookText("=" + std::string(formula));
    text.refusal = (formula.empty() ? std::string("a formula is")
                                    : "the formula \"" + ZEFA::shownValueText(text.text) + "\" is") +
                   " stored without its value, and an import reads only the values a workbook stores";
    return text;
}

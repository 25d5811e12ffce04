#include "ui/grids/spreadsheet/WorkbookSheet.h"

#include "framework/util/UnheldText.h"

const std::string& WorkbookSheet::cell(int32_t row, int32_t col) const {
    static const std::string none;
    if (row < 1 || col < 1)
        return none;
    auto found = cells_.find(keyOf(row, col));
    return found == cells_.end() ? none : found->second;
}

const std::string& WorkbookSheet::unheld(int32_t row, int32_t col) const {
    static const std::string none;
    if (unheld_.empty() || row < 1 || col < 1)
        return none;
    auto found = unheld_.find(keyOf(row, col));
    return found == unheld_.end() ? none : found->second;
}

void WorkbookSheet::setUnheld(int32_t row, int32_t col, std::string reason) {
    if (row >= 1 && col >= 1 && !reason.empty())
        unheld_[keyOf(row, col)] = std::move(reason);
}

int32_t WorkbookSheet::nextRow(int32_t row) const {
    auto found = cells_.lower_bound(keyOf(row < 1 ? 1 : row, 0));
    return found == cells_.end() ? 0 : static_cast<int32_t>(found->first >> 32);
}

void WorkbookSheet::setCell(int32_t row, int32_t col, std::string text) {
    if (row < 1 || col < 1)
        return;
    unheld_.erase(keyOf(row, col));
    if (text.empty())
        cells_.erase(keyOf(row, col));
    else
        cells_[keyOf(row, col)] = std::move(text);
}

std::string workbookColumnName(int32_t col) {
    std::string name;
    for (int64_t n = col; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

WorkbookText workbookText(std::string_view utf8) {
    ZEFA::CheckedText checked = ZEFA::utf8ToCp1251Checked(utf8);
    if (checked.held())
        return WorkbookText(std::move(checked.text));
    WorkbookText text(ZEFA::cp1251WithReferences(utf8));
    text.unheld = ZEFA::unheldReason(utf8, *checked.unheld);
    return text;
}

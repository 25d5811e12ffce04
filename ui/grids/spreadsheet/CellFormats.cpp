#include "ui/grids/spreadsheet/CellFormats.h"

#include "ui/grids/spreadsheet/WorkbookReader.h"

namespace {

// The built-in formats of dates and times, which a workbook names by number alone: 14 to 22 (dates,
// times, both) and 45 to 47 (minutes and seconds); in Chinese, Japanese and Korean 27 to 36 and 50 to 58
// (dates, of an era too, and times); in Thai 71 to 81 (dates, times, both).
bool builtInDateFormat(uint32_t format) {
    return (format >= 14 && format <= 22) || (format >= 27 && format <= 36) ||
           (format >= 45 && format <= 47) || (format >= 50 && format <= 58) || (format >= 71 && format <= 81);
}

// The decimals a built-in format shows on every number: 2 ("0.00") shows two; 1 ("0") and the rest none.
uint32_t builtInDecimals(uint32_t format) {
    return format == 2 ? 2 : 0;
}

bool dateLetter(char c) {
    switch (c | 0x20) {
    case 'd':
    case 'm':
    case 'y':
    case 'h':
    case 's':
        return true;
    default:
        return false;
    }
}

// Whether a bracket's text is an elapsed time ("h", "mm", "ss"): its letters all of one of them.
bool elapsedTime(std::string_view text) {
    if (text.empty())
        return false;
    const char first = static_cast<char>(text.front() | 0x20);
    if (first != 'h' && first != 'm' && first != 's')
        return false;
    for (char c : text)
        if ((c | 0x20) != first)
            return false;
    return true;
}

} // namespace

bool formatCodeShowsDate(std::string_view code) {
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            const size_t end = code.find('"', i + 1);
            if (end == std::string_view::npos)
                return false;
            i = end;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i; // the character after it is shown, or fills, or pads
        } else if (c == '[') {
            const size_t end = code.find(']', i + 1);
            if (end == std::string_view::npos)
                return false;
            if (elapsedTime(code.substr(i + 1, end - i - 1)))
                return true;
            i = end; // a colour, a condition or a locale
        } else if (dateLetter(c)) {
            return true;
        }
    }
    return false;
}

uint32_t formatCodeDecimals(std::string_view code) {
    if (code.size() < 3 || code.substr(0, 2) != "0.")
        return 0;
    const std::string_view decimals = code.substr(2);
    return decimals.find_first_not_of('0') == std::string_view::npos ? static_cast<uint32_t>(decimals.size())
                                                                     : 0;
}

std::string numberWithDecimals(const std::string& number, uint32_t decimals) {
    if (number.find_first_not_of("-0123456789.") != std::string::npos)
        return {};
    const size_t point = number.find('.');
    const size_t shown = point == std::string::npos ? 0 : number.size() - point - 1;
    if (shown >= decimals)
        return {};
    return number + (point == std::string::npos ? "." : "") + std::string(decimals - shown, '0');
}

void CellFormats::addFormat(uint32_t format, std::string_view code) {
    countOne();
    ownFormats_[format] = {formatCodeShowsDate(code), formatCodeDecimals(code)};
}

void CellFormats::addStyle(uint32_t format) {
    countOne();
    styles_.push_back(format);
}

void CellFormats::countOne() {
    if (++count_ > WORKBOOK_MAX_CELLS)
        throw WorkbookFailure(3, "more cell styles and number formats than a workbook may hold");
}

WorkbookText CellFormats::numberCell(uint32_t style, std::string number) const {
    const Shown shown = style < styles_.size() ? formatShows(styles_[style]) : Shown{};
    if (shown.date)
        return workbookDate(std::move(number));
    WorkbookText cell(number);
    cell.shown = numberWithDecimals(number, shown.decimals);
    return cell;
}

CellFormats::Shown CellFormats::formatShows(uint32_t format) const {
    const auto own = ownFormats_.find(format);
    return own != ownFormats_.end() ? own->second : Shown{builtInDateFormat(format), builtInDecimals(format)};
}

#include "ui/grids/spreadsheet/CellFormats.h"

#include "ui/grids/spreadsheet/WorkbookReader.h"

namespace {

// The built-in formats of dates and times, which a workbook names by number alone: 14 to 22 (dates,
// times, both) and 45 to 47 (minutes and seconds).
bool builtInDateFormat(uint32_t format) {
    return (format >= 14 && format <= 22) || (format >= 45 && format <= 47);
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

void CellFormats::addFormat(uint32_t format, std::string_view code) {
    countOne();
    ownFormats_[format] = formatCodeShowsDate(code);
}

void CellFormats::addStyle(uint32_t format) {
    countOne();
    styles_.push_back(format);
}

void CellFormats::countOne() {
    if (++count_ > WORKBOOK_MAX_CELLS)
        throw WorkbookFailure(3, "more cell styles and number formats than a workbook may hold");
}

bool CellFormats::showsDate(uint32_t style) const {
    return style < styles_.size() && formatShowsDate(styles_[style]);
}

bool CellFormats::formatShowsDate(uint32_t format) const {
    const auto own = ownFormats_.find(format);
    return own != ownFormats_.end() ? own->second : builtInDateFormat(format);
}

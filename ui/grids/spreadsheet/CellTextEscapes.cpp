#include "ui/grids/spreadsheet/CellTextEscapes.h"

#include "framework/documents/ValueText.h"
#include "framework/util/Escape.h"
#include "ui/grids/spreadsheet/Utf16Text.h"

namespace {

constexpr size_t escapeLength = 7; // "_x000D_"

// Whether "_x" and four hexadecimal digits begin at `at`, the escape's last "_" left unchecked.
bool escapeBeginsAt(std::string_view text, size_t at, char32_t* unit = nullptr) {
    if (at + escapeLength > text.size() || text[at] != '_' || text[at + 1] != 'x')
        return false;
    char32_t value = 0;
    for (size_t i = at + 2; i < at + 6; ++i) {
        const int digit = ZEFA::hexDigit(text[i]);
        if (digit < 0)
            return false;
        value = value << 4 | static_cast<char32_t>(digit);
    }
    if (unit)
        *unit = value;
    return true;
}

// Whether the writer's library writes the character as an escape, which begins with "_": a carriage
// return, or a character XML cannot hold.
bool writtenAsEscape(char c) {
    return c == '\r' || ZEFA::forbiddenInXml(c);
}

} // namespace

std::string unescapedCellText(std::string_view utf8) {
    if (utf8.find("_x") == std::string_view::npos)
        return std::string(utf8);
    std::string text;
    std::u16string units; // of the escapes in a row, read together so that a surrogate pair stays one
    for (size_t i = 0; i < utf8.size();) {
        char32_t unit = 0;
        if (escapeBeginsAt(utf8, i, &unit) && utf8[i + escapeLength - 1] == '_') {
            units += static_cast<char16_t>(unit);
            i += escapeLength;
            continue;
        }
        if (!units.empty()) {
            text += utf8Of(units);
            units.clear();
        }
        text += utf8[i++];
    }
    return text + utf8Of(units);
}

std::string underscoresEscaped(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (escapeBeginsAt(utf8, i) &&
            (utf8[i + escapeLength - 1] == '_' || writtenAsEscape(utf8[i + escapeLength - 1])))
            text += "_x005F_";
        else
            text += utf8[i];
    }
    return text;
}

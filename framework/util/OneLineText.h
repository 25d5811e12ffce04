#pragma once
// A name is one line: it holds no tab and no line break. The rule of the cell editors, which refuse
// such a character as it comes in, and of the imports, which refuse a cell that would bring one (or
// another control character, which no file keeps).

#include <cstddef>
#include <string>
#include <string_view>

namespace ZEFA {

// Whether the character is a tab or a line break (line feed, vertical tab, form feed, carriage return).
constexpr bool breaksLine(char32_t c) {
    return c >= U'\t' && c <= U'\r';
}

// Where the text's first tab or line break stands; npos when it holds none.
size_t firstTabOrLineBreak(std::string_view text);

// The character as a message names it: "a tab (U+0009)", "a line break (U+000A)".
std::string tabOrLineBreakName(char32_t c);

// Where the text's first control character that is neither a tab nor a line break stands (one XML cannot
// hold, which a task file writes as "?"); npos when it holds none.
size_t firstControlCharacter(std::string_view text);

// The character as a message names it: "a control character (U+0007)".
std::string controlCharacterName(char32_t c);

// Why the text can be no name: "it holds a line break (U+000A), which a name cannot hold: a name is
// one line"; empty when it is one line.
std::string oneLineFault(std::string_view text);

} // namespace ZEFA

/*
 * Finds the characters that keep a text from being a one-line name and words them for messages.
 * The searches return a byte position or npos, and oneLineFault joins search and wording into a
 * reason, empty when there is none.
 */
#include "framework/util/OneLineText.h"

#include "framework/util/Escape.h"

#include <algorithm>
#include <cstdio>

namespace ZEFA {

size_t firstTabOrLineBreak(std::string_view text) {
    const auto found = std::find_if(text.begin(), text.end(),
                                    [](char c) { return breaksLine(static_cast<unsigned char>(c)); });
    return found == text.end() ? std::string_view::npos : static_cast<size_t>(found - text.begin());
}

namespace {

// "U+0009"
std::string codeText(char32_t c) {
    // Four digits are a minimum, not a limit: the longest result, "U+" with eight digits, still
    // fits with its terminator.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

} // namespace

std::string tabOrLineBreakName(char32_t c) {
    return std::string(c == U'\t' ? "a tab" : "a line break") + " (" + codeText(c) + ")";
}

size_t firstControlCharacter(std::string_view text) {
    // 0x7F is not found, since forbiddenInXml covers only codes below 0x20.
    const auto found = std::find_if(text.begin(), text.end(), forbiddenInXml);
    return found == text.end() ? std::string_view::npos : static_cast<size_t>(found - text.begin());
}

std::string controlCharacterName(char32_t c) {
    return "a control character (" + codeText(c) + ")";
}

std::string oneLineFault(std::string_view text) {
    const size_t at = firstTabOrLineBreak(text);
    // An empty text ends here too, so it counts as one line.
    if (at == std::string_view::npos)
        return {};
    return "it holds " + tabOrLineBreakName(static_cast<unsigned char>(text[at])) +
           ", which a name cannot hold: a name is one line";
}

} // namespace ZEFA

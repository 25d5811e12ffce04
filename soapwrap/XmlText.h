#pragma once
// Checks that a text can be an XML 1.0 character content: valid UTF-8 of allowed characters only.

#include <string_view>

namespace lumtra {

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates) and every character is one
// that XML 1.0 allows (tab, line feed, carriage return, U+0020-U+D7FF, U+E000-U+FFFD, U+10000-U+10FFFF).
bool isXmlText(std::string_view text);

} // namespace lumtra

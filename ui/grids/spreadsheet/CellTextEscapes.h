#pragma once
// A workbook's texts hold characters as escapes: "_x", four hexadecimal digits of a UTF-16 code unit and
// "_" ("_x000D_" a carriage return); an underscore that would begin one otherwise is itself "_x005F_".

#include <string>
#include <string_view>

// The UTF-8 text with its escapes read (digits in either case; a surrogate pair as one character, a lone
// surrogate as U+FFFD); a text without one stays as it is.
std::string unescapedCellText(std::string_view utf8);

// The UTF-8 text with each underscore that would read as an escape's written as "_x005F_", the text's
// control characters left to the writer's library, which writes them as escapes.
std::string underscoresEscaped(std::string_view utf8);

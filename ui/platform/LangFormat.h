#pragma once
// printf formats that come from language texts: the language's format is used only when it takes the
// same arguments as the built-in one, so a bad translation never reads a missing or mistyped argument.

#include <cstddef>
#include <string>

// The longest text a language format gives.
constexpr size_t LANG_TEXT_LIMIT = 1023;

// Formats the arguments with `languageFormat` when it takes the same arguments as `builtInFormat`, else
// with `builtInFormat`; numbers in the "C" locale; at most LANG_TEXT_LIMIT characters.
std::string formatLangText(const std::string& languageFormat, const char* builtInFormat, ...)
    __attribute__((format(printf, 2, 3)));

// The same without a length limit, for texts that carry whole messages of others.
std::string formatLangTextWhole(const std::string& languageFormat, const char* builtInFormat, ...)
    __attribute__((format(printf, 2, 3)));

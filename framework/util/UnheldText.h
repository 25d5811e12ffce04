#pragma once
// How a refusal names a text that windows-1251 cannot hold. Messages are windows-1251 (HTML where
// they are shown), so each character that code page lacks is written as a numeric character reference
// ("&#252;"), which a message box shows as the character itself.

#include "framework/util/TextConverter.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ZEFA {

// The UTF-8 text in windows-1251, each character it lacks as a numeric reference.
std::string cp1251WithReferences(std::string_view utf8);

// Why the text is refused: "\"S&#252;d\" holds \"&#252;\" (U+00FC), which windows-1251 cannot hold".
// A long text is quoted by the 60 characters around the one it cannot hold, "..." where it is cut, its
// control characters shown (controlsShown).
std::string unheldReason(std::string_view utf8, const UnheldCharacter& unheld);

// The length of the numeric reference of a character windows-1251 lacks (as cp1251WithReferences
// writes it: "&#", at most 8 digits, ";") that begins at byte `at` of the windows-1251 text, its code
// to `code`; 0 when none begins there.
size_t unheldReferenceLength(std::string_view cp1251, size_t at, char32_t* code = nullptr);

// The windows-1251 text escaped for HTML, the numeric references of characters windows-1251 lacks
// (those cp1251WithReferences writes) kept, so that they show as the characters.
std::string htmlEscapeKeepingUnheld(std::string_view cp1251);

} // namespace ZEFA

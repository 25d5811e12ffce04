#pragma once
// UTF-16 text of a workbook (a binary sheet's strings, an .xlsx part written in UTF-16) as UTF-8.

#include <optional>
#include <string>
#include <string_view>

// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string utf8Of(const std::u16string& text);

// An XML part whose first bytes show UTF-16 (a byte-order mark, or "<?" in either byte order) as
// UTF-8, its XML declaration left out so that a reader takes it as UTF-8; nothing for any other part
// (UTF-32's mark, which begins as UTF-16's, included).
std::optional<std::string> utf8OfUtf16Part(std::string_view bytes);

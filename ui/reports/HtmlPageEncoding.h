#pragma once
// A report page as it is written to a file: UTF-8, with a charset declaration that says so, so that any
// browser shows the names as the preview does.

#include <string>
#include <string_view>

// The windows-1251 page in UTF-8. Every charset the page declares (a meta element's "charset", also in
// its "content", and the encoding of a leading XML declaration) becomes "utf-8"; a page whose meta
// elements declare none gets `<meta charset="utf-8">` at the start of its head, else after its leading
// XML declaration, doctype and html tag, else at its very start.
std::string utf8HtmlPage(std::string_view cp1251Page);

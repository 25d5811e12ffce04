#pragma once
// Markup escaping in one place: HTML text and attribute values, XML attribute values, and the
// reference table the XML text writer builds its libxml2-compatible forms on.

#include <string>
#include <string_view>

namespace ZEFA {

// The reference that stands for c in markup, or null when c stays as it is: & < > always, the
// double quote when `quote`, the apostrophe when `apostrophe` is not null (as that reference).
const char* markupReference(char c, bool quote, const char* apostrophe);

// Text for HTML, in text or in an attribute of either quote: & < > " ' replaced (' as "&#39;").
std::string htmlEscape(std::string_view text);

// A text as a note or a message quotes it: each control character (below 0x20, and 0x7F) as an escape,
// "\t", "\n", "\r", or "\x" and two hexadecimal digits, so that a line break shows as one, never as a
// blank. Bytes from 0x80 stay, so the text may be windows-1251 or UTF-8.
std::string controlsShown(std::string_view text);

// Control characters XML 1.0 allows nowhere (all below 0x20 but tab, line feed and return).
inline bool forbiddenInXml(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// An XML attribute value of either quote: & < > " ' replaced (' as "&apos;"), control characters XML
// forbids as '?'.
std::string xmlAttributeEscape(std::string_view text);
// The same appended to `out`.
void appendXmlAttributeEscaped(std::string& out, std::string_view text);

} // namespace ZEFA

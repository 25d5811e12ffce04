/*
 * Replaces the characters that markup or a quoted message cannot carry as they are. One function
 * picks the reference for a character; the HTML and XML escapers both ask it, and differ in the
 * apostrophe's form and in the treatment of control characters. The work goes byte by byte, and
 * bytes from 0x80 pass unchanged, so multi-byte text survives.
 */
#include "framework/util/Escape.h"

#include <array>

namespace ZEFA {

namespace {
// Appends text with each markup character replaced by its reference and every other character as
// `other` maps it.
template <class Other>
std::string escaped(std::string_view text, bool quote, const char* apostrophe, Other other) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (const char* reference = markupReference(c, quote, apostrophe))
            out += reference;
        else
            out += other(c);
    }
    return out;
}
} // namespace

const char* markupReference(char c, bool quote, const char* apostrophe) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return quote ? "&quot;" : nullptr;
    case '\'':
        // The caller's own pointer comes back, so it must outlive the use of the result; null
        // leaves the apostrophe as it is.
        return apostrophe;
    default:
        return nullptr;
    }
}

std::string htmlEscape(std::string_view text) {
    return escaped(text, true, "&#39;", [](char c) { return c; });
}

std::string controlsShown(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 would be negative, compare below 0x20 and be
        // escaped as a control character.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            shown += c;
            continue;
        }
        static constexpr char hex[] = "0123456789ABCDEF";
        switch (c) {
        case '\t':
            shown += "\\t";
            break;
        case '\n':
            shown += "\\n";
            break;
        case '\r':
            shown += "\\r";
            break;
        default:
            shown += "\\x";
            // High digit first: 0x1B gives 1 and then B, so "\x1B".
            shown += hex[u >> 4];
            shown += hex[u & 0xF];
        }
    }
    return shown;
}

std::string xmlAttributeEscape(std::string_view text) {
    std::string out;
    appendXmlAttributeEscaped(out, text);
    return out;
}

void appendXmlAttributeEscaped(std::string& out, std::string_view text) {
    // Most names need nothing replaced: they are copied whole.
    // The characters an attribute value changes, one flag per byte.
    static const auto changed = [] {
        // Built once, at the first call, by the same two tests the loop below applies, so the fast
        // scan and the replacement agree on which bytes change.
        std::array<bool, 256> table{};
        for (int c = 0; c < 256; ++c)
            table[static_cast<size_t>(c)] =
                markupReference(static_cast<char>(c), true, "&apos;") != nullptr ||
                forbiddenInXml(static_cast<char>(c));
        return table;
    }();
    // Length of the prefix that needs no change: for "a&b" it is 1, so "a" is copied whole and the
    // loop writes "&amp;" and "b".
    size_t plain = 0;
    while (plain < text.size() && !changed[static_cast<unsigned char>(text[plain])])
        ++plain;
    out.append(text.substr(0, plain));
    for (char c : text.substr(plain)) {
        if (const char* reference = markupReference(c, true, "&apos;"))
            out += reference;
        else
            out += forbiddenInXml(c) ? '?' : c;
    }
}

} // namespace ZEFA

#include "framework/util/Escape.h"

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
        return apostrophe;
    default:
        return nullptr;
    }
}

std::string htmlEscape(std::string_view text) {
    return escaped(text, true, "&#39;", [](char c) { return c; });
}

bool forbiddenInXml(char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

std::string xmlAttributeEscape(std::string_view text) {
    return escaped(text, true, "&apos;", [](char c) { return forbiddenInXml(c) ? '?' : c; });
}

} // namespace ZEFA

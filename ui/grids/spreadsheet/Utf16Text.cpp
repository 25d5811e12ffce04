/*
 * Byte order is settled from a part's opening bytes, the bytes are paired into 16-bit units, and
 * the units are then encoded as UTF-8; no state is kept between calls.
 */
#include "ui/grids/spreadsheet/Utf16Text.h"

#include <cstdint>

std::string utf8Of(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        // A high and a low surrogate make one code point, and ++i consumes the low one: D83D DE00
        // gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+0416 becomes D0 96: the upper five bits, then the lower six.
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::optional<std::string> utf8OfUtf16Part(std::string_view bytes) {
    // substr clamps, so input shorter than the head compares unequal.
    auto starts = [&](std::string_view head) { return bytes.substr(0, head.size()) == head; };
    bool little = false;
    // The length is given because the literal holds NULs, which would otherwise end it.
    if (starts(std::string_view("\xFF\xFE\0\0", 4)))
        return std::nullopt; // UTF-32's mark, which begins as UTF-16's
    size_t first = 0;
    if (starts("\xFF\xFE")) {
        little = true;
        first = 2;
    } else if (starts("\xFE\xFF")) {
        first = 2;
    } else if (starts(std::string_view("<\0?\0", 4))) {
        // Without a mark, `first` stays 0, so the "<" is kept as text.
        little = true;
    } else if (!starts(std::string_view("\0<\0?", 4))) {
        return std::nullopt;
    }
    std::u16string units;
    units.reserve((bytes.size() - first) / 2);
    // An odd last byte has no partner and is dropped.
    for (size_t i = first; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(little ? a | b << 8 : a << 8 | b);
    }
    std::string text = utf8Of(units);
    // The declaration names UTF-16, which the text no longer is.
    if (text.rfind("<?xml", 0) == 0)
        if (const size_t end = text.find("?>"); end != std::string::npos)
            text.erase(0, end + 2);
    // A declaration that never closes is left in place.
    return text;
}

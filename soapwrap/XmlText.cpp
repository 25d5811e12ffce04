/*
 * Decodes UTF-8 by hand, one character at a time, and stops at the first byte or code point that
 * XML 1.0 does not allow. Empty text passes.
 */
#include "soapwrap/XmlText.h"

#include <cstdint>

namespace lumtra {

namespace {

bool isXmlChar(uint32_t c) {
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    return c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

} // namespace

bool isXmlText(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char b = *p;
        if (b < 0x80) {
            if (b < 0x20 && !isXmlChar(b))
                return false;
            ++p;
            continue;
        }
        int extra;
        uint32_t c;
        // The smallest value that needs this many bytes: C0 AF decodes to 0x2F, below 0x80, and is
        // refused as overlong.
        uint32_t least;
        if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // The lead byte counts in end - p: E2 82 at the end leaves 2 bytes where 3 are needed, and
        // is refused before p[2] is read.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if (!isContinuation(p[i]))
                return false;
            // E2 82 AC gives 2, then 0x82, then 0x20AC.
            c = (c << 6) | (p[i] & 0x3F);
        }
        // Surrogates fall outside the allowed ranges, so isXmlChar refuses them too.
        if (c < least || !isXmlChar(c))
            return false;
        p += extra + 1;
    }
    return true;
}

} // namespace lumtra

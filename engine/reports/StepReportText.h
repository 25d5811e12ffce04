#pragma once
// Number texts of the step report: plain decimals, HTML colours and packing qualities.

#include "framework/util/CLocale.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace ZEFA::KBX::steptext {

// "%d".
inline std::string decimal(int32_t value) {
    char digits[16];
    auto done = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, done.ptr);
}

// "#%06X" of a colour number.
inline std::string color(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(value));
    return text;
}

// "%.2f%%" of the ratio times 100 in the "C" locale; "non" below 0 or not a number.
inline std::string quality(double q) {
    if (std::isnan(q) || q < 0.0)
        return "non";
    return ZEFA::formatC("%.2f%%", q * 100.0);
}

} // namespace ZEFA::KBX::steptext

/*
 * Writes a double as its shortest round-trip text, trying fixed notation first.
 */
#include "framework/util/RealText.h"

#include <charconv>

namespace ZEFA {

std::string shortestRealText(double value) {
    // Catches negative zero too, which to_chars would write as "-0".
    if (value == 0)
        return "0";
    char buffer[64];
    // 1e+300 needs 301 digits, overruns the 24 characters and falls through.
    auto fixed = std::to_chars(buffer, buffer + 24, value, std::chars_format::fixed);
    if (fixed.ec == std::errc())
        return std::string(buffer, fixed.ptr);
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

} // namespace ZEFA

#include "framework/util/CLocale.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace ZEFA {

locale_t classicLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

CLocaleScope::CLocaleScope() : previous_(uselocale(classicLocale())) {}

CLocaleScope::~CLocaleScope() {
    if (previous_)
        uselocale(previous_);
}

std::string formatC(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = formatCv(format, args);
    va_end(args);
    return result;
}

std::string formatCv(const char* format, va_list args) {
    CLocaleScope c;
    char small[128];
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    std::string result;
    if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
        result.assign(small, n);
    } else if (n >= 0) {
        std::vector<char> big(static_cast<size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, again);
        result.assign(big.data(), n);
    }
    va_end(again);
    return result;
}

namespace {

// The digits of |value| x 10^precision rounded to the nearest whole number, ties to even, as printf
// rounds the exact binary value; false where the exact product does not fit the arithmetic used here.
// to_chars gives the same digits, but at about twice the instructions: 2 % of a fast run's engine.
bool scaledDigits(double value, int precision, uint64_t& scaled) {
    static constexpr uint64_t powers[10] = {1,      10,      100,      1000,      10000,
                                            100000, 1000000, 10000000, 100000000, 1000000000};
    if (precision < 0 || precision > 9 || !std::isfinite(value))
        return false;
    const auto bits = std::bit_cast<uint64_t>(value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    // |value| = mantissa x 2^exponent exactly.
    const uint64_t mantissa = biased == 0 ? fraction : fraction | (uint64_t{1} << 52);
    const int exponent = (biased == 0 ? 1 : biased) - 1075;
    if (exponent > -20)
        return false; // 2^33 and more: left to the general path
    __extension__ using Wide = unsigned __int128;
    const Wide product = static_cast<Wide>(mantissa) * powers[precision];
    const int shift = -exponent;
    if (shift >= 127) {
        scaled = 0; // below 2^-74: every digit shown is 0
        return true;
    }
    const Wide whole = product >> shift;
    const Wide rest = product - (whole << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    scaled = static_cast<uint64_t>(whole) + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
    return true;
}

// What the exact digits do not take: to_chars (exact too) straight into `out`, with room for the 309
// digits of the largest double, its sign and point and the precision (6 for a negative one, as printf).
void appendFixedByToChars(std::string& out, double value, int precision, int width) {
    const size_t start = out.size();
    out.resize(start + 312 + static_cast<size_t>(std::max(precision, 6)));
    const std::to_chars_result r = std::to_chars(out.data() + start, out.data() + out.size(), value,
                                                 std::chars_format::fixed, precision);
    out.resize(static_cast<size_t>(r.ptr - out.data()));
    const size_t length = out.size() - start;
    if (length < static_cast<size_t>(std::max(width, 0)))
        out.insert(start, static_cast<size_t>(width) - length, ' ');
}

} // namespace

void appendFixed(std::string& out, double value, int precision, int width) {
    uint64_t scaled = 0;
    if (!scaledDigits(value, precision, scaled)) {
        appendFixedByToChars(out, value, precision, width);
        return;
    }
    // Digits from the last: the fraction's, the point, the whole part's, the sign.
    char digits[32];
    char* const end = digits + sizeof digits;
    char* at = end;
    for (int k = 0; k < precision; ++k, scaled /= 10)
        *--at = static_cast<char>('0' + scaled % 10);
    if (precision > 0)
        *--at = '.';
    do {
        *--at = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    } while (scaled != 0);
    if (std::signbit(value))
        *--at = '-';
    const auto length = static_cast<int>(end - at);
    if (length < width)
        out.append(static_cast<size_t>(width - length), ' ');
    out.append(at, end);
}

} // namespace ZEFA

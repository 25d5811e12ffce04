// Fixed-point numbers written without printf read as printf writes them in the "C" locale, whatever
// locale the thread has: ties, rounding across a digit, signs, huge and tiny values and the widths.
#include "framework/util/CLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

using namespace ZEFA;

namespace {

std::string printed(double value, int precision, int width) {
    char text[512];
    std::snprintf(text, sizeof text, "%*.*f", width, precision, value);
    return text;
}

TEST(CLocaleTest, AppendFixedWritesWhatPrintfWrites) {
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             0.5,
                             1.0 / 3,
                             2.0 / 3,
                             0.125,
                             0.0000005,
                             0.0000015,
                             0.9999995,
                             99.995,
                             100.0,
                             -12.345678,
                             1e-300,
                             123456789.123456789,
                             1e300,
                             -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    const int formats[][2] = {{6, 0}, {2, 7}, {0, 0}, {2, 0}, {6, 12}, {17, 30}, {120, 0}, {-1, 9}};
    for (double value : values)
        for (const auto& f : formats) {
            std::string out = "x";
            appendFixed(out, value, f[0], f[1]);
            EXPECT_EQ(out, "x" + printed(value, f[0], f[1])) << value << " %" << f[1] << "." << f[0] << "f";
        }
    // Every percentage of a progress line, as the log writes it.
    for (int k = 0; k <= 100000; ++k) {
        const double value = k / 1000.0;
        std::string out;
        appendFixed(out, value, 2, 7);
        ASSERT_EQ(out, printed(value, 2, 7)) << value;
    }
    // Values of every magnitude the exact path takes and beyond it, at each precision it takes.
    std::mt19937_64 bits(20261219);
    for (int k = 0; k < 200000; ++k) {
        const double value =
            std::ldexp(static_cast<double>(bits() >> 11), static_cast<int>(bits() % 110) - 120);
        const int precision = static_cast<int>(bits() % 10);
        std::string out;
        appendFixed(out, k % 2 ? -value : value, precision);
        ASSERT_EQ(out, printed(k % 2 ? -value : value, precision, 0)) << value << " " << precision;
    }
    // Exact ties round to even, as printf does.
    for (double tie : {0.5, 1.5, 2.5, 0.125, 0.375, 1.0625, 2.0000005})
        for (int precision : {0, 1, 2, 3, 6}) {
            std::string out;
            appendFixed(out, tie, precision);
            EXPECT_EQ(out, printed(tie, precision, 0)) << tie << " " << precision;
        }
    std::string nan;
    appendFixed(nan, std::nan(""), 6);
    EXPECT_EQ(nan, printed(std::nan(""), 6, 0));
}

TEST(CLocaleTest, AppendFixedKeepsThePointUnderADecimalCommaLocale) {
    locale_t comma = newlocale(LC_NUMERIC_MASK, "ru_RU.UTF-8", static_cast<locale_t>(0));
    if (!comma)
        comma = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (!comma)
        GTEST_SKIP() << "no locale with a decimal comma";
    const locale_t previous = uselocale(comma);
    std::string out;
    appendFixed(out, 0.25, 6);
    uselocale(previous);
    freelocale(comma);
    EXPECT_EQ(out, "0.250000");
}

} // namespace

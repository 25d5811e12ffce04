// Formatting of integers, floating numbers and dates by the suffix of a tag.
#include "engine/reports/ReportBase.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>

using ZEFA::KBX::ReportBase;

namespace {

// One tag and the integer it is given. The text holds the variable name with its suffix, and the
// table below formats every row for the name "index".
struct LongCase {
    std::string text;
    int32_t value;
    std::string expected;
};

// Pins the suffix grammar: one operator, one constant, and whatever follows is ignored. With 255,
// "index+1h" gives 256 in decimal, because the h comes after a constant; "indexh+1" gives FF,
// because the h comes first and ends the suffix. A missing or unreadable constant and a division
// by zero leave the value as it was. Quotient and remainder truncate toward zero, so -7/2 is -3
// and -7%3 is -1.
TEST(FormatTest, IntegersBySuffix) {
    const std::vector<LongCase> cases = {
        {"index", 4, "4"},
        {"index+1", 4, "5"},
        {"index-1", 4, "3"},
        {"index*3", 4, "12"},
        {"index/3", 4, "1"},
        {"index%3", 4, "1"},
        {"index/0", 4, "4"},
        {"index+0", 4, "4"},
        {"index+x", 4, "4"},
        {"index-", 4, "4"},
        {"index ", 4, "4"},
        {"index-2", -7, "-9"},
        {"index%3", -7, "-1"},
        {"index/2", -7, "-3"},
        {"indexh", 255, "FF"},
        {"indexH", 255, "FF"},
        {"indexh+1", 255, "FF"},
        {"index+1h", 255, "256"},
        {"indexh", -1, "FFFFFFFF"},
        {"indexH", -1, "FFFFFFFF"},
        {"index+ 2", 1, "3"},
        {"index+-2", 1, "-1"},
        // Overflow wraps; the quotient and remainder of INT_MIN by -1 do not trap.
        {"index+1", INT_MAX, "-2147483648"},
        {"index*2", INT_MIN, "0"},
        {"index-1", INT_MIN, "2147483647"},
        {"index/-1", INT_MIN, "-2147483648"},
        {"index%-1", INT_MIN, "0"},
        {"index/-1", 5, "-5"},
        // The constant is clamped to the 32-bit range.
        {"index+99999999999", 0, "2147483647"},
        {"index-99999999999", -1, "-2147483648"},
    };
    // All rows fail at the same source line, so the message adds the tag and value to tell them
    // apart.
    for (const LongCase& c : cases)
        EXPECT_EQ(ReportBase::formatLong(c.text, "index", c.value), c.expected)
            << c.text << " of " << c.value;
}

// There is no value field, since every row is formatted from 12.5.
struct DoubleCase {
    std::string text;
    std::string expected;
};

// The arithmetic comes before the colon and the format after it: "mass*2:.0f" doubles 12.5 and
// then writes 25. Multiplying or dividing by zero leaves the value alone, and % is no operator for
// doubles.
TEST(FormatTest, FloatingNumbersBySuffixWithCheckedFormats) {
    // The format is written in the tag without its leading percent sign, which still counts toward
    // the length. ".1f" and 123 letters make 126 bytes, 127 with the sign, and pass; one more
    // letter makes 128 and falls back to the default.
    const std::vector<DoubleCase> cases = {
        {"mass", "12.500000"},
        {"mass:", "12.500000"},
        {"mass+", "12.500000"},
        {"mass:.2f", "12.50"},
        {"mass:.1f kg", "12.5 kg"},
        {"mass:.1f%%", "12.5%"},
        {"mass:08.2f", "00012.50"},
        {"mass:-8.1f|", "12.5    |"},
        {"mass:+.1lf", "+12.5"},
        {"mass:.3e", "1.250e+01"},
        {"mass:G", "12.5"},
        {"mass*2", "25.000000"},
        {"mass*2:.0f", "25"},
        {"mass/4:.3f", "3.125"},
        {"mass+0.25:.2f", "12.75"},
        {"mass-2.5", "10.000000"},
        {"mass/0", "12.500000"},
        {"mass*0", "12.500000"},
        {"mass%3", "12.500000"},
        {"mass+abc", "12.500000"},
        // Formats that are not one conversion of a double write "%lf".
        {"mass:.2d", "12.500000"},
        {"mass:s", "12.500000"},
        {"mass:n", "12.500000"},
        {"mass:*.2f", "12.500000"},
        {"mass:.2Lf", "12.500000"},
        {"mass:.1f%f", "12.500000"},
        {"mass:.1f %", "12.500000"},
        {"mass:F", "12.500000"},
        // "%%d" holds no conversion: the two characters are written.
        {"mass:%d", "%d"},
        // Widths and precisions above 127, and formats longer than 127 bytes, are refused.
        {"mass:1000f", "12.500000"},
        {"mass:.128f", "12.500000"},
        {"mass:.1f" + std::string(123, 'x'), "12.5" + std::string(123, 'x')},
        {"mass:.1f" + std::string(124, 'x'), "12.500000"},
    };
    for (const DoubleCase& c : cases)
        EXPECT_EQ(ReportBase::formatDouble(c.text, "mass", 12.5), c.expected) << c.text;

    // The largest accepted width pads the number to exactly 127 characters.
    EXPECT_EQ(ReportBase::formatDouble("mass:127f", "mass", 1.0).size(), 127u);
    // 127 decimals behind "1." make 129 characters, so the limit on the format does not cap the
    // result.
    EXPECT_EQ(ReportBase::formatDouble("mass:.127f", "mass", 1.0).size(), 129u);
    // A long number is written whole.
    const std::string big = ReportBase::formatDouble("mass", "mass", 1e300);
    // 1e300 has 301 digits before the point; the point and six decimals add 7.
    EXPECT_EQ(big.size(), 301u + 7u);
    EXPECT_EQ(big.substr(0, 2), "10");
    EXPECT_EQ(big.substr(big.size() - 7), ".000000");
}

TEST(FormatTest, NumbersKeepThePointUnderACommaLocale) {
    testsupport::CommaLocale comma;
    // Without an active comma locale the checks below would pass and prove nothing, so the test
    // stops here.
    ASSERT_TRUE(comma.active) << "no locale with a decimal comma is installed (scripts/setup makes one)";
    EXPECT_EQ(ReportBase::formatDouble("mass", "mass", 12.5), "12.500000");
    // Covers reading as well as writing: a constant cut off at its point would multiply by 2 and
    // give 25 instead of 31.25.
    EXPECT_EQ(ReportBase::formatDouble("mass*2.5:.2f", "mass", 12.5), "31.25");
    // 1.25 lies exactly between two one-decimal values and goes to the even digit, hence 1.2.
    EXPECT_EQ(ReportBase::formatDouble("mass:.1e", "mass", 12.5), "1.2e+01");
    EXPECT_EQ(ReportBase::formatLong("index*1000000", "index", 3), "3000000");
}

// Dates are shown in the machine's local time; these run under UTC.
class DateFormatTest : public ::testing::Test {
protected:
    // The old zone is copied into a string before setenv, which may invalidate the pointer that
    // getenv returned.
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        saved = zone ? zone : "";
        // Tells an unset TZ from an empty one, which would both be saved as "".
        hadZone = zone != nullptr;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed variable before any date is formatted.
        tzset();
    }
    // Puts the environment back for later tests in the same process, removing TZ if it was not set
    // before.
    void TearDown() override {
        if (hadZone)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string saved;
    bool hadZone = false;
};

TEST_F(DateFormatTest, DatesBySuffix) {
    // 1 July 2011, 08:30:05 UTC; the default form writes the day before the month.
    const ZEFA::DateTime t(1309509005);
    EXPECT_EQ(ReportBase::formatDate("create_time", "create_time", t), "01/07/2011-08:30:05");
    EXPECT_EQ(ReportBase::formatDate("create_time:%H:%M:%S", "create_time", t), "08:30:05");
    // A format may follow the name directly, without a colon.
    EXPECT_EQ(ReportBase::formatDate("create_time%Y", "create_time", t), "2011");
    // A zero date counts as no date and gives an empty text even with a format.
    EXPECT_EQ(ReportBase::formatDate("create_time:%Y", "create_time", ZEFA::DateTime(0)), "");
    // The tag must begin with the whole name; a shorter one or one with a different letter gives
    // nothing.
    EXPECT_EQ(ReportBase::formatDate("create", "create_time", t), "");
    EXPECT_EQ(ReportBase::formatDate("create_tame", "create_time", t), "");
    // A text longer than 127 characters is no partial text but none.
    EXPECT_EQ(ReportBase::formatDate("create_time:" + std::string(200, 'x'), "create_time", t), "");
    // Exactly 127 characters still fit.
    EXPECT_EQ(ReportBase::formatDate("create_time:" + std::string(127, 'x'), "create_time", t),
              std::string(127, 'x'));
}

} // namespace

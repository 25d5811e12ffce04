/*
 * Checks the conversion of epoch seconds to local time text and back, the current time in seconds
 * and milliseconds, and the splitting of strings. The conversions depend on the process's time
 * zone, so that test pins one first, and the expected texts hold only while it is in force.
 */
#include "framework/util/TimeUtils.h"
#include "framework/util/CalendarClock.h"
#include "support/FixedClock.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace ZEFA;

namespace {
const char* const fmt = "%d/%m/%Y-%H:%M:%S";
}

TEST(TimeUtilsTest, FormatsLocalTimeAndReadsItBack) {
    testsupport::ScopedTimeZone zone("Europe/Moscow");
    // Zero formats as empty text whatever the format, not as a date in 1970, so it cannot make the
    // round trip below.
    EXPECT_EQ(formatTime(0, fmt), "");
    EXPECT_EQ(formatTime(0, "%Y"), "");
    // 2009-02-13 23:31:30 UTC is 2009-02-14 02:31:30 in Moscow (UTC+3, no summer time in February).
    EXPECT_EQ(formatTime(1234567890, fmt), "14/02/2009-02:31:30");
    EXPECT_EQ(parseTime("14/02/2009-02:31:30", fmt), 1234567890);
    // Summer time of 2010 (UTC+4) and a date before 1970.
    for (int32_t t : {1277942400, 1234567890, -86400 * 365, 2147483647}) {
        std::string text = formatTime(t, fmt);
        // The format always fills 19 characters: 10 for the date, 1 dash and 8 for the time.
        ASSERT_EQ(text.size(), 19u) << text;
        EXPECT_EQ(parseTime(text, fmt), t) << text;
    }
}

TEST(TimeUtilsTest, CurrentTimeIsNow) {
    int32_t now = currentLocalTime();
    EXPECT_NEAR(static_cast<double>(now), static_cast<double>(time(nullptr)), 5.0);
    // The system's calendar clock in milliseconds, to a few of them.
    const auto precise = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    EXPECT_NEAR(static_cast<double>(systemCalendarMillis()), static_cast<double>(precise), 100.0);
    // It reads the replaceable clock.
    testsupport::FixedClock clock(1234567890);
    // The real clock had to be compared before this point, because the fixed one now answers
    // instead.
    EXPECT_EQ(currentLocalTime(), 1234567890);
}

TEST(TimeUtilsTest, SplitsAtEveryDelimiter) {
    struct Case {
        std::string text;
        std::string delimiters;
        std::vector<std::string> pieces;
    };
    // Each delimiter character ends a piece, so n of them give n + 1 pieces, empty ones included:
    // ",ab," has two and gives three.
    const Case cases[] = {
        {"ab,cd", ",", {"ab", "cd"}},
        {"ab,,cd", ",", {"ab", "", "cd"}},
        {",ab,", ",", {"", "ab", ""}},
        {"a;b,c", ",;", {"a", "b", "c"}},
        {"", ",", {""}},
        {"a,b", "", {"a,b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitString(c.text, c.delimiters), c.pieces) << c.text;
}

// Number texts of the documents: written as a "C"-locale stream writes them, read as it reads them.
#include "framework/documents/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>

using namespace ZEFA;

namespace {

// A small deterministic generator of bit patterns and texts.
class ValueSource {
public:
    // Each call stirs the state with three shift-and-XOR steps and returns all 64 bits of it. The
    // sequence is the same on every run, so a failing text or value turns up again at the same
    // round.
    uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // Takes the 64 bits as a double's own bytes instead of scaling them, so subnormals, huge
    // values, infinities and NaNs can all come out. A caller that needs finite values must filter
    // them. The copy through memcpy avoids reading an integer through a pointer to double, which
    // the language does not allow.
    double real() {
        uint64_t bits = next();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

private:
    // Must not start at zero: shifts and XORs of zero give zero, and next() would return it
    // forever.
    uint64_t state_ = 88172645463325252ull;
};

// The reference for writing. A new stream takes the global locale, so the classic one is set
// explicitly; otherwise a changed global locale could bring digit grouping or a decimal comma. The
// stream's default precision is six digits: 1.0 / 3 becomes "0.333333".
template <class T> std::string streamText(T value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// The result of formatNumber bounds the string, so the text in the buffer needs no terminating
// null.
template <class T> std::string formatted(T value) {
    char buffer[64];
    return std::string(buffer, formatNumber(buffer, value));
}

// What a "C"-locale stream extracts from the text: the value, or nothing when it fails.
template <class T> std::optional<T> streamRead(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    T value{};
    // An integer out of range makes the stream store the nearest limit and fail. "32768" read as
    // int16_t therefore gives nothing here, not 32767. Characters after the number do not make it
    // fail: "12abc" gives 12.
    if (!(in >> value))
        return std::nullopt;
    return value;
}

// The counterpart of streamRead, with the same result type, so the two can be compared directly.
// Whatever extractNumber leaves in the value when it fails is dropped and not tested.
template <class T> std::optional<T> extracted(const std::string& text) {
    T value{};
    if (!extractNumber(text, value))
        return std::nullopt;
    return value;
}

} // namespace

TEST(ValueTextTest, NumbersAreWrittenAsAStreamWritesThem) {
    // Several values sit where six digits change the form: 999999.5 rounds up to "1e+06" and
    // 9999995 to "1e+07", while 0.0001 stays fixed and 1e-5 becomes "1e-05". 5e-324 is the
    // smallest subnormal double.
    const double reals[] = {0.0,
                            -0.0,
                            1.0 / 3,
                            2.5,
                            999999.5,
                            9999995,
                            123456.5,
                            1e-5,
                            0.0001,
                            1e15,
                            5e-324,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::quiet_NaN()};
    for (double d : reals) {
        EXPECT_EQ(formatted(d), streamText(d)) << d;
        EXPECT_EQ(formatted(static_cast<long double>(d)), streamText(static_cast<long double>(d))) << d;
    }
    ValueSource source;
    for (int i = 0; i < 20000; ++i) {
        double d = source.real();
        // ASSERT ends the test at the first mismatch, where EXPECT could report thousands.
        ASSERT_EQ(formatted(d), streamText(d));
        // Where long double is wider than double, the factor fills low bits that a converted
        // double would leave at zero.
        long double l = static_cast<long double>(d) * (1.0L + 1e-12L);
        ASSERT_EQ(formatted(l), streamText(l));
        // Keeps the low 32 bits and writes them both signed and unsigned, so one pattern tests two
        // texts: all bits set is -1 and then 4294967295.
        auto n = static_cast<int32_t>(source.next());
        ASSERT_EQ(formatted(n), streamText(n));
        ASSERT_EQ(formatted(static_cast<uint32_t>(n)), streamText(static_cast<uint32_t>(n)));
    }
    // Far above double's maximum of about 1.8e308, so a formatter that narrowed the value to
    // double would write an infinity.
    EXPECT_EQ(formatted(1e4000L), "1e+4000");
}

// The exact form of a real reads back to the same value, in as few digits as that takes.
TEST(ValueTextTest, ExactRealsReadBackEqual) {
    // A generic lambda keeps the argument's own type, which matters because the number of digits
    // needed depends on whether the value is a double or a long double.
    auto exact = [](auto value) {
        char buffer[64];
        return std::string(buffer, formatExactNumber(buffer, value));
    };
    EXPECT_EQ(exact(1234.5678), "1234.5678");
    EXPECT_EQ(exact(1234567.0), "1234567");
    // The shorter notation wins: "1e+06" has five characters against seven for "1000000", while
    // 1234567 above is shorter written plainly.
    EXPECT_EQ(exact(1e6), "1e+06");
    EXPECT_EQ(exact(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(exact(24000.25L), "24000.25");
    EXPECT_EQ(exact(1e4000L), "1e+4000");
    ValueSource source;
    for (int i = 0; i < 20000; ++i) {
        const double d = source.real();
        // A NaN is unequal even to itself, so the comparison below could not hold for it.
        // Infinities are skipped as well.
        if (!std::isfinite(d))
            continue;
        // An empty optional is unequal to any value, so a text that is refused fails here just
        // like one that reads back wrong.
        ASSERT_EQ(extracted<double>(exact(d)), d) << exact(d);
        const long double l = static_cast<long double>(d) * (1.0L + 1e-12L);
        ASSERT_EQ(extracted<long double>(exact(l)), l) << exact(l);
    }
}

TEST(ValueTextTest, NumbersAreReadAsAStreamReadsThem) {
    // The integer limits come with their neighbours: 32767 fits int16_t, 32768 does not but still
    // fits uint16_t, and 65536 fits neither. Others stop halfway through a number, such as "1e+"
    // and "-", or leave double's range, such as "1e400".
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "12",
                                      "-12",
                                      "+12",
                                      " 12",
                                      "12abc",
                                      "12.5",
                                      "1e5",
                                      "0x1F",
                                      "abc",
                                      "",
                                      "-",
                                      "32767",
                                      "32768",
                                      "-32768",
                                      "-32769",
                                      "65535",
                                      "65536",
                                      "-1",
                                      "2147483647",
                                      "2147483648",
                                      "-2147483648",
                                      "-2147483649",
                                      "4294967295",
                                      "4294967296",
                                      "99999999999999999999",
                                      "1.5",
                                      "-1.5e-3",
                                      "1e",
                                      "1e+",
                                      ".5",
                                      "5.",
                                      "1e400",
                                      "1e-400",
                                      "9.99989e-321",
                                      "inf",
                                      "nan",
                                      "0.333333",
                                      "1.7976931348623157e308",
                                      "123456789012345678",
                                      "1234567890123456789"};
    ValueSource source;
    for (int i = 0; i < 3000; ++i) {
        std::string t;
        // Builds zero to seven characters from the 17 in the literal. The modulus must match that
        // count: a larger one would pick the terminating null or read past it.
        for (uint64_t n = source.next() % 8; n > 0; --n)
            t += "0123456789-+.eE x"[source.next() % 17];
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        // Two empty optionals are equal, and an empty one differs from a filled one, so each line
        // checks both whether the read succeeds and what it yields.
        EXPECT_EQ(extracted<long>(t), streamRead<long>(t)) << t;
        EXPECT_EQ(extracted<int16_t>(t), streamRead<int16_t>(t)) << t;
        EXPECT_EQ(extracted<uint16_t>(t), streamRead<uint16_t>(t)) << t;
        EXPECT_EQ(extracted<int32_t>(t), streamRead<int32_t>(t)) << t;
        EXPECT_EQ(extracted<uint32_t>(t), streamRead<uint32_t>(t)) << t;
        std::optional<double> d = extracted<double>(t), ds = streamRead<double>(t);
        EXPECT_EQ(d.has_value(), ds.has_value()) << t;
        if (d && ds) {
            // Compares bytes because == takes -0.0 and 0.0 for equal, and the sign read from "-0"
            // has to match too.
            EXPECT_EQ(std::memcmp(&*d, &*ds, sizeof(double)), 0) << t;
        }
        std::optional<long double> l = extracted<long double>(t), ls = streamRead<long double>(t);
        EXPECT_EQ(l.has_value(), ls.has_value()) << t;
        if (l && ls) {
            // A long double may hold padding bytes with no defined content, so its bytes cannot be
            // compared as the double's are. NaNs are matched separately because == rejects them.
            EXPECT_TRUE(*l == *ls || (std::isnan(*l) && std::isnan(*ls))) << t;
        }
    }
}

namespace {

// A refusal names a text cut after 40 bytes at a character's edge: a windows-1251 byte, or the reference
// of a character windows-1251 lacks, which the cut never splits.
TEST(ValueTextTest, AShownTextIsCutAtACharactersEdge) {
    const std::string cjk = "&#19968;"; // one character, eight bytes
    // Exactly as long as the limit, so it is shown whole, and one more byte brings the dots.
    const std::string a(40, 'a');
    // The outer spaces go before the bytes are counted, so the first text is 40 long and gets no
    // dots. A reference is kept only if it fits whole: after 32 bytes it ends at 40 and stays,
    // after 36 it would end at 44 and is dropped, leaving 36 bytes and the dots. Five references
    // fill the 40 bytes exactly and the sixth is dropped.
    const std::pair<std::string, std::string> cases[] = {
        {"  " + a + "  ", a},
        {a + "b", a + "..."},
        {std::string(50, '\xC0'), std::string(40, '\xC0') + "..."},
        {a.substr(0, 38) + cjk + "b", a.substr(0, 38) + "..."},
        {a.substr(0, 36) + cjk, a.substr(0, 36) + "..."},
        {a.substr(0, 32) + cjk + "b", a.substr(0, 32) + cjk + "..."},
        {cjk + cjk + cjk + cjk + cjk + cjk, cjk + cjk + cjk + cjk + cjk + "..."},
        // A reference of a character windows-1251 holds is no such character: the text as it stands.
        {a.substr(0, 38) + "&#1040;", a.substr(0, 38) + "&#..."},
        {a.substr(0, 38) + "&amp;", a.substr(0, 38) + "&a..."},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(shownValueText(text), shown) << text;
}

} // namespace

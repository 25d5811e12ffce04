/*
 * Turns text into numbers and numbers into text, with several degrees of strictness over the same
 * kinds of value. The readers that return a WholeText or RealText judge the whole text and say why
 * a value is refused, while the parse and extract functions take a number from the front and may
 * ignore what follows it. Extraction tries a fast plain form first and falls back to a
 * classic-locale stream for the rest. Formatting writes into the caller's buffer and returns a
 * length. Nothing is kept between calls, and real numbers are read and written without regard to
 * the program's current locale.
 */
#include "framework/documents/ValueText.h"

#include "framework/util/CLocale.h"
#include "framework/util/Escape.h"
#include "framework/util/UnheldText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <sstream>
#include <type_traits>

namespace ZEFA {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The stream's own extraction, for every text the plain forms below do not cover.
template <class T> bool streamExtract(std::string_view text, T& value) {
    // The text is copied because a stream needs a string of its own. Extraction stops at the first
    // character that cannot continue the number, so "12abc" read as an integer gives 12 and
    // succeeds.
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    return static_cast<bool>(in >> value);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A plain integer: an optional minus sign (signed types only) and 1 to 18 digits, then anything that
// cannot continue a decimal integer. The stream reads it the same way; larger or other forms go to it.
template <class T> bool extractInteger(std::string_view text, T& value) {
    size_t i = 0;
    bool negative = false;
    // For an unsigned type the minus sign is not consumed, so no digit is found at the start and
    // the text goes to the stream.
    if (std::is_signed_v<T> && i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    size_t start = i;
    long long v = 0;
    // Eighteen digits stay below 10^18, which a long long holds, so the accumulation and the later
    // negation cannot overflow.
    while (i < text.size() && isDigit(text[i]) && i - start < 18)
        v = v * 10 + (text[i++] - '0');
    // Either no digit stands here (an empty text, "+7", a leading blank) or a nineteenth digit
    // follows; the stream starts again from the whole text, sign included.
    if (i == start || (i < text.size() && isDigit(text[i])))
        return streamExtract(text, value);
    if (negative)
        v = -v;
    // The range is checked before narrowing: "70000" for an int16_t returns false and leaves the
    // value as it was.
    if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
        v > static_cast<long long>(std::numeric_limits<T>::max()))
        return false;
    value = static_cast<T>(v);
    return true;
}

// A plain real: the whole text is [-]digits[.digits][e[+-]digits]. Both readers round it correctly.
bool plainReal(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    auto digits = [&] {
        size_t from = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return i > from;
    };
    // At least one digit is required on each side of the point, so ".5" and "5." are not plain and
    // are left to the slower reader.
    if (!digits())
        return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    // Trailing characters, even a blank, make the text not plain.
    return i == text.size();
}

// The buffer must have room for 64 characters, more than any integer here needs. No terminating
// zero is written, so the caller must use the returned length.
template <class T> size_t formatInteger(char* buffer, T value) {
    return static_cast<size_t>(std::to_chars(buffer, buffer + 64, value).ptr - buffer);
}

} // namespace

// Gives 0 to 15, or -1 for any other character, which lets callers test for a digit and get its
// value with one function.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads modulo 2^32 and reinterprets the result as signed: "4294967295" gives -1 and "2147483648"
// gives INT32_MIN. A text without digits gives 0, and whatever follows the digits is ignored.
int32_t parseWrappedLong(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Unsigned arithmetic makes the wrap well defined; overflow of a signed value would be
    // undefined behaviour.
    uint32_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        value = value * 10u + static_cast<uint32_t>(text[i++] - '0');
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

// Holds an outlying number at the nearest limit instead of wrapping it: "3000000000" in base 10
// gives 2147483647. Numbers beyond 64 bits end the same way, since strtoll itself stops at its own
// limits. A text without a number gives 0.
int32_t parseClampedLong(const char* text, int base) {
    errno = 0;
    long long v = std::strtoll(text, nullptr, base);
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Returns false, with the value untouched, only when no hexadecimal digit is found after blanks,
// sign and prefix. Longer numbers keep their low 32 bits, so "123456789" gives 0x23456789, and
// "-1" gives 0xFFFFFFFF.
bool parseHexValue(const std::string& text, uint32_t& value) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // The prefix is skipped only when a digit follows it. A bare "0x" is therefore read as the
    // digit 0 and succeeds.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        hexDigit(text[i + 2]) >= 0)
        i += 2;
    if (i >= text.size() || hexDigit(text[i]) < 0)
        return false;
    uint32_t v = 0;
    while (i < text.size() && hexDigit(text[i]) >= 0)
        v = v * 16u + static_cast<uint32_t>(hexDigit(text[i++]));
    value = negative ? 0u - v : v;
    return true;
}

namespace {

// The digits of a base from `at` on, accumulated without wrapping (held at a bound beyond every field),
// with nothing but blanks after them.
WholeText readDigits(std::string_view text, size_t at, int base, int64_t lowest, int64_t highest,
                     int64_t& value) {
    // Every outcome other than a fitting number leaves 0 in the value, so callers must look at the
    // result to tell it from a real 0.
    value = 0;
    if (at == text.size())
        return WholeText::blank;
    bool negative = false;
    if (text[at] == '+' || text[at] == '-')
        negative = text[at++] == '-';
    constexpr uint64_t beyond = uint64_t{1} << 62;
    uint64_t magnitude = 0;
    size_t first = at;
    auto digit = [base](char c) { return base == 16 ? hexDigit(c) : isDigit(c) ? c - '0' : -1; };
    const auto scale = static_cast<uint64_t>(base);
    // Testing against beyond / scale before multiplying keeps the product under 2^62, and once the
    // bound is reached it stays there. The loop still runs over the remaining digits, so the check
    // for trailing characters sees the true end of the number.
    for (int d; at < text.size() && (d = digit(text[at])) >= 0; ++at)
        magnitude = magnitude >= beyond / scale ? beyond : magnitude * scale + static_cast<uint64_t>(d);
    const size_t last = at;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    // Form is judged before size: a lone sign is malformed, and so is an enormous number followed
    // by a letter.
    if (last == first || at != text.size())
        return WholeText::malformed;
    // Past every field, even one that takes any 64-bit number (a Bool): 400 digits are no value.
    if (magnitude == beyond)
        return WholeText::outside;
    // The magnitude is below 2^62 here, so neither the cast nor the negation can overflow.
    const int64_t read = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    if (read < lowest || read > highest)
        return WholeText::outside;
    value = read;
    return WholeText::fits;
}

// Gives the index of the first character that is not blank, or the text's size when there is none,
// which both whole-text readers take as the blank case.
size_t skipBlanks(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

// A hexadecimal real ("0x10", "-0X1p4"), which the parser reads but no field means.
bool hexReal(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    return text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// The whole text as `parse` (strtod_l or strtold_l) reads it, in decimal digits only. A number too
// near 0 for the type ("1e-400" as a double) reads as no number, as the tables' cells read it.
template <class T>
RealText readWholeReal(const std::string& text, T& value, T (*parse)(const char*, char**, locale_t)) {
    value = 0;
    const size_t at = skipBlanks(text);
    if (at == text.size())
        return RealText::blank;
    // This must come before the parse, because strtod and strtold accept hexadecimal and would
    // report success.
    if (hexReal(std::string_view(text).substr(at)))
        return RealText::malformed;
    char* end = nullptr;
    // The C parsers set errno on a range error but never clear it, so an older error would
    // otherwise look like an underflow.
    errno = 0;
    const T read = parse(text.c_str() + at, &end, classicLocale());
    // Only a result of exactly 0 counts; a tiny number that is still representable is accepted
    // even if the parser reports a range error.
    const bool underflow = errno == ERANGE && read == 0;
    while (*end != '\0' && isBlank(*end))
        ++end;
    // Comparing with the string's real size also refuses a text with a zero character inside,
    // where the parser stops early.
    if (end == text.c_str() + at || end != text.c_str() + text.size() || underflow)
        return RealText::malformed;
    // Catches "inf" and "nan" as well as numbers too large for the type, such as "1e999" for a
    // double.
    if (!std::isfinite(read))
        return RealText::notFinite;
    value = read;
    return RealText::finite;
}

} // namespace

WholeText readWhole(std::string_view text, int64_t lowest, int64_t highest, int64_t& value) {
    return readDigits(text, skipBlanks(text), 10, lowest, highest, value);
}

// Takes no prefix, unlike parseHexValue: "1F" gives 31, but "0x1F" stops at the x and is
// malformed.
WholeText readHexWhole(std::string_view text, int64_t lowest, int64_t highest, int64_t& value) {
    return readDigits(text, skipBlanks(text), 16, lowest, highest, value);
}

RealText readReal(const std::string& text, double& value) {
    return readWholeReal<double>(text, value, strtod_l);
}

RealText readReal(const std::string& text, long double& value) {
    return readWholeReal<long double>(text, value, strtold_l);
}

std::string shownValueText(const std::string& text) {
    return quotedValueText(stripValueText(text));
}

// Keeps at most 40 bytes, counted before controlsShown is applied, and adds "..." only when
// something was cut.
std::string quotedValueText(std::string text) {
    constexpr size_t shown = 40;
    if (text.size() <= shown)
        return controlsShown(text);
    size_t cut = shown;
    // A character's reference that the cut would split goes whole.
    if (const size_t at = text.rfind('&', shown - 1);
        at != std::string::npos && at + unheldReferenceLength(text, at) > shown)
        cut = at;
    text.resize(cut);
    return controlsShown(text) + "...";
}

// The bounds are 64-bit because the unsigned 32-bit maximum does not fit a signed 32-bit number.
// For a type not in the table the result is false and both bounds stay untouched.
bool wholeTypeRange(DataType type, int64_t& lowest, int64_t& highest) {
    struct Range {
        DataType type;
        int64_t lowest, highest;
    };
    static constexpr Range ranges[] = {{dtBool, 0, 1},
                                       {dtByte, 0, UINT8_MAX},
                                       {dtShort, INT16_MIN, INT16_MAX},
                                       {dtUShort, 0, UINT16_MAX},
                                       {dtLong, INT32_MIN, INT32_MAX},
                                       {dtULong, 0, UINT32_MAX},
                                       {dtDateTime, 0, UINT32_MAX}};
    for (const Range& range : ranges)
        if (range.type == type) {
            lowest = range.lowest;
            highest = range.highest;
            return true;
        }
    return false;
}

size_t formatNumber(char* buffer, int value) {
    return formatInteger(buffer, value);
}

size_t formatNumber(char* buffer, unsigned value) {
    return formatInteger(buffer, value);
}

size_t formatNumber(char* buffer, long long value) {
    return formatInteger(buffer, value);
}

size_t formatNumber(char* buffer, unsigned long long value) {
    return formatInteger(buffer, value);
}

namespace {

// %g with precision 6 writes a whole number below a million in magnitude as its digits alone.
template <class T> bool smallWholeNumber(T value) {
    // The magnitude tests come first because converting a real outside the int32_t range is
    // undefined; they also turn away NaN. Negative zero is excluded since an integer 0 would lose
    // its sign.
    return value > -1e6 && value < 1e6 && value == static_cast<T>(static_cast<int32_t>(value)) &&
           (value != 0 || !std::signbit(value));
}

template <class T> size_t formatReal(char* buffer, T value) {
    if (smallWholeNumber(value))
        return formatInteger(buffer, static_cast<int32_t>(value));
    // Six significant digits are kept, so 1234567.0 becomes "1.23457e+06" and does not read back
    // as the same number.
    return static_cast<size_t>(std::to_chars(buffer, buffer + 64, value, std::chars_format::general, 6).ptr -
                               buffer);
}

} // namespace

size_t formatNumber(char* buffer, double value) {
    return formatReal(buffer, value);
}

size_t formatNumber(char* buffer, long double value) {
    return formatReal(buffer, value);
}

// Without a precision, to_chars writes the shortest text that reads back to exactly the same
// value, unlike formatNumber with its six digits.
size_t formatExactNumber(char* buffer, double value) {
    return static_cast<size_t>(std::to_chars(buffer, buffer + 64, value).ptr - buffer);
}

size_t formatExactNumber(char* buffer, long double value) {
    return static_cast<size_t>(std::to_chars(buffer, buffer + 64, value).ptr - buffer);
}

bool extractNumber(std::string_view text, long& value) {
    return extractInteger(text, value);
}

bool extractNumber(std::string_view text, int16_t& value) {
    return extractInteger(text, value);
}

bool extractNumber(std::string_view text, uint16_t& value) {
    return extractInteger(text, value);
}

bool extractNumber(std::string_view text, int32_t& value) {
    return extractInteger(text, value);
}

bool extractNumber(std::string_view text, uint32_t& value) {
    return extractInteger(text, value);
}

bool extractNumber(std::string_view text, double& value) {
    if (plainReal(text)) {
        auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        // An out-of-range number makes from_chars report an error without changing the value, and
        // the stream then decides the outcome.
        if (r.ec == std::errc() && r.ptr == text.data() + text.size())
            return true;
    }
    return streamExtract(text, value);
}

bool extractNumber(std::string_view text, long double& value) {
    // The view need not end in a zero, which strtold_l requires, hence the copy; the size limit
    // leaves one byte for the terminator.
    if (plainReal(text) && text.size() < 64) {
        char copy[64];
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
        char* end = nullptr;
        errno = 0;
        long double v = strtold_l(copy, &end, classicLocale());
        if (errno == 0 && end == copy + text.size()) {
            value = v;
            return true;
        }
    }
    return streamExtract(text, value);
}

bool isAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Reports no errors: a text without a number gives 0, trailing characters are ignored, and a
// number too large gives an infinity. Hexadecimal forms that readReal refuses are read here.
double parseReal(const std::string& text) {
    return strtod_l(text.c_str(), nullptr, classicLocale());
}

long double parseLReal(const std::string& text) {
    return strtold_l(text.c_str(), nullptr, classicLocale());
}

// Strips only spaces, tabs and line feeds, fewer characters than isBlank knows, so a carriage
// return stays. A text made up only of blanks comes back unchanged, not empty.
std::string stripValueText(const std::string& text) {
    const char* blanks = " \t\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return text;
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Works in place and keeps the length, returning how many characters were replaced. XML 1.0 allows
// no character below 0x20 other than tab, line feed and carriage return.
uint32_t replaceXmlControlChars(std::string& text) {
    uint32_t replaced = 0;
    for (char& c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the "below 0x20"
        // test, turning letters into question marks.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') {
            c = '?';
            ++replaced;
        }
    }
    return replaced;
}

} // namespace ZEFA

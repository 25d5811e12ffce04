// Value formatting of ReportBase: integers, floating numbers and dates by the suffix of a tag.
#include "engine/reports/ReportBase.h"

#include "framework/util/CLocale.h"
#include "framework/util/TimeUtils.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace ZEFA::KBX {

namespace {

std::string decimalText(int32_t value) {
    char digits[16];
    auto done = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, done.ptr);
}

std::string upperHexText(int32_t value) {
    char digits[16];
    auto done = std::to_chars(digits, digits + sizeof digits, static_cast<uint32_t>(value), 16);
    for (char* d = digits; d != done.ptr; ++d)
        *d = static_cast<char>(std::toupper(static_cast<unsigned char>(*d)));
    return std::string(digits, done.ptr);
}

// Formats of at most this many bytes, with widths and precisions up to this value, are accepted.
constexpr size_t longestFormat = 127;
constexpr uint32_t largestWidth = 127;

// Reads digits at `at` into `number` (stopping to grow past the limit); false past the limit.
bool readFormatNumber(const std::string& format, size_t& at, uint32_t& number) {
    number = 0;
    for (; at < format.size() && format[at] >= '0' && format[at] <= '9'; ++at)
        if (number <= largestWidth)
            number = number * 10 + static_cast<uint32_t>(format[at] - '0');
    return number <= largestWidth;
}

// The value written by a template's printf format when the format holds at most one conversion of a
// double (flags, width, precision, "l", then f, e, E, g or G) and "%%" literals; else by "%lf". Only
// the checked conversion itself reaches printf.
std::string formatCheckedDouble(const std::string& format, double value) {
    if (format.size() > longestFormat)
        return ZEFA::formatC("%lf", value);
    std::string before, conversion, after;
    for (size_t i = 0; i < format.size();) {
        std::string& literal = conversion.empty() ? before : after;
        if (format[i] != '%') {
            literal += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            literal += '%';
            i += 2;
            continue;
        }
        if (!conversion.empty())
            return ZEFA::formatC("%lf", value);
        const size_t start = i++;
        while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos)
            ++i;
        uint32_t number = 0;
        if (!readFormatNumber(format, i, number))
            return ZEFA::formatC("%lf", value);
        if (i < format.size() && format[i] == '.') {
            ++i;
            if (!readFormatNumber(format, i, number))
                return ZEFA::formatC("%lf", value);
        }
        if (i < format.size() && format[i] == 'l')
            ++i;
        if (i >= format.size() || std::string_view("feEgG").find(format[i]) == std::string_view::npos)
            return ZEFA::formatC("%lf", value);
        conversion = format.substr(start, ++i - start);
    }
    if (conversion.empty())
        return before;
    return before + ZEFA::formatC(conversion.c_str(), value) + after;
}

} // namespace

std::string ReportBase::formatLong(const std::string& text, const std::string& name, int32_t value) {
    const size_t k = name.size();
    const size_t n = text.size();
    if (n > k && (text[k] == 'h' || text[k] == 'H'))
        return upperHexText(value);
    if (n > k + 1) {
        const int32_t c = readInteger(std::string_view(text).substr(k + 1));
        if (c != 0) {
            // Sums, differences and products wrap modulo 2^32.
            const uint32_t u = static_cast<uint32_t>(value);
            const uint32_t uc = static_cast<uint32_t>(c);
            switch (text[k]) {
            case '+':
                value = static_cast<int32_t>(u + uc);
                break;
            case '-':
                value = static_cast<int32_t>(u - uc);
                break;
            case '*':
                value = static_cast<int32_t>(u * uc);
                break;
            case '/':
                // The one quotient beyond the range, INT32_MIN / -1, stays INT32_MIN.
                value = c == -1 ? static_cast<int32_t>(0u - u) : value / c;
                break;
            case '%':
                value = c == -1 ? 0 : value % c;
                break;
            default:
                break;
            }
        }
    }
    return decimalText(value);
}

std::string ReportBase::formatDouble(const std::string& text, const std::string& name, double value) {
    const size_t k = name.size();
    const size_t n = text.size();
    if (n <= k + 1)
        return ZEFA::formatC("%lf", value);
    const char letter = text[k];
    if (letter == ':')
        return formatCheckedDouble("%" + text.substr(k + 1), value);
    const size_t colon = text.find(':', k + 1);
    const std::string operand =
        text.substr(k + 1, colon == std::string::npos ? std::string::npos : colon - k - 1);
    const double c = strtod_l(operand.c_str(), nullptr, ZEFA::classicLocale());
    switch (letter) {
    case '+':
        value += c;
        break;
    case '-':
        value -= c;
        break;
    case '*':
        if (c != 0.0)
            value *= c;
        break;
    case '/':
        if (c != 0.0)
            value /= c;
        break;
    default:
        break;
    }
    if (colon == std::string::npos)
        return ZEFA::formatC("%lf", value);
    return formatCheckedDouble("%" + text.substr(colon + 1), value);
}

std::string ReportBase::formatDate(const std::string& text, const std::string& name, ZEFA::DateTime time) {
    const size_t k = name.size();
    const size_t n = text.size();
    std::string format;
    if (n < k)
        return std::string();
    if (text == name)
        format = "%d/%m/%Y-%H:%M:%S";
    else if (n > k)
        format = text[k] == ':' ? text.substr(k + 1) : text.substr(k);
    else
        return std::string();
    return ZEFA::formatTime(time.toTime(), format.c_str());
}

} // namespace ZEFA::KBX

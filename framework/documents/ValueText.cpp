#include "framework/documents/ValueText.h"

#include "framework/util/CLocale.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <locale.h>

namespace ZEFA {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

int32_t parseWrappedLong(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    uint32_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        value = value * 10u + static_cast<uint32_t>(text[i++] - '0');
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

int32_t parseClampedLong(const char* text, int base) {
    errno = 0;
    long long v = std::strtoll(text, nullptr, base);
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

bool parseHexValue(const std::string& text, uint32_t& value) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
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

double parseReal(const std::string& text) {
    return strtod_l(text.c_str(), nullptr, classicLocale());
}

long double parseLReal(const std::string& text) {
    return strtold_l(text.c_str(), nullptr, classicLocale());
}

std::string stripValueText(const std::string& text) {
    const char* blanks = " \t\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return text;
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

uint32_t replaceXmlControlChars(std::string& text) {
    uint32_t replaced = 0;
    for (char& c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') {
            c = '?';
            ++replaced;
        }
    }
    return replaced;
}

} // namespace ZEFA

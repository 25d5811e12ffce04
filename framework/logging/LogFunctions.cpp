#include "framework/logging/LogFunctions.h"

#include "framework/util/CLocale.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace ZEFA {

namespace {

// The widest field or precision a replacement format may ask for: a larger one would have the text
// padded to any length its number names.
constexpr int maxFieldDigits = 3;

// Skips the digits of a width or precision; false when there are more than `maxFieldDigits`.
bool skipFieldNumber(const char*& f) {
    int digits = 0;
    for (; *f >= '0' && *f <= '9'; ++f)
        ++digits;
    return digits <= maxFieldDigits;
}

// The argument kinds a printf format consumes, one code per argument; nullopt for a format to refuse.
std::optional<std::vector<std::string>> argumentKinds(const char* f) {
    std::vector<std::string> kinds;
    while (*f) {
        if (*f++ != '%')
            continue;
        if (*f == '%') {
            ++f;
            continue;
        }
        while (*f && std::strchr("-+ #0'", *f))
            ++f;
        if (*f == '*') {
            kinds.push_back("int");
            ++f;
        }
        if (!skipFieldNumber(f))
            return std::nullopt;
        if (*f == '.') {
            ++f;
            if (*f == '*') {
                kinds.push_back("int");
                ++f;
            }
            if (!skipFieldNumber(f))
                return std::nullopt;
        }
        std::string length;
        while (*f && std::strchr("hlLqjzt", *f))
            length += *f++;
        char conv = *f;
        if (!conv)
            return std::nullopt;
        ++f;
        if (std::strchr("diouxXc", conv)) {
            if (length == "hh" || length == "h")
                length.clear(); // promoted to int
            kinds.push_back("int" + length);
        } else if (std::strchr("feEgGaA", conv)) {
            kinds.push_back(length == "L" ? "ldouble" : "double");
        } else if (conv == 's') {
            kinds.push_back("str" + length);
        } else if (conv == 'p') {
            kinds.push_back("ptr");
        } else {
            return std::nullopt; // %n and unknown conversions
        }
    }
    return kinds;
}

void logWith(void (ILogger::*sink)(const std::string&, const std::string&), ILogger* logger,
             const std::string& key, const char* format, va_list args) {
    if (!logger)
        return;
    try {
        std::string line = formatKeyed(logger, key, format, args);
        (logger->*sink)(line, key);
    } catch (...) {
    }
}

} // namespace

bool formatsCompatible(const char* candidate, const char* original) {
    auto a = argumentKinds(candidate);
    auto b = argumentKinds(original);
    return a && b && *a == *b;
}

std::string formatKeyed(ILogger* logger, const std::string& key, const char* format, va_list args) {
    std::string chosen = logger->text(key, format);
    // The format itself needs no check; only a replacement must take the same arguments.
    const char* use = chosen == format || formatsCompatible(chosen.c_str(), format) ? chosen.c_str() : format;
    char buffer[LOG_LINE_LIMIT + 1];
    CLocaleScope numbersInC;
    int n = std::vsnprintf(buffer, sizeof buffer, use, args);
    if (n < 0)
        return std::string();
    return std::string(buffer);
}

#define ZEFA_LOG_FUNCTION(fn, sink)                                                                          \
    void fn(ILogger* logger, const std::string& key, const char* format, ...) {                              \
        va_list args;                                                                                        \
        va_start(args, format);                                                                              \
        logWith(&ILogger::sink, logger, key, format, args);                                                  \
        va_end(args);                                                                                        \
    }

ZEFA_LOG_FUNCTION(logMessage, message)
ZEFA_LOG_FUNCTION(logWarning, warning)
ZEFA_LOG_FUNCTION(logError, error)

#undef ZEFA_LOG_FUNCTION

} // namespace ZEFA

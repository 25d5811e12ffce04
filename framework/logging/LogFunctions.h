#pragma once
// printf-style keyed log lines: the logger may replace the format of a key, never its arguments.

#include "framework/logging/ILogger.h"

#include <cstdarg>
#include <string>

namespace ZEFA {

constexpr size_t LOG_LINE_LIMIT = 1023;

void logMessage(ILogger* logger, const std::string& key, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void logWarning(ILogger* logger, const std::string& key, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void logError(ILogger* logger, const std::string& key, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// True when `candidate` consumes the same arguments as `original` (and has no %n, nor a width or
// precision of more than three digits).
bool formatsCompatible(const char* candidate, const char* original);

// Formats with the key's text when it takes the same arguments, else with the given format; at most
// LOG_LINE_LIMIT characters.
std::string formatKeyed(ILogger* logger, const std::string& key, const char* format, va_list args);

} // namespace ZEFA

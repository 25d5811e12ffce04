/*
 * Both public functions pass their arguments to one helper, which picks the format, fills it and
 * either cuts a long result or formats it a second time at full length.
 */
#include "ui/platform/LangFormat.h"

#include "framework/logging/LogFunctions.h"
#include "framework/util/CLocale.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

// The chosen format filled with the arguments, cut to `limit` characters when it is not zero.
std::string formatChosen(const std::string& languageFormat, const char* builtInFormat, size_t limit,
                         va_list args) {
    const char* format = ZEFA::formatsCompatible(languageFormat.c_str(), builtInFormat)
                             ? languageFormat.c_str()
                             : builtInFormat;
    ZEFA::CLocaleScope numbersInC;
    char buffer[LANG_TEXT_LIMIT + 1];
    va_list measure;
    // Measuring uses up a copy, because the second pass below needs the arguments unread.
    va_copy(measure, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, measure);
    va_end(measure);
    if (n < 0)
        return {};
    size_t length = static_cast<size_t>(n);
    if (length <= LANG_TEXT_LIMIT)
        return std::string(buffer, length);
    // A text of 1500 characters is cut to the first 1023 here; with limit 0 it goes on to the
    // second pass. A limit above LANG_TEXT_LIMIT would read past the buffer.
    if (limit != 0)
        return std::string(buffer, std::min(length, limit));
    std::string whole(length, '\0');
    std::vsnprintf(whole.data(), length + 1, format, args);
    return whole;
}

} // namespace

std::string formatLangText(const std::string& languageFormat, const char* builtInFormat, ...) {
    va_list args;
    va_start(args, builtInFormat);
    std::string text = formatChosen(languageFormat, builtInFormat, LANG_TEXT_LIMIT, args);
    va_end(args);
    return text;
}

std::string formatLangTextWhole(const std::string& languageFormat, const char* builtInFormat, ...) {
    va_list args;
    va_start(args, builtInFormat);
    std::string text = formatChosen(languageFormat, builtInFormat, 0, args);
    va_end(args);
    return text;
}

#include "ui/platform/LangFormat.h"

#include "framework/logging/LogFunctions.h"
#include "framework/util/CLocale.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

std::string formatLangText(const std::string& languageFormat, const char* builtInFormat, ...) {
    const char* format = ZEFA::formatsCompatible(languageFormat.c_str(), builtInFormat)
                             ? languageFormat.c_str()
                             : builtInFormat;
    char buffer[LANG_TEXT_LIMIT + 1];
    ZEFA::CLocaleScope numbersInC;
    va_list args;
    va_start(args, builtInFormat);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        return {};
    return std::string(buffer, std::min(static_cast<size_t>(n), LANG_TEXT_LIMIT));
}

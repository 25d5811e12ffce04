#pragma once
// Number formatting in the "C" locale whatever locale the process has set.

#include <cstdarg>
#include <locale.h>
#include <string>

namespace ZEFA {

// The "C" locale, for the *_l functions.
locale_t classicLocale();

// Switches the calling thread to the "C" locale for its lifetime.
class CLocaleScope {
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

// printf into a string in the "C" locale.
std::string formatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatCv(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
// Appends what "%*.*f" gives for the width and precision in the "C" locale, without printf.
void appendFixed(std::string& out, double value, int precision, int width = 0);

} // namespace ZEFA

#include "framework/util/CLocale.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace ZEFA {

locale_t classicLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

CLocaleScope::CLocaleScope() : previous_(uselocale(classicLocale())) {}

CLocaleScope::~CLocaleScope() {
    if (previous_)
        uselocale(previous_);
}

std::string formatC(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = formatCv(format, args);
    va_end(args);
    return result;
}

std::string formatCv(const char* format, va_list args) {
    CLocaleScope c;
    char small[128];
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    std::string result;
    if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
        result.assign(small, n);
    } else if (n >= 0) {
        std::vector<char> big(static_cast<size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, again);
        result.assign(big.data(), n);
    }
    va_end(again);
    return result;
}

} // namespace ZEFA

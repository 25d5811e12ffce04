#pragma once
// The numbered hint texts and the display texts of vehicle kinds, item kinds, the bottom-only rule and
// measured values, from group "others" of the current language; every lookup adds what is missing, and
// the built-in English texts stand in where a language has none or its format does not fit.

#include "ui/platform/LangFormat.h"

#include <cstdint>
#include <string>
#include <type_traits>

class LangMulti;
class LangText;
class TextContainer;

// The language set whose current language the texts come from (the main window's); null: a built-in
// language of its own.
void setUiLanguages(LangMulti* languages);
LangMulti* uiLanguages();
// The current language of that set (the built-in one without a set).
LangText& uiLanguage();
// The group of section "others" of the current language, made when missing.
TextContainer& otherTexts(const std::string& group);
// A number as a text key: "%03d" ("007", "-01").
std::string textKey(int32_t number);

inline constexpr int HINT_COUNT = 53;
inline constexpr int METRIC_COUNT = 21;
extern const char* const hintDefaults[HINT_COUNT];
extern const char* const metricDefaults[METRIC_COUNT];
extern const char* const vehicleKindDefaults[6];
extern const char* const itemKindDefaults[4];
extern const char* const only4BottomDefaults[3];

namespace hinttext {

// The printf conversion one argument of a hint stands for.
template <class T> constexpr const char* conversionOf() {
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, const char*> ||
                  std::is_same_v<U, char*>)
        return "%s";
    else if constexpr (std::is_floating_point_v<U>)
        return std::is_same_v<U, long double> ? "%Lf" : "%f";
    else if constexpr (std::is_integral_v<U> && sizeof(U) <= sizeof(int))
        return "%d";
    else if constexpr (std::is_integral_v<U>)
        return "%lld";
    else
        static_assert(sizeof(U) == 0, "a hint takes texts and numbers");
}

inline const char* passed(const std::string& text) {
    return text.c_str();
}
inline const char* passed(const char* text) {
    return text;
}
template <class T>
requires std::is_arithmetic_v<T>
auto passed(T value) {
    if constexpr (std::is_floating_point_v<T>)
        return value;
    else if constexpr (sizeof(T) <= sizeof(int))
        return static_cast<int>(value);
    else
        return static_cast<long long>(value);
}

// The built-in text of a hint, or null outside 0 to 50 (nothing is looked up then).
const char* builtInHint(int id);
// The language's format of a hint (added empty when missing); the built-in one while that is empty.
std::string hintFormat(int id);
// Whether the built-in format reads the arguments of these conversions, or the first of them.
bool takes(const char* builtIn, const std::string& conversions);

} // namespace hinttext

// Hint `id` (0 to 50) filled with the arguments; empty for other numbers and for arguments the hint does
// not take (missing, or of another kind); arguments after those it reads are left unread. At most 1023
// characters.
template <class... Args> std::string FormatHint(int id, const Args&... args) {
    const char* builtIn = hinttext::builtInHint(id);
    if (!builtIn)
        return {};
    std::string conversions;
    ((conversions += hinttext::conversionOf<Args>()), ...);
    if (!hinttext::takes(builtIn, conversions))
        return {};
    return formatLangText(hinttext::hintFormat(id), builtIn, hinttext::passed(args)...);
}

// Vehicle kinds 0 container ... 4 semi-trailer; another code reads as 0. The long form is the entry's
// description when it has one.
std::string VehicleKindText(int8_t kind, bool longForm);
// The kind whose text equals the text; 0 for an empty text, -100 for none.
int8_t VehicleKindFromText(const std::string& text);
// Item kinds 0 box, 1 butt, 2 tare, 3 bulk; an empty text takes its built-in one.
std::string ItemKindText(int8_t kind, bool longForm);
int8_t ItemKindFromText(const std::string& text);
// Bottom-only rule 0 not, 1 item, 2 pile (other values as their own keys).
std::string Only4BottomText(int32_t value);
// 0 for an empty or unknown text.
int32_t Only4BottomFromText(const std::string& text);
// The value with its unit (code 0 to 20; 1, 6, 11 and 16 choose the unit by size); at most 257
// characters, empty for other codes.
std::string FormatMetric(int8_t code, double value);

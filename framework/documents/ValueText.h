#pragma once
// Text forms of stored numbers shared by the storage documents: "C" locale both ways, 32-bit integers.

#include "framework/storage/DataType.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ZEFA {

// Reads an integer as strtol does, accumulating in 32 bits that wrap around; no digits gives 0.
int32_t parseWrappedLong(const std::string& text);
// Reads an integer as a 32-bit strtol does (saturating at the 32-bit limits), in the given base.
int32_t parseClampedLong(const char* text, int base);
// The value of a hexadecimal digit of either case; -1 for any other character.
int hexDigit(char c);
// Reads hexadecimal digits as scanf's %x does; false when no number starts the text.
bool parseHexValue(const std::string& text, uint32_t& value);

// What a text holds for a whole-number field from `lowest` to `highest`: nothing but blanks, a number
// that fits, one that does not, or anything else ("1e308", "12.5", "nan", "1,234").
enum class WholeText : uint8_t { blank, fits, outside, malformed };
// Reads an integer as the documents read one, the whole text (blanks, an optional sign, the decimal
// digits, blanks) and without wrapping: `value` gets it when it fits, 0 otherwise.
WholeText readWhole(std::string_view text, int64_t lowest, int64_t highest, int64_t& value);
// The same for hexadecimal digits after an optional sign.
WholeText readHexWhole(std::string_view text, int64_t lowest, int64_t highest, int64_t& value);
// What a text holds for a real field: nothing but blanks, a finite number, an infinity or NaN ("inf",
// "nan", "1e999"), or anything else ("1,234.5", "1.234,5", "12 kg", "0x10").
enum class RealText : uint8_t { blank, finite, notFinite, malformed };
// Reads a real as strtod does in the "C" locale, the whole text but blanks around it, in decimal digits
// ("0x10" is malformed, and so is "1e-400", which a double cannot hold): `value` gets it when it is
// finite.
RealText readReal(const std::string& text, double& value);
RealText readReal(const std::string& text, long double& value);
// A field's text (windows-1251) as a message names it: without the blanks around it, and cut to its
// first 40 bytes and "..." when longer, never inside the reference of a character windows-1251 lacks
// (UnheldText); its control characters shown (controlsShown).
std::string shownValueText(const std::string& text);
// The same with its blanks, as it stands: for a text whose blanks are part of why it is refused.
std::string quotedValueText(std::string text);
// The values a whole-number type of the stored fields holds (Bool, Byte, Short, UShort, Long, ULong,
// DateTime); false for every other type.
bool wholeTypeRange(DataType type, int64_t& lowest, int64_t& highest);
// Reads a floating-point number as strtod does in the "C" locale; a text that is no number gives 0.
double parseReal(const std::string& text);
long double parseLReal(const std::string& text);
// Strips spaces, tabs and line feeds at both ends, unless the text holds nothing else.
std::string stripValueText(const std::string& text);
// Replaces characters that XML 1.0 cannot carry (control characters but tab, line feed and carriage
// return) with "?"; returns how many were replaced.
uint32_t replaceXmlControlChars(std::string& text);

// Writes the number into `buffer` (room for 64 characters) as a fresh "C"-locale output stream writes it
// (reals as %g with precision 6) and returns the length.
size_t formatNumber(char* buffer, int value);
size_t formatNumber(char* buffer, unsigned value);
size_t formatNumber(char* buffer, long long value);
size_t formatNumber(char* buffer, unsigned long long value);
size_t formatNumber(char* buffer, double value);
size_t formatNumber(char* buffer, long double value);
// Writes the real as the shortest text that reads back to the same value ("1234.5678", "1e+06",
// "0.3333333333333333") and returns the length.
size_t formatExactNumber(char* buffer, double value);
size_t formatExactNumber(char* buffer, long double value);
inline size_t formatNumber(char* buffer, long value) {
    return formatNumber(buffer, static_cast<long long>(value));
}
inline size_t formatNumber(char* buffer, unsigned long value) {
    return formatNumber(buffer, static_cast<unsigned long long>(value));
}

// Reads a number as a "C"-locale input stream extracts it from the text (skipping leading white space
// and stopping at the first character that cannot continue it); false, leaving `value` unspecified, when
// the stream would fail.
bool extractNumber(std::string_view text, long& value);
bool extractNumber(std::string_view text, int16_t& value);
bool extractNumber(std::string_view text, uint16_t& value);
bool extractNumber(std::string_view text, int32_t& value);
bool extractNumber(std::string_view text, uint32_t& value);
bool extractNumber(std::string_view text, double& value);
bool extractNumber(std::string_view text, long double& value);

// Every byte below 0x80: the same text in windows-1251 and in UTF-8.
bool isAscii(std::string_view text);

} // namespace ZEFA

#pragma once
// Text forms of stored numbers shared by the storage documents: "C" locale both ways, 32-bit integers.

#include <cstdint>
#include <sstream>
#include <string>

namespace ZEFA {

// Reads an integer as strtol does, accumulating in 32 bits that wrap around; no digits gives 0.
int32_t parseWrappedLong(const std::string& text);
// Reads an integer as a 32-bit strtol does (saturating at the 32-bit limits), in the given base.
int32_t parseClampedLong(const char* text, int base);
// Reads hexadecimal digits as scanf's %x does; false when no number starts the text.
bool parseHexValue(const std::string& text, uint32_t& value);
// Reads a floating-point number as strtod does in the "C" locale; a text that is no number gives 0.
double parseReal(const std::string& text);
long double parseLReal(const std::string& text);
// Strips spaces, tabs and line feeds at both ends, unless the text holds nothing else.
std::string stripValueText(const std::string& text);
// Replaces characters that XML 1.0 cannot carry (control characters but tab, line feed and carriage
// return) with "?"; returns how many were replaced.
uint32_t replaceXmlControlChars(std::string& text);

// A value formatted as a fresh "C"-locale stream does (reals: %g with precision 6).
template <class T> std::string formatValue(const T& value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

} // namespace ZEFA

#pragma once
// One Cyrillic word ("Привет") in windows-1251 and in UTF-8, for conversion tests.

#include <string>

namespace testsupport {

inline const std::string cyrCp1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";
inline const std::string cyrUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";

} // namespace testsupport

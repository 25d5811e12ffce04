#pragma once
// A windows-1251 text in small letters (Latin and Cyrillic), as names read from outside (a sheet's
// captions, a vehicle kind's name) are compared with the program's own in any letter case.

#include <string>
#include <string_view>

std::string foldedLetterCase(std::string_view cp1251);

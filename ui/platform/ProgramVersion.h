#pragma once
// The program's own version, build number and edition word: shown by the about box and compared and
// offered by the update check.

#include <cstdint>

inline constexpr const char* programVersion = "3.40";
inline constexpr int32_t programBuild = 110;
inline constexpr const char* programEdition = "zent";

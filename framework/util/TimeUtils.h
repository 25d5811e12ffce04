#pragma once
// Calendar times as signed 32-bit seconds shown in local time, and splitting texts at delimiters.

#include <cstdint>
#include <string>
#include <vector>

namespace ZEFA {

// The time in local time formatted by strftime rules (at most 127 characters; a longer text gives "");
// 0 gives "", a time localtime refuses "error".
std::string formatTime(int32_t time, const char* format);
// The local time that the text denotes by strptime rules; what mktime yields, unchecked.
int32_t parseTime(const std::string& text, const char* format);
// The current calendar time, from the replaceable calendar clock.
int32_t currentLocalTime();
// The pieces between any of the delimiter characters; adjacent delimiters give empty pieces.
std::vector<std::string> splitString(const std::string& text, const std::string& delimiters);

} // namespace ZEFA

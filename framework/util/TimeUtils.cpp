#include "framework/util/TimeUtils.h"

#include "framework/util/CalendarClock.h"

#include <ctime>

namespace ZEFA {

std::string formatTime(int32_t time, const char* format) {
    if (time == 0)
        return std::string();
    std::time_t t = time;
    std::tm local{};
    if (!localtime_r(&t, &local))
        return "error";
    char buffer[128];
    // strftime answers 0 when the text does not fit; nothing of a partial text is returned.
    const size_t length = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, length);
}

int32_t parseTime(const std::string& text, const char* format) {
    std::tm local{};
    local.tm_isdst = -1; // let the zone rules decide, so a formatted time reads back unchanged
    strptime(text.c_str(), format, &local);
    return static_cast<int32_t>(std::mktime(&local));
}

int32_t currentLocalTime() {
    std::time_t now = calendarNow();
    std::tm local{};
    if (!localtime_r(&now, &local))
        return static_cast<int32_t>(now);
    return static_cast<int32_t>(std::mktime(&local));
}

std::vector<std::string> splitString(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> pieces;
    size_t start = 0;
    size_t found = delimiters.empty() ? std::string::npos : text.find_first_of(delimiters, start);
    while (found != std::string::npos) {
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
        found = text.find_first_of(delimiters, start);
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

} // namespace ZEFA

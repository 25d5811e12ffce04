#include "framework/util/CalendarClock.h"

#include <ctime>

namespace ZEFA {

int32_t systemCalendarTime() {
    return static_cast<int32_t>(std::time(nullptr));
}

CalendarClockFunction calendarClock = &systemCalendarTime;

} // namespace ZEFA

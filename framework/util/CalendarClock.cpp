#include "framework/util/CalendarClock.h"

#include <chrono>

namespace ZEFA {

int64_t systemCalendarMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

CalendarClockFunction calendarClock = &systemCalendarMillis;

} // namespace ZEFA

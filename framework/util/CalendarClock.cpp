#include "framework/util/CalendarClock.h"

#include <chrono>
#include <ctime>

namespace ZEFA {

int64_t systemCalendarMillis() {
    // Deadlines read the clock at every step of a run: the coarse clock (a few milliseconds fine) costs a
    // fraction of the precise one.
#ifdef CLOCK_REALTIME_COARSE
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0)
        return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
#endif
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

CalendarClockFunction calendarClock = &systemCalendarMillis;

} // namespace ZEFA

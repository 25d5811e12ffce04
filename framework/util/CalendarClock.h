#pragma once
// The calendar clock (seconds since 1 January 1970) read by deadlines and log headers; replaceable.

#include <cstdint>

namespace ZEFA {

using CalendarClockFunction = int32_t (*)();

// The system clock, `time()` cut to 32 bits.
int32_t systemCalendarTime();

// The clock in use; systemCalendarTime unless replaced.
extern CalendarClockFunction calendarClock;

inline int32_t calendarNow() {
    return calendarClock();
}

} // namespace ZEFA

#pragma once
// The calendar clock (milliseconds since 1 January 1970) read by deadlines and log headers; replaceable.

#include <cstdint>

namespace ZEFA {

using CalendarClockFunction = int64_t (*)();

// The system clock in milliseconds.
int64_t systemCalendarMillis();

// The clock in use; systemCalendarMillis unless replaced.
extern CalendarClockFunction calendarClock;

inline int64_t calendarMillis() {
    return calendarClock();
}

// The whole seconds of a calendar time in milliseconds, rounded down.
inline int64_t calendarSeconds(int64_t ms) {
    return ms >= 0 ? ms / 1000 : -((999 - ms) / 1000);
}

// Whole seconds of the clock, in 64 bits: past 2038 too.
inline int64_t calendarNow() {
    return calendarSeconds(calendarMillis());
}

} // namespace ZEFA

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

// Whole seconds, cut to 32 bits.
inline int32_t calendarNow() {
    const int64_t ms = calendarMillis();
    return static_cast<int32_t>(ms >= 0 ? ms / 1000 : -((999 - ms) / 1000));
}

} // namespace ZEFA

#pragma once
// Replaces the calendar clock with a settable one for the lifetime of the object.

#include "framework/util/CalendarClock.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace testsupport {

class FixedClock {
public:
    explicit FixedClock(int64_t start = 1000000) : saved_(ZEFA::calendarClock) {
        now = start;
        reads = 0;
        ZEFA::calendarClock = &read;
    }
    ~FixedClock() { ZEFA::calendarClock = saved_; }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    // Calendar seconds.
    static inline int64_t now = 0;
    static inline int reads = 0;

private:
    static int64_t read() {
        ++reads;
        return now * 1000;
    }
    ZEFA::CalendarClockFunction saved_;
};

// A calendar clock that starts `millis` into the second `start` and moves on by one second every
// `readsPerSecond` reads, in steps of its milliseconds, so that a run's time follows its work and not
// the machine.
class WorkClock {
public:
    explicit WorkClock(int64_t start, int readsPerSecond, int32_t millis = 0) : saved(ZEFA::calendarClock) {
        first = start * 1000 + millis;
        perSecond = readsPerSecond;
        reads = 0;
        ZEFA::calendarClock = &read;
    }
    ~WorkClock() { ZEFA::calendarClock = saved; }
    WorkClock(const WorkClock&) = delete;
    WorkClock& operator=(const WorkClock&) = delete;

    // Calendar milliseconds of the first read.
    static inline int64_t first = 0;
    static inline int perSecond = 1;
    static inline int reads = 0;

private:
    static int64_t read() { return first + int64_t{reads++} * 1000 / perSecond; }
    ZEFA::CalendarClockFunction saved;
};

// Sets TZ for the lifetime of the object and restores it afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (old)
            saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (had_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool had_;
    std::string saved_;
};

} // namespace testsupport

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
    explicit FixedClock(int32_t start = 1000000) : saved_(ZEFA::calendarClock) {
        now = start;
        reads = 0;
        ZEFA::calendarClock = &read;
    }
    ~FixedClock() { ZEFA::calendarClock = saved_; }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    static inline int32_t now = 0;
    static inline int reads = 0;

private:
    static int64_t read() {
        ++reads;
        return int64_t{now} * 1000;
    }
    ZEFA::CalendarClockFunction saved_;
};

// A calendar clock that moves on by one second every `readsPerSecond` reads, in steps of its
// milliseconds, so that a run's time follows its work and not the machine.
class WorkClock {
public:
    explicit WorkClock(int32_t start, int readsPerSecond) : saved(ZEFA::calendarClock) {
        first = start;
        perSecond = readsPerSecond;
        reads = 0;
        ZEFA::calendarClock = &read;
    }
    ~WorkClock() { ZEFA::calendarClock = saved; }
    WorkClock(const WorkClock&) = delete;
    WorkClock& operator=(const WorkClock&) = delete;

    static inline int32_t first = 0;
    static inline int perSecond = 1;
    static inline int reads = 0;

private:
    static int64_t read() { return int64_t{first} * 1000 + int64_t{reads++} * 1000 / perSecond; }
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

#pragma once
// The stop of a calculation between its log lines: the thread that runs a calculation someone may stop
// sets its check for as long as the calculation runs, and the engine's long stages ask it between their
// steps (`askStop`), so that a stop ends them at once though they log nothing for a long time. The check
// raises the stop as that thread's own exception, as its logger does; without a check asking does
// nothing.

#include <cstdint>

namespace ZEFA {

class StopCheck {
public:
    virtual ~StopCheck() = default;
    // Raises the stop once one is asked for, after waiting out a pause; returns otherwise.
    virtual void check() = 0;
};

// The calling thread's check; null while none is set.
extern thread_local constinit StopCheck* threadStopCheck;

// Asks the calling thread's check: a thread-local load where none is set.
inline void askStop() {
    if (StopCheck* check = threadStopCheck)
        check->check();
}

// Sets the calling thread's check for its lifetime; the one before comes back after it.
class ScopedStopCheck {
public:
    explicit ScopedStopCheck(StopCheck* check) : previous_(threadStopCheck) { threadStopCheck = check; }
    ~ScopedStopCheck() { threadStopCheck = previous_; }
    ScopedStopCheck(const ScopedStopCheck&) = delete;
    ScopedStopCheck& operator=(const ScopedStopCheck&) = delete;

private:
    StopCheck* previous_;
};

// Asks the check once every `interval` ticks: for loops whose single steps are short.
class StopTicker {
public:
    explicit StopTicker(uint32_t interval = 256) : interval_(interval) {}
    void tick() {
        if (++count_ >= interval_) {
            count_ = 0;
            askStop();
        }
    }

private:
    uint32_t interval_;
    uint32_t count_ = 0;
};

} // namespace ZEFA

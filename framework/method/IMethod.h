#pragma once
// Base of every computation: a logger-bearing object that stops at its deadline.

#include "framework/logging/ILogger.h"

#include <cstdint>
#include <exception>
#include <optional>

namespace ZEFA {

// Thrown by a method's progress and process operations once its deadline has passed.
class DeadLineException : public std::exception {
public:
    explicit DeadLineException(int32_t elapsedSeconds = 0) noexcept : elapsed(elapsedSeconds) {}
    const char* what() const noexcept override { return "dead line time arrived"; }

    // Seconds from the start of the run to the moment the deadline was found passed.
    int32_t elapsed;
};

class IMethod : public virtual Root, public virtual Logger {
public:
    void setProgress(double part) override;
    void startProc(const std::string& name, double part) override;
    bool finishProc() override;
    void startSubProc(Logger* child, const std::string& name, double part) override;
    bool finishSubProc(Logger* child) override;
    void attachSub(Logger* child) override;

    // The deadline `seconds` after the calendar time `start` (milliseconds); none when a run cannot be held
    // to it: a negative limit, or one beyond what the clock can add.
    static std::optional<int64_t> deadlineAfter(int64_t start, int64_t seconds);
    // Limits the run to `seconds` from now; false, and nothing set, when it cannot be held to them.
    bool limitTime(int64_t seconds);

    // Calendar milliseconds of the run's start; meaningful while a deadline is set.
    int64_t startTime = 0;
    // Calendar milliseconds after which the run stops; 0: none.
    int64_t deadline = 0;

protected:
    // Throws DeadLineException when the deadline is set and the clock is past it.
    void checkDeadline() const;
    // Gives a child method this method's limit when this one has a limit.
    void passLimitTo(Logger* child) const;
};

} // namespace ZEFA

/*
 * Checks the deadline before each progress or process operation is forwarded to Logger, so a long
 * computation stops at its next report rather than at the exact moment. A child method receives
 * the parent's start and deadline when it is attached or started as a subprocess, and loses them
 * when that subprocess finishes.
 */
#include "framework/method/IMethod.h"

#include "framework/util/CalendarClock.h"

#include <algorithm>
#include <limits>

namespace ZEFA {

std::optional<int64_t> IMethod::deadlineAfter(int64_t start, int64_t seconds) {
    int64_t span = 0;
    int64_t end = 0;
    // A sum of exactly 0 is refused because 0 means no deadline. A start of 5000 with 3 seconds
    // gives 8000.
    if (seconds < 0 || __builtin_mul_overflow(seconds, int64_t{1000}, &span) ||
        __builtin_add_overflow(start, span, &end) || end == 0)
        return std::nullopt;
    return end;
}

bool IMethod::limitTime(int64_t seconds) {
    const int64_t now = calendarMillis();
    const std::optional<int64_t> end = deadlineAfter(now, seconds);
    if (!end)
        return false;
    startTime = now;
    deadline = *end;
    return true;
}

void IMethod::checkDeadline() const {
    if (deadline == 0)
        return;
    const int64_t now = calendarMillis();
    // The deadline millisecond itself still counts as in time.
    if (now <= deadline)
        return;
    constexpr int64_t longest = std::numeric_limits<int32_t>::max();
    // Whole seconds since the start, clamped to fit the exception's 32-bit field: start 1000 and
    // now 4500 give 3.
    throw DeadLineException(
        static_cast<int32_t>(std::clamp<int64_t>((now - startTime) / 1000, -longest, longest)));
}

void IMethod::passLimitTo(Logger* child) const {
    if (deadline == 0)
        return;
    if (auto* method = ZEFA::fastCast<IMethod>(child)) {
        method->startTime = startTime;
        method->deadline = deadline;
    }
}

void IMethod::setProgress(double part) {
    checkDeadline();
    Logger::setProgress(part);
}

void IMethod::startProc(const std::string& name, double part) {
    checkDeadline();
    Logger::startProc(name, part);
}

bool IMethod::finishProc() {
    checkDeadline();
    return Logger::finishProc();
}

void IMethod::startSubProc(Logger* child, const std::string& name, double part) {
    checkDeadline();
    passLimitTo(child);
    Logger::startSubProc(child, name, part);
}

bool IMethod::finishSubProc(Logger* child) {
    checkDeadline();
    if (auto* method = ZEFA::fastCast<IMethod>(child)) {
        method->startTime = 0;
        method->deadline = 0;
    }
    return Logger::finishSubProc(child);
}

void IMethod::attachSub(Logger* child) {
    checkDeadline();
    passLimitTo(child);
    Logger::attachSub(child);
}

} // namespace ZEFA

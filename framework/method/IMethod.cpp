#include "framework/method/IMethod.h"

#include "framework/util/CalendarClock.h"

namespace ZEFA {

void IMethod::checkDeadline() const {
    if (deadline == 0)
        return;
    // The deadline is the moment its second begins, read to the millisecond.
    const int64_t now = calendarMillis();
    if (now > int64_t{deadline} * 1000)
        throw DeadLineException(static_cast<int32_t>((now - int64_t{startTime} * 1000) / 1000));
}

void IMethod::passLimitTo(Logger* child) const {
    if (deadline == 0)
        return;
    if (auto* method = dynamic_cast<IMethod*>(child)) {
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
    if (auto* method = dynamic_cast<IMethod*>(child)) {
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

#include "framework/method/IMethod.h"

#include "framework/util/CalendarClock.h"

namespace ZEFA {

void IMethod::checkDeadline() const {
    if (deadline == 0)
        return;
    int32_t now = calendarNow();
    if (now > deadline)
        throw DeadLineException(
            static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(startTime)));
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

/*
 * Keeps a stack of open processes and maps progress within the innermost one onto the overall
 * progress, through the point where it started and the product of shares held in scale. Opening a
 * process narrows scale; finishing one completes its span before giving the share back. Lines take
 * their header from this same state, and errors count against the innermost process, which decides
 * what finishProc returns.
 */
#include "framework/logging/BaseLogger.h"

#include "framework/logging/LogFunctions.h"
#include "framework/util/CLocale.h"
#include "framework/util/CalendarClock.h"

#include <ctime>

namespace ZEFA {

void BaseLogger::message(const std::string& text, const std::string& key) {
    // The cast keeps the comparison signed: at depth 0 a msgDepth of -1 is below 0 and drops the
    // line, while as unsigned it would pass.
    if (msgDepth != -2 && msgDepth < static_cast<int32_t>(procDepth()))
        return;
    writeMessage(messagePrefix() + text);
}

void BaseLogger::warning(const std::string& text, const std::string& key) {
    writeWarning(warningPrefix() + text);
}

void BaseLogger::error(const std::string& text, const std::string& key) {
    if (!procs.empty())
        ++procs.back().errors;
    writeError(errorPrefix() + text);
}

// With parts 0.5 and then 0.4 open, scale is 0.2; if the inner process started at 0.1, half of it
// gives 0.5 * 0.2 + 0.1 = 0.2.
double BaseLogger::overallProgress(double p) const {
    return procs.empty() ? p : p * scale + procs.back().base;
}

void BaseLogger::setProgress(double part) {
    progress = overallProgress(part);
    if (progressMode == 1)
        writeMessage(messagePrefix() + progressLine(progress));
    if (observer)
        observer->onProgress(observerArg, progress);
}

void BaseLogger::pushProc(const std::string& name, double part) {
    scale *= part;
    procs.push_back(Proc{name, part, progress, 0});
    setProgress(0.0);
}

BaseLogger::Proc BaseLogger::popProc() {
    Proc done = std::move(procs.back());
    procs.pop_back();
    // A part of 0 has made scale 0, and 0 / 0 would leave NaN in it.
    if (done.part != 0.0) {
        scale /= done.part;
    } else {
        // A process that owned nothing: the parent's span is the product of the remaining parts.
        scale = 1.0;
        for (const Proc& p : procs)
            scale *= p.part;
    }
    return done;
}

void BaseLogger::startProc(const std::string& name, double part) {
    // Logged before the push, as FINISH is after the pop, so both lines show the parent's depth.
    if (procLinesOn())
        logMessage(this, "START", "PROC %s START with part of progress = %lf", name.c_str(), part);
    pushProc(name, part);
}

bool BaseLogger::finishProc() {
    if (procs.empty())
        return true;
    // Must come before the pop: it needs this process's scale and base, and leaves progress at the
    // end of the span, where the next sibling starts.
    setProgress(1.0);
    Proc done = popProc();
    if (procLinesOn())
        logMessage(this, "FINISH", "PROC %s FINISH with result = %s", done.name.c_str(),
                   done.errors == 0 ? "true" : "false");
    return done.errors == 0;
}

unsigned BaseLogger::procDepth() {
    return static_cast<unsigned>(procs.size());
}

void BaseLogger::reset() {
    if (procDepth() != 0)
        return;
    procs.clear();
    scale = 1.0;
    progress = 0.0;
}

void BaseLogger::finishProcsTo(const std::string& name) {
    while (!procs.empty()) {
        bool found = procs.back().name == name;
        procs.pop_back();
        if (found)
            break;
    }
}

void BaseLogger::setProcDepth(unsigned n) {
    if (procs.size() < n)
        procs.resize(n, Proc{std::string(), 1.0, 0.0, 0});
    else
        procs.resize(n);
}

void BaseLogger::countError() {
    if (!procs.empty())
        ++procs.back().errors;
}

std::string BaseLogger::lineHeader() {
    std::string header;
    if (progressMode == 2)
        header += formatC("%7.2f%% ", progress * 100);
    if (showDate || showTime) {
        std::time_t now = calendarNow();
        std::tm local{};
        localtime_r(&now, &local);
        char buffer[128];
        if (showDate && std::strftime(buffer, sizeof buffer, "%Y/%m/%d ", &local))
            header += buffer;
        if (showTime && std::strftime(buffer, sizeof buffer, "%H:%M:%S ", &local))
            header += buffer;
    }
    // A procMode of 0x12 shows the depth here, as 02 for two open processes, and also turns on the
    // START and FINISH lines.
    switch (procMode & 0x0F) {
    case 2:
        header += formatC("%02d", static_cast<int>(procDepth()));
        break;
    case 1:
        for (const Proc& p : procs)
            header += p.name + "}";
        break;
    default:
        break;
    }
    return header;
}

std::string BaseLogger::messagePrefix() {
    return lineHeader() + "> ";
}

std::string BaseLogger::warningPrefix() {
    return lineHeader() + "|WARNING> ";
}

std::string BaseLogger::errorPrefix() {
    return lineHeader() + "|ERROR> ";
}

std::string BaseLogger::progressLine(double value) {
    return formatC("% 6.1lf%% of porccess done.", value * 100);
}

} // namespace ZEFA

/*
 * Forwards logging calls to the logger that currentLogger finds at the moment of the call, so a
 * changed attachment takes effect at once. With no logger, lines and progress are dropped, text
 * gives back the default, and finishProc reports success. The sub-process calls lend that logger
 * to a child object.
 */
#include "framework/logging/ILogger.h"

namespace ZEFA {

std::string Logger::text(const std::string& key, const char* defaultText) {
    ILogger* l = currentLogger();
    return l ? l->text(key, defaultText) : std::string(defaultText);
}

void Logger::message(const std::string& text, const std::string& key) {
    if (ILogger* l = currentLogger())
        l->message(text, key);
}

void Logger::warning(const std::string& text, const std::string& key) {
    if (ILogger* l = currentLogger())
        l->warning(text, key);
}

void Logger::error(const std::string& text, const std::string& key) {
    if (ILogger* l = currentLogger())
        l->error(text, key);
}

void Logger::setProgress(double part) {
    if (ILogger* l = currentLogger())
        l->setProgress(part);
}

void Logger::startProc(const std::string& name, double part) {
    if (ILogger* l = currentLogger())
        l->startProc(name, part);
}

bool Logger::finishProc() {
    ILogger* l = currentLogger();
    return l ? l->finishProc() : true;
}

unsigned Logger::procDepth() {
    ILogger* l = currentLogger();
    return l ? l->procDepth() : 0;
}

void Logger::reset() {
    if (ILogger* l = currentLogger())
        l->reset();
}

void Logger::finishProcsTo(const std::string& name) {
    if (ILogger* l = currentLogger())
        l->finishProcsTo(name);
}

void Logger::setProcDepth(unsigned n) {
    if (ILogger* l = currentLogger())
        l->setProcDepth(n);
}

void Logger::countError() {
    if (ILogger* l = currentLogger())
        l->countError();
}

// The child gets the same logger on which the process is opened, so what it reports arrives where
// that process is tracked. With no current logger the child's attachment is cleared and it uses
// its own fallback.
void Logger::startSubProc(Logger* child, const std::string& name, double part) {
    ILogger* l = currentLogger();
    if (child && child->attached.get() != l)
        child->attached = l;
    if (l)
        l->startProc(name, part);
}

bool Logger::finishSubProc(Logger* child) {
    // Clears whatever is attached now; an attachment the child had before startSubProc does not
    // come back.
    if (child && child->attached)
        child->attached = nullptr;
    ILogger* l = currentLogger();
    return l ? l->finishProc() : true;
}

void Logger::attachSub(Logger* child) {
    ILogger* l = currentLogger();
    if (child && child->attached.get() != l)
        child->attached = l;
}

} // namespace ZEFA

#pragma once
// A logger that passes a computation's progress and processes on to another logger and drops its
// messages, warnings and errors: a computation run beside another one for the same caller reports its
// progress there, and meets a stop raised there, without repeating the other's log.

#include "framework/logging/ILogger.h"

#include <string>

namespace ZEFA {

class MutedLogger : public Logger {
public:
    explicit MutedLogger(ILogger* target) { attached = target; }

    void message(const std::string&, const std::string&) override {}
    void warning(const std::string&, const std::string&) override {}
    void error(const std::string&, const std::string&) override {}
    void countError() override {}
};

} // namespace ZEFA

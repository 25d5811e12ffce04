#pragma once
// A logger that hands each warning and error line to a function and drops the rest: for callers that
// gather or pass on what a document or a helper reports.

#include "framework/logging/ILogger.h"

#include <functional>
#include <string>

namespace ZEFA {

class LineLogger : public ILogger {
public:
    using Handler = std::function<void(bool error, const std::string& text, const std::string& key)>;

    explicit LineLogger(Handler handler) : handler_(std::move(handler)) {}

    void message(const std::string&, const std::string&) override {}
    void warning(const std::string& text, const std::string& key) override { handler_(false, text, key); }
    void error(const std::string& text, const std::string& key) override { handler_(true, text, key); }
    void setProgress(double) override {}
    void startProc(const std::string&, double) override {}
    bool finishProc() override { return true; }
    unsigned procDepth() override { return 0; }
    void reset() override {}
    void finishProcsTo(const std::string&) override {}
    void setProcDepth(unsigned) override {}
    void countError() override {}

private:
    Handler handler_;
};

} // namespace ZEFA

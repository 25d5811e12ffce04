#pragma once
// Logger interface: keyed lines at three levels and nested processes sharing the overall progress.

#include "framework/object/Ptr.h"

#include <string>

namespace ZEFA {

class ILogger : public virtual Root {
public:
    // The format to use for a key; the default keeps the given one.
    virtual std::string text(const std::string& key, const char* defaultText) { return defaultText; }
    virtual void message(const std::string& text, const std::string& key) = 0;
    virtual void warning(const std::string& text, const std::string& key) = 0;
    virtual void error(const std::string& text, const std::string& key) = 0;
    virtual void open(bool log, bool wrn, bool err) {}
    virtual void close(bool log, bool wrn, bool err) {}
    virtual void setProgress(double part) = 0;
    virtual void startProc(const std::string& name, double part) = 0;
    virtual bool finishProc() = 0;
    virtual unsigned procDepth() = 0;
    virtual void reset() = 0;
    virtual void finishProcsTo(const std::string& name) = 0;
    virtual void setProcDepth(unsigned n) = 0;
    virtual void countError() = 0;
};

// Forwarding part of every logging object: calls go to the attached logger, else to the fallback.
class Logger : public ILogger, public virtual Root {
public:
    Logger() = default;
    Logger(const Logger&) = default;
    Logger& operator=(const Logger&) = default;

    std::string text(const std::string& key, const char* defaultText) override;
    void message(const std::string& text, const std::string& key) override;
    void warning(const std::string& text, const std::string& key) override;
    void error(const std::string& text, const std::string& key) override;
    void setProgress(double part) override;
    void startProc(const std::string& name, double part) override;
    bool finishProc() override;
    unsigned procDepth() override;
    void reset() override;
    void finishProcsTo(const std::string& name) override;
    void setProcDepth(unsigned n) override;
    void countError() override;

    // Hands this object's current logger to a child and starts a process on it.
    virtual void startSubProc(Logger* child, const std::string& name, double part);
    // Takes the logger back from the child and finishes the process.
    virtual bool finishSubProc(Logger* child);
    // Hands this object's current logger to a child without logging.
    virtual void attachSub(Logger* child);

    // Attached, else fallback, else null.
    ILogger* currentLogger() const { return attached ? attached.get() : fallback.get(); }

    Ptr<ILogger> attached;
    Ptr<ILogger> fallback;
};

} // namespace ZEFA

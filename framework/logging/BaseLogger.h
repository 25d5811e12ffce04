#pragma once
// Working logger: the stack of open processes, the overall progress, error counts per process, and
// text lines with an optional header handed to three sinks supplied by a derived class.

#include "framework/logging/ILogger.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZEFA {

// Told of every progress update of a logger.
class ProgressObserver {
public:
    virtual ~ProgressObserver() = default;
    virtual void onProgress(int32_t arg, double progress) = 0;
};

class BaseLogger : public ILogger {
public:
    // One open process.
    struct Proc {
        std::string name;
        double part = 1.0;  // share of the parent's span
        double base = 0.0;  // overall progress when it started
        int32_t errors = 0; // errors counted in this process, not in its children
    };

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

    virtual std::string lineHeader();
    virtual std::string messagePrefix();
    virtual std::string warningPrefix();
    virtual std::string errorPrefix();
    virtual std::string progressLine(double progress);
    virtual void writeMessage(const std::string& line) = 0;
    virtual void writeWarning(const std::string& line) = 0;
    virtual void writeError(const std::string& line) = 0;

    std::vector<Proc> procs; // outermost first
    double scale = 1.0;
    double progress = 0.0;

    // Settings, written by the code that creates the logger.
    int32_t msgDepth = -2; // deepest depth with message lines; -2: every depth, -1: none
    uint8_t showTime = 0;
    uint8_t showDate = 0;
    uint8_t procMode = 2;     // low bits: 1 names, 2 depth in the header; high bits 1: START/FINISH lines
    uint8_t progressMode = 2; // 2: progress in the header; 1: a line per progress update
    ProgressObserver* observer = nullptr; // not owned
    int32_t observerArg = 0;

protected:
    // The overall progress for a progress p within the innermost process.
    double overallProgress(double p) const;
    // Opens a process: scales down, pushes, and reports progress 0 through the slot.
    void pushProc(const std::string& name, double part);
    // Removes the innermost process and gives its part of the span back to the parent.
    Proc popProc();
    bool procLinesOn() const { return (procMode >> 4) == 1; }
};

} // namespace ZEFA

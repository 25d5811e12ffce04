#pragma once
// The interfaces between the three parties of one run: a worker thread reports to a `KBXCallback` (its
// progress frame), and a page frame or the main window drives the run through a `KBXProcess`. Objects
// pass by handle: the giver hands its `Solution` and `Report` over with std::move and keeps no handle
// while the worker runs; `SetResult` hands them back the same way.

#include "engine/task/Report.h"
#include "framework/object/Ptr.h"

#include <cstdint>
#include <string>

class SoapError;

// Process states of a page.
enum ProcessState : int8_t {
    psNew = 0,
    psRunning = 1,
    psPaused = 2,
    psFinished = 3,
    psTerminated = 4,
    psClosed = 5, // a solution page closed itself after a cancelled or failed remote run
};

class KBXCallback {
public:
    virtual ~KBXCallback() = default;

    // The process's name (the page caption); the worker names its log file after it.
    virtual std::string ProcessName() = 0;
    virtual void Cancelled(int32_t run) = 0;
    // Progress in percent (local) or the remote status; answers the value kept, -3 once the user has
    // confirmed a remote cancel.
    virtual int32_t Progress(int32_t value, int32_t run) = 0;
    // The number of nested processes running in the run's logger.
    virtual void Depth(int32_t value, int32_t run) = 0;
    // One log line: level 0 message, 1 warning, 2 error.
    virtual void LogText(const std::string& text, int8_t level) = 0;
    virtual void SoapFailure(const SoapError& error) = 0;
    // The run's objects, either may be null; the receiver keeps the handles it wants.
    virtual void SetResult(ZEFA::Ptr<ZEFA::KBX::Solution> solution, ZEFA::Ptr<ZEFA::KBX::Report> report,
                           int32_t run) = 0;
    // Renders one picture of a report; the build waits for it.
    virtual void Picture(const std::string& name, int32_t width, int32_t height, ZEFA::KBX::StepStyle style,
                         double scale) = 0;
};

class KBXProcess : public KBXCallback {
public:
    virtual int8_t State() = 0;
    virtual void SetState(int8_t state) = 0;
    // Starts the run, or resumes a paused one.
    virtual void Start(ZEFA::Ptr<ZEFA::KBX::Solution> solution, ZEFA::Ptr<ZEFA::KBX::Report> report) = 0;
    // The user closes the page.
    virtual void Close() = 0;
    // Terminates the run.
    virtual void Stop() = 0;
    // The end of the run, after its final state is set: the remote calculation's identifier, or "".
    virtual void Done(const std::string& id) = 0;
};

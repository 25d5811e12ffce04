#pragma once
// The worker of one local run: calculates a `Solution`, or builds a `Report` from its solution, and turns
// the engine's logging into calls to its callback (the progress frame) on the user-interface thread:
// every log line and picture request is a synchronised call the worker waits for; progress and depth
// are kept in atomics and handed over by one queued update at a time, at most one per 20 ms, and the
// last values with the result. Every line also goes to the page's
// log file ("<program folder>/log/<process name>.log"). A terminate request ends the engine at its
// next line or progress value with `KBXTerminated`; the objects are handed back through `SetResult` at
// every end.

#include "engine/task/Report.h"
#include "engine/task/Solution.h"
#include "framework/logging/XmlLogger.h"
#include "framework/object/Ptr.h"
#include "ui/kbx_thread/KBXProcess.h"
#include "ui/kbx_thread/WorkerThread.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

class TKBXThread : public WorkerThread {
    Q_OBJECT
public:
    // The logger attached to the solution or report during a run: its log document's lines and its
    // progress go to the thread. Once closed, every call does nothing.
    class ThreadLogger : public ZEFA::XmlLogger {
    public:
        // Opens the log document only; those opening lines are not reported.
        explicit ThreadLogger(TKBXThread* thread);
        // Closes the log document unless closed.
        ~ThreadLogger() override;

        void setProgress(double part) override;
        void writeMessage(const std::string& line) override;
        void writeWarning(const std::string& line) override;
        void writeError(const std::string& line) override;

        TKBXThread* thread;
        bool closed = true;
    };

    // Created suspended, with the priority one step above normal.
    TKBXThread(KBXCallback* callback, int32_t number);
    ~TKBXThread() override;

    // User-interface thread, before the first resume: the objects of the run; a report gets the
    // thread's picture hook, which asks for the "kbx:" pictures.
    virtual void SetObjects(ZEFA::Ptr<ZEFA::KBX::Solution> solution, ZEFA::Ptr<ZEFA::KBX::Report> report);
    // Worker: the run.
    virtual void Run();
    // User-interface thread: the synchronised calls; each does nothing without a callback.
    virtual void SyncDepth();
    virtual void SyncProgress();
    virtual void SyncLogText();
    virtual void SyncDone();
    virtual void SyncPicture();
    virtual void SyncCancelled();

    // Worker: one line of the logger (level 0 message, 1 warning, 2 error), then the pause and terminate
    // checks.
    void ReportLine(const std::string& line, int32_t level);
    // Worker: the logger's progress and depth, handed over without waiting; then the checks.
    void ReportProgress();
    // User-interface thread: the line into the log file (level 3: empties it and writes an empty line).
    // Nothing without a callback or a process name, or when the file cannot be opened.
    void WriteLog(const std::string& line, int32_t level);
    // Worker: a picture of the report, made before the build goes on; an empty name is ignored.
    void RequestPicture(const std::string& name, int32_t width, int32_t height, double scale);

    // The log file of a process: folder separators and the characters no file name takes become "_".
    std::string LogFileName(const std::string& processName) const;
    // The folder of the program's executable.
    static std::string ProgramFolder();

    void clearCallback() override;

    // User-interface thread only; null: nothing is reported.
    KBXCallback* callback;
    const int32_t number;
    ZEFA::Ptr<ZEFA::KBX::Solution> solution;
    ZEFA::Ptr<ZEFA::KBX::Report> report;
    // The line the next SyncLogText writes and passes on.
    std::string lineText;
    int32_t lineLevel = 0;
    // Set at construction; tests may point it elsewhere before the run.
    std::string programDir;
    // The picture the next SyncPicture asks for.
    std::string pictName;
    int32_t pictWidth = 0;
    int32_t pictHeight = 0;
    double pictScale = 1.0;
    // 0 created, 1 running, 3 finished, 4 terminated.
    std::atomic<int8_t> state{0};
    // The logger of the current run; null outside Run.
    ZEFA::Ptr<ThreadLogger> logger;

protected:
    TKBXThread(KBXCallback* callback, int32_t number, QThread::Priority priority);
    // Runs the run, hands the objects back, and sets the final state; catches everything.
    void Execute() override;
    // The engine's part of Run: the report's build or the solution's run, the logger attached.
    virtual void runEngine();
    // Worker: raises KBXTerminated once a terminate was asked for, after waiting out a pause.
    void checkStop();

private:
    // Worker: ends the logger of the run (closed, released).
    void endLogger();
    // Worker: the last progress values and the objects to the callback, in one synchronised call.
    void handBack();

    static constexpr std::chrono::milliseconds progressPostInterval{20};

    std::atomic<int32_t> progressValue_{0};
    std::atomic<int32_t> depthValue_{0};
    std::atomic<bool> progressPending_{false};
    std::atomic<bool> progressReported_{false};
    // When the last progress update was posted; worker only.
    std::chrono::steady_clock::time_point lastPost_;
    std::atomic<bool> hadLogger_{false};
    // The open log file and its name; user-interface thread.
    std::ofstream logFile_;
    std::string logPath_;
};

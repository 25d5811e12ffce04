#pragma once
// The worker of one local run: calculates a `Solution`, or builds a `Report` from its solution, and turns
// the engine's logging into reports to its callback (the progress frame) on the user-interface thread.
// The worker never waits for a log line to be taken: lines go into a bounded queue that the
// user-interface thread drains in batches, at most one per `drainInterval`, and into the run's log file
// ("<user's data folder>/log/<process name>.log"), which the worker opens once per run and fills through
// a buffer that a writer thread writes out. Progress and depth are kept in atomics and handed over by one
// queued update at a time, at most one per 20 ms (the user-interface thread keeps the interval, so the
// worker reads no clock). Picture requests, the end of the run and the cancel notice are synchronised
// calls the worker waits for; each first delivers the lines queued before it. A terminate request ends
// the engine at its next line, progress value or stop check (`ZEFA::askStop`) with `KBXTerminated`; the
// objects are handed back through `SetResult` at every end. The engine of a local run starts only once
// no other local run that was told to stop still ends (`EndingRuns`).

#include "engine/task/Report.h"
#include "engine/task/Solution.h"
#include "framework/logging/XmlLogger.h"
#include "framework/object/Ptr.h"
#include "framework/util/StopCheck.h"
#include "ui/kbx_thread/KBXProcess.h"
#include "ui/kbx_thread/LogQueue.h"
#include "ui/kbx_thread/RunLogFile.h"
#include "ui/kbx_thread/WorkerThread.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

class TKBXThread : public WorkerThread, private ZEFA::StopCheck {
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
        // An entry's text is offered to the frame too (`TakeEntry`).
        void message(const std::string& text, const std::string& key) override;
        void warning(const std::string& text, const std::string& key) override;
        void error(const std::string& text, const std::string& key) override;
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
    // User-interface thread: the synchronised and queued calls; each does nothing without a callback.
    virtual void SyncDepth();
    virtual void SyncProgress();
    // Passes the queued lines on, oldest first, after a line saying how many gave way (if any); then the
    // depth.
    virtual void SyncLogText();
    virtual void SyncDone();
    virtual void SyncPicture();
    virtual void SyncCancelled();

    // Worker: one line of the logger (level 0 message, 1 warning, 2 error) into the log file and the
    // queue, then the pause and terminate checks. An empty line is neither written nor passed on.
    void ReportLine(const std::string& line, int32_t level);
    // Worker: the logger's progress and depth, handed over without waiting; then the checks.
    void ReportProgress();
    // Worker: the line into the run's log file (level 3: starts the file anew with an empty line); the
    // file is opened at the first call of a run, and a failure to open or write it is reported once, as
    // a warning line. Nothing without a callback or a process name.
    void WriteLog(const std::string& line, int32_t level);
    // Worker: a picture of the report, made before the build goes on; an empty name is ignored.
    void RequestPicture(const std::string& name, int32_t width, int32_t height, double scale);

    // The log file of a process: folder separators and the characters no file name takes become "_".
    std::string LogFileName(const std::string& processName) const;
    // The user's data folder of the program (its log files are in "log" below it).
    static std::string DataFolder();
    // User-interface thread: the text of the first message, warning or error entry logged since the last
    // call (the newest, where entries come slower than the calls), its first `entryBytes` bytes; none
    // when none was. The frame shows it once a second, since at the slow speed levels the newest lines
    // are always the same step begun and ended. An entry costs the worker a copy only when it is asked
    // for.
    std::optional<std::string> TakeEntry();
    // Whether the run waits for another one, told to stop, to end before its engine starts.
    bool waitingForEnding() const { return waiting_.load(std::memory_order_relaxed); }

    // The most lines the queue holds for the user-interface thread, and the pause between its drains.
    static constexpr size_t logQueueBound = 32;
    static constexpr std::chrono::milliseconds drainInterval{200};
    static constexpr size_t entryBytes = 512;

    void clearCallback() override;

    // User-interface thread only; null: nothing is reported.
    KBXCallback* callback;
    const int32_t number;
    ZEFA::Ptr<ZEFA::KBX::Solution> solution;
    ZEFA::Ptr<ZEFA::KBX::Report> report;
    // The user's data folder, set at construction; tests may point it elsewhere before the run.
    std::string dataDir;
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
    // Worker: raises KBXTerminated once a terminate was asked for, after waiting out a pause, and what a
    // timed or posted report to the frame failed at (`contain`), so that it ends the run as an exception
    // of a synchronised call does; three flags' loads otherwise.
    void checkStop() {
        checkpoint();
        if (terminateRequested())
            raiseTerminated();
        raiseKept();
    }
    // Worker: the engine's stop check between its log lines.
    void check() override { checkStop(); }
    // Worker: waits while another local run that was told to stop still ends; a stop of this run ends
    // the wait.
    void waitForEndingRuns();

private:
    [[noreturn]] static void raiseTerminated();
    // Worker: ends the logger of the run (closed, released).
    void endLogger();
    // Worker: the log file written out and closed, then the queued lines, the last progress values and
    // the objects to the callback, in one synchronised call.
    void handBack();
    // Worker: starts the run's log file under the callback's process name (asked once, on the
    // user-interface thread); `fresh` empties it. Without a data folder that is reported at once.
    void openLog(bool fresh);
    // Worker: the log file written out and closed; a failure not yet reported is.
    void closeLog();
    // Worker: the one warning line of a log file that could not be opened or written.
    void reportLogFailure(const std::string& failure);
    // Worker: the line into the open log file's buffer; a failure to write it is reported once.
    void appendLog(const std::string& line) {
        if (!logFailed_ && !logFile_.write(line) && logFile_.isOpen())
            reportLogFailure(logFile_.failure());
    }
    // Worker: a line into the queue, and a drain on its way unless one is.
    void queueLine(const std::string& line, int8_t level);
    // Worker: the text of an entry, kept when one is asked for.
    void offerEntry(const std::string& text) {
        if (entryWanted_.load(std::memory_order_relaxed))
            keepEntry(text);
    }
    // Worker: the text's first `entryBytes` bytes kept until the frame takes them.
    void keepEntry(const std::string& text);

    static constexpr std::chrono::milliseconds progressPostInterval{20};

    std::atomic<int32_t> progressValue_{0};
    std::atomic<int32_t> depthValue_{0};
    std::atomic<bool> progressPending_{false};
    std::atomic<bool> progressReported_{false};
    std::atomic<bool> hadLogger_{false};
    std::atomic<bool> waiting_{false};
    // The result has been handed to the callback (user-interface thread only).
    bool resultGiven_ = false;
    // The lines on their way to the user-interface thread, and whether a drain is on its way.
    LogQueue lines_{logQueueBound};
    std::atomic<bool> drainPending_{false};
    // The entry's text kept for the frame, and whether one is asked for.
    std::mutex entryMutex_;
    std::optional<std::string> entry_;
    std::atomic<bool> entryWanted_{true};
    // The run's log file; worker only. It is opened at most once per run, and its failure reported once.
    RunLogFile logFile_;
    bool logTried_ = false;
    bool logFailed_ = false;
};

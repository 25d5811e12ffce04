/*
 * Carries one run from its start to the handing back of its objects. `Execute` calls `Run`, which
 * attaches a logger to the report or solution and starts the engine; the logger's overrides lead
 * back into `ReportLine` and `ReportProgress`, which pass data on and then throw if a stop is
 * pending. Lines and progress travel by posted, timed updates, while pictures and the end of the
 * run use `synchronize`, which blocks the worker. After the result is handed over, late updates
 * are dropped.
 */
#include "ui/kbx_thread/KBXThread.h"

#include "engine/reports/ReportPictures.h"
#include "engine/task/KBXTerminated.h"
#include "framework/util/MemoryBudget.h"
#include "framework/util/TextConverter.h"
#include "ui/kbx_thread/EndingRuns.h"

#include "ui/platform/TRegistry.h"
#include <QFile>
#include <QTimer>
#include <exception>
#include <string_view>

using ZEFA::Ptr;
using ZEFA::KBX::KBXTerminated;
using ZEFA::KBX::Report;
using ZEFA::KBX::Solution;

namespace {

// Ends the run's logger however Run is left.
class LoggerEnd {
public:
    explicit LoggerEnd(std::function<void()> end) : end_(std::move(end)) {}
    // This also runs while an exception unwinds, so the function given must not throw: that would
    // end the program.
    ~LoggerEnd() { end_(); }
    LoggerEnd(const LoggerEnd&) = delete;
    LoggerEnd& operator=(const LoggerEnd&) = delete;

private:
    std::function<void()> end_;
};

} // namespace

// ThreadLogger

TKBXThread::ThreadLogger::ThreadLogger(TKBXThread* thread) : thread(thread) {
    // `closed` still has its initial true here, so the write overrides drop whatever the opening
    // writes.
    open(true, false, false);
    closed = false;
}

TKBXThread::ThreadLogger::~ThreadLogger() {
    if (closed)
        return;
    closed = true;
    try {
        close(true, false, false);
    } catch (...) {
        // A stop raised by the closing line has nowhere to go from a destructor.
    }
}

void TKBXThread::ThreadLogger::setProgress(double part) {
    if (closed)
        return;
    // The base class goes first, because `ReportProgress` reads the logger's `progress` and is not
    // given `part`.
    XmlLogger::setProgress(part);
    thread->ReportProgress();
}

void TKBXThread::ThreadLogger::message(const std::string& text, const std::string& key) {
    if (!closed)
        thread->offerEntry(text);
    XmlLogger::message(text, key);
}

void TKBXThread::ThreadLogger::warning(const std::string& text, const std::string& key) {
    if (!closed)
        thread->offerEntry(text);
    XmlLogger::warning(text, key);
}

void TKBXThread::ThreadLogger::error(const std::string& text, const std::string& key) {
    if (!closed)
        thread->offerEntry(text);
    XmlLogger::error(text, key);
}

void TKBXThread::ThreadLogger::writeMessage(const std::string& line) {
    if (!closed)
        thread->ReportLine(line, 0);
}

void TKBXThread::ThreadLogger::writeWarning(const std::string& line) {
    if (!closed)
        thread->ReportLine(line, 1);
}

void TKBXThread::ThreadLogger::writeError(const std::string& line) {
    if (!closed)
        thread->ReportLine(line, 2);
}

// TKBXThread

TKBXThread::TKBXThread(KBXCallback* callback, int32_t number)
    : TKBXThread(callback, number, QThread::HighPriority) {}

TKBXThread::TKBXThread(KBXCallback* callback, int32_t number, QThread::Priority priority)
    : WorkerThread(priority), callback(callback), number(number), dataDir(DataFolder()) {}

TKBXThread::~TKBXThread() = default;

std::string TKBXThread::DataFolder() {
    return userDataFolder();
}

std::optional<std::string> TKBXThread::TakeEntry() {
    std::optional<std::string> entry;
    {
        std::lock_guard lock(entryMutex_);
        entry.swap(entry_);
    }
    // Asks for one more entry: the worker copies the next one and clears the flag, so the entries
    // after it cost one load each. If both threads cross here, a newer entry may replace the one
    // just kept.
    entryWanted_.store(true, std::memory_order_relaxed);
    return entry;
}

void TKBXThread::keepEntry(const std::string& text) {
    std::lock_guard lock(entryMutex_);
    // Of a text of 600 bytes the first 512 are kept, a shorter one whole.
    entry_.emplace(text, 0, entryBytes);
    entryWanted_.store(false, std::memory_order_relaxed);
}

void TKBXThread::SetObjects(Ptr<Solution> solution, Ptr<Report> report) {
    this->solution = std::move(solution);
    this->report = std::move(report);
    // The hook captures `this`, so `Execute` clears it before the report goes back to the
    // callback.
    if (this->report)
        this->report->picture_request = [this](const std::string& source, int width, int height, double scale,
                                               ZEFA::KBX::StepStyle) {
            // Only the report's own pictures are made; other images keep their sources.
            if (ZEFA::KBX::isReportPictureSource(source))
                RequestPicture(source, width, height, scale);
            return std::string();
        };
}

void TKBXThread::clearCallback() {
    assertUiThread();
    callback = nullptr;
}

// The inner block turns an engine error into a log line, after which the run ends as finished; a
// stop passes on to the outer handler, which makes it a cancelled run.
void TKBXThread::Execute() {
    try {
        try {
            Run();
            // What the frame failed at once no line came after: the run still ends with it.
            raiseKept();
        } catch (const KBXTerminated&) {
            throw;
        } catch (const std::exception& e) {
            // The line is queued before `ReportLine` checks for a stop, so it is not lost if that
            // check throws; the throw then lands in the outer handler.
            ReportLine(e.what(), 2);
        } catch (...) {
            ReportLine("Unhandled exception.", 2);
        }
        if (report)
            report->picture_request = nullptr;
        handBack();
    } catch (const KBXTerminated&) {
        // A report's build leaves the finished solution it reports on as it was.
        if (solution && !report)
            solution->markCanceled();
        if (report)
            report->picture_request = nullptr;
        // Set before the callback hears of the cancel, so code reading `state` from `Cancelled`
        // already finds 4.
        state = 4;
        try {
            // Closing can queue a warning about the file, which the `SyncLogText` below then still
            // delivers.
            closeLog();
            synchronize([this] {
                SyncLogText();
                SyncCancelled();
            });
            handBack();
        } catch (...) {
        }
    } catch (...) {
        // A callback that failed while taking the result; what it did not take is released below.
    }
    // State 3 also covers a run ended by an engine error or a failing callback, and it is set only
    // after the result was offered.
    if (state != 4)
        state = 3;
    solution = nullptr;
    report = nullptr;
    // The run's objects are gone; the allocator would keep their memory.
    ZEFA::returnFreedMemory();
    // Must stay last: a waiting run may start its engine as soon as this one is off the list, and
    // by then the memory has to be given back.
    EndingRuns::leave(this);
}

void TKBXThread::handBack() {
    closeLog();
    synchronize([this] {
        // The order matters: once `SyncDone` has run, the other calls here would pass nothing on.
        SyncLogText();
        // The last progress values, which a throttled update may not have carried.
        if (progressReported_) {
            SyncProgress();
            SyncDepth();
        }
        SyncDone();
    });
}

void TKBXThread::endLogger() {
    if (!logger)
        return;
    // Another holder may keep the logger alive after this handle is gone; marked closed, it
    // reports nothing more, and its destructor skips the closing.
    logger->closed = true;
    logger = nullptr;
}

void TKBXThread::Run() {
    logger = new ThreadLogger(this);
    hadLogger_ = true;
    // Takes the logger off both objects before ending it, also when a stop unwinds through `Run`,
    // so they do not go back with it attached.
    LoggerEnd end([this] {
        if (report)
            report->attached = nullptr;
        if (solution)
            solution->attached = nullptr;
        endLogger();
    });
    // Without a solution a report is not built either, but `Execute` still hands it back.
    if (!solution)
        return;
    WriteLog(std::string(), 3);
    state = 1;
    if (report) {
        report->sol = solution;
        report->attached = logger;
    } else {
        solution->attached = logger;
    }
    // Listed before the wait, so that a run stopped while waiting holds up later ones until it has
    // released its objects too.
    EndingRuns::enter(this);
    waitForEndingRuns();
    {
        // The engine's stop checks reach this thread only within this scope; the wait above calls
        // `checkStop` itself.
        const ZEFA::ScopedStopCheck stops(this);
        runEngine();
    }
    // The logger is still open to reports here, so its closing lines are passed on. A stop or an
    // engine error leaves `Run` earlier, without them.
    logger->close(true, false, false);
}

void TKBXThread::waitForEndingRuns() {
    // A stop of this run, and a pause, are asked between short waits.
    constexpr std::chrono::milliseconds slice{20};
    // If the other run needs 50 ms more, two slices time out and its `leave` cuts the third short
    // after about 10 ms.
    while (!EndingRuns::waitForOthers(this, slice)) {
        waiting_ = true;
        try {
            checkStop();
        } catch (...) {
            waiting_ = false;
            throw;
        }
    }
    waiting_ = false;
}

void TKBXThread::runEngine() {
    if (report)
        report->build();
    else
        solution->run();
}

void TKBXThread::raiseTerminated() {
    throw KBXTerminated();
}

void TKBXThread::ReportLine(const std::string& line, int32_t level) {
    // An empty line still refreshes the depth and runs the checks below.
    if (const ThreadLogger* l = logger.get())
        depthValue_.store(static_cast<int32_t>(l->procs.size()), std::memory_order_relaxed);
    if (!line.empty()) {
        // Once the file is open, straight into its buffer.
        if (logTried_)
            appendLog(line);
        else
            WriteLog(line, level);
        queueLine(line, static_cast<int8_t>(level));
    }
    // Checked last, so the line at which a stop takes effect is already in the file's buffer and
    // the queue.
    checkStop();
}

void TKBXThread::queueLine(const std::string& line, int8_t level) {
    lines_.push(line, level);
    // The plain load spares the costlier exchange while a drain is on its way; the exchange
    // decides who posts.
    if (!drainPending_.load(std::memory_order_relaxed) && !drainPending_.exchange(true))
        post([this] {
            QTimer::singleShot(drainInterval, this, [this] {
                // Cleared before the lines are taken, so a line that misses this batch can post
                // its own drain.
                drainPending_ = false;
                // A throw must not escape into the event loop from a timer; `contain` keeps it for
                // the worker's `raiseKept`.
                contain([this] { SyncLogText(); });
            });
        });
}

void TKBXThread::ReportProgress() {
    if (const ThreadLogger* l = logger.get()) {
        // The cast cuts the fraction: a progress of 0.426 is stored as 42.
        progressValue_.store(static_cast<int32_t>(l->progress * 100), std::memory_order_relaxed);
        depthValue_.store(static_cast<int32_t>(l->procs.size()), std::memory_order_relaxed);
    }
    if (!progressReported_.load(std::memory_order_relaxed))
        progressReported_.store(true, std::memory_order_relaxed);
    // One update on its way at a time, and at most one per interval, which the user-interface thread
    // keeps: the frame samples once a second. The values at the interval's end go too.
    if (!progressPending_.load(std::memory_order_relaxed) && !progressPending_.exchange(true))
        post([this] {
            SyncProgress();
            SyncDepth();
            QTimer::singleShot(progressPostInterval, this, [this] {
                progressPending_ = false;
                contain([this] {
                    SyncProgress();
                    SyncDepth();
                });
            });
        });
    checkStop();
}

void TKBXThread::RequestPicture(const std::string& name, int32_t width, int32_t height, double scale) {
    if (name.empty())
        return;
    // Plain fields need no lock, since the worker is blocked in `synchronize` while `SyncPicture`
    // reads them.
    pictName = name;
    pictWidth = width;
    pictHeight = height;
    pictScale = scale;
    synchronize([this] {
        SyncLogText();
        SyncPicture();
    });
}

void TKBXThread::SyncDepth() {
    if (callback && hadLogger_ && !resultGiven_)
        callback->Depth(depthValue_, number);
}

void TKBXThread::SyncProgress() {
    if (callback && hadLogger_ && !resultGiven_)
        callback->Progress(progressValue_, number);
}

void TKBXThread::SyncLogText() {
    // The queue is emptied even when nobody takes the lines.
    LogQueue::Batch batch = lines_.take();
    if (!callback || resultGiven_ || (batch.lines.empty() && batch.skipped == 0))
        return;
    if (batch.skipped > 0)
        callback->LogText("(" + std::to_string(batch.skipped) + " lines not shown here)", 0);
    for (const LogQueue::Line& line : batch.lines) {
        callback->LogText(line.text, line.level);
        // The callback may let the thread go while it takes a line.
        if (!callback)
            return;
    }
    SyncDepth();
}

void TKBXThread::SyncDone() {
    // An update timed before the end may still be on its way: nothing follows the result.
    resultGiven_ = true;
    // Without a callback the handles stay here, and `Execute` releases them.
    if (callback)
        callback->SetResult(std::move(solution), std::move(report), number);
}

void TKBXThread::SyncPicture() {
    if (callback)
        callback->Picture(pictName, pictWidth, pictHeight,
                          report ? report->stepStyle() : ZEFA::KBX::StepStyle{0, 0}, pictScale);
}

void TKBXThread::SyncCancelled() {
    if (callback)
        callback->Cancelled(number);
}

std::string TKBXThread::LogFileName(const std::string& processName) const {
    std::string name = processName;
    // Replaced byte by byte before the conversion, which single-byte cp1251 allows: "A/B: 1" gives
    // "A_B_ 1.log".
    for (char& c : name)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    return dataDir + "/log/" + ZEFA::cp1251ToUtf8(name).text + ".log";
}

void TKBXThread::openLog(bool fresh) {
    // Set before any return, so a run without a process name does not make the worker wait for the
    // user-interface thread again at each line.
    logTried_ = true;
    std::string processName;
    synchronize([this, &processName] {
        if (callback)
            processName = callback->ProcessName();
    });
    if (processName.empty())
        return;
    if (!dataDir.empty()) {
        if (!logFile_.open(LogFileName(processName), fresh))
            reportLogFailure(logFile_.failure());
        return;
    }
    // Makes `appendLog` and `closeLog` keep quiet from here on, so this warning stays the only
    // one.
    logFailed_ = true;
    queueLine("The log file \"" + ZEFA::utf8ToCp1251(LogFileName(processName)).text +
                  "\" cannot be opened: no data folder.",
              1);
}

void TKBXThread::WriteLog(const std::string& line, int32_t level) {
    if (level != 3 && line.empty())
        return;
    // A line that comes before any level 3 call opens the file without emptying it.
    if (level == 3 || !logTried_)
        openLog(level == 3);
    appendLog(line);
}

void TKBXThread::closeLog() {
    std::string failure;
    // A cancelled run closes twice, here and again from `handBack`; `logFailed_` keeps a failure
    // from being told twice.
    if (!logFile_.close(&failure) && !logFailed_)
        reportLogFailure(failure);
}

void TKBXThread::reportLogFailure(const std::string& failure) {
    logFailed_ = true;
    // Queued directly, because `ReportLine` would also check for a stop and could throw in the
    // middle of closing.
    queueLine("The log file \"" + ZEFA::utf8ToCp1251(logFile_.path()).text + "\" " + failure + ".", 1);
}

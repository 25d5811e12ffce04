#include "ui/kbx_thread/KBXThread.h"

#include "engine/reports/ReportPictures.h"
#include "engine/task/KBXTerminated.h"
#include "framework/util/TextConverter.h"

#include <QCoreApplication>
#include <QFile>
#include <exception>

using ZEFA::Ptr;
using ZEFA::KBX::KBXTerminated;
using ZEFA::KBX::Report;
using ZEFA::KBX::Solution;

namespace {

// Ends the run's logger however Run is left.
class LoggerEnd {
public:
    explicit LoggerEnd(std::function<void()> end) : end_(std::move(end)) {}
    ~LoggerEnd() { end_(); }
    LoggerEnd(const LoggerEnd&) = delete;
    LoggerEnd& operator=(const LoggerEnd&) = delete;

private:
    std::function<void()> end_;
};

} // namespace

// ThreadLogger

TKBXThread::ThreadLogger::ThreadLogger(TKBXThread* thread) : thread(thread) {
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
    XmlLogger::setProgress(part);
    thread->ReportProgress();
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
    : WorkerThread(priority), callback(callback), number(number), programDir(ProgramFolder()) {}

TKBXThread::~TKBXThread() = default;

std::string TKBXThread::ProgramFolder() {
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

void TKBXThread::SetObjects(Ptr<Solution> solution, Ptr<Report> report) {
    this->solution = std::move(solution);
    this->report = std::move(report);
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

void TKBXThread::Execute() {
    try {
        try {
            Run();
        } catch (const KBXTerminated&) {
            throw;
        } catch (const std::exception& e) {
            ReportLine(e.what(), 2);
        } catch (...) {
            ReportLine("Unhandled exception.", 2);
        }
        if (report)
            report->picture_request = nullptr;
        handBack();
    } catch (const KBXTerminated&) {
        if (solution)
            solution->markCanceled();
        if (report)
            report->picture_request = nullptr;
        state = 4;
        try {
            synchronize([this] { SyncCancelled(); });
            handBack();
        } catch (...) {
        }
    } catch (...) {
        // A callback that failed while taking the result; what it did not take is released below.
    }
    if (state != 4)
        state = 3;
    solution = nullptr;
    report = nullptr;
}

void TKBXThread::handBack() {
    synchronize([this] {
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
    logger->closed = true;
    logger = nullptr;
}

void TKBXThread::Run() {
    logger = new ThreadLogger(this);
    hadLogger_ = true;
    LoggerEnd end([this] {
        if (report)
            report->attached = nullptr;
        if (solution)
            solution->attached = nullptr;
        endLogger();
    });
    if (!solution)
        return;
    synchronize([this] { WriteLog(std::string(), 3); });
    state = 1;
    if (report) {
        report->sol = solution;
        report->attached = logger;
    } else {
        solution->attached = logger;
    }
    runEngine();
    logger->close(true, false, false);
}

void TKBXThread::runEngine() {
    if (report)
        report->build();
    else
        solution->run();
}

void TKBXThread::checkStop() {
    checkpoint();
    if (terminateRequested())
        throw KBXTerminated();
}

void TKBXThread::ReportLine(const std::string& line, int32_t level) {
    if (logger)
        depthValue_ = static_cast<int32_t>(logger->procDepth());
    lineText = line;
    lineLevel = level;
    synchronize([this] {
        SyncDepth();
        SyncLogText();
    });
    checkStop();
}

void TKBXThread::ReportProgress() {
    if (logger) {
        progressValue_ = static_cast<int32_t>(logger->progress * 100);
        depthValue_ = static_cast<int32_t>(logger->procDepth());
    }
    progressReported_ = true;
    // One update on its way at a time, and at most one per interval: the frame samples once a second.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPost_ >= progressPostInterval && !progressPending_.exchange(true)) {
        lastPost_ = now;
        post([this] {
            progressPending_ = false;
            SyncProgress();
            SyncDepth();
        });
    }
    checkStop();
}

void TKBXThread::RequestPicture(const std::string& name, int32_t width, int32_t height, double scale) {
    if (name.empty())
        return;
    pictName = name;
    pictWidth = width;
    pictHeight = height;
    pictScale = scale;
    synchronize([this] { SyncPicture(); });
}

void TKBXThread::SyncDepth() {
    if (callback && hadLogger_)
        callback->Depth(depthValue_, number);
}

void TKBXThread::SyncProgress() {
    if (callback && hadLogger_)
        callback->Progress(progressValue_, number);
}

void TKBXThread::SyncLogText() {
    if (lineText.empty())
        return;
    WriteLog(lineText, lineLevel);
    if (callback && lineLevel != 3)
        callback->LogText(lineText, static_cast<int8_t>(lineLevel));
}

void TKBXThread::SyncDone() {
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
    for (char& c : name)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    return programDir + "/log/" + ZEFA::cp1251ToUtf8(name).text + ".log";
}

void TKBXThread::WriteLog(const std::string& line, int32_t level) {
    if (!callback)
        return;
    const std::string processName = callback->ProcessName();
    if (processName.empty())
        return;
    if (level != 3 && line.empty())
        return;
    const std::string path = LogFileName(processName);
    if (level == 3 || path != logPath_ || !logFile_.is_open()) {
        logFile_.close();
        logFile_.clear();
        logFile_.open(path, level == 3 ? std::ios::out | std::ios::trunc : std::ios::out | std::ios::app);
        logPath_ = logFile_.is_open() ? path : std::string();
    }
    if (!logFile_.is_open())
        return;
    logFile_ << line << '\n';
    logFile_.flush();
}

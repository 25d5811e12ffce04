#pragma once
// The log file of one run. The worker only appends lines to a buffer; a buffer that is full, or that has
// waited a second, goes to a writer thread of the file's own, which writes it out, so the worker neither
// waits for the disk nor spends its time in the system (unless the disk falls 4 MB behind). The file is
// opened once (its folder made when missing) and is appended to while the run goes on, so that what a
// run wrote is there even if it never ends; it is not replaced whole like the program's other files.

#include "ui/kbx_thread/CoarseClock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class RunLogFile {
public:
    RunLogFile() = default;
    // Closes the file.
    ~RunLogFile();
    RunLogFile(const RunLogFile&) = delete;
    RunLogFile& operator=(const RunLogFile&) = delete;

    // Opens `path` (the file system's bytes), making its folder; `fresh` empties the file, else lines
    // are appended. False with the reason in `error` when it cannot be opened.
    bool open(const std::string& path, bool fresh, std::string* error);
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    // One line and its line break, `now` being the coarse clock's time. False once the file could not
    // take what was written (nothing more is written then); `error` then says why.
    bool write(const std::string& line, CoarseClock::time_point now, std::string* error);
    // Writes everything out, ends the writer and closes the file; nothing when it is not open. False
    // when something could not be written, with the reason in `error`.
    bool close(std::string* error = nullptr);

private:
    static constexpr size_t bufferSize = 256 * 1024;
    static constexpr size_t mostWaiting = 16;
    static constexpr std::chrono::seconds handOverInterval{1};

    // Worker: the buffer to the writer (waiting only while `mostWaiting` buffers wait already).
    void handOver();
    // The writer thread: writes the buffers handed over until told to end.
    void writeOut();

    int fd_ = -1;
    std::string path_;
    std::string buffer_;
    CoarseClock::time_point lastHandOver_;
    std::thread writer_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> waiting_;
    std::vector<std::string> spare_;
    bool ending_ = false;
    std::atomic<bool> failed_{false};
    std::string failure_;
};

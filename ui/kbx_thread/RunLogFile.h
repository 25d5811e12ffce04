#pragma once
// The log file of one run. The worker only appends lines to a buffer; a writer thread of the file's own
// makes the folder when missing, opens the file and writes out each buffer handed over (when full, or at
// the first line after the writer has waited a second for one), so the worker neither waits for the disk
// nor reads a clock nor spends its time in the system (unless the disk falls 8 MB behind). The file
// is appended to while the run goes on, so that what a run wrote is there even if it never ends; it is
// not replaced whole like the program's other files. Once the file passes its bound, the writer renames
// it to "<path>.1" (replacing an older one) and starts a new one, so the newest lines are always in the
// file and the disk holds about twice the bound at most.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class RunLogFile {
public:
    static constexpr uint64_t defaultBound = 64 * 1024 * 1024;
    static constexpr size_t defaultBufferBytes = 2 * 1024 * 1024;

    // `bound`: the bytes past which the file is moved aside and started anew; `bufferBytes`: the bytes
    // a buffer gathers before it goes to the writer; `handOverWait`: how long the writer waits for a
    // buffer before it asks for the next line at once.
    explicit RunLogFile(uint64_t bound = defaultBound, size_t bufferBytes = defaultBufferBytes,
                        std::chrono::milliseconds handOverWait = std::chrono::seconds(1))
        : bound_(bound), bufferBytes_(bufferBytes), handOverWait_(handOverWait) {}
    // Closes the file.
    ~RunLogFile();
    RunLogFile(const RunLogFile&) = delete;
    RunLogFile& operator=(const RunLogFile&) = delete;

    // Starts the writer on `path` (the file system's bytes); `fresh` empties the file, else lines are
    // appended. False when the writer thread cannot start (`failure` says so); a failure to open the
    // file shows as a failed write.
    bool open(const std::string& path, bool fresh);
    // Starts the writer thread; tests put in one that fails as the system may (std::system_error).
    static std::thread (*startWriter)(std::function<void()> body);
    bool isOpen() const { return writer_.joinable(); }
    const std::string& path() const { return path_; }
    // One line and its line break. False once the file failed (nothing more is written then), `failure`
    // saying how.
    bool write(const std::string& line) {
        if (failed_.load(std::memory_order_relaxed) || !isOpen())
            return false;
        // A line that does not fit goes into the next buffer, so that none is moved to grow.
        if (line.size() >= buffer_.capacity() - buffer_.size())
            handOver();
        buffer_ += line;
        buffer_ += '\n';
        if (buffer_.size() >= bufferBytes_ || handOverDue_.load(std::memory_order_relaxed))
            handOver();
        return true;
    }
    // How the file failed: "cannot be opened: <reason>" or "cannot be written: <reason>"; empty while it
    // has not.
    std::string failure();
    // Writes everything out, ends the writer and closes the file; true when it was not open. False when
    // the file failed, as for `write`.
    bool close(std::string* failure = nullptr);

private:
    static constexpr size_t mostWaiting = 4;

    // Worker: the buffer to the writer (waiting only while `mostWaiting` buffers wait already), and an
    // empty one with room for `bufferBytes_`; a buffer holds whole lines.
    void handOver();
    // The writer thread: opens the file, then writes the buffers handed over until told to end.
    void writeOut(bool fresh);
    // The writer thread: one buffer into the file; false with the reason when it could not.
    bool writeWhole(const std::string& text, std::string& why);
    // The writer thread: a file past the bound renamed to "<path>.1" and a new one opened; false with
    // the failure when either could not be done.
    bool rotateWhenFull(std::string& failure);
    // The writer thread, holding the lock: the first failure.
    void fail(const std::string& failure);

    std::string path_;
    std::string buffer_;
    std::thread writer_;
    const uint64_t bound_;
    const size_t bufferBytes_;
    const std::chrono::milliseconds handOverWait_;
    // Set by the writer once it has waited `handOverWait_` for a buffer; the worker's next line goes.
    std::atomic<bool> handOverDue_{false};
    int fd_ = -1;       // the writer thread's
    uint64_t size_ = 0; // the writer thread's: the bytes in the file
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> waiting_;
    std::vector<std::string> spare_;
    bool ending_ = false;
    std::atomic<bool> failed_{false};
    std::string failure_;
};

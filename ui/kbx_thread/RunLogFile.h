#pragma once
// The log file of one run, written by the worker alone: opened once (its folder made when missing), the
// lines gathered in a buffer that goes to the file when it is full, once a second, and at the end. A
// log is appended to while the run goes on, so that what a run wrote is there even if it never ends;
// it is not replaced whole like the program's other files.

#include <chrono>
#include <string>

class RunLogFile {
public:
    RunLogFile() = default;
    // Writes what is buffered.
    ~RunLogFile();
    RunLogFile(const RunLogFile&) = delete;
    RunLogFile& operator=(const RunLogFile&) = delete;

    // Opens `path` (the file system's bytes), making its folder; `fresh` empties the file, else lines
    // are appended. False with the reason in `error` when it cannot be opened.
    bool open(const std::string& path, bool fresh, std::string* error);
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    // One line and its line break; false once the file could not take what was written (the file is
    // then closed and `error` says why).
    bool write(const std::string& line, std::string* error);
    // Writes the buffer out; false as for `write`.
    bool flush(std::string* error);
    // Writes the buffer out and closes the file; nothing when it is not open.
    void close();

private:
    static constexpr size_t bufferSize = 64 * 1024;
    static constexpr std::chrono::seconds flushInterval{1};

    int fd_ = -1;
    std::string path_;
    std::string buffer_;
    std::chrono::steady_clock::time_point lastFlush_;
};

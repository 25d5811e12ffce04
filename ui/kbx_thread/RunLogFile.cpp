#include "ui/kbx_thread/RunLogFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

RunLogFile::~RunLogFile() {
    close();
}

bool RunLogFile::open(const std::string& path, bool fresh, std::string* error) {
    close();
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code made;
    if (!folder.empty())
        std::filesystem::create_directories(folder, made);
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (fresh ? O_TRUNC : O_APPEND);
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0) {
        if (error)
            *error = made ? made.message() : std::generic_category().message(errno);
        return false;
    }
    path_ = path;
    buffer_.clear();
    buffer_.reserve(bufferSize);
    lastFlush_ = std::chrono::steady_clock::now();
    return true;
}

bool RunLogFile::write(const std::string& line, std::string* error) {
    if (fd_ < 0)
        return false;
    buffer_ += line;
    buffer_ += '\n';
    if (buffer_.size() < bufferSize && std::chrono::steady_clock::now() - lastFlush_ < flushInterval)
        return true;
    return flush(error);
}

bool RunLogFile::flush(std::string* error) {
    if (fd_ < 0)
        return false;
    lastFlush_ = std::chrono::steady_clock::now();
    size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (error)
                *error = n < 0 ? std::generic_category().message(errno) : "nothing was written";
            buffer_.clear();
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    buffer_.clear();
    return true;
}

void RunLogFile::close() {
    if (fd_ < 0)
        return;
    flush(nullptr);
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

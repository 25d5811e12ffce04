#include "ui/kbx_thread/RunLogFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <pthread.h>
#include <system_error>
#include <unistd.h>
#include <utility>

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
    lastHandOver_ = CoarseClock::now();
    ending_ = false;
    failed_ = false;
    failure_.clear();
    writer_ = std::thread([this] { writeOut(); });
    pthread_setname_np(writer_.native_handle(), "run log");
    return true;
}

bool RunLogFile::write(const std::string& line, CoarseClock::time_point now, std::string* error) {
    if (fd_ < 0)
        return false;
    if (failed_.load(std::memory_order_relaxed)) {
        if (error) {
            std::lock_guard lock(mutex_);
            *error = failure_;
        }
        return false;
    }
    buffer_ += line;
    buffer_ += '\n';
    if (buffer_.size() >= bufferSize || now - lastHandOver_ >= handOverInterval) {
        lastHandOver_ = now;
        handOver();
    }
    return true;
}

void RunLogFile::handOver() {
    if (buffer_.empty())
        return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < mostWaiting; });
    waiting_.push_back(std::move(buffer_));
    if (spare_.empty()) {
        buffer_ = std::string();
    } else {
        buffer_ = std::move(spare_.back());
        spare_.pop_back();
    }
    lock.unlock();
    changed_.notify_all();
    buffer_.clear();
    buffer_.reserve(bufferSize);
}

void RunLogFile::writeOut() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
        if (waiting_.empty())
            return;
        std::string text = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        changed_.notify_all();
        std::string why;
        // After a failure the rest is let go: the file has a hole where the failure came.
        for (size_t done = failed_ ? text.size() : 0; done < text.size() && why.empty();) {
            const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
            if (n > 0)
                done += static_cast<size_t>(n);
            else if (n < 0 && errno != EINTR)
                why = std::generic_category().message(errno);
            else if (n == 0)
                why = "nothing was written";
        }
        text.clear();
        lock.lock();
        if (!why.empty() && !failed_) {
            failure_ = why;
            failed_ = true;
        }
        if (spare_.size() < 4)
            spare_.push_back(std::move(text));
    }
}

bool RunLogFile::close(std::string* error) {
    if (fd_ < 0)
        return true;
    if (!failed_)
        handOver();
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    writer_.join();
    ::close(fd_);
    fd_ = -1;
    waiting_.clear();
    spare_.clear();
    buffer_.clear();
    if (failed_ && error)
        *error = failure_;
    return !failed_;
}

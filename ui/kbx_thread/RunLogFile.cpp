/*
 * Moves buffers of whole lines from the worker to a writer thread through `waiting_`, and gets
 * emptied strings back through `spare_` to use their memory again. `mutex_` guards both lists,
 * `ending_` and `failure_`, and one condition variable serves both directions. The descriptor and
 * `size_` belong to the writer while it runs. `close` hands over the rest, sets `ending_` and
 * joins; `open` calls it first, so one object can serve several files in turn.
 */
#include "ui/kbx_thread/RunLogFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <pthread.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

RunLogFile::~RunLogFile() {
    close();
}

std::thread (*RunLogFile::startWriter)(std::function<void()> body) = [](std::function<void()> body) {
    return std::thread(std::move(body));
};

bool RunLogFile::open(const std::string& path, bool fresh) {
    close();
    // Everything up to the start of the thread is set while no writer exists, so it needs no lock.
    path_ = path;
    buffer_.clear();
    buffer_.reserve(bufferBytes_);
    handOverDue_ = false;
    ending_ = false;
    failed_ = false;
    failure_.clear();
    try {
        writer_ = startWriter([this, fresh] { writeOut(fresh); });
    } catch (const std::system_error& error) {
        // No more threads for now: the run goes on without its file.
        std::lock_guard lock(mutex_);
        fail("cannot be opened: its writer thread cannot start: " + error.code().message());
        return false;
    }
    pthread_setname_np(writer_.native_handle(), "run log");
    return true;
}

std::string RunLogFile::failure() {
    std::lock_guard lock(mutex_);
    return failed_ ? failure_ : std::string();
}

void RunLogFile::handOver() {
    if (buffer_.empty())
        return;
    handOverDue_.store(false, std::memory_order_relaxed);
    std::unique_lock lock(mutex_);
    // The writer goes on taking buffers after a failure, so this wait ends even when the file can
    // no longer be written.
    changed_.wait(lock, [this] { return waiting_.size() < mostWaiting; });
    waiting_.push_back(std::move(buffer_));
    if (!spare_.empty()) {
        buffer_ = std::move(spare_.back());
        spare_.pop_back();
    }
    lock.unlock();
    changed_.notify_all();
    buffer_.clear();
    buffer_.reserve(bufferBytes_);
}

void RunLogFile::fail(const std::string& failure) {
    if (failed_)
        return;
    failure_ = failure;
    failed_ = true;
}

bool RunLogFile::writeWhole(const std::string& text, std::string& why) {
    // A write may take only part of the text or be interrupted by a signal; the loop goes on from
    // `done`, and `size_` counts what went out even if a later part fails.
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            size_ += static_cast<uint64_t>(n);
        } else if (n == 0 || errno != EINTR) {
            why = n == 0 ? "nothing was written" : std::generic_category().message(errno);
            return false;
        }
    }
    return true;
}

bool RunLogFile::rotateWhenFull(std::string& failure) {
    // Checked between buffers, not within one, so a file can pass the bound by up to the size of
    // the last buffer.
    if (size_ < bound_)
        return true;
    // The full file keeps its descriptor until the new one is open; buffers hold whole lines, so no
    // line is split between the two files.
    if (::rename(path_.c_str(), (path_ + ".1").c_str()) != 0) {
        failure = "cannot be written: " + std::generic_category().message(errno);
        return false;
    }
    const int fresh = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_TRUNC, 0666);
    // Saved at once, because closing the old file may change `errno`.
    const int openError = errno;
    ::close(fd_);
    fd_ = fresh;
    size_ = 0;
    if (fd_ >= 0)
        return true;
    failure = "cannot be opened: " + std::generic_category().message(openError);
    return false;
}

void RunLogFile::writeOut(bool fresh) {
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    std::error_code made;
    if (!folder.empty())
        std::filesystem::create_directories(folder, made);
    // Never waiting: a FIFO in the file's place without a reader is refused at once.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (fresh ? O_TRUNC : O_APPEND),
                 0666);
    std::string failure;
    if (fd_ < 0) {
        // When the folder could not be made, its error names the cause; `errno` would tell only of
        // the open that followed.
        failure = "cannot be opened: " + (made ? made.message() : std::generic_category().message(errno));
    } else {
        struct stat status {};
        size_ = ::fstat(fd_, &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
        rotateWhenFull(failure);
    }
    std::unique_lock lock(mutex_);
    if (!failure.empty())
        fail(failure);
    const auto due = [this] { return ending_ || !waiting_.empty(); };
    for (;;) {
        // The timeout serves once per idle spell: the writer asks for the next line, then sleeps
        // without a limit until a buffer or the end comes.
        if (!changed_.wait_for(lock, handOverWait_, due)) {
            handOverDue_.store(true, std::memory_order_relaxed);
            changed_.wait(lock, due);
        }
        // Empty here means that `ending_` is set, so buffers still queued at `close` are dealt
        // with before the loop ends.
        if (waiting_.empty())
            break;
        std::string text = std::move(waiting_.front());
        waiting_.pop_front();
        // The file is written without the lock, so the worker can queue further buffers meanwhile.
        lock.unlock();
        changed_.notify_all();
        // After a failure the rest is let go: the file ends where the failure came.
        failure.clear();
        if (!failed_) {
            std::string why;
            if (!writeWhole(text, why))
                failure = "cannot be written: " + why;
            else
                rotateWhenFull(failure);
        }
        lock.lock();
        if (!failure.empty())
            fail(failure);
        if (spare_.size() < 4)
            spare_.push_back(std::move(text));
    }
    lock.unlock();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool RunLogFile::close(std::string* failure) {
    if (!isOpen())
        return true;
    if (!failed_)
        handOver();
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    writer_.join();
    // The writer has been joined, so the rest needs no lock.
    waiting_.clear();
    spare_.clear();
    buffer_ = std::string();
    if (failed_ && failure)
        *failure = failure_;
    return !failed_;
}

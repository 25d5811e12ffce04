#pragma once
// What a file name may point at that is no regular file (a FIFO, a folder, a socket, a device, a link to a
// FIFO), made in a test's folder, and a watch that turns a reader waiting for a FIFO's writer into a
// failed check instead of a hung test.

#include "support/TempDir.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

struct NonRegularFile {
    const char* name; // what the case is
    std::string path;
    const char* kind; // as the refusal names it
};

// A FIFO, a folder, a bound socket, the null device and a link to the FIFO, named after `base` in the
// folder (the extension kept last, so that the readers take them for their files).
inline std::vector<NonRegularFile> nonRegularFiles(const TempDir& dir, const std::string& base,
                                                   const std::string& extension) {
    const std::string fifo = dir.file(base + "-fifo" + extension);
    const std::string folder = dir.file(base + "-folder" + extension);
    const std::string socketPath = dir.file(base + "-socket" + extension);
    const std::string link = dir.file(base + "-link" + extension);
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(socketFd); // the socket's file stays
    EXPECT_EQ(::symlink(fifo.c_str(), link.c_str()), 0);
    return {{"a FIFO", fifo, "fifo"},
            {"a folder", folder, "directory"},
            {"a socket", socketPath, "socket"},
            {"the null device", "/dev/null", "character special file"},
            {"a link to a FIFO", link, "fifo"}};
}

// Runs `call` here; should it still run after a few seconds (a reader waiting for the FIFO's writer),
// the FIFO is opened for writing and closed again, over and over, so that the reader reads its end and
// the call returns. False when the call needed that.
inline bool endsWithoutWaiting(const std::string& fifo, const std::function<void()>& call) {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::atomic<bool> freed{false};
    std::thread watch([&] {
        std::unique_lock lock(mutex);
        if (ended.wait_for(lock, std::chrono::seconds(3), [&] { return done; }))
            return;
        while (!done) {
            lock.unlock();
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                freed = true;
                ::close(fd);
            }
            lock.lock();
            ended.wait_for(lock, std::chrono::milliseconds(20), [&] { return done; });
        }
    });
    call();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_all();
    watch.join();
    return !freed;
}

} // namespace testsupport

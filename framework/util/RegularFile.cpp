/*
 * Opens and reads files only when they are regular, and words the refusal otherwise. The stream
 * opener and the whole-file reader both go through openRegularFile, which checks the path before
 * opening and the descriptor afterwards. An empty kind means there is nothing to refuse; a reason
 * is written only on failure and only when the caller passes a string for it.
 */
#include "framework/util/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace ZEFA {

namespace {

// The kind of a file that is no regular one, as stat(1) names it.
std::string kindOfMode(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return "directory";
    if (S_ISFIFO(mode))
        return "fifo";
    if (S_ISCHR(mode))
        return "character special file";
    if (S_ISBLK(mode))
        return "block special file";
    if (S_ISSOCK(mode))
        return "socket";
    return "special file";
}

std::string refusal(const std::string& kind) {
    return kind.empty() ? std::string() : "it is a " + kind + ", not a regular file";
}

} // namespace

std::string nonRegularKind(const std::string& path) {
    struct stat status {};
    // A path that cannot be examined yields no kind, so a missing file is not refused here; the
    // open that follows reports its error.
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return {};
    return kindOfMode(status.st_mode);
}

std::string notRegularFile(const std::string& path) {
    return refusal(nonRegularKind(path));
}

std::string notRegularFileMessage(const std::string& path) {
    const std::string kind = nonRegularKind(path);
    return kind.empty() ? std::string() : "\"" + path + "\" is a " + kind + ", not a regular file";
}

int openRegularFile(const std::string& path, std::string* reason) {
    // A device is not even opened: opening some does something.
    if (const std::string kind = nonRegularKind(path); !kind.empty()) {
        if (reason)
            *reason = refusal(kind);
        return -1;
    }
    // Without O_NONBLOCK, opening a fifo that took the path's place after the check would wait for
    // a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (reason)
            *reason = std::generic_category().message(errno);
        return -1;
    }
    // The path may name another file by now, so the descriptor itself is asked.
    struct stat status {};
    const std::string kind =
        ::fstat(fd, &status) == 0 ? kindOfMode(status.st_mode) : "file that cannot be read";
    // A regular file reads alike either way; its reads block as usual from here on.
    if (!kind.empty() || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        if (reason)
            *reason = kind.empty() ? std::generic_category().message(errno) : refusal(kind);
        return -1;
    }
    return fd;
}

std::FILE* openRegularStream(const std::string& path, std::string* reason) {
    const int fd = openRegularFile(path, reason);
    if (fd < 0)
        return nullptr;
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // to close.
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        // The message is made before close, which may change errno.
        if (reason)
            *reason = std::generic_category().message(errno);
        ::close(fd);
    }
    return stream;
}

bool readRegularFile(const std::string& path, std::string& bytes, std::string* reason) {
    bytes.clear();
    const int fd = openRegularFile(path, reason);
    if (fd < 0)
        return false;
    char block[65536];
    ssize_t got = 0;
    // Zero is the end of the file. A read interrupted by a signal is repeated; another error ends
    // the loop with `got` negative, and the bytes read so far stay in `bytes`.
    while ((got = ::read(fd, block, sizeof block)) != 0) {
        if (got > 0)
            bytes.append(block, static_cast<size_t>(got));
        else if (errno != EINTR)
            break;
    }
    // Saved before close can overwrite errno.
    const int failure = got < 0 ? errno : 0;
    ::close(fd);
    if (failure != 0 && reason)
        *reason = std::generic_category().message(failure);
    return failure == 0;
}

} // namespace ZEFA

#include "framework/util/WholeFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <locale>
#include <set>
#include <signal.h>
#include <streambuf>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace ZEFA {

namespace {

// Symbolic links followed at most before a path counts as a loop (the system's own limit).
constexpr int maxLinkHops = 40;

std::string systemMessage(int code) {
    return std::error_code(code, std::generic_category()).message();
}

// The folder part of a path ("." when there is none) and the name in it.
void splitPath(const std::string& path, std::string& folder, std::string& name) {
    size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The process id of a temporary name "<name>.tmp<pid>_<n>", 0 when the entry is no such name.
pid_t temporaryOwner(const std::string& entry, const std::string& name) {
    const std::string prefix = name + ".tmp";
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0)
        return 0;
    size_t at = prefix.size();
    size_t digits = entry.find_first_not_of("0123456789", at);
    if (digits == at || digits == std::string::npos || digits - at > 9 || entry[digits] != '_')
        return 0;
    size_t counter = digits + 1;
    if (counter == entry.size() || entry.find_first_not_of("0123456789", counter) != std::string::npos)
        return 0;
    return static_cast<pid_t>(std::stol(entry.substr(at, digits - at)));
}

// The file a path finally names: symbolic links in its last part are followed (a relative link from the
// link's folder) until a name that is no link, existing or not. Errno ELOOP when the links never end.
bool resolveLinks(const std::string& path, std::string& target, int& failure) {
    target = path;
    for (int hop = 0; hop <= maxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::vector<char> text(st.st_size > 0 ? size_t(st.st_size) + 1 : 4096);
        ssize_t length;
        while ((length = ::readlink(target.c_str(), text.data(), text.size())) >= ssize_t(text.size()))
            text.resize(text.size() * 2);
        if (length < 0) {
            failure = errno;
            return false;
        }
        std::string link(text.data(), size_t(length));
        if (link.empty()) {
            failure = ENOENT;
            return false;
        }
        if (link[0] != '/') {
            std::string folder;
            std::string name;
            splitPath(target, folder, name);
            link = folder + "/" + link;
        }
        target = link;
    }
    failure = ELOOP;
    return false;
}

// A fresh temporary name beside the target: "<target>.tmp<pid>_<n>".
std::string temporaryName(const std::string& target) {
    static std::atomic<uint32_t> counter{0};
    return target + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(counter++);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Takes the lock of a temporary just made, waiting while a save that found it first removes it; false
// when the name no longer holds this file (it was removed meanwhile).
bool lockOwnTemporary(int fd, const std::string& name) {
    int locked;
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    // A file system without locks keeps the process id in the name as the only sign of life.
    if (locked != 0)
        return true;
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(name.c_str(), &named) == 0 && sameFile(opened, named);
}

// The old file at `target` opened and locked, so that its second name is locked from the moment it
// exists. Another save replacing it holds the lock until it is done: that is waited for, a few seconds
// at most (the same file under two of the names replaced together would wait for good). -1 where no
// lock is taken (the second name then lives by the process id in it).
int lockOldFile(const std::string& target) {
    constexpr int waits = 500;
    for (int wait = 0; wait < waits; ++wait) {
        const int fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK || errno == EINTR;
            ::close(fd);
            if (!held)
                return -1;
            ::usleep(10000);
            continue;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::stat(target.c_str(), &named) == 0 && sameFile(opened, named))
            return fd;
        ::close(fd); // replaced meanwhile: the new file is the old one now
    }
    return -1;
}

FileIdentity identityOf(const struct stat& st) {
    FileIdentity identity;
    identity.exists = true;
    identity.device = static_cast<uint64_t>(st.st_dev);
    identity.inode = static_cast<uint64_t>(st.st_ino);
    identity.size = static_cast<int64_t>(st.st_size);
    identity.modifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
    return identity;
}

FileIdentity identityOfOpened(int fd) {
    struct stat st {};
    return fd >= 0 && ::fstat(fd, &st) == 0 ? identityOf(st) : FileIdentity();
}

void closeLock(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Removes the temporary when no process holds its lock (a save that died leaves none, whatever process
// has its number now); where files take no locks, when its process has gone.
void removeWhenStale(const std::string& path, pid_t owner) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // One that may not be read cannot be locked either.
        if (errno == EACCES && ::kill(owner, 0) != 0 && errno == ESRCH)
            ::unlink(path.c_str());
        return;
    }
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
        const bool stale = ::flock(fd, LOCK_EX | LOCK_NB) == 0
                               ? true
                               : errno != EWOULDBLOCK && ::kill(owner, 0) != 0 && errno == ESRCH;
        // Removed while holding its lock, so its maker, waiting for the lock, sees it gone.
        if (stale && ::stat(path.c_str(), &named) == 0 && sameFile(opened, named))
            ::unlink(path.c_str());
    }
    ::close(fd);
}

bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

// Output buffer over the temporary's descriptor; remembers the first write error.
class WholeFileWriter::Buffer : public std::streambuf {
public:
    explicit Buffer(int fd) : fd_(fd), data_(8192) { setp(data_.data(), data_.data() + data_.size()); }
    int failure() const { return failure_; }

protected:
    int_type overflow(int_type c) override {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    // Small pieces gather in the buffer; a larger one goes to the file at once (so a full disk shows while
    // the file is written, not only when it is committed).
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        if (count < directPiece && count <= epptr() - pptr()) {
            std::memcpy(pptr(), bytes, size_t(count));
            pbump(int(count));
            return count;
        }
        return drain() && writeAll(bytes, size_t(count)) ? count : 0;
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    static constexpr std::streamsize directPiece = 1024;

    bool drain() {
        bool written = writeAll(pbase(), size_t(pptr() - pbase()));
        setp(data_.data(), data_.data() + data_.size());
        return written;
    }
    bool writeAll(const char* at, size_t count) {
        if (failure_)
            return false;
        while (count > 0) {
            ssize_t written = ::write(fd_, at, count);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                failure_ = written < 0 ? errno : EIO;
                return false;
            }
            at += written;
            count -= size_t(written);
        }
        return true;
    }

    int fd_;
    std::vector<char> data_;
    int failure_ = 0;
};

WholeFileWriter::WholeFileWriter(std::string path)
    : path_(std::move(path)), target_(path_), stream_(std::make_unique<std::ostream>(nullptr)) {
    stream_->imbue(std::locale::classic());
}

WholeFileWriter::~WholeFileWriter() {
    abort();
}

bool WholeFileWriter::fail(std::string* error, const std::string& reason) {
    abort();
    if (error)
        *error = reason;
    return false;
}

int (*WholeFileWriter::renameFile)(const char* from, const char* to) = [](const char* from, const char* to) {
    return std::rename(from, to);
};

bool WholeFileWriter::open(std::string* error) {
    abort();
    int failure = 0;
    if (!resolveLinks(path_, target_, failure))
        return fail(error, "cannot follow the links of \"" + path_ + "\": " + systemMessage(failure));
    struct stat old;
    bool replaces = ::stat(target_.c_str(), &old) == 0;
    // A folder, device or pipe is never replaced by a plain file.
    if (replaces && !S_ISREG(old.st_mode))
        return fail(error, "\"" + target_ + "\" is not a plain file");
    // A read-only file stays so: a rename would replace what cannot be written (whoever may, no one
    // when no write bit is set).
    if (replaces && ((old.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0))
        return fail(error, "\"" + target_ + "\" is read-only");
    removeStaleTemporaries(target_);
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        std::string name = temporaryName(target_);
        // A replacement starts private and takes the old file's owner and mode before any byte is in it;
        // a new file gets the mode the umask leaves of 0666.
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replaces ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return fail(error,
                        "cannot create a temporary file beside \"" + target_ + "\": " + systemMessage(errno));
        }
        // Locked until the save is done: the lock, not the process id in its name, tells another save
        // that the temporary is alive.
        if (!lockOwnTemporary(fd, name)) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        temporary_ = name;
    }
    if (fd_ < 0)
        return fail(error, "cannot find a free temporary name beside \"" + target_ + "\"");
    if (replaces) {
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)!::fchown(fd_, old.st_uid, old.st_gid); // allowed or not, the mode below still holds
        if (::fchmod(fd_, old.st_mode & 07777) != 0)
            return fail(error, "cannot give the temporary file the mode of \"" + target_ +
                                   "\": " + systemMessage(errno));
    }
    buffer_ = std::make_unique<Buffer>(fd_);
    stream_->rdbuf(buffer_.get());
    return true;
}

std::ostream& WholeFileWriter::stream() {
    return *stream_;
}

bool WholeFileWriter::finish(std::string* error) {
    if (finished_)
        return true;
    if (fd_ < 0)
        return fail(error, "the file \"" + path_ + "\" was never opened for writing");
    const std::string where = "\"" + target_ + "\"";
    stream_->flush();
    if (buffer_->failure())
        return fail(error, "cannot write " + where + ": " + systemMessage(buffer_->failure()));
    if (!*stream_)
        return fail(error, "cannot write " + where);
    if (::fsync(fd_) != 0)
        return fail(error, "cannot flush " + where + " to the disk: " + systemMessage(errno));
    stream_->rdbuf(nullptr);
    buffer_.reset();
    // The lock stays with a second descriptor until the temporary has replaced its target or gone; the
    // file is closed here, where a file system reports what it could not write.
    lock_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    int fd = fd_;
    fd_ = -1;
    if (lock_ < 0 || ::close(fd) != 0)
        return fail(error, "cannot close " + where + ": " + systemMessage(errno));
    finished_ = true;
    return true;
}

bool WholeFileWriter::commit(std::string* error) {
    targetChanged_ = false;
    if (!finish(error))
        return false;
    const std::string where = "\"" + target_ + "\"";
    // The old file stays locked from the look until it is replaced: another save waits, then finds
    // this one's file.
    int oldLock = -1;
    if (expects_) {
        oldLock = lockOldFile(target_);
        const FileIdentity now = oldLock >= 0 ? identityOfOpened(oldLock) : fileIdentity(target_);
        if (now.replaces(expected_)) {
            closeLock(oldLock);
            targetChanged_ = true;
            return fail(error, where + " was changed since it was opened or saved here");
        }
    }
    if (renameFile(temporary_.c_str(), target_.c_str()) != 0) {
        const int renameError = errno;
        closeLock(oldLock);
        return fail(error, "cannot replace " + where + ": " + systemMessage(renameError));
    }
    written_ = identityOfOpened(lock_);
    temporary_.clear();
    closeLock(lock_);
    closeLock(oldLock);
    finished_ = false;
    std::string folder;
    std::string name;
    splitPath(target_, folder, name);
    // The rename has happened; a folder that cannot be flushed only leaves it less durable.
    syncFolder(folder);
    return true;
}

bool WholeFileWriter::keepOldFile(std::string& backup, bool& moved, int& lock, std::string* error) {
    backup.clear();
    moved = false;
    struct stat old {};
    if (::lstat(target_.c_str(), &old) != 0)
        return errno == ENOENT || fail(error, "cannot look at \"" + target_ + "\": " + systemMessage(errno));
    lock = lockOldFile(target_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryName(target_);
        // A second name of the old file; where the file system has none, the old file moves aside.
        if (::link(target_.c_str(), name.c_str()) == 0) {
            backup = std::move(name);
            return true;
        }
        const int linkError = errno;
        struct stat taken {};
        if (linkError != EEXIST && ::lstat(name.c_str(), &taken) != 0 &&
            renameFile(target_.c_str(), name.c_str()) == 0) {
            backup = std::move(name);
            moved = true;
            return true;
        }
        if (linkError != EEXIST) {
            closeLock(lock);
            return fail(error, "cannot keep the old \"" + target_ +
                                   "\" until the files are replaced: " + systemMessage(linkError));
        }
    }
    closeLock(lock);
    return fail(error, "cannot find a free temporary name beside \"" + target_ + "\"");
}

bool WholeFileWriter::commitAll(const std::vector<WholeFileWriter*>& files, std::string* error) {
    struct Replaced {
        WholeFileWriter* file;
        std::string backup; // the old file's other name; empty for a new file
        bool moved = false; // the old file is only at `backup`
        bool replaced = false;
        int lock = -1; // holds the old file's lock until the replace is done
    };
    std::vector<Replaced> done;
    // Every target back as it was (a new one removed), and every temporary gone.
    const auto rollBack = [&] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            const char* target = it->file->target_.c_str();
            if (!it->replaced && !it->moved) {
                if (!it->backup.empty())
                    ::unlink(it->backup.c_str()); // the target is still the old file
            } else if (!it->backup.empty())
                renameFile(it->backup.c_str(), target);
            else
                ::unlink(target);
            closeLock(it->lock);
        }
        for (WholeFileWriter* file : files)
            file->abort();
        return false;
    };
    for (WholeFileWriter* file : files)
        if (!file->finish(error))
            return rollBack();
    for (WholeFileWriter* file : files) {
        done.push_back({file, std::string(), false, false});
        if (!file->keepOldFile(done.back().backup, done.back().moved, done.back().lock, error))
            return rollBack();
        if (renameFile(file->temporary_.c_str(), file->target_.c_str()) != 0) {
            const int renameError = errno;
            rollBack();
            if (error)
                *error = "cannot replace \"" + file->target_ + "\": " + systemMessage(renameError);
            return false;
        }
        done.back().replaced = true;
        // Now the target: no temporary to keep alive any more.
        file->temporary_.clear();
        closeLock(file->lock_);
    }
    std::set<std::string> folders;
    for (Replaced& entry : done) {
        WholeFileWriter& file = *entry.file;
        file.finished_ = false;
        if (!entry.backup.empty())
            ::unlink(entry.backup.c_str());
        closeLock(entry.lock);
        std::string folder;
        std::string name;
        splitPath(file.target_, folder, name);
        folders.insert(folder);
    }
    for (const std::string& folder : folders)
        syncFolder(folder);
    return true;
}

void WholeFileWriter::abort() {
    stream_->rdbuf(nullptr);
    buffer_.reset();
    finished_ = false;
    // Removed while still locked, so that no other save takes it for stale before.
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
    closeLock(fd_);
    closeLock(lock_);
}

const std::string& WholeFileWriter::targetPath() const {
    return target_;
}

void WholeFileWriter::expectTarget(const FileIdentity& seen) {
    expects_ = true;
    expected_ = seen;
}

FileIdentity fileIdentity(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? identityOf(st) : FileIdentity();
}

std::string WholeFileWriter::writeFailure() const {
    if (!buffer_ || buffer_->failure() == 0)
        return {};
    return "cannot write \"" + target_ + "\": " + systemMessage(buffer_->failure());
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
    WholeFileWriter writer(path);
    if (!writer.open(error))
        return false;
    writer.stream().write(bytes.data(), std::streamsize(bytes.size()));
    return writer.commit(error);
}

void removeStaleTemporaries(const std::string& target) {
    std::string folder;
    std::string name;
    splitPath(target, folder, name);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::string prefix = target.substr(0, target.rfind('/') + 1);
    std::vector<std::pair<std::string, pid_t>> candidates;
    while (dirent* entry = ::readdir(dir))
        if (const pid_t owner = temporaryOwner(entry->d_name, name); owner > 0)
            candidates.emplace_back(prefix + entry->d_name, owner);
    ::closedir(dir);
    for (const auto& [path, owner] : candidates)
        removeWhenStale(path, owner);
}

} // namespace ZEFA

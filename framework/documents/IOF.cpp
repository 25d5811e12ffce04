#include "framework/documents/IOF.h"

#include "framework/logging/LogFunctions.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <locale>
#include <signal.h>
#include <unistd.h>
#include <vector>

namespace ZEFA {

namespace {

IOF::Mode modeOf(std::ios_base::openmode openMode) {
    bool in = (openMode & std::ios_base::in) != 0;
    bool out = (openMode & std::ios_base::out) != 0;
    return in == out ? IOF::Mode::none : in ? IOF::Mode::reading : IOF::Mode::writing;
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

bool syncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

void removeStaleTemporaries(const std::string& target) {
    std::string folder;
    std::string name;
    splitPath(target, folder, name);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> stale;
    while (dirent* entry = ::readdir(dir)) {
        pid_t owner = temporaryOwner(entry->d_name, name);
        if (owner > 0 && owner != getpid() && ::kill(owner, 0) != 0 && errno == ESRCH)
            stale.push_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& entry : stale)
        std::remove((folder + "/" + entry).c_str());
}

IOF::IOF(const std::string& fileName, std::ios_base::openmode openMode, const std::string& objectName,
         const std::string& version)
    : std::iostream(nullptr), mode(modeOf(openMode)), objectName(objectName), version(version) {
    imbue(std::locale::classic());
    if (mode == Mode::writing) {
        if (!openTemporary(fileName))
            file.setstate(std::ios_base::failbit);
    } else {
        file.open(fileName, openMode);
    }
    rdbuf(file.rdbuf());
    if (mode == Mode::reading) {
        this->objectName.clear();
        this->version.clear();
    }
}

// The stream forms set the locale before taking the caller's buffer, so the buffer keeps its own.
IOF::IOF(std::ostream& out, const std::string& objectName, const std::string& version)
    : std::iostream(nullptr), mode(Mode::writing), objectName(objectName), version(version) {
    imbue(std::locale::classic());
    rdbuf(out.rdbuf());
}

IOF::IOF(std::istream& in) : std::iostream(nullptr), mode(Mode::reading) {
    imbue(std::locale::classic());
    rdbuf(in.rdbuf());
}

IOF::IOF(Mode mode, const std::string& objectName, const std::string& version)
    : std::iostream(nullptr), mode(mode), objectName(objectName), version(version) {
    imbue(std::locale::classic());
}

IOF::~IOF() {
    closeCommon();
}

bool IOF::close() {
    return closeCommon();
}

bool IOF::ready() const {
    if (!rdbuf())
        return false;
    return rdbuf() != file.rdbuf() || file.is_open();
}

bool IOF::closeCommon() {
    bool delivered = true;
    if (mode == Mode::writing && rdbuf()) {
        if (!flush() || bad() || fail())
            delivered = false;
    }
    if (mode == Mode::writing && !targetName_.empty() && temporaryName_.empty())
        delivered = false; // the file could never be created
    rdbuf(nullptr);
    if (file.is_open()) {
        file.close();
        if (file.fail())
            delivered = false;
    } else {
        file.setstate(std::ios_base::failbit);
    }
    if (!temporaryName_.empty()) {
        if (delivered && !writeFailed_)
            delivered = commitTemporary();
        else
            delivered = false;
        if (temporaryFd_ >= 0)
            ::close(temporaryFd_);
        temporaryFd_ = -1;
        if (!delivered)
            std::remove(temporaryName_.c_str());
        temporaryName_.clear();
    }
    if (!delivered || writeFailed_) {
        if (!targetName_.empty())
            error("FileSaveError", "Can't save file \"%s\".", targetName_.c_str());
        else if (mode == Mode::writing && !writeFailed_)
            error("StreamWriteError", "Can't write the document to its output stream.");
    }
    bool result = delivered && !writeFailed_;
    writeFailed_ = false;
    targetName_.clear();
    mode = Mode::none;
    objectName.clear();
    version.clear();
    return result;
}

bool IOF::openTemporary(const std::string& target) {
    static std::atomic<uint32_t> counter{0};
    targetName_ = target;
    removeStaleTemporaries(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = target + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        file.open(name, std::ios_base::out | std::ios_base::trunc);
        if (!file.is_open()) {
            ::close(fd);
            std::remove(name.c_str());
            return false;
        }
        temporaryFd_ = fd;
        temporaryName_ = name;
        return true;
    }
    return false;
}

bool IOF::commitTemporary() {
    if (temporaryFd_ < 0 || ::fsync(temporaryFd_) != 0)
        return false;
    if (std::rename(temporaryName_.c_str(), targetName_.c_str()) != 0)
        return false;
    temporaryName_.clear();
    std::string folder;
    std::string name;
    splitPath(targetName_, folder, name);
    // The rename has happened; a folder that cannot be flushed only leaves it less durable.
    syncPath(folder, O_RDONLY | O_DIRECTORY);
    return true;
}

void IOF::report(bool asWarning, const std::string& key, const char* format, va_list args) const {
    if (!logger)
        return;
    try {
        std::string line = formatKeyed(logger.get(), key, format, args);
        if (asWarning)
            logger->warning(line, key);
        else
            logger->error(line, key);
    } catch (...) {
    }
}

void IOF::error(const std::string& key, const char* format, ...) const {
    va_list args;
    va_start(args, format);
    report(false, key, format, args);
    va_end(args);
}

void IOF::warning(const std::string& key, const char* format, ...) const {
    va_list args;
    va_start(args, format);
    report(true, key, format, args);
    va_end(args);
}

} // namespace ZEFA

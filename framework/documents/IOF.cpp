#include "framework/documents/IOF.h"

#include "framework/logging/LogFunctions.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <locale>
#include <unistd.h>

namespace ZEFA {

namespace {

uint8_t modeOf(std::ios_base::openmode openMode) {
    bool in = (openMode & std::ios_base::in) != 0;
    bool out = (openMode & std::ios_base::out) != 0;
    return in == out ? 0 : in ? 1 : 2;
}

} // namespace

IOF::IOF(const std::string& fileName, std::ios_base::openmode openMode, const std::string& objectName,
         const std::string& version)
    : std::iostream(nullptr), mode(modeOf(openMode)), objectName(objectName), version(version) {
    imbue(std::locale::classic());
    if (mode == 2) {
        if (!openTemporary(fileName))
            file.setstate(std::ios_base::failbit);
    } else {
        file.open(fileName, openMode);
    }
    rdbuf(file.rdbuf());
    if (mode == 1) {
        this->objectName.clear();
        this->version.clear();
    }
}

// The stream forms set the locale before taking the caller's buffer, so the buffer keeps its own.
IOF::IOF(std::ostream& out, const std::string& objectName, const std::string& version)
    : std::iostream(nullptr), mode(2), objectName(objectName), version(version) {
    imbue(std::locale::classic());
    rdbuf(out.rdbuf());
}

IOF::IOF(std::istream& in) : std::iostream(nullptr), mode(1) {
    imbue(std::locale::classic());
    rdbuf(in.rdbuf());
}

IOF::IOF(uint8_t mode, const std::string& objectName, const std::string& version)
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
    if (mode == 2 && rdbuf()) {
        if (!flush() || bad() || fail())
            delivered = false;
    }
    if (mode == 2 && !targetName_.empty() && temporaryName_.empty())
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
        if (delivered && !writeFailed_) {
            if (std::rename(temporaryName_.c_str(), targetName_.c_str()) != 0) {
                delivered = false;
                std::remove(temporaryName_.c_str());
            }
        } else {
            std::remove(temporaryName_.c_str());
        }
        if (!delivered && !writeFailed_)
            error("FileSaveError", "Can't save file \"%s\".", targetName_.c_str());
        temporaryName_.clear();
    } else if (mode == 2 && !delivered && !writeFailed_) {
        if (targetName_.empty())
            error("StreamWriteError", "Can't write the document to its output stream.");
        else
            error("FileSaveError", "Can't save file \"%s\".", targetName_.c_str());
    }
    bool result = delivered && !writeFailed_;
    writeFailed_ = false;
    targetName_.clear();
    mode = 0;
    objectName.clear();
    version.clear();
    return result;
}

bool IOF::openTemporary(const std::string& target) {
    static std::atomic<uint32_t> counter{0};
    targetName_ = target;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = target + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        ::close(fd);
        file.open(name, std::ios_base::out | std::ios_base::trunc);
        if (!file.is_open()) {
            std::remove(name.c_str());
            return false;
        }
        temporaryName_ = name;
        return true;
    }
    return false;
}

void IOF::error(const std::string& key, const char* format, ...) const {
    if (!logger)
        return;
    char buffer[1024];
    buffer[0] = '\0';
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        buffer[0] = '\0';
    logError(logger.get(), key, "%s", buffer);
}

} // namespace ZEFA

/*
 * Opens a document's stream over a named file or a caller's stream, and on closing settles whether
 * the written content reached its target. Writing by name goes through a WholeFileWriter, so the
 * target is replaced only when closing commits it; reading uses a descriptor opened on a regular
 * file. When either fails to open, the closed `file` member lends its buffer, which ready()
 * recognises. close() and the destructor share one path, after which the document has no buffer,
 * mode or names. Each document starts with the logger of the innermost LoggerScope on its thread.
 */
#include "framework/documents/IOF.h"

#include "framework/documents/ReadReport.h"
#include "framework/logging/LogFunctions.h"
#include "framework/util/RegularFile.h"

#include <ext/stdio_filebuf.h>
#include <locale>

namespace ZEFA {

namespace {

// A plain pointer, so the logger must live as long as its scope. Scopes must end in reverse order,
// since each restores what it found.
thread_local ILogger* scopeLogger = nullptr;

// Both flags or neither give none, and other flags are ignored: in|binary reads, out|trunc writes,
// in|out is none.
IOF::Mode modeOf(std::ios_base::openmode openMode) {
    bool in = (openMode & std::ios_base::in) != 0;
    bool out = (openMode & std::ios_base::out) != 0;
    return in == out ? IOF::Mode::none : in ? IOF::Mode::reading : IOF::Mode::writing;
}

} // namespace

IOF::LoggerScope::LoggerScope(ILogger* logger) : previous_(scopeLogger) {
    scopeLogger = logger;
}

IOF::LoggerScope::~LoggerScope() {
    scopeLogger = previous_;
}

IOF::IOF(const std::string& fileName, std::ios_base::openmode openMode, const std::string& objectName,
         const std::string& version)
    : std::iostream(nullptr), mode(modeOf(openMode)), objectName(objectName), version(version),
      logger(scopeLogger) {
    imbue(std::locale::classic());
    if (mode == Mode::writing) {
        targetName_ = fileName;
        writer_ = std::make_unique<WholeFileWriter>(fileName);
        if (writer_->open(&fileError_)) {
            rdbuf(writer_->stream().rdbuf());
        } else {
            // Setting a buffer clears this stream's own error flags, so a failed open shows
            // through ready(), which finds `file` closed, and not through fail().
            file.setstate(std::ios_base::failbit);
            rdbuf(file.rdbuf());
        }
    } else if (const int fd = openRegularFile(fileName); fd >= 0) {
        // Read from what was opened: a FIFO put at the name after the look is never waited on.
        reading_ =
            std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios_base::in | std::ios_base::binary);
        // The buffer owns the descriptor and closes it when reading_ is reset.
        rdbuf(reading_.get());
    } else {
        // A FIFO would hold the read for good; a device or a folder holds no document. A read report
        // names the file itself.
        if (const std::string refused = notRegularFile(fileName); !refused.empty()) {
            // A ReadReport puts its source's name before the reason. It gets no place here,
            // because a derived class's place() is not reached while this constructor runs.
            const bool toReport = ZEFA::fastCast<ReadReport>(logger.get()) != nullptr;
            error("FileNotRegular", "%s", (toReport ? refused : notRegularFileMessage(fileName)).c_str());
        }
        file.setstate(std::ios_base::failbit);
        rdbuf(file.rdbuf());
    }
    if (mode == Mode::reading) {
        this->objectName.clear();
        this->version.clear();
    }
}

// The stream forms set the locale before taking the caller's buffer, so the buffer keeps its own.
IOF::IOF(std::ostream& out, const std::string& objectName, const std::string& version)
    : std::iostream(nullptr), mode(Mode::writing), objectName(objectName), version(version),
      logger(scopeLogger) {
    imbue(std::locale::classic());
    rdbuf(out.rdbuf());
}

IOF::IOF(std::istream& in) : std::iostream(nullptr), mode(Mode::reading), logger(scopeLogger) {
    imbue(std::locale::classic());
    rdbuf(in.rdbuf());
}

IOF::IOF(Mode mode, const std::string& objectName, const std::string& version)
    : std::iostream(nullptr), mode(mode), objectName(objectName), version(version), logger(scopeLogger) {
    imbue(std::locale::classic());
}

IOF::~IOF() {
    // Calls closeCommon directly, since a virtual close() would not reach a derived class from
    // here. A written document that was never closed is still committed, with the result dropped;
    // after close() nothing is left to do.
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

void IOF::expectTarget(const FileIdentity& seen) {
    if (writer_)
        writer_->expectTarget(seen);
}

bool IOF::writesToFile() const {
    // After a failed open the buffer is that of `file`, and after closing there is none, so both
    // give false.
    return writer_ && rdbuf() && rdbuf() == writer_->stream().rdbuf();
}

bool IOF::closeCommon() {
    bool delivered = true;
    if (mode == Mode::writing && rdbuf()) {
        // Flushing first brings out errors of content still buffered, so that they prevent the
        // commit below.
        if (!flush() || bad() || fail())
            delivered = false;
    }
    // Detached before reading_ and writer_ are destroyed, so the stream does not point at a dead
    // buffer.
    rdbuf(nullptr);
    reading_.reset();
    if (file.is_open()) {
        file.close();
        if (file.fail())
            delivered = false;
    } else {
        file.setstate(std::ios_base::failbit);
    }
    if (writer_) {
        // A file that could never be created fails here too.
        if (delivered && !writeFailed_) {
            delivered = writer_->commit(&fileError_);
            targetChanged_ = writer_->targetChanged();
            writtenFile_ = writer_->written();
        } else {
            // A reason given by noteWriteRefusal stays unless the writer has a failure of its own.
            if (std::string failure = writer_->writeFailure(); !failure.empty())
                fileError_ = std::move(failure);
            writer_->abort();
        }
        writer_.reset();
    }
    if (!delivered || writeFailed_) {
        if (!targetName_.empty())
            error("FileSaveError", "Can't save file \"%s\".", targetName_.c_str());
        else if (mode == Mode::writing && !writeFailed_)
            error("StreamWriteError", "Can't write the document to its output stream.");
    }
    bool result = delivered && !writeFailed_;
    // writeFailed() is false again from here on, so the outcome is in the result; fileError(),
    // targetChanged() and writtenFile() still answer afterwards.
    writeFailed_ = false;
    targetName_.clear();
    mode = Mode::none;
    objectName.clear();
    version.clear();
    return result;
}

void IOF::report(bool asWarning, const std::string& key, const char* format, va_list args) const {
    if (!logger)
        return;
    try {
        std::string line = formatKeyed(logger.get(), key, format, args);
        // take() lets the report ask this document for its place; the plain warning() and error()
        // calls would record an entry without one.
        if (auto* read = ZEFA::fastCast<ReadReport>(logger.get()))
            read->take(*this, asWarning, key, line);
        else if (asWarning)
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

#pragma once
// Base of the storage documents: a stream over a file or a caller's stream that carries the name and
// version of its content, a mode, an optional logger and a keyed error report.

#include "framework/logging/ILogger.h"
#include "framework/util/WholeFile.h"

#include <cstdarg>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace ZEFA {

class IOF : public std::iostream {
public:
    // What the document does: 0 neither (also after close), 1 reads, 2 writes.
    enum class Mode : uint8_t { none = 0, reading = 1, writing = 2 };

    // Blocks and lists larger than this are never allocated from a count read from a document.
    static constexpr uint32_t maxBlockSize = 1000000;
    // A text (and a line of a TXT document) longer than this is refused, as the XML parser refuses one;
    // an XML document refuses to write one, so that what is written can be read again.
    static constexpr size_t maxTextLength = 10000000;
    // Inline objects, blocks and nested lists go at most this deep, so bad input cannot exhaust the stack.
    static constexpr int maxNesting = 200;

    // File form. Writing goes to a temporary file beside the target, renamed over it by close.
    IOF(const std::string& fileName, std::ios_base::openmode openMode, const std::string& objectName,
        const std::string& version);
    // Output-stream form; the caller keeps the stream alive.
    IOF(std::ostream& out, const std::string& objectName, const std::string& version);
    // Input-stream form; the caller keeps the stream alive.
    explicit IOF(std::istream& in);
    ~IOF() override;

    IOF(const IOF&) = delete;
    IOF& operator=(const IOF&) = delete;

    virtual void open() {}
    // Ends the document; false when content written into it did not reach its target.
    virtual bool close();
    virtual std::string formatName() const = 0;

    // The stream has a buffer and, for the file form, the file is open.
    bool ready() const;
    // Writes go to a file (through its temporary) rather than to a caller's stream.
    bool writesToFile() const;

    // Where in its source the document is reading ("line 12"), empty when it cannot tell.
    virtual std::string place() const { return std::string(); }

    // Documents constructed on this thread while one lives start with its logger, so that what they
    // report while they open reaches it too. Scopes nest.
    class LoggerScope {
    public:
        explicit LoggerScope(ILogger* logger);
        ~LoggerScope();
        LoggerScope(const LoggerScope&) = delete;
        LoggerScope& operator=(const LoggerScope&) = delete;

    private:
        ILogger* previous_;
    };

    // Report one error or warning under the key to the logger, if any, through the keyed log format (the
    // logger's text for the key when it takes the same arguments); never throw. A read report is also
    // told the document's place.
    void error(const std::string& key, const char* format, ...) const __attribute__((format(printf, 3, 4)));
    void warning(const std::string& key, const char* format, ...) const __attribute__((format(printf, 3, 4)));

    // Marks written content as not delivered: close then reports failure and keeps the previous file.
    void markWriteFailed() { writeFailed_ = true; }
    bool writeFailed() const { return writeFailed_; }
    // Why the file form could not make or replace its file, naming the file and the system's reason;
    // empty when it could or when nothing more is known.
    const std::string& fileError() const { return fileError_; }
    // The file form's target as its writer last saw it: close replaces only that file (or none), else
    // fails with `targetChanged` (WholeFileWriter::expectTarget).
    void expectTarget(const FileIdentity& seen);
    bool targetChanged() const { return targetChanged_; }
    // The file the last close of the file form wrote.
    const FileIdentity& writtenFile() const { return writtenFile_; }

    std::fstream file;
    Mode mode;
    std::string objectName;
    std::string version;
    Ptr<ILogger> logger;

protected:
    // Counts one level of nesting for as long as it lives.
    class NestingGuard {
    public:
        explicit NestingGuard(int& depth) : depth_(depth) { ++depth_; }
        ~NestingGuard() { --depth_; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;
        bool exceeded() const { return depth_ > maxNesting; }

    private:
        int& depth_;
    };

    // A document with no stream at all (the in-memory XML document).
    IOF(Mode mode, const std::string& objectName, const std::string& version);
    // The reason a document refuses its own content, told as fileError unless the file fails as well.
    void noteWriteRefusal(const std::string& reason) { fileError_ = reason; }

private:
    void report(bool asWarning, const std::string& key, const char* format, va_list args) const;
    bool closeCommon();

    std::string targetName_;
    std::unique_ptr<WholeFileWriter> writer_;
    std::unique_ptr<std::streambuf> reading_; // the file read, over the descriptor it was opened as
    bool writeFailed_ = false;
    std::string fileError_;
    bool targetChanged_ = false;
    FileIdentity writtenFile_;
};

// A format error while one object is streamed into or out of an XML document.
class ExceptionXML : public std::runtime_error {
public:
    explicit ExceptionXML(const std::string& message) : std::runtime_error(message) {}
};

// A format error while one object is streamed into or out of a TXT document.
class ExceptionTXT : public std::runtime_error {
public:
    explicit ExceptionTXT(const std::string& message) : std::runtime_error(message) {}
};

// Turns an object into the text that an adapter writes for it.
class IIOAdapter : public virtual Root {
public:
    virtual std::string toXmlString(const Ptr<Root>& object) = 0;
};

} // namespace ZEFA

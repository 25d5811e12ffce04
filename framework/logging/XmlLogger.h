#pragma once
// Logger that writes three XML documents (log, warnings, errors) line by line to sinks supplied by a
// derived class; processes become nested p elements.

#include "framework/logging/BaseLogger.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ZEFA {

class XmlLogger : public BaseLogger {
public:
    void message(const std::string& text, const std::string& key) override;
    void warning(const std::string& text, const std::string& key) override;
    void error(const std::string& text, const std::string& key) override;
    void open(bool log, bool wrn, bool err) override;
    // Also ends the p elements of processes still open, so each closed document is complete.
    void close(bool log, bool wrn, bool err) override;
    void startProc(const std::string& name, double part) override;
    bool finishProc() override;
    void finishProcsTo(const std::string& name) override;
    void setProcDepth(unsigned n) override;

    std::string messagePrefix() override { return std::string(); }
    std::string warningPrefix() override { return std::string(); }
    std::string errorPrefix() override { return std::string(); }

    // One tab per open process.
    std::string indent();
    // prg, date and time attributes as the settings ask, each preceded by a blank.
    std::string entryAttributes();

    uint8_t logOpen = 0;
    uint8_t wrnOpen = 0;
    uint8_t errOpen = 0;

private:
    // The attributes of `entryAttributes` appended to a line.
    void appendEntryAttributes(std::string& out);
    // The logger's line buffer while one line is built and written, emptied and indented, so that lines
    // are built without allocations; a sink that logs again builds its line in a buffer of its own.
    class Line {
    public:
        explicit Line(XmlLogger& logger);
        ~Line();
        Line(const Line&) = delete;
        Line& operator=(const Line&) = delete;
        std::string& text() { return *text_; }

    private:
        XmlLogger& logger_;
        const bool own_;
        std::string nested_;
        std::string* text_;
    };
    // An l, w or e element of the text to one sink.
    void writeEntry(void (XmlLogger::*sink)(const std::string&), const char* tag, const std::string& text);
    // The end of a p element to every open document.
    void writeEnd();
    // Hands one line to the sink of every open document.
    void writeToOpen(const std::string& line);
    // Removes the innermost process and ends its element in every open document.
    void dropProc();

    std::string line_;
    bool building_ = false;
};

// Text that can stand inside one CDATA section: each "]]>" is split across two sections.
std::string escapeCData(const std::string& text);
// The same appended to `out`.
void appendCData(std::string& out, std::string_view text);

// Called by a calculation run with its logger before the run and with null after it; does nothing.
void setCurrentLogger(ILogger* logger);

} // namespace ZEFA

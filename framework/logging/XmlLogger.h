#pragma once
// Logger that writes three XML documents (log, warnings, errors) line by line to sinks supplied by a
// derived class; processes become nested p elements.

#include "framework/logging/BaseLogger.h"

#include <cstdint>
#include <string>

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
    std::string entry(const char* tag, const std::string& text);
    // Hands one line to the sink of every open document.
    void writeToOpen(const std::string& line);
    // Removes the innermost process and ends its element in every open document.
    void dropProc();
};

// Text that can stand inside one CDATA section: each "]]>" is split across two sections.
std::string escapeCData(const std::string& text);

// Called by a calculation run with its logger before the run and with null after it; does nothing.
void setCurrentLogger(ILogger* logger);

} // namespace ZEFA

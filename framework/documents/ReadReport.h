#pragma once
// What storage documents report while one source (a file, a stored text) is read: every entry is kept
// with the source's name and the place in it, passed on to another logger, and errors are counted, so
// that a reader can refuse what was read with faults and say why.

#include "framework/logging/ILogger.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZEFA {

class IOF;

class ReadReport : public ILogger {
public:
    struct Entry {
        bool error = false;
        std::string key;
        // The place in the source ("line 12"; empty for the source as a whole) and what was wrong.
        std::string place;
        std::string reason;
        // The source, the place in it and what was wrong, as the log has it.
        std::string text;
    };

    // Entries kept and passed on; those beyond are counted and summed up in one closing entry.
    static constexpr size_t maxEntries = 200;

    explicit ReadReport(std::string source, Ptr<ILogger> next = nullptr);

    // One report of a document reading the source; the document tells the place.
    void take(const IOF& document, bool asWarning, const std::string& key, const std::string& text);
    // One report about the source as a whole, or about a place the reader names.
    void add(bool asWarning, const std::string& key, const std::string& text, const std::string& place = {});
    // Sums up the entries left out, if any; call once the reading is over.
    void finish();

    bool failed() const { return errors_ > 0; }
    uint32_t errors() const { return errors_; }
    const std::vector<Entry>& entries() const { return entries_; }
    const std::string& source() const { return source_; }

    // Keyed texts are the next logger's; messages pass on unchanged; warnings and errors are entries.
    std::string text(const std::string& key, const char* defaultText) override;
    void message(const std::string& text, const std::string& key) override;
    void warning(const std::string& text, const std::string& key) override { add(true, key, text); }
    void error(const std::string& text, const std::string& key) override { add(false, key, text); }
    void setProgress(double part) override {}
    void startProc(const std::string& name, double part) override {}
    bool finishProc() override { return true; }
    unsigned procDepth() override { return 0; }
    void reset() override {}
    void finishProcsTo(const std::string& name) override {}
    void setProcDepth(unsigned n) override {}
    void countError() override {}

private:
    void record(bool asWarning, const std::string& key, const std::string& place, const std::string& text);

    std::string source_;
    Ptr<ILogger> next_;
    std::vector<Entry> entries_;
    uint32_t errors_ = 0;
    uint32_t leftOut_ = 0;
};

} // namespace ZEFA

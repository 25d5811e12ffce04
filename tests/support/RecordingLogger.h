/*
 * Turns each logging call into one string appended to `lines`, so the order of lines is the order
 * of calls and a test can compare a whole sequence. `finishResult` and `depth` work the other way:
 * a test sets them to choose what the caller gets back.
 */
#pragma once
// A logger for tests: records every call as a line "kind|key|text".

#include "framework/logging/ILogger.h"

#include <string>
#include <vector>

namespace testsupport {

class RecordingLogger : public ZEFA::ILogger {
public:
    // The key comes before the text, the reverse of the parameters: message("Loaded", "Info")
    // gives "M|Info|Loaded".
    void message(const std::string& text, const std::string& key) override {
        lines.push_back("M|" + key + "|" + text);
    }
    void warning(const std::string& text, const std::string& key) override {
        lines.push_back("W|" + key + "|" + text);
    }
    void error(const std::string& text, const std::string& key) override {
        lines.push_back("E|" + key + "|" + text);
    }
    // std::to_string writes six decimals, so 0.5 is recorded as "progress|0.500000".
    void setProgress(double part) override { lines.push_back("progress|" + std::to_string(part)); }
    void startProc(const std::string& name, double part) override { lines.push_back("start|" + name); }
    bool finishProc() override {
        lines.push_back("finish");
        return finishResult;
    }
    unsigned procDepth() override { return depth; }
    void reset() override { lines.push_back("reset"); }
    void finishProcsTo(const std::string& name) override { lines.push_back("finishTo|" + name); }
    // Only recorded: `depth` keeps its value, and so does the answer of procDepth().
    void setProcDepth(unsigned n) override { lines.push_back("depth|" + std::to_string(n)); }
    void countError() override { lines.push_back("count"); }
    void open(bool, bool, bool) override { lines.push_back("open"); }
    void close(bool, bool, bool) override { lines.push_back("close"); }

    // Lines whose kind and key match, e.g. count("E", "XMLReadError").
    size_t count(const std::string& kind, const std::string& key) const {
        // The closing bar makes the key match whole: "XML" does not count a line of
        // "XMLReadError".
        size_t n = 0;
        for (const auto& l : lines)
            if (l.rfind(kind + "|" + key + "|", 0) == 0)
                ++n;
        return n;
    }

    std::vector<std::string> lines;
    bool finishResult = true;
    unsigned depth = 0;
};

} // namespace testsupport

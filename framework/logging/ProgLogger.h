#pragma once
// Console progress logger: writes nothing but a running percentage on the standard output.

#include "framework/logging/BaseLogger.h"

namespace ZEFA {

class ProgLogger : public BaseLogger {
public:
    void message(const std::string& text, const std::string& key) override {}
    void warning(const std::string& text, const std::string& key) override {}
    void error(const std::string& text, const std::string& key) override {}
    // Ignored while more than five processes are open; otherwise overwrites the percentage in place.
    void setProgress(double part) override;

    void writeMessage(const std::string& line) override {}
    void writeWarning(const std::string& line) override {}
    void writeError(const std::string& line) override {}
};

} // namespace ZEFA

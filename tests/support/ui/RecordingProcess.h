#pragma once
// A run's process for tests: records every call with its arguments and whether it came on the
// user-interface thread, keeps what `SetResult` hands over, and keeps its state byte. It serves as a
// worker's callback and as a progress frame's owner.

#include "ui/kbx_thread/KBXProcess.h"
#include "ui/soapclient/SoapError.h"

#include <QCoreApplication>
#include <QThread>
#include <string>
#include <vector>

namespace testsupport {

class RecordingProcess : public KBXProcess {
public:
    struct Call {
        std::string op;
        std::string text;  // the line, the picture's name, the identifier
        int32_t value = 0; // progress, depth, level, width
        bool onUiThread = false;
    };

    std::string ProcessName() override {
        record("ProcessName");
        return name;
    }
    void Cancelled(int32_t) override { record("Cancelled"); }
    int32_t Progress(int32_t value, int32_t) override {
        record("Progress", "", value);
        return 0;
    }
    void Depth(int32_t value, int32_t) override { record("Depth", "", value); }
    void LogText(const std::string& text, int8_t level) override { record("LogText", text, level); }
    void SoapFailure(const SoapError& error) override { record("SoapFailure", error.code); }
    void SetResult(ZEFA::Ptr<ZEFA::KBX::Solution> s, ZEFA::Ptr<ZEFA::KBX::Report> r, int32_t) override {
        record("SetResult");
        solution = std::move(s);
        report = std::move(r);
        ++results;
    }
    void Picture(const std::string& pictureName, int32_t width, int32_t height, ZEFA::KBX::StepStyle style,
                 double scale) override {
        record("Picture", pictureName, width);
        pictureStyles.push_back(style);
        pictureScales.push_back(scale);
    }
    int8_t State() override { return state; }
    void SetState(int8_t value) override { state = value; }
    void Start(ZEFA::Ptr<ZEFA::KBX::Solution>, ZEFA::Ptr<ZEFA::KBX::Report>) override { record("Start"); }
    void Close() override { record("Close"); }
    void Stop() override { record("Stop"); }
    void Done(const std::string& id) override { record("Done", id); }

    // The calls of one operation, in order.
    std::vector<Call> of(const std::string& op) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.op == op)
                out.push_back(c);
        return out;
    }
    // The operations in order, without those named in `skip`.
    std::vector<std::string> ops(const std::vector<std::string>& skip = {}) const {
        std::vector<std::string> out;
        for (const Call& c : calls)
            if (std::find(skip.begin(), skip.end(), c.op) == skip.end())
                out.push_back(c.op);
        return out;
    }
    bool allOnUiThread() const {
        for (const Call& c : calls)
            if (!c.onUiThread)
                return false;
        return true;
    }

    std::string name = "Solution 1";
    int8_t state = 0;
    std::vector<Call> calls;
    ZEFA::Ptr<ZEFA::KBX::Solution> solution;
    ZEFA::Ptr<ZEFA::KBX::Report> report;
    int results = 0;
    std::vector<ZEFA::KBX::StepStyle> pictureStyles;
    std::vector<double> pictureScales;

private:
    void record(const char* op, const std::string& text = std::string(), int32_t value = 0) {
        calls.push_back(
            {op, text, value, QThread::currentThread() == QCoreApplication::instance()->thread()});
    }
};

} // namespace testsupport

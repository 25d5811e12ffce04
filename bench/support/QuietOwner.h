#pragma once
// The owner of a benchmark's runs: a name for the log file and a state; a subclass keeps what it needs.

#include "engine/task/Solution.h"
#include "ui/kbx_thread/KBXProcess.h"
#include "ui/soapclient/SoapError.h"

#include <string>

namespace benchsupport {

class QuietOwner : public KBXProcess {
public:
    explicit QuietOwner(std::string name = "Bench run") : name_(std::move(name)) {}
    std::string ProcessName() override { return name_; }
    void Cancelled(int32_t) override {}
    int32_t Progress(int32_t, int32_t) override { return 0; }
    void Depth(int32_t, int32_t) override {}
    void LogText(const std::string&, int8_t) override {}
    void SoapFailure(const SoapError&) override {}
    void SetResult(ZEFA::Ptr<ZEFA::KBX::Solution>, ZEFA::Ptr<ZEFA::KBX::Report>, int32_t) override {}
    void Picture(const std::string&, int32_t, int32_t, ZEFA::KBX::StepStyle, double) override {}
    int8_t State() override { return state; }
    void SetState(int8_t value) override { state = value; }
    void Start(ZEFA::Ptr<ZEFA::KBX::Solution>, ZEFA::Ptr<ZEFA::KBX::Report>) override {}
    void Close() override {}
    void Stop() override {}
    void Done(const std::string&) override {}
    int8_t state = 0;

private:
    std::string name_;
};

} // namespace benchsupport

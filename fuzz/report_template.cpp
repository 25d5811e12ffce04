// Fuzz harness of the report template expander: the input is a template, expanded by a report whose
// values are short texts and numbers drawn from the tag, so that conditions compare both ways.
#include "engine/reports/ReportBase.h"

#include <cstdint>
#include <string>

namespace {

class EchoReport : public ZEFA::KBX::ReportBase {
public:
    std::string typeId() const override { return "EchoReport"; }
    // A number for a tag that starts with a digit, the tag's length for one that starts with "#", else
    // the tag itself (cut short).
    std::string value(const std::string& tag) override {
        if (!tag.empty() && tag[0] >= '0' && tag[0] <= '9')
            return std::to_string(static_cast<int64_t>(readInteger(tag)) * 3);
        if (!tag.empty() && tag[0] == '#')
            return std::to_string(tag.size());
        return tag.substr(0, 16);
    }

protected:
    const ZEFA::KBX::VariableTable& variableTable() const override {
        static const ZEFA::KBX::VariableTable none;
        return none;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZEFA::Ptr<EchoReport> report(new EchoReport);
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)report->expand(text);
    return 0;
}

#pragma once
// The algorithm-settings report ("ReportTskAlg"): no variables and no attributes of its own; every
// value is empty.

#include "engine/model/interfaces/IKubrix.h"
#include "engine/reports/ReportBase.h"

namespace ZEFA::KBX {

class ReportTskAlg : public virtual ReportBase {
public:
    ReportTskAlg() = default;
    ~ReportTskAlg() override = default;

    std::string typeId() const override { return "ReportTskAlg"; }
    ZEFA_STORAGE(ReportTskAlg, ReportBase)
    ZEFA_STORAGE_END

public:
    std::string value(const std::string& tag) override { return std::string(); }
    uint32_t variableCount() const override { return 0; }
    std::string variableName(uint32_t index) const override { return std::string(); }
    std::string variableHelp(uint32_t index) const override { return std::string(); }
    ZEFA::Root* self() override { return this; }

    // Never set.
    ZEFA::Ptr<IKubrix> alg;
};

} // namespace ZEFA::KBX

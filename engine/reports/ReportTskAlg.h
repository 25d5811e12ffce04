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
    ZEFA::Root* self() override { return this; }

    // Never set.
    ZEFA::Ptr<IKubrix> alg;

protected:
    const VariableTable& variableTable() const override {
        static const VariableTable none;
        return none;
    }
};

} // namespace ZEFA::KBX

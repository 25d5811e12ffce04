#pragma once
// The row-step report ("ReportRowStep"): one line of a vehicle's row-by-row loading table per row
// record, with the table's head and foot. The rows report copies each record into its record part
// and sets the packing principle before each line.

#include "engine/reports/ReportBase.h"
#include "engine/reports/Row4Report.h"

namespace ZEFA::KBX {

class ReportRowStep : public ReportBase, public Row4Report {
public:
    ReportRowStep();
    ~ReportRowStep() override = default;

    std::string typeId() const override { return "ReportRowStep"; }
    ZEFA_STORAGE(ReportRowStep, ReportBase)
    ZEFA_ATTR(std::string, odd_row, odd_row)
    ZEFA_ATTR(std::string, evn_row, evn_row)
    ZEFA_ATTR(std::string, header, header)
    ZEFA_ATTR(std::string, footer, footer)
    ZEFA_STORAGE_END

public:
    std::string attributeHelp(const std::string& name) const override;
    ZEFA::Root* self() override { return this; }

    // Labels of the odd and the even rows of a butt row block whose rows differ.
    std::string odd_row;
    std::string evn_row;
    std::string header;
    std::string footer;
    // Set by the owner before each table and line; never stored.
    int32_t pack_principle = 0;

private:
    const VariableTable& variableTable() const override;
    // The values of the row-dependent variables; `row` is set.
    VariableValue widthValue() const;
    VariableValue numberValue() const;
    std::string structText() const;
    std::string nameText() const;
    std::string typesQuantText() const;
};

} // namespace ZEFA::KBX

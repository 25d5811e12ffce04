#pragma once
// The items table ("ReportTskItm"): the row template answers one item per run; a driving report sets
// the row and frames the rows with the header and footer.

#include "engine/model/items/IItem.h"
#include "engine/reports/ReportBase.h"

namespace ZEFA::KBX {

class ReportTskItm : public ReportBase {
public:
    ReportTskItm();
    ~ReportTskItm() override = default;

    std::string typeId() const override { return "ReportTskItm"; }
    ZEFA_STORAGE(ReportTskItm, ReportBase)
    ZEFA_ATTR(std::string, header, header)
    ZEFA_ATTR(std::string, footer, footer)
    ZEFA_STORAGE_END

public:
    std::string attributeHelp(const std::string& name) const override;
    ZEFA::Root* self() override { return this; }

    std::string header;
    std::string footer;

    // Row state, written by the driver before each run.
    int32_t index = 0;
    ZEFA::Ptr<IItem3d> item;
    // The item of the same type in the rest task; empty when there is none.
    ZEFA::Ptr<IItem3d> restItem;
    // The quantity to show; -1 shows the item's own.
    int32_t quantity = -1;

protected:
    const VariableTable& variableTable() const override;
};

} // namespace ZEFA::KBX

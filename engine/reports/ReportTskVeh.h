#pragma once
// The vehicles table ("ReportTskVeh"): the row template answers one vehicle or pallet type per run,
// with words of its own for the kinds and for unlimited values. A pallet without a height limit shows no
// height.

#include "engine/model/interfaces/IVehicle.h"
#include "engine/reports/ReportBase.h"

namespace ZEFA::KBX {

class ReportTskVeh : public ReportBase {
public:
    ReportTskVeh();
    ~ReportTskVeh() override = default;

    std::string typeId() const override { return "ReportTskVeh"; }
    ZEFA_STORAGE(ReportTskVeh, ReportBase)
    ZEFA_ATTR(std::string, unlim, unlim)
    ZEFA_ATTR(std::string, header, header)
    ZEFA_ATTR(std::string, footer, footer)
    ZEFA_ATTR(std::string, kind_freightcar, kind_freightcar)
    ZEFA_ATTR(std::string, kind_pallet, kind_pallet)
    ZEFA_ATTR(std::string, kind_lorry, kind_lorry)
    ZEFA_ATTR(std::string, kind_container, kind_container)
    ZEFA_ATTR(std::string, kind_trailer, kind_trailer)
    ZEFA_ATTR(std::string, kind_semitrailer, kind_semitrailer)
    ZEFA_ATTR(std::string, quantity_inf, quantity_inf)
    ZEFA_STORAGE_END

public:
    std::string attributeHelp(const std::string& name) const override;
    ZEFA::Root* self() override { return this; }

    // Shown for a tonnage of -1.0 (no limit).
    std::string unlim;
    std::string header;
    std::string footer;
    std::string kind_freightcar;
    std::string kind_pallet;
    std::string kind_lorry;
    std::string kind_container;
    std::string kind_trailer;
    std::string kind_semitrailer;
    // Shown for a quantity of -1 (unlimited).
    std::string quantity_inf;

    // Row state, written by the driver before each run.
    int32_t index = 0;
    ZEFA::Ptr<IVehicle> vehicle;

protected:
    const VariableTable& variableTable() const override { return vehicleVariables(); }
    // The table's variables, which the vehicle card lists first.
    static const VariableTable& vehicleVariables();
    // The attribute help shared with the vehicle card.
    static std::string vehicleAttributeHelp(const std::string& name);
};

} // namespace ZEFA::KBX

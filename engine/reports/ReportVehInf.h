#pragma once
// The vehicle card ("ReportVehInf"): the vehicles table's variables for one vehicle, with its
// description and picture; the hint of a vehicle in the vehicle database.

#include "engine/model/interfaces/IVehInfo.h"
#include "engine/reports/ReportTskVeh.h"

namespace ZEFA::KBX {

class ReportVehInf : public ReportTskVeh {
public:
    ReportVehInf();
    ~ReportVehInf() override = default;

    std::string typeId() const override { return "ReportVehInf"; }
    ZEFA_STORAGE(ReportVehInf, ReportTskVeh)
    ZEFA_STORAGE_END

public:
    std::string attributeHelp(const std::string& name) const override { return vehicleAttributeHelp(name); }
    ZEFA::Root* self() override { return this; }

    // Shows the vehicle that the information describes, with the picture source `image`; an empty
    // information leaves the card without a vehicle.
    void setVehicle(const ZEFA::Ptr<IVehInfo>& information, const std::string& picture);

    ZEFA::Ptr<IVehInfo> info;
    std::string image;

protected:
    // The vehicles table's variables, then the description and the picture.
    const VariableTable& variableTable() const override;
};

} // namespace ZEFA::KBX

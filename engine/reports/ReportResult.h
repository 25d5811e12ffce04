#pragma once
// The result summary ("ReportResult"): the loaded vehicles, then the loaded pallets of a result, each
// through an element report (vehicles loaded in rows first through the rows report), with the totals
// and qualities of the loaded vehicles. Its user sets the result and the step style before each run.

#include "engine/reports/ReportResElem.h"
#include "engine/reports/ReportRows.h"

namespace ZEFA::KBX {

class ReportResult : public ReportBase {
public:
    ReportResult();
    // Releases the result, then the rows report and the two element reports.
    ~ReportResult() override;

    std::string typeId() const override { return "ReportResult"; }
    ZEFA_STORAGE(ReportResult, ReportBase)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, veh, getVeh, setVeh)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, pal, getPal, setPal)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, row, getRow, setRow)
    ZEFA_STORAGE_END

public:
    ZEFA::Root* self() override { return this; }

    // The stored parts: the vehicle and the pallet element reports and the rows report.
    ZEFA::Ptr<ZEFA::Root> getVeh() const { return ZEFA::Ptr<ZEFA::Root>(veh); }
    bool setVeh(const ZEFA::Ptr<ZEFA::Root>& part) { return setPart(veh, part); }
    ZEFA::Ptr<ZEFA::Root> getPal() const { return ZEFA::Ptr<ZEFA::Root>(pal); }
    bool setPal(const ZEFA::Ptr<ZEFA::Root>& part) { return setPart(pal, part); }
    ZEFA::Ptr<ZEFA::Root> getRow() const { return ZEFA::Ptr<ZEFA::Root>(row); }
    bool setRow(const ZEFA::Ptr<ZEFA::Root>& part) { return setPart(row, part); }

    ZEFA::Ptr<ReportResElem> veh;
    ZEFA::Ptr<ReportResElem> pal;
    ZEFA::Ptr<ReportRows> row;
    // Set-up, written by the user before each run; never stored.
    ZEFA::Ptr<PackResult> result;
    StepStyle stepStyle{0, 0};

private:
    const VariableTable& variableTable() const override;
    // Rows text and element text of every element of one kind, in list order.
    std::string elementList(bool pallets);
};

} // namespace ZEFA::KBX

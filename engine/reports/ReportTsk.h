#pragma once
// The task report ("ReportTsk"): a task's vehicles, pallets and items, each drawn by a table report of
// its own over the task's list; item rows find their rest in the rest task.

#include "engine/model/interfaces/ITask.h"
#include "engine/reports/ReportTskItm.h"
#include "engine/reports/ReportTskVeh.h"

namespace ZEFA::KBX {

class ReportTsk : public ReportBase {
public:
    ReportTsk();
    ~ReportTsk() override = default;

    std::string typeId() const override { return "ReportTsk"; }
    ZEFA_STORAGE(ReportTsk, ReportBase)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, veh, getVeh, setVeh)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, pal, getPal, setPal)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, itm, getItm, setItm)
    ZEFA_STORAGE_END

public:
    ZEFA::Root* self() override { return this; }

    // The stored parts: a vehicles table, a pallets table and an items table.
    ZEFA::Ptr<ZEFA::Root> getVeh() const { return ZEFA::Ptr<ZEFA::Root>(veh); }
    bool setVeh(const ZEFA::Ptr<ZEFA::Root>& part) { return setPart(veh, part); }
    ZEFA::Ptr<ZEFA::Root> getPal() const { return ZEFA::Ptr<ZEFA::Root>(pal); }
    bool setPal(const ZEFA::Ptr<ZEFA::Root>& part) { return setPart(pal, part); }
    ZEFA::Ptr<ZEFA::Root> getItm() const { return ZEFA::Ptr<ZEFA::Root>(itm); }
    bool setItm(const ZEFA::Ptr<ZEFA::Root>& part) { return setPart(itm, part); }

    ZEFA::Ptr<ReportTskVeh> veh;
    ZEFA::Ptr<ReportTskVeh> pal;
    ZEFA::Ptr<ReportTskItm> itm;
    // Set by the owner before a run; never stored. The rest task may stay empty.
    ZEFA::Ptr<ITask> task;
    ZEFA::Ptr<ITask> rest;

private:
    const VariableTable& variableTable() const override;
    // The table's header, a row per list entry, the footer.
    static std::string vehicleTable(ReportTskVeh& table, const ZEFA::Ptr<VehicleList>& list);
    // The table of a list when both are there and the table is shown; else "".
    static std::string shownVehicleTable(const ZEFA::Ptr<ReportTskVeh>& table,
                                         const ZEFA::Ptr<VehicleList>& list);
    std::string itemTable(const ZEFA::Ptr<ItemList>& list);
};

} // namespace ZEFA::KBX

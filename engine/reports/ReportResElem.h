#pragma once
// The element report ("ReportResElem"): one loaded vehicle or pallet of a result, with its steps (by
// its step report part), its items table (by its items table part), counts, masses, vehicle data and
// qualities. Its user sets the four set-up members before each run.

#include "engine/reports/ReportResStep.h"
#include "engine/reports/ReportTskItm.h"

namespace ZEFA::KBX {

class ReportResElem : public ReportBase {
public:
    ReportResElem();
    // Releases the element, the result, the items table and the step report, in this order.
    ~ReportResElem() override;

    std::string typeId() const override { return "ReportResElem"; }
    ZEFA_STORAGE(ReportResElem, ReportBase)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, step, getStep, setStep)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, item, getItem, setItem)
    ZEFA_STORAGE_END

public:
    ZEFA::Root* self() override { return this; }

    // The stored parts: a step report and an items table.
    ZEFA::Ptr<ZEFA::Root> getStep() const { return ZEFA::Ptr<ZEFA::Root>(step); }
    bool setStep(const ZEFA::Ptr<ZEFA::Root>& part) { return setPart(step, part); }
    ZEFA::Ptr<ZEFA::Root> getItem() const { return ZEFA::Ptr<ZEFA::Root>(item); }
    bool setItem(const ZEFA::Ptr<ZEFA::Root>& part) { return setPart(item, part); }

    ZEFA::Ptr<ReportResStep> step;
    ZEFA::Ptr<ReportTskItm> item;
    // Set-up, written by the user before each run; never stored.
    ZEFA::Ptr<PackResult> result;
    int32_t elementIndex = 0;
    ZEFA::Ptr<PackResultElement> element;
    StepStyle stepStyle{0, 0};

private:
    const VariableTable& variableTable() const override;
    // The step part's header, its text for every step (ascending or descending), its footer.
    std::string stepList(bool descending);
    // The items table's header, a row per item of the element, its footer.
    std::string itemTable();
};

} // namespace ZEFA::KBX

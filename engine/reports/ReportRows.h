#pragma once
// The rows report ("ReportRows"): the row-by-row loading tables of one loaded vehicle, for its whole
// load space or for the left part, the right part and the doorway of a freight car, with the sizes of
// the vehicle, its parts, its door and its roof. Its user sets the four set-up members before each run.

#include "engine/model/results/PackResult.h"
#include "engine/reports/ReportRowStep.h"

namespace ZEFA::KBX {

class ReportRows : public ReportBase {
public:
    ReportRows();
    // Releases the element, the result and the step report, in this order.
    ~ReportRows() override;

    std::string typeId() const override { return "ReportRows"; }
    ZEFA_STORAGE(ReportRows, ReportBase)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, step, getStep, setStep)
    ZEFA_STORAGE_END

public:
    std::string attributeHelp(const std::string& name) const override;
    ZEFA::Root* self() override { return this; }

    // The stored part: the row-step report.
    ZEFA::Ptr<ZEFA::Root> getStep() const { return ZEFA::Ptr<ZEFA::Root>(step); }
    bool setStep(const ZEFA::Ptr<ZEFA::Root>& part) { return setPart(step, part); }

    ZEFA::Ptr<ReportRowStep> step;
    // Set-up, written by the user before each run; never stored.
    ZEFA::Ptr<PackResult> result;
    int32_t elementIndex = 0;
    ZEFA::Ptr<PackResultElement> element;
    StepStyle stepStyle{0, 0};

private:
    const VariableTable& variableTable() const override;
    // The step report's table of the parts, when there is a step report and a pack manager.
    VariableValue partTable(std::initializer_list<int32_t> parts);
    // What `read` gives of the element's vehicle; nothing without one.
    template <class F> VariableValue withVehicle(F read) const {
        const ZEFA::Ptr<IVehicle> vehicle = element->vehicle();
        if (!vehicle)
            return {};
        return read(*vehicle);
    }
    // The step report's header, a line per record of the parts (in this order), its footer.
    std::string rowTable(std::initializer_list<int32_t> parts);
    // The lengths of the left, right and central part.
    int32_t partLength(const IVehicle& vehicle, char which) const;
};

} // namespace ZEFA::KBX

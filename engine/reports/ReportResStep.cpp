// The step report's set-up, its choice of template and its attribute help.
#include "engine/reports/ReportResStep.h"

namespace ZEFA::KBX {

void ReportResStep::setStep(const ZEFA::Ptr<PackResult>& res, const ZEFA::Ptr<PackResultElement>& elem,
                            int32_t n, const StepStyle& style) {
    // A handle assigned the object it holds keeps its count as it is.
    result = res;
    element = elem;
    step = n;
    stepStyle = style;
    boxPos = nullptr;
    packedSet = nullptr;
    // Without a result there is no list to count in; run gives nothing then anyway.
    elementIndex = element && result ? static_cast<int32_t>(result->indexOf(element)) : 0;
    if (element && step >= 0) {
        if (stepStyle.level == -1)
            packedSet = element->packedSet(static_cast<uint32_t>(step));
        else
            boxPos = element->stepBox(static_cast<uint32_t>(step), stepStyle);
    }
    describing = false;
}

namespace {

// Marks the step report as running, with the run's remembered values forgotten at both ends.
class StepRunScope {
public:
    StepRunScope(bool& running, bool& nameKnown, bool& placedKnown)
        : running_(running), nameKnown_(nameKnown), placedKnown_(placedKnown) {
        running_ = true;
        nameKnown_ = placedKnown_ = false;
    }
    ~StepRunScope() { running_ = nameKnown_ = placedKnown_ = false; }
    StepRunScope(const StepRunScope&) = delete;
    StepRunScope& operator=(const StepRunScope&) = delete;

private:
    bool& running_;
    bool& nameKnown_;
    bool& placedKnown_;
};

} // namespace

std::string ReportResStep::run() {
    if (!show || !result)
        return std::string();
    StepRunScope scope(running, nameKnown, placedKnown);
    if (!element)
        return expand(a_report);
    if (step >= 0 && static_cast<size_t>(step) < element->steps(stepStyle).size())
        return expand(report);
    return expand(h_report);
}

std::string ReportResStep::attributeHelp(const std::string& name) const {
    static const std::pair<const char*, const char*> helps[] = {
        {"header", "Header of steps."},
        {"footer", "Footer of steps."},
        {"i_descr", "Template of description of packed single item."},
        {"u_descr", "Template of description of packed unified block."},
        {"m_descr", "Template of description of packed multi-combined block."},
        {"c_descr", "Template of description of filled container."},
        {"l_descr", "Template of description of filled lorry."},
        {"f_descr", "Template of description of filled freigth car."},
        {"p_descr", "Template of description of filled pallet."},
        {"h_report", "Template of header of vehicle report."},
        {"rs_descr", "Template of description of simple box's row."},
        {"rb_descr", "Template of description of blocked box's row."},
        {"rf_descr", "Template of description of flacky box's row."},
        {"rc_descr", "Template of description of butt's row."},
        {"pl_descr", "Template of description of plane of boxes."},
        {"report", "Main template of this report."},
    };
    for (const auto& [key, help] : helps)
        if (name == key)
            return help;
    return std::string();
}

ZEFA_STORAGE_DEFINE(ReportResStep)

} // namespace ZEFA::KBX

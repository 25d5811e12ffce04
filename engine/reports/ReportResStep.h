#pragma once
// The step report ("ReportResStep"): one loading step of a loaded vehicle, the vehicle as a whole or
// the whole result as HTML, from 17 editable templates. It is re-aimed with setStep for every step.

#include "engine/model/results/PackResult.h"
#include "engine/reports/ReportBase.h"

namespace ZEFA::KBX {

enum class StepKey : uint8_t;
class Block3dButt;
class Block3dUni;

class ReportResStep : public ReportBase {
public:
    ReportResStep();
    ~ReportResStep() override = default;

    std::string typeId() const override { return "ReportResStep"; }
    ZEFA_STORAGE(ReportResStep, ReportBase)
    ZEFA_ATTR(std::string, header, header)
    ZEFA_ATTR(std::string, footer, footer)
    ZEFA_ATTR(std::string, i_descr, i_descr)
    ZEFA_ATTR(std::string, u_descr, u_descr)
    ZEFA_ATTR(std::string, m_descr, m_descr)
    ZEFA_ATTR(std::string, c_descr, c_descr)
    ZEFA_ATTR(std::string, l_descr, l_descr)
    ZEFA_ATTR(std::string, f_descr, f_descr)
    ZEFA_ATTR(std::string, p_descr, p_descr)
    ZEFA_ATTR(std::string, b_descr, b_descr)
    ZEFA_ATTR(std::string, h_report, h_report)
    ZEFA_ATTR(std::string, a_report, a_report)
    ZEFA_ATTR(std::string, rs_descr, rs_descr)
    ZEFA_ATTR(std::string, rb_descr, rb_descr)
    ZEFA_ATTR(std::string, rf_descr, rf_descr)
    ZEFA_ATTR(std::string, rc_descr, rc_descr)
    ZEFA_ATTR(std::string, pl_descr, pl_descr)
    ZEFA_STORAGE_END

public:
    // Picks the template by the state: nothing without a result, `a_report` without an element,
    // `report` for a step of the style's step list, else `h_report`.
    std::string run() override;
    std::string attributeHelp(const std::string& name) const override;
    ZEFA::Root* self() override { return this; }

    // Aims the report at step `n` of the element (-1: the element as a whole) under the style.
    void setStep(const ZEFA::Ptr<PackResult>& res, const ZEFA::Ptr<PackResultElement>& elem, int32_t n,
                 const StepStyle& style);

    // Text before and after the step list of an element report.
    std::string header;
    std::string footer;
    // Sentences of a placed single item, uniform block, two-item block; of a container, lorry, freight
    // car and pallet; of a butt block.
    std::string i_descr;
    std::string u_descr;
    std::string m_descr;
    std::string c_descr;
    std::string l_descr;
    std::string f_descr;
    std::string p_descr;
    std::string b_descr;
    // The element table and the overview table.
    std::string h_report;
    std::string a_report;
    // Sentences of a simple, block, flacky and butt row, and of a plane.
    std::string rs_descr;
    std::string rb_descr;
    std::string rf_descr;
    std::string rc_descr;
    std::string pl_descr;

    ZEFA::Ptr<PackResult> result;
    int32_t elementIndex = 0;
    int32_t step = -1;
    ZEFA::Ptr<PackResultElement> element;
    // The step's placed box (style level other than -1) or packed set (level -1).
    ZEFA::Ptr<IBoxPos3d> boxPos;
    ZEFA::Ptr<IPackedSet> packedSet;
    // True while a sentence template is expanded; sentences do not nest.
    bool describing = false;
    StepStyle stepStyle{0, 0};

private:
    const VariableTable& variableTable() const override;
    // The value of a variable that has a key: nothing without an element; the vehicle group needs the
    // element's vehicle.
    VariableValue keyValue(StepKey key);
    // keyValue(key) as a variable's reader.
    template <StepKey key> static VariableValue keyedValue(ReportBase& report, const std::string& tag);
    // The groups of `keyValue`, in their order; each answers true when it gave the variable's text.
    bool vehicleValue(StepKey key, const IVehicle& vehicle, std::string& out);
    bool identityValue(StepKey key, std::string& out);
    bool geometryValue(StepKey key, std::string& out);
    bool rowValue(StepKey key, std::string& out);
    // A sentence template expanded with `describing` held true; the flag is restored on every way out.
    std::string describe(const std::string& text);
    // The descriptions of one layer row of a flacky row, made the packed set for the time of the call.
    std::string layerText(const ZEFA::Ptr<IPackedSet>& layer);
    // The items of the step: of the packed set, or of the step's placed box.
    ItemQList stepItemList() const;
    // The text of "name" (false: not answered), built once per run: the tables ask it for every
    // picture, and nothing of the result changes while a run lasts.
    bool nameValue(std::string& out);

    // What the step's placed box holds, for the sentences and the block counts; looked up once per run.
    struct PlacedObject {
        enum Kind : uint8_t { other, item, uniform, multi, butt } kind = other;
        const Block3dUni* uniformBlock = nullptr;
        const Block3dButt* buttBlock = nullptr;
    };
    const PlacedObject& placedObject();

    bool running = false;
    bool placedKnown = false;
    PlacedObject placed;
    bool nameKnown = false;
    bool nameAnswered = false;
    std::string nameText;
};

} // namespace ZEFA::KBX

// The step report's values of a row step: the row sentences, the row's colour and numbers, and the
// two layers of a flacky row.
#include "engine/algorithms/rows/ButtRow.h"
#include "engine/algorithms/rows/MultiRow.h"
#include "engine/algorithms/rows/SimpleRow.h"
#include "engine/reports/ReportResStep.h"
#include "engine/reports/StepReportKeys.h"
#include "engine/reports/StepReportText.h"

namespace ZEFA::KBX {

bool ReportResStep::rowValue(StepKey key, std::string& out) {
    // The row keys stand together from "rs_descr" to "rc_descr"; "color" is shared with the placed box.
    if (!packedSet || (key != StepKey::color && (key < StepKey::rs_descr || key > StepKey::rc_descr)))
        return false;
    const IPackedSet* set = packedSet.get();
    if (key == StepKey::rs_descr) {
        if (describing || !ZEFA::fastCast<const SimpleRow>(set))
            return false;
        out = describe(rs_descr);
        return true;
    }
    // Block rows are told by their type name.
    if (key == StepKey::rb_descr) {
        if (describing || set->typeId() != "BlockRow" || !ZEFA::fastCast<const RowImpl>(set))
            return false;
        out = describe(rb_descr);
        return true;
    }
    if (key == StepKey::rf_descr) {
        if (describing || !ZEFA::fastCast<const FlackyRow>(set))
            return false;
        out = describe(rf_descr);
        return true;
    }
    const ZEFA::Ptr<RowImpl> row(ZEFA::fastCast<RowImpl>(packedSet.get()));
    if (key == StepKey::color) {
        // A row without an item shows white, as a set that is no row does.
        out = steptext::color(row && row->item_value ? row->item_value->color() : colorWhite);
        return true;
    }
    if (row) {
        bool known = true;
        int32_t number = 0;
        if (key == StepKey::row_amount)
            number = static_cast<int32_t>(row->itemCount());
        else if (key == StepKey::row_height)
            number = static_cast<int32_t>(row->basic_height);
        else if (key == StepKey::row_quanity)
            number = static_cast<int32_t>(row->basicQuantity());
        else if (key == StepKey::row_width)
            number = static_cast<int32_t>(row->width());
        else if (key == StepKey::row_length)
            number = static_cast<int32_t>(row->length());
        else if (key == StepKey::row_rmeter)
            number = row->reach();
        else if (key == StepKey::row_roof_amount)
            number = static_cast<int32_t>(row->roofItemCount());
        else
            known = false;
        if (known) {
            out = steptext::decimal(number);
            return true;
        }
    }
    const ZEFA::Ptr<FlackyRow> flacky(ZEFA::fastCast<FlackyRow>(packedSet.get()));
    if (flacky && flacky->rows.size() >= 2) {
        if (key == StepKey::lower_row) {
            out = layerText(ZEFA::Ptr<IPackedSet>(flacky->rows.front()));
            return true;
        }
        if (key == StepKey::upper_row) {
            out = layerText(ZEFA::Ptr<IPackedSet>(flacky->rows.back()));
            return true;
        }
    }
    if (key == StepKey::rc_descr) {
        if (describing || !ZEFA::fastCast<const ButtRow>(set))
            return false;
        out = describe(rc_descr);
        return true;
    }
    return false;
}

} // namespace ZEFA::KBX

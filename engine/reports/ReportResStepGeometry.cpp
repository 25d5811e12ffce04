// The step report's values of sizes and positions: of a placed box with its block counts, and of a
// packed set with the plane sentence.
#include "engine/model/blocks/Block3dButt.h"
#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/planes/IPlane.h"
#include "engine/reports/ReportResStep.h"
#include "engine/reports/StepReportKeys.h"
#include "engine/reports/StepReportText.h"

namespace ZEFA::KBX {

namespace {

enum class Measure { size, min, max };

// "size_x" to "max_z": the measure and its world axis; false for any other key.
bool measureOf(StepKey key, Measure& measure, uint16_t& axis) {
    if (key < StepKey::size_x || key > StepKey::max_z)
        return false;
    const int i = static_cast<int>(key) - static_cast<int>(StepKey::size_x);
    measure = static_cast<Measure>(i / 3);
    axis = static_cast<uint16_t>(i % 3);
    return true;
}

// "num_x" to "num_z": the world axis; false for any other key.
bool countAxisOf(StepKey key, uint16_t& axis) {
    if (key < StepKey::num_x || key > StepKey::num_z)
        return false;
    axis = static_cast<uint16_t>(static_cast<int>(key) - static_cast<int>(StepKey::num_x));
    return true;
}

} // namespace

bool ReportResStep::geometryValue(StepKey key, std::string& out) {
    Measure measure;
    uint16_t axis = 0;
    if (boxPos) {
        if (measureOf(key, measure, axis)) {
            int32_t v = 0;
            if (measure == Measure::size) {
                const ZEFA::Ptr<IItem> item = boxPos->item();
                v = item ? static_cast<int32_t>(item->size(Crank3d::itemAxis(boxPos->crank(), axis))) : 0;
            } else {
                v = measure == Measure::min ? boxPos->nearCoord(axis) : boxPos->farCoord(axis);
            }
            out = steptext::decimal(v);
            return true;
        }
        if (!countAxisOf(key, axis))
            return false;
        const PlacedObject& object = placedObject();
        const uint16_t crank = boxPos->crank();
        if (const Block3dUni* uni = object.uniformBlock) {
            out = steptext::decimal(static_cast<int32_t>(uni->amount_value[Crank3d::itemAxis(crank, axis)]));
            return true;
        }
        if (const Block3dButt* butt = object.buttBlock) {
            // The block's rows lie along its axis 0, the pieces of a row along axis 1 and the columns
            // along axis 2: each world axis counts what the block axis laid along it holds.
            switch (Crank3d::itemAxis(crank, axis)) {
            case 0:
                out = steptext::decimal(static_cast<int32_t>(butt->size_value));
                break;
            case 1:
                out = "(" + steptext::decimal(static_cast<int32_t>(butt->row0_value)) + "/" +
                      steptext::decimal(static_cast<int32_t>(butt->row1_value)) + ")";
                break;
            default:
                out = steptext::decimal(static_cast<int32_t>(butt->height_value));
            }
            return true;
        }
        return false;
    }
    if (!packedSet)
        return false;
    if (key == StepKey::pl_descr) {
        if (describing || !ZEFA::fastCast<const IPlane>(packedSet.get()))
            return false;
        out = describe(pl_descr);
        return true;
    }
    if (!measureOf(key, measure, axis))
        return false;
    const int32_t lo = packedSet->nearCoord(axis);
    const int32_t hi = packedSet->farCoord(axis);
    const int32_t v = measure == Measure::min ? lo
                      : measure == Measure::max
                          ? hi
                          : static_cast<int32_t>(static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo));
    out = steptext::decimal(v);
    return true;
}

} // namespace ZEFA::KBX

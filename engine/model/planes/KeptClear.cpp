/*
 * Picks the footprints that matter at a level and tests a base against such a list.
 */
#include "engine/model/planes/KeptClear.h"

namespace ZEFA::KBX {

std::vector<FloorRect> clearAtLevel(const ClearBoxes& boxes, int32_t level) {
    std::vector<FloorRect> footprints;
    if (!boxes)
        return footprints;
    // The top itself counts: a piece with top 300 blocks level 300 but not 301.
    for (const ClearBox& b : *boxes)
        if (level <= b.top)
            footprints.push_back(FloorRect{b.lo, b.hi});
    return footprints;
}

bool meetsAny(const std::vector<FloorRect>& footprints, const RingPoint& lo, const RingPoint& hi) {
    for (const FloorRect& r : footprints)
        if (meets(r, lo, hi))
            return true;
    return false;
}

} // namespace ZEFA::KBX

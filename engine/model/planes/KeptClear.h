#pragma once
// The boxes a loading keeps its planes clear of: pieces stood on the floor on their own, outside the
// planes. A box laid in a plane at a level up to such a piece's top may not stand over its footprint:
// it would meet the piece or rest on it.

#include "engine/model/planes/Footing.h"

#include <memory>
#include <vector>

namespace ZEFA::KBX {

// A piece's footprint [lo, hi) and the height its top reaches.
struct ClearBox {
    RingPoint lo;
    RingPoint hi;
    int32_t top = 0;
};
using ClearBoxes = std::shared_ptr<const std::vector<ClearBox>>;

// The footprints a base laid at `level` must keep clear of.
std::vector<FloorRect> clearAtLevel(const ClearBoxes& boxes, int32_t level);
// The base [lo, hi) overlaps the footprint.
inline bool meets(const FloorRect& footprint, const RingPoint& lo, const RingPoint& hi) {
    return lo.x < footprint.hi.x && footprint.lo.x < hi.x && lo.y < footprint.hi.y && footprint.lo.y < hi.y;
}
// The base [lo, hi) overlaps one of the footprints.
bool meetsAny(const std::vector<FloorRect>& footprints, const RingPoint& lo, const RingPoint& hi);

} // namespace ZEFA::KBX

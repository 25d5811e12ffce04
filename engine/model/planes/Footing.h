#pragma once
// What carries a layer that stands on boxes: the floor rectangles of the tops of the boxes below it.
// A box placed in the layer stands firm when at least half of its base rests on them; a block stands
// when each box at its bottom does.

#include "engine/model/geometry/Contour.h"

#include <vector>

namespace ZEFA::KBX {

class IItem2d;
class IPlane;

// A rectangle of the floor between its near and its far corner.
struct FloorRect {
    RingPoint lo;
    RingPoint hi;
};

class Footing {
public:
    // No rule: every base stands (a layer on the floor of a load space).
    Footing() = default;
    // The tops of the bottom plane's boxes: of a block, the boxes at its top.
    explicit Footing(const IPlane& bottom);

    bool active() const { return active_; }
    // Area of the base [lo, hi) that rests on the carrying rectangles, mm².
    long double carriedArea(const RingPoint& lo, const RingPoint& hi) const;
    // At least half of the base [lo, hi) rests on the carrying rectangles; always true without a rule
    // and for a base without area.
    bool carries(const RingPoint& lo, const RingPoint& hi) const;
    // With `parts` (from baseParts) each of them, moved to lo, is carried; without, the whole base.
    bool carries(const RingPoint& lo, const RingPoint& hi, const std::vector<FloorRect>& parts) const;

    // The bases of the boxes at the bottom of a plane-set element laid in quarter turn `turn`, from its
    // near corner; empty for an element of one box, which rests on its whole base.
    static std::vector<FloorRect> baseParts(const IItem2d& element, uint16_t turn);

private:
    bool active_ = false;
    std::vector<FloorRect> tops_;
};

} // namespace ZEFA::KBX

#pragma once
// What carries a layer that stands on boxes: the floor rectangles of the tops of the boxes below it (of
// a loaded pallet, where its load reaches its top).
// A box placed in the layer stands firm when at least half of its base rests on them and none of it on
// the top of a box whose item carries nothing (fragility 1 along its upright side); a block stands when
// each box at its bottom does.

#include "engine/model/geometry/Contour.h"
#include "engine/model/interfaces/IPackAlg.h"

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
    // The tops of the bottom plane's boxes: of a block, the boxes at its top. Fragility is asked
    // through `opts`.
    Footing(const IPlane& bottom, const PackAlgParam& opts);

    bool active() const { return active_; }
    // Area of the base [lo, hi) that rests on the carrying rectangles, mm².
    long double carriedArea(const RingPoint& lo, const RingPoint& hi) const;
    // At least half of the base [lo, hi) rests on the carrying rectangles and none of it on a top that
    // carries nothing; always true without a rule and for a base without area.
    bool carries(const RingPoint& lo, const RingPoint& hi) const;
    // With `parts` (from baseParts) each of them, moved to lo, is carried; without, the whole base.
    bool carries(const RingPoint& lo, const RingPoint& hi, const std::vector<FloorRect>& parts) const;

    // The bases of the boxes at the bottom of a plane-set element laid in quarter turn `turn`, from its
    // near corner; empty for an element of one box, which rests on its whole base.
    static std::vector<FloorRect> baseParts(const IItem2d& element, uint16_t turn);
    // No box of a plane-set element's block, stood as the element stands, rests on a box that carries
    // nothing, nor has more boxes of its own item above it than its fragility allows (fragility asked
    // through `opts`), counting the boxes of the loads of the loaded pallets in the block; a box on a
    // loaded pallet of the block rests on at least half its base where the pallet's load reaches its
    // top, and the pallet bears what the block stacks on it. True for an element of one box.
    static bool stacksSoundly(const IItem2d& element, const PackAlgParam& opts);

private:
    bool active_ = false;
    std::vector<FloorRect> tops_;
    // The tops that carry nothing.
    std::vector<FloorRect> bare_;
};

} // namespace ZEFA::KBX

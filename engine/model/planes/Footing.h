#pragma once
// What carries a layer that stands on boxes: the floor rectangles of the tops of the boxes below it that
// reach the height it stands at (of a round item standing upright, its lid; of one lying on its side,
// none; of a loaded pallet, where its load reaches its top).
// A box placed in the layer stands firm when at least half of its base rests on them and none of it on
// the top of a box whose item carries nothing (fragility 1 along its upright side); a block stands when
// each box at its bottom does.
// Each top may still take a pressure (LoadShare): a box presses its whole load over the part of its
// base that rests on the tops, and the tops of a box take only the even pressure that keeps it and
// everything under it within their limits.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/geometry/Contour.h"
#include "engine/model/interfaces/IPackAlg.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace ZEFA::KBX {

class IBoxPos3d;
class IItem2d;
class IPlane;
class PlaneSet3dElement;

// A rectangle of the floor between its near and its far corner, or the disc inscribed in it (the lid or
// the base of a round item standing upright).
struct FloorRect {
    RingPoint lo;
    RingPoint hi;
    bool disc = false;
    bool operator==(const FloorRect&) const = default;
};

class Footing {
public:
    // No rule: every base stands (a layer on the floor of a load space).
    Footing() = default;
    // The tops of the bottom plane's boxes that reach its highest top, where a layer on it stands (of a
    // block, its boxes there): a shorter box carries nothing of it. Fragility and load limits are asked
    // through `opts`; `below` is what carries the bottom plane's boxes (null: the floor).
    Footing(const IPlane& bottom, const PackAlgParam& opts, const Footing* below = nullptr);

    bool active() const { return active_; }
    // The same tops, pressures and bare tops.
    bool operator==(const Footing&) const = default;
    // The top of a box standing on these tops takes any pressure: it has no limit itself (a block: no
    // piece of it has one) and no top here limits what stands on it. False when that is not known so
    // cheaply.
    bool takesAnyOn(const IBoxPos3d& box, const PackAlgParam& opts) const;
    // The most pressure a top may still take, kg per mm²; -1.0 when one may take any, or without tops.
    double mostPressure() const;
    // Area of the base [lo, hi) that rests on the carrying rectangles, mm².
    long double carriedArea(const RingPoint& lo, const RingPoint& hi) const;
    // At least half of the base [lo, hi) rests on the carrying rectangles and none of it on a top that
    // carries nothing; always true without a rule and for a base without area.
    bool carries(const RingPoint& lo, const RingPoint& hi) const;
    // With `parts` (from baseParts) each of them, moved to lo, is carried; without, the whole base. A
    // part pressing its load (the element's baseLoads in quarter turn `turn`; without parts, or without
    // an element, `mass`) over what carries it presses no top beyond the pressure it may still take.
    bool carries(const RingPoint& lo, const RingPoint& hi, const std::vector<FloorRect>& parts,
                 const PlaneSet3dElement* element, uint16_t turn, double mass) const;

    // The bases of the boxes at the bottom of a plane-set element laid in quarter turn `turn`, from its
    // near corner (of a round item standing upright its disc), and when asked the load each of them
    // presses down (its mass with what its block stands on it), kg; empty for an element of one box
    // that is no such round item, which rests on its whole base.
    static std::vector<FloorRect> baseParts(const IItem2d& element, uint16_t turn,
                                            std::vector<double>* loads = nullptr);
    // What the boxes of a plane-set element's block, stood as the element stands, answer of themselves;
    // both true for an element of one box.
    struct OwnStacking {
        // No box rests on a box that carries nothing, nor has more boxes of its own item above it than
        // its fragility allows (fragility asked through `opts`), counting the boxes of the loads of the
        // loaded pallets in the block; a box on a loaded pallet of the block rests on at least half its
        // base where the pallet's load reaches its top, one on a round item of the block on its lid, and
        // the pallet bears what the block stacks on it.
        bool sound = true;
        // No box is pressed by the block's own boxes beyond the load its top bears (limits asked
        // through `opts`).
        bool withinLimits = true;
    };
    static OwnStacking ownStacking(const IItem2d& element, const PackAlgParam& opts);

private:
    // The same for a base that may be a disc.
    long double carriedArea(const FloorRect& base) const;
    bool carries(const FloorRect& base) const;
    // The base pressing `load` kg on the tops it rests on presses none beyond its pressure.
    bool bears(const FloorRect& base, double load) const;
    // The least pressure the tops under the base may still take; -1.0 without a limit.
    double leastPressure(const FloorRect& base) const;
    // The pressure the tops of a bottom plane's box may still take: its boxes `leaves`, what carries
    // them `below`.
    static double pressureOnTop(const std::vector<const IBoxPos3d*>& leaves, const Footing* below,
                                const PackAlgParam& opts);
    // OwnStacking::sound and withinLimits of a block's boxes `leaves`.
    static bool stacksSoundly(const BoxPosList& leaves, const PackAlgParam& opts);
    static bool keepsOwnLimits(const BoxPosList& leaves, const PackAlgParam& opts);

    void sortByNearX();
    static int64_t widest(const std::vector<FloorRect>& rects);
    // The range of `rects` (ordered by near x, none wider along x than `widest`) that may share area
    // with the base [lo, hi).
    static std::pair<size_t, size_t> reach(const std::vector<FloorRect>& rects, int64_t widest,
                                           const RingPoint& lo, const RingPoint& hi);

    bool active_ = false;
    bool bounded_ = false;
    // Both ordered by near x.
    std::vector<FloorRect> tops_;
    // By top: the pressure it may still take, kg per mm² (-1.0 any).
    std::vector<double> pressures_;
    // The tops that carry nothing.
    std::vector<FloorRect> bare_;
    // The widest top and bare top along x, mm.
    int64_t topsWidest_ = 0;
    int64_t bareWidest_ = 0;
};

} // namespace ZEFA::KBX

#pragma once
// Placement trials on a pack area that stays unchanged while they run: whether the area's
// createSubArea would give an area for a placement, and that area's lower contour, found on a prepared
// index of the area's region instead of on a copy of the area. The layer packing's step search tries
// every item at every corner this way and makes only the placements it keeps.

#include "engine/model/planes/KeptClear.h"
#include "engine/model/planes/PackArea2dImpl.h"

#include <memory>
#include <vector>

namespace ZEFA::KBX {

class PlaneSet3dElement;

class PlacementTrials {
public:
    // What a trial needs of an item: its sides, floor area and mass, and the plane-set element whose
    // bases of the boxes at the bottom (Footing::baseParts) and their loads the footing asks for, only
    // when it needs them.
    struct Item {
        uint32_t side[2] = {0, 0};
        long double square = 0.0L;
        double mass = 0.0;
        const PlaneSet3dElement* element = nullptr;
        // The trial asks only for room, not whether the boxes below carry the item.
        bool roomOnly = false;

        // The bases by quarter turn; none (the whole base) for an item that is no element.
        const std::vector<FloorRect>& parts(uint16_t turn) const;
    };
    static Item itemOf(const IItem2d& item, bool withParts = true);

    // How a placement changes the lower contour: the points put in before its point `before`, after
    // which the contour is simplified.
    struct Detour {
        size_t before = 0;
        RingPoint points[5];
        size_t count = 0;
    };

    // Inactive unless the area is a PackArea2dImpl that places items its own class's way. Without
    // `footed` a trial asks only for room, not whether the boxes below carry the placed box.
    explicit PlacementTrials(const IPackArea2d& area, bool footed = true);

    bool active() const { return active_; }
    // Trials made for the area as it stands now would be these: the same area object, contours,
    // direction, kept-clear footprints and footing (asked under the same hold).
    bool madeFrom(const IPackArea2d& area, bool footed) const;
    // Whether trials ask the boxes below to carry the placed box (and so need the item's parts).
    bool footed() const { return footing_.active(); }
    // Whether createSubArea(corner, item, sideFlags, crank) of the area gives an area; when it does and
    // `detour` is given, how that area's lower contour differs from this one's.
    bool place(uint32_t corner, const Item& item, int16_t sideFlags, uint16_t crank,
               Detour* detour = nullptr) const;
    // Quick test before place: false where no item can be placed at the corner with these side flags
    // (a lower-contour point whose neighbourhood refuses the quadrant).
    bool cornerOpen(uint32_t corner, int16_t sideFlags) const {
        if (!active_ || (sideFlags & ~3) != 0)
            return true;
        if (corner < lower_.size())
            return cornerOpen_[4 * corner + sideFlags];
        const size_t j = corner - lower_.size();
        return j >= upper_.size() || upperOpen_[4 * j + sideFlags];
    }
    // The lower contour that the detour gives.
    void lowerOf(const Detour& detour, FlatContour& lower) const;
    // The measures of that lower contour with the upper one and the surface between them.
    LowerMeasures measuresOf(const Detour& detour) const;
    const FlatContour& upper() const { return upper_; }
    uint16_t direction() const { return direction_; }

private:
    // The split of the lower contour for a placement at upper point j: the split segment (its first
    // point's index t, its points), the projection q, and the ring's edges that change.
    struct Split {
        size_t t = 0;
        RingPoint from{0, 0}, to{0, 0}, q{0, 0};
        RingEdge removed[1];
        RingEdge added[3];
    };
    bool splitFor(size_t j, Split& at) const;
    bool placeAtLower(size_t i, uint32_t sideX, uint32_t sideY, int16_t sideFlags, const Item& item,
                      uint16_t turn, Detour* detour) const;
    bool placeAtUpper(size_t j, uint32_t sideX, uint32_t sideY, int16_t sideFlags, const Item& item,
                      uint16_t turn, Detour* detour) const;
    // The item placed in [lo, hi) in that quarter turn keeps clear of the area's kept footprints and the
    // footing carries it.
    bool carried(const RingPoint& lo, const RingPoint& hi, const Item& item, uint16_t turn) const {
        return !meetsAny(clear_, lo, hi) && (!item.element || area_->keepsKindLayers(lo, hi, item.element)) &&
               (!footing_.active() || item.roomOnly ||
                footing_.carries(lo, hi, item.parts(turn), item.element, turn, item.mass));
    }

    bool active_ = false;
    // The area they were made for, read only while it stands as they were made (what its fragility
    // rules keep clear of); its serial tells it from a later area at the same address.
    const PackArea2dImpl* area_ = nullptr;
    uint64_t areaSerial_ = 0;
    bool footedAsked_ = false;
    Footing footing_;
    std::vector<FloorRect> clear_;
    uint16_t direction_ = 0;
    long double measure_ = 0.0L;
    FlatContour lower_;
    FlatContour upper_;
    FlatContour aux_;
    RingIndex index_;
    LowerMeasureSums sums_;
    // Per lower point p and side flags f (p * 4 + f): the rectangle's corner at p passes pointInRing;
    // and so does it while p is not an inner point in the opposite quadrant of f.
    std::vector<uint8_t> anchorInside_;
    std::vector<uint8_t> cornerOpen_;
    // Per lower point p, axis a and sense b (p * 4 + a * 2 + b): RingIndex::reach from p.
    std::vector<int64_t> reach_;
    // Per upper point: the lower-contour segment its projection splits (its first point), or -1; and
    // per upper point j and side flags f (j * 4 + f): a placement there passes the placing corner's
    // and the quadrant's tests.
    std::vector<int64_t> split_;
    std::vector<uint8_t> upperOpen_;
};

// The trials of the last few states of pack areas that a packing made them for: an area back in a state
// it had (a trial undone, the next plane set tried on it) gets that state's trials again, which are
// the ones a new making gives. Copies start empty.
class PlacementTrialsCache {
public:
    PlacementTrialsCache() = default;
    PlacementTrialsCache(const PlacementTrialsCache&) {}
    PlacementTrialsCache& operator=(const PlacementTrialsCache&) {
        clear();
        return *this;
    }
    // Footed trials of the area as it stands; valid until the next call or clear.
    const PlacementTrials& trialsFor(const IPackArea2d& area);
    void clear() {
        kept_.clear();
        plain_.reset();
    }

private:
    static constexpr size_t keptStates = 4;
    // Most recently used first.
    std::vector<std::unique_ptr<PlacementTrials>> kept_;
    // Inactive trials (an area that places items otherwise), never kept.
    std::unique_ptr<PlacementTrials> plain_;
};

} // namespace ZEFA::KBX

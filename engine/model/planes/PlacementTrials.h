#pragma once
// Placement trials on a pack area that stays unchanged while they run: whether the area's
// createSubArea would give an area for a placement, and that area's lower contour, found on a prepared
// index of the area's region instead of on a copy of the area. The layer packing's step search tries
// every item at every corner this way and makes only the placements it keeps.

#include "engine/model/planes/PackArea2dImpl.h"

#include <vector>

namespace ZEFA::KBX {

class PlacementTrials {
public:
    // What a trial needs of an item: its sides and floor area, asked once.
    struct Item {
        uint32_t side[2] = {0, 0};
        long double square = 0.0L;
    };
    static Item itemOf(const IItem2d& item);

    // Inactive unless the area is a PackArea2dImpl that places items its own class's way.
    explicit PlacementTrials(const IPackArea2d& area);

    bool active() const { return active_; }
    // Whether createSubArea(corner, item, sideFlags, crank) of the area gives an area; when it does and
    // `lower` is given, the lower contour of that area.
    bool place(uint32_t corner, const Item& item, int16_t sideFlags, uint16_t crank,
               FlatContour* lower = nullptr) const;
    const FlatContour& upper() const { return upper_; }
    uint16_t direction() const { return direction_; }

private:
    bool placeAtLower(size_t i, uint32_t sideX, uint32_t sideY, int16_t sideFlags, FlatContour* lower) const;
    bool placeAtUpper(size_t j, uint32_t sideX, uint32_t sideY, int16_t sideFlags, FlatContour* lower) const;

    bool active_ = false;
    uint16_t direction_ = 0;
    long double measure_ = 0.0L;
    FlatContour lower_;
    FlatContour upper_;
    FlatContour aux_;
    RingIndex index_;
    // Per lower point p and side flags f (p * 4 + f): the rectangle's corner at p passes pointInRing.
    std::vector<uint8_t> anchorInside_;
    // Per lower point p, axis a and sense b (p * 4 + a * 2 + b): RingIndex::reach from p.
    std::vector<int64_t> reach_;
    // Per upper point: the lower-contour segment its projection splits (its first point), or -1.
    std::vector<int64_t> split_;
};

} // namespace ZEFA::KBX

/*
 * Answers whether an item could be placed at a corner of an area, and how the lower contour would
 * then run, without changing or copying the area. The constructor takes flat copies of the
 * contours and works out for each corner and side flag what does not depend on the item's size.
 * place then looks up these tables, tests the rectangle and, if asked, fills a Detour, which
 * lowerOf and measuresOf turn into the new contour or its measures. A set of trials holds for one
 * state of one area: madeFrom checks that, and PlacementTrialsCache keeps recent sets for reuse.
 */
#include "engine/model/planes/PlacementTrials.h"

#include "engine/model/planes/PlaneSet3dElement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ZEFA::KBX {

namespace {

// Adds as unsigned because signed overflow is undefined. Subtraction passes the negated side: 100
// plus (0u - 30) wraps round to 70.
int32_t trialWrapAdd(int32_t a, uint32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + b);
}

// The placed rectangle as the box of the placement gives it: the placing point is its corner of the
// side flags, the other corner is the origin plus the sides, both wrapping as 32-bit numbers do.
void trialRect(const RingPoint& at, uint32_t sideX, uint32_t sideY, int16_t flags, RingPoint& lo,
               RingPoint& hi) {
    // With the placing point (100,50) and sides 30 by 20, flags 0 give (100,50) to (130,70), and
    // flags 3 give (70,30) to (100,50).
    lo = at;
    if (flags & 1)
        lo.x = trialWrapAdd(lo.x, 0u - sideX);
    if (flags & 2)
        lo.y = trialWrapAdd(lo.y, 0u - sideY);
    hi = {trialWrapAdd(lo.x, sideX), trialWrapAdd(lo.y, sideY)};
}

// Tells whether a coordinate worked out in 64 bits still fits 32 bits, that is, whether trialRect
// got it without wrapping.
bool trialFits(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

} // namespace

// Reads the item once so that many corners can be tried with it. Without parts the element stays
// null, and parts() then returns an empty list.
PlacementTrials::Item PlacementTrials::itemOf(const IItem2d& item, bool withParts) {
    Item it;
    it.side[0] = item.size(0);
    it.side[1] = item.size(1);
    it.square = item.square();
    it.mass = item.mass();
    it.element = withParts ? item.planeSetElement() : nullptr;
    return it;
}

// An empty list for an item without an element matches what PackArea2dImpl::standsFirm passes to
// the footing.
const std::vector<FloorRect>& PlacementTrials::Item::parts(uint16_t turn) const {
    static const std::vector<FloorRect> whole;
    return element ? element->baseParts(turn) : whole;
}

PlacementTrials::PlacementTrials(const IPackArea2d& area, bool footed) {
    const auto* impl = ZEFA::fastCast<const PackArea2dImpl>(&area);
    // An area with placement rules of its own leaves the trials inactive. place then returns false
    // for every corner, which says nothing about the area, so callers have to ask active() first.
    if (!impl || !impl->placesOwnWay())
        return;
    active_ = true;
    area_ = impl;
    // An address can be used again after its area is gone, so the serial is kept beside the
    // pointer and madeFrom compares both.
    areaSerial_ = impl->serial();
    footedAsked_ = footed;
    if (footed)
        footing_ = impl->footing();
    clear_ = impl->keptClear();
    direction_ = area.direction();
    flattenContour(lower_, area.lowerContour());
    flattenContour(upper_, area.upperContour());
    flattenContour(aux_, area.auxContour());
    // The surface as a branch of the area measures it.
    measure_ = ringArea(lower_, upper_);
    index_ = RingIndex(lower_, upper_);
    sums_ = LowerMeasureSums(lower_, upper_, static_cast<int16_t>(direction_));

    const size_t n = lower_.size();
    // The tables have four slots per point, one for each value of the two side flag bits: point 2
    // with flags 3 is slot 11.
    anchorInside_.assign(4 * n, 0);
    cornerOpen_.assign(4 * n, 0);
    reach_.assign(4 * n, 0);
    for (size_t i = 0; i < n; ++i) {
        for (int16_t f = 0; f < 4; ++f) {
            anchorInside_[4 * i + f] = index_.sides(lower_[i], f).inside() ? 1 : 0;
            // The first and last points lack a neighbour on one side, so the quadrant test is left
            // out for them.
            const bool opposite =
                i > 0 && i + 1 < n && oppositeQuadrant(lower_[i - 1], lower_[i], lower_[i + 1], f);
            cornerOpen_[4 * i + f] = anchorInside_[4 * i + f] && !opposite ? 1 : 0;
        }
        // Here the four slots mean axis and sense: 2 * a picks the axis and b = 1 looks backwards.
        // Point 1, axis 1, backwards is slot 7. placeAtLower reads them in this layout.
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b)
                reach_[4 * i + 2 * a + b] = index_.reach(lower_[i], a, b != 0);
    }

    // -1 marks an upper point that has no lower segment to project onto. If the direction names no
    // axis, all entries stay so and no upper corner is open.
    split_.assign(upper_.size(), -1);
    upperOpen_.assign(4 * upper_.size(), 0);
    if (direction_ > 1)
        return;
    const int o = 1 - direction_;
    // Takes the first lower segment that rises past the upper point along axis o. Both comparisons
    // are strict, so a projection onto an existing vertex gives no split: with lower values 0, 10,
    // 10, 25, an upper value of 12 finds segment 2, while 10 finds none.
    for (size_t j = 0; j < upper_.size(); ++j)
        for (size_t t = 0; t + 1 < n; ++t)
            if (lower_[t][o] < upper_[j][o] && upper_[j][o] < lower_[t + 1][o]) {
                split_[j] = static_cast<int64_t>(t);
                break;
            }
    for (size_t j = 0; j < upper_.size(); ++j) {
        Split at;
        if (!splitFor(j, at))
            continue;
        // Tested against the ring as it looks after the split. The projection is also passed as
        // its own successor, because its second copy follows the first in the contour.
        for (int16_t f = 0; f < 4; ++f)
            upperOpen_[4 * j + f] = index_.sides(at.q, f, at.removed, at.added).inside() &&
                                            !oppositeQuadrant(at.from, at.q, at.q, f)
                                        ? 1
                                        : 0;
    }
}

// The area may have been edited since, so the contours are compared point by point, after the
// cheap checks. The footing matters only to trials that were made with one.
bool PlacementTrials::madeFrom(const IPackArea2d& area, bool footed) const {
    const auto* impl = ZEFA::fastCast<const PackArea2dImpl>(&area);
    if (!active_ || impl != area_ || impl->serial() != areaSerial_ || footed != footedAsked_ ||
        !impl->placesOwnWay() || area.direction() != direction_)
        return false;
    if (!sameContour(lower_, area.lowerContour()) || !sameContour(upper_, area.upperContour()) ||
        !sameContour(aux_, area.auxContour()))
        return false;
    return impl->keptClear() == clear_ && (!footed || impl->footing() == footing_);
}

// Finds trials that still fit the area or makes new ones. The sets are held by pointer, so
// reordering does not move them, but the returned reference is good only until a later call drops
// or replaces that set.
const PlacementTrials& PlacementTrialsCache::trialsFor(const IPackArea2d& area) {
    for (auto at = kept_.begin(); at != kept_.end(); ++at)
        if ((*at)->madeFrom(area, true)) {
            // Moves the hit to the front and keeps the order of the rest: A, B, C with a hit on C
            // becomes C, A, B. The last entry is thus the one unused for longest.
            std::rotate(kept_.begin(), at, at + 1);
            return *kept_.front();
        }
    auto made = std::make_unique<PlacementTrials>(area);
    // Inactive trials never match in madeFrom, so they would only push useful sets out of the
    // list. They get a slot of their own, which the next inactive set overwrites.
    if (!made->active()) {
        plain_ = std::move(made);
        return *plain_;
    }
    if (kept_.size() == keptStates)
        kept_.pop_back();
    kept_.insert(kept_.begin(), std::move(made));
    return *kept_.front();
}

// A placement at an upper-contour point splits the lower contour at the point's projection, which it
// then holds twice: the ring has the split segment's two halves in its place.
bool PlacementTrials::splitFor(size_t j, Split& at) const {
    if (j == 0 || j >= upper_.size() || direction_ > 1)
        return false;
    if (upper_[j - 1][1 - direction_] == upper_[j][direction_])
        return false;
    // No lower segment was found for this point when the tables were built.
    if (split_[j] < 0)
        return false;
    at.t = static_cast<size_t>(split_[j]);
    at.from = lower_[at.t];
    at.to = lower_[at.t + 1];
    // The projection keeps the segment's coordinate along direction_ and takes the other from the
    // upper point. With direction 0, a segment from (5,0) to (5,20) and an upper point (40,12)
    // give (5,12).
    at.q = at.from;
    at.q[1 - direction_] = upper_[j][1 - direction_];
    at.removed[0] = {at.from, at.to};
    at.added[0] = {at.from, at.q};
    // The edge of length zero between the two copies is part of the ring too.
    at.added[1] = {at.q, at.q};
    at.added[2] = {at.q, at.to};
    return true;
}

// Mirrors PackArea2dImpl::placeItem on a copy of the area (the checks of createSubArea are among
// those): the surface, the corner, the box inside the region and not in the opposite quadrant, the
// outline touching it, the footing carrying it, then the detour of the lower contour.
bool PlacementTrials::place(uint32_t corner, const Item& item, int16_t sideFlags, uint16_t crank,
                            Detour* detour) const {
    if (!active_ || lower_.size() < 2 || measure_ < item.square || !index_.closed())
        return false;
    const uint32_t sideX = item.side[Crank2d::itemAxis(crank, 0)];
    const uint32_t sideY = item.side[Crank2d::itemAxis(crank, 1)];
    const uint16_t turn = static_cast<uint16_t>(crank & 3);
    // Corners count as in placeItem: with 6 lower points, corner 8 is upper point 2.
    if (corner < lower_.size())
        return placeAtLower(corner, sideX, sideY, sideFlags, item, turn, detour);
    if (corner - lower_.size() < upper_.size())
        return placeAtUpper(corner - lower_.size(), sideX, sideY, sideFlags, item, turn, detour);
    return false;
}

bool PlacementTrials::placeAtLower(size_t i, uint32_t sideX, uint32_t sideY, int16_t sideFlags,
                                   const Item& item, uint16_t turn, Detour* detour) const {
    const RingPoint& at = lower_[i];
    // Just the two low bits index the tables. If higher bits are set, the quadrant test is made
    // afresh with the full flags, and only the inside test is looked up.
    if ((sideFlags & ~3) == 0) {
        if (!cornerOpen_[4 * i + sideFlags])
            return false;
    } else {
        if (i > 0 && i + 1 < lower_.size() && oppositeQuadrant(lower_[i - 1], at, lower_[i + 1], sideFlags))
            return false;
        if (!anchorInside_[4 * i + (sideFlags & 3)])
            return false;
    }
    RingPoint lo, hi;
    trialRect(at, sideX, sideY, sideFlags, lo, hi);
    // The two edges from the placing point cross the ring where an edge lies nearer than their length
    // (when no coordinate wraps).
    const bool backX = (sideFlags & 1) != 0, backY = (sideFlags & 2) != 0;
    // Worked out in 64 bits to see whether the 32-bit corners wrapped. The reach comparison is
    // valid only if they did not; otherwise the whole rectangle goes to the index.
    const int64_t loX = static_cast<int64_t>(at.x) - (backX ? sideX : 0);
    const int64_t loY = static_cast<int64_t>(at.y) - (backY ? sideY : 0);
    // The placing corner is inside (cornerOpen_); the rest of the rectangle is tested.
    if (trialFits(loX) && trialFits(loX + sideX) && trialFits(loY) && trialFits(loY + sideY)) {
        // An edge exactly as long as its reach is allowed, so a box may touch the outline: with a
        // reach of 30, a side of 30 passes and 31 is refused.
        if (reach_[4 * i + (backX ? 1 : 0)] < static_cast<int64_t>(sideX) ||
            reach_[4 * i + 2 + (backY ? 1 : 0)] < static_cast<int64_t>(sideY))
            return false;
        if (!index_.rectInside(lo, hi, {}, {}, sideFlags & 3, true))
            return false;
    } else if (!index_.rectInside(lo, hi, {}, {}, sideFlags & 3)) {
        return false;
    }
    // Takes the place of the wrapping step in placeItem, which applies only when there is an
    // auxiliary contour, and leaves that contour unaltered.
    if (!aux_.empty() && !outlineTouchesRect(aux_, lo, hi))
        return false;
    if (!carried(lo, hi, item, turn))
        return false;
    if (detour) {
        // At either end of the contour the missing neighbour is passed as null.
        const RingPoint* pred = i > 0 ? &lower_[i - 1] : nullptr;
        const RingPoint* succ = i + 1 < lower_.size() ? &lower_[i + 1] : nullptr;
        bool beforeAt = false;
        if (!rectDetour(pred, at, succ, sideX, sideY, sideFlags, detour->points, beforeAt))
            return false;
        // The index in lower_ where the three points go in. For i = 4 that is 4 when they precede
        // the corner and 5 when they follow it.
        detour->before = beforeAt ? i : i + 1;
        detour->count = 3;
    }
    return true;
}

bool PlacementTrials::placeAtUpper(size_t j, uint32_t sideX, uint32_t sideY, int16_t sideFlags,
                                   const Item& item, uint16_t turn, Detour* detour) const {
    Split at;
    if (!splitFor(j, at))
        return false;
    // With plain side flags the placing corner's test and the quadrant's are made (upperOpen_).
    const bool plain = (sideFlags & ~3) == 0;
    // Settles most of the work for plain flags by lookup, before any rectangle is built.
    if (plain && !upperOpen_[4 * j + sideFlags])
        return false;
    RingPoint lo, hi;
    trialRect(at.q, sideX, sideY, sideFlags, lo, hi);
    // Without plain flags no corner has been tested beforehand, and -1 is passed instead of a
    // corner.
    if (!index_.rectInside(lo, hi, at.removed, at.added, plain ? sideFlags : -1))
        return false;
    if (!plain && oppositeQuadrant(at.from, at.q, at.q, sideFlags))
        return false;
    if (!aux_.empty() && !outlineTouchesRect(aux_, lo, hi))
        return false;
    if (!carried(lo, hi, item, turn))
        return false;
    // The split puts the projection in twice; the placement at the first copy detours before the
    // second.
    if (detour) {
        bool beforeAt = false;
        // Written from slot 1 on, so that slots 0 and 4 stay free for the two copies of the
        // projection. All five points go in between the ends of the split segment.
        if (!rectDetour(&at.from, at.q, &at.q, sideX, sideY, sideFlags, detour->points + 1, beforeAt))
            return false;
        detour->points[0] = at.q;
        detour->points[4] = at.q;
        detour->before = at.t + 1;
        detour->count = 5;
    }
    return true;
}

// The index in the detour refers to this object's lower_, so it must come from a successful place
// on the same trials. The previous content of the output is replaced.
void PlacementTrials::lowerOf(const Detour& detour, FlatContour& lower) const {
    lower = lower_;
    lower.insert(lower.begin() + static_cast<std::ptrdiff_t>(detour.before), detour.points,
                 detour.points + detour.count);
    simplifyPolyline(lower);
}

LowerMeasures PlacementTrials::measuresOf(const Detour& detour) const {
    LowerMeasures m;
    // The prepared sums usually spare building a contour. When they cannot measure this insertion,
    // the new contour is built and measured in full.
    if (sums_.measureInsertion(detour.before, std::span<const RingPoint>(detour.points, detour.count), m))
        return m;
    FlatContour lower;
    lowerOf(detour, lower);
    m = measureLower(lower, upper_, static_cast<int16_t>(direction_));
    m.surface = static_cast<double>(static_cast<long double>(ringArea(lower, upper_)));
    return m;
}

} // namespace ZEFA::KBX

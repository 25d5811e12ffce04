/*
 * Keeps a free region as two point lists, a lower and an upper contour, and places boxes at
 * corners picked by index. placeItem changes the area itself: it finds the corner, tests the box
 * against region and footing, then leads the lower contour round it and brings free mass and
 * diameter up to date. createSubArea leaves this area alone and puts the placement in a branch,
 * after refusedOnOutline has sifted out hopeless corners. saveState, sameState and restoreState
 * exchange snapshots between areas of this class. The diameter is a cached value derived from both
 * contours, so code that changes them has to recompute it.
 */
#include "engine/model/planes/PackArea2dImpl.h"

#include "engine/model/boxes/BoxPos2dImpl.h"
#include "engine/model/planes/BoxContour.h"
#include "engine/model/planes/BoxedPackVol2dImpl.h"
#include "engine/model/planes/KeptClear.h"
#include "engine/model/planes/PlaneSet3dElement.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <typeinfo>
#include <vector>

namespace ZEFA::KBX {

namespace {

// The cast to the list base compares the points alone, one by one in order, so equal outlines that
// start at different points count as different.
bool samePoints(const Polyline2d& a, const Polyline2d& b) {
    return static_cast<const std::list<Point2l>&>(a) == static_cast<const std::list<Point2l>&>(b);
}

} // namespace

PackArea2dImpl::PackArea2dImpl(const double& freeMass) : freeMass_(freeMass) {}

// The contour accessors hand out mutable references, and an edit made through them leaves
// diameter_ as it was until this runs.
bool PackArea2dImpl::refresh() {
    diameter_ = computeDiameter();
    return true;
}

long double PackArea2dImpl::contourMeasure() const {
    return ringArea(lower_, upper_);
}

// A null box counts as not contained, so callers need no check of their own.
bool PackArea2dImpl::contains(const ZEFA::Ptr<IBoxPos2d>& box) const {
    return box && boxInRegion(*box, lower_, upper_);
}

// Corners are numbered through both contours, lower points first. With 5 lower and 3 upper points,
// corner 4 is the last lower point, corner 6 is upper point 1, and corner 8 is refused. A null
// result means the box was not placed.
ZEFA::Ptr<IBoxPos2d> PackArea2dImpl::placeItem(const uint32_t& corner, const ZEFA::Ptr<IItem2d>& item,
                                               const int16_t& sideFlags, const uint16_t& crank) {
    if (!item || lower_.size() < 2 || contourMeasure() < item->square())
        return nullptr;

    // The corner: a lower-contour point, or the projection of an upper-contour point onto the lower
    // contour, which the split inserts twice (the placement detours between the two copies).
    const size_t n = lower_.size();
    Polyline2d::iterator at;
    bool split = false;
    if (corner < n) {
        at = std::next(lower_.begin(), corner);
    } else if (corner - n < upper_.size()) {
        const size_t j = corner - n;
        // Upper point 0 has no predecessor for the check below, and a direction above 1 names no
        // axis of a 2d point.
        if (j == 0 || direction_ > 1)
            return nullptr;
        const auto up = std::next(upper_.begin(), j);
        if ((*std::prev(up))[1 - direction_] == (*up)[direction_])
            return nullptr;
        at = splitContourAt(lower_, static_cast<int16_t>(direction_), *up);
        if (at == lower_.end())
            return nullptr;
        // Remembered so that a refusal knows there is a second copy to take out.
        split = true;
    } else {
        return nullptr;
    }
    // A refused placement keeps one vertex of the split, which lies on the old outline.
    auto refuse = [&]() {
        // The iterator stays on the first copy. Erasing its list neighbour does not invalidate it.
        if (split)
            lower_.erase(std::next(at));
        return ZEFA::Ptr<IBoxPos2d>();
    };

    // The origin is the box's low corner. Bit 1 of the flags moves it back by the item's extent on
    // axis 0, bit 2 by the extent on axis 1. With the corner at x = 100 and an extent of 30, bit 1
    // gives a box from 70 to 100. itemAxis picks the item side that lies on each axis under this
    // crank.
    Point2l origin = *at;
    if (sideFlags & 1)
        origin = origin.shifted(0, -static_cast<int32_t>(item->size(Crank2d::itemAxis(crank, 0))));
    if (sideFlags & 2)
        origin = origin.shifted(1, -static_cast<int32_t>(item->size(Crank2d::itemAxis(crank, 1))));
    const ZEFA::Ptr<IBoxPos2d> box(new BoxPos2dImpl(item, crank, origin));
    // These tests change nothing, so they run before the steps that rework the auxiliary and lower
    // contours.
    if (!contains(box) || oppositeQuadrant(lower_, at, sideFlags) || !standsFirm(*box))
        return refuse();
    if (!aux_.empty() && !wrapOutlineAroundBox(aux_, box))
        return refuse();
    if (!placeBoxOnContour(lower_, at, item, sideFlags, crank))
        return refuse();

    // A free mass of -1.0 means that no mass is tracked. The clamp to zero also protects that
    // marker: with 30 left, an item of 31 would otherwise leave exactly -1.0 and turn the tracking
    // off. Mass is only booked here and refuses no item.
    if (freeMass_ != -1.0) {
        const double mass = item->mass();
        freeMass_ = mass > freeMass_ ? 0.0 : freeMass_ - mass;
    }
    diameter_ = computeDiameter();
    return box;
}

bool PackArea2dImpl::refusedOnOutline(const uint32_t& corner, const ZEFA::Ptr<IItem2d>& item,
                                      const int16_t& sideFlags, const uint16_t& crank) const {
    // False means undecided, not accepted. Corners on the upper contour also end here, and
    // createSubArea then tries them on a real branch.
    if (!item || lower_.size() < 2 || corner >= lower_.size())
        return false;
    if (contourMeasure() < item->square())
        return true;
    const auto at = std::next(lower_.begin(), corner);
    Point2l origin = *at;
    if (sideFlags & 1)
        origin = origin.shifted(0, -static_cast<int32_t>(item->size(Crank2d::itemAxis(crank, 0))));
    if (sideFlags & 2)
        origin = origin.shifted(1, -static_cast<int32_t>(item->size(Crank2d::itemAxis(crank, 1))));
    // The origin is worked out just as in placeItem. The two must stay in step, or this shortcut
    // would refuse boxes that placeItem takes.
    const ZEFA::Ptr<BoxPos2dImpl> box(new BoxPos2dImpl(item, crank, origin));
    return !boxInRegion(*box, lower_, upper_) || oppositeQuadrant(lower_, at, sideFlags);
}

ZEFA::Ptr<IPackArea2d> PackArea2dImpl::createSubArea(const uint32_t& corner, const ZEFA::Ptr<IItem2d>& item,
                                                     const int16_t& sideFlags, const uint16_t& crank) const {
    if (refusedOnOutline(corner, item, sideFlags, crank))
        return nullptr;
    // The branch is built from this area and the requested placement, and a null lastPosition
    // afterwards means that no box was placed.
    ZEFA::Ptr<BoxedPackVol2dImpl> branch(
        new BoxedPackVol2dImpl(*this, corner, item, sideFlags, crank, freeMass_));
    // The branch is a plain area: what carries the box is this area's to say.
    if (!branch->lastPosition() || !standsFirm(*branch->lastPosition()))
        return nullptr;
    return branch;
}

// Takes over contours, direction, free mass and diameter, but merges the chink and break maxima,
// which can only grow here. A maximum of 8 stays 8 when the other area has 5. restoreState, by
// contrast, overwrites maxChink_.
void PackArea2dImpl::assignFrom(const IPackArea2d& other) {
    if (&other != this) {
        lower_ = other.lowerContour();
        upper_ = other.upperContour();
        aux_ = other.auxContour();
    }
    direction_ = other.direction();
    freeMass_ = other.freeMass();
    diameter_ = other.diameter();
    if (other.maxChink() > maxChink_)
        maxChink_ = other.maxChink();
    if (other.maxBreak() > maxBreak_)
        maxBreak_ = other.maxBreak();
}

void PackArea2dImpl::saveState(ZEFA::Ptr<ZEFA::Root>& target) const {
    // An empty target receives a new area, while an existing one is refilled in place. A target of
    // another class, or this area itself, is left untouched.
    if (!target)
        target = new PackArea2dImpl(-1.0);
    auto* area = ZEFA::fastCast<PackArea2dImpl>(target.get());
    if (!area || area == this)
        return;
    area->direction_ = direction_;
    area->lower_ = lower_;
    area->upper_ = upper_;
    area->aux_ = aux_;
    area->freeMass_ = freeMass_;
    area->maxChink_ = maxChink_;
    area->addQuality(quality());
}

// Both areas must be scored and their scores equal, so an unscored area does not even match
// itself. Free mass is compared exactly, without a tolerance.
bool PackArea2dImpl::sameState(const ZEFA::Ptr<ZEFA::Root>& other) const {
    const auto* area = ZEFA::fastCast<const PackArea2dImpl>(other.get());
    if (!area)
        return false;
    return area->direction_ == direction_ && samePoints(area->lower_, lower_) &&
           samePoints(area->upper_, upper_) && samePoints(area->aux_, aux_) && area->freeMass_ == freeMass_ &&
           area->maxChink_ == maxChink_ && isQualified() && area->isQualified() &&
           area->quality() == quality();
}

void PackArea2dImpl::restoreState(const ZEFA::Ptr<ZEFA::Root>& source) {
    const auto* area = ZEFA::fastCast<const PackArea2dImpl>(source.get());
    if (!area || area == this)
        return;
    direction_ = area->direction_;
    lower_ = area->lower_;
    upper_ = area->upper_;
    aux_ = area->aux_;
    freeMass_ = area->freeMass_;
    maxChink_ = area->maxChink_;
    addQuality(area->quality());
}

// Returned by reference, so an override must return a footing that outlives the call, as this
// static one does.
const Footing& PackArea2dImpl::footing() const {
    static const Footing none;
    return none;
}

// Corners 0 and 3 serve as the low and high ends of the base. The kept-clear and layer rules apply
// even when no footing is active, which is why they come before the early return. All three rules
// are virtual, so a derived area changes the outcome by overriding them.
bool PackArea2dImpl::standsFirm(const IBoxPos2d& box) const {
    const Point2l lo = box.corner2d(0), hi = box.corner2d(3);
    if (meetsAny(keptClear(), RingPoint{lo[0], lo[1]}, RingPoint{hi[0], hi[1]}))
        return false;
    const ZEFA::Ptr<IItem> item = box.item();
    const auto* element = ZEFA::fastCast<const PlaneSet3dElement>(item.get());
    if (!keepsKindLayers(RingPoint{lo[0], lo[1]}, RingPoint{hi[0], hi[1]}, element))
        return false;
    const Footing& carriers = footing();
    if (!carriers.active())
        return true;
    // Passed for an item that is no plane set element and so has no base parts to list. Being
    // static, it is built once and not for each box.
    static const std::vector<FloorRect> whole;
    return carriers.carries(RingPoint{lo[0], lo[1]}, RingPoint{hi[0], hi[1]},
                            element ? element->baseParts(box.crank()) : whole, element, box.crank(),
                            item ? item->mass() : 0.0);
}

// Agreeing to any rectangle lets smoothing level every break within its limit. An override that
// returns false ends the whole smoothing run at that break, because smoothContour stops when a
// window leaves the point count unchanged.
bool PackArea2dImpl::acceptFill(const ZEFA::Ptr<IBoxPos2d>& box) {
    return true;
}

// Hand-written: copies the working area, which is not stored.
ZEFA::Root* PackArea2dImpl::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<PackArea2dImpl>(target);
    // A missing target, or one of another class, is replaced by a new area, so callers must use
    // the returned pointer and not the one they passed.
    if (!copy)
        copy = new PackArea2dImpl(-1.0);
    if (copy != this)
        copyAreaTo(*copy);
    ZEFA::recordClone(map, this, copy);
    return copy;
}

// The exact type is compared, so a derived class gets false until it overrides this.
// PlacementTrials relies on the answer because it repeats the rules of placeItem, and a change to
// those rules has to be made there too.
bool PackArea2dImpl::placesOwnWay() const {
    return typeid(*this) == typeid(PackArea2dImpl);
}

// Overwrites the maxima as well, unlike assignFrom. A new field of the area part has to be added
// here or clones will lack it.
void PackArea2dImpl::copyAreaTo(PackArea2dImpl& copy) const {
    copy.direction_ = direction_;
    copy.lower_ = lower_;
    copy.upper_ = upper_;
    copy.aux_ = aux_;
    copy.freeMass_ = freeMass_;
    copy.maxChink_ = maxChink_;
    copy.maxBreak_ = maxBreak_;
    copy.diameter_ = diameter_;
}

namespace {

// The largest of the pairwise distances. Distances of points that differ in one coordinate are exact;
// of the others the largest comes from the largest sum of squares, so each kind is maximised apart
// and the root is taken once.
uint32_t farthestPair(const std::vector<RingPoint>& points) {
    int64_t straight = 0;
    // Negative as long as no slanted pair has been seen, which keeps the root from being taken.
    double squares = -1.0;
    for (size_t i = 0; i < points.size(); ++i) {
        for (size_t j = i + 1; j < points.size(); ++j) {
            const RingPoint& p = points[i];
            const RingPoint& q = points[j];
            if (p.x == q.x || p.y == q.y) {
                // Widened first, since two 32-bit coordinates can lie up to 2^32 - 1 apart. That
                // still fits the unsigned result.
                const int64_t d =
                    p.x == q.x ? static_cast<int64_t>(p.y) - q.y : static_cast<int64_t>(p.x) - q.x;
                straight = std::max(straight, d < 0 ? -d : d);
            } else {
                const double dx = static_cast<double>(p.x) - static_cast<double>(q.x);
                const double dy = static_cast<double>(p.y) - static_cast<double>(q.y);
                squares = std::max(squares, dx * dx + dy * dy);
            }
        }
    }
    uint32_t result = static_cast<uint32_t>(straight);
    // The cast rounds down: points (0,0) and (3,5) give a sum of 34 and a distance of 5.
    if (squares >= 0.0)
        result = std::max(result, static_cast<uint32_t>(std::sqrt(squares)));
    return result;
}

// Positive when o, a, b turn left, zero when they lie on one line: (0,0), (4,0), (4,3) gives 12.
// computeDiameter calls the hull only for coordinates below 2^24 in size, so each product stays
// below 2^50 and cannot overflow.
int64_t hullTurn(const RingPoint& o, const RingPoint& a, const RingPoint& b) {
    return (static_cast<int64_t>(a.x) - o.x) * (static_cast<int64_t>(b.y) - o.y) -
           (static_cast<int64_t>(a.y) - o.y) * (static_cast<int64_t>(b.x) - o.x);
}

// The corners of the convex hull (monotone chain), without points on its edges.
std::vector<RingPoint> hullCorners(std::vector<RingPoint> points) {
    // The chain needs points ordered by x, then y, and unique removes only neighbouring
    // duplicates, so the sort has to come first.
    std::sort(points.begin(), points.end(),
              [](const RingPoint& a, const RingPoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    points.erase(std::unique(points.begin(), points.end(),
                             [](const RingPoint& a, const RingPoint& b) { return a.x == b.x && a.y == b.y; }),
                 points.end());
    if (points.size() < 3)
        return points;
    std::vector<RingPoint> hull(2 * points.size());
    size_t k = 0;
    for (const RingPoint& p : points) {
        // Dropping zero turns as well removes points in the middle of an edge: (2,0) goes once
        // (4,0) follows (0,0).
        while (k >= 2 && hullTurn(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // The way back starts at the last point but one, as the last is already on the hull. lowerEnd
    // keeps this pass from popping the finished lower chain.
    for (size_t i = points.size() - 1, lowerEnd = k + 1; i-- > 0;) {
        while (k >= lowerEnd && hullTurn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The way back ends on the starting point, which would otherwise be in the hull twice.
    hull.resize(k - 1);
    return hull;
}

} // namespace

// The farthest points are corners of the hull. Below 2^24 mm every distance is the root of an exact
// sum of squares rounded down, so the hull gives the same answer as all pairs; larger coordinates are
// measured pair by pair.
uint32_t PackArea2dImpl::computeDiameter() const {
    if (lower_.size() < 2 || upper_.size() < 2)
        return 0;
    constexpr int32_t exactLimit = 1 << 24;
    std::vector<RingPoint> points;
    points.reserve(lower_.size() + upper_.size());
    bool small = true;
    for (const Polyline2d* c : {&lower_, &upper_}) {
        for (const Point2l& p : *c) {
            points.push_back({p[0], p[1]});
            // One coordinate at or beyond the limit clears the flag for good, and all points are
            // then measured pair by pair.
            small =
                small && -exactLimit < p[0] && p[0] < exactLimit && -exactLimit < p[1] && p[1] < exactLimit;
        }
    }
    return farthestPair(small ? hullCorners(points) : points);
}

bool PackArea2dImpl::cutBox(const ZEFA::Ptr<IBoxPos>& box) {
    if (!wrapOutlineAroundBox(lower_, box))
        return false;
    // The limits are passed as references to the very fields smoothContour raises. A window is
    // processed only within its limit, so they cannot grow during the run.
    smoothContour(maxChink_, maxBreak_);
    return true;
}

} // namespace ZEFA::KBX

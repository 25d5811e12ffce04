// Building a plane's contours: from two sides of the floor of its box, chosen by the box's direction
// code; from where the border plane's boxes reach; up to where the boxes of a facing plane (laid from the
// box's other end) reach; and, on a bottom plane, between where the bottom plane began and how far its
// boxes reach. The free floor lies on the right of each contour.
#include "engine/model/planes/PlaneImpl.h"

#include <algorithm>

namespace ZEFA::KBX {

namespace {

// Corner masks (1 adds the length, 2 the width) of the two points of a side of the floor, by direction
// code; false for a code that names no side.
bool floorSide(uint16_t code, bool lower, uint8_t& first, uint8_t& second) {
    switch (code) {
    case 0:
        first = lower ? 0 : 3, second = lower ? 2 : 1;
        return true;
    case 1:
        first = lower ? 1 : 2, second = lower ? 0 : 3;
        return true;
    case 0x8000:
        first = lower ? 3 : 0, second = lower ? 1 : 2;
        return true;
    case 0x8001:
        first = lower ? 2 : 1, second = lower ? 3 : 0;
        return true;
    default:
        return false;
    }
}

bool appendFloorSide(Polyline2d& c, const IBox& box, bool lower) {
    uint8_t first = 0, second = 0;
    if (!floorSide(box.dir(), lower, first, second))
        return false;
    for (const uint8_t mask : {first, second}) {
        const Point3l p = box.corner(mask);
        c.push_back(Point2l(p[0], p[1]));
    }
    return true;
}

// Moves the points of the contour that lie beyond the far side of the box's floor onto that side.
void keepWithinFarSide(Polyline2d& c, const IBox& box) {
    uint8_t first = 0, second = 0;
    if (!floorSide(box.dir(), false, first, second))
        return;
    const int axis = box.dir() & 1;
    const int32_t side = box.corner(first)[axis];
    const bool fromFarEnd = (box.dir() & 0x8000) != 0;
    for (Point2l& p : c)
        p[axis] = fromFarEnd ? std::max(p[axis], side) : std::min(p[axis], side);
    simplifyPolyline(c);
}

} // namespace

Polyline2d PlaneImpl::floorSide(const IBox& box, bool lower) {
    Polyline2d side;
    appendFloorSide(side, box, lower);
    return side;
}

bool PlaneImpl::build() {
    if (bottom_ && (bottom_->upperContour().size() < 2 || bottom_->currentContour().size() < 2))
        return false;
    if (!buildLowerContour() || !buildUpperContour())
        return false;
    aux_.clear();
    beyondBand_.clear();
    baseContour_ = lower_;
    return true;
}

bool PlaneImpl::buildLowerContour() {
    lower_.clear();
    if (border_) {
        lower_ = border_->currentContour();
        if (const auto* plane = ZEFA::fastCast<const PlaneImpl>(border_.get()))
            for (const FloorRect& taken : plane->beyondBand_)
                wrapOutlineAroundRect(lower_, Point2l(taken.lo.x, taken.lo.y),
                                      Point2l(taken.hi.x, taken.hi.y));
        return true;
    }
    if (bottom_) {
        lower_ = bottom_->baseContour();
        return true;
    }
    return box_ && appendFloorSide(lower_, *box_, true);
}

// On a bottom plane the layer ends where the bottom plane's boxes end: its current contour walked
// back, closed by the ends of its upper contour. A floor plane facing one laid from the other end ends
// where that plane's boxes reach (its current contour runs from wall to wall as the far side would), never
// beyond the far side.
bool PlaneImpl::buildUpperContour() {
    upper_.clear();
    if (bottom_) {
        Polyline2d reach = bottom_->currentContour();
        reach.reverse();
        const Polyline2d& far = bottom_->upperContour();
        if (!far.empty()) {
            reach.push_front(far.front());
            reach.push_back(far.back());
        }
        simplifyPolyline(reach);
        upper_ = reach;
        return true;
    }
    if (facing_ && facing_->currentContour().size() > 1) {
        upper_ = facing_->currentContour();
        if (box_)
            keepWithinFarSide(upper_, *box_);
        return true;
    }
    return box_ && appendFloorSide(upper_, *box_, false);
}

} // namespace ZEFA::KBX

/*
 * Reduces boxes and items to rectangles for the contour edits and region tests, passing corners 0
 * and 3 as the opposite corners of a box. The two edits refuse a null item or box before the
 * contour is touched.
 */
#include "engine/model/planes/BoxContour.h"

namespace ZEFA::KBX {

bool placeBoxOnContour(Polyline2d& c, Polyline2d::iterator at, const ZEFA::Ptr<IItem2d>& item,
                       const int16_t& flags, const uint16_t& crank) {
    if (!item)
        return false;
    // The crank picks the item side for each axis, so the rectangle arrives already turned.
    return placeRectOnContour(c, at, item->size(Crank2d::itemAxis(crank, 0)),
                              item->size(Crank2d::itemAxis(crank, 1)), flags);
}

bool wrapOutlineAroundBox(Polyline2d& outline, const ZEFA::Ptr<IBoxPos>& box) {
    if (!box)
        return false;
    return wrapOutlineAroundRect(outline, box->corner2d(0), box->corner2d(3));
}

uint16_t boxCornerAt(const IBoxPos& box, const Point2l& p) {
    return rectCornerAt(box.corner2d(0), box.corner2d(3), p);
}

uint16_t boxCornerInside(const IBoxPos& box, const Point2l& p, const Point2l& q) {
    return rectCornerInside(box.corner2d(0), box.corner2d(3), p, q);
}

bool boxInRegion(const IBoxPos& box, const Polyline2d& c1, const Polyline2d& c2) {
    return rectInRegion(box.corner2d(0), box.corner2d(3), c1, c2);
}

} // namespace ZEFA::KBX

#pragma once
// The contour edits and region tests for placed boxes: a box is its footprint, the rectangle between
// its near corner and its far corner on the floor.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/geometry/Contour.h"

namespace ZEFA::KBX {

// Makes the contour detour around the item placed at `at` in the quadrant of the flags, its side
// crank mod 2 along X; false, unchanged, at the end or in the opposite quadrant of an inner point.
bool placeBoxOnContour(Polyline2d& c, Polyline2d::iterator at, const ZEFA::Ptr<IItem2d>& item,
                       const int16_t& flags, const uint16_t& crank);
// Extends the outline by a loop around the box; false, unchanged, when the box does not touch it.
bool wrapOutlineAroundBox(Polyline2d& outline, const ZEFA::Ptr<IBoxPos>& box);
// Index of the box's first corner equal to p, else 8.
uint16_t boxCornerAt(const IBoxPos& box, const Point2l& p);
// Index of the box's first corner strictly between p and q, else 8.
uint16_t boxCornerInside(const IBoxPos& box, const Point2l& p, const Point2l& q);
// The box lies inside the region that c1 and c2 enclose.
bool boxInRegion(const IBoxPos& box, const Polyline2d& c1, const Polyline2d& c2);

} // namespace ZEFA::KBX

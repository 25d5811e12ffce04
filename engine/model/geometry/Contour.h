#pragma once
// Contours of a flat pack area: open chains of axis-parallel segments (Polyline2d) and the pure
// functions over them: measures of their shape, the edits that make a contour run around a placed
// rectangle, and the tests on the region that two contours enclose. Rectangles are given by their near
// and far corner; corner k of a rectangle takes the far X when bit 1 is set and the far Y when bit 2 is.

#include "engine/model/geometry/tPointNd.h"

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace ZEFA::KBX {

// A contour: its points in order and a text that travels with them (nothing here reads it).
class Polyline2d : public std::list<Point2l> {
public:
    using std::list<Point2l>::list;

    std::string text;
};

// ---- Measures ----------------------------------------------------------------------------------------
// The axis of a segment is 1 when its points share X (it runs along Y), else 0.

// Length of the contour without its end segments that run along axis a (3: none left out).
int32_t polylineNoBreakLength(const Polyline2d& c, int16_t a);
// Total length of the segments that run along axis d; the two end segments left out when skipEnds.
int32_t polylineDirLength(const Polyline2d& c, const int16_t& d, bool skipEnds);
// Smallest and largest depth along axis d from the points of a to the segments of b that cross the
// depth axis; -1 where nothing matched.
std::pair<int32_t, int32_t> polylineDepthRange(const Polyline2d& a, int16_t d, const Polyline2d& b);
// Distance travelled along axis 1 - d against the contour's overall sense.
int32_t polylineReverseLength(const Polyline2d& c, int16_t d);

// Dead ends of a contour: widths, depths and forms (depth - width), their means and spreads.
struct ImpasseStats {
    double meanWidth = 0.0;
    double widthDispersion = 0.0;
    double meanDepth = 0.0;
    double depthDispersion = 0.0;
    double meanForm = 0.0;
    double formDispersion = 0.0;
};
ImpasseStats polylineImpasseStats(const Polyline2d& c);

// 0 for equal points, the difference where one coordinate differs, the straight distance otherwise.
double pointDistance(const Point2l& p, const Point2l& q);

// ---- Edits -------------------------------------------------------------------------------------------

// Cuts the first segment that rises strictly through p along axis 1 - d at p's projection, which is
// inserted twice; returns the first copy, or the end when no segment qualifies.
Polyline2d::iterator splitContourAt(Polyline2d& c, int16_t d, const Point2l& p);
// Removes repeated points and middle points of straight runs (spikes too), never the end points;
// returns how many were removed.
int simplifyPolyline(Polyline2d& c);
// Moves every Y into [lo, hi].
void clampPolylineY(Polyline2d& c, const int32_t& lo, const int32_t& hi);
// a lies strictly between b and c on a line parallel to an axis through all three.
bool strictlyBetween(const Point2l& a, const Point2l& b, const Point2l& c);

// Quadrant flags: bit 1 the rectangle lies towards smaller X from its placing corner, bit 2 towards
// smaller Y.
// At an inner point of the contour: the rectangle would lie in the quadrant diagonally opposite the
// one that the point's two neighbours span.
bool oppositeQuadrant(const Polyline2d& c, Polyline2d::const_iterator at, int16_t flags);
// Makes the contour detour around a rectangle of the given sides placed with a corner at `at`;
// false, unchanged, at the end or in the opposite quadrant of an inner point.
bool placeRectOnContour(Polyline2d& c, Polyline2d::iterator at, uint32_t sideX, uint32_t sideY,
                        int16_t flags);
// Corner of the rectangle [lo, hi] by its index 0 to 3.
Point2l rectCorner(const Point2l& lo, const Point2l& hi, uint16_t k);
// Index of the first corner equal to p (of the first corner strictly between p and q); 8 for none.
uint16_t rectCornerAt(const Point2l& lo, const Point2l& hi, const Point2l& p);
uint16_t rectCornerInside(const Point2l& lo, const Point2l& hi, const Point2l& p, const Point2l& q);
// Extends the outline by a loop around a rectangle that touches it; false, unchanged, when it does not.
bool wrapOutlineAroundRect(Polyline2d& outline, const Point2l& lo, const Point2l& hi);

// ---- The region between two contours -----------------------------------------------------------------

struct RingPoint {
    int32_t x;
    int32_t y;
};
// The closed chain of c1, then c2, then c1's first point again.
using Ring = std::vector<RingPoint>;
void contourRing(Ring& ring, const Polyline2d& c1, const Polyline2d& c2);

// Signed area of the ring: positive when it runs clockwise (X right, Y up).
double ringArea(const Polyline2d& c1, const Polyline2d& c2);
// The area of c closed by the segment from p to q.
double chordArea(const Polyline2d& c, const Point2l& p, const Point2l& q);
// The axis-parallel segments (a, b) and (c, d) cross properly (touching is no crossing).
bool segmentsCross(const Point2l& a, const Point2l& b, const Point2l& c, const Point2l& d);
bool segmentCrossesRing(const Point2l& a, const Point2l& b, const Polyline2d& c1, const Polyline2d& c2);
bool segmentCrossesRing(const Point2l& a, const Point2l& b, const Ring& ring);
// p, taken as corner f of a rectangle and moved just inside it, lies inside the ring.
bool pointInRing(const Point2l& p, int16_t f, const Polyline2d& c1, const Polyline2d& c2);
bool pointInRing(const Point2l& p, int16_t f, const Ring& ring);
// The rectangle [lo, hi] lies inside the region: its corners inside, its edges crossing no boundary
// edge, and no boundary edge's midpoint strictly inside it.
bool rectInRegion(const Point2l& lo, const Point2l& hi, const Polyline2d& c1, const Polyline2d& c2);

} // namespace ZEFA::KBX

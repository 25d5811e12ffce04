#pragma once
// Contours of a flat pack area: open chains of axis-parallel segments (Polyline2d) and the pure
// functions over them: measures of their shape, the edits that make a contour run around a placed
// rectangle, and the tests on the region that two contours enclose. Rectangles are given by their near
// and far corner; corner k of a rectangle takes the far X when bit 1 is set and the far Y when bit 2 is.

#include "engine/model/geometry/tPointNd.h"

#include <cstdint>
#include <list>
#include <span>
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

// A point of a contour as two plain coordinates.
struct RingPoint {
    int32_t x;
    int32_t y;

    int32_t operator[](int axis) const { return axis == 0 ? x : y; }
    int32_t& operator[](int axis) { return axis == 0 ? x : y; }
    bool operator==(const RingPoint& o) const { return x == o.x && y == o.y; }
};
// A contour as plain coordinates, for work repeated on one contour. A function below that takes one
// gives the same answer as for the Polyline2d of the same points.
using FlatContour = std::vector<RingPoint>;
void flattenContour(FlatContour& flat, const Polyline2d& c);
// `flat` is the contour flattened.
bool sameContour(const FlatContour& flat, const Polyline2d& c);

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

// The measures of a lower contour taken together with the upper contour, along filling direction d:
// its size, the axes of its end segments, the lengths and depth range above, its dead ends and the
// free surface between the two contours.
struct LowerMeasures {
    int16_t direction = 0;
    size_t size = 0;
    int16_t firstAxis = 0;
    int16_t lastAxis = 0;
    int32_t noBreak = 0;
    std::pair<int32_t, int32_t> depth{-1, -1};
    ImpasseStats impasses;
    int32_t dirLength = 0;
    int32_t reverse = 0;
    double surface = 0.0;
};
// Everything but the surface, which stays 0.0.
LowerMeasures measureLower(const Polyline2d& lower, const Polyline2d& upper, int16_t d);
LowerMeasures measureLower(const FlatContour& lower, const FlatContour& upper, int16_t d);

// 0 for equal points, the difference where one coordinate differs, the straight distance otherwise.
double pointDistance(const Point2l& p, const Point2l& q);

// ---- Edits -------------------------------------------------------------------------------------------

// Cuts the first segment that rises strictly through p along axis 1 - d at p's projection, which is
// inserted twice; returns the first copy, or the end when no segment qualifies.
Polyline2d::iterator splitContourAt(Polyline2d& c, int16_t d, const Point2l& p);
// Removes repeated points and middle points of straight runs (spikes too), never the end points;
// returns how many were removed.
int simplifyPolyline(Polyline2d& c);
int simplifyPolyline(FlatContour& c);
// Moves every Y into [lo, hi].
void clampPolylineY(Polyline2d& c, const int32_t& lo, const int32_t& hi);
// a lies strictly between b and c on a line parallel to an axis through all three.
bool strictlyBetween(const Point2l& a, const Point2l& b, const Point2l& c);

// Quadrant flags: bit 1 the rectangle lies towards smaller X from its placing corner, bit 2 towards
// smaller Y.
// At an inner point of the contour: the rectangle would lie in the quadrant diagonally opposite the
// one that the point's two neighbours span.
bool oppositeQuadrant(const Polyline2d& c, Polyline2d::const_iterator at, int16_t flags);
// The same for an inner point p between its neighbours pred and succ.
bool oppositeQuadrant(const RingPoint& pred, const RingPoint& p, const RingPoint& succ, int16_t flags);
// Makes the contour detour around a rectangle of the given sides placed with a corner at `at`;
// false, unchanged, at the end or in the opposite quadrant of an inner point.
bool placeRectOnContour(Polyline2d& c, Polyline2d::iterator at, uint32_t sideX, uint32_t sideY,
                        int16_t flags);
// What placeRectOnContour inserts at `at` between its neighbours (null at an end of the contour):
// three points, which go in after `at` (before it at the contour's last point: `beforeAt`); false
// where it refuses.
bool rectDetour(const RingPoint* pred, const RingPoint& at, const RingPoint* succ, uint32_t sideX,
                uint32_t sideY, int16_t flags, RingPoint points[3], bool& beforeAt);
// Corner of the rectangle [lo, hi] by its index 0 to 3.
Point2l rectCorner(const Point2l& lo, const Point2l& hi, uint16_t k);
// Index of the first corner equal to p (of the first corner strictly between p and q); 8 for none.
uint16_t rectCornerAt(const Point2l& lo, const Point2l& hi, const Point2l& p);
uint16_t rectCornerInside(const Point2l& lo, const Point2l& hi, const Point2l& p, const Point2l& q);
// Extends the outline by a loop around a rectangle that touches it; false, unchanged, when it does not.
bool wrapOutlineAroundRect(Polyline2d& outline, const Point2l& lo, const Point2l& hi);
// Whether wrapOutlineAroundRect would extend the outline (the rectangle touches it).
bool outlineTouchesRect(const FlatContour& outline, const RingPoint& lo, const RingPoint& hi);

// ---- The region between two contours -----------------------------------------------------------------

// The closed chain of c1, then c2, then c1's first point again.
using Ring = std::vector<RingPoint>;
void contourRing(Ring& ring, const Polyline2d& c1, const Polyline2d& c2);
void contourRing(Ring& ring, const FlatContour& c1, const FlatContour& c2);

// Signed area of the ring: positive when it runs clockwise (X right, Y up).
double ringArea(const Polyline2d& c1, const Polyline2d& c2);
double ringArea(const FlatContour& c1, const FlatContour& c2);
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

// An edge of a ring, its points in ring order.
struct RingEdge {
    RingPoint from;
    RingPoint to;
};

// The region between two contours prepared for many tests while the contours stay as they are. Each
// answer is the scan's (pointInRing, segmentCrossesRing, rectInRegion on the ring of c1 and c2), found
// by searches: edges along X are kept by the X cells they cover, sorted by Y, and the other way round;
// edge midpoints are kept sorted by X and by Y. A test can also be asked of the ring with some of its
// edges replaced by others.
class RingIndex {
public:
    // Edges counted on each side of a point as pointInRing counts them.
    struct Sides {
        int below = 0;
        int above = 0;
        int left = 0;
        int right = 0;
        bool inside() const { return (below & 1) && (above & 1) && (left & 1) && (right & 1); }
    };

    RingIndex() = default;
    RingIndex(const FlatContour& c1, const FlatContour& c2);

    // Neither contour is empty (else no rectangle is inside).
    bool closed() const { return closed_; }
    Sides sides(const RingPoint& p, int16_t f) const;
    // The same on this ring with the `removed` edges (edges of the ring) replaced by `added`.
    Sides sides(const RingPoint& p, int16_t f, std::span<const RingEdge> removed,
                std::span<const RingEdge> added) const;
    // Ring edges that the segment from a to b (not both coordinates different) crosses properly.
    int crossings(const RingPoint& a, const RingPoint& b) const;
    // Ring edges whose midpoint lies strictly inside [lo, hi].
    int midpointsInside(const RingPoint& lo, const RingPoint& hi) const;
    // Distance from p along `axis` (towards smaller coordinates when `back`) to the nearest ring edge
    // that a segment from p that way would cross once longer than it; INT64_MAX when none.
    int64_t reach(const RingPoint& p, int axis, bool back) const;
    // rectInRegion on this ring with the `removed` edges (edges of the ring) replaced by `added`; corner
    // `knownCorner` of the rectangle already found inside and, with `knownEdges`, its two edges crossing
    // nothing.
    bool rectInside(const RingPoint& lo, const RingPoint& hi, std::span<const RingEdge> removed = {},
                    std::span<const RingEdge> added = {}, int knownCorner = -1,
                    bool knownEdges = false) const;

private:
    // Edges along one axis: for every cell of the key axis (each distinct end coordinate and each open
    // interval between two) the other coordinates of the edges whose open span covers the cell.
    struct Span {
        int32_t lo;
        int32_t hi;
        int32_t other;
    };
    struct Slabs {
        std::vector<int32_t> keys;
        std::vector<uint32_t> start;
        std::vector<int32_t> values;
        // Where lower_bound over the keys starts its scan for coordinates in each bucket of 2^shift.
        std::vector<uint32_t> bucketStart;
        int shift = 0;

        void build(const std::vector<Span>& spans);
        // The first key not below v.
        size_t keyIndex(int32_t v) const;
        size_t cellOf(int32_t v) const;
        size_t halfOpenCell(int32_t v, bool far) const;
        const int32_t* begin(size_t cell) const { return values.data() + start[cell]; }
        const int32_t* end(size_t cell) const { return values.data() + start[cell + 1]; }
    };

    bool closed_ = false;
    Slabs alongX_; // keyed by X, values Y
    Slabs alongY_; // keyed by Y, values X
    std::vector<RingEdge> slanted_;
    // Edge midpoints sorted by X and by Y (a query scans the narrower of its two ranges), with the sorted
    // coordinates apart for the searches.
    std::vector<RingPoint> midByX_, midByY_;
    std::vector<int32_t> midX_, midY_;
};

// The lower-contour measures (with the surface) of contours that differ from one base contour by a few
// points inserted at one place, the result simplified as simplifyPolyline does: sums over the base's
// segments, dead-end windows and point depths are kept once, and each contour is measured from its
// points near the insertion. It answers only where those sums are the measures' own values exactly
// (coordinates within 2^20 of 0, fewer than 4000 points in all, no redundant point in the base);
// elsewhere the contour is to be measured in full.
class LowerMeasureSums {
public:
    LowerMeasureSums() = default;
    LowerMeasureSums(const FlatContour& base, const FlatContour& upper, int16_t d);

    // The measures of the base with `inserted` put in before its point `before`, then simplified; false,
    // nothing measured, where the sums do not answer.
    bool measureInsertion(size_t before, std::span<const RingPoint> inserted, LowerMeasures& m) const;

private:
    // Window sums of dead ends: count, widths, depths and forms with their wrapped squares.
    struct WindowSums {
        int64_t v[7] = {0, 0, 0, 0, 0, 0, 0};
    };

    bool usable_ = false;
    int16_t d_ = 0;
    int64_t sense_ = 1;
    FlatContour base_;
    FlatContour upper_;
    // Prefix sums over the base's segments (entry k: segments before k): lengths, lengths along d,
    // backward moves, surface terms.
    std::vector<int64_t> length_, along_, backward_, surface_;
    // The surface terms of the ring's edges from the base's last point round the upper contour back to
    // its first.
    int64_t closing_ = 0;
    // Prefix sums over the base's four-point windows.
    std::vector<WindowSums> windows_;
    // Depth ranges of each base point, of base points 1 to k - 1 (entry k) and of points k to n - 2
    // (entry k); -1 none.
    std::vector<std::pair<int32_t, int32_t>> pointDepth_, depthBefore_, depthFrom_;
};

} // namespace ZEFA::KBX

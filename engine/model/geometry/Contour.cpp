#include "engine/model/geometry/Contour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

// Each routine is written once as a template over the contour's container and instantiated for the
// point lists (Polyline2d) and the plain coordinate arrays (FlatContour), so both give the same answers.

namespace ZEFA::KBX {

namespace {

template <class P> int16_t segmentAxis(const P& p, const P& n) {
    return p[0] == n[0] ? 1 : 0;
}

template <class P> int64_t segmentLength(const P& p, const P& n) {
    const int axis = p[0] == n[0] ? 1 : 0;
    return std::llabs(static_cast<int64_t>(n[axis]) - static_cast<int64_t>(p[axis]));
}

int32_t narrowed(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Square root of the spread: mean of squares less the square of the mean, never below 0.
double spread(double sum, double sumSquares, double n) {
    const double mean = sum / n;
    const double v = sumSquares / n - mean * mean;
    return v < 0.0 ? 0.0 : std::sqrt(v);
}

// v lies strictly between a and b, in either order.
bool strictlyInside(int32_t v, int32_t a, int32_t b) {
    return (a < v && v < b) || (b < v && v < a);
}

// Successor of a rectangle's corner walking round it: 0, 1, 3, 2.
uint16_t nextCorner(uint16_t k) {
    static const uint16_t following[4] = {1, 3, 0, 2};
    return following[k];
}

template <class P> P pointAt(int32_t x, int32_t y) {
    if constexpr (std::is_same_v<P, RingPoint>)
        return RingPoint{x, y};
    else
        return P(x, y);
}

// A copy of p moved along `axis` by `delta`, wrapping as 32-bit numbers do.
template <class P> P shiftedPoint(const P& p, int axis, int32_t delta) {
    P q(p);
    q[axis] = static_cast<int32_t>(static_cast<uint32_t>(q[axis]) + static_cast<uint32_t>(delta));
    return q;
}

template <class P> P cornerOf(const P& lo, const P& hi, uint16_t k) {
    return pointAt<P>((k & 1) ? hi[0] : lo[0], (k & 2) ? hi[1] : lo[1]);
}

template <class P> bool betweenOnLine(const P& a, const P& b, const P& c) {
    if (a[0] == b[0] && a[0] == c[0])
        return strictlyInside(a[1], b[1], c[1]);
    if (a[1] == b[1] && a[1] == c[1])
        return strictlyInside(a[0], b[0], c[0]);
    return false;
}

RingPoint ringPoint(const Point2l& p) {
    return {p[0], p[1]};
}

RingPoint ringPoint(const RingPoint& p) {
    return p;
}

// The axis-parallel segments (a, b) and (c, d) cross properly.
bool crossing(const RingPoint& a, const RingPoint& b, const RingPoint& c, const RingPoint& d) {
    const int s = a.x == b.x ? 1 : 0;
    const int t = 1 - s;
    if (c[t] == d[t])
        return false;
    return strictlyInside(c[s], a[s], b[s]) && strictlyInside(a[t], c[t], d[t]);
}

bool inSpan(int32_t v, int32_t a, int32_t b, bool far) {
    const int32_t lo = a < b ? a : b, hi = a < b ? b : a;
    return far ? (lo < v && v <= hi) : (lo <= v && v < hi);
}

// Adds (sign 1) or takes back (-1) what edge a-b counts on the sides of p, p taken as the corner
// (farX, farY) of a rectangle.
void countEdgeSides(RingIndex::Sides& s, const RingPoint& a, const RingPoint& b, const RingPoint& p,
                    bool farX, bool farY, int sign) {
    if (a.y == b.y && inSpan(p.x, a.x, b.x, farX)) {
        if (a.y < p.y || (a.y == p.y && !farY))
            s.below += sign;
        else
            s.above += sign;
    }
    if (a.x == b.x && inSpan(p.y, a.y, b.y, farY)) {
        if (a.x < p.x || (a.x == p.x && !farX))
            s.left += sign;
        else
            s.right += sign;
    }
}

RingPoint edgeMidpoint(const RingPoint& a, const RingPoint& b) {
    return {static_cast<int32_t>(static_cast<uint32_t>(a.x) + static_cast<uint32_t>(b.x)) / 2,
            static_cast<int32_t>(static_cast<uint32_t>(a.y) + static_cast<uint32_t>(b.y)) / 2};
}

bool strictlyWithin(const RingPoint& m, const RingPoint& lo, const RingPoint& hi) {
    return lo.x < m.x && m.x < hi.x && lo.y < m.y && m.y < hi.y;
}

// ---- Measures ----

template <class C> int32_t noBreakLengthOf(const C& c, int16_t a) {
    if (c.size() < 2)
        return 0;
    if (c.size() == 2) {
        const auto& p = c.front();
        const auto& n = c.back();
        if (a == 3 || segmentAxis(p, n) == a)
            return 0;
        return narrowed(segmentLength(p, n));
    }
    int64_t sum = 0;
    const auto lastStart = std::prev(c.end(), 2);
    for (auto p = c.begin(); std::next(p) != c.end(); ++p) {
        const auto n = std::next(p);
        const bool end = p == c.begin() || p == lastStart;
        if (end && segmentAxis(*p, *n) == a)
            continue;
        sum += segmentLength(*p, *n);
    }
    return narrowed(sum);
}

template <class C> int32_t dirLengthOf(const C& c, int16_t d, bool skipEnds) {
    if (c.size() < 2)
        return 0;
    int64_t sum = 0;
    const auto lastStart = std::prev(c.end(), 2);
    for (auto p = c.begin(); std::next(p) != c.end(); ++p) {
        if (skipEnds && (p == c.begin() || p == lastStart))
            continue;
        const auto n = std::next(p);
        if (segmentAxis(*p, *n) == d)
            sum += segmentLength(*p, *n);
    }
    return narrowed(sum);
}

template <class CA, class CB> std::pair<int32_t, int32_t> depthRangeOf(const CA& a, int16_t d, const CB& b) {
    int32_t low = -1, high = -1;
    if (a.empty() || (d != 0 && d != 1))
        return {low, high};
    const int o = 1 - d;
    bool skipFirst = false, skipLast = false;
    if (a.size() >= 2) {
        skipFirst = segmentAxis(a.front(), *std::next(a.begin())) == d;
        skipLast = segmentAxis(*std::prev(a.end(), 2), a.back()) == d;
    }
    const auto lastPoint = std::prev(a.end());
    for (auto r = a.begin(); r != a.end(); ++r) {
        if (r == a.begin() && skipFirst)
            continue;
        if (r == lastPoint && r != a.begin() && skipLast)
            continue;
        for (auto p = b.begin(); p != b.end() && std::next(p) != b.end(); ++p) {
            const auto& n = *std::next(p);
            if ((*p)[d] != n[d])
                continue;
            const int32_t v = (*r)[o];
            if (!(((*p)[o] <= v && v <= n[o]) || (n[o] <= v && v <= (*p)[o])))
                continue;
            const int32_t depth = narrowed(std::llabs(static_cast<int64_t>((*r)[d]) - (*p)[d]));
            if (low == -1 || depth < low)
                low = depth;
            if (high == -1 || depth > high)
                high = depth;
        }
    }
    return {low, high};
}

template <class C> int32_t reverseLengthOf(const C& c, int16_t d) {
    if (c.size() < 2 || (d != 0 && d != 1))
        return 0;
    const int o = 1 - d;
    const int64_t sense = c.front()[o] < c.back()[o] ? -1 : 1;
    int64_t sum = 0;
    for (auto p = c.begin(); std::next(p) != c.end(); ++p) {
        const int64_t move = sense * (static_cast<int64_t>((*std::next(p))[o]) - (*p)[o]);
        if (move > 0)
            sum += move;
    }
    return narrowed(sum);
}

template <class C> ImpasseStats impasseStatsOf(const C& c) {
    ImpasseStats stats;
    if (c.size() < 2)
        return stats;
    if (c.size() <= 3) {
        stats.meanWidth = static_cast<double>(segmentLength(c.front(), *std::next(c.begin())));
        return stats;
    }
    double n = 0.0, width = 0.0, width2 = 0.0, depth = 0.0, depth2 = 0.0, form = 0.0, form2 = 0.0;
    auto p = c.begin();
    auto q = std::next(p), r = std::next(q), s = std::next(r);
    for (; s != c.end(); ++p, ++q, ++r, ++s) {
        const int k = segmentAxis(*q, *r);
        const int j = 1 - k;
        const bool impasse =
            ((*p)[j] > (*q)[j] && (*s)[j] > (*r)[j]) || ((*p)[j] < (*q)[j] && (*s)[j] < (*r)[j]);
        if (!impasse)
            continue;
        const int32_t w = narrowed(std::llabs(static_cast<int64_t>((*q)[k]) - (*r)[k]));
        const int32_t d1 = narrowed(std::llabs(static_cast<int64_t>((*p)[j]) - (*q)[j]));
        const int32_t d2 = narrowed(std::llabs(static_cast<int64_t>((*s)[j]) - (*r)[j]));
        const int32_t dp = d1 < d2 ? d1 : d2;
        const int32_t f = wrapSub(dp, w);
        n += 1.0;
        width += w;
        width2 += wrapMul(w, w);
        depth += dp;
        depth2 += wrapMul(dp, dp);
        form += f;
        form2 += wrapMul(f, f);
    }
    if (n == 0.0) {
        stats.meanWidth = static_cast<double>(segmentLength(c.front(), c.back()));
        return stats;
    }
    stats.meanWidth = width / n;
    stats.widthDispersion = spread(width, width2, n);
    stats.meanDepth = depth / n;
    stats.depthDispersion = spread(depth, depth2, n);
    stats.meanForm = form / n;
    stats.formDispersion = spread(form, form2, n);
    return stats;
}

// ---- Edits ----

template <class C, class P> typename C::iterator splitAt(C& c, int16_t d, const P& p) {
    if (d != 0 && d != 1)
        return c.end();
    const int o = 1 - d;
    for (auto s = c.begin(); s != c.end() && std::next(s) != c.end(); ++s) {
        const auto n = std::next(s);
        if ((*s)[o] < p[o] && p[o] < (*n)[o]) {
            typename C::value_type q = *s;
            q[o] = p[o];
            return c.insert(c.insert(n, q), q);
        }
    }
    return c.end();
}

// Scanning from the start again after each removal would find nothing before the removed point's
// predecessor (none of those points has a new neighbour), so the scan steps back one point instead.
template <class C> int simplifyOf(C& c) {
    int removed = 0;
    if (c.size() < 3)
        return removed;
    auto at = std::next(c.begin());
    while (at != c.end() && std::next(at) != c.end()) {
        const auto& pred = *std::prev(at);
        const auto& succ = *std::next(at);
        const auto& p = *at;
        const bool redundant = p == pred || p == succ || (p[0] == pred[0] && p[0] == succ[0]) ||
                               (p[1] == pred[1] && p[1] == succ[1]);
        if (!redundant) {
            ++at;
            continue;
        }
        ++removed;
        const auto before = std::prev(at);
        at = c.erase(at);
        if (before != c.begin())
            at = before;
    }
    return removed;
}

template <class P> bool oppositeOf(const P& pred, const P& p, const P& succ, int16_t flags) {
    const int32_t ox = pred[0] != p[0] ? pred[0] : succ[0];
    const int32_t oy = pred[1] != p[1] ? pred[1] : succ[1];
    const int code = (p[0] >= ox ? 1 : 0) + (p[1] >= oy ? 2 : 0);
    return (code ^ flags) == 3;
}

template <class C> bool oppositeQuadrantOf(const C& c, typename C::const_iterator at, int16_t flags) {
    if (at == c.end() || at == c.begin() || std::next(at) == c.end())
        return false;
    return oppositeOf(*std::prev(at), *at, *std::next(at), flags);
}

template <class C>
bool placeRectOf(C& c, typename C::iterator at, uint32_t sideX, uint32_t sideY, int16_t flags) {
    if (at == c.end() || c.size() < 2)
        return false;
    int v;
    typename C::iterator before;
    if (at == c.begin()) {
        before = std::next(at);
        v = (*at)[0] == (*before)[0] ? 1 : 0;
    } else if (std::next(at) == c.end()) {
        before = at;
        v = (*std::prev(at))[0] == (*at)[0] ? 0 : 1;
    } else {
        if (oppositeQuadrantOf(c, typename C::const_iterator(at), flags))
            return false;
        before = std::next(at);
        v = (*std::prev(at))[0] == (*at)[0] ? 0 : 1;
    }
    const int u = 1 - v;
    const int32_t extent[2] = {
        static_cast<int32_t>((flags & 1) ? 0u - sideX : sideX),
        static_cast<int32_t>((flags & 2) ? 0u - sideY : sideY),
    };
    const typename C::value_type corner = *at;
    const auto a = shiftedPoint(corner, v, extent[v]);
    const auto b = shiftedPoint(a, u, extent[u]);
    const auto cc = shiftedPoint(corner, u, extent[u]);
    const auto atA = c.insert(before, a);
    const auto atB = c.insert(atA, b);
    c.insert(atB, cc);
    simplifyOf(c);
    return true;
}

template <class P> uint16_t cornerAt(const P& lo, const P& hi, const P& p) {
    for (uint16_t k = 0; k < 4; ++k)
        if (cornerOf(lo, hi, k) == p)
            return k;
    return 8;
}

template <class P> uint16_t cornerInside(const P& lo, const P& hi, const P& p, const P& q) {
    for (uint16_t k = 0; k < 4; ++k)
        if (betweenOnLine(cornerOf(lo, hi, k), p, q))
            return k;
    return 8;
}

// The first contact of the rectangle with the outline: an outline point on a corner, else a corner
// inside an outline segment, else an outline point inside a rectangle edge (its first corner).
template <class C, class It, class P>
bool findContact(C& outline, const P& lo, const P& hi, It& at, uint16_t& k) {
    for (at = outline.begin(); at != outline.end(); ++at)
        if ((k = cornerAt(lo, hi, *at)) != 8)
            return true;
    for (at = outline.begin(); at != outline.end() && std::next(at) != outline.end(); ++at)
        if ((k = cornerInside(lo, hi, *at, *std::next(at))) != 8)
            return true;
    for (at = outline.begin(); at != outline.end(); ++at)
        for (k = 0; k < 4; ++k)
            if (betweenOnLine(*at, cornerOf(lo, hi, k), cornerOf(lo, hi, nextCorner(k))))
                return true;
    return false;
}

// ---- The region ----

template <class C1, class C2> void ringOf(Ring& ring, const C1& c1, const C2& c2) {
    ring.clear();
    ring.reserve(c1.size() + c2.size() + 1);
    for (const auto& p : c1)
        ring.push_back(ringPoint(p));
    for (const auto& p : c2)
        ring.push_back(ringPoint(p));
    if (!c1.empty())
        ring.push_back(ringPoint(c1.front()));
}

double areaOf(const Ring& ring) {
    double sum = 0.0;
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        sum += static_cast<double>(wrapSub(ring[i + 1].x, ring[i].x)) * static_cast<double>(ring[i].y);
    return sum;
}

} // namespace

void flattenContour(FlatContour& flat, const Polyline2d& c) {
    flat.clear();
    flat.reserve(c.size());
    for (const Point2l& p : c)
        flat.push_back(ringPoint(p));
}

// ---- Measures ----------------------------------------------------------------------------------------

int32_t polylineNoBreakLength(const Polyline2d& c, int16_t a) {
    return noBreakLengthOf(c, a);
}

int32_t polylineNoBreakLength(const FlatContour& c, int16_t a) {
    return noBreakLengthOf(c, a);
}

int32_t polylineDirLength(const Polyline2d& c, const int16_t& d, bool skipEnds) {
    return dirLengthOf(c, d, skipEnds);
}

int32_t polylineDirLength(const FlatContour& c, const int16_t& d, bool skipEnds) {
    return dirLengthOf(c, d, skipEnds);
}

std::pair<int32_t, int32_t> polylineDepthRange(const Polyline2d& a, int16_t d, const Polyline2d& b) {
    return depthRangeOf(a, d, b);
}

std::pair<int32_t, int32_t> polylineDepthRange(const FlatContour& a, int16_t d, const FlatContour& b) {
    return depthRangeOf(a, d, b);
}

int32_t polylineReverseLength(const Polyline2d& c, int16_t d) {
    return reverseLengthOf(c, d);
}

int32_t polylineReverseLength(const FlatContour& c, int16_t d) {
    return reverseLengthOf(c, d);
}

ImpasseStats polylineImpasseStats(const Polyline2d& c) {
    return impasseStatsOf(c);
}

ImpasseStats polylineImpasseStats(const FlatContour& c) {
    return impasseStatsOf(c);
}

double pointDistance(const Point2l& p, const Point2l& q) {
    const bool sameX = p[0] == q[0], sameY = p[1] == q[1];
    if (sameX && sameY)
        return 0.0;
    const double dx = static_cast<double>(p[0]) - static_cast<double>(q[0]);
    const double dy = static_cast<double>(p[1]) - static_cast<double>(q[1]);
    if (sameX)
        return std::fabs(dy);
    if (sameY)
        return std::fabs(dx);
    return std::sqrt(dx * dx + dy * dy);
}

// ---- Edits -------------------------------------------------------------------------------------------

Polyline2d::iterator splitContourAt(Polyline2d& c, int16_t d, const Point2l& p) {
    return splitAt(c, d, p);
}

FlatContour::iterator splitContourAt(FlatContour& c, int16_t d, const RingPoint& p) {
    return splitAt(c, d, p);
}

int simplifyPolyline(Polyline2d& c) {
    return simplifyOf(c);
}

int simplifyPolyline(FlatContour& c) {
    return simplifyOf(c);
}

void clampPolylineY(Polyline2d& c, const int32_t& lo, const int32_t& hi) {
    for (Point2l& p : c) {
        if (p[1] < lo)
            p[1] = lo;
        if (p[1] > hi)
            p[1] = hi;
    }
}

bool strictlyBetween(const Point2l& a, const Point2l& b, const Point2l& c) {
    return betweenOnLine(a, b, c);
}

bool oppositeQuadrant(const Polyline2d& c, Polyline2d::const_iterator at, int16_t flags) {
    return oppositeQuadrantOf(c, at, flags);
}

bool oppositeQuadrant(const FlatContour& c, FlatContour::const_iterator at, int16_t flags) {
    return oppositeQuadrantOf(c, at, flags);
}

bool oppositeQuadrant(const RingPoint& pred, const RingPoint& p, const RingPoint& succ, int16_t flags) {
    return oppositeOf(pred, p, succ, flags);
}

bool placeRectOnContour(Polyline2d& c, Polyline2d::iterator at, uint32_t sideX, uint32_t sideY,
                        int16_t flags) {
    return placeRectOf(c, at, sideX, sideY, flags);
}

bool placeRectOnContour(FlatContour& c, FlatContour::iterator at, uint32_t sideX, uint32_t sideY,
                        int16_t flags) {
    return placeRectOf(c, at, sideX, sideY, flags);
}

Point2l rectCorner(const Point2l& lo, const Point2l& hi, uint16_t k) {
    return cornerOf(lo, hi, k);
}

uint16_t rectCornerAt(const Point2l& lo, const Point2l& hi, const Point2l& p) {
    return cornerAt(lo, hi, p);
}

uint16_t rectCornerInside(const Point2l& lo, const Point2l& hi, const Point2l& p, const Point2l& q) {
    return cornerInside(lo, hi, p, q);
}

bool wrapOutlineAroundRect(Polyline2d& outline, const Point2l& lo, const Point2l& hi) {
    Polyline2d::iterator at;
    uint16_t k = 8;
    if (!findContact(outline, lo, hi, at, k))
        return false;
    // Once round the rectangle from the contact corner back to it.
    for (int step = 0; step < 5; ++step) {
        const Point2l corner = rectCorner(lo, hi, k);
        if (!(*at == corner))
            at = outline.insert(std::next(at), corner);
        k = nextCorner(k);
    }
    simplifyPolyline(outline);
    return true;
}

bool outlineTouchesRect(const FlatContour& outline, const RingPoint& lo, const RingPoint& hi) {
    FlatContour::const_iterator at;
    uint16_t k = 8;
    return findContact(outline, lo, hi, at, k);
}

// ---- The region between two contours -----------------------------------------------------------------

void contourRing(Ring& ring, const Polyline2d& c1, const Polyline2d& c2) {
    ringOf(ring, c1, c2);
}

void contourRing(Ring& ring, const FlatContour& c1, const FlatContour& c2) {
    ringOf(ring, c1, c2);
}

double ringArea(const Polyline2d& c1, const Polyline2d& c2) {
    Ring ring;
    contourRing(ring, c1, c2);
    return areaOf(ring);
}

double ringArea(const FlatContour& c1, const FlatContour& c2) {
    Ring ring;
    contourRing(ring, c1, c2);
    return areaOf(ring);
}

double chordArea(const Polyline2d& c, const Point2l& p, const Point2l& q) {
    Polyline2d chord;
    chord.push_back(p);
    chord.push_back(q);
    return ringArea(c, chord);
}

bool segmentsCross(const Point2l& a, const Point2l& b, const Point2l& c, const Point2l& d) {
    return crossing(ringPoint(a), ringPoint(b), ringPoint(c), ringPoint(d));
}

namespace {

bool crossesRing(const RingPoint& a, const RingPoint& b, const Ring& ring) {
    if (a == b)
        return false;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const RingPoint& p = ring[i];
        const RingPoint& n = ring[i + 1];
        if (p == n)
            continue;
        if (crossing(a, b, p, n))
            return true;
    }
    return false;
}

// Each edge is counted on the side of p where it lies; an edge through p counts on the side away from
// the rectangle's inside, as if p had moved a little into the rectangle it is corner f of.
bool insideRing(const RingPoint& p, int16_t f, const Ring& ring) {
    const bool farX = (f & 1) != 0, farY = (f & 2) != 0;
    RingIndex::Sides sides;
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        if (!(ring[i] == ring[i + 1]))
            countEdgeSides(sides, ring[i], ring[i + 1], p, farX, farY, 1);
    return sides.inside();
}

} // namespace

bool segmentCrossesRing(const Point2l& a, const Point2l& b, const Ring& ring) {
    return crossesRing(ringPoint(a), ringPoint(b), ring);
}

bool segmentCrossesRing(const Point2l& a, const Point2l& b, const Polyline2d& c1, const Polyline2d& c2) {
    if (c1.empty() || c2.empty())
        return false;
    Ring ring;
    contourRing(ring, c1, c2);
    return segmentCrossesRing(a, b, ring);
}

bool pointInRing(const Point2l& p, int16_t f, const Ring& ring) {
    return insideRing(ringPoint(p), f, ring);
}

bool pointInRing(const Point2l& p, int16_t f, const Polyline2d& c1, const Polyline2d& c2) {
    if (c1.empty() || c2.empty())
        return false;
    Ring ring;
    contourRing(ring, c1, c2);
    return pointInRing(p, f, ring);
}

bool rectInRegion(const RingPoint& lo, const RingPoint& hi, const Ring& ring) {
    for (uint16_t k = 0; k < 4; ++k)
        if (!insideRing(cornerOf(lo, hi, k), static_cast<int16_t>(k), ring))
            return false;
    for (uint16_t k : {0, 1, 3, 2})
        if (crossesRing(cornerOf(lo, hi, k), cornerOf(lo, hi, nextCorner(k)), ring))
            return false;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const RingPoint& a = ring[i];
        const RingPoint& b = ring[i + 1];
        if (a == b)
            continue;
        if (strictlyWithin(edgeMidpoint(a, b), lo, hi))
            return false;
    }
    return true;
}

bool rectInRegion(const Point2l& lo, const Point2l& hi, const Polyline2d& c1, const Polyline2d& c2) {
    if (c1.empty() || c2.empty())
        return false;
    Ring ring;
    contourRing(ring, c1, c2);
    return rectInRegion(ringPoint(lo), ringPoint(hi), ring);
}

// ---- The prepared region -----------------------------------------------------------------------------

namespace {

// Above this many cells the midpoints are scanned by X instead of counted from the table.
constexpr size_t midpointTableLimit = size_t(1) << 22;

template <class It> int countBetween(It first, It last, int32_t lo, int32_t hi) {
    if (!(lo < hi))
        return 0;
    const It from = std::upper_bound(first, last, lo);
    const It to = std::lower_bound(from, last, hi);
    return static_cast<int>(to - from);
}

} // namespace

void RingIndex::Slabs::build(const std::vector<Span>& spans) {
    keys.clear();
    keys.reserve(2 * spans.size());
    for (const Span& s : spans) {
        keys.push_back(s.lo);
        keys.push_back(s.hi);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    const size_t cells = 2 * keys.size() + 1;
    start.assign(cells + 1, 0);
    // Span (lo, hi) covers the cells from the interval after lo to the interval before hi.
    auto cellRange = [this](const Span& s) {
        const size_t a = static_cast<size_t>(std::lower_bound(keys.begin(), keys.end(), s.lo) - keys.begin());
        const size_t b = static_cast<size_t>(std::lower_bound(keys.begin(), keys.end(), s.hi) - keys.begin());
        return std::pair<size_t, size_t>(2 * a + 2, 2 * b + 1);
    };
    for (const Span& s : spans) {
        const auto [first, last] = cellRange(s);
        for (size_t c = first; c < last; ++c)
            ++start[c + 1];
    }
    for (size_t c = 0; c < cells; ++c)
        start[c + 1] += start[c];
    values.assign(start[cells], 0);
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (const Span& s : spans) {
        const auto [first, last] = cellRange(s);
        for (size_t c = first; c < last; ++c)
            values[fill[c]++] = s.other;
    }
    for (size_t c = 0; c < cells; ++c)
        std::sort(values.begin() + start[c], values.begin() + start[c + 1]);
}

size_t RingIndex::Slabs::cellOf(int32_t v) const {
    const size_t j = static_cast<size_t>(std::lower_bound(keys.begin(), keys.end(), v) - keys.begin());
    return j < keys.size() && keys[j] == v ? 2 * j + 1 : 2 * j;
}

// The interval on the far side of v (far) or on the near side (else) when v is a key: the edges whose
// half-open span holds v.
size_t RingIndex::Slabs::halfOpenCell(int32_t v, bool far) const {
    const size_t j = static_cast<size_t>(std::lower_bound(keys.begin(), keys.end(), v) - keys.begin());
    if (j < keys.size() && keys[j] == v)
        return far ? 2 * j : 2 * j + 2;
    return 2 * j;
}

RingIndex::RingIndex(const FlatContour& c1, const FlatContour& c2) {
    contourRing(ring_, c1, c2);
    closed_ = !c1.empty() && !c2.empty();
    std::vector<Span> alongX, alongY;
    std::vector<RingPoint> mids;
    for (size_t i = 0; i + 1 < ring_.size(); ++i) {
        const RingPoint& a = ring_[i];
        const RingPoint& b = ring_[i + 1];
        if (a == b)
            continue;
        mids.push_back(edgeMidpoint(a, b));
        if (a.y == b.y)
            alongX.push_back({std::min(a.x, b.x), std::max(a.x, b.x), a.y});
        else if (a.x == b.x)
            alongY.push_back({std::min(a.y, b.y), std::max(a.y, b.y), a.x});
        else
            slanted_.push_back({a, b});
    }
    alongX_.build(alongX);
    alongY_.build(alongY);

    for (const RingPoint& m : mids) {
        midX_.push_back(m.x);
        midY_.push_back(m.y);
    }
    for (std::vector<int32_t>* axis : {&midX_, &midY_}) {
        std::sort(axis->begin(), axis->end());
        axis->erase(std::unique(axis->begin(), axis->end()), axis->end());
    }
    const size_t nx = midX_.size(), ny = midY_.size();
    if ((nx + 1) * (ny + 1) > midpointTableLimit) {
        midSorted_ = mids;
        std::sort(midSorted_.begin(), midSorted_.end(),
                  [](const RingPoint& a, const RingPoint& b) { return a.x < b.x; });
        return;
    }
    // midCounts_[i * (ny + 1) + j]: midpoints of X rank below i and Y rank below j.
    midCounts_.assign((nx + 1) * (ny + 1), 0);
    for (const RingPoint& m : mids) {
        const size_t i =
            static_cast<size_t>(std::lower_bound(midX_.begin(), midX_.end(), m.x) - midX_.begin());
        const size_t j =
            static_cast<size_t>(std::lower_bound(midY_.begin(), midY_.end(), m.y) - midY_.begin());
        ++midCounts_[(i + 1) * (ny + 1) + (j + 1)];
    }
    for (size_t i = 1; i <= nx; ++i)
        for (size_t j = 1; j <= ny; ++j)
            midCounts_[i * (ny + 1) + j] += midCounts_[(i - 1) * (ny + 1) + j] +
                                            midCounts_[i * (ny + 1) + j - 1] -
                                            midCounts_[(i - 1) * (ny + 1) + j - 1];
}

RingIndex::Sides RingIndex::sides(const RingPoint& p, int16_t f) const {
    const bool farX = (f & 1) != 0, farY = (f & 2) != 0;
    Sides s;
    {
        const size_t c = alongX_.halfOpenCell(p.x, farX);
        const int32_t *b = alongX_.begin(c), *e = alongX_.end(c);
        const int less = static_cast<int>(std::lower_bound(b, e, p.y) - b);
        const int upTo = static_cast<int>(std::upper_bound(b + less, e, p.y) - b);
        s.below = farY ? less : upTo;
        s.above = static_cast<int>(e - b) - s.below;
    }
    {
        const size_t c = alongY_.halfOpenCell(p.y, farY);
        const int32_t *b = alongY_.begin(c), *e = alongY_.end(c);
        const int less = static_cast<int>(std::lower_bound(b, e, p.x) - b);
        const int upTo = static_cast<int>(std::upper_bound(b + less, e, p.x) - b);
        s.left = farX ? less : upTo;
        s.right = static_cast<int>(e - b) - s.left;
    }
    return s;
}

int RingIndex::crossings(const RingPoint& a, const RingPoint& b) const {
    if (a == b)
        return 0;
    int n = 0;
    if (a.x == b.x) {
        const size_t c = alongX_.cellOf(a.x);
        n = countBetween(alongX_.begin(c), alongX_.end(c), std::min(a.y, b.y), std::max(a.y, b.y));
    } else {
        const size_t c = alongY_.cellOf(a.y);
        n = countBetween(alongY_.begin(c), alongY_.end(c), std::min(a.x, b.x), std::max(a.x, b.x));
    }
    for (const RingEdge& e : slanted_)
        if (crossing(a, b, e.from, e.to))
            ++n;
    return n;
}

int RingIndex::midpointsInside(const RingPoint& lo, const RingPoint& hi) const {
    if (midCounts_.empty()) {
        int n = 0;
        auto from = std::upper_bound(midSorted_.begin(), midSorted_.end(), lo.x,
                                     [](int32_t v, const RingPoint& m) { return v < m.x; });
        for (; from != midSorted_.end() && from->x < hi.x; ++from)
            if (lo.y < from->y && from->y < hi.y)
                ++n;
        return n;
    }
    const size_t i1 = static_cast<size_t>(std::upper_bound(midX_.begin(), midX_.end(), lo.x) - midX_.begin());
    const size_t i2 = static_cast<size_t>(std::lower_bound(midX_.begin(), midX_.end(), hi.x) - midX_.begin());
    if (i2 <= i1)
        return 0;
    const size_t j1 = static_cast<size_t>(std::upper_bound(midY_.begin(), midY_.end(), lo.y) - midY_.begin());
    const size_t j2 = static_cast<size_t>(std::lower_bound(midY_.begin(), midY_.end(), hi.y) - midY_.begin());
    if (j2 <= j1)
        return 0;
    const size_t w = midY_.size() + 1;
    return static_cast<int>(midCounts_[i2 * w + j2] - midCounts_[i1 * w + j2] - midCounts_[i2 * w + j1] +
                            midCounts_[i1 * w + j1]);
}

// A segment along X from p crosses the edges that do not run along X, stand at p's Y strictly inside
// their Y span and lie strictly inside the segment's X span; along Y the other way round. A slanted
// edge takes its first point's coordinate.
int64_t RingIndex::reach(const RingPoint& p, int axis, bool back) const {
    const int other = 1 - axis;
    const Slabs& slabs = axis == 0 ? alongY_ : alongX_;
    int64_t best = std::numeric_limits<int64_t>::max();
    auto consider = [&](int32_t v) {
        const int64_t d = back ? static_cast<int64_t>(p[axis]) - v : static_cast<int64_t>(v) - p[axis];
        if (d > 0 && d < best)
            best = d;
    };
    const size_t c = slabs.cellOf(p[other]);
    const int32_t *b = slabs.begin(c), *e = slabs.end(c);
    if (back) {
        const int32_t* at = std::lower_bound(b, e, p[axis]);
        if (at != b)
            consider(*(at - 1));
    } else {
        const int32_t* at = std::upper_bound(b, e, p[axis]);
        if (at != e)
            consider(*at);
    }
    for (const RingEdge& s : slanted_)
        if (strictlyInside(p[other], s.from[other], s.to[other]))
            consider(s.from[axis]);
    return best;
}

bool RingIndex::rectInside(const RingPoint& lo, const RingPoint& hi, std::span<const RingEdge> removed,
                           std::span<const RingEdge> added) const {
    if (!closed_)
        return false;
    for (uint16_t k = 0; k < 4; ++k) {
        const RingPoint p = cornerOf(lo, hi, k);
        const bool farX = (k & 1) != 0, farY = (k & 2) != 0;
        Sides s = sides(p, static_cast<int16_t>(k));
        for (const RingEdge& e : removed)
            countEdgeSides(s, e.from, e.to, p, farX, farY, -1);
        for (const RingEdge& e : added)
            if (!(e.from == e.to))
                countEdgeSides(s, e.from, e.to, p, farX, farY, 1);
        if (!s.inside())
            return false;
    }
    for (uint16_t k : {0, 1, 3, 2}) {
        const RingPoint a = cornerOf(lo, hi, k), b = cornerOf(lo, hi, nextCorner(k));
        if (a == b)
            continue;
        int n = crossings(a, b);
        for (const RingEdge& e : removed)
            n -= crossing(a, b, e.from, e.to) ? 1 : 0;
        for (const RingEdge& e : added)
            if (!(e.from == e.to))
                n += crossing(a, b, e.from, e.to) ? 1 : 0;
        if (n > 0)
            return false;
    }
    int n = midpointsInside(lo, hi);
    for (const RingEdge& e : removed)
        n -= strictlyWithin(edgeMidpoint(e.from, e.to), lo, hi) ? 1 : 0;
    for (const RingEdge& e : added)
        if (!(e.from == e.to))
            n += strictlyWithin(edgeMidpoint(e.from, e.to), lo, hi) ? 1 : 0;
    return n == 0;
}

} // namespace ZEFA::KBX

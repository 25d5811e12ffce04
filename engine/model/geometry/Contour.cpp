#include "engine/model/geometry/Contour.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace ZEFA::KBX {

namespace {

int16_t segmentAxis(const Point2l& p, const Point2l& n) {
    return p[0] == n[0] ? 1 : 0;
}

int64_t segmentLength(const Point2l& p, const Point2l& n) {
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

RingPoint ringPoint(const Point2l& p) {
    return {p[0], p[1]};
}

int32_t coordOf(const RingPoint& p, int axis) {
    return axis == 0 ? p.x : p.y;
}

// The axis-parallel segments (a, b) and (c, d) cross properly.
bool crossing(const RingPoint& a, const RingPoint& b, const RingPoint& c, const RingPoint& d) {
    const int s = a.x == b.x ? 1 : 0;
    const int t = 1 - s;
    if (coordOf(c, t) == coordOf(d, t))
        return false;
    return strictlyInside(coordOf(c, s), coordOf(a, s), coordOf(b, s)) &&
           strictlyInside(coordOf(a, t), coordOf(c, t), coordOf(d, t));
}

} // namespace

// ---- Measures ----------------------------------------------------------------------------------------

int32_t polylineNoBreakLength(const Polyline2d& c, int16_t a) {
    if (c.size() < 2)
        return 0;
    if (c.size() == 2) {
        const Point2l& p = c.front();
        const Point2l& n = c.back();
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

int32_t polylineDirLength(const Polyline2d& c, const int16_t& d, bool skipEnds) {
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

std::pair<int32_t, int32_t> polylineDepthRange(const Polyline2d& a, int16_t d, const Polyline2d& b) {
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
            const Point2l& n = *std::next(p);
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

int32_t polylineReverseLength(const Polyline2d& c, int16_t d) {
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

ImpasseStats polylineImpasseStats(const Polyline2d& c) {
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
    if (d != 0 && d != 1)
        return c.end();
    const int o = 1 - d;
    for (auto s = c.begin(); s != c.end() && std::next(s) != c.end(); ++s) {
        const auto n = std::next(s);
        if ((*s)[o] < p[o] && p[o] < (*n)[o]) {
            Point2l q = *s;
            q[o] = p[o];
            return c.insert(c.insert(n, q), q);
        }
    }
    return c.end();
}

// Scanning from the start again after each removal would find nothing before the removed point's
// predecessor (none of those points has a new neighbour), so the scan steps back one point instead.
int simplifyPolyline(Polyline2d& c) {
    int removed = 0;
    if (c.size() < 3)
        return removed;
    auto at = std::next(c.begin());
    while (at != c.end() && std::next(at) != c.end()) {
        const Point2l& pred = *std::prev(at);
        const Point2l& succ = *std::next(at);
        const Point2l& p = *at;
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

void clampPolylineY(Polyline2d& c, const int32_t& lo, const int32_t& hi) {
    for (Point2l& p : c) {
        if (p[1] < lo)
            p[1] = lo;
        if (p[1] > hi)
            p[1] = hi;
    }
}

bool strictlyBetween(const Point2l& a, const Point2l& b, const Point2l& c) {
    if (a[0] == b[0] && a[0] == c[0])
        return strictlyInside(a[1], b[1], c[1]);
    if (a[1] == b[1] && a[1] == c[1])
        return strictlyInside(a[0], b[0], c[0]);
    return false;
}

bool oppositeQuadrant(const Polyline2d& c, Polyline2d::const_iterator at, int16_t flags) {
    if (at == c.end() || at == c.begin() || std::next(at) == c.end())
        return false;
    const Point2l& pred = *std::prev(at);
    const Point2l& succ = *std::next(at);
    const Point2l& p = *at;
    const int32_t ox = pred[0] != p[0] ? pred[0] : succ[0];
    const int32_t oy = pred[1] != p[1] ? pred[1] : succ[1];
    const int code = (p[0] >= ox ? 1 : 0) + (p[1] >= oy ? 2 : 0);
    return (code ^ flags) == 3;
}

bool placeRectOnContour(Polyline2d& c, Polyline2d::iterator at, uint32_t sideX, uint32_t sideY,
                        int16_t flags) {
    if (at == c.end() || c.size() < 2)
        return false;
    int v;
    Polyline2d::iterator before;
    if (at == c.begin()) {
        before = std::next(at);
        v = (*at)[0] == (*before)[0] ? 1 : 0;
    } else if (std::next(at) == c.end()) {
        before = at;
        v = (*std::prev(at))[0] == (*at)[0] ? 0 : 1;
    } else {
        if (oppositeQuadrant(c, at, flags))
            return false;
        before = std::next(at);
        v = (*std::prev(at))[0] == (*at)[0] ? 0 : 1;
    }
    const int u = 1 - v;
    const int32_t extent[2] = {
        static_cast<int32_t>((flags & 1) ? 0u - sideX : sideX),
        static_cast<int32_t>((flags & 2) ? 0u - sideY : sideY),
    };
    const Point2l corner = *at;
    const Point2l a = corner.shifted(v, extent[v]);
    const Point2l b = a.shifted(u, extent[u]);
    const Point2l cc = corner.shifted(u, extent[u]);
    const auto atA = c.insert(before, a);
    const auto atB = c.insert(atA, b);
    c.insert(atB, cc);
    simplifyPolyline(c);
    return true;
}

Point2l rectCorner(const Point2l& lo, const Point2l& hi, uint16_t k) {
    return Point2l((k & 1) ? hi[0] : lo[0], (k & 2) ? hi[1] : lo[1]);
}

uint16_t rectCornerAt(const Point2l& lo, const Point2l& hi, const Point2l& p) {
    for (uint16_t k = 0; k < 4; ++k)
        if (rectCorner(lo, hi, k) == p)
            return k;
    return 8;
}

uint16_t rectCornerInside(const Point2l& lo, const Point2l& hi, const Point2l& p, const Point2l& q) {
    for (uint16_t k = 0; k < 4; ++k)
        if (strictlyBetween(rectCorner(lo, hi, k), p, q))
            return k;
    return 8;
}

// The first contact of the rectangle with the outline: an outline point on a corner, else a corner
// inside an outline segment, else an outline point inside a rectangle edge (its first corner).
static bool findContact(Polyline2d& outline, const Point2l& lo, const Point2l& hi, Polyline2d::iterator& at,
                        uint16_t& k) {
    for (at = outline.begin(); at != outline.end(); ++at)
        if ((k = rectCornerAt(lo, hi, *at)) != 8)
            return true;
    for (at = outline.begin(); at != outline.end() && std::next(at) != outline.end(); ++at)
        if ((k = rectCornerInside(lo, hi, *at, *std::next(at))) != 8)
            return true;
    for (at = outline.begin(); at != outline.end(); ++at)
        for (k = 0; k < 4; ++k)
            if (strictlyBetween(*at, rectCorner(lo, hi, k), rectCorner(lo, hi, nextCorner(k))))
                return true;
    return false;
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

// ---- The region between two contours -----------------------------------------------------------------

void contourRing(Ring& ring, const Polyline2d& c1, const Polyline2d& c2) {
    ring.clear();
    ring.reserve(c1.size() + c2.size() + 1);
    for (const Point2l& p : c1)
        ring.push_back(ringPoint(p));
    for (const Point2l& p : c2)
        ring.push_back(ringPoint(p));
    if (!c1.empty())
        ring.push_back(ringPoint(c1.front()));
}

double ringArea(const Polyline2d& c1, const Polyline2d& c2) {
    Ring ring;
    contourRing(ring, c1, c2);
    double sum = 0.0;
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        sum += static_cast<double>(wrapSub(ring[i + 1].x, ring[i].x)) * static_cast<double>(ring[i].y);
    return sum;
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

bool segmentCrossesRing(const Point2l& a, const Point2l& b, const Ring& ring) {
    if (a == b)
        return false;
    const RingPoint ra = ringPoint(a), rb = ringPoint(b);
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const RingPoint& p = ring[i];
        const RingPoint& n = ring[i + 1];
        if (p.x == n.x && p.y == n.y)
            continue;
        if (crossing(ra, rb, p, n))
            return true;
    }
    return false;
}

bool segmentCrossesRing(const Point2l& a, const Point2l& b, const Polyline2d& c1, const Polyline2d& c2) {
    if (c1.empty() || c2.empty())
        return false;
    Ring ring;
    contourRing(ring, c1, c2);
    return segmentCrossesRing(a, b, ring);
}

// Each edge is counted on the side of p where it lies; an edge through p counts on the side away from
// the rectangle's inside, as if p had moved a little into the rectangle it is corner f of.
bool pointInRing(const Point2l& p, int16_t f, const Ring& ring) {
    const bool farX = (f & 1) != 0, farY = (f & 2) != 0;
    const int32_t px = p[0], py = p[1];
    auto inSpan = [](int32_t v, int32_t a, int32_t b, bool far) {
        const int32_t lo = a < b ? a : b, hi = a < b ? b : a;
        return far ? (lo < v && v <= hi) : (lo <= v && v < hi);
    };
    unsigned below = 0, above = 0, left = 0, right = 0;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const RingPoint& a = ring[i];
        const RingPoint& b = ring[i + 1];
        if (a.x == b.x && a.y == b.y)
            continue;
        if (a.y == b.y && inSpan(px, a.x, b.x, farX)) {
            if (a.y < py || (a.y == py && !farY))
                ++below;
            else
                ++above;
        }
        if (a.x == b.x && inSpan(py, a.y, b.y, farY)) {
            if (a.x < px || (a.x == px && !farX))
                ++left;
            else
                ++right;
        }
    }
    return (below & 1) && (above & 1) && (left & 1) && (right & 1);
}

bool pointInRing(const Point2l& p, int16_t f, const Polyline2d& c1, const Polyline2d& c2) {
    if (c1.empty() || c2.empty())
        return false;
    Ring ring;
    contourRing(ring, c1, c2);
    return pointInRing(p, f, ring);
}

bool rectInRegion(const Point2l& lo, const Point2l& hi, const Polyline2d& c1, const Polyline2d& c2) {
    if (c1.empty() || c2.empty())
        return false;
    Ring ring;
    contourRing(ring, c1, c2);
    for (uint16_t k = 0; k < 4; ++k)
        if (!pointInRing(rectCorner(lo, hi, k), static_cast<int16_t>(k), ring))
            return false;
    for (uint16_t k : {0, 1, 3, 2})
        if (segmentCrossesRing(rectCorner(lo, hi, k), rectCorner(lo, hi, nextCorner(k)), ring))
            return false;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const RingPoint& a = ring[i];
        const RingPoint& b = ring[i + 1];
        if (a.x == b.x && a.y == b.y)
            continue;
        const int32_t mx = static_cast<int32_t>(static_cast<uint32_t>(a.x) + static_cast<uint32_t>(b.x)) / 2;
        const int32_t my = static_cast<int32_t>(static_cast<uint32_t>(a.y) + static_cast<uint32_t>(b.y)) / 2;
        if (lo[0] < mx && mx < hi[0] && lo[1] < my && my < hi[1])
            return false;
    }
    return true;
}

} // namespace ZEFA::KBX

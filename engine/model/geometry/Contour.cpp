/*
 * Measures and edits contours of axis-parallel segments and tells whether rectangles fit the
 * region between two contours. Two contours are joined into a closed ring, which is either scanned
 * edge by edge or prepared as a RingIndex that answers by binary search, also with some edges
 * removed and added. LowerMeasureSums prepares running sums over a base contour in the same
 * spirit, so that measureInsertion only looks closely at the stretch around an insertion. The
 * direct and the prepared ways must agree, so a rule on touching, rounding or wrapping has to
 * change in both.
 */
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

// Axis the segment runs along: 1 when both points share X, else 0. A segment without length
// therefore counts as running along Y, and a slanted one as running along X.
template <class P> int16_t segmentAxis(const P& p, const P& n) {
    return p[0] == n[0] ? 1 : 0;
}

// Length along the axis segmentAxis names, so a slanted segment is measured by its X part alone.
// The 64-bit difference cannot overflow for any two 32-bit coordinates.
template <class P> int64_t segmentLength(const P& p, const P& n) {
    const int axis = p[0] == n[0] ? 1 : 0;
    return std::llabs(static_cast<int64_t>(n[axis]) - static_cast<int64_t>(p[axis]));
}

// Keeps the low 32 bits of a 64-bit sum: 4294967301 becomes 5. The sums are gathered in 64 bits
// and cut once at the end.
int32_t narrowed(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// Going through unsigned numbers makes an overflow wrap round instead of being undefined: the
// smallest int32 less 1 gives the largest.
int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Low 32 bits of the product: 65536 * 65536 gives 0. impasseStatsOf and addWindow both square this
// way and so reach equal sums.
int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Square root of the spread: mean of squares less the square of the mean, never below 0.
double spread(double sum, double sumSquares, double n) {
    // Values 2 and 4 have mean 3 and mean square 10, so the result is 1. Rounding, or squares that
    // wrapped, can bring the difference below 0, where a square root would give NaN.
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

// Bit 0 of k picks the far X and bit 1 the far Y: for (0,0)-(10,4), corner 1 is (10,0), 2 is (0,4)
// and 3 is (10,4). The flags of the side tests use the same two bits.
template <class P> P cornerOf(const P& lo, const P& hi, uint16_t k) {
    return pointAt<P>((k & 1) ? hi[0] : lo[0], (k & 2) ? hi[1] : lo[1]);
}

// Whether a lies strictly between b and c on one axis-parallel line. Equal points and points at an
// end of the segment answer false.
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
    // s is the axis a-b runs along and t the one across. A segment c-d that keeps its t coordinate
    // is parallel and never crosses.
    const int s = a.x == b.x ? 1 : 0;
    const int t = 1 - s;
    if (c[t] == d[t])
        return false;
    // Both tests are strict, so touching is no crossing: (0,0)-(10,0) is crossed by (5,-3)-(5,3)
    // but not by (5,0)-(5,3), which only starts on it.
    return strictlyInside(c[s], a[s], b[s]) && strictlyInside(a[t], c[t], d[t]);
}

// Half-open test: a far coordinate belongs to the span ending at it, a near one to the span
// starting at it. With spans 0..10 and 10..20 the value 10 is counted exactly once either way, so
// a ring corner level with the point is not counted double.
bool inSpan(int32_t v, int32_t a, int32_t b, bool far) {
    const int32_t lo = a < b ? a : b, hi = a < b ? b : a;
    return far ? (lo < v && v <= hi) : (lo <= v && v < hi);
}

// Adds (sign 1) or takes back (-1) what edge a-b counts on the sides of p, p taken as the corner
// (farX, farY) of a rectangle.
void countEdgeSides(RingIndex::Sides& s, const RingPoint& a, const RingPoint& b, const RingPoint& p,
                    bool farX, bool farY, int sign) {
    // An edge through p itself goes to the side away from the rectangle: for a corner at the near
    // Y the rectangle lies above, so the edge counts as below. Edges without length fall in no
    // half-open span and add nothing, and slanted ones match neither branch.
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

// The sum wraps as a 32-bit number and the signed halving cuts toward zero: ends 0 and 5 give 2,
// ends 0 and -5 give -2. The index and the direct scan share this routine, so they round alike.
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
    // A single segment is first and last at once and is dropped or kept whole. Only here does a =
    // 3 mean anything: it gives 0, while in longer contours no segment has axis 3 and so nothing
    // is dropped.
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

// Total length of the segments along d. With skipEnds the first and last segments are left out
// whatever their axis, so a contour of one segment gives 0.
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

// Folds the depths from point r along axis d to the segments of b that cross the depth axis at r into
// the running range (low, high), -1 where nothing matched yet.
template <class P, class CB>
void foldPointDepth(const P& r, int16_t d, const CB& b, int32_t& low, int32_t& high) {
    // The depth is measured along d, so only segments that keep their d coordinate, those running
    // along the other axis o, can lie opposite r.
    const int o = 1 - d;
    for (auto p = b.begin(); p != b.end() && std::next(p) != b.end(); ++p) {
        const auto& n = *std::next(p);
        if ((*p)[d] != n[d])
            continue;
        const int32_t v = r[o];
        // The span is closed at both ends: a point level with a step of b meets the segments on
        // both sides of the step, and each widens the range.
        if (!(((*p)[o] <= v && v <= n[o]) || (n[o] <= v && v <= (*p)[o])))
            continue;
        const int32_t depth = narrowed(std::llabs(static_cast<int64_t>(r[d]) - (*p)[d]));
        if (low == -1 || depth < low)
            low = depth;
        if (high == -1 || depth > high)
            high = depth;
    }
}

// Whether the end points of a are left out of the depth range: its end segments run along d.
template <class CA> std::pair<bool, bool> depthEndsSkipped(const CA& a, int16_t d) {
    if (a.size() < 2)
        return {false, false};
    return {segmentAxis(a.front(), *std::next(a.begin())) == d,
            segmentAxis(*std::prev(a.end(), 2), a.back()) == d};
}

// Smallest and largest depth from the points of a to the contour b, or (-1, -1) when a is empty, d
// is no axis or nothing of b lies opposite.
template <class CA, class CB> std::pair<int32_t, int32_t> depthRangeOf(const CA& a, int16_t d, const CB& b) {
    int32_t low = -1, high = -1;
    if (a.empty() || (d != 0 && d != 1))
        return {low, high};
    const auto [skipFirst, skipLast] = depthEndsSkipped(a, d);
    const auto lastPoint = std::prev(a.end());
    for (auto r = a.begin(); r != a.end(); ++r) {
        if (r == a.begin() && skipFirst)
            continue;
        if (r == lastPoint && r != a.begin() && skipLast)
            continue;
        foldPointDepth(*r, d, b, low, high);
    }
    return {low, high};
}

// Length travelled against the contour's overall direction across d. With X values 0, 10, 6, 20
// and d = 1 the contour heads for larger X, and only the step back from 10 to 6 counts, giving 4.
template <class C> int32_t reverseLengthOf(const C& c, int16_t d) {
    if (c.size() < 2 || (d != 0 && d != 1))
        return 0;
    const int o = 1 - d;
    // Equal end coordinates take the sense 1, so then the moves toward larger coordinates are the
    // ones added up.
    const int64_t sense = c.front()[o] < c.back()[o] ? -1 : 1;
    int64_t sum = 0;
    for (auto p = c.begin(); std::next(p) != c.end(); ++p) {
        const int64_t move = sense * (static_cast<int64_t>((*std::next(p))[o]) - (*p)[o]);
        if (move > 0)
            sum += move;
    }
    return narrowed(sum);
}

// The dead-end figures of the window p, q, r, s (the cross segment q-r between two legs that turn
// the same way): width, depth (the shorter leg) and form; false for no dead end.
template <class P>
bool impasseWindow(const P& p, const P& q, const P& r, const P& s, int32_t& w, int32_t& dp, int32_t& f) {
    const int k = segmentAxis(q, r);
    const int j = 1 - k;
    // Both legs must leave q-r to the same side. A leg without length fails the strict comparison,
    // so a doubled point makes no dead end.
    const bool impasse = (p[j] > q[j] && s[j] > r[j]) || (p[j] < q[j] && s[j] < r[j]);
    if (!impasse)
        return false;
    w = narrowed(std::llabs(static_cast<int64_t>(q[k]) - r[k]));
    const int32_t d1 = narrowed(std::llabs(static_cast<int64_t>(p[j]) - q[j]));
    const int32_t d2 = narrowed(std::llabs(static_cast<int64_t>(s[j]) - r[j]));
    dp = d1 < d2 ? d1 : d2;
    // Form is depth less width. For (0,5), (0,0), (3,0), (3,8) the width is 3, the depth min(5, 8)
    // = 5 and the form 2.
    f = wrapSub(dp, w);
    return true;
}

// The means and spreads from the window sums; without a dead end the mean width is the distance between
// the contour's ends.
template <class P>
void finishImpasses(ImpasseStats& stats, double n, double width, double width2, double depth, double depth2,
                    double form, double form2, const P& front, const P& back) {
    // The distance comes from segmentLength: along X, or along Y when both ends share X. The other
    // figures keep their initial values.
    if (n == 0.0) {
        stats.meanWidth = static_cast<double>(segmentLength(front, back));
        return;
    }
    stats.meanWidth = width / n;
    stats.widthDispersion = spread(width, width2, n);
    stats.meanDepth = depth / n;
    stats.depthDispersion = spread(depth, depth2, n);
    stats.meanForm = form / n;
    stats.formDispersion = spread(form, form2, n);
}

// Looks at every four successive points as one window. Contours of two or three points have no
// window and report the length of their first segment as mean width.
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
        int32_t w = 0, dp = 0, f = 0;
        if (!impasseWindow(*p, *q, *r, *s, w, dp, f))
            continue;
        n += 1.0;
        width += w;
        // The squares are taken in 32 bits with wrapping; addWindow has to do the same or the
        // prepared sums would differ from these.
        width2 += wrapMul(w, w);
        depth += dp;
        depth2 += wrapMul(dp, dp);
        form += f;
        form2 += wrapMul(f, f);
    }
    finishImpasses(stats, n, width, width2, depth, depth2, form, form2, c.front(), c.back());
    return stats;
}

// ---- Edits ----

template <class C, class P> typename C::iterator splitAt(C& c, int16_t d, const P& p) {
    if (d != 0 && d != 1)
        return c.end();
    const int o = 1 - d;
    // Only a segment that rises along the other axis and holds p strictly inside is split; one
    // running toward smaller coordinates is passed over, as is a point level with a corner.
    for (auto s = c.begin(); s != c.end() && std::next(s) != c.end(); ++s) {
        const auto n = std::next(s);
        if ((*s)[o] < p[o] && p[o] < (*n)[o]) {
            typename C::value_type q = *s;
            q[o] = p[o];
            // Two equal points go in and the first is returned. With d = 1, splitting (0,0)-(10,0)
            // at p = (4,7) gives (0,0), (4,0), (4,0), (10,0): the new points lie on the segment,
            // not at p. simplifyPolyline would remove the pair again.
            return c.insert(c.insert(n, q), q);
        }
    }
    return c.end();
}

// Scanning from the start again after each removal would find nothing before the removed point's
// predecessor (none of those points has a new neighbour), so the scan steps back one point instead.
template <class P> bool redundantPoint(const P& pred, const P& p, const P& succ) {
    // Three points on one axis-parallel line make the middle one redundant even when it sticks out
    // past both neighbours: after (0,0), (10,0), (4,0) the tip at (10,0) goes.
    return p == pred || p == succ || (p[0] == pred[0] && p[0] == succ[0]) ||
           (p[1] == pred[1] && p[1] == succ[1]);
}

template <class C> int simplifyOf(C& c) {
    int removed = 0;
    if (c.size() < 3)
        return removed;
    // The scan starts at the second point and stops before the last, so the contour's two ends are
    // never removed.
    auto at = std::next(c.begin());
    while (at != c.end() && std::next(at) != c.end()) {
        if (!redundantPoint(*std::prev(at), *at, *std::next(at))) {
            ++at;
            continue;
        }
        ++removed;
        // The predecessor is remembered before the erase because erasing from an array invalidates
        // only the iterators from the removed point on. At the contour's start there is no inner
        // point to step back to, and the scan stays on the successor.
        const auto before = std::prev(at);
        at = c.erase(at);
        if (before != c.begin())
            at = before;
    }
    return removed;
}

template <class P> bool oppositeOf(const P& pred, const P& p, const P& succ, int16_t flags) {
    // On each axis the neighbour that differs from p tells where the contour's arm goes. A set bit
    // in the code means the arm goes toward smaller coordinates, or that neither neighbour differs
    // there.
    const int32_t ox = pred[0] != p[0] ? pred[0] : succ[0];
    const int32_t oy = pred[1] != p[1] ? pred[1] : succ[1];
    const int code = (p[0] >= ox ? 1 : 0) + (p[1] >= oy ? 2 : 0);
    // A set flag bit makes the rectangle extend toward smaller coordinates, so all bits differing
    // puts it opposite both arms. With p (0,0) and arms to (5,0) and (0,5) the code is 0: flags 3
    // answer true, flags 0 false.
    return (code ^ flags) == 3;
}

template <class C> bool oppositeQuadrantOf(const C& c, typename C::const_iterator at, int16_t flags) {
    // An end of the contour has only one arm and so no opposite quadrant.
    if (at == c.end() || at == c.begin() || std::next(at) == c.end())
        return false;
    return oppositeOf(*std::prev(at), *at, *std::next(at), flags);
}

// The three points that a rectangle placed at `at` adds (in contour order), and where: after `at` (0)
// or, at the contour's last point, before it (1); -1 where the placement is refused.
template <class P>
int detourOf(const P* pred, const P& at, const P* succ, uint32_t sideX, uint32_t sideY, int16_t flags,
             P points[3]) {
    int v;
    int where;
    // The contour's ends must stay its ends: at the first point the detour goes in behind it, at
    // the last point in front of it. Exactly one neighbour may be null, as the other one is read
    // without a test.
    if (!pred) {
        v = at[0] == (*succ)[0] ? 1 : 0;
        where = 0;
    } else if (!succ) {
        v = (*pred)[0] == at[0] ? 0 : 1;
        where = 1;
    } else {
        // Only an inner point can be refused; at the ends one neighbour gives no quadrant to
        // compare.
        if (oppositeOf(*pred, at, *succ, flags))
            return -1;
        v = (*pred)[0] == at[0] ? 0 : 1;
        where = 0;
    }
    // v is the axis of the step from at to points[2], u that to points[0]. For at (0,0), next
    // point (10,0), sides 4 and 3 and flags 0 this gives (0,3), (4,3), (4,0), and (4,0) lies on
    // the old segment.
    const int u = 1 - v;
    const int32_t extent[2] = {
        static_cast<int32_t>((flags & 1) ? 0u - sideX : sideX),
        static_cast<int32_t>((flags & 2) ? 0u - sideY : sideY),
    };
    points[2] = shiftedPoint(at, v, extent[v]);
    points[1] = shiftedPoint(points[2], u, extent[u]);
    points[0] = shiftedPoint(at, u, extent[u]);
    return where;
}

template <class C>
bool placeRectOf(C& c, typename C::iterator at, uint32_t sideX, uint32_t sideY, int16_t flags) {
    if (at == c.end() || c.size() < 2)
        return false;
    using P = typename C::value_type;
    const P* pred = at == c.begin() ? nullptr : &*std::prev(at);
    const P* succ = std::next(at) == c.end() ? nullptr : &*std::next(at);
    P points[3];
    // The points are worked out before the first insert, since inserting changes the neighbours
    // and, in an array, may move the points that pred and succ refer to.
    const int where = detourOf(pred, *at, succ, sideX, sideY, flags, points);
    if (where < 0)
        return false;
    const auto before = where == 0 ? std::next(at) : at;
    // Inserted from the last to the first, each in front of the one before, so that they end up in
    // contour order.
    const auto atA = c.insert(before, points[2]);
    const auto atB = c.insert(atA, points[1]);
    c.insert(atB, points[0]);
    // The detour can run along existing segments, and simplifying removes the doubled stretches.
    // The point at `at` may go too, so the iterator must not be used after a successful call.
    simplifyOf(c);
    return true;
}

// Number of the corner that equals p, or 8 for none. On a rectangle without width or height the
// lowest matching number wins.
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
    // The order of the three passes decides which contact is reported: a point on a corner
    // anywhere in the outline beats a corner lying on an earlier segment. wrapOutlineAroundRect
    // starts from that point and corner.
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
    // Repeating the first point closes the ring, so every edge is a pair of neighbours. With c1
    // empty the ring stays open; the region tests refuse such input beforehand.
    if (!c1.empty())
        ring.push_back(ringPoint(c1.front()));
}

// The sum over the ring's edges in ring order, walked without building the ring.
template <class C1, class C2> double areaOf(const C1& c1, const C2& c2) {
    double sum = 0.0;
    bool started = false;
    RingPoint last{0, 0};
    auto step = [&](const RingPoint& p) {
        // Each edge adds its X step times the Y of its start, which for axis-parallel edges gives
        // the signed area. (0,3), (4,3) with (4,0), (0,0) gives 4 * 3 = 12; walked the other way
        // round it gives -12.
        if (started)
            sum += static_cast<double>(wrapSub(p.x, last.x)) * static_cast<double>(last.y);
        last = p;
        started = true;
    };
    for (const auto& p : c1)
        step(ringPoint(p));
    for (const auto& p : c2)
        step(ringPoint(p));
    if (!c1.empty())
        step(ringPoint(c1.front()));
    return sum;
}

} // namespace

void flattenContour(FlatContour& flat, const Polyline2d& c) {
    flat.clear();
    flat.reserve(c.size());
    for (const Point2l& p : c)
        flat.push_back(ringPoint(p));
}

bool sameContour(const FlatContour& flat, const Polyline2d& c) {
    // Equal sizes are needed before the loop, which indexes flat by counting the points of c.
    if (flat.size() != c.size())
        return false;
    size_t i = 0;
    for (const Point2l& p : c)
        if (!(ringPoint(p) == flat[i++]))
            return false;
    return true;
}

// ---- Measures ----------------------------------------------------------------------------------------

int32_t polylineNoBreakLength(const Polyline2d& c, int16_t a) {
    return noBreakLengthOf(c, a);
}

int32_t polylineDirLength(const Polyline2d& c, const int16_t& d, bool skipEnds) {
    return dirLengthOf(c, d, skipEnds);
}

std::pair<int32_t, int32_t> polylineDepthRange(const Polyline2d& a, int16_t d, const Polyline2d& b) {
    return depthRangeOf(a, d, b);
}

int32_t polylineReverseLength(const Polyline2d& c, int16_t d) {
    return reverseLengthOf(c, d);
}

ImpasseStats polylineImpasseStats(const Polyline2d& c) {
    return impasseStatsOf(c);
}

namespace {

// Takes the measures one after another, each with its own walk. measureInsertion fills the same
// fields from sums and must match them; the surface is filled only there.
template <class C> LowerMeasures measureLowerOf(const C& lower, const C& upper, int16_t d) {
    LowerMeasures m;
    m.direction = d;
    m.size = lower.size();
    // A contour of fewer than two points has no end segment, so the axes keep their initial
    // values.
    if (lower.size() >= 2) {
        m.firstAxis = segmentAxis(lower.front(), *std::next(lower.begin()));
        m.lastAxis = segmentAxis(*std::prev(lower.end(), 2), lower.back());
    }
    m.noBreak = noBreakLengthOf(lower, d);
    m.depth = depthRangeOf(lower, d, upper);
    m.impasses = impasseStatsOf(lower);
    m.dirLength = dirLengthOf(lower, d, true);
    m.reverse = reverseLengthOf(lower, d);
    return m;
}

} // namespace

LowerMeasures measureLower(const Polyline2d& lower, const Polyline2d& upper, int16_t d) {
    return measureLowerOf(lower, upper, d);
}

LowerMeasures measureLower(const FlatContour& lower, const FlatContour& upper, int16_t d) {
    return measureLowerOf(lower, upper, d);
}

double pointDistance(const Point2l& p, const Point2l& q) {
    const bool sameX = p[0] == q[0], sameY = p[1] == q[1];
    if (sameX && sameY)
        return 0.0;
    const double dx = static_cast<double>(p[0]) - static_cast<double>(q[0]);
    const double dy = static_cast<double>(p[1]) - static_cast<double>(q[1]);
    // Points level on one axis get the plain difference, without squaring and rooting. The
    // differences are taken as doubles and cannot overflow.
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

int simplifyPolyline(Polyline2d& c) {
    return simplifyOf(c);
}

int simplifyPolyline(FlatContour& c) {
    return simplifyOf(c);
}

// Points are moved but never removed, so clamping can leave equal or collinear points behind. The
// upper bound is applied last and wins if the bounds are reversed.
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

bool oppositeQuadrant(const RingPoint& pred, const RingPoint& p, const RingPoint& succ, int16_t flags) {
    return oppositeOf(pred, p, succ, flags);
}

bool placeRectOnContour(Polyline2d& c, Polyline2d::iterator at, uint32_t sideX, uint32_t sideY,
                        int16_t flags) {
    return placeRectOf(c, at, sideX, sideY, flags);
}

bool rectDetour(const RingPoint* pred, const RingPoint& at, const RingPoint* succ, uint32_t sideX,
                uint32_t sideY, int16_t flags, RingPoint points[3], bool& beforeAt) {
    // detourOf reads one neighbour without a test, so a point with none is refused first. On any
    // refusal the three points are left unwritten.
    if (!pred && !succ)
        return false;
    const int where = detourOf(pred, at, succ, sideX, sideY, flags, points);
    beforeAt = where == 1;
    return where >= 0;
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
    // Without a contact the outline is left as it was.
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

// The same search as in wrapOutlineAroundRect, with the place of the contact thrown away. Mere
// touching of a corner counts.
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
    return areaOf(c1, c2);
}

double ringArea(const FlatContour& c1, const FlatContour& c2) {
    return areaOf(c1, c2);
}

// The chord follows the last point of c, so p belongs beside the end of c and q beside its start.
// For c = (0,3), (4,3) the chord (4,0), (0,0) gives 12; with the two swapped the terms cancel to
// 0.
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

bool insideRegion(const RingPoint& lo, const RingPoint& hi, const Ring& ring) {
    // Three tests that cover different cases: every corner inside, no rectangle edge crossing the
    // ring, no ring edge lying within. Corners alone would miss a notch that reaches into the
    // rectangle between them.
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
        // Catches edges that only touch the border. In (0,0)-(10,10) a ring edge (5,0)-(5,10)
        // crosses nothing strictly, but its midpoint (5,5) lies within. An edge on the border
        // itself is allowed.
        if (strictlyWithin(edgeMidpoint(a, b), lo, hi))
            return false;
    }
    return true;
}

} // namespace

bool segmentCrossesRing(const Point2l& a, const Point2l& b, const Ring& ring) {
    return crossesRing(ringPoint(a), ringPoint(b), ring);
}

bool segmentCrossesRing(const Point2l& a, const Point2l& b, const Polyline2d& c1, const Polyline2d& c2) {
    // With either contour empty there is no region, and nothing counts as crossed. This form
    // builds the ring on every call; for many segments against the same contours, build it once
    // and use the form above.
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

bool rectInRegion(const Point2l& lo, const Point2l& hi, const Polyline2d& c1, const Polyline2d& c2) {
    // Without both contours there is no region, so no rectangle is inside.
    if (c1.empty() || c2.empty())
        return false;
    Ring ring;
    contourRing(ring, c1, c2);
    return insideRegion(ringPoint(lo), ringPoint(hi), ring);
}

// ---- The prepared region -----------------------------------------------------------------------------

namespace {

// About this many buckets per key for the key searches.
constexpr size_t bucketsPerKey = 4;

template <class It> int countBetween(It first, It last, int32_t lo, int32_t hi) {
    if (!(lo < hi))
        return 0;
    // Both bounds are left out, repeated values counted each: in 2, 5, 5, 9 between 2 and 9 lie
    // two. Strictness here matches the one in crossing.
    const It from = std::upper_bound(first, last, lo);
    const It to = std::lower_bound(from, last, hi);
    return static_cast<int>(to - from);
}

} // namespace

// Cuts one axis at all span ends and lists for every piece the edges covering it. Cell 2j + 1 is
// key j itself, cell 2j the open interval before it, and the last cell everything behind the last
// key.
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
        // With keys 0, 5, 10 the span (0, 10) takes cells 2 to 4: the interval 0..5, the key 5 and
        // the interval 5..10. The cells of its own end keys are left out, which makes cellOf a
        // strict test.
        return std::pair<size_t, size_t>(2 * a + 2, 2 * b + 1);
    };
    for (const Span& s : spans) {
        const auto [first, last] = cellRange(s);
        // Counts go one place to the right, so the running sum below turns start[c] into the first
        // index of cell c and start[c + 1] into its end.
        for (size_t c = first; c < last; ++c)
            ++start[c + 1];
    }
    for (size_t c = 0; c < cells; ++c)
        start[c + 1] += start[c];
    // Buckets of 2^shift coordinates from the first key, at most about bucketsPerKey per key.
    bucketStart.clear();
    shift = 0;
    if (!keys.empty()) {
        const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(keys.back()) - keys.front());
        const uint64_t wanted = bucketsPerKey * keys.size();
        // Keys 0, 5, 1000 allow 12 buckets; shift 7 is the first with 1000 >> shift below 12 and
        // gives 8 buckets.
        while ((range >> shift) >= wanted)
            ++shift;
        const size_t buckets = static_cast<size_t>(range >> shift) + 1;
        bucketStart.resize(buckets + 1);
        size_t j = 0;
        for (size_t b = 0; b <= buckets; ++b) {
            // Taken in 64 bits, because the start of the bucket behind the last key can pass the
            // 32-bit range.
            const int64_t first = static_cast<int64_t>(keys.front()) + (static_cast<int64_t>(b) << shift);
            while (j < keys.size() && keys[j] < first)
                ++j;
            bucketStart[b] = static_cast<uint32_t>(j);
        }
    }
    // Filled in the order of the other coordinate, every cell comes out sorted.
    std::vector<Span> byOther(spans);
    std::sort(byOther.begin(), byOther.end(), [](const Span& a, const Span& b) { return a.other < b.other; });
    values.assign(start[cells], 0);
    // One write position per cell, moving on from the cell's start. sides, crossings and reach
    // search the cells by halving and depend on the sorted filling.
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (const Span& s : byOther) {
        const auto [first, last] = cellRange(s);
        for (size_t c = first; c < last; ++c)
            values[fill[c]++] = s.other;
    }
}

// Index of the first key not below v, or the number of keys when v lies behind them all. The two
// early returns keep the bucket number in range.
size_t RingIndex::Slabs::keyIndex(int32_t v) const {
    if (keys.empty() || v <= keys.front())
        return 0;
    if (v > keys.back())
        return keys.size();
    const size_t b =
        static_cast<size_t>(static_cast<uint64_t>(static_cast<int64_t>(v) - keys.front()) >> shift);
    size_t j = bucketStart[b];
    // Needs no bound check: v is at most the last key here, so the scan stops there at the latest.
    while (keys[j] < v)
        ++j;
    return j;
}

size_t RingIndex::Slabs::cellOf(int32_t v) const {
    const size_t j = keyIndex(v);
    // With keys 0, 5, 10 the value 5 gives cell 3 and the value 7 cell 4.
    return j < keys.size() && keys[j] == v ? 2 * j + 1 : 2 * j;
}

// The interval on the far side of v (far) or on the near side (else) when v is a key: the edges whose
// half-open span holds v.
size_t RingIndex::Slabs::halfOpenCell(int32_t v, bool far) const {
    const size_t j = keyIndex(v);
    if (j < keys.size() && keys[j] == v)
        return far ? 2 * j : 2 * j + 2;
    return 2 * j;
}

RingIndex::RingIndex(const FlatContour& c1, const FlatContour& c2) {
    Ring ring;
    contourRing(ring, c1, c2);
    // With one contour empty the index still answers counts, but rectInside refuses every
    // rectangle.
    closed_ = !c1.empty() && !c2.empty();
    std::vector<Span> alongX, alongY;
    std::vector<RingPoint> mids;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const RingPoint& a = ring[i];
        const RingPoint& b = ring[i + 1];
        // Edges without length are left out of the spans and the midpoints, as in the direct scan.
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

    // The midpoints are kept in both orders so that midpointsInside can walk whichever range is
    // shorter; the bare coordinates beside them serve its binary searches.
    midByX_ = mids;
    std::sort(midByX_.begin(), midByX_.end(),
              [](const RingPoint& a, const RingPoint& b) { return a.x < b.x; });
    midByY_ = std::move(mids);
    std::sort(midByY_.begin(), midByY_.end(),
              [](const RingPoint& a, const RingPoint& b) { return a.y < b.y; });
    for (const RingPoint& m : midByX_)
        midX_.push_back(m.x);
    for (const RingPoint& m : midByY_)
        midY_.push_back(m.y);
}

RingIndex::Sides RingIndex::sides(const RingPoint& p, int16_t f) const {
    const bool farX = (f & 1) != 0, farY = (f & 2) != 0;
    Sides s;
    {
        const size_t c = alongX_.halfOpenCell(p.x, farX);
        const int32_t *b = alongX_.begin(c), *e = alongX_.end(c);
        const int32_t* at = std::lower_bound(b, e, p.y);
        const int less = static_cast<int>(at - b);
        // Steps past the edges level with p, which belong to the side away from the rectangle. For
        // heights 0, 4, 4, 9 and p.y = 4 a far corner has 1 below and 3 above, a near corner 3
        // below and 1 above.
        while (at != e && *at == p.y)
            ++at;
        s.below = farY ? less : static_cast<int>(at - b);
        s.above = static_cast<int>(e - b) - s.below;
    }
    {
        const size_t c = alongY_.halfOpenCell(p.y, farY);
        const int32_t *b = alongY_.begin(c), *e = alongY_.end(c);
        const int32_t* at = std::lower_bound(b, e, p.x);
        const int less = static_cast<int>(at - b);
        while (at != e && *at == p.x)
            ++at;
        s.left = farX ? less : static_cast<int>(at - b);
        s.right = static_cast<int>(e - b) - s.left;
    }
    return s;
}

RingIndex::Sides RingIndex::sides(const RingPoint& p, int16_t f, std::span<const RingEdge> removed,
                                  std::span<const RingEdge> added) const {
    const bool farX = (f & 1) != 0, farY = (f & 2) != 0;
    // The counts of the indexed ring are corrected edge by edge, so the edits need no new index.
    // Each removed edge must be one of the indexed ring, or its count is taken off without having
    // been added.
    Sides s = sides(p, f);
    for (const RingEdge& e : removed)
        countEdgeSides(s, e.from, e.to, p, farX, farY, -1);
    for (const RingEdge& e : added)
        if (!(e.from == e.to))
            countEdgeSides(s, e.from, e.to, p, farX, farY, 1);
    return s;
}

// Counts the ring edges that a-b crosses strictly. The segment must run along an axis: whatever
// does not keep its X is looked up as a horizontal one at a.y.
int RingIndex::crossings(const RingPoint& a, const RingPoint& b) const {
    if (a == b)
        return 0;
    int n = 0;
    if (a.x == b.x) {
        // cellOf picks the edges whose span holds a.x strictly inside, so an edge that merely ends
        // at the segment's line is not in the cell.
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
    if (!(lo.x < hi.x) || !(lo.y < hi.y))
        return 0;
    const size_t i1 = static_cast<size_t>(std::upper_bound(midX_.begin(), midX_.end(), lo.x) - midX_.begin());
    // Starting this search at i1 keeps i2 from falling below i1, so the unsigned difference
    // further down cannot wrap.
    const size_t i2 =
        static_cast<size_t>(std::lower_bound(midX_.begin() + i1, midX_.end(), hi.x) - midX_.begin());
    const size_t j1 = static_cast<size_t>(std::upper_bound(midY_.begin(), midY_.end(), lo.y) - midY_.begin());
    const size_t j2 =
        static_cast<size_t>(std::lower_bound(midY_.begin() + j1, midY_.end(), hi.y) - midY_.begin());
    int n = 0;
    // Walks the shorter candidate range and tests the other coordinate: with 3 midpoints in the X
    // range and 40 in the Y range only the 3 are looked at. Either way gives the same count.
    if (i2 - i1 <= j2 - j1) {
        for (size_t i = i1; i < i2; ++i)
            if (lo.y < midByX_[i].y && midByX_[i].y < hi.y)
                ++n;
    } else {
        for (size_t j = j1; j < j2; ++j)
            if (lo.x < midByY_[j].x && midByY_[j].x < hi.x)
                ++n;
    }
    return n;
}

// A segment along X from p crosses the edges that do not run along X, stand at p's Y strictly inside
// their Y span and lie strictly inside the segment's X span; along Y the other way round. A slanted
// edge takes its first point's coordinate.
int64_t RingIndex::reach(const RingPoint& p, int axis, bool back) const {
    const int other = 1 - axis;
    const Slabs& slabs = axis == 0 ? alongY_ : alongX_;
    // The largest 64-bit number stands for no obstacle. A segment no longer than the returned
    // distance crosses nothing, since ending on an edge is no crossing.
    int64_t best = std::numeric_limits<int64_t>::max();
    auto consider = [&](int32_t v) {
        const int64_t d = back ? static_cast<int64_t>(p[axis]) - v : static_cast<int64_t>(v) - p[axis];
        if (d > 0 && d < best)
            best = d;
    };
    const size_t c = slabs.cellOf(p[other]);
    const int32_t *b = slabs.begin(c), *e = slabs.end(c);
    // Edges level with p are passed by in both directions: with X values 2, 7, 15 and p at 7 the
    // distance is 8 forward and 5 back.
    if (back) {
        const int32_t* at = std::lower_bound(b, e, p[axis]);
        if (at != b)
            consider(*(at - 1));
    } else {
        const int32_t* at = std::upper_bound(b, e, p[axis]);
        if (at != e)
            consider(*at);
    }
    // Slanted edges sit in no cell and are tried one by one; consider drops those not ahead of p.
    for (const RingEdge& s : slanted_)
        if (strictlyInside(p[other], s.from[other], s.to[other]))
            consider(s.from[axis]);
    return best;
}

bool RingIndex::rectInside(const RingPoint& lo, const RingPoint& hi, std::span<const RingEdge> removed,
                           std::span<const RingEdge> added, int knownCorner, bool knownEdges) const {
    if (!closed_)
        return false;
    // The same three tests as insideRegion, answered from the index with the edits added in.
    // knownCorner names a corner the caller has already found inside; a value outside 0 to 3 skips
    // none.
    for (uint16_t k = 0; k < 4; ++k)
        if (k != knownCorner && !sides(cornerOf(lo, hi, k), static_cast<int16_t>(k), removed, added).inside())
            return false;
    for (uint16_t k : {0, 1, 3, 2}) {
        // knownEdges vouches for the two edges meeting at knownCorner, and only the two others are
        // tested. Passing it without having checked them would let a crossing through.
        if (knownEdges && (k == knownCorner || nextCorner(k) == knownCorner))
            continue;
        const RingPoint a = cornerOf(lo, hi, k), b = cornerOf(lo, hi, nextCorner(k));
        if (a == b)
            continue;
        int n = crossings(a, b);
        // Every removed edge was counted by crossings if it crosses, so it is taken off again.
        // Testing the removed and added edges with the same predicate as the index keeps the total
        // exact.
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
    // One midpoint left within is enough to refuse the rectangle, after the removed edges are
    // taken off and the added ones counted.
    return n == 0;
}

// ---- Measures from sums ------------------------------------------------------------------------------

namespace {

// Within these limits a surface term is at most 2^21 * 2^20 = 2^41, and fewer than 4000 of them
// stay below 2^53. The integer surface thus converts to double exactly and equals the sum that
// areaOf forms in doubles.
constexpr int32_t sumsCoordinateLimit = 1 << 20;
constexpr size_t sumsPointLimit = 4000;
// Points on each side of an insertion that are simplified with it; a second try takes more.
constexpr size_t sumsMargins[2] = {2, 6};
// Room for six base points on each side and eight inserted ones; measureInsertion refuses more
// before it fills its run.
constexpr size_t sumsRunLimit = 2 * 6 + 8;

bool withinSumsLimit(const RingPoint& p) {
    return -sumsCoordinateLimit <= p.x && p.x <= sumsCoordinateLimit && -sumsCoordinateLimit <= p.y &&
           p.y <= sumsCoordinateLimit;
}

// The step of areaOf as an integer, so that running sums can be subtracted without rounding.
int64_t surfaceTerm(const RingPoint& p, const RingPoint& q) {
    return static_cast<int64_t>(wrapSub(q.x, p.x)) * p.y;
}

using DepthRange = std::pair<int32_t, int32_t>;

// Two depth ranges together (all depths are at least 0 here; -1 is none).
DepthRange mergedDepths(const DepthRange& a, const DepthRange& b) {
    return {a.first == -1   ? b.first
            : b.first == -1 ? a.first
                            : std::min(a.first, b.first),
            a.second == -1   ? b.second
            : b.second == -1 ? a.second
                             : std::max(a.second, b.second)};
}

// A point near the insertion and the base point it is (-1 for an inserted one).
struct RunPoint {
    RingPoint p;
    int64_t origin;
};

// simplifyPolyline on the run cut out of the whole contour; false where the whole contour's scan would
// differ: a removal right after a first point that is not the contour's own (the scan would step back
// onto it) or right before such a last point (the scan would go on to it with a new neighbour).
bool simplifyRun(RunPoint* run, size_t& size, bool cutFirst, bool cutLast) {
    size_t at = 1;
    while (at + 1 < size) {
        if (!redundantPoint(run[at - 1].p, run[at].p, run[at + 1].p)) {
            ++at;
            continue;
        }
        // The refusal can leave the run half simplified, so the caller fills it again from the
        // base before it tries the wider margin.
        if ((cutFirst && at == 1) || (cutLast && at + 2 == size))
            return false;
        std::copy(run + at + 1, run + size, run + at);
        --size;
        // Steps back onto the predecessor as simplifyOf does, but never onto the run's first
        // point.
        if (at - 1 != 0)
            at = at - 1;
    }
    return true;
}

void addWindow(int64_t sums[7], const RingPoint& p, const RingPoint& q, const RingPoint& r,
               const RingPoint& s) {
    int32_t w = 0, dp = 0, f = 0;
    if (!impasseWindow(p, q, r, s, w, dp, f))
        return;
    // Slot order: count, width, its square, depth, its square, form, its square. finishImpasses
    // gets them in this order.
    sums[0] += 1;
    sums[1] += w;
    sums[2] += wrapMul(w, w);
    sums[3] += dp;
    sums[4] += wrapMul(dp, dp);
    sums[5] += f;
    sums[6] += wrapMul(f, f);
}

} // namespace

LowerMeasureSums::LowerMeasureSums(const FlatContour& base, const FlatContour& upper, int16_t d)
    : d_(d), base_(base), upper_(upper) {
    const size_t n = base.size();
    // Returning early leaves the sums unprepared and measureInsertion answers false for every
    // insertion.
    if ((d != 0 && d != 1) || n < 3 || n + upper.size() + sumsRunLimit >= sumsPointLimit)
        return;
    for (const FlatContour* c : {&base, &upper})
        for (const RingPoint& p : *c)
            if (!withinSumsLimit(p))
                return;
    // The base must already be simplified. measureInsertion simplifies only around the insertion,
    // and a redundant point further off would stay in and falsify the size and the windows.
    for (size_t k = 1; k + 1 < n; ++k)
        if (redundantPoint(base[k - 1], base[k], base[k + 1]))
            return;
    usable_ = true;

    const int o = 1 - d;
    sense_ = base.front()[o] < base.back()[o] ? -1 : 1;
    // Entry k holds the sum over the segments before point k, so the stretch from point i to point
    // j is the difference of two entries. Points (0,0), (0,3), (5,3) give lengths 0, 3, 8.
    length_.assign(n, 0);
    along_.assign(n, 0);
    backward_.assign(n, 0);
    surface_.assign(n, 0);
    for (size_t k = 0; k + 1 < n; ++k) {
        const RingPoint &p = base[k], &q = base[k + 1];
        const int64_t len = segmentLength(p, q);
        const int64_t move = sense_ * (static_cast<int64_t>(q[o]) - p[o]);
        length_[k + 1] = length_[k] + len;
        along_[k + 1] = along_[k] + (segmentAxis(p, q) == d ? len : 0);
        backward_[k + 1] = backward_[k] + (move > 0 ? move : 0);
        surface_[k + 1] = surface_[k] + surfaceTerm(p, q);
    }
    // The ring's way back, from the base's last point through the upper contour to the base's
    // first point. An insertion between the ends does not touch it.
    RingPoint last = base.back();
    for (const RingPoint& p : upper) {
        closing_ += surfaceTerm(last, p);
        last = p;
    }
    closing_ += surfaceTerm(last, base.front());

    // Entry k sums the first k windows, of which there are n - 3.
    windows_.assign(n - 2, WindowSums());
    for (size_t k = 0; k + 3 < n; ++k) {
        windows_[k + 1] = windows_[k];
        addWindow(windows_[k + 1].v, base[k], base[k + 1], base[k + 2], base[k + 3]);
    }

    std::vector<DepthRange> depths(n, DepthRange(-1, -1));
    for (size_t k = 0; k < n; ++k)
        foldPointDepth(base[k], d, upper, depths[k].first, depths[k].second);
    // Minimum and maximum cannot be subtracted like sums, so ranges are merged from both sides.
    // depthBefore_[k] covers points 1 to k - 1 and depthFrom_[k] points k to n - 2; the two end
    // points are left out because measureInsertion may have to skip them.
    depthBefore_.assign(n + 1, DepthRange(-1, -1));
    for (size_t k = 1; k < n; ++k)
        depthBefore_[k + 1] = mergedDepths(depthBefore_[k], depths[k]);
    depthFrom_.assign(n + 1, DepthRange(-1, -1));
    for (size_t k = n - 1; k-- > 0;)
        depthFrom_[k] = mergedDepths(depths[k], depthFrom_[k + 1]);
    pointDepth_ = std::move(depths);
}

bool LowerMeasureSums::measureInsertion(size_t before, std::span<const RingPoint> inserted,
                                        LowerMeasures& m) const {
    const size_t n = base_.size();
    // The points go in between base points before - 1 and before, so the contour's ends stay. All
    // refusals come before the first write to m, so false leaves it unchanged.
    if (!usable_ || before == 0 || before >= n || inserted.size() > sumsRunLimit - 2 * sumsMargins[1])
        return false;

    // The run: the inserted points with some base points on each side, simplified; the contour is the
    // base before the run, the run, the base after it.
    RunPoint run[sumsRunLimit];
    size_t size = 0, from = 0, to = 0;
    bool simplified = false;
    for (const size_t margin : sumsMargins) {
        // With margin 2 and before = 5 the run is base points 3 and 4, the inserted ones, then 5
        // and 6, with from = 3 and to = 7. Near the contour's ends the run is shorter.
        from = before > margin ? before - margin : 0;
        to = std::min(n, before + margin);
        size = 0;
        for (size_t k = from; k < before; ++k)
            run[size++] = {base_[k], static_cast<int64_t>(k)};
        for (const RingPoint& p : inserted)
            run[size++] = {p, -1};
        for (size_t k = before; k < to; ++k)
            run[size++] = {base_[k], static_cast<int64_t>(k)};
        // A side counts as cut only when base points remain beyond it; at the contour's own end
        // simplifying may go right up to the end point.
        if (simplifyRun(run, size, from > 0, to < n)) {
            simplified = true;
            break;
        }
    }
    if (!simplified)
        return false;
    for (size_t t = 0; t < size; ++t)
        if (!withinSumsLimit(run[t].p))
            return false;
    // Short results are declined: impasseStatsOf treats up to three points differently, and the
    // end segments below are taken off as two separate ones.
    const size_t total = from + size + (n - to);
    if (total < 5)
        return false;
    auto pointAtIndex = [&](size_t k) -> const RingPoint& {
        if (k < from)
            return base_[k];
        if (k < from + size)
            return run[k - from].p;
        return base_[to + (k - from - size)];
    };

    // Segments: the base's up to the run's first point, the run's own, the base's from the run's last.
    int64_t length = length_[from] + length_[n - 1] - length_[to - 1];
    // simplifyRun keeps the run's first and last points, which are base points from and to - 1.
    // The base's sums therefore join the run's own segments without a gap or an overlap.
    int64_t along = along_[from] + along_[n - 1] - along_[to - 1];
    int64_t backward = backward_[from] + backward_[n - 1] - backward_[to - 1];
    int64_t surface = surface_[from] + surface_[n - 1] - surface_[to - 1] + closing_;
    const int o = 1 - d_;
    for (size_t t = 0; t + 1 < size; ++t) {
        const RingPoint &p = run[t].p, &q = run[t + 1].p;
        const int64_t len = segmentLength(p, q);
        // The sense taken from the base still holds, because an insertion never moves the
        // contour's ends.
        const int64_t move = sense_ * (static_cast<int64_t>(q[o]) - p[o]);
        length += len;
        along += segmentAxis(p, q) == d_ ? len : 0;
        backward += move > 0 ? move : 0;
        surface += surfaceTerm(p, q);
    }
    const RingPoint &first = pointAtIndex(0), &second = pointAtIndex(1);
    const RingPoint &beforeLast = pointAtIndex(total - 2), &last = pointAtIndex(total - 1);
    m.direction = d_;
    m.size = total;
    m.firstAxis = segmentAxis(first, second);
    m.lastAxis = segmentAxis(beforeLast, last);
    // Only end segments along d are taken off, which serves both measures: noBreakLengthOf leaves
    // out just those, and dirLengthOf counts no others at the ends anyway.
    const int64_t ends = (m.firstAxis == d_ ? segmentLength(first, second) : 0) +
                         (m.lastAxis == d_ ? segmentLength(beforeLast, last) : 0);
    m.noBreak = narrowed(length - ends);
    m.dirLength = narrowed(along - ends);
    m.reverse = narrowed(backward);
    m.surface = static_cast<double>(surface);

    // Depths: the base's points by their ranges, the inserted ones measured; an end point is left out
    // when its segment runs along d.
    const bool skipFirst = m.firstAxis == d_, skipLast = m.lastAxis == d_;
    DepthRange depth(-1, -1);
    if (from > 0) {
        if (!skipFirst)
            depth = mergedDepths(depth, pointDepth_[0]);
        depth = mergedDepths(depth, depthBefore_[from]);
    }
    for (size_t t = 0; t < size; ++t) {
        const size_t k = from + t;
        if ((k == 0 && skipFirst) || (k == total - 1 && skipLast))
            continue;
        DepthRange own(-1, -1);
        // A base point keeps its prepared range, since the upper contour has not changed; only
        // inserted points are measured against it.
        if (run[t].origin >= 0)
            own = pointDepth_[static_cast<size_t>(run[t].origin)];
        else
            foldPointDepth(run[t].p, d_, upper_, own.first, own.second);
        depth = mergedDepths(depth, own);
    }
    if (to < n) {
        depth = mergedDepths(depth, depthFrom_[to]);
        if (!skipLast)
            depth = mergedDepths(depth, pointDepth_[n - 1]);
    }
    m.depth = depth;

    // Dead ends: the base's windows before and after the run, the windows that reach into it measured.
    int64_t sums[7] = {0, 0, 0, 0, 0, 0, 0};
    // Windows starting at points 0 to from - 3 reach at most the run's first point, itself a base
    // point, so their prepared sums still hold.
    const size_t headWindows = from >= 2 ? from - 2 : 0;
    for (int v = 0; v < 7; ++v)
        sums[v] = windows_[headWindows].v[v];
    // Likewise the windows from point to - 1 on begin with the run's last point. They exist only
    // if two or more base points follow point to.
    if (to + 2 < n)
        for (int v = 0; v < 7; ++v)
            sums[v] += windows_[n - 3].v[v] - windows_[to - 1].v[v];
    RingPoint near[sumsRunLimit + 4];
    size_t nearSize = 0;
    // Two base points on each side of the run are just enough for the windows left over. A third
    // would count a window already in the prepared sums a second time.
    for (size_t k = from >= 2 ? from - 2 : 0; k < from; ++k)
        near[nearSize++] = base_[k];
    for (size_t t = 0; t < size; ++t)
        near[nearSize++] = run[t].p;
    for (size_t k = to; k < std::min(n, to + 2); ++k)
        near[nearSize++] = base_[k];
    for (size_t t = 0; t + 3 < nearSize; ++t)
        addWindow(sums, near[t], near[t + 1], near[t + 2], near[t + 3]);
    m.impasses = ImpasseStats();
    finishImpasses(m.impasses, static_cast<double>(sums[0]), static_cast<double>(sums[1]),
                   static_cast<double>(sums[2]), static_cast<double>(sums[3]), static_cast<double>(sums[4]),
                   static_cast<double>(sums[5]), static_cast<double>(sums[6]), first, last);
    return true;
}

} // namespace ZEFA::KBX

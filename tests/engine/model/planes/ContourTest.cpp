/*
 * Checks the geometry of contours made of axis-parallel segments: measuring them, editing them,
 * and testing rectangles against a region that two contours enclose. The measuring functions take
 * an axis number, and segments along that axis are often left out at the ends of a contour. The
 * editing functions change the contour in place and leave it untouched when they refuse. The
 * region tests build on one another, from crossing segments through points in the ring to whole
 * rectangles.
 */
#include "engine/model/geometry/Contour.h"
#include "support/PlaneFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

const Polyline2d staircase = contour({{0, 0}, {0, 500}, {1200, 500}, {1200, 800}, {2400, 800}, {2400, 0}});
// A single dip, from X = 1000 to 1600 and from Y = 800 down to 200, so it is 600 wide and 600
// deep.
const Polyline2d uShape =
    contour({{0, 800}, {1000, 800}, {1000, 200}, {1600, 200}, {1600, 800}, {3000, 800}});

TEST(ContourMeasureTest, LengthsOfAStaircase) {
    // 2700 is 1200 + 300 + 1200: the first and last segments run along axis 1 and are left out.
    // With 3, which is no axis of the plane, all five segments count.
    EXPECT_EQ(polylineNoBreakLength(staircase, 1), 2700);
    EXPECT_EQ(polylineNoBreakLength(staircase, 3), 500 + 1200 + 300 + 1200 + 800);
    // All movement along Y: 500 + 300 + 800. With the flag set, the two end segments drop out and
    // only the middle 300 is left.
    EXPECT_EQ(polylineDirLength(staircase, 1, false), 1600);
    EXPECT_EQ(polylineDirLength(staircase, 1, true), 300);
    EXPECT_EQ(polylineDirLength(staircase, 0, false), 2400);
}

TEST(ContourMeasureTest, TwoPointsAndFewer) {
    const Polyline2d alongX = contour({{100, 50}, {900, 50}});
    // A line along X counts for axis 1 but is itself an end segment along axis 0, so nothing is
    // left there. With 3 a two-point line gives 0, unlike the staircase above.
    EXPECT_EQ(polylineNoBreakLength(alongX, 1), 800);
    EXPECT_EQ(polylineNoBreakLength(alongX, 0), 0);
    EXPECT_EQ(polylineNoBreakLength(alongX, 3), 0);
    const Polyline2d one = contour({{5, 5}});
    EXPECT_EQ(polylineNoBreakLength(one, 1), 0);
    EXPECT_EQ(polylineDirLength(one, 1, false), 0);
    EXPECT_EQ(polylineReverseLength(one, 0), 0);
}

TEST(ContourMeasureTest, DepthRangeTakesEverySpanningSegment) {
    const Polyline2d front = contour({{0, 0}, {0, 1000}});
    const Polyline2d far = contour({{3000, 1000}, {3000, 400}, {2000, 400}, {2000, 0}});
    // Seen from X = 0, the far contour stands at 3000 for Y above 400 and at 2000 below it. The
    // pair holds the smallest and the largest distance, and (-1, -1) means that no segment lies
    // opposite.
    EXPECT_EQ(polylineDepthRange(front, 0, far), std::make_pair(2000, 3000));
    EXPECT_EQ(polylineDepthRange(front, 0, Polyline2d()), std::make_pair(-1, -1));
    EXPECT_EQ(polylineDepthRange(front, 0, contour({{3000, 5000}, {3000, 4000}})), std::make_pair(-1, -1));
    // The end points of a contour whose end segments run along the depth axis are not used.
    const Polyline2d hooked = contour({{-500, 0}, {0, 0}, {0, 1000}, {-500, 1000}});
    // If the ends at X = -500 were used, they would add distances of 2500 and 3500.
    EXPECT_EQ(polylineDepthRange(hooked, 0, far), std::make_pair(2000, 3000));
}

TEST(ContourMeasureTest, ReverseLengthCountsMovesAgainstTheOverallSense) {
    const Polyline2d c = contour({{0, 0}, {0, 500}, {300, 500}, {300, 200}, {600, 200}, {600, 900}});
    // Y runs 0, 500, 200, 900. It rises overall, so only the drop from 500 to 200 goes against the
    // sense.
    EXPECT_EQ(polylineReverseLength(c, 0), 300);
    // First and last point level: the moves towards larger coordinates count.
    EXPECT_EQ(polylineReverseLength(contour({{0, 0}, {0, 400}, {100, 400}, {100, 0}}), 0), 400);
}

TEST(ContourMeasureTest, ImpasseStatistics) {
    const ImpasseStats u = polylineImpasseStats(uShape);
    // The form is depth minus width, here 600 - 600 = 0, and with a single dip nothing can spread.
    EXPECT_DOUBLE_EQ(u.meanWidth, 600);
    EXPECT_DOUBLE_EQ(u.meanDepth, 600);
    EXPECT_DOUBLE_EQ(u.meanForm, 0);
    EXPECT_DOUBLE_EQ(u.widthDispersion, 0);
    EXPECT_DOUBLE_EQ(u.depthDispersion, 0);
    EXPECT_DOUBLE_EQ(u.formDispersion, 0);

    // Without any dip the width is the whole extent, 400, and the points in between make no
    // difference.
    const ImpasseStats straight = polylineImpasseStats(contour({{0, 0}, {100, 0}, {250, 0}, {400, 0}}));
    EXPECT_DOUBLE_EQ(straight.meanWidth, 400);
    EXPECT_DOUBLE_EQ(straight.meanDepth, 0);

    // Two dips and the bump between them: (width, depth) (200, 400), (200, 200) and (600, 200).
    const ImpasseStats three = polylineImpasseStats(contour({{0, 800},
                                                             {100, 800},
                                                             {100, 400},
                                                             {300, 400},
                                                             {300, 800},
                                                             {500, 800},
                                                             {500, 600},
                                                             {1100, 600},
                                                             {1100, 800}}));
    // The spread is the root of the mean square minus the squared mean, divided by the full count
    // and not by one less. For the widths 200, 200 and 600 that is a mean of about 333.3 and a
    // spread of about 188.6. The numbers are computed here because the comparison allows only a
    // few units in the last place. The bump has sides of 400 and 200, and the shorter one counts
    // as its depth.
    auto meanAndSpread = [](std::vector<double> v) {
        double sum = 0, squares = 0;
        for (double x : v)
            sum += x, squares += x * x;
        const double mean = sum / v.size();
        return std::make_pair(mean, std::sqrt(squares / v.size() - mean * mean));
    };
    const auto width = meanAndSpread({200, 200, 600}), depth = meanAndSpread({400, 200, 200}),
               form = meanAndSpread({200, 0, -400});
    EXPECT_DOUBLE_EQ(three.meanWidth, width.first);
    EXPECT_DOUBLE_EQ(three.widthDispersion, width.second);
    EXPECT_DOUBLE_EQ(three.meanDepth, depth.first);
    EXPECT_DOUBLE_EQ(three.depthDispersion, depth.second);
    EXPECT_DOUBLE_EQ(three.meanForm, form.first);
    EXPECT_DOUBLE_EQ(three.formDispersion, form.second);

    // One bend makes neither a dip nor a bump. The width is the extent of 700 along Y, not the
    // total length of 750.
    EXPECT_DOUBLE_EQ(polylineImpasseStats(contour({{0, 0}, {0, 700}, {50, 700}})).meanWidth, 700);
}

TEST(ContourEditTest, SplitInsertsTheProjectionTwice) {
    Polyline2d c = contour({{0, 0}, {0, 1000}, {500, 1000}});
    // With axis 0 the point is carried along X onto the contour, so its own X of 3000 plays no
    // part. The result points at the first of the two new points.
    const auto at = splitContourAt(c, 0, Point2l(3000, 400));
    ASSERT_NE(at, c.end());
    EXPECT_EQ(std::distance(c.begin(), at), 1);
    EXPECT_EQ(pointsOf(c), (XYs{{0, 0}, {0, 400}, {0, 400}, {0, 1000}, {500, 1000}}));

    // An end coordinate, or a segment that falls through the value, gives nothing.
    for (const Polyline2d& source : {contour({{0, 0}, {0, 400}}), contour({{0, 1000}, {0, 0}})}) {
        Polyline2d copy = source;
        EXPECT_EQ(splitContourAt(copy, 0, Point2l(7, 400)), copy.end());
        EXPECT_EQ(pointsOf(copy), pointsOf(source));
    }
}

TEST(ContourEditTest, PlacingARectangleDetoursAroundIt) {
    // The worked case: an inner corner, the box towards smaller X.
    Polyline2d skyline = contour({{0, 0}, {1000, 0}, {1000, 500}});
    // Quadrant bit 0 turns the box towards smaller X and bit 1 towards smaller Y. From the corner
    // (1000, 0), quadrant 1 spans X 600 to 1000 and Y 0 to 200; the corner itself is replaced by
    // the three other corners of the box.
    EXPECT_TRUE(placeRectOnContour(skyline, std::next(skyline.begin()), 400, 200, 1));
    EXPECT_EQ(pointsOf(skyline), (XYs{{0, 0}, {600, 0}, {600, 200}, {1000, 200}, {1000, 500}}));

    // At the first point the new points follow it; at the last they come before it.
    Polyline2d first = contour({{0, 0}, {0, 2400}});
    EXPECT_TRUE(placeRectOnContour(first, first.begin(), 1000, 800, 0));
    EXPECT_EQ(pointsOf(first), (XYs{{0, 0}, {1000, 0}, {1000, 800}, {0, 800}, {0, 2400}}));
    Polyline2d last = contour({{0, 0}, {0, 1000}});
    // Quadrant 2 points to larger X and smaller Y, so the detour leaves the line at 1000 - 300 =
    // 700 and ends on the old last point.
    EXPECT_TRUE(placeRectOnContour(last, std::prev(last.end()), 400, 300, 2));
    EXPECT_EQ(pointsOf(last), (XYs{{0, 0}, {0, 700}, {400, 700}, {400, 1000}, {0, 1000}}));

    // The quadrant opposite the corner's neighbours, and the end, are refused without a change.
    Polyline2d corner = contour({{0, 0}, {1000, 0}, {1000, 500}});
    // The neighbours lie towards smaller X and larger Y, so quadrant 2 faces away from both and
    // the contour has no segment there to detour from.
    EXPECT_FALSE(placeRectOnContour(corner, std::next(corner.begin()), 400, 200, 2));
    EXPECT_FALSE(placeRectOnContour(corner, corner.end(), 400, 200, 1));
    EXPECT_EQ(pointsOf(corner), (XYs{{0, 0}, {1000, 0}, {1000, 500}}));
}

TEST(ContourEditTest, SimplifyKeepsTheEnds) {
    Polyline2d spike = contour({{0, 0}, {0, 500}, {0, 200}, {800, 200}});
    // The way up to 500 and back to 200 lies on one line, so its tip goes. The result is the
    // number of points removed.
    EXPECT_EQ(simplifyPolyline(spike), 1);
    EXPECT_EQ(pointsOf(spike), (XYs{{0, 0}, {0, 200}, {800, 200}}));

    Polyline2d repeats = contour({{0, 0}, {0, 0}, {0, 300}, {0, 600}, {400, 600}, {400, 600}});
    // Three points go: the repeated start, (0, 300) in the middle of a straight run, and the
    // repeated end.
    EXPECT_EQ(simplifyPolyline(repeats), 3);
    EXPECT_EQ(pointsOf(repeats), (XYs{{0, 0}, {0, 600}, {400, 600}}));

    Polyline2d pair = contour({{3, 3}, {3, 3}});
    // Both points are ends, so they stay although they are equal.
    EXPECT_EQ(simplifyPolyline(pair), 0);
    EXPECT_EQ(pair.size(), 2u);
}

TEST(ContourEditTest, ClampMovesOnlyY) {
    Polyline2d c = contour({{-5, -100}, {10, 50}, {20, 900}});
    clampPolylineY(c, 0, 800);
    EXPECT_EQ(pointsOf(c), (XYs{{-5, 0}, {10, 50}, {20, 800}}));
}

TEST(ContourEditTest, WrappingTheOutlineAroundATouchingRectangle) {
    // Sharing a corner: the loop closes on it and the duplicate goes.
    Polyline2d atCorner = contour({{0, 0}, {0, 2400}});
    // The detour goes round the three free corners and returns to the outline at (0, 800). The
    // shared corner (0, 0) appears once only.
    EXPECT_TRUE(wrapOutlineAroundRect(atCorner, Point2l(0, 0), Point2l(1000, 800)));
    EXPECT_EQ(pointsOf(atCorner), (XYs{{0, 0}, {1000, 0}, {1000, 800}, {0, 800}, {0, 2400}}));
    // A corner inside a segment.
    Polyline2d inside = contour({{0, 0}, {0, 2400}});
    // The outline is opened at (0, 500) and joined again at (0, 1300); the stretch along the
    // rectangle's left side is replaced by the way around it.
    EXPECT_TRUE(wrapOutlineAroundRect(inside, Point2l(0, 500), Point2l(1000, 1300)));
    EXPECT_EQ(pointsOf(inside), (XYs{{0, 0}, {0, 500}, {1000, 500}, {1000, 1300}, {0, 1300}, {0, 2400}}));
    // Apart from the outline: nothing changes.
    Polyline2d apart = contour({{0, 0}, {0, 2400}});
    // The rectangle starts at X = 10, so it neither touches the outline nor shares a corner with
    // it.
    EXPECT_FALSE(wrapOutlineAroundRect(apart, Point2l(10, 500), Point2l(1000, 1300)));
    EXPECT_EQ(pointsOf(apart), (XYs{{0, 0}, {0, 2400}}));
}

// The region [0, 1000] x [0, 600], its ring running counterclockwise.
const Polyline2d bottomSide = contour({{0, 0}, {1000, 0}});
const Polyline2d topSide = contour({{1000, 600}, {0, 600}});

TEST(RegionTest, RingAreaIsSigned) {
    // The sign tells the direction: this counterclockwise ring gives minus 1000 * 600, and the
    // same region run the other way gives plus. chordArea closes the contour with two given points
    // instead of a second contour.
    EXPECT_DOUBLE_EQ(ringArea(bottomSide, topSide), -600000);
    EXPECT_DOUBLE_EQ(ringArea(contour({{0, 600}, {1000, 600}}), contour({{1000, 0}, {0, 0}})), 600000);
    EXPECT_DOUBLE_EQ(chordArea(contour({{0, 600}, {1000, 600}}), Point2l(1000, 0), Point2l(0, 0)), 600000);
}

TEST(RegionTest, RectanglesInTheRegion) {
    // A rectangle that fills the region exactly is inside, so edges lying on the ring are allowed.
    // The next one reaches X = 1200 and sticks out.
    EXPECT_TRUE(rectInRegion(Point2l(0, 0), Point2l(1000, 600), bottomSide, topSide));
    EXPECT_FALSE(rectInRegion(Point2l(800, 0), Point2l(1200, 400), bottomSide, topSide));
    EXPECT_FALSE(pointInRing(Point2l(1200, 0), 1, bottomSide, topSide));
    // With one side empty there is no region to lie in, so even a small rectangle fails.
    EXPECT_FALSE(rectInRegion(Point2l(0, 0), Point2l(10, 10), bottomSide, Polyline2d()));

    // A notch from the top: every corner of the rectangle is inside, its edges cross the notch.
    const Polyline2d notched =
        contour({{1000, 600}, {600, 600}, {600, 300}, {400, 300}, {400, 600}, {0, 600}});
    EXPECT_TRUE(pointInRing(Point2l(300, 350), 0, bottomSide, notched));
    EXPECT_TRUE(pointInRing(Point2l(700, 450), 3, bottomSide, notched));
    // At Y = 350 the segment passes through both walls of the notch, at X = 400 and X = 600.
    // Corner tests alone would miss this.
    EXPECT_TRUE(segmentCrossesRing(Point2l(300, 350), Point2l(700, 350), bottomSide, notched));
    EXPECT_FALSE(rectInRegion(Point2l(300, 350), Point2l(700, 450), bottomSide, notched));

    // A wall of no thickness entering between two corners is found by its midpoint.
    const Polyline2d walled = contour({{1000, 600}, {600, 600}, {600, 300}, {600, 600}, {0, 600}});
    // The bottom edge at Y = 200 passes below the wall's tip at 300, and the top edge meets the
    // wall only at its foot, (600, 600). So neither the corners nor the edges reveal it, although
    // it reaches into the rectangle.
    const Point2l lo(300, 200), hi(900, 600);
    for (uint16_t k = 0; k < 4; ++k)
        EXPECT_TRUE(pointInRing(rectCorner(lo, hi, k), static_cast<int16_t>(k), bottomSide, walled)) << k;
    // The pairs walk round the rectangle edge by edge; corners are numbered by bits, so 0 - 3 and
    // 1 - 2 would be diagonals.
    for (auto [a, b] : {std::pair{0, 1}, std::pair{1, 3}, std::pair{3, 2}, std::pair{2, 0}})
        EXPECT_FALSE(segmentCrossesRing(rectCorner(lo, hi, a), rectCorner(lo, hi, b), bottomSide, walled));
    EXPECT_FALSE(rectInRegion(lo, hi, bottomSide, walled));

    EXPECT_FALSE(segmentCrossesRing(Point2l(5, 5), Point2l(5, 5), bottomSide, topSide));
    // The segment would pass the left side at X = 0, but with one contour empty there is no ring
    // to cross.
    EXPECT_FALSE(segmentCrossesRing(Point2l(-5, 300), Point2l(500, 300), Polyline2d(), topSide));
}

TEST(RegionTest, SegmentsCrossOnlyProperly) {
    // Only a crossing inside both segments counts, here at (4, 5). The cases after it touch with
    // an end point of either segment or run along the same line, which lets rectangles lie against
    // the boundary.
    EXPECT_TRUE(segmentsCross(Point2l(0, 5), Point2l(10, 5), Point2l(4, 0), Point2l(4, 10)));
    EXPECT_FALSE(segmentsCross(Point2l(0, 5), Point2l(10, 5), Point2l(4, 5), Point2l(4, 10)));
    EXPECT_FALSE(segmentsCross(Point2l(0, 5), Point2l(10, 5), Point2l(10, 0), Point2l(10, 10)));
    EXPECT_FALSE(segmentsCross(Point2l(0, 5), Point2l(10, 5), Point2l(2, 5), Point2l(8, 5)));
}

TEST(RegionTest, DistancesOfPoints) {
    EXPECT_EQ(pointDistance(Point2l(3, 4), Point2l(3, 4)), 0.0);
    // The exact comparison of doubles works because these distances are whole numbers: 4 + 6 = 10
    // along one axis, and a 3-4-5 triangle scaled by 100.
    EXPECT_EQ(pointDistance(Point2l(3, 4), Point2l(3, -6)), 10.0);
    EXPECT_EQ(pointDistance(Point2l(0, 0), Point2l(300, 400)), 500.0);
}

} // namespace

/*
 * Checks that quick answers about a region agree with those obtained by building or scanning it in
 * full. Random staircases with fixed seeds supply the regions. Measures of an inserted detour are
 * compared with a rebuilt contour, ring queries with plain scans, and trial placements with the
 * branches that the area itself creates. Counters at the end of two tests make sure that enough
 * cases were really compared, since declined or refused ones contribute little.
 */
#include "engine/model/planes/PlacementTrials.h"
#include "engine/model/planes/BoxedPackVol2dImpl.h"
#include "engine/model/planes/Item2dImpl.h"
#include "framework/util/Random.h"
#include "support/PlaneFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Both ends are included, and `hi` must not be below `lo`: trialDraw(-3, 65) picks one of 65 + 3 +
// 1 = 69 values.
int32_t trialDraw(int32_t lo, int32_t hi) {
    return lo + static_cast<int32_t>(randomNext() % static_cast<uint32_t>(hi - lo + 1));
}

// A staircase of `steps` moves on a small grid, so that points, edges and rectangles often coincide:
// moves along `along` by 0 to 15 (repeated points too), and across it to a random level in [lo, hi].
Polyline2d trialStairs(int steps, int along, int32_t start, int32_t sense, int32_t lo, int32_t hi) {
    Polyline2d c;
    Point2l p;
    p[along] = start;
    p[1 - along] = trialDraw(lo, hi);
    c.push_back(p);
    // Even moves go along the axis and odd ones across it, so successive points differ in one
    // coordinate at most and the edges stay axis-parallel.
    for (int s = 0; s < steps; ++s) {
        if (s % 2 == 0)
            p[along] += sense * trialDraw(0, 15);
        else
            p[1 - along] = trialDraw(lo, hi);
        c.push_back(p);
    }
    return c;
}

// A region between a lower staircase near the low side and an upper one near the high side, filled
// along `direction` and running clockwise; sometimes the upper contour is shifted so that the ring
// closes with slanted edges.
void trialRegion(Polyline2d& lower, Polyline2d& upper, uint16_t direction) {
    // For direction 0 the lower contour climbs from Y = 0 and the upper one comes back down; for
    // direction 1 the lower contour runs from X = 60 towards smaller X. The levels, 0 to 25 below
    // and 30 to 60 above, keep the two from meeting.
    const int across = 1 - direction;
    const int32_t sense = direction == 0 ? 1 : -1;
    lower = trialStairs(trialDraw(1, 14), across, direction == 0 ? 0 : 60, sense, 0, 25);
    upper = trialStairs(trialDraw(1, 8), across, lower.back()[across], -sense, 30, 60);
    if (randomNext() % 4 == 0)
        for (Point2l& p : upper)
            p[across] += 3;
}

FlatContour flatOf(const Polyline2d& c) {
    FlatContour flat;
    flattenContour(flat, c);
    return flat;
}

// Compares floating-point values exactly, so even a rounding difference between the two ways of
// measuring counts as a failure.
void expectSameMeasures(const LowerMeasures& a, const LowerMeasures& b) {
    EXPECT_EQ(a.direction, b.direction);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.firstAxis, b.firstAxis);
    EXPECT_EQ(a.lastAxis, b.lastAxis);
    EXPECT_EQ(a.noBreak, b.noBreak);
    EXPECT_EQ(a.depth, b.depth);
    EXPECT_EQ(a.dirLength, b.dirLength);
    EXPECT_EQ(a.reverse, b.reverse);
    EXPECT_EQ(a.surface, b.surface);
    const ImpasseStats &s = a.impasses, &t = b.impasses;
    EXPECT_TRUE(s.meanWidth == t.meanWidth && s.widthDispersion == t.widthDispersion &&
                s.meanDepth == t.meanDepth && s.depthDispersion == t.depthDispersion &&
                s.meanForm == t.meanForm && s.formDispersion == t.formDispersion);
}

TEST(LowerMeasureSumsTest, MeasureAsTheWholeContour) {
    randomSeed(17);
    int answered = 0;
    for (int round = 0; round < 200; ++round) {
        const int16_t d = static_cast<int16_t>(round % 2);
        Polyline2d lower, upper;
        trialRegion(lower, upper, static_cast<uint16_t>(d));
        simplifyPolyline(lower);
        const FlatContour base = flatOf(lower), top = flatOf(upper);
        // The sums are prepared once for a base contour and then asked about many insertions, none
        // of which changes the base.
        const LowerMeasureSums sums(base, top, d);
        for (int probe = 0; probe < 20 && base.size() >= 2; ++probe) {
            // A few points near a base point, as a placement or a split and placement put in.
            const size_t before = 1 + randomNext() % (base.size() - 1);
            // `before` runs from 1 to size - 1, so insertions fall between two existing points and
            // both ends of the contour stay. The reference point is one of the two neighbours of
            // the gap.
            const RingPoint& near = base[before - randomNext() % 2];
            std::vector<RingPoint> inserted;
            for (int k = 0, count = probe % 2 ? 3 : 5; k < count; ++k)
                inserted.push_back({near.x + trialDraw(-1, 1) * trialDraw(0, 12),
                                    near.y + trialDraw(-1, 1) * trialDraw(0, 12)});
            // The reference does the work in full: insert the points, drop redundant ones, and
            // measure the whole contour.
            FlatContour whole = base;
            whole.insert(whole.begin() + static_cast<long>(before), inserted.begin(), inserted.end());
            simplifyPolyline(whole);
            LowerMeasures expected = measureLower(whole, top, d);
            expected.surface = ringArea(whole, top);
            LowerMeasures m;
            // The sums may decline an insertion, and then there is nothing to compare. The count
            // at the end, more than 1500 of at most 4000 probes, keeps declining from becoming the
            // usual answer.
            if (!sums.measureInsertion(before, inserted, m))
                continue;
            ++answered;
            expectSameMeasures(m, expected);
        }
    }
    EXPECT_GT(answered, 1500);
}

TEST(RingIndexTest, AnswersAsTheScansOfTheRing) {
    randomSeed(11);
    for (int round = 0; round < 150; ++round) {
        Polyline2d lower, upper;
        trialRegion(lower, upper, static_cast<uint16_t>(round % 2));
        const FlatContour flatLower = flatOf(lower), flatUpper = flatOf(upper);
        const RingIndex index(flatLower, flatUpper);
        Ring ring;
        contourRing(ring, lower, upper);
        for (int probe = 0; probe < 40; ++probe) {
            const Point2l p(trialDraw(-3, 65), trialDraw(-3, 65));
            const RingPoint rp{p[0], p[1]};
            const int16_t f = static_cast<int16_t>(probe % 4);
            ASSERT_EQ(index.sides(rp, f).inside(), pointInRing(p, f, ring)) << round << " " << probe;

            const int axis = probe % 2;
            const int32_t length = trialDraw(1, 40);
            const bool back = probe % 3 == 0;
            const Point2l q = p.shifted(static_cast<uint16_t>(axis), back ? -length : length);
            ASSERT_EQ(index.crossings(rp, {q[0], q[1]}) > 0, segmentCrossesRing(p, q, ring)) << round;
            // reach() gives the free distance from the point, and the comparison is strict: an
            // obstacle exactly at the segment's end, say 12 away for a length of 12, is not a
            // crossing.
            ASSERT_EQ(index.reach(rp, axis, back) < length, segmentCrossesRing(p, q, ring)) << round;

            const Point2l hi(p[0] + trialDraw(0, 40), p[1] + trialDraw(0, 40));
            const RingPoint rhi{hi[0], hi[1]};
            ASSERT_EQ(index.rectInside(rp, rhi), rectInRegion(p, hi, lower, upper)) << round << " " << probe;

            // The same ring with a lower segment split in two, as a placement at an upper point does.
            Polyline2d split = lower;
            const int16_t d = static_cast<int16_t>(round % 2);
            const Point2l& onUpper = *std::next(upper.begin(), static_cast<long>(probe % upper.size()));
            const auto at = splitContourAt(split, d, onUpper);
            if (at == split.end())
                continue;
            // The split point is expected twice in a row, which is why the segment's old end is
            // found two places after `at`.
            const RingPoint from{(*std::prev(at))[0], (*std::prev(at))[1]};
            const RingPoint mid{(*at)[0], (*at)[1]};
            const RingPoint to{(*std::next(at, 2))[0], (*std::next(at, 2))[1]};
            const RingEdge removed[1] = {{from, to}};
            // Describes the split as an edit of the unsplit ring: one edge out, three in. The
            // middle one has no length because it joins the two equal points, and it must not
            // change the answer.
            const RingEdge added[3] = {{from, mid}, {mid, mid}, {mid, to}};
            ASSERT_EQ(index.rectInside(rp, rhi, removed, added), rectInRegion(p, hi, split, upper)) << round;
        }
    }
}

// A pack area whose direction a test sets; it places items as a PackArea2dImpl does and says so.
class TrialArea : public PackArea2dImpl {
public:
    void setDirection(uint16_t d) { direction_ = d; }
    // Trials answer for a derived class when it declares this; the last test shows a subclass
    // without it being turned down.
    bool placesOwnWay() const override { return true; }
};

TEST(PlacementTrialsTest, AnswerAsTheBranchesOfTheArea) {
    randomSeed(23);
    int placed[2] = {0, 0};
    for (int round = 0; round < 150; ++round) {
        const uint16_t direction = static_cast<uint16_t>(round % 2);
        const Ptr<TrialArea> area(new TrialArea);
        area->setDirection(direction);
        trialRegion(area->lowerContour(), area->upperContour(), direction);
        // Mostly without redundant points, as placements leave contours.
        if (round % 4 != 0)
            simplifyPolyline(area->lowerContour());
        // In one round of three a non-empty auxiliary contour is present, which adds the rule that
        // a box must touch it.
        if (round % 3 == 0)
            area->auxContour() = area->lowerContour();
        // The contours were written directly, so the area is refreshed before the trials are built
        // from it.
        area->refresh();
        const PlacementTrials trials(*area);
        ASSERT_TRUE(trials.active());
        const uint32_t corners =
            static_cast<uint32_t>(area->lowerContour().size() + area->upperContour().size());
        for (int kind = 0; kind < 2; ++kind) {
            // Every tenth round draws the first side from up to 5000, far beyond these small
            // regions, to include items that are too large.
            const int32_t big = round % 10 == 0 ? 5000 : 20;
            const Ptr<IItem2d> item(new Item2dImpl("t", trialDraw(1, big), trialDraw(1, 20), 0, 0.0));
            const PlacementTrials::Item sides = PlacementTrials::itemOf(*item);
            // The bound is inclusive, so the first number past both contours is tried too and has
            // to be refused by both ways.
            for (uint32_t corner = 0; corner <= corners; ++corner)
                for (int16_t flags = 0; flags < 4; ++flags)
                    for (uint16_t crank = 0; crank < 2; ++crank) {
                        PlacementTrials::Detour detour;
                        const bool tried = trials.place(corner, sides, flags, crank, &detour);
                        const Ptr<IPackArea2d> branch = area->createSubArea(corner, item, flags, crank);
                        // A null branch is the area's refusal, so this compares refusals as well
                        // as successes; outlines and measures are compared just for accepted
                        // placements.
                        ASSERT_EQ(tried, static_cast<bool>(branch))
                            << round << " corner " << corner << " flags " << flags << " crank " << crank;
                        if (branch) {
                            ++placed[corner < area->lowerContour().size() ? 0 : 1];
                            FlatContour lower;
                            trials.lowerOf(detour, lower);
                            EXPECT_EQ(lower, flatOf(branch->lowerContour()));
                            LowerMeasures expected =
                                measureLower(branch->lowerContour(), branch->upperContour(),
                                             static_cast<int16_t>(direction));
                            expected.surface = static_cast<double>(branch->contourMeasure());
                            expectSameMeasures(trials.measuresOf(detour), expected);
                            EXPECT_TRUE(trials.place(corner, sides, flags, crank));
                            // Where a box was placed, the quick corner test must not have ruled
                            // the corner out. The reverse is not asked, since an open corner may
                            // still be too small for the item.
                            EXPECT_TRUE(trials.cornerOpen(corner, flags));
                        }
                    }
        }
    }
    // The regions leave room for many placements, at lower and upper corners alike.
    EXPECT_GT(placed[0], 200);
    EXPECT_GT(placed[1], 20);
}

TEST(PlacementTrialsTest, OnlyForAreasThatPlaceTheirOwnWay) {
    // A class that changes placing (here: by counting) is not answered for unless it says so.
    class CountingArea : public PackArea2dImpl {
    public:
        Ptr<IPackArea2d> createSubArea(const uint32_t& corner, const Ptr<IItem2d>& item, const int16_t& flags,
                                       const uint16_t& crank) const override {
            // The call is passed on unchanged, so results would be the same; yet trials skip this
            // method, and its count would miss them. Hence such a class has to opt in.
            ++asked;
            return PackArea2dImpl::createSubArea(corner, item, flags, crank);
        }
        mutable int asked = 0;
    };
    const Ptr<CountingArea> counting(new CountingArea);
    EXPECT_FALSE(PlacementTrials(*counting).active());
    EXPECT_FALSE(counting->placesOwnWay());

    EXPECT_TRUE(PlacementTrials(*floorArea()).active());
    // A plane and, further down, a branch are accepted as they are, just like the plain floor
    // area.
    const Ptr<PlaneImpl> plane = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2500));
    EXPECT_TRUE(PlacementTrials(*plane).active());
    const Ptr<IPackArea2d> branch =
        floorArea()->createSubArea(0, Ptr<IItem2d>(new Item2dImpl("t", 800, 600, 0, 0.0)), 0, 0);
    ASSERT_TRUE(branch);
    EXPECT_TRUE(PlacementTrials(*branch).active());
}

} // namespace

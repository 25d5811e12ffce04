/*
 * Drives the pack area through placing, smoothing, branching and state handling, and compares the
 * resulting outlines point by point. The free region lies between a lower and an upper contour;
 * placing or cutting a box reroutes the lower one around it, and smoothing then gives up slots and
 * ledges within given thresholds. A branch tries a placement on a copy, and assigning it back
 * hands the area the result. Corners are numbered through the lower contour first and then the
 * upper, so a number can mean another point after a placement.
 */
#include "engine/model/planes/BoxedPackVol2dImpl.h"
#include "engine/model/planes/Item2dImpl.h"
#include "framework/util/Random.h"
#include "support/PlaneFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

Ptr<IItem2d> flat(uint32_t x, uint32_t y, double mass = 0.0) {
    return Ptr<IItem2d>(new Item2dImpl("flat", x, y, 0, mass));
}

// An area whose counters a test can set, and whose fill hook can refuse.
class OpenArea : public PackArea2dImpl {
public:
    using PackArea2dImpl::diameter_;
    using PackArea2dImpl::maxBreak_;
    using PackArea2dImpl::maxChink_;

    // Smoothing asks this before it gives up a ledge. The counter shows that the question was put,
    // and `fills` set to false makes the area refuse.
    bool acceptFill(const Ptr<IBoxPos2d>& box) override {
        ++fillQuestions;
        return fills;
    }

    bool fills = true;
    int fillQuestions = 0;
};

Ptr<OpenArea> openArea(std::initializer_list<XY> lower, std::initializer_list<XY> upper) {
    // The contours are written directly, so refresh() has to run before anything the area derives
    // from them is read.
    Ptr<OpenArea> area(new OpenArea);
    area->lowerContour() = contour(lower);
    area->upperContour() = contour(upper);
    area->refresh();
    return area;
}

// Holds neither the chink and break maxima nor the quality nor the contour texts, so tests that
// care about those compare them separately.
struct AreaSnapshot {
    XYs lower, upper, aux;
    double freeMass;
    uint32_t diameter;
    bool operator==(const AreaSnapshot&) const = default;
};
AreaSnapshot snapshot(const IPackArea2d& a) {
    return {pointsOf(a.lowerContour()), pointsOf(a.upperContour()), pointsOf(a.auxContour()), a.freeMass(),
            a.diameter()};
}

TEST(PackAreaTest, PlacingAtTheCornersOfTheLowerContour) {
    const Ptr<PackArea2dImpl> area = floorArea();
    const Ptr<IBoxPos2d> box = area->placeItem(0, flat(1000, 800), 0, 0);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->pos(), Point2l(0, 0));
    EXPECT_EQ(box->farCorner(), Point2l(1000, 800));
    // The straight left edge gains a detour around the box, which takes 1000 x 800 out of the free
    // measure.
    EXPECT_EQ(pointsOf(area->lowerContour()), (XYs{{0, 0}, {1000, 0}, {1000, 800}, {0, 800}, {0, 2400}}));
    EXPECT_EQ(area->contourMeasure(), 6000.0L * 2400 - 1000 * 800);
    EXPECT_EQ(area->diameter(), area->computeDiameter());

    // Turned by crank 1 and towards smaller X and Y, on an area filled from the far end.
    const Ptr<PackArea2dImpl> far(new PackArea2dImpl);
    far->lowerContour() = contour({{6000, 2400}, {6000, 0}});
    far->upperContour() = contour({{0, 0}, {0, 2400}});
    // Crank 1 swaps the sides to 1000 x 800. Flag bit 0 sends the box towards smaller X and bit 1
    // towards smaller Y, so from (6000, 2400) its low corner lands at (5000, 1600).
    const Ptr<IBoxPos2d> turned = far->placeItem(0, flat(800, 1000), 3, 1);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->pos(), Point2l(5000, 1600));
    EXPECT_EQ(pointsOf(far->lowerContour()),
              (XYs{{6000, 2400}, {5000, 2400}, {5000, 1600}, {6000, 1600}, {6000, 0}}));
}

TEST(PackAreaTest, RefusedPlacementsChangeNothing) {
    const Ptr<PackArea2dImpl> area = floorArea();
    const AreaSnapshot before = snapshot(*area);
    // Corner 2 is the upper contour's first point, 4 lies beyond both contours.
    for (uint32_t corner : {2u, 4u, 1000u})
        EXPECT_FALSE(area->placeItem(corner, flat(100, 100), 0, 0)) << corner;
    // Larger than the free area, outside the floor, no item.
    EXPECT_FALSE(area->placeItem(3, flat(6000, 2401), 0, 0));
    // Corner 1 is (0, 2400); growing upwards from there, the box would reach 2500, past the
    // floor's 2400.
    EXPECT_FALSE(area->placeItem(1, flat(100, 100), 0, 0));
    EXPECT_FALSE(area->placeItem(0, nullptr, 0, 0));
    EXPECT_EQ(snapshot(*area), before);
}

TEST(PackAreaTest, AnUpperCornerSplitsTheLowerContour) {
    const auto notched = [] {
        return openArea({{0, 0}, {0, 2400}}, {{6000, 2400}, {6000, 1000}, {5000, 1000}, {5000, 0}});
    };
    // Corner 3 is (6000, 1000): the lower contour gets the vertex (0, 1000) and the box detours there.
    const Ptr<OpenArea> area = notched();
    const Ptr<IBoxPos2d> box = area->placeItem(3, flat(1000, 800), 2, 0);
    ASSERT_TRUE(box);
    // The upper corner lends its level, not its X: the box starts at the lower contour's X of 0
    // and, sent towards smaller Y by flags 2, spans 200 to 1000.
    EXPECT_EQ(box->pos(), Point2l(0, 200));
    EXPECT_EQ(pointsOf(area->lowerContour()),
              (XYs{{0, 0}, {0, 200}, {1000, 200}, {1000, 1000}, {0, 1000}, {0, 2400}}));

    // Refused after the split (outside the floor; the quadrant facing the neighbours): one vertex stays.
    for (int16_t flags : {2, 0}) {
        const Ptr<OpenArea> refused = notched();
        const long double measure = refused->contourMeasure();
        // With flags 2 the box is 1200 deep and would reach from 1000 down to -200. With flags 0
        // the size is the one accepted above, so the quadrant is what gets it refused.
        EXPECT_FALSE(refused->placeItem(3, flat(1000, flags ? 1200 : 800), flags, 0));
        EXPECT_EQ(pointsOf(refused->lowerContour()), (XYs{{0, 0}, {0, 1000}, {0, 2400}}));
        // The leftover vertex lies on the straight edge from (0, 0) to (0, 2400), so the enclosed
        // measure is the same with or without it.
        EXPECT_EQ(refused->contourMeasure(), measure);
    }
    // No rising segment of the lower contour spans the corner's level.
    const Ptr<OpenArea> level = openArea({{0, 0}, {0, 2400}}, {{6000, 2400}, {6000, 0}});
    // Corner 3 is (6000, 0). Level 0 meets the lower edge just at its end point, which does not
    // count as spanning, so no vertex is added either.
    EXPECT_FALSE(level->placeItem(3, flat(100, 100), 2, 0));
    EXPECT_EQ(pointsOf(level->lowerContour()), (XYs{{0, 0}, {0, 2400}}));
}

TEST(PackAreaTest, FreeMassAndTheAuxiliaryContour) {
    const Ptr<PackArea2dImpl> unlimited = floorArea();
    for (uint32_t corner : {0u, 1u})
        ASSERT_TRUE(unlimited->placeItem(corner, flat(500, 500, 700.0), 0, 0));
    // -1 marks an area without a mass limit. Subtracting the boxes' masses from it would destroy
    // that mark, so it has to survive both placements.
    EXPECT_EQ(unlimited->freeMass(), -1.0);

    const Ptr<PackArea2dImpl> limited = floorArea(6000, 2400, 1000.0);
    ASSERT_TRUE(limited->placeItem(0, flat(500, 500, 700.0), 0, 0));
    EXPECT_EQ(limited->freeMass(), 300.0);
    // 300 is left and the box weighs 700: the placement still succeeds and the rest is clamped to
    // 0. A negative rest could be taken for the mark of an unlimited area.
    ASSERT_TRUE(limited->placeItem(1, flat(500, 500, 700.0), 0, 0));
    EXPECT_EQ(limited->freeMass(), 0.0);

    // A box that does not touch a non-empty auxiliary contour is refused; one that does is cut out of it.
    const Ptr<PackArea2dImpl> guided = floorArea();
    guided->auxContour() = contour({{0, 1000}, {0, 2400}});
    // The box covers Y from 0 to 500 while the auxiliary contour starts at 1000, so they share no
    // edge.
    EXPECT_FALSE(guided->placeItem(0, flat(500, 500), 0, 0));
    EXPECT_EQ(pointsOf(guided->lowerContour()), (XYs{{0, 0}, {0, 2400}}));
    // The refusal left the lower contour as it was, so corner 1 is still (0, 2400). Going down
    // 1400 from there, the box lies along the auxiliary contour from 1000 to 2400.
    ASSERT_TRUE(guided->placeItem(1, flat(500, 1400), 2, 0));
    EXPECT_EQ(pointsOf(guided->auxContour()), (XYs{{0, 1000}, {500, 1000}, {500, 2400}, {0, 2400}}));
}

TEST(PackAreaTest, AssignFromTakesTheStateAndNeverLowersTheMaxima) {
    const Ptr<OpenArea> area = openArea({{0, 0}, {0, 100}}, {{100, 100}, {100, 0}});
    area->maxChink_ = 100;
    area->maxBreak_ = 20;
    const Ptr<OpenArea> other = openArea({{0, 0}, {0, 2400}}, {{6000, 2400}, {6000, 0}});
    other->maxChink_ = 50;
    other->maxBreak_ = 70;
    other->auxContour() = contour({{1, 1}, {1, 2}});
    other->lowerContour().text = "front";
    // Each maximum ends as the larger of the two: 100 against 50 keeps 100, 20 against 70 becomes
    // 70. Contours, masses and diameter are taken over as they are.
    area->assignFrom(*other);
    EXPECT_EQ(area->maxChink(), 100u);
    EXPECT_EQ(area->maxBreak(), 70u);
    EXPECT_EQ(snapshot(*area), snapshot(*other));
    EXPECT_EQ(area->lowerContour().text, "front");
}

uint32_t bruteDiameter(const PackArea2dImpl& area) {
    // Compares the points of both contours pair by pair, which gives a slow but simple reference
    // value for computeDiameter().
    std::vector<Point2l> all(area.lowerContour().begin(), area.lowerContour().end());
    all.insert(all.end(), area.upperContour().begin(), area.upperContour().end());
    uint32_t result = 0;
    for (const Point2l& p : all)
        for (const Point2l& q : all)
            result = std::max(result, static_cast<uint32_t>(pointDistance(p, q)));
    return result;
}

TEST(PackAreaTest, DiameterIsTheLargestPointDistance) {
    const Ptr<OpenArea> area = openArea({{0, 0}, {0, 700}, {300, 700}, {300, 1900}, {0, 1900}, {0, 2400}},
                                        {{4100, 2400}, {4100, 0}});
    // The farthest pair is (0, 0) and (4100, 2400): the root of 22570000 is about 4750.8, cut down
    // to 4750.
    EXPECT_EQ(area->computeDiameter(), 4750u);
    EXPECT_EQ(area->computeDiameter(), bruteDiameter(*area));

    // Staircases of random steps, in millimetres and far out.
    randomSeed(5);
    // At the largest scale coordinates can run into the millions, where squared distances no
    // longer fit in 32 bits.
    for (int32_t scale : {1, 1000, 30000}) {
        for (int round = 0; round < 20; ++round) {
            Polyline2d lower;
            int32_t x = -7 * scale, y = 0;
            lower.push_back(Point2l(x, y));
            for (int step = 0; step < 30; ++step) {
                (step % 2 ? y : x) += (randomNext() % 2000 - 500) * scale / 7;
                lower.push_back(Point2l(x, y));
            }
            const Ptr<OpenArea> random(new OpenArea);
            random->lowerContour() = lower;
            random->upperContour() =
                contour({{randomNext() * scale / 9, y + 5}, {-scale, randomNext() % 77}});
            EXPECT_EQ(random->computeDiameter(), bruteDiameter(*random)) << scale << "/" << round;
        }
    }

    // One upper point is too few to measure a region: the result is 0, although the points lie far
    // apart.
    const Ptr<OpenArea> thin = openArea({{0, 0}, {0, 700}, {300, 700}, {300, 1900}}, {{4100, 2400}});
    EXPECT_EQ(thin->computeDiameter(), 0u);
    // A region without width still has a diameter: its points share X = 0 and span Y from 0 to
    // 2400.
    const Ptr<OpenArea> line = openArea({{0, 0}, {0, 700}}, {{0, 2400}, {0, 1000}});
    EXPECT_EQ(line->computeDiameter(), 2400u);
}

// ---- Smoothing ---------------------------------------------------------------------------------------

// A slot [0, 1500] x [900, 1000] open towards the free side; its lower leg reaches `upperLegEnd`.
Ptr<OpenArea> slotted(int32_t upperLegEnd) {
    // The outline is that of two boxes at the left edge, one 1500 wide up to Y = 900, the other
    // `upperLegEnd` wide from 1000 to 2400. The slot between them is 100 high.
    return openArea({{0, 0},
                     {1500, 0},
                     {1500, 900},
                     {0, 900},
                     {0, 1000},
                     {upperLegEnd, 1000},
                     {upperLegEnd, 2400},
                     {0, 2400}},
                    {{6000, 2400}, {6000, 0}});
}

TEST(SmoothingTest, ChinksUpToTheThresholdAreClosed) {
    const Ptr<OpenArea> even = slotted(1500);
    uint32_t chink = 100, step = 0;
    // The slot is 1000 - 900 = 100 high and the threshold is inclusive, so it closes. Its four
    // points go, the two edges at X = 1500 become one, and the closed height is recorded in
    // maxChink().
    EXPECT_TRUE(even->smoothContour(chink, step));
    EXPECT_EQ(pointsOf(even->lowerContour()), (XYs{{0, 0}, {1500, 0}, {1500, 2400}, {0, 2400}}));
    EXPECT_EQ(even->maxChink(), 100u);
    EXPECT_EQ(even->diameter(), even->computeDiameter());

    // Legs of different length: the slot closes at the shorter one.
    const Ptr<OpenArea> uneven = slotted(1200);
    // The slot is bounded on both sides just up to X = 1200, the shorter leg. The remaining 300 of
    // the lower box's top stays as a ledge.
    EXPECT_TRUE(uneven->smoothContour(chink, step));
    EXPECT_EQ(pointsOf(uneven->lowerContour()),
              (XYs{{0, 0}, {1500, 0}, {1500, 900}, {1200, 900}, {1200, 2400}, {0, 2400}}));

    const Ptr<OpenArea> wide = slotted(1500);
    uint32_t narrower = 99;
    // One below the slot's height is too little: the call reports false, keeps the eight points
    // and records no chink.
    EXPECT_FALSE(wide->smoothContour(narrower, step));
    EXPECT_EQ(wide->lowerContour().size(), 8u);
    EXPECT_EQ(wide->maxChink(), 0u);
}

TEST(SmoothingTest, BreaksAreLevelledWhereTheAreaAgrees) {
    const auto stepped = [] {
        return openArea({{0, 0}, {1000, 0}, {1000, 800}, {0, 800}, {0, 2400}}, {{6000, 2400}, {6000, 0}});
    };
    uint32_t chink = 0, low = 999, high = 1000;
    const Ptr<OpenArea> kept = stepped();
    EXPECT_FALSE(kept->smoothContour(chink, low));
    EXPECT_EQ(kept->lowerContour().size(), 5u);

    const Ptr<OpenArea> levelled = stepped();
    // The ledge runs from (1000, 800) back to (0, 800), so its break is 1000; a threshold of 999
    // left it alone. Levelling gives up the space above the box, and the contour now ends at
    // (1000, 2400) instead of (0, 2400).
    EXPECT_TRUE(levelled->smoothContour(chink, high));
    EXPECT_EQ(pointsOf(levelled->lowerContour()), (XYs{{0, 0}, {1000, 0}, {1000, 2400}}));
    EXPECT_EQ(levelled->maxBreak(), 1000u);
    EXPECT_EQ(levelled->fillQuestions, 1);

    const Ptr<OpenArea> refused = stepped();
    refused->fills = false;
    // A refused fill still makes the call return true, with the contour and the break maximum
    // unchanged. The result therefore does not tell whether the outline was altered.
    EXPECT_TRUE(refused->smoothContour(chink, high));
    EXPECT_EQ(refused->lowerContour().size(), 5u);
    EXPECT_EQ(refused->maxBreak(), 0u);
}

TEST(SmoothingTest, ARefusedFillEndsTheRun) {
    // The step before the slot is 1500 high: refused, it keeps the slot open for the rest of the run.
    const Ptr<OpenArea> area = slotted(1500);
    area->fills = false;
    uint32_t chink = 100, step = 1500, noStep = 0;
    // The top of the lower box, from X = 1500 back to 0, is a ledge that just meets the step
    // threshold of 1500, so the refusing hook gets in first. The slot stays although its height is
    // within the chink threshold.
    EXPECT_TRUE(area->smoothContour(chink, step));
    EXPECT_EQ(area->lowerContour().size(), 8u);
    EXPECT_EQ(area->maxChink(), 0u);
    // With the step threshold at 0 the refusing hook no longer stands in the way, and the same
    // slot closes: eight points become four.
    EXPECT_TRUE(area->smoothContour(chink, noStep));
    EXPECT_EQ(area->lowerContour().size(), 4u);
    EXPECT_EQ(area->maxChink(), 100u);
}

TEST(SmoothingTest, NothingToDo) {
    const Ptr<OpenArea> area = slotted(1500);
    // The 7 is a marker no real outline here would give. It survives because two zero thresholds
    // end the call before the diameter is computed anew.
    area->diameter_ = 7;
    uint32_t zero = 0, zero2 = 0;
    EXPECT_FALSE(area->smoothContour(zero, zero2));
    EXPECT_EQ(area->diameter(), 7u);
    EXPECT_EQ(area->lowerContour().size(), 8u);

    const Ptr<OpenArea> shortOne = openArea({{0, 0}, {500, 0}, {500, 2400}}, {{6000, 2400}, {6000, 0}});
    // Here the marker must disappear: with thresholds set, the diameter is brought up to date even
    // though the three-point contour offers nothing to smooth.
    shortOne->diameter_ = 7;
    uint32_t chink = 100, step = 100;
    EXPECT_FALSE(shortOne->smoothContour(chink, step));
    EXPECT_EQ(shortOne->diameter(), shortOne->computeDiameter());
}

TEST(SmoothingTest, CutBoxSmoothsWithTheAreasOwnThresholds) {
    const Ptr<OpenArea> area = openArea({{0, 0}, {0, 2400}}, {{6000, 2400}, {6000, 0}});
    // The boxes cut out below leave a gap from Y = 900 to 1000. As the area already tolerates
    // chinks of 100, the second cut closes it without a separate smoothing call.
    area->maxChink_ = 100;
    const Ptr<IBoxPos> lowerBox(new BoxPos2dImpl(flat(1500, 900), 0, Point2l(0, 0)));
    const Ptr<IBoxPos> upperBox(new BoxPos2dImpl(flat(1500, 1400), 0, Point2l(0, 1000)));
    EXPECT_TRUE(area->cutBox(lowerBox));
    EXPECT_TRUE(area->cutBox(upperBox));
    EXPECT_EQ(pointsOf(area->lowerContour()), (XYs{{0, 0}, {1500, 0}, {1500, 2400}, {0, 2400}}));
    // This box starts at X = 3000, away from the contour at X = 1500, and a box that does not
    // touch the contour is not cut.
    const Ptr<IBoxPos> apart(new BoxPos2dImpl(flat(100, 100), 0, Point2l(3000, 100)));
    EXPECT_FALSE(area->cutBox(apart));
}

// A layer answering only what the interface leaves open.
class PlainLayer : public PackArea2dImpl, public virtual IPackArea3d {
public:
    uint32_t availableHeight() const override { return 300; }
    int32_t baseLevel() const override { return level; }
    uint32_t minPackLevel(const PackAlgParam&) const override { return 0; }
    int32_t freezable() const override { return -1; }
    int32_t level = 1200;
};

TEST(PackAreaTest, LayerDefaults) {
    const Ptr<PlainLayer> layer(new PlainLayer);
    // The top is the base level plus the available height: 1200 + 300.
    EXPECT_EQ(layer->topLevel(), 1500);
    EXPECT_FALSE(layer->onFloor());
    // A height that just fits is served by the layer itself, so no new area is made; one unit more
    // yields null.
    EXPECT_EQ(layer->areaForHeight(300, nullptr).get(), static_cast<IPackArea3d*>(layer.get()));
    EXPECT_FALSE(layer->areaForHeight(301, nullptr));
    layer->level = 0;
    EXPECT_TRUE(layer->onFloor());
    // Unless overridden, the box test is the containment test, and no area holds a box.
    const Ptr<IBoxPos2d> box(new BoxPos2dImpl(flat(10, 10), 0, Point2l(-5, 0)));
    EXPECT_EQ(layer->containsBox(box), layer->contains(box));
    EXPECT_FALSE(layer->lastPosition());
}

// ---- Branches and state ------------------------------------------------------------------------------

TEST(BranchTest, ABranchLeavesItsAreaAlone) {
    const Ptr<OpenArea> area = openArea({{0, 0}, {0, 2400}}, {{6000, 2400}, {6000, 0}});
    area->maxChink_ = 100;
    const AreaSnapshot before = snapshot(*area);
    const Ptr<IPackArea2d> branch = area->createSubArea(0, flat(1000, 800), 0, 0);
    ASSERT_TRUE(branch);
    EXPECT_EQ(snapshot(*area), before);
    ASSERT_TRUE(branch->lastPosition());
    EXPECT_EQ(branch->lastPosition()->pos(), Point2l(0, 0));
    EXPECT_EQ(pointsOf(branch->lowerContour()), (XYs{{0, 0}, {1000, 0}, {1000, 800}, {0, 800}, {0, 2400}}));
    // A branch starts its own maxima at 0 instead of inheriting the 100 of its area.
    EXPECT_EQ(branch->maxChink(), 0u);
    EXPECT_EQ(branch->diameter(), ptr_cast<PackArea2dImpl>(branch)->computeDiameter());
    EXPECT_FALSE(area->createSubArea(0, flat(7000, 800), 0, 0));

    // Taking the branch back gives the area the placement.
    area->assignFrom(*branch);
    EXPECT_EQ(pointsOf(area->lowerContour()), pointsOf(branch->lowerContour()));
    // The branch's 0 does not overwrite the 100, because assigning keeps the larger maximum.
    EXPECT_EQ(area->maxChink(), 100u);
}

// A branch is refused on the area's own outline before anything is copied exactly when a branch built in
// full would hold no box.
TEST(BranchTest, RefusalsBeforeCopyingMatchTheFullPlacement) {
    // Six lower and two upper points make corners 0 to 7, so corner 8 covers the number past both
    // contours. The recess between Y = 500 and 1400 is 300 deep and takes the 300 x 900 item
    // exactly, while 5900 is too wide for the region.
    const Ptr<OpenArea> area = openArea({{300, 0}, {300, 500}, {0, 500}, {0, 1400}, {800, 1400}, {800, 2400}},
                                        {{6000, 2400}, {6000, 0}});
    int made = 0;
    for (const Ptr<IItem2d>& item : {flat(700, 500), flat(300, 900), flat(5900, 2400)})
        for (uint32_t corner = 0; corner < 9; ++corner)
            for (int16_t quadrant = 0; quadrant < 4; ++quadrant)
                for (uint16_t turn = 0; turn < 2; ++turn) {
                    // Built directly, the branch exists even when the item does not fit; a null
                    // lastPosition() then marks the refusal.
                    const Ptr<BoxedPackVol2dImpl> full(
                        new BoxedPackVol2dImpl(*area, corner, item, quadrant, turn, area->freeMass()));
                    const Ptr<IPackArea2d> branch = area->createSubArea(corner, item, quadrant, turn);
                    EXPECT_EQ(bool(branch), bool(full->lastPosition()))
                        << corner << " " << quadrant << " " << turn;
                    if (branch) {
                        EXPECT_EQ(pointsOf(branch->lowerContour()), pointsOf(full->lowerContour()));
                        ++made;
                    }
                }
    // Without this, the comparison would also hold if both ways refused everything.
    EXPECT_GT(made, 4);
}

TEST(BranchTest, BranchStates) {
    const Ptr<PackArea2dImpl> area = floorArea();
    const Ptr<IPackArea2d> a = area->createSubArea(0, flat(1000, 800), 0, 0);
    const Ptr<IPackArea2d> b = area->createSubArea(0, flat(1000, 800), 0, 0);
    a->addQuality(0.5);
    b->addQuality(0.5);
    // Equal contours and equal scores are not enough: the two branches hold separate boxes,
    // whereas the state saved below shares the box of `a` and matches.
    EXPECT_FALSE(a->sameState(Ptr<Root>(b.get())));

    Ptr<Root> saved;
    // A null pointer is filled with a new object of the branch's own kind, so the box is saved
    // along with the outline.
    a->saveState(saved);
    ASSERT_TRUE(dynamic_cast<BoxedPackVol2dImpl*>(saved.get()));
    EXPECT_TRUE(a->sameState(saved));
    EXPECT_TRUE(dynamic_cast<IPackArea2d*>(saved.get())->lastPosition() == a->lastPosition());

    // Without a quality no area is the same state as another.
    const Ptr<IPackArea2d> unscored = area->createSubArea(0, flat(1000, 800), 0, 0);
    Ptr<Root> unscoredCopy;
    unscored->saveState(unscoredCopy);
    EXPECT_FALSE(unscored->sameState(unscoredCopy));

    // Restoring takes the box back; a plain area as the source is refused.
    b->restoreState(saved);
    EXPECT_TRUE(b->lastPosition() == a->lastPosition());
    const AreaSnapshot kept = snapshot(*b);
    // The source is deliberately tiny: had its 10 x 10 outline been taken over, the snapshot would
    // differ.
    b->restoreState(Ptr<Root>(floorArea(10, 10).get()));
    EXPECT_EQ(snapshot(*b), kept);
    EXPECT_TRUE(b->lastPosition() == a->lastPosition());

    // Assigning from a plain area empties the box.
    b->assignFrom(*area);
    EXPECT_FALSE(b->lastPosition());
    EXPECT_EQ(pointsOf(b->lowerContour()), (XYs{{0, 0}, {0, 2400}}));
    const Ptr<BoxedPackVol2dImpl> disposed = ptr_cast<BoxedPackVol2dImpl>(a);
    disposed->dispose();
    EXPECT_FALSE(disposed->lastPosition());
}

TEST(BranchTest, CopiesShareWhatTheirSourcesShare) {
    const Ptr<PackArea2dImpl> area = floorArea();
    const Ptr<IPackArea2d> a = area->createSubArea(0, flat(1000, 800), 0, 0);
    const Ptr<BoxedPackVol2dImpl> b(new BoxedPackVol2dImpl);
    b->assignFrom(*a);
    // `a` and `b` hold one box between them. Cloning both through the same map lets the second
    // clone find the box copy made for the first; with separate maps the clones would no longer
    // share it.
    CloneMap map;
    const Ptr<BoxedPackVol2dImpl> ca(cloneAs<BoxedPackVol2dImpl>(a.get(), &map));
    const Ptr<BoxedPackVol2dImpl> cb(cloneAs<BoxedPackVol2dImpl>(b.get(), &map));
    ASSERT_TRUE(ca && cb && ca->lastPosition());
    EXPECT_TRUE(ca->lastPosition() == cb->lastPosition());
    EXPECT_FALSE(ca->lastPosition() == a->lastPosition());
    EXPECT_EQ(snapshot(*ca), snapshot(*a));

    // Onto a branch that holds another box: replaced by the copy, or by none.
    const Ptr<BoxedPackVol2dImpl> target(new BoxedPackVol2dImpl);
    // The target first gets a box at another place, so the checks below can tell a replaced box
    // from one that was simply kept.
    target->assignFrom(*area->createSubArea(1, flat(500, 500), 2, 0));
    EXPECT_EQ(b->clone(nullptr, target.get()), target.get());
    EXPECT_TRUE(target->lastPosition());
    EXPECT_FALSE(target->lastPosition() == b->lastPosition());
    // An empty source must clear the target's box; otherwise the target would show a placement
    // that its contours do not contain.
    Ptr<BoxedPackVol2dImpl> empty(new BoxedPackVol2dImpl);
    empty->clone(nullptr, target.get());
    EXPECT_FALSE(target->lastPosition());
}

TEST(AreaStateTest, SaveCompareRestore) {
    const Ptr<OpenArea> area = openArea({{0, 0}, {0, 2400}}, {{6000, 2400}, {6000, 0}});
    area->maxChink_ = 40;
    area->maxBreak_ = 30;
    area->addQuality(2.0);
    Ptr<Root> saved;
    area->saveState(saved);
    const auto* copy = dynamic_cast<PackArea2dImpl*>(saved.get());
    ASSERT_TRUE(copy);
    EXPECT_FALSE(dynamic_cast<BoxedPackVol2dImpl*>(saved.get()));
    EXPECT_EQ(pointsOf(copy->lowerContour()), pointsOf(area->lowerContour()));
    EXPECT_EQ(copy->maxChink(), 40u);
    EXPECT_EQ(copy->maxBreak(), 0u);
    // The saved state leaves the diameter and the break maximum at 0, while the chink maximum and
    // the score travel with it.
    EXPECT_EQ(copy->diameter(), 0u);
    EXPECT_EQ(copy->qualityCount(), 1u);
    // Differences in the break maximum or the diameter do not count.
    EXPECT_TRUE(area->sameState(saved));

    area->placeItem(0, flat(100, 100), 0, 0);
    EXPECT_FALSE(area->sameState(saved));
    // Restoring adds the saved score to the area's own instead of replacing it, hence 1 + 1 = 2
    // below. The break maximum stays 30 because the saved 0 is smaller.
    area->restoreState(saved);
    EXPECT_TRUE(area->sameState(saved));
    EXPECT_EQ(area->qualityCount(), 2u);
    EXPECT_EQ(area->maxBreak(), 30u);

    // Other kinds of object are neither compared nor taken.
    const Ptr<Root> item(new Item2dImpl);
    EXPECT_FALSE(area->sameState(item));
    EXPECT_FALSE(area->sameState(nullptr));
    area->restoreState(item);
    // A pointer that already holds another kind of object is left alone, so the caller has to pass
    // null or a matching area to get a state saved.
    Ptr<Root> foreign = item;
    area->saveState(foreign);
    EXPECT_EQ(foreign.get(), item.get());
}

TEST(AreaStateTest, CopiesTakeTheFreeMassButNotTheScore) {
    Ptr<PackArea2dImpl> heavy = floorArea(6000, 2400, 500.0);
    heavy->upperContour().text = "far";
    heavy->addQuality(3.0);
    CloneMap map;
    const Ptr<PackArea2dImpl> copy(cloneAs<PackArea2dImpl>(heavy.get(), &map));
    EXPECT_EQ(snapshot(*copy), snapshot(*heavy));
    EXPECT_EQ(copy->upperContour().text, "far");
    // Unlike saveState(), cloning drops the score, so a copy has to be rated anew.
    EXPECT_FALSE(copy->isQualified());
    EXPECT_EQ(map.at(heavy.get()), copy.get());
    // Emptying the copy's contour shows that the points were copied and are not shared with the
    // source.
    copy->lowerContour().clear();
    EXPECT_EQ(heavy->lowerContour().size(), 2u);
    // Onto itself nothing changes.
    EXPECT_EQ(heavy->clone(nullptr, heavy.get()), heavy.get());
    EXPECT_EQ(heavy->lowerContour().size(), 2u);
}

} // namespace

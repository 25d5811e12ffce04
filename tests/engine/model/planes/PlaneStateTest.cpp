#include "engine/model/planes/Item2dImpl.h"
#include "support/PlaneFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

std::vector<const BoxPos3dImpl*> boxesOf(const PlaneImpl& plane) {
    std::vector<const BoxPos3dImpl*> out;
    for (const Ptr<BoxPos3dImpl>& p : static_cast<const PlaneImpl::ElementList&>(plane))
        out.push_back(p.get());
    return out;
}

// A plane at height 1000 whose lower contour starts at (1200, 800).
Ptr<PlaneImpl> raisedPlane() {
    return floorPlane(spaceBox(1200, 800, 1000, 6000, 2400, 1600));
}

TEST(PlaneStateTest, AnAcceptedStepBecomesAPlacedBox) {
    const Ptr<PlaneImpl> plane = raisedPlane();
    const Ptr<Item3dImpl> item = cargo(1200, 800, 500);
    const Ptr<BoxPos3dImpl> first = placeOn(plane, 0, standing(item, 4), 0, 1);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->item_value == Ptr<IItem3d>(item));
    EXPECT_EQ(first->pos(), Point3l(1200, 800, 1000));
    EXPECT_EQ(first->crank(), Crank3d::orientationCode(4, 1));
    // Element footprint 500 x 1200, turned: 1200 along X, 500 along Y.
    EXPECT_EQ(first->farCorner(), Point3l(2400, 1300, 1800));
    EXPECT_EQ(pointsOf(plane->lowerContour()),
              (XYs{{1200, 800}, {2400, 800}, {2400, 1300}, {1200, 1300}, {1200, 3200}}));

    const Ptr<BoxPos3dImpl> second = placeOn(plane, 3, standing(item, 2));
    ASSERT_TRUE(second);
    EXPECT_EQ(boxesOf(*plane), (std::vector<const BoxPos3dImpl*>{first.get(), second.get()}));
    EXPECT_EQ(second->pos(), Point3l(1200, 1300, 1000));

    // Steps without a box, or whose box is not of a plane-set element, are left alone.
    const XYs before = pointsOf(plane->lowerContour());
    plane->assignFrom(*floorArea());
    const Ptr<IPackArea2d> flatBranch =
        floorArea()->createSubArea(0, Ptr<IItem2d>(new Item2dImpl("f", 10, 10, 0, 0)), 0, 0);
    ASSERT_TRUE(flatBranch);
    plane->assignFrom(*flatBranch);
    EXPECT_EQ(plane->ElementList::size(), 2u);
    EXPECT_EQ(pointsOf(plane->lowerContour()), before);
}

TEST(PlaneStateTest, APlaneOnABottomPlanePlacesAtItsTop) {
    const Ptr<PlaneImpl> bottom = raisedPlane();
    ASSERT_TRUE(placeOn(bottom, 0, standing(cargo(1200, 800, 500))));
    const Ptr<PlaneImpl> upper(new PlaneImpl(Ptr<IPlane>(bottom), -1.0, nullptr));
    const Ptr<BoxPos3dImpl> placed = placeOn(upper, 0, standing(cargo(600, 400, 300)));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->pos(), Point3l(1200, 800, 1500));
}

TEST(PlaneStateTest, SnapshotsShareTheBoxes) {
    const Ptr<PlaneImpl> plane = raisedPlane();
    const Ptr<PlaneSet3dElement> element = standing(cargo(1000, 800, 500));
    ASSERT_TRUE(placeOn(plane, 0, element));
    plane->addQuality(1.0);

    Ptr<Root> snapshot;
    plane->saveState(snapshot);
    const auto* saved = dynamic_cast<PlaneImpl*>(snapshot.get());
    ASSERT_TRUE(saved);
    EXPECT_EQ(boxesOf(*saved), boxesOf(*plane));
    EXPECT_EQ(pointsOf(saved->baseContour()), pointsOf(plane->baseContour()));
    EXPECT_TRUE(saved->box() == plane->box());
    EXPECT_TRUE(plane->sameState(snapshot));
    const auto atSave = boxesOf(*plane);
    const XYs contourAtSave = pointsOf(plane->lowerContour());

    ASSERT_TRUE(placeOn(plane, 3, element));
    ASSERT_TRUE(placeOn(plane, 1, element));
    EXPECT_EQ(plane->ElementList::size(), 3u);
    EXPECT_FALSE(plane->sameState(snapshot));
    plane->restoreState(snapshot);
    EXPECT_EQ(boxesOf(*plane), atSave);
    EXPECT_EQ(pointsOf(plane->lowerContour()), contourAtSave);

    // Saving again into the same handle replaces the snapshot.
    ASSERT_TRUE(placeOn(plane, 3, element));
    plane->saveState(snapshot);
    EXPECT_EQ(snapshot.get(), static_cast<Root*>(const_cast<PlaneImpl*>(saved)));
    EXPECT_EQ(boxesOf(*saved), boxesOf(*plane));

    // Areas that are not planes are neither written nor read.
    Ptr<Root> area(floorArea().get());
    const XYs areaBefore = pointsOf(dynamic_cast<PackArea2dImpl*>(area.get())->lowerContour());
    plane->saveState(area);
    EXPECT_EQ(pointsOf(dynamic_cast<PackArea2dImpl*>(area.get())->lowerContour()), areaBefore);
    plane->restoreState(area);
    EXPECT_EQ(plane->ElementList::size(), 2u);
    EXPECT_FALSE(plane->sameState(area));
}

TEST(PlaneStateTest, SameStateNeedsTheSameReferences) {
    const Ptr<BoxImpl3d> space = spaceBox(0, 0, 0, 6000, 2400, 2600);
    const Ptr<PlaneImpl> a = floorPlane(space), b = floorPlane(space);
    a->addQuality(1.0);
    b->addQuality(1.0);
    EXPECT_TRUE(a->sameState(Ptr<Root>(b.get())));
    const Ptr<PlaneImpl> c = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600));
    c->addQuality(1.0);
    EXPECT_FALSE(a->sameState(Ptr<Root>(c.get())));
}

TEST(PlaneCopyTest, ReferencedPlanesAreCopiedOnce) {
    const Ptr<BoxImpl3d> space = spaceBox(0, 0, 0, 6000, 2400, 2600);
    const Ptr<PlaneImpl> border = floorPlane(space);
    ASSERT_TRUE(placeOn(border, 0, standing(cargo(1000, 800, 500))));
    const Ptr<PlaneImpl> plane(new PlaneImpl(Ptr<IBox>(space), 300.0, Ptr<IPlane>(border)));
    ASSERT_TRUE(placeOn(plane, 1, standing(cargo(1000, 800, 500))));
    const Ptr<PlaneImpl> top(new PlaneImpl(Ptr<IPlane>(plane), -1.0, Ptr<IPlane>(border)));
    top->push_back(nullptr);
    top->addQuality(5.0);

    CloneMap map;
    const Ptr<PlaneImpl> borderCopy(cloneAs<PlaneImpl>(border.get(), &map));
    const Ptr<PlaneImpl> topCopy(cloneAs<PlaneImpl>(top.get(), &map));
    ASSERT_TRUE(topCopy && borderCopy);
    const Ptr<PlaneImpl> planeCopy = ptr_cast<PlaneImpl>(topCopy->bottomPlane());
    ASSERT_TRUE(planeCopy);
    EXPECT_NE(planeCopy.get(), plane.get());
    EXPECT_TRUE(topCopy->borderPlane() == Ptr<IPlane>(borderCopy));
    EXPECT_TRUE(planeCopy->borderPlane() == Ptr<IPlane>(borderCopy));
    EXPECT_TRUE(planeCopy->box() == borderCopy->box());
    EXPECT_FALSE(planeCopy->box() == plane->box());
    // The boxes are copies, the empty entry stays where it was, the area part is taken whole.
    ASSERT_EQ(planeCopy->ElementList::size(), 1u);
    EXPECT_NE(planeCopy->ElementList::front().get(), plane->ElementList::front().get());
    EXPECT_EQ(planeCopy->ElementList::front()->pos(), plane->ElementList::front()->pos());
    EXPECT_EQ(topCopy->ElementList::size(), 1u);
    EXPECT_FALSE(topCopy->ElementList::front());
    EXPECT_EQ(pointsOf(planeCopy->lowerContour()), pointsOf(plane->lowerContour()));
    EXPECT_EQ(pointsOf(planeCopy->baseContour()), pointsOf(plane->baseContour()));
    EXPECT_EQ(planeCopy->freeMass(), 300.0);
    EXPECT_EQ(planeCopy->diameter(), plane->diameter());
    EXPECT_FALSE(topCopy->isQualified());
    EXPECT_EQ(topCopy->baseLevel(), 500);
}

TEST(PlaneCopyTest, IntoAnExistingPlaneOrItself) {
    const Ptr<PlaneImpl> plane = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600));
    ASSERT_TRUE(placeOn(plane, 0, standing(cargo(1000, 800, 500))));
    const Ptr<PlaneImpl> target = floorPlane(spaceBox(0, 0, 0, 10, 10, 10));
    target->push_back(nullptr);
    target->push_back(nullptr);
    EXPECT_EQ(plane->clone(nullptr, target.get()), target.get());
    EXPECT_EQ(target->ElementList::size(), 1u);
    EXPECT_EQ(pointsOf(target->lowerContour()), pointsOf(plane->lowerContour()));
    EXPECT_EQ(target->box()->size(0), 6000u);

    const Ptr<Root> other(plane->clone(nullptr, floorArea().get()));
    EXPECT_TRUE(dynamic_cast<PlaneImpl*>(other.get()));
    EXPECT_EQ(plane->clone(nullptr, plane.get()), plane.get());
    EXPECT_EQ(plane->ElementList::size(), 1u);

    plane->dispose();
    EXPECT_TRUE(plane->ElementList::empty());
    EXPECT_EQ(pointsOf(plane->lowerContour()), pointsOf(target->lowerContour()));
}

TEST(PlaneCopyTest, EmptyEntriesAreSkipped) {
    const Ptr<PlaneImpl> plane = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600));
    ASSERT_TRUE(placeOn(plane, 0, standing(cargo(1000, 800, 500))));
    plane->push_front(nullptr);
    plane->push_back(nullptr);
    EXPECT_TRUE(plane->refresh());
    EXPECT_EQ(pointsOf(plane->lowerContour()), (XYs{{0, 0}, {1000, 0}, {1000, 800}, {0, 800}, {0, 2400}}));
    EXPECT_EQ(plane->height(), 500u);
    EXPECT_EQ(plane->coveredArea(), 800000.0);
    EXPECT_EQ(plane->nearCoord(0), 0);
    EXPECT_EQ(plane->farCoord(0), 1000);
    EXPECT_EQ(plane->stackCount(Ptr<IItem>()), 0);
    EXPECT_EQ(plane->mass(), 0.0);
    EXPECT_TRUE(IPlane::isInside(plane, Point3l(0, 0, 0), Point3l(1000, 800, 500)));
}

} // namespace

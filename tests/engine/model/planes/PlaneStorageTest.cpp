#include "engine/model/creator/KbxCreator.h"
#include "engine/model/planes/Item2dImpl.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/ModelCreators.h"
#include "support/PlaneFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

class PlaneStorageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::registerCreators(); }
};

TEST_F(PlaneStorageTest, SixAttributesInOrder) {
    const Ptr<PlaneImpl> plane(new PlaneImpl);
    EXPECT_EQ(chainText(*plane),
              (std::vector<std::string>{"bottom_plane:RootRef", "border_plane:RootRef", "vehicle:RootRef",
                                        "element_list:Block", "max_chink:ULong", "max_break:ULong"}));
    const IPlane& asInterface = *plane;
    EXPECT_EQ(asInterface.IPlane::typeId(), "IPlane");
    EXPECT_FALSE(asInterface.IStorage::constStorageData());

    const Ptr<Root> made = createKbxObject("PlaneImpl");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->typeId(), "PlaneImpl");
    EXPECT_FALSE(createKbxObject("IPlane"));
}

TEST_F(PlaneStorageTest, WrittenAndReadBack) {
    const Ptr<BoxImpl3d> space = spaceBox(0, 0, 0, 6000, 2400, 2600);
    const Ptr<PlaneImpl> bottom = floorPlane(space);
    ASSERT_TRUE(placeOn(bottom, 0, standing(cargo(1000, 800, 500, 12.0))));
    ASSERT_TRUE(placeOn(bottom, 3, standing(cargo(1000, 800, 500, 13.0), 5)));
    const Ptr<PlaneImpl> plane(new PlaneImpl(Ptr<IPlane>(bottom), -1.0, nullptr));
    ASSERT_TRUE(placeOn(plane, 0, standing(cargo(600, 400, 300))));
    plane->findStorageData("max_chink")->setULong(4294967295u);
    plane->findStorageData("max_break")->setULong(25);

    const std::string text = writeXmlText(plane.get());
    const Ptr<PlaneImpl> back(new PlaneImpl);
    EXPECT_TRUE(readXmlText(text, back.get()).empty());
    EXPECT_EQ(back->maxChink(), 4294967295u);
    EXPECT_EQ(back->maxBreak(), 25u);
    EXPECT_FALSE(back->borderPlane());
    ASSERT_EQ(back->ElementList::size(), 1u);
    EXPECT_EQ(back->ElementList::front()->pos(), Point3l(0, 0, 500));

    // The bottom plane came along with its boxes and its box, and both planes were built again.
    const Ptr<PlaneImpl> readBottom = ptr_cast<PlaneImpl>(back->bottomPlane());
    ASSERT_TRUE(readBottom);
    ASSERT_EQ(readBottom->ElementList::size(), 2u);
    EXPECT_EQ(readBottom->ElementList::back()->crank(), bottom->ElementList::back()->crank());
    EXPECT_EQ(readBottom->ElementList::back()->item()->mass(), 13.0);
    EXPECT_EQ(readBottom->box()->size(0), 6000u);
    EXPECT_EQ(pointsOf(readBottom->lowerContour()), pointsOf(bottom->lowerContour()));
    EXPECT_EQ(pointsOf(back->upperContour()), pointsOf(plane->upperContour()));
    EXPECT_EQ(pointsOf(back->lowerContour()), pointsOf(plane->lowerContour()));
    EXPECT_EQ(back->baseLevel(), 500);
}

// A plane laid from the far side of its box across the load space (a freight car's door part) whose
// part is given another box: it takes one from the same floor side, keeps its own for one laid the same
// way that moves that side, and the plan reads back whole.
TEST_F(PlaneStorageTest, BoxesLaidFromTheFloorSideKeepIt) {
    const Ptr<PlaneImpl> plane = floorPlane(spaceBox(6400, 100, 0, 3400, 430, 2200, 0x8001));
    // Corner 0 starts the lower contour, at the far side across.
    const Ptr<BoxPos3dImpl> laid = placeOn(plane, 0, standing(cargo(440, 110, 440)), 2);
    ASSERT_TRUE(laid);
    ASSERT_EQ(laid->corner(7)[1], 530);

    // Reaching nearer the wall from the same side: taken.
    EXPECT_TRUE(plane->setBottom(Ptr<IBox>(spaceBox(6400, 0, 0, 3400, 530, 2260, 0x8001))));
    EXPECT_EQ(plane->box()->pos(), Point3l(6400, 0, 0));
    EXPECT_EQ(plane->box()->size(2), 2260u);
    // Shorter and 20 mm further across: the plane keeps its box.
    EXPECT_FALSE(plane->setBottom(Ptr<IBox>(spaceBox(6400, 0, 0, 2700, 550, 2200, 0x8001))));
    EXPECT_EQ(plane->box()->size(0), 3400u);
    EXPECT_EQ(plane->box()->size(1), 530u);
    EXPECT_EQ(plane->box()->dir(), 0x8001);

    const Ptr<PlaneImpl> back(new PlaneImpl);
    EXPECT_TRUE(readXmlText(writeXmlText(plane.get()), back.get()).empty());
    EXPECT_EQ(pointsOf(back->currentContour()), pointsOf(plane->currentContour()));
}

TEST_F(PlaneStorageTest, ReferencesRefuseObjectsOfTheWrongKind) {
    const Ptr<PlaneImpl> plane(new PlaneImpl);
    const Ptr<PlaneImpl> other(new PlaneImpl);
    const Ptr<BoxImpl3d> space = spaceBox(0, 0, 0, 10, 10, 10);
    const Ptr<Root> position(new BoxPos3dImpl);
    for (const char* name : {"bottom_plane", "border_plane"}) {
        const Ptr<StorageData> node = plane->findStorageData(name);
        EXPECT_TRUE(node->setRootRef(Ptr<Root>(other.get())));
        EXPECT_TRUE(node->setRootRef(Ptr<Root>(other.get())));
        EXPECT_FALSE(node->setRootRef(position));
        EXPECT_FALSE(node->setRootRef(Ptr<Root>(space.get())));
        EXPECT_EQ(node->getRootRef().get(), static_cast<Root*>(other.get()));
        EXPECT_TRUE(node->setRootRef(nullptr));
        EXPECT_FALSE(node->getRootRef());
    }
    const Ptr<StorageData> vehicle = plane->findStorageData("vehicle");
    EXPECT_FALSE(vehicle->setRootRef(Ptr<Root>(other.get())));
    EXPECT_TRUE(vehicle->setRootRef(Ptr<Root>(space.get())));
    EXPECT_TRUE(plane->box() == Ptr<IBox>(space));
    EXPECT_FALSE(plane->findStorageData("max_chink")->setLong(5));

    // A plane never stands on, or continues, itself.
    EXPECT_FALSE(plane->findStorageData("bottom_plane")->setRootRef(Ptr<Root>(plane.get())));
    EXPECT_TRUE(other->findStorageData("border_plane")->setRootRef(Ptr<Root>(plane.get())));
    EXPECT_FALSE(plane->findStorageData("bottom_plane")->setRootRef(Ptr<Root>(other.get())));
    EXPECT_FALSE(plane->bottomPlane());
    other->findStorageData("border_plane")->setRootRef(nullptr);
}

TEST_F(PlaneStorageTest, ElementEntries) {
    const Ptr<PlaneImpl> plane(new PlaneImpl);
    const Ptr<StorageData> list = plane->findStorageData("element_list");
    EXPECT_EQ(list->getULong(), 0u);
    EXPECT_FALSE(list->elements());
    EXPECT_TRUE(list->setULong(3));
    const Ptr<StorageData> first = list->elements();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->setRootRef(Ptr<Root>(new Item2dImpl)));
    EXPECT_FALSE(plane->ElementList::front());
    const Ptr<BoxPos3dImpl> box(new BoxPos3dImpl(cargo(10, 10, 10), 0, Point3l(1, 2, 3)));
    EXPECT_TRUE(first->next()->setRootRef(Ptr<Root>(box.get())));
    EXPECT_EQ(std::next(plane->ElementList::begin())->get(), box.get());
    EXPECT_TRUE(list->setULong(1));
    EXPECT_EQ(plane->ElementList::size(), 1u);
    // Without a box to build from, the read plane keeps its entries and reports the failed build.
    EXPECT_FALSE(plane->initStorage());
    EXPECT_EQ(plane->ElementList::size(), 1u);
}

} // namespace

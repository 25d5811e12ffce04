#include "engine/model/blocks/Block3dMulti.h"
#include "engine/model/planes/Item2dImpl.h"
#include "engine/model/results/PalletItem.h"
#include "support/PlaneFixtures.h"
#include "support/ResultFixtures.h"
#include "support/VehicleFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// A vehicle whose door lets nothing through.
class ClosedVan : public StubVehicle {
public:
    bool fitsThroughDoor(const Ptr<IBox>&) const override { return false; }
};

TEST(PlaneBuildTest, ContoursFromTheSidesOfTheFloor) {
    struct Case {
        uint16_t code;
        XYs lower, upper;
    };
    const Case cases[] = {
        {0, {{1000, 500}, {1000, 2900}}, {{7000, 2900}, {7000, 500}}},
        {1, {{7000, 500}, {1000, 500}}, {{1000, 2900}, {7000, 2900}}},
        {0x8000, {{7000, 2900}, {7000, 500}}, {{1000, 500}, {1000, 2900}}},
        {0x8001, {{1000, 2900}, {7000, 2900}}, {{7000, 500}, {1000, 500}}},
    };
    for (const Case& c : cases) {
        const Ptr<PlaneImpl> plane = floorPlane(spaceBox(1000, 500, 0, 6000, 2400, 2600, c.code));
        EXPECT_EQ(pointsOf(plane->lowerContour()), c.lower) << c.code;
        EXPECT_EQ(pointsOf(plane->upperContour()), c.upper) << c.code;
        EXPECT_EQ(pointsOf(plane->baseContour()), c.lower);
        EXPECT_EQ(plane->direction(), c.code & 1);
        EXPECT_EQ(plane->contourMeasure(), 6000.0L * 2400) << c.code;
    }
    const Ptr<PlaneImpl> odd = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600, 2));
    EXPECT_TRUE(odd->lowerContour().empty());
    EXPECT_FALSE(odd->refresh());
    EXPECT_FALSE(Ptr<PlaneImpl>(new PlaneImpl)->refresh());
}

TEST(PlaneBuildTest, APlaneOnABottomPlaneCoversWhatItsBoxesCover) {
    const Ptr<PlaneImpl> bottom = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600));
    const Ptr<PlaneImpl> onEmpty(new PlaneImpl(Ptr<IPlane>(bottom), -1.0, nullptr));
    EXPECT_EQ(pointsOf(onEmpty->upperContour()), (XYs{{6000, 2400}, {0, 2400}, {0, 0}, {6000, 0}}));
    EXPECT_EQ(onEmpty->contourMeasure(), 0.0L);

    ASSERT_TRUE(placeOn(bottom, 0, standing(cargo(1200, 2400, 500))));
    const Ptr<PlaneImpl> upper(new PlaneImpl(Ptr<IPlane>(bottom), -1.0, nullptr));
    EXPECT_EQ(pointsOf(upper->lowerContour()), (XYs{{0, 0}, {0, 2400}}));
    EXPECT_EQ(pointsOf(upper->upperContour()), (XYs{{6000, 2400}, {1200, 2400}, {1200, 0}, {6000, 0}}));
    EXPECT_EQ(upper->contourMeasure(), 1200.0L * 2400);
    EXPECT_EQ(upper->baseLevel(), 500);
    EXPECT_EQ(upper->direction(), 0);

    // An auxiliary contour of one point does not stand for the boxes' front.
    bottom->auxContour() = contour({{3000, 0}});
    const Ptr<PlaneImpl> again(new PlaneImpl(Ptr<IPlane>(bottom), -1.0, nullptr));
    EXPECT_EQ(pointsOf(again->upperContour()), pointsOf(upper->upperContour()));
    // An auxiliary contour of more points does.
    bottom->auxContour() = contour({{700, 0}, {700, 2400}});
    const Ptr<PlaneImpl> front(new PlaneImpl(Ptr<IPlane>(bottom), -1.0, nullptr));
    EXPECT_EQ(pointsOf(front->upperContour()), (XYs{{6000, 2400}, {700, 2400}, {700, 0}, {6000, 0}}));
}

TEST(PlaneBuildTest, ABorderPlaneGivesTheStart) {
    const Ptr<BoxImpl3d> space = spaceBox(0, 0, 0, 6000, 2400, 2600);
    const Ptr<PlaneImpl> border = floorPlane(space);
    ASSERT_TRUE(placeOn(border, 0, standing(cargo(1000, 800, 500))));
    const Ptr<PlaneImpl> next(new PlaneImpl(Ptr<IBox>(), -1.0, Ptr<IPlane>(border)));
    EXPECT_EQ(pointsOf(next->lowerContour()), pointsOf(border->currentContour()));
    EXPECT_TRUE(next->box() == Ptr<IBox>(space));
    EXPECT_EQ(next->direction(), 0);
}

TEST(PlaneBuildTest, ReplacingTheBoxMovesTheUpperContour) {
    const Ptr<PlaneImpl> plane = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600));
    EXPECT_TRUE(plane->setBottom(Ptr<IBox>(spaceBox(0, 0, 0, 4000, 2400, 2600))));
    EXPECT_EQ(pointsOf(plane->lowerContour()), (XYs{{0, 0}, {0, 2400}}));
    EXPECT_EQ(pointsOf(plane->upperContour()), (XYs{{4000, 2400}, {4000, 0}}));
    // As a packed set: another set that is no box changes nothing, an empty one removes the box.
    plane->setBottom(Ptr<IPackedSet>(floorPlane(spaceBox(0, 0, 0, 10, 10, 10))));
    EXPECT_EQ(plane->box()->size(0), 4000u);
    plane->setBottom(Ptr<IPackedSet>());
    EXPECT_FALSE(plane->box());
    EXPECT_TRUE(plane->upperContour().empty());
    EXPECT_FALSE(plane->setBottom(Ptr<IBox>()));
    // Without an own box nothing changes.
    const Ptr<PlaneImpl> stacked(
        new PlaneImpl(Ptr<IPlane>(floorPlane(spaceBox(0, 0, 0, 10, 10, 10))), -1, nullptr));
    const XYs before = pointsOf(stacked->upperContour());
    EXPECT_FALSE(stacked->setBottom(Ptr<IBox>(spaceBox(0, 0, 0, 5, 5, 5))));
    EXPECT_EQ(pointsOf(stacked->upperContour()), before);
}

TEST(PlaneQueryTest, AnEmptyPlane) {
    const Ptr<PlaneImpl> bottom = floorPlane(spaceBox(0, 0, 100, 6000, 2400, 2600));
    const Ptr<Item3dImpl> item = cargo(1000, 800, 500);
    ASSERT_TRUE(placeOn(bottom, 0, standing(item)));
    const Ptr<PlaneImpl> plane(new PlaneImpl(Ptr<IPlane>(bottom), -1.0, nullptr));
    EXPECT_EQ(plane->height(), 0u);
    EXPECT_EQ(plane->coveredArea(), 0.0);
    EXPECT_EQ(plane->remainingPress(none), -1.0);
    EXPECT_EQ(plane->meanFillRatio(), 0.0);
    EXPECT_EQ(plane->stackCount(item), 1);
    EXPECT_EQ(plane->nearCoord(0), 0);
    EXPECT_EQ(plane->farCoord(1), 0);
    EXPECT_EQ(plane->nearCoord(2), 600);
    EXPECT_EQ(plane->farCoord(2), 600);
    EXPECT_EQ(plane->topLevel(), 600);
    EXPECT_FALSE(plane->onFloor());
}

TEST(PlaneQueryTest, AStackOfPlanes) {
    const Ptr<BoxImpl3d> space = spaceBox(0, 0, 100, 6000, 2400, 2600);
    space->freezable_value = 4;
    const Ptr<PlaneImpl> first = floorPlane(space);
    const Ptr<Item3dImpl> low = cargo(1000, 800, 500), flatter = cargo(1000, 800, 300);
    ASSERT_TRUE(placeOn(first, 0, standing(low)));
    ASSERT_TRUE(placeOn(first, 3, standing(low)));
    const Ptr<PlaneImpl> second(new PlaneImpl(Ptr<IPlane>(first), -1.0, nullptr));
    ASSERT_TRUE(placeOn(second, 0, standing(flatter)));
    const Ptr<PlaneImpl> third(new PlaneImpl(Ptr<IPlane>(second), -1.0, nullptr));

    EXPECT_TRUE(third->box() == Ptr<IBox>(space));
    EXPECT_EQ(third->freezable(), 4);
    EXPECT_EQ(first->baseLevel(), 100);
    EXPECT_EQ(second->baseLevel(), 600);
    EXPECT_EQ(third->baseLevel(), 900);
    EXPECT_EQ(first->availableHeight(), 2600u);
    EXPECT_EQ(first->freeHeight(), 2100u);
    EXPECT_EQ(third->availableHeight(), 1800u);
    EXPECT_EQ(first->height(), 500u);
    EXPECT_EQ(first->coveredArea(), 2 * 1000.0 * 800);
    EXPECT_EQ(first->nearCoord(1), 0);
    EXPECT_EQ(first->farCoord(1), 1600);
    EXPECT_EQ(first->farCoord(0), 1000);
    EXPECT_EQ(third->stackCount(low), 1);
    EXPECT_EQ(third->stackCount(flatter), 1);
    EXPECT_EQ(first->meanFillRatio(), 1.0);

    EXPECT_TRUE(IPlane::isInside(first, Point3l(0, 0, 100), Point3l(1000, 1600, 600)));
    EXPECT_FALSE(IPlane::isInside(first, Point3l(0, 0, 100), Point3l(1000, 1599, 600)));
    EXPECT_FALSE(IPlane::isInside(first, Point3l(0, 1, 100), Point3l(1000, 1600, 600)));
    EXPECT_TRUE(IPlane::isInside(third, Point3l(5, 5, 5), Point3l(5, 5, 5)));
}

// What the top of a layer may still take: each box's own limit, and what the boxes under it leave, its
// whole mass pressing on the part of its base they hold; the layer answers the most any of its tops
// may take.
TEST(PlaneQueryTest, PressureLeftOnTopOfALayer) {
    const Ptr<PlaneImpl> first = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600));
    const Ptr<Item3dImpl> strong = cargo(1000, 1000, 500, 10.0);
    strong->press_value[5] = 1000.0; // 0.001 kg/mm² on its top
    first->push_back(Ptr<BoxPos3dImpl>(new BoxPos3dImpl(strong, 0, Point3l(0, 0, 0))));
    EXPECT_DOUBLE_EQ(first->remainingPress(none), 0.001);

    const auto on = [&](const Ptr<Item3dImpl>& item, int32_t x) {
        const Ptr<PlaneImpl> plane(new PlaneImpl(Ptr<IPlane>(first), -1.0, nullptr));
        plane->push_back(Ptr<BoxPos3dImpl>(new BoxPos3dImpl(item, 0, Point3l(x, 0, 500))));
        return plane->remainingPress(none);
    };
    EXPECT_DOUBLE_EQ(Ptr<PlaneImpl>(new PlaneImpl(Ptr<IPlane>(first), -1.0, nullptr))->allowedPress(none),
                     0.001);
    // 400 kg on 1000 x 1000 mm uses 0.0004 of it; a load at or beyond what is allowed leaves exactly 0.
    EXPECT_DOUBLE_EQ(on(cargo(1000, 1000, 500, 400.0), 0), 0.0006);
    EXPECT_EQ(on(cargo(1000, 1000, 500, 1000.0), 0), 0.0);
    EXPECT_EQ(on(cargo(1000, 1000, 500, 1200.0), 0), 0.0);
    // Half of a 2000 x 1000 box over the strong one: its 400 kg press there alone, and what its top
    // takes goes there too: 600 kg over its 2000 x 1000.
    EXPECT_DOUBLE_EQ(on(cargo(2000, 1000, 500, 400.0), 0), 0.0003);
    // A box whose own top carries less than the box under it still allows limits its top to that.
    const Ptr<Item3dImpl> weak = cargo(1000, 1000, 500, 100.0);
    weak->press_value[5] = 200.0;
    EXPECT_DOUBLE_EQ(on(weak, 0), 0.0002);
    // Beside the strong box a weak one: the layer's tops take at most the strong one's.
    first->push_back(Ptr<BoxPos3dImpl>(new BoxPos3dImpl(weak, 0, Point3l(1000, 0, 0))));
    EXPECT_DOUBLE_EQ(first->remainingPress(none), 0.001);
    // Beside a box without a limit, some top takes any.
    first->push_back(Ptr<BoxPos3dImpl>(new BoxPos3dImpl(cargo(1000, 1000, 500), 0, Point3l(2000, 0, 0))));
    EXPECT_EQ(first->remainingPress(none), -1.0);
    EXPECT_EQ(floorPlane(spaceBox(0, 0, 0, 10, 10, 10))->allowedPress(none), -1.0);
}

TEST(PlaneQueryTest, FreeAreaBeforeTheSideOfABox) {
    const Ptr<BoxImpl3d> space = spaceBox(0, 0, 0, 6000, 2400, 2600);
    for (uint16_t code : {0, 0x8000, 1, 0x8001}) {
        space->dir_value = code;
        const Ptr<PlaneImpl> plane = floorPlane(space);
        EXPECT_DOUBLE_EQ(plane->depthLeft(nullptr), 6000.0 * 2400) << code;
        // Corner 0 starts the lower contour; the box goes into the floor from there.
        const int16_t flags = code == 0 ? 0 : code == 1 ? 1 : code == 0x8000 ? 3 : 2;
        ASSERT_TRUE(placeOn(plane, 0, standing(cargo(1000, 800, 500)), flags)) << code;
        EXPECT_DOUBLE_EQ(plane->depthLeft(Ptr<IBox>(space)), 6000.0 * 2400 - 800000) << code;
        // The half of the load space nearest to the start.
        const Ptr<IBox> half = (code & 1)
                                   ? Ptr<IBox>(spaceBox(0, code & 0x8000 ? 1200 : 0, 0, 6000, 1200, 2600))
                                   : Ptr<IBox>(spaceBox(code & 0x8000 ? 3000 : 0, 0, 0, 3000, 2400, 2600));
        EXPECT_DOUBLE_EQ(plane->depthLeft(half), 6000.0 * 2400 / 2 - 800000) << code;
    }
}

TEST(PlaneAcceptTest, RulesInOrder) {
    const Ptr<PlaneImpl> floor =
        floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600, 0, Ptr<IVehicle>(new StubVehicle)));
    const Ptr<Item3dImpl> item = cargo(1000, 800, 500);
    EXPECT_TRUE(floor->accepts(Ptr<IItem2d>(standing(item).get()), none));
    EXPECT_FALSE(floor->accepts(Ptr<IItem2d>(new Item2dImpl("flat", 10, 10, 0, 0.0)), none));
    EXPECT_FALSE(floor->accepts(Ptr<IItem2d>(new PlaneSet3dElement), none));

    const Ptr<PlaneImpl> closed =
        floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600, 0, Ptr<IVehicle>(new ClosedVan)));
    EXPECT_FALSE(closed->accepts(Ptr<IItem2d>(standing(item).get()), none));

    // On a bottom plane over a floor 1000 long: the longest side must fit its diameter (2600), the
    // footprint its free area.
    const Ptr<PlaneImpl> shortFloor = floorPlane(spaceBox(0, 0, 0, 1000, 2400, 2600));
    ASSERT_TRUE(placeOn(shortFloor, 0, standing(item)));
    const Ptr<PlaneImpl> upper(new PlaneImpl(Ptr<IPlane>(shortFloor), -1.0, nullptr));
    EXPECT_EQ(upper->diameter(), 2600u);
    EXPECT_TRUE(upper->accepts(Ptr<IItem2d>(standing(item).get()), none));
    EXPECT_FALSE(upper->accepts(Ptr<IItem2d>(standing(cargo(2601, 100, 500)).get()), none));
    EXPECT_FALSE(upper->accepts(Ptr<IItem2d>(standing(cargo(1000, 801, 500)).get()), none));

    // The pack level below and the pressure below.
    item->pack_level_value = 2;
    EXPECT_FALSE(upper->accepts(Ptr<IItem2d>(standing(cargo(1000, 800, 500)).get()), none));
    const Ptr<Item3dImpl> level2 = cargo(1000, 800, 500, 100.0);
    level2->pack_level_value = 2;
    EXPECT_TRUE(upper->accepts(Ptr<IItem2d>(standing(level2).get()), none));
    item->press_value[5] = 50.0; // 50 kg on 1000 x 800
    EXPECT_FALSE(upper->accepts(Ptr<IItem2d>(standing(level2).get()), none));
    item->press_value[5] = 100.0;
    EXPECT_TRUE(upper->accepts(Ptr<IItem2d>(standing(level2).get()), none));
}

// While acceptance is held the area's own facts (the pressure and pack level below, its free area) are the
// ones of the first question; every element is still judged on its own, and a release asks the area again.
TEST(PlaneAcceptTest, HeldAcceptanceKeepsTheAreaFactsUntilReleased) {
    const Ptr<Item3dImpl> item = cargo(1000, 800, 500);
    item->press_value[5] = 50.0;
    const Ptr<PlaneImpl> floor = floorPlane(spaceBox(0, 0, 0, 1000, 2400, 2600));
    ASSERT_TRUE(placeOn(floor, 0, standing(item)));
    const Ptr<PlaneImpl> upper(new PlaneImpl(Ptr<IPlane>(floor), -1.0, nullptr));
    const Ptr<IItem2d> light(standing(cargo(1000, 800, 500, 40.0)).get());
    const Ptr<IItem2d> heavy(standing(cargo(1000, 800, 500, 100.0)).get());

    upper->holdAcceptance(true, PackAlgParam());
    EXPECT_TRUE(upper->accepts(light, none));
    EXPECT_FALSE(upper->accepts(heavy, none));
    item->press_value[5] = 100.0;
    item->pack_level_value = 2;
    EXPECT_TRUE(upper->accepts(light, none));
    EXPECT_FALSE(upper->accepts(heavy, none));
    upper->holdAcceptance(false, PackAlgParam());
    EXPECT_FALSE(upper->accepts(light, none));
    item->pack_level_value = 0;
    EXPECT_TRUE(upper->accepts(heavy, none));

    // A box placed between two holds leaves half the free area: the second hold asks for it again.
    const Ptr<IItem2d> half(standing(cargo(1000, 400, 500, 10.0)).get());
    upper->holdAcceptance(true, PackAlgParam());
    EXPECT_TRUE(upper->accepts(light, none));
    upper->holdAcceptance(false, PackAlgParam());
    ASSERT_TRUE(placeOn(upper, 0, standing(cargo(1000, 400, 500, 10.0))));
    upper->holdAcceptance(true, PackAlgParam());
    EXPECT_FALSE(upper->accepts(light, none));
    EXPECT_TRUE(upper->accepts(half, none));
    upper->holdAcceptance(false, PackAlgParam());
}

// The plane over a column of two of the item on a floor; null when they do not stand.
Ptr<PlaneImpl> overColumnOfTwo(const Ptr<Item3dImpl>& item) {
    const Ptr<PlaneImpl> first = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600));
    if (!placeOn(first, 0, standing(item)))
        return nullptr;
    const Ptr<PlaneImpl> second(new PlaneImpl(Ptr<IPlane>(first), -1.0, nullptr));
    if (!placeOn(second, 0, standing(item)))
        return nullptr;
    return Ptr<PlaneImpl>(new PlaneImpl(Ptr<IPlane>(second), -1.0, nullptr));
}

TEST(PlaneAcceptTest, FragilityOfTheColumn) {
    const Ptr<Item3dImpl> item = cargo(1000, 800, 500);
    const Ptr<PlaneImpl> third = overColumnOfTwo(item);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->stackCount(item), 2);
    EXPECT_EQ(third->stackCount(deepCopy(item)), 2);

    struct Case {
        uint32_t fragility;
        bool accepted;
    };
    for (const Case& c : {Case{0, true}, Case{2, false}, Case{3, true}}) {
        item->fragility_value[2] = c.fragility;
        // A copy of the item's row, as a Run Add Pack brings onto a loaded vehicle, counts the column too.
        for (const Ptr<Item3dImpl>& same : {item, deepCopy(item)})
            EXPECT_EQ(third->accepts(Ptr<IItem2d>(standing(same).get()), none), c.accepted)
                << c.fragility << (same == item ? "" : ", a copy");
    }
    // Another item is not limited by this one's fragility.
    item->fragility_value[2] = 1;
    EXPECT_TRUE(third->accepts(Ptr<IItem2d>(standing(cargo(1000, 800, 500)).get()), none));
    EXPECT_FALSE(third->accepts(Ptr<IItem2d>(standing(item).get()), none));
}

// A stack beside the plane's own over a box below counts: on a floor box of the item, or a loaded pallet
// carrying one, a stack of another item and the item again stands beside; a box of the item placed over
// it from a plane on the floor beside that stack would be a second layer of the item over it. A pallet
// whose load holds another item counts nothing.
TEST(PlaneAcceptTest, FragilityCountsTheStacksBesideOverTheBoxBelow) {
    const Ptr<Item3dImpl> item = cargo(1000, 800, 500);
    const auto palletOf = [](const Ptr<Item3dImpl>& load) {
        return Ptr<IItem3d>(new PalletItem(
            loadedElement(palletType(1200, 800, 144, 1800), {setOf({placed(load, 0, 0, 0)})})));
    };
    struct Below {
        const char* name;
        Ptr<IItem3d> box;
        bool counts;
    };
    for (const Below& below : {Below{"a box", item, true}, Below{"a loaded pallet", palletOf(item), true},
                               Below{"a pallet of another item", palletOf(cargo(1000, 800, 450)), false}}) {
        SCOPED_TRACE(below.name);
        const Ptr<PlaneImpl> floor = floorPlane(spaceBox(0, 0, 0, 6000, 2400, 2600));
        ASSERT_TRUE(placeOn(floor, 0, standing(below.box)));
        const Ptr<PlaneImpl> between(new PlaneImpl(Ptr<IPlane>(floor), -1.0, nullptr));
        ASSERT_TRUE(placeOn(between, 0, standing(cargo(1000, 800, 400))));
        const Ptr<PlaneImpl> top(new PlaneImpl(Ptr<IPlane>(between), -1.0, nullptr));
        ASSERT_TRUE(placeOn(top, 0, standing(item)));

        struct Case {
            uint32_t fragility;
            bool beside;
            bool placed;
        };
        for (const Case& c :
             {Case{2, false, true}, Case{2, true, !below.counts}, Case{3, true, true}, Case{0, true, true}}) {
            item->fragility_value[2] = c.fragility;
            const Ptr<PlaneImpl> plane(new PlaneImpl(Ptr<IPlane>(floor), -1.0, nullptr));
            if (c.beside)
                plane->standBeside({Ptr<IPlane>(between), Ptr<IPlane>(top)});
            EXPECT_TRUE(plane->accepts(Ptr<IItem2d>(standing(item).get()), none));
            EXPECT_EQ(placeOn(plane, 0, standing(item)) != nullptr, c.placed)
                << c.fragility << (c.beside ? " beside the stack" : " alone");
            // Another item stands there whatever the fragility.
            const Ptr<PlaneImpl> other(new PlaneImpl(Ptr<IPlane>(floor), -1.0, nullptr));
            other->standBeside({Ptr<IPlane>(between), Ptr<IPlane>(top)});
            EXPECT_TRUE(placeOn(other, 0, standing(cargo(1000, 800, 300)))) << c.fragility;
        }
        const Ptr<PlaneImpl> plane(new PlaneImpl(Ptr<IPlane>(floor), -1.0, nullptr));
        plane->standBeside({Ptr<IPlane>(between), Ptr<IPlane>(top)});
        ASSERT_EQ(plane->kindLayersBelow(item).size(), below.counts ? 1u : 0u);
        if (below.counts) {
            EXPECT_EQ(plane->kindLayersBelow(item)[0].layers, 2);
        }
    }
}

// A block of a fragile item and one that is not answers as not fragile as a whole; the column still
// counts its fragile part against what stands below.
TEST(PlaneAcceptTest, FragilityOfTheColumnUnderABlockOfTwoItems) {
    const Ptr<Item3dImpl> item = cargo(1000, 800, 500);
    const Ptr<PlaneImpl> third = overColumnOfTwo(item);
    ASSERT_TRUE(third);
    const Ptr<Item3dImpl> other = cargo(1000, 800, 300), another = cargo(1000, 800, 200);

    struct Case {
        uint32_t fragility;
        bool withItem;
        bool accepted;
    };
    for (const Case& c :
         {Case{2, true, false}, Case{3, true, true}, Case{0, true, true}, Case{2, false, true}}) {
        item->fragility_value[2] = c.fragility;
        const Ptr<IItem3d> block(
            new Block3dMulti(c.withItem ? Ptr<IItem3d>(item) : Ptr<IItem3d>(another), 0, other, 0));
        EXPECT_EQ(third->accepts(Ptr<IItem2d>(standing(block, 0).get()), none), c.accepted)
            << c.fragility << (c.withItem ? " with the column's item" : " of other items");
    }
}

} // namespace

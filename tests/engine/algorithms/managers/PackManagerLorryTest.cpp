// The lorry strategy: the fixed plane order, the end marker, and the continuation of a loaded vehicle
// on planes (with the check that they lie in the space of this run) and on rows.

#include "engine/algorithms/managers/PackManagerLorry.h"
#include "support/ManagerFixtures.h"
#include "support/RowFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

Ptr<PackManagerLorry> lorryOn(const Ptr<IVehicle>& vehicle, double factor = 1.0, uint16_t axis = 0,
                              bool expected = true) {
    Ptr<PackManagerLorry> manager(new PackManagerLorry);
    EXPECT_EQ(manager->setup(vehicle, factor, axis), expected);
    return manager;
}

Ptr<IPlane> current(PackManagerLorry& manager) {
    return asPlane(manager.currentArea());
}

TEST(PackManagerLorryTest, PlanesInTheFixedOrder) {
    const Ptr<PackManagerLorry> manager = lorryOn(van());
    const Ptr<IPlane> f1 = current(*manager);
    ASSERT_TRUE(f1);
    EXPECT_EQ(setsIn(*manager), (std::vector<Ptr<IPackedSet>>{f1}));
    EXPECT_FALSE(f1->bottomPlane());
    EXPECT_FALSE(f1->borderPlane());
    EXPECT_EQ(f1->box()->size(0), 13600u);

    putBox(f1, 0, 0, 0);
    manager->nextArea();
    const Ptr<IPlane> a1 = current(*manager);
    EXPECT_TRUE(isSameObject(a1->bottomPlane(), f1));
    EXPECT_FALSE(a1->borderPlane());

    putBox(a1, 0, 0, 1000);
    manager->nextArea();
    const Ptr<IPlane> a2 = current(*manager);
    EXPECT_TRUE(isSameObject(a2->bottomPlane(), a1));
    EXPECT_EQ(manager->size(), 3u);

    // A2 stays empty: B1 stands beside A1, on F1.
    manager->nextArea();
    const Ptr<IPlane> b1 = current(*manager);
    EXPECT_EQ(setsIn(*manager), (std::vector<Ptr<IPackedSet>>{f1, a1, b1}));
    EXPECT_TRUE(isSameObject(b1->bottomPlane(), f1));
    EXPECT_TRUE(isSameObject(b1->borderPlane(), a1));

    // B1 stays empty: F2 lies on the floor beside F1.
    manager->nextArea();
    const Ptr<IPlane> f2 = current(*manager);
    EXPECT_EQ(setsIn(*manager), (std::vector<Ptr<IPackedSet>>{f1, a1, f2}));
    EXPECT_FALSE(f2->bottomPlane());
    EXPECT_TRUE(isSameObject(f2->borderPlane(), f1));
    EXPECT_EQ(f2->box()->size(0), 13600u);

    // F2 stays empty: the load space is finished, and stays so.
    manager->nextArea();
    EXPECT_EQ(setsIn(*manager), (std::vector<Ptr<IPackedSet>>{f1, a1, nullptr}));
    EXPECT_EQ(manager->stage_counter, 1);
    EXPECT_FALSE(manager->currentArea());
    manager->nextArea();
    EXPECT_EQ(manager->size(), 3u);
    EXPECT_EQ(manager->stage_counter, 1);
    EXPECT_EQ(manager->removeEmpty(), 1u);
}

TEST(PackManagerLorryTest, PlanesCarryTheFreeMass) {
    const Ptr<PackManagerLorry> manager = lorryOn(van(13600, 2450, 2700, 1000.0));
    EXPECT_EQ(current(*manager)->freeMass(), 1000.0);
    putBox(current(*manager), 0, 0, 0, 1000, 1000, 1000, 300.0);
    manager->nextArea();
    EXPECT_EQ(current(*manager)->freeMass(), 700.0);
}

TEST(PackManagerLorryTest, EmptyFloorPlaneEndsAtOnce) {
    const Ptr<PackManagerLorry> manager = lorryOn(van());
    manager->nextArea();
    EXPECT_EQ(setsIn(*manager), (std::vector<Ptr<IPackedSet>>{nullptr}));
    EXPECT_EQ(manager->stage_counter, 1);
    EXPECT_FALSE(manager->currentArea());
    // Nothing to do on an empty list, or after a row.
    const Ptr<PackManagerLorry> bare(new PackManagerLorry);
    bare->nextArea();
    EXPECT_FALSE(bare->currentArea());
    bare->addPackedSet(Ptr<IPackedSet>(stubRow(Ptr<Root>(), 0, 100)));
    bare->nextArea();
    EXPECT_EQ(bare->size(), 1u);
    EXPECT_FALSE(bare->currentArea());
}

// A loaded vehicle of 13600 mm whose floor plane holds a box reaching `reach` along the length, with
// a plane on it holding one box.
struct Loaded {
    Ptr<TestVan> truck;
    Ptr<PlaneImpl> floor, upper;
    Ptr<PackResultElement> element;
};

Loaded loadedTruck(int32_t reach, uint32_t length = 13600, bool upperFilled = true) {
    Loaded l;
    l.truck = van(length);
    l.floor = planeOver(Ptr<IBox>(l.truck));
    putBox(l.floor, 0, 0, 0);
    putBox(l.floor, reach - 1000, 0, 0);
    l.upper = planeOn(l.floor);
    if (upperFilled)
        putBox(l.upper, 0, 0, 1000);
    l.element = loadedWith(l.truck, {Ptr<IPackedSet>(l.floor), Ptr<IPackedSet>(l.upper)});
    return l;
}

TEST(PackManagerLorryTest, ContinuesOnThePlanesOfALoadedVehicle) {
    const Loaded l = loadedTruck(6000);
    const Ptr<PackManagerLorry> manager = lorryOn(l.element, 0.5, 0);
    // The planes are taken over and a plane follows on the last one.
    const Ptr<IPlane> next = current(*manager);
    ASSERT_TRUE(next);
    EXPECT_EQ(setsIn(*manager), (std::vector<Ptr<IPackedSet>>{l.floor, l.upper, next}));
    EXPECT_TRUE(isSameObject(next->bottomPlane(), l.upper));
    EXPECT_EQ(l.floor->box()->size(0), 6800u);

    // The last plane of the earlier loading is empty: the step back gives the next plane.
    const Loaded e = loadedTruck(6000, 13600, false);
    const Ptr<PackManagerLorry> back = lorryOn(e.element);
    const Ptr<IPlane> beside = current(*back);
    EXPECT_EQ(setsIn(*back), (std::vector<Ptr<IPackedSet>>{e.floor, beside}));
    EXPECT_FALSE(beside->bottomPlane());
    EXPECT_TRUE(isSameObject(beside->borderPlane(), e.floor));
}

TEST(PackManagerLorryTest, ContinuationMustLieInTheSpaceOfThisRun) {
    struct Case {
        int32_t reach;
        uint32_t length;
        bool fits;
    };
    for (const Case& c : std::vector<Case>{{6800, 13600, true},
                                           {6801, 13600, false},
                                           {7000, 13600, false},
                                           {6800, 13601, true},
                                           {6801, 13601, false}}) {
        SCOPED_TRACE(testing::Message() << c.reach << " in " << c.length);
        const Loaded l = loadedTruck(c.reach, c.length);
        const Ptr<PackManagerLorry> manager = lorryOn(l.element, 0.5, 0, c.fits);
        // A refused continuation builds nothing: the list ends with the last plane of the loading.
        EXPECT_EQ(manager->size(), c.fits ? 3u : 2u);
    }
    // With no axis the factor limits nothing.
    EXPECT_EQ(lorryOn(loadedTruck(13600).element, 0.5, 3)->size(), 3u);
}

// A pallet type without a height limit is as high as no coordinate reaches: its loaded pallets are
// continued like any loading within it.
TEST(PackManagerLorryTest, ContinuesOnALoadedPalletWithoutAHeightLimit) {
    for (const uint32_t maxHeight : {1800u, 0u}) {
        SCOPED_TRACE(maxHeight);
        const Ptr<PalletVehicle> pallet = palletType(1200, 800, 144, maxHeight);
        const Ptr<PlaneImpl> floor = planeOver(Ptr<IBox>(pallet));
        putBox(floor, 0, 0, 0, 600, 400, 300);
        const Ptr<PackResultElement> element = loadedWith(Ptr<IVehicle>(pallet), {Ptr<IPackedSet>(floor)});
        const Ptr<PackManagerLorry> manager = lorryOn(element, 0.75, 1);
        EXPECT_EQ(manager->size(), 2u);
    }
}

TEST(PackManagerLorryTest, ContinuesOnRowsWithEachSetOnce) {
    const Ptr<TestVan> truck = van();
    const Ptr<PlaneImpl> plane = planeOver(Ptr<IBox>(truck));
    putBox(plane, 0, 0, 0);
    const Ptr<StubRow> row = stubRow(Ptr<Root>(truck), 1000, 500);
    row->store().push_back(placed(goods(500, 2450, 1000), 1000, 0, 0));
    const Ptr<IPackedSet> single = oneBox(placed(goods(100, 100, 100), 1500, 0, 0));
    const Ptr<PackResultElement> element =
        loadedWith(truck, {Ptr<IPackedSet>(plane), single, Ptr<IPackedSet>(row)});

    const Ptr<PackManagerLorry> manager(new PackManagerLorry);
    const Ptr<IPackedSet> earlier = oneBox(placed(goods(10, 10, 10), 0, 0, 0));
    manager->addPackedSet(earlier);
    EXPECT_TRUE(manager->setup(element, 1.0, 0));
    EXPECT_EQ(setsIn(*manager), (std::vector<Ptr<IPackedSet>>{earlier, plane, single, row}));
    EXPECT_FALSE(manager->currentArea());
    EXPECT_TRUE(manager->hasRows());
}

TEST(PackManagerLorryTest, LoadedVehicleWithoutBoxesStartsPlainly) {
    const Ptr<TestVan> truck = van();
    const Ptr<PlaneImpl> empty = planeOver(Ptr<IBox>(truck));
    for (const Ptr<PackResultElement>& element :
         {loadedWith(truck, {Ptr<IPackedSet>(empty)}), loadedWith(truck, {})}) {
        const Ptr<PackManagerLorry> manager = lorryOn(element);
        const Ptr<IPlane> floor = current(*manager);
        ASSERT_TRUE(floor);
        EXPECT_FALSE(floor->borderPlane());
        EXPECT_FALSE(floor->bottomPlane());
        EXPECT_EQ(manager->size(), element->packManager()->size() + 1);
    }
}

TEST(PackManagerLorryTest, Copy) {
    const Ptr<PackManagerLorry> manager = lorryOn(van(), 0.5, 0);
    putBox(current(*manager), 0, 0, 0);
    manager->nextArea();
    manager->setPackPrinciple(3);
    const Ptr<PackManagerLorry> copy(cloneAs<PackManagerLorry>(manager.get()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->typeId(), "PackManagerLorry");
    EXPECT_EQ(copy->size(), 2u);
    EXPECT_FALSE(isSameObject(copy->front(), manager->front()));
    EXPECT_EQ(copy->factor, 0.5);
    EXPECT_EQ(copy->packPrinciple(), 3);
    // The copied plane on top stands on the copied floor plane.
    EXPECT_TRUE(isSameObject(current(*copy)->bottomPlane(), copy->front()));

    CloneMap map;
    Root* again = manager->clone(&map, nullptr);
    EXPECT_EQ(map[manager.get()], again);
    Ptr<Root> held(again);
}

} // namespace

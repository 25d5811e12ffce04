// The freight-car manager: door edges, door area, the part of a set, the part lists rebuilt and filled,
// the part boxes under the fill limits and the height encodings, the loading order left, right, centre,
// door, the start and continuation (refused for a load beyond its shortened part, a row keeping the width
// it was laid across), the used length, copy and reset.

#include "engine/algorithms/managers/PackManagerWagon.h"
#include "engine/algorithms/rows/SimpleRow.h"
#include "support/ManagerFixtures.h"
#include "support/RowFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

using Sets = std::vector<Ptr<IPackedSet>>;

// A car of 12000 x 2400 x 2700 with a door of 2000 in the middle: the door spans 5000 to 7000.
Ptr<VehFreightCar> standardCar() {
    return freightCar(12000, 2400, 2700, 2000);
}

Ptr<PackManagerWagon> wagonOn(const Ptr<IVehicle>& vehicle, double factor = 1.0, uint16_t axis = 0,
                              uint32_t doorArea = 500) {
    Ptr<PackManagerWagon> manager(new PackManagerWagon);
    manager->setDoorArea(doorArea);
    EXPECT_TRUE(manager->setup(vehicle, factor, axis));
    return manager;
}

// A set of one box spanning [x0, x1] along the car and [y0, y0 + 100] across it.
Ptr<IPackedSet> setAt(int32_t x0, int32_t x1, int32_t y0) {
    return oneBox(placed(goods(static_cast<uint32_t>(x1 - x0), 100, 100), x0, y0, 0));
}

std::vector<int64_t> partBoxText(const Ptr<IBox>& box) {
    if (!box)
        return {};
    const Point3l p = box->pos();
    return {p[0], p[1], p[2], box->size(0), box->size(1), box->size(2), box->dir(), box->freezable()};
}

Sets listed(const ManagedSetList& list) {
    return Sets(list.begin(), list.end());
}

class OtherKind : public StubVehicle {
public:
    int8_t loadingKind() const override { return 3; }
};

TEST(PackManagerWagonTest, DoorEdgesAreTheFreightCarsOwn) {
    struct Case {
        uint32_t length, doorWidth, doorPosition;
        int32_t start, end;
    };
    for (const Case& c : std::vector<Case>{
             {12000, 2000, 0, 5000, 7000}, {12000, 2000, 1500, 6500, 8500}, {12001, 2001, 0, 5000, 7000}}) {
        const Ptr<VehFreightCar> car = freightCar(c.length, 2400, 2700, c.doorWidth, c.doorPosition);
        EXPECT_EQ(PackManagerWagon::leftPartLength(car.get()), c.start) << c.length << " " << c.doorPosition;
        EXPECT_EQ(PackManagerWagon::rightPartLength(car.get()), c.end);
    }
    EXPECT_EQ(PackManagerWagon::leftPartLength(van().get()), 0);
    EXPECT_EQ(PackManagerWagon::rightPartLength(van().get()), 2450);
    const Ptr<OtherKind> other(new OtherKind);
    EXPECT_EQ(PackManagerWagon::rightPartLength(other.get()), 0);
}

TEST(PackManagerWagonTest, DoorAreaIsAtMostTheWidth) {
    const Ptr<PackManagerWagon> manager(new PackManagerWagon);
    EXPECT_EQ(manager->door_area, 500u);
    manager->setDoorArea(3000);
    EXPECT_EQ(manager->doorArea(), 3000u);
    manager->setVehicle(standardCar());
    for (uint32_t area : {500u, 3000u, 0u}) {
        manager->setDoorArea(area);
        EXPECT_EQ(manager->doorArea(), std::min(area, 2400u));
    }
}

TEST(PackManagerWagonTest, PartOfASetAndWhereAnAddedSetGoes) {
    struct Case {
        Ptr<IPackedSet> set;
        int part, addedTo, partWithoutDoorArea, addedToWithoutDoorArea;
    };
    const std::vector<Case> cases = {
        {setAt(4000, 5000, 0), 0, 0, 0, 0},   {setAt(4000, 5001, 1000), 2, 2, 2, 3},
        {setAt(7000, 8000, 0), 1, 1, 1, 1},   {setAt(6999, 8000, 0), 3, 3, 2, 3},
        {setAt(4000, 6000, 499), 3, 3, 2, 3}, {setAt(4000, 6000, 500), 2, 2, 2, 3},
    };
    for (uint32_t area : {500u, 0u}) {
        const Ptr<PackManagerWagon> manager(new PackManagerWagon);
        manager->setVehicle(standardCar());
        manager->setDoorArea(area);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "door area " << area << ", set " << c.set->nearCoord(0) << "-"
                                            << c.set->farCoord(0) << " at " << c.set->nearCoord(1));
            EXPECT_EQ(manager->partOf(c.set), area ? c.part : c.partWithoutDoorArea);
            manager->addPackedSet(c.set);
            const ManagedSetList& list = manager->part_lists[area ? c.addedTo : c.addedToWithoutDoorArea];
            ASSERT_FALSE(list.empty());
            EXPECT_EQ(list.back(), c.set);
        }
        // An empty set goes to the main list only.
        manager->addPackedSet(nullptr);
        EXPECT_EQ(manager->size(), cases.size() + 1);
        size_t inParts = 0;
        for (const ManagedSetList& list : manager->part_lists)
            inParts += list.size();
        EXPECT_EQ(inParts, cases.size());
    }
}

TEST(PackManagerWagonTest, RebuildClosesThePartsBeforeTheLastOneLoaded) {
    const Ptr<IPackedSet> left = setAt(0, 1000, 0), right = setAt(8000, 9000, 0);
    const Ptr<IPackedSet> centre = setAt(5000, 6000, 1000), door = setAt(5000, 6000, 0);
    struct Case {
        Sets main;
        std::array<Sets, 4> parts;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{left, nullptr, right}, {Sets{left}, Sets{right}, Sets{}, Sets{}}},
        {{door}, {Sets{nullptr}, Sets{nullptr}, Sets{nullptr}, Sets{door}}},
        {{left, centre}, {Sets{left, nullptr}, Sets{nullptr}, Sets{centre}, Sets{}}},
    };
    for (const Case& c : cases) {
        const Ptr<PackManagerWagon> manager(new PackManagerWagon);
        for (const Ptr<IPackedSet>& set : c.main)
            manager->PackManagerImpl::addPackedSet(set);
        // Without a vehicle nothing changes.
        manager->stage_counter = 3;
        EXPECT_TRUE(manager->rebuild());
        EXPECT_EQ(manager->stage(), 3);
        EXPECT_TRUE(manager->part_lists[0].empty());
        manager->setVehicle(standardCar());
        EXPECT_TRUE(manager->rebuild());
        EXPECT_EQ(manager->stage(), 0);
        for (int part = 0; part < 4; ++part)
            EXPECT_EQ(listed(manager->part_lists[part]), c.parts[part]) << part;
    }
}

TEST(PackManagerWagonTest, PartsAreFilledLeftRightCentreDoor) {
    const Ptr<PackManagerWagon> manager = wagonOn(standardCar());
    const Ptr<IPlane> l1 = asPlane(manager->currentArea());
    ASSERT_TRUE(l1);
    EXPECT_EQ(listed(manager->part_lists[0]), (Sets{l1}));
    EXPECT_EQ(setsIn(*manager), (Sets{l1}));
    EXPECT_EQ(manager->stage(), 0);
    EXPECT_EQ(partBoxText(l1->box()), (std::vector<int64_t>{0, 0, 0, 5000, 2400, 2700, 0, 0}));

    // The left part grows upwards, steps back to its floor bordered by the plane below, and closes.
    putBox(l1, 0, 0, 0);
    manager->nextArea();
    const Ptr<IPlane> l2 = asPlane(manager->currentArea());
    EXPECT_TRUE(isSameObject(l2->bottomPlane(), l1));
    manager->nextArea();
    const Ptr<IPlane> l3 = asPlane(manager->currentArea());
    EXPECT_EQ(listed(manager->part_lists[0]), (Sets{l1, l3}));
    EXPECT_FALSE(l3->bottomPlane());
    EXPECT_TRUE(isSameObject(l3->borderPlane(), l1));
    EXPECT_EQ(l3->box()->size(0), 5000u);

    manager->nextArea();
    const Ptr<IPlane> r1 = asPlane(manager->currentArea());
    EXPECT_EQ(listed(manager->part_lists[0]), (Sets{l1, nullptr}));
    EXPECT_EQ(manager->stage(), 1);
    EXPECT_EQ(partBoxText(r1->box()), (std::vector<int64_t>{7000, 0, 0, 5000, 2400, 2700, 0x8000, 0}));

    // The centre reaches from the left load to the car's end (the right part holds nothing), beyond the
    // door area.
    manager->nextArea();
    const Ptr<IPlane> c1 = asPlane(manager->currentArea());
    EXPECT_EQ(manager->stage(), 2);
    EXPECT_EQ(partBoxText(c1->box()), (std::vector<int64_t>{1000, 500, 0, 11000, 1900, 2700, 0x8001, 1}));
    putBox(c1, 5000, 1400, 0);
    manager->nextArea();
    const Ptr<IPlane> c2 = asPlane(manager->currentArea());
    putBox(c2, 5000, 1400, 1000);
    manager->nextArea();
    // C3 on C2 stays empty: the next plane stands on C1, bordered by C2.
    manager->nextArea();
    const Ptr<IPlane> c4 = asPlane(manager->currentArea());
    EXPECT_TRUE(isSameObject(c4->bottomPlane(), c1));
    EXPECT_TRUE(isSameObject(c4->borderPlane(), c2));
    EXPECT_EQ(listed(manager->part_lists[2]), (Sets{c1, c2, c4}));
    manager->nextArea();
    manager->nextArea();
    // The door part reaches up to the centre load, under the ceiling.
    const Ptr<IPlane> d1 = asPlane(manager->currentArea());
    EXPECT_EQ(manager->stage(), 3);
    EXPECT_EQ(partBoxText(d1->box()), (std::vector<int64_t>{1000, 0, 0, 11000, 1400, 2699, 0x8001, 1}));

    manager->nextArea();
    EXPECT_FALSE(manager->currentArea());
    EXPECT_EQ(manager->stage(), 4);
    EXPECT_FALSE(manager->back());
    // L1 to L3, R1, C1 to C5, D1 and the end marker: empty planes leave their part only.
    EXPECT_EQ(manager->size(), 11u);
    manager->nextArea();
    EXPECT_EQ(manager->size(), 11u);
    EXPECT_EQ(manager->removeEmpty(), 8u);
}

TEST(PackManagerWagonTest, WithoutDoorAreaTheCentreTakesTheWholeWidth) {
    const Ptr<PackManagerWagon> manager = wagonOn(standardCar(), 1.0, 0, 0);
    manager->nextArea();
    manager->nextArea();
    EXPECT_EQ(partBoxText(manager->loadSpace()),
              (std::vector<int64_t>{0, 0, 0, 12000, 2400, 2700, 0x8001, 1}));
    manager->nextArea();
    EXPECT_EQ(manager->stage(), 4);
    EXPECT_TRUE(manager->part_lists[3].empty());
    EXPECT_FALSE(manager->currentArea());
}

TEST(PackManagerWagonTest, PartsWithoutRoomCloseAtOnce) {
    // A door over the whole length leaves no left or right part.
    const Ptr<PackManagerWagon> whole = wagonOn(freightCar(12000, 2400, 2700, 12000));
    whole->nextArea();
    EXPECT_EQ(whole->stage(), 2);
    EXPECT_EQ(listed(whole->part_lists[1]), (Sets{nullptr}));
    EXPECT_EQ(partBoxText(whole->loadSpace()),
              (std::vector<int64_t>{0, 500, 0, 12000, 1900, 2700, 0x8001, 1}));

    // A door area as deep as the car: no centre, the door part spans the width.
    const Ptr<PackManagerWagon> deep = wagonOn(standardCar(), 1.0, 0, 2400);
    deep->nextArea();
    deep->nextArea();
    EXPECT_EQ(deep->stage(), 3);
    EXPECT_EQ(listed(deep->part_lists[2]), (Sets{nullptr}));
    EXPECT_EQ(partBoxText(deep->loadSpace()), (std::vector<int64_t>{0, 0, 0, 12000, 2400, 2699, 0x8001, 1}));

    // A car without length, width or height has no part to fill.
    for (int axis = 0; axis < 3; ++axis) {
        const Ptr<VehFreightCar> flat = standardCar();
        flat->setSize(static_cast<uint16_t>(axis), 0);
        const Ptr<PackManagerWagon> manager = wagonOn(flat);
        for (uint16_t part = 0; part < 5; ++part)
            EXPECT_FALSE(manager->partBox(part)) << axis << " " << part;
        manager->nextArea();
        EXPECT_EQ(manager->stage(), 4) << axis;
        EXPECT_FALSE(manager->back());
    }
}

TEST(PackManagerWagonTest, CentreBetweenTheLoadsOrOverTheDoor) {
    const Ptr<PackManagerWagon> manager(new PackManagerWagon);
    manager->setVehicle(standardCar());
    manager->part_lists[0] = {setAt(0, 4000, 0), nullptr};
    manager->part_lists[1] = {setAt(8500, 12000, 0), nullptr};
    EXPECT_EQ(partBoxText(manager->partBox(2)),
              (std::vector<int64_t>{4000, 500, 0, 4500, 1900, 2700, 0x8001, 1}));
    manager->part_lists[1] = {setAt(3000, 12000, 0)};
    EXPECT_EQ(partBoxText(manager->partBox(2)),
              (std::vector<int64_t>{5000, 500, 0, 2000, 1900, 2700, 0x8001, 1}));
}

TEST(PackManagerWagonTest, FillLimitsChooseAndScaleTheParts) {
    // A door of a seventh of the length; half the length along the car keeps the side parts only.
    const Ptr<PackManagerWagon> half = wagonOn(freightCar(14000, 2400, 2700, 2000), 0.5, 0);
    EXPECT_EQ(partBoxText(half->partBox(0)), (std::vector<int64_t>{0, 0, 0, 3000, 2400, 2700, 0, 0}));
    EXPECT_EQ(partBoxText(half->partBox(1)),
              (std::vector<int64_t>{11000, 0, 0, 3000, 2400, 2700, 0x8000, 0}));
    EXPECT_FALSE(half->partBox(2));
    EXPECT_FALSE(half->partBox(3));

    // 1950.5 on the height: 95 % for the side parts, half for the centre and door (and the door's height).
    const Ptr<PackManagerWagon> layered = wagonOn(freightCar(12000, 2400, 2701, 2000, 0, 1200), 1950.5, 2);
    EXPECT_EQ(layered->partBox(0)->size(2), 2565u);
    EXPECT_EQ(layered->partBox(1)->size(2), 2565u);
    EXPECT_EQ(layered->partBox(2)->size(2), 1350u);
    EXPECT_EQ(layered->partBox(3)->size(2), 1200u);

    // 1.5 on the height under a roof of 400: the body's height and half the roof.
    const Ptr<PackManagerWagon> roofed = wagonOn(freightCar(12000, 2400, 2700, 2000, 0, 0, 400), 1.5, 2);
    for (uint16_t part = 0; part < 4; ++part) {
        const Ptr<IBox> box = roofed->partBox(part);
        ASSERT_TRUE(box) << part;
        EXPECT_EQ(box->size(2), part == 3 ? 2699u : 2700u);
        EXPECT_EQ(dynamic_cast<IVehRoof&>(*box).roofSize(), 200u);
    }
    // A plain factor on the height scales every part.
    EXPECT_EQ(wagonOn(standardCar(), 0.5, 2)->partBox(2)->size(2), 1350u);
}

TEST(PackManagerWagonTest, UsedLengthOfTheParts) {
    const Ptr<PackManagerWagon> manager(new PackManagerWagon);
    EXPECT_EQ(manager->usedLength(), 0);
    manager->setVehicle(standardCar());
    for (const Ptr<IPackedSet>& set : {setAt(0, 3000, 0), setAt(8000, 12000, 0), setAt(5000, 6000, 500),
                                       setAt(5000, 6000, 1500), setAt(5000, 6000, 0)})
        manager->addPackedSet(set);
    // 3000 and 4000 along the car, 1100 and 100 across it.
    EXPECT_EQ(manager->usedLength(), 8200);
    manager->part_lists[3].push_front(nullptr);
    EXPECT_EQ(manager->usedLength(), 8100);
}

TEST(PackManagerWagonTest, PlainStart) {
    const Ptr<PackManagerWagon> manager(new PackManagerWagon);
    manager->part_lists[2] = {setAt(5000, 6000, 1000)};
    manager->stage_counter = 3;
    EXPECT_TRUE(manager->setup(standardCar(), 1.0, 0));
    EXPECT_EQ(manager->stage(), 0);
    ASSERT_EQ(manager->part_lists[0].size(), 1u);
    EXPECT_EQ(manager->part_lists[0].back(), manager->back());
    for (int part = 1; part < 4; ++part)
        EXPECT_TRUE(manager->part_lists[part].empty());
}

TEST(PackManagerWagonTest, ContinuesALoadedCar) {
    const Ptr<VehFreightCar> car = standardCar();
    const Ptr<PlaneImpl> left = planeOver(Ptr<IBox>(car));
    putBox(left, 0, 0, 0);
    const Ptr<PackManagerWagon> onPlanes = wagonOn(loadedWith(car, {Ptr<IPackedSet>(left)}));
    // The parts are rebuilt, the plane takes the left part's box, and a plane follows on it.
    EXPECT_EQ(onPlanes->stage(), 0);
    EXPECT_EQ(partBoxText(left->box()), (std::vector<int64_t>{0, 0, 0, 5000, 2400, 2700, 0, 0}));
    const Ptr<IPlane> next = asPlane(onPlanes->currentArea());
    EXPECT_TRUE(isSameObject(next->bottomPlane(), left));
    EXPECT_EQ(listed(onPlanes->part_lists[0]), (Sets{left, next}));
    // A piece stood on the floor after the plane: the next plane still follows the plane.
    const Ptr<IPackedSet> beside = oneBox(placed(goods(500, 500, 500), 2000, 0, 0));
    const Ptr<PackManagerWagon> onPlanesAndFloor = wagonOn(loadedWith(car, {Ptr<IPackedSet>(left), beside}));
    const Ptr<IPlane> after = asPlane(onPlanesAndFloor->currentArea());
    ASSERT_TRUE(after);
    EXPECT_TRUE(isSameObject(after->bottomPlane(), left));

    // On rows: each set once, no plane, the stage at the part of the last row.
    const Ptr<StubRow> row = stubRow(Ptr<Root>(car), 8000, 500);
    row->store().push_back(placed(goods(500, 2400, 1000), 8000, 0, 0));
    const Ptr<PackManagerWagon> onRows =
        wagonOn(loadedWith(car, {Ptr<IPackedSet>(left), Ptr<IPackedSet>(row)}));
    EXPECT_EQ(setsIn(*onRows), (Sets{left, row}));
    EXPECT_EQ(onRows->stage(), 1);
    EXPECT_EQ(listed(onRows->part_lists[1]), (Sets{row}));
    EXPECT_FALSE(onRows->currentArea());

    // On rows with a piece stood on the floor after them: still on rows, each set once.
    const Ptr<IPackedSet> piece = oneBox(placed(goods(500, 500, 500), 10000, 0, 0));
    const Ptr<PackManagerWagon> onRowsAndFloor =
        wagonOn(loadedWith(car, {Ptr<IPackedSet>(left), Ptr<IPackedSet>(row), piece}));
    EXPECT_EQ(setsIn(*onRowsAndFloor), (Sets{left, row, piece}));
    EXPECT_FALSE(onRowsAndFloor->currentArea());
}

// A loaded car is continued only while the part boxes, shortened by the factor along the car, still
// hold every loaded box: a shorter part would leave a floor that takes boxes over the load.
TEST(PackManagerWagonTest, ALoadBeyondAShortenedPartIsNotContinued) {
    struct Case {
        int32_t x;
        double factor;
        bool continued;
    };
    for (const Case& c : {Case{0, 1.0, true}, Case{0, 0.25, true}, Case{0, 0.1, false},
                          Case{11000, 0.25, true}, Case{11000, 0.1, false}}) {
        const Ptr<VehFreightCar> car = standardCar();
        const Ptr<PlaneImpl> plane = planeOver(Ptr<IBox>(car));
        putBox(plane, c.x, 0, 0);
        const Ptr<PackManagerWagon> manager(new PackManagerWagon);
        EXPECT_EQ(manager->setup(loadedWith(car, {Ptr<IPackedSet>(plane)}), c.factor, 0), c.continued)
            << c.x << " " << c.factor;
    }
}

TEST(PackManagerWagonTest, PartBoxesGoToTheSets) {
    const Ptr<VehFreightCar> car = standardCar();
    const Ptr<PlaneImpl> left = planeOver(Ptr<IBox>(car)), right = planeOver(Ptr<IBox>(car));
    putBox(left, 0, 0, 0);
    putBox(right, 9000, 0, 0);
    const Ptr<PackManagerWagon> manager(new PackManagerWagon);
    manager->setVehicle(car);
    manager->addPackedSet(Ptr<IPackedSet>(left));
    manager->addPackedSet(Ptr<IPackedSet>(right));
    manager->stage_counter = 2;
    manager->assignPartBoxes();
    EXPECT_EQ(manager->stage(), 2);
    EXPECT_EQ(left->box()->size(0), 5000u);
    EXPECT_EQ(left->box()->dir(), 0);
    EXPECT_EQ(right->box()->pos()[0], 7000);
    EXPECT_EQ(right->box()->dir(), 0x8000);
}

// A row along the car fills the width of the box it was laid across. Continued at the full width, a car
// whose left part was narrowed across gives the row no wider box (a copy of the loading lays the row out
// as it stands); one whose part was shortened along gives it the longer part's box.
TEST(PackManagerWagonTest, ARowKeepsTheWidthItWasLaidAcross) {
    struct Case {
        double factor;
        uint16_t axis;
        uint32_t across;
        std::vector<int64_t> boxAfter;
    };
    for (const Case& c : {Case{0.25, 1, 2, {0, 0, 0, 5000, 600, 2700, 0, 0}},
                          Case{0.5, 0, 8, {0, 0, 0, 5000, 2400, 2700, 0, 0}}}) {
        SCOPED_TRACE("factor " + std::to_string(c.factor) + " along axis " + std::to_string(c.axis));
        const Ptr<VehFreightCar> car = standardCar();
        const Ptr<SimpleRow> row(new SimpleRow);
        row->item_value = cargo(500, 300, 400);
        row->bottom_value = Ptr<Root>(wagonOn(car, c.factor, c.axis)->partBox(0).get());
        row->items_in_layer[1] = c.across;
        row->basic_height = 2;
        ASSERT_TRUE(row->build());
        wagonOn(loadedWith(car, {Ptr<IPackedSet>(row)}));
        EXPECT_EQ(partBoxText(row->bottomBox()), c.boxAfter);
        const Ptr<SimpleRow> copy(cloneAs<SimpleRow>(row.get(), nullptr));
        ASSERT_EQ(copy->size(), row->size());
        for (uint16_t axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(copy->nearCoord(axis), row->nearCoord(axis));
            EXPECT_EQ(copy->farCoord(axis), row->farCoord(axis));
        }
    }
}

TEST(PackManagerWagonTest, CopyAndReset) {
    const Ptr<PackManagerWagon> manager = wagonOn(standardCar(), 1.0, 0, 700);
    CloneMap map;
    const Ptr<PackManagerWagon> copy(cloneAs<PackManagerWagon>(manager.get(), &map));
    ASSERT_TRUE(copy);
    EXPECT_EQ(map[manager.get()], copy.get());
    EXPECT_EQ(copy->door_area, 700u);
    EXPECT_EQ(copy->size(), 1u);
    for (const ManagedSetList& list : copy->part_lists)
        EXPECT_TRUE(list.empty());

    manager->dispose();
    EXPECT_EQ(manager->size(), 0u);
    for (const ManagedSetList& list : manager->part_lists)
        EXPECT_TRUE(list.empty());
    EXPECT_EQ(manager->door_area, 700u);
    EXPECT_FALSE(manager->vehicle());
}

} // namespace

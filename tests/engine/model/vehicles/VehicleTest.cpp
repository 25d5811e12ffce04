#include "engine/model/boxes/BoxPosComparator.h"
#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/vehicles/FreightCar.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "engine/model/vehicles/WagonDoorEdges.h"
#include "support/BoxFixtures.h"
#include "support/LimitCombiner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

Ptr<IBox> doorItem(uint32_t a, uint32_t b, uint32_t c) {
    Ptr<BoxImpl3d> box(new BoxImpl3d);
    box->size_value[0] = a;
    box->size_value[1] = b;
    box->size_value[2] = c;
    return box;
}

Ptr<Vehicle> plainVehicle(uint32_t l, uint32_t w, uint32_t h, double tonnage = -1.0, uint32_t quantity = 1) {
    return Ptr<Vehicle>(new Vehicle("van", l, w, h, quantity, tonnage));
}

Ptr<FreightCar> freightCar(uint32_t l, uint32_t w, uint32_t h, uint32_t doorW = 0, uint32_t doorH = 0,
                           uint32_t doorP = 0) {
    Ptr<FreightCar> c(new FreightCar);
    c->setSize(0, l);
    c->setSize(1, w);
    c->setSize(2, h);
    c->door_w = doorW;
    c->door_h = doorH;
    c->door_p = doorP;
    return c;
}

TEST(VehicleTest, PlainVehicleAnswers) {
    const Ptr<Vehicle> v(new Vehicle);
    EXPECT_EQ(v->quantity(), 0u);
    EXPECT_EQ(v->tonnage(), -1.0);
    EXPECT_EQ(v->size(0) + v->size(1) + v->size(2), 0u);
    EXPECT_EQ(v->typeId(), "Vehicle");

    const Ptr<Vehicle> van = plainVehicle(13600, 2450, 2700);
    EXPECT_EQ(van->volume(), 89964000000.0L);
    EXPECT_EQ(van->fullHeight(), 2700u);
    EXPECT_EQ(van->loadingKind(), 1);
    EXPECT_FALSE(van->isPallet());
    EXPECT_FALSE(van->setDoorWidth(1000));
    EXPECT_FALSE(van->setDoorHeight(1000));
    EXPECT_FALSE(van->setDoorPosition(1000));
    EXPECT_EQ(van->doorWidth(), 2450u);
    EXPECT_EQ(van->doorHeight(), 2700u);
    EXPECT_EQ(van->doorPosition(), 0u);
    van->setSize(1, 2500);
    EXPECT_EQ(van->doorWidth(), 2500u);
    EXPECT_EQ(van->vehicle().get(), static_cast<IVehicle*>(van.get()));
    van->setCount(7);
    EXPECT_EQ(van->quantity(), 7u);
    EXPECT_EQ(van->count(), 7u);
}

TEST(VehicleTest, TakingVehicles) {
    const Ptr<Vehicle> v = plainVehicle(1, 1, 1, -1.0, 3);
    v->takeQuantity(2);
    EXPECT_EQ(v->quantity(), 1u);
    v->takeQuantity(5);
    EXPECT_EQ(v->quantity(), 0u);
    v->setQuantity(UINT32_MAX);
    v->takeQuantity(5);
    EXPECT_EQ(v->quantity(), UINT32_MAX);
}

// A vehicle with a door of given sides that asks the interface's door test.
struct DoorOnlyVehicle : StubVehicle {
    DoorOnlyVehicle(uint32_t w, uint32_t h, bool pallet = false) : w(w), h(h), pallet(pallet) {}
    uint32_t doorWidth() const override { return w; }
    uint32_t doorHeight() const override { return h; }
    bool isPallet() const override { return pallet; }
    bool fitsThroughDoor(const Ptr<IBox>& item) const override { return IVehicle::fitsThroughDoor(item); }
    uint32_t w, h;
    bool pallet;
};

TEST(VehicleTest, DoorPassage) {
    struct Case {
        uint32_t doorW, doorH, a, b, c;
        bool fits;
    };
    const Case cases[] = {
        {2400, 2500, 3000, 2450, 2300, true}, {2400, 2500, 3000, 2550, 2300, false},
        {2400, 2500, 1200, 800, 2600, true},  {2400, 2500, 2600, 2600, 800, false},
        {1000, 3000, 900, 2000, 5000, true},  {1000, 1000, 1000, 1000, 1000, true},
        {999, 2000, 1000, 1000, 1000, false}, {2500, 2400, 2300, 3000, 2450, true},
        {0, 2500, 9000, 9000, 9000, true},    {2400, 0, 9000, 9000, 9000, true},
    };
    for (const Case& k : cases) {
        const Ptr<DoorOnlyVehicle> v(new DoorOnlyVehicle(k.doorW, k.doorH));
        EXPECT_EQ(v->fitsThroughDoor(doorItem(k.a, k.b, k.c)), k.fits)
            << k.doorW << "x" << k.doorH << " " << k.a << "," << k.b << "," << k.c;
    }
    const Ptr<DoorOnlyVehicle> narrow(new DoorOnlyVehicle(100, 100));
    EXPECT_TRUE(narrow->fitsThroughDoor(nullptr));
    Ptr<BoxImpl2d> flat(new BoxImpl2d);
    flat->size_value[0] = flat->size_value[1] = 9000;
    EXPECT_TRUE(narrow->fitsThroughDoor(flat));
    const Ptr<DoorOnlyVehicle> pallet(new DoorOnlyVehicle(100, 100, true));
    EXPECT_TRUE(pallet->fitsThroughDoor(doorItem(5000, 5000, 5000)));
    EXPECT_EQ(pallet->IVehicle::kind(), -100);

    // The real kinds use the same test with their own doors.
    EXPECT_FALSE(freightCar(12000, 2800, 2600, 2400, 2500)->fitsThroughDoor(doorItem(3000, 2550, 2300)));
    EXPECT_TRUE(freightCar(12000, 2800, 2600, 2400, 2500)->fitsThroughDoor(doorItem(3000, 2450, 2300)));
    EXPECT_FALSE(plainVehicle(13600, 2450, 2700)->fitsThroughDoor(doorItem(2800, 2800, 500)));

    EXPECT_EQ(doorItem(1000, 1000, 1000)->middleSide(), 1000u);
    EXPECT_EQ(doorItem(5, 9, 1)->middleSide(), 5u);
    EXPECT_EQ(doorItem(7, 3, 7)->middleSide(), 7u);
}

TEST(VehicleTest, CombinationLimitsRiseToTheVehicle) {
    const Ptr<LimitCombiner> limits(new LimitCombiner);
    plainVehicle(13600, 2450, 2700, 20000.0)->constrainCombine(limits);
    EXPECT_EQ(limits->longSide, 13600u);
    EXPECT_EQ(limits->middleSide, 2700u);
    EXPECT_EQ(limits->mass, 20000.0);

    // Larger limits stay; smaller ones rise; no tonnage limit leaves the mass.
    plainVehicle(12000, 2500, 2800, -1.0)->constrainCombine(limits);
    EXPECT_EQ(limits->longSide, 13600u);
    EXPECT_EQ(limits->middleSide, 2800u);
    EXPECT_EQ(limits->mass, 20000.0);
    plainVehicle(2000, 9000, 100, 30000.0)->constrainCombine(limits);
    EXPECT_EQ(limits->longSide, 13600u);
    EXPECT_EQ(limits->middleSide, 2800u);
    EXPECT_EQ(limits->mass, 30000.0);

    // Ties keep the lower axis: all sides equal give the longest axis 0 and the middle axis 1.
    const Ptr<LimitCombiner> cube(new LimitCombiner);
    Ptr<Vehicle> equal = plainVehicle(3000, 3000, 3000);
    equal->constrainCombine(cube);
    EXPECT_EQ(cube->longSide, 3000u);
    EXPECT_EQ(cube->middleSide, 3000u);

    const Ptr<LimitCombiner> untouched(new LimitCombiner);
    untouched->longSide = 5;
    Ptr<Vehicle>(new Vehicle)->constrainCombine(untouched);
    EXPECT_EQ(untouched->longSide, 5u);
    EXPECT_EQ(untouched->middleSide, 0u);
    EXPECT_EQ(untouched->mass, 0.0);
}

TEST(VehicleTest, CopyIntoAnotherKindKeepsItsOwnParts) {
    const Ptr<Vehicle> v = plainVehicle(13600, 2450, 2700, 5000.0, 4);
    v->db_id = 17;
    const Ptr<FreightCar> target = freightCar(1, 1, 1, 700, 800, 900);
    CloneMap map;
    EXPECT_EQ(v->clone(&map, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(map[v.get()], static_cast<Root*>(target.get()));
    EXPECT_EQ(target->size(0), 13600u);
    EXPECT_EQ(target->dbId(), 17u);
    EXPECT_EQ(target->quantity(), 4u);
    EXPECT_EQ(target->door_w, 700u);
    EXPECT_EQ(target->door_p, 900u);

    Ptr<Root> fresh(v->clone(nullptr, nullptr));
    auto* copy = dynamic_cast<Vehicle*>(fresh.get());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, v.get());
    EXPECT_EQ(copy->name(), "van");
    EXPECT_EQ(copy->tonnage(), 5000.0);
}

TEST(FreightCarTest, EffectiveDoorAndItsEdges) {
    struct Case {
        uint32_t doorW, doorP;
        uint32_t width, position;
        int32_t left, right;
    };
    const Case cases[] = {
        {0, 0, 2800, 0, 4600, 7400},
        {15000, 0, 12000, 0, 0, 12000},
        {3000, 5000, 3000, 4500, 9000, 12000},
        {2000, 1500, 2000, 1500, 6500, 8500},
    };
    for (const Case& k : cases) {
        const Ptr<FreightCar> c = freightCar(12000, 2800, 2600, k.doorW, 0, k.doorP);
        EXPECT_EQ(c->doorWidth(), k.width) << k.doorW;
        EXPECT_EQ(c->doorHeight(), 2600u);
        EXPECT_EQ(c->doorPosition(), k.position) << k.doorW;
        EXPECT_EQ(WagonDoorEdges::leftPartLength(c.get()), k.left) << k.doorW;
        EXPECT_EQ(WagonDoorEdges::rightPartLength(c.get()), k.right) << k.doorW;
    }
    EXPECT_EQ(freightCar(12000, 2800, 2600, 0, 3000)->doorHeight(), 2600u);
    EXPECT_EQ(freightCar(12000, 2800, 2600, 0, 2000)->doorHeight(), 2000u);
    // The halves drop their remainders.
    const Ptr<FreightCar> odd = freightCar(12001, 2800, 2600, 2001);
    EXPECT_EQ(WagonDoorEdges::leftPartLength(odd.get()), 5000);
    EXPECT_EQ(WagonDoorEdges::rightPartLength(odd.get()), 7000);
    // A stored position far out of range is moved back, not wrapped into range.
    EXPECT_EQ(freightCar(12000, 2800, 2600, 2000, 0, UINT32_MAX - 100)->doorPosition(), 5000u);
    EXPECT_TRUE(freightCar(12000, 2800, 2600)->setDoorWidth(5));

    // A vehicle loaded through its whole end: the opening spans its width.
    EXPECT_EQ(WagonDoorEdges::leftPartLength(plainVehicle(13600, 2450, 2700).get()), 0);
    EXPECT_EQ(WagonDoorEdges::rightPartLength(plainVehicle(13600, 2450, 2700).get()), 2450);
    struct Pallet : StubVehicle {
        int8_t loadingKind() const override { return 3; }
    };
    const Ptr<Pallet> pallet(new Pallet);
    EXPECT_EQ(WagonDoorEdges::leftPartLength(pallet.get()), 0);
    EXPECT_EQ(WagonDoorEdges::rightPartLength(pallet.get()), 0);
    EXPECT_EQ(WagonDoorEdges::rightPartLength(nullptr), 0);
}

TEST(FreightCarTest, CopyTakesTheEffectiveDoor) {
    const Ptr<FreightCar> c = freightCar(12000, 2800, 2600);
    c->copyFrom(Ptr<IVehicle>(plainVehicle(10000, 2400, 2300)));
    EXPECT_EQ(c->door_w, 2400u);
    EXPECT_EQ(c->door_h, 2300u);
    EXPECT_EQ(c->door_p, 0u);
    const Ptr<FreightCar> source = freightCar(12000, 2800, 2600, 15000, 0, 100);
    Ptr<Root> copy(source->clone(nullptr, nullptr));
    auto* typed = dynamic_cast<FreightCar*>(copy.get());
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->door_w, 12000u);
    EXPECT_EQ(typed->door_h, 2600u);
    EXPECT_EQ(typed->door_p, 0u);
}

TEST(FreightCarTest, LoadingOrderBySideOfTheDoor) {
    // Door from 4600 to 7400 along the length.
    const Ptr<FreightCar> c = freightCar(12000, 2800, 2600);
    const auto nearBox = boxAt(3600, 0, 0, 1000, 1000, 1000); // far X 4600: before the door
    const auto farBox = boxAt(7400, 0, 0, 1000, 1000, 1000);  // near X 7400: after it
    const auto inDoor = boxAt(4000, 0, 0, 1000, 1000, 1000);  // overlaps the opening
    const auto inDoor2 = boxAt(6000, 1000, 0, 1000, 1000, 1000);
    EXPECT_EQ(c->doorSide(nearBox), -1);
    EXPECT_EQ(c->doorSide(farBox), 1);
    EXPECT_EQ(c->doorSide(inDoor), 0);

    EXPECT_TRUE(c->comparePositions(nearBox, farBox, 0));
    EXPECT_FALSE(c->comparePositions(farBox, nearBox, 0));
    EXPECT_TRUE(c->comparePositions(farBox, inDoor, 0));
    EXPECT_FALSE(c->comparePositions(inDoor, nearBox, 0));
    // In the opening: far Y descending whatever the key.
    for (uint16_t key : {0, 2, 0x8000}) {
        EXPECT_TRUE(c->comparePositions(inDoor2, inDoor, key)) << key;
        EXPECT_FALSE(c->comparePositions(inDoor, inDoor2, key)) << key;
    }
    // After the door: far X descending under key 0, the caller's key otherwise.
    const auto farther = boxAt(9000, 0, 0, 1000, 1000, 1000);
    EXPECT_TRUE(c->comparePositions(farther, farBox, 0));
    EXPECT_FALSE(c->comparePositions(farther, farBox, 2));
    // Before the door: always the caller's key.
    const auto nearer = boxAt(0, 0, 0, 1000, 1000, 1000);
    EXPECT_TRUE(c->comparePositions(nearer, nearBox, 0));
    EXPECT_FALSE(c->comparePositions(nearer, nearBox, 0x8000));
}

class LoadingOrderTest : public ::testing::Test {
protected:
    std::string sortedNames(const std::string& order, uint16_t key, bool support) {
        BoxPosList list;
        for (char name : order)
            list.push_back(Ptr<IBoxPos>(boxes.at(name)));
        sortBoxPositions(lorry.get(), list, key, support);
        std::string out;
        for (const auto& p : list)
            for (const auto& [name, box] : boxes)
                if (p.get() == static_cast<IBoxPos*>(box.get()))
                    out += name;
        return out;
    }

    Ptr<VehLorry> lorry{new VehLorry};
    std::map<char, Ptr<BoxPos3dImpl>> boxes;
};

TEST_F(LoadingOrderTest, WorkedCasesWithARealVehicle) {
    lorry->setSize(0, 13600);
    lorry->setSize(1, 2450);
    lorry->setSize(2, 2700);
    boxes['A'] = boxAt(500, 0, 0, 1000, 1000, 500);
    boxes['B'] = boxAt(0, 0, 500, 1000, 1000, 500);
    EXPECT_EQ(sortedNames("AB", 0, true), "AB");
    EXPECT_EQ(sortedNames("BA", 0, true), "AB");
    EXPECT_EQ(sortedNames("AB", 0, false), "BA");
    EXPECT_EQ(sortedNames("BA", 0, false), "BA");

    boxes.clear();
    boxes['A'] = boxAt(0, 0, 0, 1000, 1000, 500);
    boxes['B'] = boxAt(600, 0, 500, 1000, 1000, 500);
    boxes['C'] = boxAt(1200, 0, 1000, 1000, 1000, 500);
    std::string order = "ABC";
    do {
        EXPECT_EQ(sortedNames(order, 0x8000, true), "ABC") << order;
        EXPECT_EQ(sortedNames(order, 0x8000, false), "CBA") << order;
    } while (std::next_permutation(order.begin(), order.end()));

    boxes.clear();
    for (char name : {'1', '2', '3'})
        boxes[name] = boxAt(0, 0, 0, 100, 100, 100);
    EXPECT_EQ(sortedNames("123", 0, true), "321");
    EXPECT_EQ(sortedNames("123", 0, false), "321");
}

TEST(VehicleOrderTest, KeysOfThePlainVehicle) {
    const Ptr<Vehicle> v = plainVehicle(13600, 2450, 2700);
    const auto a = boxAt(0, 0, 0, 100, 100, 100);
    const auto b = boxAt(0, 0, 0, 100, 100, 100);
    EXPECT_TRUE(v->comparePositions(a, b, 0));
    EXPECT_TRUE(v->comparePositions(b, a, 0));
    // Reversed: the larger far X first, even with the smaller near X.
    const auto wide = boxAt(0, 0, 0, 5000, 100, 100);
    const auto shortFar = boxAt(1000, 0, 0, 100, 100, 100);
    EXPECT_TRUE(v->comparePositions(wide, shortFar, 0x8000));
    EXPECT_FALSE(v->comparePositions(shortFar, wide, 0x8000));
    // Key 0: X, then Z, then Y; key 1: Y, then Z, then X; key 2: Z, then X, then Y.
    const auto high = boxAt(0, 0, 500, 100, 100, 100);
    const auto side = boxAt(0, 500, 0, 100, 100, 100);
    EXPECT_TRUE(v->comparePositions(side, high, 0));
    EXPECT_TRUE(v->comparePositions(high, side, 1));
    const auto ahead = boxAt(500, 0, 0, 100, 100, 100);
    EXPECT_TRUE(v->comparePositions(ahead, high, 2));
    EXPECT_FALSE(v->comparePositions(high, ahead, 2));
}

} // namespace

/*
 * Checks the vehicle kinds on their own and converted into one another: their kind numbers and
 * type names, texts per language, the arched roof, axle limits, the semi-trailer's anchor and
 * createVehicle. Two helpers build the objects, one setting the three sizes and one wrapping clone
 * with a cast. Several tests compare a raw member such as roof_size or front_axle_pos with the
 * method that answers for it, because the two can differ and a clone stores the answered value.
 * After cloning, the CloneMap names the latest copy of a source.
 */
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/model/vehicles/VehTrailer.h"
#include "engine/model/vehicles/VehicleInfo.h"
#include "support/BoxFixtures.h"
#include "support/VehicleFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// Index 0, 1 and 2 hold length, width and height. What else the vehicle holds stays as its
// constructor left it, so tests can rely on the starting tonnage, roof and axle values.
template <class K> Ptr<K> vehicleOfKind(uint32_t l, uint32_t w, uint32_t h) {
    Ptr<K> v(new K);
    v->setSize(0, l);
    v->setSize(1, w);
    v->setSize(2, h);
    return v;
}

// Clone takes the map before the target, the reverse of this helper's order. The cast turns a copy
// of an unexpected kind into a null Ptr, so tests that pass a target check the pointer before they
// go on.
template <class K> Ptr<K> vehicleCopy(const Ptr<K>& v, Root* target = nullptr, CloneMap* map = nullptr) {
    return Ptr<K>(dynamic_cast<K*>(v->clone(map, target)));
}

TEST(VehicleKindsTest, KindsAndLoadingKinds) {
    struct Case {
        Ptr<IVehicle> vehicle;
        int8_t kind, loading;
        const char* type;
    };
    const Case cases[] = {
        {Ptr<IVehicle>(new Vehicle), 0, 1, "Vehicle"},
        {Ptr<IVehicle>(new FreightCar), 2, 2, "FreightCar"},
        {Ptr<IVehicle>(new VehContainer), 0, 1, "VehicleWithInfo"},
        {Ptr<IVehicle>(new VehLorry), 1, 1, "VehicleWithInfoWithAxles"},
        {Ptr<IVehicle>(new tVehicleWithInfo<FreightCar>), 2, 2, "FreightCarWithInfo"},
        {Ptr<IVehicle>(new VehFreightCar), 2, 2, "FreightCarWithInfoWithRoof"},
        {Ptr<IVehicle>(new VehTrailer), 3, 1, "VehTrailer"},
        {Ptr<IVehicle>(new VehSemiTrailer), 4, 1, "VehSemiTrailer"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.vehicle->kind(), c.kind) << c.type;
        EXPECT_EQ(c.vehicle->loadingKind(), c.loading) << c.type;
        EXPECT_EQ(c.vehicle->typeId(), c.type);
        EXPECT_EQ(c.vehicle->vehicle().get(), c.vehicle.get()) << c.type;
    }
}

TEST(VehicleInfoTextsTest, LanguagesAndFallback) {
    const Ptr<VehContainer> v(new VehContainer);
    EXPECT_EQ(v->language(), "");
    EXPECT_EQ(v->name() + v->info() + v->brand() + v->pict() + v->image(), "");
    EXPECT_TRUE(v->names().empty() && v->infos().empty() && v->brands().empty());

    v->setLanguage("ru");
    v->setName("A");
    EXPECT_EQ(v->name(), "A");
    // A text stored under "ru" is no fallback for "en", and asking for it adds no entry, as the
    // names() check shows.
    v->setLanguage("en");
    EXPECT_EQ(v->name(), "");
    EXPECT_EQ(v->names(), (LanguageTexts{{"ru", "A"}}));

    // A text under the empty language is every language's fallback until one of its own is stored.
    v->setLanguage("");
    v->setInfo("base");
    v->setLanguage("de");
    EXPECT_EQ(v->info(), "base");
    v->setInfo("eigen");
    EXPECT_EQ(v->info(), "eigen");
    EXPECT_EQ(v->infos().size(), 2u);
    // An empty text hides the fallback.
    v->setLanguage("fr");
    v->setInfo("");
    EXPECT_EQ(v->info(), "");

    EXPECT_TRUE(v->storeBrand("B"));
    EXPECT_EQ(v->brand(), "B");
    EXPECT_EQ(v->info(), "");
    EXPECT_TRUE(v->storeInfo("I"));
    EXPECT_EQ(v->info(), "I");
    EXPECT_EQ(v->brand(), "B");

    LanguageTexts changed = v->names();
    changed["xx"] = "y";
    EXPECT_EQ(v->names().count("xx"), 0u);

    // The plain vehicle's own name field is not what the template shows or sets.
    v->name_value = "stored";
    v->setName("shown");
    EXPECT_EQ(v->name_value, "stored");
}

TEST(VehicleInfoTextsTest, CloneCopiesEveryLanguage) {
    const Ptr<VehContainer> v = vehicleOfKind<VehContainer>(13600, 2450, 2700);
    // The texts are spread over three languages: the name lies under the empty one, the brand
    // under "ru", pict and image under "en", which stays current. A clone that copied just the
    // current language would lose the brand.
    v->setName("base");
    v->setLanguage("ru");
    v->setBrand("brand-ru");
    v->setLanguage("en");
    v->setPict("p");
    v->setImage("i");
    v->setDbId(9);

    const Ptr<VehContainer> target = vehicleOfKind<VehContainer>(1, 1, 1);
    // The target starts with a language and a name of its own, so the later comparison of names()
    // shows that cloning replaces the texts rather than merging them.
    target->setLanguage("zz");
    target->setName("only in the target");
    CloneMap map;
    const Ptr<VehContainer> copy = vehicleCopy(v, target.get(), &map);
    ASSERT_EQ(copy.get(), target.get());
    EXPECT_EQ(map[v.get()], static_cast<Root*>(target.get()));
    EXPECT_EQ(copy->language(), "en");
    EXPECT_EQ(copy->names(), v->names());
    EXPECT_EQ(copy->brands(), v->brands());
    EXPECT_EQ(copy->pict(), "p");
    EXPECT_EQ(copy->image(), "i");
    EXPECT_EQ(copy->size(0), 13600u);
    EXPECT_EQ(copy->dbId(), 9u);
    // The base name field takes the name shown for the current language (here the fallback).
    EXPECT_EQ(copy->name_value, "base");

    // A target of another kind is left alone.
    const Ptr<VehLorry> lorry = vehicleOfKind<VehLorry>(5, 5, 5);
    const Ptr<FreightCar> freight(new FreightCar);
    Ptr<Root> fresh(v->clone(&map, freight.get()));
    EXPECT_NE(fresh.get(), static_cast<Root*>(freight.get()));
    EXPECT_EQ(freight->size(0), 0u);
    EXPECT_EQ(map[v.get()], fresh.get());
    EXPECT_EQ(fresh->typeId(), "VehicleWithInfo");
}

TEST(VehicleRoofTest, RoofSizeHeightAndClone) {
    const Ptr<VehFreightCar> c = vehicleOfKind<VehFreightCar>(10000, 3000, 2000);
    EXPECT_EQ(c->roofSize(), 0u);
    EXPECT_EQ(c->fullHeight(), 2000u);
    EXPECT_EQ(c->volume(), 60000000000.0L);
    c->setRoofSize(2000);
    // The answered rise is capped at half the width, 3000 / 2 = 1500, while the member keeps the
    // 2000 that was set. The full height uses the capped value, 2000 + 1500 = 3500, and the clone
    // stores it.
    EXPECT_EQ(c->roofSize(), 1500u);
    EXPECT_EQ(c->roof_size, 2000u);
    EXPECT_EQ(c->fullHeight(), 3500u);
    EXPECT_EQ(vehicleCopy(c)->roof_size, 1500u);
    EXPECT_EQ(c->roof().get(), static_cast<IVehRoof*>(c.get()));
    EXPECT_EQ(vehicleOfKind<VehFreightCar>(10000, 1, 2000)->roofSize(), 0u);

    c->setRoofSize(500);
    // A rise of 500 over a half width of 1500 gives a radius of (1500² + 500²) / (2 · 500) = 2500.
    // The segment above the walls covers 2500² · acos(0.8) − 2000 · 1500, about 1,021,882, and
    // over a length of 10000 that adds 10.218819e9 to the box's 60e9.
    EXPECT_NEAR(double(c->volume()) / 1e9, 70.218819, 1e-6);

    // A target of another kind is left alone.
    const Ptr<VehContainer> other(new VehContainer);
    CloneMap map;
    Ptr<Root> fresh(c->clone(&map, other.get()));
    EXPECT_NE(fresh.get(), static_cast<Root*>(other.get()));
    EXPECT_EQ(fresh->typeId(), "FreightCarWithInfoWithRoof");
    EXPECT_EQ(map[c.get()], fresh.get());
}

TEST(VehicleRoofTest, PointsUnderTheArc) {
    // y runs across the width from one wall and z up from the floor; roof is the rise handed to
    // setRoofSize.
    struct Case {
        uint32_t width, roof;
        int32_t y, z;
        bool inside;
    };
    const int32_t H = 2000;
    // Points on the boundary are inside, so many rows come in pairs one unit apart. The rows for
    // width 2999 fit an arc of radius 1499 about the middle 1499.5: at y 1 it stands sqrt(1499² −
    // 1498.5²), about 38.7, above the walls, so 38 is inside and 39 is not. For width 200000 and a
    // rise of 1 the radius is about 5,000,000,000, more than a uint32_t can hold.
    const Case cases[] = {
        {3000, 500, 1500, H + 500, true},
        {3000, 500, 1500, H + 501, false},
        {3000, 500, 0, H, true},
        {3000, 500, 0, H + 1, false},
        {2999, 1499, 0, H, true},
        {2999, 1499, 0, H + 1, false},
        {2999, 1499, 1, H + 38, true},
        {2999, 1499, 1, H + 39, false},
        {3000, 0, 1500, H, true},
        {3000, 0, 1500, H + 1, false},
        {3000, 0, 3000, 0, true},
        {3000, 500, 3001, H, false},
        {3000, 500, -1, H, false},
        // A circle larger than the numbers hold still bounds a flat arc.
        {200000, 1, 100000, H + 1, true},
        {200000, 1, 100000, H + 2, false},
    };
    for (const Case& k : cases) {
        const Ptr<VehFreightCar> c = vehicleOfKind<VehFreightCar>(10000, k.width, H);
        c->setRoofSize(k.roof);
        EXPECT_EQ(c->contains(Point3l(5000, k.y, k.z)), k.inside)
            << "W " << k.width << " roof " << k.roof << " y " << k.y << " z " << k.z;
    }
    const Ptr<VehFreightCar> c = vehicleOfKind<VehFreightCar>(10000, 3000, H);
    c->setRoofSize(500);
    EXPECT_FALSE(c->contains(Point3l(-1, 1500, 0)));
    EXPECT_FALSE(c->contains(Point3l(10001, 1500, 0)));
    EXPECT_FALSE(c->contains(Point3l(5000, 1500, -1)));
}

TEST(VehicleRoofTest, PlacedBoxesUnderTheArc) {
    // 3000 wide, 2000 high, a rise of 500: the arc stands 449 mm above the walls' top 500 mm from the
    // middle, and 0 at the walls.
    struct Case {
        int32_t y;
        uint32_t width, height;
        bool inside;
    };
    // What decides is the upper corner farthest from the middle at 1500. A box from 1000 to 2000
    // has it 500 away, where the arc stands at sqrt(2500² − 500²) = 2449.5, so 2449 fits and 2450
    // does not. From 1200 to 1800 the distance is 300 and the arc stands at about 2481.9, which
    // leaves room for 2470.
    const Case cases[] = {
        {0, 1000, 2000, true},    {0, 1000, 2001, false},    {2000, 1000, 2001, false},
        {1000, 1000, 2449, true}, {1000, 1000, 2450, false}, {1200, 600, 2470, true},
        {0, 3000, 2000, true},    {0, 3001, 2000, false},
    };
    const Ptr<VehFreightCar> c = vehicleOfKind<VehFreightCar>(10000, 3000, 2000);
    c->setRoofSize(500);
    for (const Case& k : cases)
        EXPECT_EQ(c->containsPos(boxAt(0, k.y, 0, 10000, k.width, k.height)), k.inside)
            << "y " << k.y << " width " << k.width << " height " << k.height;
    EXPECT_FALSE(c->containsPos(boxAt(1, 1000, 0, 10000, 1000, 2000)));
}

TEST(VehicleAxlesTest, AxleLimits) {
    const Ptr<VehLorry> lorry = vehicleOfKind<VehLorry>(10000, 2450, 2700);
    EXPECT_FALSE(lorry->hasAxleLimits());
    lorry->setFrontAxlePos(6000);
    lorry->setBackAxlePos(4000);
    EXPECT_FALSE(lorry->hasAxleLimits());
    // Zero is a real limit and counts; the starting value of -1 stands for none.
    lorry->setBackAxleTon(0.0);
    EXPECT_TRUE(lorry->hasAxleLimits());
    // The answers follow the sum of both positions against the length: 6000 + 4000 = 10000 still
    // fits, 6000 + 4001 passes it. Two positions of -250 give -500 and fit, and INT32_MAX − 250 is
    // far beyond 10000.
    lorry->setBackAxlePos(4001);
    EXPECT_FALSE(lorry->hasAxleLimits());
    lorry->setBackAxlePos(-250);
    lorry->setFrontAxlePos(-250);
    EXPECT_TRUE(lorry->hasAxleLimits());
    lorry->setFrontAxlePos(INT32_MAX);
    EXPECT_FALSE(lorry->hasAxleLimits());

    lorry->setFrontAxlePos(1200);
    lorry->setFrontAxleTon(7000.0);
    lorry->setFrontAxleMas(900.0);
    lorry->setBackAxleMas(1100.0);
    lorry->setName("truck");
    const Ptr<VehTrailer> trailer(new VehTrailer);
    // A trailer is a VehLorry, so it can serve as the lorry's target. The six axle values all
    // differ, so a swapped pair would show, and the trailer keeps its own type name.
    const Ptr<VehLorry> filled = vehicleCopy(lorry, trailer.get());
    ASSERT_EQ(filled.get(), static_cast<VehLorry*>(trailer.get()));
    EXPECT_EQ(trailer->frontAxlePos(), 1200);
    EXPECT_EQ(trailer->frontAxleTon(), 7000.0);
    EXPECT_EQ(trailer->frontAxleMas(), 900.0);
    EXPECT_EQ(trailer->backAxlePos(), -250);
    EXPECT_EQ(trailer->backAxleTon(), 0.0);
    EXPECT_EQ(trailer->backAxleMas(), 1100.0);
    EXPECT_EQ(trailer->name(), "truck");
    EXPECT_EQ(trailer->typeId(), "VehTrailer");
}

TEST(TrailerTest, SemiTrailerAnchor) {
    const Ptr<VehSemiTrailer> semi(new VehSemiTrailer);
    EXPECT_EQ(semi->front_axle_pos, -1);
    // A stored front axle of -1 lets the anchor stand in for it: frontAxlePos() follows the anchor
    // from 0 to 1500 while the member stays -1.
    EXPECT_EQ(semi->anchorPos(), 0);
    EXPECT_EQ(semi->frontAxlePos(), 0);
    semi->setAnchorPos(1500);
    EXPECT_EQ(semi->frontAxlePos(), 1500);
    EXPECT_EQ(semi->front_axle_pos, -1);

    // The copy stores the front axle as the source answers it.
    CloneMap map;
    const Ptr<VehSemiTrailer> copy = vehicleCopy(semi, nullptr, &map);
    EXPECT_EQ(copy->front_axle_pos, 1500);
    EXPECT_EQ(copy->anchorPos(), 1500);
    EXPECT_EQ(map[semi.get()], static_cast<Root*>(copy.get()));
    const Ptr<VehSemiTrailer> again = vehicleCopy(semi, nullptr, &map);
    EXPECT_EQ(map[semi.get()], static_cast<Root*>(again.get()));

    semi->setFrontAxlePos(800);
    EXPECT_EQ(semi->frontAxlePos(), 800);

    // A plain trailer is no semi-trailer target; a semi-trailer is a trailer target and keeps its anchor.
    const Ptr<VehTrailer> trailer(new VehTrailer);
    Ptr<Root> made(semi->clone(nullptr, trailer.get()));
    EXPECT_NE(made.get(), static_cast<Root*>(trailer.get()));
    EXPECT_EQ(made->typeId(), "VehSemiTrailer");
    const Ptr<VehSemiTrailer> target(new VehSemiTrailer);
    target->setAnchorPos(333);
    trailer->setFrontAxlePos(50);
    EXPECT_EQ(trailer->clone(nullptr, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(target->anchorPos(), 333);
    EXPECT_EQ(target->frontAxlePos(), 50);
}

TEST(CreateVehicleTest, Defaults) {
    // A kind outside 0 to 4 gives a null Ptr, with or without a source. -100 is also what a
    // VehicleInfo without a vehicle answers as its kind.
    EXPECT_FALSE(createVehicle(5, nullptr));
    EXPECT_FALSE(createVehicle(-100, Ptr<IVehicle>(new VehContainer)));

    const Ptr<IVehicle> container = createVehicle(0, nullptr);
    ASSERT_TRUE(container);
    EXPECT_EQ(container->typeId(), "VehicleWithInfo");
    EXPECT_EQ(container->name(), "vehicle");
    EXPECT_EQ(container->size(0), 10000u);
    EXPECT_EQ(container->size(1), 2000u);
    EXPECT_EQ(container->size(2), 2000u);
    EXPECT_EQ(container->quantity(), 1u);
    EXPECT_EQ(container->tonnage(), -1.0);
    EXPECT_EQ(container->dbId(), 0u);
    EXPECT_EQ(container->doorWidth(), 2000u);
    EXPECT_EQ(container->doorHeight(), 2000u);
    EXPECT_EQ(container->doorPosition(), 0u);
    EXPECT_EQ(ptr_cast<IVehInfo>(container)->names(), (LanguageTexts{{"", "vehicle"}}));
    // The count of 1 shows that the factory keeps no reference of its own and that the cast above
    // released the one it took.
    EXPECT_EQ(container->refCount(), 1);

    const auto car = ptr_cast<VehFreightCar>(createVehicle(2, nullptr));
    ASSERT_TRUE(car);
    EXPECT_EQ(car->door_w, 2000u);
    EXPECT_EQ(car->door_h, 1800u);
    EXPECT_EQ(car->door_p, 0u);
    EXPECT_EQ(car->roof_size, 0u);

    const auto semi = ptr_cast<VehSemiTrailer>(createVehicle(4, nullptr));
    ASSERT_TRUE(semi);
    // Made from nothing, a semi-trailer keeps the -1 that lets the anchor answer for the front
    // axle; one made from a container stores 0 instead, as the conversions below show.
    EXPECT_EQ(semi->front_axle_pos, -1);
    EXPECT_EQ(semi->anchor_pos, 0);
    EXPECT_EQ(createVehicle(1, nullptr)->typeId(), "VehicleWithInfoWithAxles");
    EXPECT_EQ(createVehicle(3, nullptr)->typeId(), "VehTrailer");
}

TEST(CreateVehicleTest, Conversions) {
    const Ptr<VehLorry> lorry = vehicleOfKind<VehLorry>(13600, 2450, 2700);
    lorry->setDbId(42);
    lorry->setName("truck");
    lorry->setTonnage(20000.0);
    lorry->setQuantity(3);
    lorry->setFrontAxlePos(1300);
    lorry->setBackAxleTon(11000.0);
    const int32_t refs = lorry->refCount();

    const auto container = ptr_cast<VehContainer>(createVehicle(0, lorry));
    ASSERT_TRUE(container);
    EXPECT_EQ(container->dbId(), 42u);
    EXPECT_EQ(container->name(), "truck");
    EXPECT_EQ(container->size(2), 2700u);
    EXPECT_EQ(container->tonnage(), 20000.0);
    EXPECT_EQ(container->quantity(), 3u);
    EXPECT_FALSE(ptr_cast<IVehAxles>(Ptr<IVehicle>(container)));

    const auto semiFromLorry = ptr_cast<VehSemiTrailer>(createVehicle(4, lorry));
    EXPECT_EQ(semiFromLorry->front_axle_pos, 1300);
    EXPECT_EQ(semiFromLorry->backAxleTon(), 11000.0);
    const auto semiFromContainer = ptr_cast<VehSemiTrailer>(createVehicle(4, container));
    EXPECT_EQ(semiFromContainer->front_axle_pos, 0);
    EXPECT_EQ(semiFromContainer->anchor_pos, 0);
    EXPECT_EQ(lorry->refCount(), refs);
    EXPECT_EQ(lorry->frontAxlePos(), 1300);

    const Ptr<VehSemiTrailer> anchored(new VehSemiTrailer);
    anchored->setAnchorPos(1500);
    // Both targets store 1500, the position the source answers through its anchor, and not its raw
    // -1. kind is an int8_t, which a stream would print as a character, so the message casts it.
    for (int8_t kind : {3, 4}) {
        const auto converted = ptr_cast<VehLorry>(createVehicle(kind, anchored));
        EXPECT_EQ(converted->front_axle_pos, 1500) << int(kind);
    }
    EXPECT_EQ(ptr_cast<VehSemiTrailer>(createVehicle(4, anchored))->anchor_pos, 1500);

    // A freight car through a lorry and back: the lorry has no door, so the car gets the whole end.
    const Ptr<VehFreightCar> car = vehicleOfKind<VehFreightCar>(12000, 2800, 2600);
    car->setDoorWidth(1200);
    car->setRoofSize(400);
    const auto back = ptr_cast<VehFreightCar>(createVehicle(2, createVehicle(1, car)));
    EXPECT_EQ(back->door_w, 2800u);
    EXPECT_EQ(back->door_h, 2600u);
    EXPECT_EQ(back->door_p, 0u);
    EXPECT_EQ(back->roof_size, 0u);
    const auto same = ptr_cast<VehFreightCar>(createVehicle(2, car));
    // Between equal kinds the door and the roof survive. No door height was set on the car, yet
    // the result stores 2600, the height the car answers for its door.
    EXPECT_EQ(same->door_w, 1200u);
    EXPECT_EQ(same->door_h, 2600u);
    EXPECT_EQ(same->roof_size, 400u);

    // A plain vehicle has no texts: its name reaches only the base field.
    const Ptr<Vehicle> plainVehicle(new Vehicle("bare", 1, 2, 3, 4, 5.0));
    const auto texts = ptr_cast<VehContainer>(createVehicle(0, plainVehicle));
    EXPECT_TRUE(texts->names().empty());
    EXPECT_EQ(texts->name(), "");
    EXPECT_EQ(texts->name_value, "bare");
}

} // namespace

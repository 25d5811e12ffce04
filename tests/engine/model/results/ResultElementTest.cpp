#include "engine/model/blocks/Block3dB.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "support/AxleLever.h"
#include "support/FakePackAlg.h"
#include "support/ResultFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

Ptr<AxleVehicle> axleTruck(double ownMass, double x) {
    Ptr<AxleVehicle> v(new AxleVehicle);
    v->sides = {9000, 2450, 2700};
    v->ownMass = ownMass;
    v->ownCentre = Point3d(x, 1225, 0);
    return v;
}

Ptr<Vehicle> cube(const std::string& name = "cube", double tonnage = 1000.0) {
    return Ptr<Vehicle>(new Vehicle(name, 1000, 1000, 1000, 1, tonnage));
}

// Front axle at 1000, back axle 1000 before the end of 9000 (D = 8000), axle masses 3000 and 2000. A
// centre ahead of the front axle or behind the back one levers the other axle up (below its own mass).
TEST(ResultElementAxleTest, LoadsFollowTheCentreOfMass) {
    struct Case {
        double x, front, back;
    };
    for (const Case& c :
         {Case{2750.0, 9000.0, 4000.0}, Case{2750.9, 9000.0, 4000.0}, Case{1000.0, 11000.0, 2000.0},
          Case{500.0, 3000.0 + 8000.0 * 7500.0 / 7000.0, 2000.0 - 8000.0 * 500.0 / 7000.0},
          Case{8000.0, 3000.0, 10000.0},
          Case{8500.0, 3000.0 - 8000.0 * 500.0 / 7000.0, 2000.0 + 8000.0 * 7500.0 / 7000.0}}) {
        SCOPED_TRACE(c.x);
        const Ptr<PackResultElement> e = loadedElement(axleTruck(8000.0, c.x), {});
        EXPECT_DOUBLE_EQ(e->frontAxleLoad(), c.front);
        EXPECT_DOUBLE_EQ(e->backAxleLoad(), c.back);
    }

    // The load of the packed sets counts the same way: 8000 kg centred at 2750.
    const Ptr<PackResultElement> loaded =
        loadedElement(axleTruck(0.0, 0.0), {oneBox(placed(goods(500, 500, 500, 8000.0), 2500, 0, 0))});
    EXPECT_DOUBLE_EQ(loaded->frontAxleLoad(), 9000.0);
    EXPECT_DOUBLE_EQ(loaded->backAxleLoad(), 4000.0);
}

// The axle loads are those of the pieces the element holds, as its boxes show them: barrels in eight
// rows whose even rows hold a piece more than the odd ones weigh 37 mm off the middle of their block's
// box, whichever way the block is turned on the floor.
TEST(ResultElementAxleTest, LoadsFollowThePiecesOfItsBlocks) {
    const Ptr<IItem3d> barrels(new Block3dB(goods(600, 600, 900, 220.0), 1, 8, 4, 3, 300));
    for (uint16_t code : {0, 1, 14, 15}) {
        SCOPED_TRACE(code);
        const Ptr<AxleVehicle> truck = axleTruck(0.0, 0.0);
        const Ptr<PackResultElement> e = loadedElement(truck, {oneBox(placed(barrels, 3000, 0, 0, code))});
        const LeverLoads lever = leverAxleLoads(*e, *truck);
        EXPECT_NEAR(e->frontAxleLoad(), lever.front, lever.perMillimetre);
        EXPECT_NEAR(e->backAxleLoad(), lever.back, lever.perMillimetre);
    }
}

TEST(ResultElementAxleTest, LoadsAreKeptUntilTheElementIsRebound) {
    const Ptr<AxleVehicle> truck = axleTruck(8000.0, 2750.0);
    const Ptr<PackResultElement> e = loadedElement(truck, {});
    EXPECT_DOUBLE_EQ(e->frontAxleLoad(), 9000.0);
    truck->ownCentre = Point3d(1000, 0, 0);
    EXPECT_DOUBLE_EQ(e->frontAxleLoad(), 9000.0);
    e->initStorage();
    EXPECT_DOUBLE_EQ(e->frontAxleLoad(), 11000.0);
}

TEST(ResultElementAxleTest, Statuses) {
    struct Case {
        double frontLimit, backLimit;
        uint8_t front, back, both;
    };
    // Loads 9000 and 4000.
    for (const Case& c :
         {Case{-1.0, -1.0, 1, 1, 1}, Case{8000.0, 5000.0, 0, 2, 0}, Case{10000.0, 5000.0, 2, 2, 2},
          Case{-1.0, 5000.0, 1, 2, 2}, Case{10000.0, 3000.0, 2, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.frontLimit << " " << c.backLimit);
        const Ptr<AxleVehicle> truck = axleTruck(8000.0, 2750.0);
        truck->frontTon = c.frontLimit;
        truck->backTon = c.backLimit;
        const Ptr<PackResultElement> e = loadedElement(truck, {});
        EXPECT_EQ(e->frontAxleStatus(), c.front);
        EXPECT_EQ(e->backAxleStatus(), c.back);
        EXPECT_EQ(e->axleStatus(), c.both);
    }

    // The 7.5 t lorry (front axle 600 mm ahead of the load space, back axle 2,000 mm before its end of
    // 6,100) with 2,723 kg centred 1,096 mm behind the back axle: 5,558 kg on the back axle's 5,400.
    const Ptr<AxleVehicle> lorry = axleTruck(0.0, 0.0);
    lorry->sides = {6100, 2450, 2400};
    lorry->frontPos = -600;
    lorry->backPos = 2000;
    lorry->frontMas = 2500.0;
    lorry->backMas = 2200.0;
    lorry->frontTon = 3500.0;
    lorry->backTon = 5400.0;
    const Ptr<PackResultElement> behind =
        loadedElement(lorry, {oneBox(placed(goods(1800, 800, 1000, 2723.0), 4296, 0, 0))});
    EXPECT_NEAR(behind->frontAxleLoad(), 2500.0 - 2723.0 * 1096.0 / 4700.0, 1e-6);
    EXPECT_NEAR(behind->backAxleLoad(), 2200.0 + 2723.0 * 5796.0 / 4700.0, 1e-6);
    EXPECT_EQ(behind->backAxleStatus(), 0);
    EXPECT_EQ(behind->axleStatus(), 0);

    // A centre-axle trailer (axles 3,300 and 4,300 mm from the front wall of its 7.6 m body, 1,500 kg
    // each empty) with 1,806 kg centred 1,555 mm from the front, ahead of both axles: the back axle is
    // lifted to 1,500 + 1,806 x (1,555 - 3,300) / 1,000 = -1,651.4 kg. It does not hold, with or without a
    // limit of its own, once the vehicle has axle limits; without any it has no status to break.
    struct Lifted {
        double frontLimit, backLimit;
        uint8_t back, both;
    };
    for (const Lifted& c :
         {Lifted{6500.0, 6500.0, 0, 0}, Lifted{6500.0, -1.0, 0, 0}, Lifted{-1.0, -1.0, 1, 1}}) {
        SCOPED_TRACE(::testing::Message() << "lifted, limits " << c.frontLimit << " " << c.backLimit);
        const Ptr<AxleVehicle> trailer = axleTruck(0.0, 0.0);
        trailer->sides = {7600, 2450, 2400};
        trailer->frontPos = 3300;
        trailer->backPos = 7600 - 4300;
        trailer->frontMas = trailer->backMas = 1500.0;
        trailer->frontTon = c.frontLimit;
        trailer->backTon = c.backLimit;
        const Ptr<PackResultElement> ahead =
            loadedElement(trailer, {oneBox(placed(goods(3110, 2400, 400, 1806.0), 0, 0, 0))});
        EXPECT_NEAR(ahead->backAxleLoad(), 1500.0 + 1806.0 * (1555.0 - 3300.0) / 1000.0, 1e-6);
        EXPECT_EQ(ahead->frontAxleStatus(), c.frontLimit == -1.0 ? 1 : 2);
        EXPECT_EQ(ahead->backAxleStatus(), c.back);
        EXPECT_EQ(ahead->axleStatus(), c.both);
    }

    // A front axle behind the back axle: no status, each axle carries its own mass.
    const Ptr<AxleVehicle> crossed = axleTruck(8000.0, 2750.0);
    crossed->frontPos = 6000;
    crossed->backPos = 4000;
    const Ptr<PackResultElement> e = loadedElement(crossed, {});
    EXPECT_EQ(e->frontAxleStatus(), 255);
    EXPECT_EQ(e->axleStatus(), 255);
    EXPECT_DOUBLE_EQ(e->frontAxleLoad(), 3000.0);
    EXPECT_DOUBLE_EQ(e->backAxleLoad(), 2000.0);

    // Axles without a vehicle carry their own masses only.
    const Ptr<AxleVehicle> loose = axleTruck(8000.0, 2750.0);
    loose->withCarrier = false;
    const Ptr<PackResultElement> f = loadedElement(loose, {});
    EXPECT_DOUBLE_EQ(f->backAxleLoad(), 2000.0);
    EXPECT_EQ(f->backAxleStatus(), 255);

    // No axles, or no vehicle at all.
    for (const Ptr<IVehicle>& v : {Ptr<IVehicle>(new StubVehicle), Ptr<IVehicle>()}) {
        const Ptr<PackResultElement> g = loadedElement(v, {});
        EXPECT_EQ(g->frontAxleLoad(), -1.0);
        EXPECT_EQ(g->backAxleLoad(), -1.0);
        EXPECT_EQ(g->frontAxleStatus(), 255);
        EXPECT_EQ(g->axleStatus(), 255);
    }
}

TEST(ResultElementTest, NamedAfterTheVehicleAndTheIndex) {
    const Ptr<PackResultElement> e = loadedElement(cube("truck"), {});
    for (const auto& [index, name] :
         std::vector<std::pair<uint32_t, std::string>>{{0, "truck"}, {7, "truck:07"}, {123, "truck:123"}}) {
        e->setIndex(index);
        EXPECT_EQ(e->name(), name);
    }
}

TEST(ResultElementTest, MeasuresOfTheLoad) {
    const Ptr<Item3dImpl> a = goods(500, 500, 500, 100.0), b = goods(500, 500, 1000, 150.0);
    a->price_value = 2.0;
    b->price_value = 3.0;
    const Ptr<PackResultElement> e =
        loadedElement(cube(), {oneBox(placed(a, 0, 0, 0)), oneBox(placed(b, 500, 0, 0))}, 3);
    EXPECT_EQ(e->itemCount(), 2);
    EXPECT_DOUBLE_EQ(e->netVolume(), 375e6);
    EXPECT_DOUBLE_EQ(e->grossVolume(), 375e6);
    EXPECT_DOUBLE_EQ(e->mass(), 250.0);
    EXPECT_EQ(e->massCentre(), Point3d(550, 250, 400));
    EXPECT_DOUBLE_EQ(static_cast<double>(e->freeVolume()), 625e6);
    EXPECT_DOUBLE_EQ(e->freeMass(), 750.0);
    EXPECT_EQ(e->runningLength(), 1000u);
    EXPECT_EQ(e->loadHeight(), 1000);
    EXPECT_DOUBLE_EQ(e->price(PackAlgParam()), 5.0);
    EXPECT_DOUBLE_EQ(e->price(algWithOff({swPrice})), 0.0);
    EXPECT_DOUBLE_EQ(e->volumeQuality(), 0.375);
    EXPECT_DOUBLE_EQ(e->packedQuality(), 0.375);
    EXPECT_DOUBLE_EQ(e->roofQuality(), 0.375);
    EXPECT_DOUBLE_EQ(e->massQuality(), 0.25);
    EXPECT_FALSE(e->packedByRows());

    // No limit on mass: free mass -1.0; no limit or a limit of 0: mass quality 1.0.
    for (double tonnage : {-1.0, 0.0}) {
        const Ptr<PackResultElement> f = loadedElement(cube("t", tonnage), {oneBox(placed(a, 0, 0, 0))});
        EXPECT_EQ(f->massQuality(), 1.0);
        EXPECT_EQ(f->freeMass(), tonnage == -1.0 ? -1.0 : -100.0);
    }
    // The free volume never drops below 0.
    const Ptr<PackResultElement> over =
        loadedElement(cube(), {oneBox(placed(goods(2000, 1000, 1000), 0, 0, 0))});
    EXPECT_EQ(over->freeVolume(), 0.0L);
}

TEST(ResultElementTest, PalletElementMeasuresItsLoadHeight) {
    const Ptr<PalletVehicle> pallet = palletType(1200, 800, 150, 1800, 25.0);
    const Ptr<PackResultElement> e =
        loadedElement(pallet, {oneBox(placed(goods(1200, 800, 1200, 480.0), 0, 0, 0))});
    EXPECT_TRUE(e->isPallet());
    EXPECT_EQ(e->size(2), 1200u);
    EXPECT_EQ(e->fullHeight(), 1200u);
    EXPECT_EQ(e->size(0), 1200u);
    EXPECT_DOUBLE_EQ(e->volumeQuality(), 1.0);
    EXPECT_DOUBLE_EQ(e->roofQuality(), 1.0);
    // The pan's own mass sits under the load-space floor.
    const Point3d centre = e->massCentre();
    EXPECT_DOUBLE_EQ(centre[0], 600.0);
    EXPECT_DOUBLE_EQ(centre[2], (25.0 * -75.0 + 480.0 * 600.0) / 505.0);
    EXPECT_DOUBLE_EQ(e->mass(), 480.0);
}

TEST(ResultElementTest, AnswersAsAVehicle) {
    const Ptr<Vehicle> v = cube();
    const Ptr<PackResultElement> e =
        loadedElement(v, {oneBox(placed(goods(500, 500, 500, 100.0), 0, 0, 0))}, 3);
    const Ptr<IVehicle> asVehicle(e);
    EXPECT_DOUBLE_EQ(static_cast<double>(asVehicle->volume()), e->netVolume());
    EXPECT_EQ(asVehicle->massCenter(), e->massCentre());
    EXPECT_EQ(asVehicle->loadMass(), e->mass());
    EXPECT_EQ(asVehicle->freeTonnage(), e->freeMass());
    EXPECT_TRUE(isSameObject(asVehicle->vehicle(), v));
    EXPECT_EQ(asVehicle->tonnage(), 1000.0);
    EXPECT_EQ(asVehicle->quantity(), 3u);
    asVehicle->takeQuantity(5);
    EXPECT_EQ(e->quantity(), 0u);
    EXPECT_EQ(v->quantity(), 1u);
}

TEST(ResultElementTest, WithoutVehicleOrManagerAnswersNeutrally) {
    const Ptr<PackResultElement> bare(new PackResultElement);
    EXPECT_EQ(bare->quantity(), 0u);
    EXPECT_EQ(bare->index(), 0u);
    EXPECT_TRUE(bare->addPack());
    EXPECT_EQ(bare->name(), "");
    EXPECT_EQ(bare->size(0), 0u);
    EXPECT_FALSE(bare->isPallet());
    EXPECT_FALSE(bare->vehicle());
    EXPECT_EQ(bare->freeVolume(), 0.0L);
    EXPECT_EQ(bare->freeMass(), 0.0);
    EXPECT_EQ(bare->volumeQuality(), 0.0);
    EXPECT_EQ(bare->roofQuality(), 0.0);
    EXPECT_EQ(bare->massQuality(), 0.0);
    EXPECT_EQ(bare->tonnage(), 0.0);
    EXPECT_EQ(bare->itemCount(), 0);
    EXPECT_EQ(bare->mass(), 0.0);
    EXPECT_EQ(bare->price(PackAlgParam()), 0.0);
    EXPECT_EQ(bare->runningLength(), 0u);
    EXPECT_EQ(bare->loadHeight(), 0);
    EXPECT_FALSE(bare->packedByRows());
    EXPECT_TRUE(bare->steps(StepStyle{0, 0}).empty());
    EXPECT_FALSE(bare->isValid(PackAlgParam()));
    EXPECT_TRUE(bare->initStorage());

    // A vehicle without a manager: the vehicle's figures, nothing loaded.
    const Ptr<PackResultElement> empty(new PackResultElement(cube(), nullptr, 1));
    empty->initStorage();
    EXPECT_EQ(empty->name(), "cube");
    EXPECT_EQ(empty->volumeQuality(), 0.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(empty->freeVolume()), 1e9);
    EXPECT_EQ(empty->freeMass(), 1000.0);
}

TEST(ResultElementTest, InitStorageMovesThePlanesIntoTheManager) {
    const Ptr<IPackedSet> first = oneBox(placed(goods(1, 1, 1), 0, 0, 0));
    const Ptr<IPackedSet> second = oneBox(placed(goods(1, 1, 1), 1, 0, 0));
    const Ptr<IPackedSet> third = oneBox(placed(goods(1, 1, 1), 2, 0, 0));
    const Ptr<Vehicle> v = cube();

    const Ptr<TestPackManager> manager(new TestPackManager);
    manager->addPackedSet(first);
    const Ptr<PackedSetList> planes(new PackedSetList);
    planes->pushBack(second);
    planes->pushBack(third);
    const Ptr<PackResultElement> e(new PackResultElement(v, Ptr<IPackManager>(manager), 1));
    e->planes_value = Ptr<PackResultElement::SetList>(planes);
    EXPECT_TRUE(e->initStorage());
    EXPECT_FALSE(e->planes_value);
    ASSERT_EQ(manager->size(), 3u);
    EXPECT_EQ(e->packedSet(0), first);
    EXPECT_EQ(e->packedSet(2), third);
    EXPECT_FALSE(e->packedSet(3));
    EXPECT_EQ(manager->rebuilds, 1);
    EXPECT_TRUE(isSameObject(manager->vehicle(), v));

    // A planes list that is a manager becomes the manager.
    const Ptr<PackResultElement> f(new PackResultElement(v, nullptr, 1));
    f->planes_value = Ptr<PackResultElement::SetList>(manager);
    f->initStorage();
    EXPECT_TRUE(isSameObject(f->packManager(), manager));
    EXPECT_FALSE(f->planes_value);
    EXPECT_EQ(manager->size(), 3u);

    // The manager read as its own planes is not doubled.
    const Ptr<PackResultElement> g(new PackResultElement(v, Ptr<IPackManager>(manager), 1));
    g->planes_value = Ptr<PackResultElement::SetList>(manager);
    g->initStorage();
    EXPECT_EQ(manager->size(), 3u);

    // Without a manager the planes stay, and the caches are emptied.
    const Ptr<PackResultElement> h(new PackResultElement(axleTruck(100.0, 10.0), nullptr, 1));
    h->planes_value = Ptr<PackResultElement::SetList>(planes);
    EXPECT_NE(h->frontAxleLoad(), -1.0);
    h->initStorage();
    EXPECT_TRUE(isSameObject(h->planes_value, planes));
    EXPECT_EQ(planes->size(), 2u);
    EXPECT_EQ(h->mass(), 0.0);
}

TEST(ResultElementTest, CopyHasItsOwnManagerAndVehicle) {
    const Ptr<VehLorry> lorry(new VehLorry);
    lorry->setSize(0, 9000);
    lorry->setSize(1, 2450);
    lorry->setSize(2, 2700);
    lorry->front_axle_pos = 1000;
    lorry->back_axle_pos = 1000;
    lorry->front_axle_mas = 3000.0;
    lorry->back_axle_mas = 2000.0;
    const Ptr<PackResultElement> e =
        loadedElement(lorry, {oneBox(placed(goods(500, 500, 500, 8000.0), 2500, 0, 0))}, 3);
    e->setIndex(2);
    e->addpack_value = false;
    EXPECT_DOUBLE_EQ(e->frontAxleLoad(), 9000.0);

    CloneMap map;
    const Ptr<PackResultElement> copy(cloneAs<PackResultElement>(e.get(), &map));
    ASSERT_TRUE(copy);
    EXPECT_EQ(map[e.get()], copy.get());
    EXPECT_EQ(copy->quantity(), 3u);
    EXPECT_EQ(copy->index(), 2u);
    EXPECT_FALSE(copy->addPack());
    EXPECT_FALSE(copy->planes_value);
    ASSERT_TRUE(copy->packManager());
    EXPECT_FALSE(isSameObject(copy->packManager(), e->packManager()));
    EXPECT_FALSE(isSameObject(copy->packedSet(0), e->packedSet(0)));
    ASSERT_TRUE(copy->vehicle());
    EXPECT_FALSE(isSameObject(copy->vehicle(), lorry));
    // The copy's manager packs the copy's vehicle, and the copy computes its own loads.
    EXPECT_TRUE(isSameObject(copy->packManager()->vehicle(), copy->vehicle()));
    EXPECT_DOUBLE_EQ(copy->frontAxleLoad(), 9000.0);
    EXPECT_DOUBLE_EQ(copy->mass(), 8000.0);
}

// Documents can leave gaps: a set with an empty position and a position without an item.
TEST(ResultElementTest, MeasuresSkipEmptyPositions) {
    const Ptr<BoxPos3dImpl> itemless = placed(goods(10, 10, 10), 5000, 0, 0);
    itemless->item_value = nullptr;
    const Ptr<PackResultElement> e =
        loadedElement(cube(), {setOf({nullptr, itemless, placed(goods(10, 10, 10, 10.0), -5, 0, 0)}), nullptr,
                               oneBox(placed(goods(10, 10, 10, 30.0), 995, 0, 0))});
    EXPECT_EQ(e->itemCount(), 2);
    EXPECT_DOUBLE_EQ(e->mass(), 40.0);
    EXPECT_DOUBLE_EQ(e->netVolume(), 2000.0);
    EXPECT_EQ(e->massCentre(), Point3d(750, 5, 5));
    EXPECT_EQ(e->placedItemQMap().size(), 2u);
    EXPECT_EQ(e->packedSet(0)->maxPackLevel(PackAlgParam()), 0u);
    EXPECT_EQ(e->itemQMap().size(), 2u);
}

TEST(PackManagerTest, CoordinatesAndAppendingOfTheInterface) {
    const Ptr<TestPackManager> manager(new TestPackManager);
    EXPECT_EQ(manager->maxCoord(0), 0);
    EXPECT_EQ(manager->minCoord(0), 0);
    EXPECT_EQ(manager->usedLength(), 0);
    EXPECT_EQ(manager->stage(), 0);
    EXPECT_EQ(manager->doorArea(), 0u);
    EXPECT_EQ(manager->toString(), "mod:[1:1:1]");
    manager->addPackedSet(oneBox(placed(goods(3600, 100, 100), 1200, 0, 0)));
    manager->addPackedSet(nullptr);
    manager->addPackedSet(setOf({}));
    manager->addPackedSet(oneBox(placed(goods(1200, 100, 100), 0, 0, 50)));
    EXPECT_EQ(manager->minCoord(0), 0);
    EXPECT_EQ(manager->maxCoord(0), 4800);
    EXPECT_EQ(manager->usedLength(), 4800);
    EXPECT_EQ(manager->minCoord(2), 0);
    EXPECT_EQ(manager->maxCoord(2), 150);
    manager->addPackedSet(oneBox(placed(goods(10, 10, 10), -5, 0, 0)));
    EXPECT_EQ(manager->minCoord(0), -5);
    EXPECT_EQ(manager->partOf(manager->front()), 0);

    // Added to itself, a manager doubles once; nothing is added from no manager.
    manager->addPackedSets(manager);
    EXPECT_EQ(manager->size(), 10u);
    manager->addPackedSets(nullptr);
    EXPECT_EQ(manager->size(), 10u);
    EXPECT_EQ(manager->removeEmpty(), 4u);
}

} // namespace

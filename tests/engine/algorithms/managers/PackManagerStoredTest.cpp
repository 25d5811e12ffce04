// The stub manager, the stored forms of the managers, a whole pack result written and read back with
// its managers, and copies of results whose elements hold stubs.

#include "engine/algorithms/managers/PackManagerLorry.h"
#include "engine/algorithms/managers/PackManagerLorryMaxSq.h"
#include "engine/algorithms/managers/PackManagerLorryMinZ.h"
#include "engine/algorithms/managers/PackManagerStub.h"
#include "engine/algorithms/managers/PackManagerWagon.h"
#include "engine/model/creator/KbxCreator.h"
#include "support/AlgorithmCreators.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/ManagerFixtures.h"
#include "support/PlaneFixtures.h"
#include "support/RowFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Registers the creators once, before the first test of the suite runs. The tests depend on it:
// they create managers by type name and read whole documents whose nested managers are known only
// by the names written in the text.
class PackManagerStoredTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }
};

using SetVector = std::vector<Ptr<IPackedSet>>;

// Walks one stub through the whole manager interface, then uses it as the source of two copies, so
// the sets added on the way decide the counts checked later.
TEST_F(PackManagerStoredTest, StubHoldsSetsAndFillsNothing) {
    const Ptr<PackManagerStub> stub(new PackManagerStub);
    EXPECT_EQ(stub->typeId(), "PackManagerStub");
    EXPECT_FALSE(stub->hasRows());
    const Ptr<TestVan> truck = van();
    // Neither argument matters to a stub: axis 7 is no dimension of a box, yet setup succeeds and
    // just takes the vehicle.
    EXPECT_TRUE(stub->setup(truck, 0.25, 7));
    EXPECT_TRUE(isSameObject(stub->vehicle(), truck));
    EXPECT_FALSE(stub->currentArea());
    EXPECT_FALSE(stub->loadSpace());
    EXPECT_FALSE(stub->newArea(nullptr));
    EXPECT_EQ(stub->freeMass(), 0.0);
    // The same value is expected before and after the setter, so a stub ignores setPackPrinciple.
    // It fits that the stub's stored form has no pack_principle.
    EXPECT_EQ(stub->packPrinciple(), 65535);
    stub->setPackPrinciple(3);
    EXPECT_EQ(stub->packPrinciple(), 65535);
    stub->nextArea();
    stub->nextStage();
    EXPECT_EQ(stub->stage(), 0);
    EXPECT_EQ(stub->doorArea(), 0u);
    EXPECT_TRUE(stub->rebuild());

    const Ptr<PlaneImpl> filled = planeOver(Ptr<IBox>(truck)), empty = planeOver(Ptr<IBox>(truck));
    putBox(filled, 0, 0, 0);
    // The filled plane goes in last because back() is asked for its part next. Of the three
    // entries removeEmpty drops two, the null one and the plane without boxes, and the used length
    // of 1000 comes from the single box.
    for (const Ptr<IPackedSet>& set : {Ptr<IPackedSet>(), Ptr<IPackedSet>(empty), Ptr<IPackedSet>(filled)})
        stub->addPackedSet(set);
    EXPECT_EQ(stub->partOf(stub->back()), 0);
    EXPECT_EQ(stub->usedLength(), 1000);
    EXPECT_EQ(stub->removeEmpty(), 2u);
    EXPECT_EQ(setsIn(*stub), (SetVector{filled}));
    // A row turns hasRows from false to true and stays in the list as the second set that both
    // copies must have.
    stub->addPackedSet(Ptr<IPackedSet>(stubRow(Ptr<Root>(), 0, 100)));
    EXPECT_TRUE(stub->hasRows());

    // A copy into another stub replaces its sets and leaves its vehicle; reset keeps the vehicle.
    const Ptr<PackManagerStub> target(new PackManagerStub);
    const Ptr<TestVan> own = van(6000);
    target->setVehicle(own);
    // This entry has to vanish in the copy: two sets afterwards, not three, show that the target's
    // list was replaced and not extended.
    target->addPackedSet(nullptr);
    CloneMap map;
    EXPECT_EQ(stub->clone(&map, target.get()), target.get());
    EXPECT_EQ(map[stub.get()], target.get());
    ASSERT_EQ(target->size(), 2u);
    EXPECT_FALSE(target->front() == filled);
    EXPECT_EQ(target->front()->size(), 1u);
    EXPECT_TRUE(isSameObject(target->vehicle(), own));
    // Only the sets go. A freight-car manager behaves differently, as its dispose drops the
    // vehicle too.
    target->dispose();
    EXPECT_EQ(target->size(), 0u);
    EXPECT_TRUE(isSameObject(target->vehicle(), own));

    // Copied without a target, it is a new stub with copies of its sets.
    const Ptr<PackManagerStub> fresh(cloneAs<PackManagerStub>(stub.get()));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->size(), 2u);
    // The source does have a vehicle, so a plain copy never carries it over. Inside a copied
    // result the stub has the vehicle of its element again.
    EXPECT_FALSE(fresh->vehicle());
}

TEST_F(PackManagerStoredTest, StoredAttributesAndNames) {
    // Name and type of each stored attribute, compared in order. The vehicle and the factor are
    // not among them, so they cannot come back from the text.
    const std::vector<std::string> common = {"plane_list:Block", "pack_principle:Long"};
    for (const char* name : {"PackManagerLorry", "PackManagerLorryMinZ", "PackManagerLorryMaxSq"}) {
        const Ptr<Root> manager = createKbxObject(name);
        ASSERT_TRUE(manager) << name;
        EXPECT_EQ(manager->typeId(), name);
        EXPECT_EQ(chainText(dynamic_cast<IStorage&>(*manager)), common) << name;
        EXPECT_EQ(dynamic_cast<IPackManager&>(*manager).packPrinciple(), 0);
    }
    const Ptr<PackManagerWagon> wagon = ptr_cast<PackManagerWagon>(createKbxObject("PackManagerWagon"));
    ASSERT_TRUE(wagon);
    EXPECT_EQ(chainText(*wagon),
              (std::vector<std::string>{"door_area:ULong", "plane_list:Block", "pack_principle:Long"}));
    EXPECT_EQ(wagon->door_area, 500u);
    const Ptr<PackManagerStub> stub = ptr_cast<PackManagerStub>(createKbxObject("PackManagerStub"));
    ASSERT_TRUE(stub);
    EXPECT_EQ(chainText(*stub), (std::vector<std::string>{"plane_list:Block"}));
    // These two names have no creator, and asking for them gives null instead of an object.
    for (const char* name : {"PackManagerImpl", "PackManagerCriteriaImpl"})
        EXPECT_FALSE(createKbxObject(name)) << name;

    // The list is stored element by element; a wagon read without its door area keeps 500.
    const Ptr<PackManagerLorry> lorry(new PackManagerLorry);
    // 259 needs more than eight bits: cut to one byte it would come back as 3.
    lorry->setPackPrinciple(259);
    lorry->addPackedSet(oneBox(placed(goods(100, 100, 100), 0, 0, 0)));
    // A null entry is part of the list and must keep its place, since managers use one as the end
    // marker.
    lorry->addPackedSet(nullptr);
    const Ptr<PackManagerLorry> back(new PackManagerLorry);
    EXPECT_TRUE(readXmlText(writeXmlText(lorry.get()), back.get()).empty());
    EXPECT_EQ(back->packPrinciple(), 259);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ(back->front()->nearCoord(0), 0);
    EXPECT_FALSE(back->back());
    EXPECT_FALSE(back->vehicle());
    EXPECT_EQ(back->factor, 1.0);

    // A value other than the default of 500, so that a door area read by mistake would show.
    wagon->setDoorArea(800);
    std::string text = writeXmlText(wagon.get());
    const size_t at = text.find("door_area");
    ASSERT_NE(at, std::string::npos);
    // With the name changed the reader finds no door area it knows, so the 800 in the text is not
    // taken over.
    text.replace(at, 9, "door_arex");
    const Ptr<PackManagerWagon> read(new PackManagerWagon);
    readXmlText(text, read.get());
    EXPECT_EQ(read->door_area, 500u);
}

// Places the item at the plane's corner as the layer packing does, so that the plane is read back with
// its region.
void placeOne(const Ptr<IPlane>& plane, const Ptr<Item3dImpl>& item, uint32_t corner, int16_t flags) {
    const Ptr<PlaneImpl> target(dynamic_cast<PlaneImpl*>(plane.get()));
    // A failed ASSERT leaves only this function, which must return void for it. The caller carries
    // on with the plane unfilled.
    ASSERT_TRUE(target);
    EXPECT_TRUE(placeOn(target, corner, standing(item), flags));
}

// A result of a lorry filled by the MinZ strategy, a freight car and a loading kept by a stub.
Ptr<PackResult> managedResult() {
    const Ptr<VehContainer> truck(new VehContainer);
    truck->setName("truck");
    truck->setSize(0, 13600);
    truck->setSize(1, 2450);
    truck->setSize(2, 2700);
    const Ptr<PackManagerLorryMinZ> minZ(new PackManagerLorryMinZ);
    minZ->setup(truck, 1.0, 0);
    // Placed as the layer packing places them, so that the plane on top has its region when it is read.
    const Ptr<Item3dImpl> pallet = cargo(1200, 800, 1000, 100.0);
    placeOne(minZ->currentPlane, pallet, 0, 0);
    minZ->nextArea();
    // The plane offered by the first step is left empty. The second step moves on to the plane
    // that stands on the floor plane, and the next pallet goes there.
    minZ->nextArea();
    placeOne(minZ->currentPlane, pallet, 0, 0);
    minZ->nextArea();
    minZ->setPackPrinciple(3);

    const Ptr<VehFreightCar> car = freightCar(12000, 2400, 2700, 2000);
    const Ptr<PackManagerWagon> wagon(new PackManagerWagon);
    wagon->setDoorArea(600);
    wagon->setup(car, 1.0, 0);
    placeOne(asPlane(wagon->currentArea()), cargo(5000, 1000, 1000), 0, 0);
    // Four steps lead from the filled left plane to the centre: the plane on top, the plane beside
    // it on the floor, the right part, then the centre. Those passed on the way stay empty.
    wagon->nextArea();
    wagon->nextArea();
    wagon->nextArea();
    wagon->nextArea();
    // The centre part is filled from the far side wall.
    placeOne(asPlane(wagon->currentArea()), cargo(1000, 1000, 1000), 0, 2);
    wagon->nextArea();
    // Leaves the left and the centre set only, so a reader has to work out the closed parts from
    // these two.
    wagon->removeEmpty();

    // The stub gets no vehicle here; the one expected after reading or copying comes from its
    // element.
    const Ptr<PackManagerStub> stub(new PackManagerStub);
    stub->addPackedSet(oneBox(placed(goods(500, 500, 500, 20.0), 0, 0, 0)));

    Ptr<PackResult> result(new PackResult);
    result->push_back(Ptr<PackResultElement>(new PackResultElement(truck, Ptr<IPackManager>(minZ), 1)));
    result->push_back(Ptr<PackResultElement>(new PackResultElement(car, Ptr<IPackManager>(wagon), 1)));
    result->push_back(Ptr<PackResultElement>(new PackResultElement(truck, Ptr<IPackManager>(stub), 2)));
    for (const Ptr<PackResultElement>& e : result->container())
        e->initStorage();
    return result;
}

// Checks single values after reading and then writes the result again, so the managers must
// restore from the text what they do not store.
TEST_F(PackManagerStoredTest, WholeResultRoundTripsWithItsManagers) {
    const Ptr<PackResult> result = managedResult();
    const Ptr<PackResultElement> carBefore = result->element(1);
    const auto& wagonBefore = dynamic_cast<const PackManagerWagon&>(*carBefore->packManager());
    ASSERT_EQ(wagonBefore.size(), 2u);

    const std::string text = writeXmlText(result.get());
    const Ptr<PackResult> back(new PackResult);
    EXPECT_EQ(readXmlText(text, back.get()), std::vector<std::string>());
    ASSERT_EQ(back->size(), 3u);
    // No manager stores its vehicle, so each must be handed the very object its element holds, not
    // an equal one.
    for (const Ptr<PackResultElement>& e : back->container())
        EXPECT_TRUE(isSameObject(e->packManager()->vehicle(), e->vehicle())) << e->packManager()->typeId();

    const Ptr<PackManagerLorryMinZ> minZ = ptr_cast<PackManagerLorryMinZ>(back->element(0)->packManager());
    ASSERT_TRUE(minZ);
    EXPECT_EQ(minZ->packPrinciple(), 3);
    ASSERT_EQ(minZ->size(), 2u);
    const Ptr<IPlane> floor = asPlane(minZ->front()), upper = asPlane(minZ->back());
    EXPECT_TRUE(isSameObject(upper->bottomPlane(), floor));
    // Rebuilt: the supports are the chain of the planes read.
    EXPECT_EQ(minZ->supports,
              (PackManagerCriteriaImpl::Supports{{nullptr, floor}, {floor, upper}, {upper, nullptr}}));

    // The freight car's parts are back: the left set, the centre set, the left part closed.
    const Ptr<PackManagerWagon> wagon = ptr_cast<PackManagerWagon>(back->element(1)->packManager());
    ASSERT_TRUE(wagon);
    EXPECT_EQ(wagon->door_area, 600u);
    EXPECT_EQ(wagon->stage(), 0);
    // The null that closes the left part is not in the stored list. Rebuilding adds it because a
    // part later in the loading order, the centre, holds a set.
    EXPECT_EQ(SetVector(wagon->part_lists[0].begin(), wagon->part_lists[0].end()),
              (SetVector{wagon->front(), nullptr}));
    EXPECT_EQ(SetVector(wagon->part_lists[2].begin(), wagon->part_lists[2].end()),
              (SetVector{wagon->back()}));
    // The left load counts along the car and the centre load across it: 5000 + 1000.
    EXPECT_EQ(wagon->usedLength(), 6000);

    const Ptr<PackManagerStub> stub = ptr_cast<PackManagerStub>(back->element(2)->packManager());
    ASSERT_TRUE(stub);
    EXPECT_EQ(stub->size(), 1u);
    // The mass of one loading, not multiplied by the 2 its element was made with.
    EXPECT_DOUBLE_EQ(back->element(2)->mass(), 20.0);
    // Equal text on the second writing also covers stored values that no check above names.
    EXPECT_EQ(writeXmlText(back.get()), text);
}

TEST_F(PackManagerStoredTest, CopiedResultKeepsTheLoadingsOfItsStubs) {
    const Ptr<PackResult> result = managedResult();
    CloneMap map;
    const Ptr<PackResult> copy(cloneAs<PackResult>(result.get(), &map));
    ASSERT_TRUE(copy);
    const Ptr<PackResultElement> element = copy->element(2);
    const Ptr<PackManagerStub> stub = ptr_cast<PackManagerStub>(element->packManager());
    ASSERT_TRUE(stub);
    EXPECT_FALSE(isSameObject(stub, result->element(2)->packManager()));
    ASSERT_EQ(stub->size(), 1u);
    // Both the stub and its sets must be new objects, otherwise a change to the copy would reach
    // the original loading.
    EXPECT_FALSE(stub->front() == result->element(2)->packManager()->front());
    EXPECT_TRUE(isSameObject(stub->vehicle(), element->vehicle()));
    EXPECT_DOUBLE_EQ(element->mass(), 20.0);
    // The copied freight car has its parts again.
    const Ptr<PackManagerWagon> wagon = ptr_cast<PackManagerWagon>(copy->element(1)->packManager());
    ASSERT_TRUE(wagon);
    // Copying a freight-car manager alone leaves its part lists empty, so here they must have been
    // filled again from the copied sets.
    EXPECT_EQ(wagon->part_lists[2].size(), 1u);
}

} // namespace

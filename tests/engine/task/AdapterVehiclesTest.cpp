/*
 * Checks that the XML adapter writes vehicles, pallets and vehicle lists and reads them back
 * without losing values, and that it reads hand-written XML as expected. Most tests build an
 * object, write it under a scratch tree and read the returned element back, while others parse
 * literal XML into a new or an existing object. The fixture supplies the adapter, the tree and a
 * references map. Passing a map turns on sharing through "val" and "ref" attributes, and passing
 * null writes every object in full.
 */
#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/interfaces/IVehInfo.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/model/vehicles/VehTrailer.h"
#include "engine/model/vehicles/VehicleList.h"
#include "support/AdapterFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

class AdapterVehiclesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the adapter, map and tree carry nothing
    // over from one test to the next.
    Ptr<XMLAdapterKBX> adapter{new XMLAdapterKBX};
    ReferencesMap refs;
    BareTree tree;

    // Gives the vehicle a definite size on all three axes. Only the length (axis 0) varies,
    // because the door and axle checks derive their positions from it.
    Ptr<IVehicle> vehicleOfKind(int8_t kind, uint32_t length) {
        Ptr<IVehicle> v = createVehicle(kind, nullptr);
        v->setSize(0, length);
        v->setSize(1, 2400);
        v->setSize(2, 2500);
        return v;
    }
    // Reads from the element that writeObject returned, not from the tree's root, so a test can
    // write several objects into the same tree.
    Ptr<IVehicle> roundTrip(const Ptr<IVehicle>& v) {
        xmlNode* e = adapter->writeObject(ptr_cast<IStorage>(v), tree.root, nullptr);
        return ptr_cast<IVehicle>(adapter->readReference(e, nullptr));
    }
};

// Name lookups accept both spellings and give -100 for an unknown name. The pallet mapping is
// one-way: code 101 gives "pallet", but "pallet" gives -100.
TEST_F(AdapterVehiclesTest, KindNames) {
    EXPECT_EQ(XMLAdapterKBX::vehicleKindCode("FreightCar"), 2);
    EXPECT_EQ(XMLAdapterKBX::vehicleKindCode("freight_car"), 2);
    EXPECT_EQ(XMLAdapterKBX::vehicleKindCode(""), -100);
    EXPECT_EQ(XMLAdapterKBX::vehicleKindName(9), "unknown");
    EXPECT_EQ(XMLAdapterKBX::itemKindName(101), "pallet");
    EXPECT_EQ(XMLAdapterKBX::itemKindCode("pallet"), -100);
    EXPECT_EQ(XMLAdapterKBX::itemKindCode("CYL"), 1);
    EXPECT_EQ(dataKindName(7), "report");
    EXPECT_EQ(dataKindName(8), "");
}

TEST_F(AdapterVehiclesTest, ListSkipsVehicleWithoutKind) {
    // The first entry has a length but no kind and is dropped. The second has only a kind, which
    // is enough to keep it.
    BareTree t("<Vehicles><vehicle><length>5</length></vehicle><vehicle kind=\"FreightCar\"/></Vehicles>");
    Ptr<VehicleList> list = ptr_cast<VehicleList>(adapter->readReference(t.root, nullptr));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->container().size(), 1u);
    EXPECT_EQ(list->container().front()->kind(), 2);
}

TEST_F(AdapterVehiclesTest, FreightCarDoor) {
    Ptr<IVehicle> car = vehicleOfKind(2, 12000);
    car->setDoorWidth(2000);
    car->setDoorPosition(3500);
    Ptr<IVehicle> back = roundTrip(car);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->doorPosition(), 3500u);
    EXPECT_EQ(back->doorWidth(), 2000u);

    // The length comes first, so the distance is resolved against 12000. It is not stored as
    // given: 7000 from the front reads back as position 1000.
    BareTree front("<vehicle kind=\"freight_car\"><length>12000</length><door><front_distance>7000"
                   "</front_distance></door></vehicle>");
    EXPECT_EQ(ptr_cast<IVehicle>(adapter->readReference(front.root, nullptr))->doorPosition(), 1000u);
    // Before "length" the door uses the length the vehicle had then.
    Ptr<IVehicle> existing = vehicleOfKind(2, 10000);
    BareTree early(
        "<vehicle><door><back_distance>3000</back_distance></door><length>20000</length></vehicle>");
    // Reading into an existing object needs no kind attribute. The later length sets size 0 to
    // 20000 but leaves the door position already worked out from 10000.
    ASSERT_TRUE(adapter->readObject(ptr_cast<IStorage>(existing).get(), early.root, nullptr));
    EXPECT_EQ(existing->doorPosition(), 2000u);
    EXPECT_EQ(existing->size(0), 20000u);
}

TEST_F(AdapterVehiclesTest, AxlesAndAnchor) {
    Ptr<IVehicle> semi = vehicleOfKind(4, 13600);
    dynamic_cast<VehSemiTrailer*>(semi.get())->setAnchorPos(1200);
    Ptr<IVehicle> back = roundTrip(semi);
    ASSERT_TRUE(back);
    EXPECT_EQ(dynamic_cast<VehSemiTrailer*>(back.get())->anchorPos(), 1200);

    Ptr<IVehicle> lorry = vehicleOfKind(1, 13600);
    // Both distances become positions along the 13600 length: 13600 - 2000 = 11600 for the front
    // axle, and 13600 / 2 - 5000 = 1800 for the back one. The empty max_tonnage reads as -1.
    BareTree axles("<vehicle><axle_front><back_distance>2000</back_distance></axle_front>"
                   "<axle_back><center_distance>5000</center_distance><max_tonnage/></axle_back></vehicle>");
    ASSERT_TRUE(adapter->readObject(ptr_cast<IStorage>(lorry).get(), axles.root, nullptr));
    auto* a = dynamic_cast<IVehAxles*>(lorry.get());
    EXPECT_EQ(a->frontAxlePos(), 11600);
    EXPECT_EQ(a->backAxlePos(), 1800);
    EXPECT_EQ(a->backAxleTon(), -1.0);
}

TEST_F(AdapterVehiclesTest, LanguagesAndPictures) {
    Ptr<IVehicle> lorry = vehicleOfKind(1, 8000);
    auto* info = dynamic_cast<IVehInfo*>(lorry.get());
    ASSERT_NE(info, nullptr);
    // The current language decides which entry setName fills, so it must be set before each name.
    info->setLanguage("en");
    lorry->setName("Truck");
    info->setLanguage("ru");
    lorry->setName("Gruzovik");
    xmlNode* e = adapter->writeObject(ptr_cast<IStorage>(lorry), tree.root, nullptr);
    std::vector<std::string> written;
    for (xmlNode* name : elementsOf(e, "name"))
        written.push_back(attr(name, "lang") + "=" + xmlnodes::content(name));
    // Languages with empty text are not written, so they are left out here too. Comparing vectors
    // also checks that the elements follow the order of names().
    std::vector<std::string> expected;
    for (const auto& [language, text] : info->names())
        if (!text.empty())
            expected.push_back(language + "=" + text);
    EXPECT_EQ(written, expected);
    EXPECT_NE(std::find(written.begin(), written.end(), "ru=Gruzovik"), written.end());

    Ptr<IVehicle> back = ptr_cast<IVehicle>(adapter->readReference(e, nullptr));
    auto* backInfo = dynamic_cast<IVehInfo*>(back.get());
    EXPECT_EQ(backInfo->names(), info->names());

    // The picture with a scheme and the empty one are passed over, and the first remaining one,
    // a.png, wins over b.png.
    BareTree picts(
        "<vehicle><pict scheme=\"1\">s.png</pict><pict/><pict>a.png</pict><pict>b.png</pict></vehicle>");
    ASSERT_TRUE(adapter->readObject(ptr_cast<IStorage>(back).get(), picts.root, nullptr));
    EXPECT_EQ(backInfo->pict(), "a.png");
}

TEST_F(AdapterVehiclesTest, PalletEmptiesAndListNames) {
    Ptr<PalletVehicle> pallet(new PalletVehicle);
    // The largest 32-bit quantity and a tonnage of -1 stand for "no value". They are written as
    // empty elements and must read back as the same numbers, not as zero.
    pallet->setQuantity(4294967295u);
    pallet->setTonnage(-1.0);
    pallet->setPanSize(0, 1200);
    xmlNode* e = adapter->writeObject(ptr_cast<IStorage>(pallet), tree.root, nullptr);
    EXPECT_EQ(reinterpret_cast<const char*>(e->name), std::string("pallet"));
    for (const char* empty : {"quantity", "max_height", "tonnage", "max_press", "fragility"})
        EXPECT_EQ(textAt(e, empty), "") << empty;
    Ptr<PalletVehicle> back = ptr_cast<PalletVehicle>(adapter->readReference(e, nullptr));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->quantity(), 4294967295u);
    EXPECT_EQ(back->maxPress(), -1.0);
    EXPECT_EQ(back->panSize(0), 1200u);

    // The element name depends on the content: an empty list is written as "vehicles", one holding
    // a pallet as "pallets".
    Ptr<VehicleList> empty(new VehicleList), pallets(new VehicleList);
    pallets->container().push_back(ptr_cast<IVehicle>(pallet));
    EXPECT_TRUE(
        xmlnodes::nameIs(adapter->writeObject(ptr_cast<IStorage>(empty), tree.root, nullptr), "vehicles"));
    EXPECT_TRUE(
        xmlnodes::nameIs(adapter->writeObject(ptr_cast<IStorage>(pallets), tree.root, nullptr), "pallets"));
}

TEST_F(AdapterVehiclesTest, SharedVehicleAndRefsBeforeVals) {
    Ptr<IVehicle> lorry = vehicleOfKind(1, 8000);
    Ptr<VehicleList> list(new VehicleList);
    list->container().push_back(lorry);
    list->container().push_back(lorry);
    xmlNode* e = adapter->writeObject(ptr_cast<IStorage>(list), tree.root, &refs);
    auto entries = elementsOf(e);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(hasAttr(entries[0], "val"));
    EXPECT_TRUE(hasAttr(entries[1], "ref"));
    EXPECT_TRUE(elementsOf(entries[1]).empty());
    // A fresh map makes the reader link the two entries from the document's own numbers, not from
    // what writing left in refs.
    ReferencesMap readRefs;
    Ptr<VehicleList> back = ptr_cast<VehicleList>(adapter->readReference(e, &readRefs));
    ASSERT_EQ(back->container().size(), 2u);
    EXPECT_EQ(back->container().front(), back->container().back());

    // Without a map both are written in full.
    xmlNode* plain = adapter->writeObject(ptr_cast<IStorage>(list), tree.root, nullptr);
    EXPECT_EQ(elementsOf(elementsOf(plain)[1]).size(), elementsOf(elementsOf(plain)[0]).size());

    // A "ref" before its "val" is not linked; a "ref" to another class gives nothing.
    ReferencesMap forward;
    BareTree early("<root><vehicle ref=\"3\"/><type ref=\"3\"/><vehicle val=\"3\" kind=\"lorry\"/>"
                   "<types val=\"4\"/><vehicle ref=\"4\"/></root>");
    // The nodes are read in document order against one map, since each result depends on what was
    // registered before it.
    auto nodes = elementsOf(early.root);
    EXPECT_FALSE(adapter->readReference(nodes[0], &forward));
    // Unlike the vehicle element, "type" still yields an object when its "ref" is unresolved, but
    // one separate from the later "val" 3.
    Ptr<IStorage> separate = adapter->readReference(nodes[1], &forward);
    Ptr<IStorage> later = adapter->readReference(nodes[2], &forward);
    EXPECT_TRUE(separate && later && separate != later);
    ASSERT_TRUE(adapter->readReference(nodes[3], &forward));
    EXPECT_FALSE(adapter->readReference(nodes[4], &forward));
}

} // namespace

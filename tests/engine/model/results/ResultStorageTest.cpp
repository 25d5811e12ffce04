#include "engine/model/creator/KbxCreator.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/LimitCombiner.h"
#include "support/ModelCreators.h"
#include "support/ResultFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

class ResultStorageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::registerCreators();
        registerTestPackManager();
    }
};

std::string replacedIn(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

Ptr<VehContainer> storedTruck() {
    Ptr<VehContainer> truck(new VehContainer);
    truck->setName("truck");
    truck->setSize(0, 6000);
    truck->setSize(1, 2400);
    truck->setSize(2, 2400);
    truck->setQuantity(2);
    truck->setTonnage(10000.0);
    return truck;
}

TEST_F(ResultStorageTest, AttributeChains) {
    EXPECT_EQ(chainText(*Ptr<PackResultElement>(new PackResultElement)),
              (std::vector<std::string>{"vehicle_value:RootRef", "planes_value:RootRef", "pset_value:RootRef",
                                        "quantity_value:ULong", "index_value:ULong", "addpack_value:Bool"}));
    EXPECT_EQ(chainText(*Ptr<PackResult>(new PackResult)),
              (std::vector<std::string>{"elements:Block", "work_time:Real"}));
    EXPECT_EQ(chainText(*Ptr<PalletVehicle>(new PalletVehicle)),
              (std::vector<std::string>{"db_id:ULong", "pan_size_value:Block", "pan_height_value:ULong",
                                        "name_value:String", "pan_border_value:Long",
                                        "max_height_value:ULong", "tonnage_value:Real", "pan_mass_value:Real",
                                        "quantity_value:ULong", "only4bottom_value:ULong",
                                        "max_press_value:Real", "fragility_value:ULong"}));
    EXPECT_EQ(chainText(*Ptr<PalletItem>(new PalletItem)),
              (std::vector<std::string>{"res_value:RootRef", "quantity_value:ULong", "pan_footprint:Bool"}));
}

TEST_F(ResultStorageTest, CreatedByName) {
    const Ptr<PackResultElement> e = ptr_cast<PackResultElement>(createKbxObject("PackResultElement"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->typeId(), "PackResultElement");
    EXPECT_EQ(e->quantity(), 0u);
    EXPECT_EQ(e->index(), 0u);
    EXPECT_TRUE(e->addPack());
    EXPECT_FALSE(e->vehicle_value || e->planes_value || e->pset_value);
    const Ptr<PackResult> r = ptr_cast<PackResult>(createKbxObject("PackResult"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->empty());
    EXPECT_EQ(r->workTime(), 0.0);
    const Ptr<PalletVehicle> v = ptr_cast<PalletVehicle>(createKbxObject("PalletVehicle"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->maxPress(), -1.0);
    EXPECT_EQ(v->quantity(), 0u);
    const Ptr<PalletItem> p = ptr_cast<PalletItem>(createKbxObject("PalletItem"));
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->element());
    EXPECT_EQ(p->quantity(), 0u);
}

TEST_F(ResultStorageTest, PanSizeIsABlockOfExactlyTwo) {
    const Ptr<PalletVehicle> v = palletType(1200, 800, 150, 1800);
    EXPECT_FALSE(v->findStorageData("pan_size"));
    int position = 0;
    for (Ptr<StorageData> node = v->storageData(); node; node = node->next()) {
        ++position;
        if (node->name() == "quantity_value")
            break;
    }
    EXPECT_EQ(position, 9);
    EXPECT_EQ(Ptr<PalletItem>(new PalletItem)->constStorageData()->constNext()->name(), "quantity_value");

    const Ptr<StorageData> block = v->findStorageData("pan_size_value");
    ASSERT_TRUE(block);
    EXPECT_EQ(block->getULong(), 2u);
    EXPECT_TRUE(block->setULong(2));
    EXPECT_FALSE(block->setULong(3));
    EXPECT_EQ(block->getULong(), 2u);
    const Ptr<StorageData> length = block->elements();
    ASSERT_TRUE(length);
    EXPECT_EQ(length->getULong(), 1200u);
    const Ptr<StorageData> width = length->next();
    ASSERT_TRUE(width);
    EXPECT_EQ(width->getULong(), 800u);
    EXPECT_TRUE(width->setULong(900));
    EXPECT_EQ(v->panSize(1), 900u);
    EXPECT_FALSE(width->next());
}

TEST_F(ResultStorageTest, ReferencesRefuseObjectsOfAnotherKind) {
    const Ptr<PackResultElement> e = loadedElement(storedTruck(), {});
    const Ptr<IPackManager> manager = e->packManager();
    const Ptr<IVehicle> truck = e->vehicle();
    const Ptr<Root> item(goods(1, 1, 1));
    for (const char* name : {"vehicle_value", "planes_value", "pset_value"}) {
        SCOPED_TRACE(name);
        const Ptr<StorageData> node = e->findStorageData(name);
        ASSERT_TRUE(node);
        const Ptr<Root> before = node->getRootRef();
        EXPECT_FALSE(node->setRootRef(item));
        EXPECT_EQ(node->getRootRef(), before);
        EXPECT_TRUE(node->setRootRef(before));
        EXPECT_EQ(node->getRootRef(), before);
    }
    // The vehicle is handed out as held, never the element.
    EXPECT_TRUE(isSameObject(e->findStorageData("vehicle_value")->getRootRef(), truck));
    EXPECT_TRUE(isSameObject(e->findStorageData("pset_value")->getRootRef(), manager));
    EXPECT_TRUE(e->findStorageData("pset_value")->setRootRef(nullptr));
    EXPECT_FALSE(e->packManager());
    EXPECT_TRUE(e->findStorageData("planes_value")->setRootRef(Ptr<Root>(new PackedSetList)));
    EXPECT_TRUE(e->planes_value);

    const Ptr<PalletItem> pallet(new PalletItem(e));
    const Ptr<StorageData> res = pallet->findStorageData("res_value");
    EXPECT_TRUE(isSameObject(res->getRootRef(), e));
    EXPECT_TRUE(res->setRootRef(res->getRootRef()));
    EXPECT_FALSE(res->setRootRef(Ptr<Root>(palletType(1, 1, 1, 1))));
    EXPECT_EQ(pallet->element(), e);
    EXPECT_TRUE(res->setRootRef(nullptr));
    EXPECT_FALSE(pallet->element());
}

TEST_F(ResultStorageTest, PalletTypeRoundTrip) {
    const Ptr<PalletVehicle> v = palletType(1200, 800, 150, 1800, 25.0);
    v->setQuantity(4294967295u);
    v->setPanBorder(-25);
    v->setDbId(9);
    v->setTonnage(1000.0);
    v->setOnly4bottom(1);
    v->setMaxPress(700.0);
    v->setFragility(2);
    const std::string text = writeXmlText(v.get());
    const Ptr<PalletVehicle> back(new PalletVehicle);
    EXPECT_TRUE(readXmlText(text, back.get()).empty());
    EXPECT_EQ(back->quantity(), 4294967295u);
    back->takeQuantity(3);
    EXPECT_EQ(back->quantity(), 4294967295u);
    EXPECT_EQ(back->size(0), 1250u);
    EXPECT_EQ(back->panSize(1), 800u);
    EXPECT_EQ(back->panHeight(), 150u);
    EXPECT_EQ(back->maxHeight(), 1800u);
    EXPECT_EQ(back->name(), "pallet");
    EXPECT_EQ(back->dbId(), 9u);
    EXPECT_EQ(back->tonnage(), 1000.0);
    EXPECT_EQ(back->panMass(), 25.0);
    EXPECT_EQ(back->only4bottom(), 1u);
    EXPECT_EQ(back->maxPress(), 700.0);
    EXPECT_EQ(back->fragility(), 2u);
    EXPECT_EQ(writeXmlText(back.get()), text);
}

// A lorry carrying two loaded pallets of one element and a loose box; the pallet element in the result too.
Ptr<PackResult> loadedResult() {
    const Ptr<PackResultElement> pallet =
        loadedElement(palletType(1200, 800, 150, 1800, 25.0),
                      {oneBox(placed(goods(1200, 800, 600, 240.0), 0, 0, 0)),
                       oneBox(placed(goods(1200, 800, 600, 240.0), 0, 0, 600))},
                      2);
    const Ptr<PalletItem> loaded(new PalletItem(pallet));
    const Ptr<PackResultElement> truck =
        loadedElement(storedTruck(), {oneBox(placed(loaded, 0, 0, 0)), oneBox(placed(loaded, 1200, 0, 0)),
                                      oneBox(placed(goods(500, 500, 500, 30.0), 2400, 0, 0))});
    Ptr<PackResult> result(new PackResult);
    result->push_back(pallet);
    result->push_back(truck);
    result->numberElements();
    result->work_time = 3.0;
    return result;
}

TEST_F(ResultStorageTest, ResultRoundTrip) {
    const Ptr<PackResult> result = loadedResult();
    const std::string text = writeXmlText(result.get());
    const Ptr<PackResult> back(new PackResult);
    EXPECT_TRUE(readXmlText(text, back.get()).empty());
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ(back->workTime(), 3.0);
    const Ptr<PackResultElement> pallet = back->element(0), truck = back->element(1);
    ASSERT_TRUE(pallet && truck);
    EXPECT_TRUE(pallet->isPallet());
    EXPECT_EQ(pallet->quantity(), 2u);
    EXPECT_EQ(truck->index(), 1u);
    // Read elements are rebound: the manager packs the element's vehicle.
    const auto* manager = dynamic_cast<const TestPackManager*>(truck->packManager().get());
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->rebuilds, 1);
    EXPECT_TRUE(isSameObject(manager->vehicle(), truck->vehicle()));
    // The loaded pallet refers to the very element the result holds.
    const Ptr<PalletItem> loaded = ptr_cast<PalletItem>(truck->packedSet(0)->front()->item());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->element(), pallet);
    EXPECT_EQ(loaded->quantity(), 2u);
    EXPECT_EQ(truck->packedSet(1)->front()->item(), Ptr<IItem>(loaded));
    EXPECT_DOUBLE_EQ(back->packedMass(), result->packedMass());
    EXPECT_DOUBLE_EQ(back->volumeQuality(), result->volumeQuality());
    EXPECT_EQ(back->vehicleItemQMap().size(), 3u);
    EXPECT_EQ(writeXmlText(back.get()), text);
}

TEST_F(ResultStorageTest, OlderListNameReadAndWrittenUnderTheNewOne) {
    // An element read without a pack manager keeps the planes it read.
    const Ptr<PackResultElement> e(new PackResultElement(storedTruck(), nullptr, 1));
    const Ptr<PackedSetList> planes(new PackedSetList);
    planes->pushBack(oneBox(placed(goods(100, 100, 100, 1.0), 0, 0, 0)));
    e->planes_value = Ptr<PackResultElement::SetList>(planes);
    const std::string old = replacedIn(writeXmlText(e.get()), "\"PackedSetList\"", "\"PlaneList\"");
    const Ptr<PackResultElement> back(new PackResultElement);
    EXPECT_TRUE(readXmlText(old, back.get()).empty());
    ASSERT_TRUE(ptr_cast<PackedSetList>(back->planes_value));
    EXPECT_EQ(back->planes_value->size(), 1u);
    const std::string rewritten = writeXmlText(back.get());
    EXPECT_EQ(countOf(rewritten, "\"PackedSetList\""), 1u);
    EXPECT_EQ(countOf(rewritten, "PlaneList"), 0u);
}

TEST_F(ResultStorageTest, EditedDocumentWithEmptyEntriesReadsAndReports) {
    const Ptr<PackResult> result = loadedResult();
    result->push_front(nullptr);
    // An element that lost its vehicle, and one that lost its manager.
    const Ptr<PackResultElement> noVehicle =
        loadedElement(nullptr, {oneBox(placed(goods(100, 100, 100, 1.0), 0, 0, 0))});
    result->push_back(noVehicle);
    result->push_back(Ptr<PackResultElement>(new PackResultElement(storedTruck(), nullptr, 1)));
    // An entry that refers to something else than an element reads as an empty entry.
    const std::string text =
        replacedIn(writeXmlText(result.get()), "storage=\"PackResultElement\"", "storage=\"PalletVehicle\"");
    const Ptr<PackResult> back(new PackResult);
    readXmlText(text, back.get());
    ASSERT_EQ(back->size(), 5u);
    EXPECT_FALSE(back->element(0));
    EXPECT_FALSE(back->element(1));

    back->numberElements();
    const Ptr<LimitCombiner> combiner(new LimitCombiner);
    back->constrainCombine(Ptr<IBlockCombiner>(combiner));
    EXPECT_EQ(combiner->longSide, 6000u);
    EXPECT_GE(back->volumeQuality(), 0.0);
    EXPECT_GE(back->freeVolume(), 0.0);
    EXPECT_GE(back->runningLength(), 0);
    EXPECT_EQ(back->maxVehicleHeight(), 2400u);
    EXPECT_FALSE(back->isValid(PackAlgParam()));
    for (const Ptr<PackResultElement>& e : back->container()) {
        if (!e)
            continue;
        e->name();
        e->steps(0, 0);
        e->stepItems(StepStyle{0, 0}, 0);
        e->frontAxleStatus();
        e->freeVolume();
        e->massQuality();
        e->itemQMap();
    }
    const Ptr<PackResultElement> lost = back->element(3);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->name(), "");
    EXPECT_EQ(lost->size(0), 0u);
    EXPECT_EQ(lost->itemCount(), 1);
}

} // namespace

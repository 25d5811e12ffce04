// The driver's stored attributes, its checked part references, both documents, and its deep copy.
#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/algorithms/planesets/PackAlg3d.h"
#include "engine/model/vehicles/VehicleList.h"
#include "framework/documents/TXT.h"
#include "support/AlgorithmCreators.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/ItemFixtures.h"
#include "support/PackerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Checks that a driver keeps its state when it is written, read or copied, and what remains after
// dispose. Its attributes form a chain of nodes, found by name, which give access to the settings
// and the part references. changedDriver supplies a driver with known values, and two helpers
// compare settings and parts separately, because the TXT row carries the settings alone. Copies
// run through a CloneMap, which decides whether shared parts stay shared.
class KubrixStorageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }
};

// A TXT document stores lists: the driver travels as the row of one.
class DriverList : public virtual IStorage, public std::list<Ptr<KubrixImpl>> {
public:
    std::string typeId() const override { return "DriverList"; }
    void dispose() override { clear(); }

    // The class is its own std::list, so the list node is bound to the object itself and not to a
    // field.
    ZEFA_STORAGE_INLINE(DriverList, IStorage)
    ZEFA_LIST(std::list<Ptr<KubrixImpl>>, drivers, *self)
    ZEFA_STORAGE_END
};

// A driver with settings and parts unlike a new one's.
Ptr<KubrixImpl> changedDriver() {
    Ptr<KubrixImpl> driver(new KubrixImpl);
    auto combiner = ptr_cast<BlockCombinerUM>(driver->block_combiner);
    combiner->setMaxIter(0);
    driver->pack_alg3d->setStyle(3);
    Ptr<PackAlg3d> rows(new PackAlg3d);
    rows->stop_criteria = 0.5;
    driver->rows_alg3d = rows;
    // 7 is neither of the kinds 0 and 1 that setParam stores, and the value after it is the
    // largest 32-bit number. Both must survive storage unchanged, since the attributes are not
    // checked for meaning.
    driver->alg_kind = 7;
    driver->chink_size = 4294967295u;
    driver->break_size = 30;
    driver->block_staff = 5;
    driver->door_area = 500;
    return driver;
}

void expectSameSettings(const KubrixImpl& read, const KubrixImpl& written) {
    EXPECT_EQ(read.alg_kind, written.alg_kind);
    EXPECT_EQ(read.chink_size, written.chink_size);
    EXPECT_EQ(read.break_size, written.break_size);
    EXPECT_EQ(read.block_staff, written.block_staff);
    EXPECT_EQ(read.door_area, written.door_area);
}

void expectSameParts(const KubrixImpl& read) {
    // A failed ASSERT leaves only this helper, and the calling test goes on. The numbers below
    // repeat what changedDriver sets, so the two functions have to change together.
    ASSERT_TRUE(read.pack_alg3d && read.rows_alg3d && read.block_combiner);
    EXPECT_EQ(read.pack_alg3d->style(), 3);
    EXPECT_EQ(ptr_cast<PackAlg3d>(read.rows_alg3d)->stop_criteria, 0.5);
    EXPECT_EQ(ptr_cast<BlockCombinerUM>(read.block_combiner)->maxIter(), 0u);
}

TEST_F(KubrixStorageTest, ChainIsTheEightAttributesInOrder) {
    const Ptr<KubrixImpl> driver(new KubrixImpl);
    EXPECT_EQ(chainText(*driver),
              (std::vector<std::string>{"block_combiner:RootRef", "pack_alg3d:RootRef", "alg_kind:Byte",
                                        "chink_size:ULong", "break_size:ULong", "rows_alg3d:RootRef",
                                        "block_staff:ULong", "door_area:ULong"}));
    const Ptr<StorageData> last = driver->findStorageData("door_area");
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->next());
    EXPECT_FALSE(driver->findStorageData("Door_area"));
}

TEST_F(KubrixStorageTest, PartReferencesAreCheckedByInterface) {
    const Ptr<KubrixImpl> driver(new KubrixImpl);
    const Ptr<StorageData> combinerNode = driver->findStorageData("block_combiner");
    const Ptr<StorageData> planesNode = driver->findStorageData("pack_alg3d");
    const Ptr<StorageData> rowsNode = driver->findStorageData("rows_alg3d");
    const Ptr<IPackAlg3d> planes = driver->pack_alg3d;

    // Another kind is refused and the part stays.
    EXPECT_FALSE(planesNode->setRootRef(Ptr<Root>(driver->block_combiner.get())));
    EXPECT_EQ(driver->pack_alg3d, planes);
    // Any 3D algorithm may be the row algorithm.
    const Ptr<PackAlg3d> other(new PackAlg3d);
    EXPECT_TRUE(rowsNode->setRootRef(Ptr<Root>(other.get())));
    EXPECT_EQ(driver->rows_alg3d, Ptr<IPackAlg3d>(other));

    // The object already held: true, reference count unchanged.
    const int32_t count = planes->refCount();
    // The temporary Ptr raises the count and lowers it again at the end of the statement. If the
    // node kept an extra reference or released its own, the count read afterwards would differ.
    EXPECT_TRUE(planesNode->setRootRef(Ptr<Root>(planes.get())));
    EXPECT_EQ(planes->refCount(), count);

    // Empty releases the combiner.
    EXPECT_TRUE(combinerNode->setRootRef(nullptr));
    EXPECT_FALSE(driver->block_combiner);
    // The pointer starts with an object in it, which shows that reading an empty part succeeds and
    // clears the caller's pointer instead of leaving it alone.
    Ptr<Root> read(new PackAlg3d);
    EXPECT_TRUE(combinerNode->readRootRef(read));
    EXPECT_FALSE(read);

    // Values of the node's own type are stored as they are.
    EXPECT_TRUE(driver->findStorageData("alg_kind")->setByte(7));
    EXPECT_TRUE(driver->findStorageData("chink_size")->setULong(4294967295u));
    uint8_t kind = 0;
    uint32_t chink = 0;
    // Where setParam turns a value that is negative as a signed number into 0, the nodes make no
    // such change: 4294967295 comes back whole.
    EXPECT_TRUE(driver->findStorageData("alg_kind")->readByte(kind));
    EXPECT_TRUE(driver->findStorageData("chink_size")->readULong(chink));
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(chink, 4294967295u);
}

TEST_F(KubrixStorageTest, NodeKeepsItsDriverAlive) {
    Ptr<KubrixImpl> driver(new KubrixImpl);
    const Ptr<StorageData> node = driver->findStorageData("door_area");
    // The raw pointer takes no reference. Once driver is emptied, the node holds the only one,
    // hence the count of 1; if it held none, the driver would be gone and raw would dangle.
    const KubrixImpl* raw = driver.get();
    driver = nullptr;
    EXPECT_EQ(raw->refCount(), 1);
    uint32_t door = 0;
    EXPECT_TRUE(node->readULong(door));
    EXPECT_EQ(door, 1000u);
}

TEST_F(KubrixStorageTest, RoundTripsThroughBothDocuments) {
    const Ptr<KubrixImpl> written = changedDriver();

    const Ptr<KubrixImpl> fromXml(new KubrixImpl);
    // The target starts with a new driver's defaults, so the changed values can only come from the
    // document.
    EXPECT_TRUE(readXmlText(writeXmlText(written.get()), fromXml.get()).empty());
    expectSameSettings(*fromXml, *written);
    expectSameParts(*fromXml);

    TempDir dir;
    const std::string path = dir.file("driver.txt");
    const Ptr<DriverList> list(new DriverList);
    list->push_back(written);
    const Ptr<DriverList> fromTxt(new DriverList);
    const Ptr<RecordingLogger> log = txtRoundTrip(list.get(), fromTxt.get(), path, "driver");
    EXPECT_TRUE(log->lines.empty());
    // The row carries the settings; the parts are no rows of the document.
    ASSERT_EQ(fromTxt->size(), 1u);
    ASSERT_TRUE(fromTxt->front());
    expectSameSettings(*fromTxt->front(), *written);
}

TEST_F(KubrixStorageTest, CopiesTakeTheSettingsAndShareWhatTheSourcesShare) {
    const Ptr<KubrixImpl> source = changedDriver();
    const Ptr<KubrixImpl> copy = deepCopy(source);
    ASSERT_NE(copy, source);
    expectSameSettings(*copy, *source);
    expectSameParts(*copy);
    EXPECT_NE(copy->pack_alg3d, source->pack_alg3d);

    // An empty row algorithm empties the target's.
    source->rows_alg3d = nullptr;
    const Ptr<KubrixImpl> target(new KubrixImpl);
    target->rows_alg3d = new PackAlg3d;
    CloneMap map;
    // Cloning into a given target returns that target and enters it in the map under its source.
    // The empty part has to be copied as well, or the target would keep its own row algorithm.
    EXPECT_EQ(source->clone(&map, target.get()), static_cast<Root*>(target.get()));
    EXPECT_FALSE(target->rows_alg3d);
    EXPECT_EQ(map.at(source.get()), static_cast<Root*>(target.get()));

    // Two drivers sharing a combiner, copied with one map, share one copy of it.
    const Ptr<KubrixImpl> first(new KubrixImpl), second(new KubrixImpl);
    second->block_combiner = first->block_combiner;
    CloneMap shared;
    // The map remembers the copy made for a source object, so the second clone finds the
    // combiner's copy there. With a map for each clone the two drivers would end up with separate
    // combiners.
    const Ptr<KubrixImpl> firstCopy(cloneAs<KubrixImpl>(first.get(), &shared));
    const Ptr<KubrixImpl> secondCopy(cloneAs<KubrixImpl>(second.get(), &shared));
    EXPECT_EQ(firstCopy->block_combiner, secondCopy->block_combiner);
    EXPECT_NE(firstCopy->block_combiner, first->block_combiner);
}

TEST_F(KubrixStorageTest, DisposeDropsThePartsAndTheDriverStopsAnswering) {
    const Ptr<KubrixImpl> driver(new KubrixImpl);
    driver->rows_alg3d = new PackAlg3d;
    driver->dispose();
    EXPECT_FALSE(driver->block_combiner);
    EXPECT_FALSE(driver->pack_alg3d);
    EXPECT_FALSE(driver->rows_alg3d);
    // Index 17 is kept in the driver itself, but the answer is false because no current algorithm
    // is left.
    EXPECT_FALSE(driver->getParam(17, nullptr));
    const Ptr<PackResult> result(new PackResult);
    const Ptr<ItemList> items(new ItemList);
    items->push_back(plainItem("a", 100, 100, 100, 4));
    const Ptr<VehicleList> vehicles(new VehicleList);
    vehicles->push_back(stockVehicle("van", 1));
    // Without an algorithm the run ends without an exception: nothing enters the result and the
    // item keeps its 4 pieces.
    driver->pack(result, items, vehicles, nullptr);
    EXPECT_TRUE(result->empty());
    EXPECT_EQ(items->front()->quantity(), 4u);
}

} // namespace

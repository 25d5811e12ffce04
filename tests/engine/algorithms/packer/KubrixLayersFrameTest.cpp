// What the three lower layers of the packer share: parameters handed down, copies, disposal, and the
// stored settings that chain down to the driver's.

#include "engine/algorithms/packer/KubrixPallet.h"
#include "framework/documents/TXT.h"
#include "support/AlgorithmCreators.h"
#include "support/DocumentHelpers.h"
#include "support/LayerFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// Follows the chain from the head node through next(), so the names come out in storage order.
// Comparing the whole vector therefore checks the set of stored settings and their order at once,
// which a lookup by name would not.
std::vector<std::string> nodeNames(ZEFA::IStorage& object) {
    std::vector<std::string> names;
    for (Ptr<ZEFA::StorageData> node = object.storageData(); node; node = node->next())
        names.push_back(node->name());
    return names;
}

// Run once for each layer class. The algorithm is created raw and then handed to the packer's
// smart pointer, so the packer owns it and the raw pointer is good only while the packer lives and
// keeps that algorithm. The value 5 must arrive in the algorithm's own table and also come back
// through the packer's getParam.
template <class Layer> void expectParamReachesTheAlgorithm() {
    const Ptr<Layer> packer(new Layer);
    auto* alg = new LineUpAlg3d;
    packer->pack_alg3d = Ptr<IPackAlg3d>(alg);
    packer->setParam(13, true, 5);
    EXPECT_EQ(alg->params[13], std::make_pair(true, 5u));
    uint32_t out = 0;
    EXPECT_TRUE(packer->getParam(13, &out));
    EXPECT_EQ(out, 5u);
}

TEST(KubrixLayersFrame, UnownedIndicesReachTheCurrentAlgorithmFromEveryLayer) {
    expectParamReachesTheAlgorithm<KubrixImpl1>();
    expectParamReachesTheAlgorithm<KubrixImpl2>();
    expectParamReachesTheAlgorithm<KubrixImpl3>();
}

TEST(KubrixLayersFrame, TypeNamesAreTheBareClassNames) {
    EXPECT_EQ(Ptr<KubrixImpl1>(new KubrixImpl1)->typeId(), "KubrixCompact");
    EXPECT_EQ(Ptr<KubrixImpl2>(new KubrixImpl2)->typeId(), "KubrixAxles");
    EXPECT_EQ(Ptr<KubrixImpl3>(new KubrixImpl3)->typeId(), "KubrixPallet");
}

// Gives stored settings and run state alike values that differ from a new object's, for example
// compact_coef 3.0 against 8.0 and on_coef 6.0 against 8.0. The copy tests depend on this: a field
// that still shows its default in the copy was not copied.
Ptr<KubrixImpl3> changedPallet() {
    Ptr<KubrixImpl3> p(new KubrixImpl3);
    p->use_pallet = 2;
    p->pallet_stage = 3;
    p->use_axles = false;
    p->axle_part = 2;
    p->part_share = 0.25;
    p->compact_dir = 1;
    p->compact_coef = 3.0;
    p->on_coef = 6.0;
    p->low_part = 0.4;
    p->high_part = 0.6;
    p->part_offset = 1.0;
    p->busy = true;
    p->door_area = 77;
    return p;
}

// The target offered is an axle layer, which cannot stand for a pallet layer, so clone has to
// build a KubrixImpl3 and enter it in the map under the source.
TEST(KubrixLayersFrame, ACloneIntoAnotherLayerIsANewObjectWithDefaultsAndTheCopiedFields) {
    const Ptr<KubrixImpl3> source = changedPallet();
    const Ptr<KubrixImpl2> other(new KubrixImpl2);
    ZEFA::CloneMap map;
    ZEFA::Root* made = source->clone(&map, other.get());
    // clone returns a raw pointer. Taking hold of it before the assertion means the new object is
    // released even when ASSERT_TRUE leaves the test early.
    const Ptr<ZEFA::Root> hold(made);
    auto* copy = dynamic_cast<KubrixImpl3*>(made);
    ASSERT_TRUE(copy);
    EXPECT_NE(made, static_cast<ZEFA::Root*>(other.get()));
    EXPECT_EQ(map.at(source.get()), made);
    EXPECT_EQ(copy->use_pallet, 2u);
    EXPECT_EQ(copy->pallet_stage, 3);
    EXPECT_FALSE(copy->use_axles);
    EXPECT_EQ(copy->compact_dir, 1);
    EXPECT_EQ(copy->compact_coef, 3.0);
    EXPECT_EQ(copy->low_part, 0.4);
    EXPECT_EQ(copy->high_part, 0.6);
    EXPECT_EQ(copy->part_offset, 1.0);
    EXPECT_EQ(copy->door_area, 77u);
    // Run flags and working fields are not copied.
    EXPECT_EQ(copy->axle_part, 0);
    // The source holds 0.25 here, 2 in axle_part and 6.0 in on_coef. The copy shows 1.0, 0 and
    // 8.0, the values of a newly made layer.
    EXPECT_EQ(copy->part_share, 1.0);
    EXPECT_FALSE(copy->busy);
    EXPECT_EQ(copy->on_coef, 8.0);
    EXPECT_FALSE(copy->m_plist);
    // The other layer's object is untouched.
    EXPECT_TRUE(other->use_axles);
    EXPECT_EQ(other->compact_dir, 0);
}

// With a target of the source's own class no object is made: clone returns the target itself.
// Settings are taken from the source, while the target keeps the state of a run it may be in, so
// axle_part stays 1 and part_share 0.7 against 2 and 0.25 in the source.
TEST(KubrixLayersFrame, ACloneIntoTheSameClassOverwritesSettingsAndLeavesRunState) {
    const Ptr<KubrixImpl3> source = changedPallet();
    const Ptr<KubrixImpl3> target(new KubrixImpl3);
    target->busy = true;
    target->axle_part = 1;
    target->part_share = 0.7;
    ZEFA::CloneMap map;
    EXPECT_EQ(source->clone(&map, target.get()), static_cast<ZEFA::Root*>(target.get()));
    EXPECT_EQ(target->use_pallet, 2u);
    EXPECT_EQ(target->pallet_stage, 3);
    EXPECT_FALSE(target->use_axles);
    EXPECT_EQ(target->compact_coef, 3.0);
    EXPECT_EQ(target->door_area, 77u);
    EXPECT_TRUE(target->busy);
    EXPECT_EQ(target->axle_part, 1);
    EXPECT_EQ(target->part_share, 0.7);

    // A compaction layer copies its part onto an axle layer's object only through the axle layer.
    const Ptr<KubrixImpl1> compact(new KubrixImpl1);
    compact->compact_dir = 2;
    const Ptr<KubrixImpl2> axles(new KubrixImpl2);
    // The axle layer also has a compact_dir, yet it is not accepted as the target of a plain
    // compaction layer. A new KubrixCompact comes back and the axle layer's field stays 0 instead
    // of becoming 2. The map may be null.
    const Ptr<ZEFA::Root> made(compact->clone(nullptr, axles.get()));
    EXPECT_EQ(made->typeId(), "KubrixCompact");
    EXPECT_EQ(axles->compact_dir, 0);
}

// The second call meets members the first has already dropped. Letting the smart pointer destroy
// the packer at the end of the test also covers destruction after an explicit dispose.
TEST(KubrixLayersFrame, DisposingTwiceIsHarmless) {
    const Ptr<KubrixImpl3> packer(new KubrixImpl3);
    packer->dispose();
    packer->dispose();
    EXPECT_FALSE(packer->block_combiner);
    EXPECT_FALSE(packer->pack_alg3d);
    EXPECT_FALSE(packer->rows_alg3d);
}

// A list of pallet-layer packers, whose rows the TXT document makes by name (in this test only).
class PackerRows : public virtual ZEFA::IStorage, public std::list<Ptr<KubrixImpl3>> {
public:
    std::string typeId() const override { return "PackerRows"; }

    ZEFA_STORAGE_INLINE(PackerRows, ZEFA::IStorage)
    ZEFA_LIST(std::list<Ptr<KubrixImpl3>>, rows, *self)
    ZEFA_STORAGE_END
};

// The name compared is the one typeId gives for KubrixImpl3, so a row written under its type name
// can be made again on reading. Any other name gives null.
Ptr<ZEFA::Root> createPackerRow(const std::string& name) {
    return name == "KubrixPallet" ? Ptr<ZEFA::Root>(new KubrixImpl3) : nullptr;
}

void registerPackerRows() {
    // The factory is one instance for the whole process, so the creator must not be added again on
    // a second call. A static local is initialised once, on the first call, and later calls do
    // nothing.
    static const bool done = [] {
        ZEFA::RootFactory::instance().registerCreator(&createPackerRow);
        return true;
    }();
    (void)done;
}

class KubrixLayersStorage : public ::testing::Test {
protected:
    // GoogleTest calls this once, before the first test of the suite. The frame tests above use
    // the plain TEST macro and run without this registration.
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }
};

// Each expected list is the list of the layer below with the layer's own names put in front: 8
// names for the driver, then 10, 11 and 12. A setting added to one layer must therefore show up in
// the lists of the layers above it too.
TEST_F(KubrixLayersStorage, EachLayerStoresItsOwnSettingsFirst) {
    const std::vector<std::string> driver = {"block_combiner", "pack_alg3d", "alg_kind",    "chink_size",
                                             "break_size",     "rows_alg3d", "block_staff", "door_area"};
    std::vector<std::string> compact = {"compact_dir", "compact_coef"};
    compact.insert(compact.end(), driver.begin(), driver.end());
    std::vector<std::string> axles = {"use_axles"};
    axles.insert(axles.end(), compact.begin(), compact.end());
    std::vector<std::string> pallet = {"use_pallet"};
    pallet.insert(pallet.end(), axles.begin(), axles.end());

    const Ptr<KubrixImpl1> c(new KubrixImpl1);
    const Ptr<KubrixImpl2> a(new KubrixImpl2);
    const Ptr<KubrixImpl3> p(new KubrixImpl3);
    EXPECT_EQ(nodeNames(*c), compact);
    EXPECT_EQ(nodeNames(*a), axles);
    EXPECT_EQ(nodeNames(*p), pallet);

    const Ptr<ZEFA::StorageData> dir = p->findStorageData("compact_dir");
    ASSERT_TRUE(dir);
    EXPECT_EQ(dir->typeCode(), ZEFA::dtUShort);
    EXPECT_EQ(p->findStorageData("compact_coef")->typeCode(), ZEFA::dtReal);
    EXPECT_EQ(p->findStorageData("use_axles")->typeCode(), ZEFA::dtBool);
    EXPECT_EQ(p->findStorageData("use_pallet")->typeCode(), ZEFA::dtULong);
}

// A node is a view of a field in the object it was taken from, not a copy of the value. What is
// set through it is seen in the field at once, and a second node found under the same name reads
// it back.
TEST_F(KubrixLayersStorage, NodesWriteTheFieldsOfTheObjectWalked) {
    Ptr<KubrixImpl3> p(new KubrixImpl3);
    // Storing bypasses the parameter: axis 3 leaves the coefficient as it is.
    EXPECT_TRUE(p->findStorageData("compact_dir")->setUShort(3));
    EXPECT_EQ(p->compact_dir, 3);
    EXPECT_EQ(p->compact_coef, 8.0);
    EXPECT_TRUE(p->findStorageData("use_pallet")->setULong(2));
    uint32_t use = 0;
    EXPECT_TRUE(p->findStorageData("use_pallet")->readULong(use));
    EXPECT_EQ(use, 2u);
    EXPECT_TRUE(p->findStorageData("use_axles")->setBool(false));
    EXPECT_FALSE(p->use_axles);

    // A "LReal" access on the "Real" coefficient is refused and logged.
    {
        const Ptr<ZEFA::StorageData> coef = p->findStorageData("compact_coef");
        const Ptr<RecordingLogger> log(new RecordingLogger);
        // The logger is attached to the node itself, since the node reports the refused access.
        // The coefficient must still be 8.0 afterwards, and exactly one error line is expected.
        coef->attached = log;
        EXPECT_FALSE(coef->setLReal(2.0L));
        EXPECT_EQ(p->compact_coef, 8.0);
        EXPECT_EQ(log->count("E", "StorageData_W"), 1u);
    }

    // A node keeps its object alive.
    const Ptr<ZEFA::StorageData> node = p->findStorageData("door_area");
    KubrixImpl3* raw = p.get();
    // From here the node holds the only reference, which the count of 1 confirms. Without that
    // reference raw would dangle and the read of door_area below would touch freed memory.
    p = nullptr;
    EXPECT_EQ(raw->refCount(), 1);
    uint32_t door = 0;
    EXPECT_TRUE(node->readULong(door));
    EXPECT_EQ(door, 1000u);
}

// Compares settings only. Run fields such as busy and axle_part are left out, because they are not
// among the stored names and so cannot survive a document.
void expectSameLayerSettings(const KubrixImpl3& a, const KubrixImpl3& b) {
    EXPECT_EQ(a.use_pallet, b.use_pallet);
    EXPECT_EQ(a.use_axles, b.use_axles);
    EXPECT_EQ(a.compact_dir, b.compact_dir);
    EXPECT_EQ(a.compact_coef, b.compact_coef);
    EXPECT_EQ(a.door_area, b.door_area);
    EXPECT_EQ(a.alg_kind, b.alg_kind);
}

TEST_F(KubrixLayersStorage, APalletLayerRoundTripsThroughBothDocuments) {
    const Ptr<KubrixImpl3> written = changedPallet();
    // 2.5 has a short decimal form and an exact binary one, so the value can be compared for
    // equality after its way through text.
    written->compact_coef = 2.5;

    const Ptr<KubrixImpl3> fromXml(new KubrixImpl3);
    EXPECT_TRUE(readXmlText(writeXmlText(written.get()), fromXml.get()).empty());
    expectSameLayerSettings(*fromXml, *written);

    // The TXT document reads objects as rows of a list, made by name.
    registerPackerRows();
    const Ptr<PackerRows> rows(new PackerRows);
    // The list shares the object instead of copying it, so the rows read back can be compared
    // directly with the object that was written.
    rows->push_back(written);
    TempDir dir;
    const std::string path = dir.file("pallet.txt");
    const Ptr<PackerRows> readRows(new PackerRows);
    const Ptr<RecordingLogger> log = txtRoundTrip(rows.get(), readRows.get(), path, "pallet");
    EXPECT_TRUE(log->lines.empty());
    // Both assertions must pass before front() is dereferenced: the list could be empty, or hold a
    // null row if no creator knew the name.
    ASSERT_EQ(readRows->size(), 1u);
    ASSERT_TRUE(readRows->front());
    const KubrixImpl3& fromTxt = *readRows->front();
    EXPECT_EQ(fromTxt.use_pallet, written->use_pallet);
    EXPECT_EQ(fromTxt.use_axles, written->use_axles);
    EXPECT_EQ(fromTxt.compact_dir, written->compact_dir);
    EXPECT_EQ(fromTxt.compact_coef, written->compact_coef);
    EXPECT_EQ(fromTxt.door_area, written->door_area);
}

} // namespace

// The 3D packing by plane sets as an object: defaults, the parameters it answers and hands on, its
// genome, copies, disposal, stored form and creation by name.
#include "engine/algorithms/facade/AlgCreator.h"
#include "engine/algorithms/layers/PackAlg2d.h"
#include "engine/algorithms/qualificators/PlaneQualificator.h"
#include "engine/algorithms/qualificators/PlaneSet3dQualificator.h"
#include "engine/algorithms/qualificators/RowQualificator.h"
#include "framework/object/RootFactory.h"
#include "support/AlgorithmCreators.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/PlaneSetFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// The suite set-up is static and runs once, before the first test, so the classes are registered
// by the time MadeByName asks the factory for them by name.
class PackAlg3dSettingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }
};

TEST_F(PackAlg3dSettingsTest, DefaultsAndParameters) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    EXPECT_EQ(alg->typeId(), "PackAlg3d");
    EXPECT_EQ(alg->stop_criteria, 1.0);
    EXPECT_EQ(alg->style(), 0);
    EXPECT_TRUE(dynamic_cast<PlaneSet3dQualificator*>(alg->pset3d_qualificator.get()));
    EXPECT_TRUE(dynamic_cast<PlaneQualificator*>(alg->plane_qualificator.get()));
    EXPECT_TRUE(dynamic_cast<PackAlg2d*>(alg->alg2d.get()));
    uint32_t value = 77;
    // The value starts at 77 to show that a switch that is off still writes its value, here 0. The
    // calls below pass null, as a caller may who wants only the on/off answer.
    EXPECT_FALSE(alg->getParam(8, &value));
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(alg->getParam(12, nullptr));
    EXPECT_TRUE(alg->getParam(4, nullptr));
    EXPECT_FALSE(alg->getParam(2, nullptr));

    // Every parameter reaches the 2D algorithm; 8 and 12 are kept here as well.
    const Ptr<RecordingAlg2d> flat(new RecordingAlg2d);
    // The recorder must be in the slot before the calls below, since it notes only what is handed
    // on while it is there.
    alg->alg2d = flat;
    // Switched off, the tolerance is stored as 0 whatever value comes along, yet the 2D algorithm
    // still receives the 400, noted as "8-400".
    alg->setParam(8, false, 400);
    EXPECT_EQ(alg->heightTolerance, 0);
    alg->setParam(8, true, 400);
    value = 0;
    EXPECT_TRUE(alg->getParam(8, &value));
    EXPECT_EQ(value, 400u);
    alg->setParam(12, false, 7);
    EXPECT_FALSE(alg->use_freezable);
    // Parameter 12 carries no value of its own, so the variable keeps the 400 read for parameter
    // 8.
    EXPECT_FALSE(alg->getParam(12, &value));
    EXPECT_EQ(value, 400u);
    alg->setParam(16, true, 3);
    alg->setAreaLimits(30, 40);
    EXPECT_EQ(flat->calls, (std::vector<std::string>{"8-400", "8+400", "12-7", "16+3", "limits 30 40"}));
    // 200 lies beyond a signed byte, where it would read back as -56.
    alg->setStyle(200);
    EXPECT_EQ(alg->pack_style, 200);
    alg->setHeightLimit(2500);
    EXPECT_EQ(alg->heightLimit, 2500u);

    // Without a 2D algorithm only 8 and 12 are answered.
    alg->alg2d = nullptr;
    EXPECT_FALSE(alg->getParam(4, nullptr));
    // The tolerance of 400 set above is still held by this object, so 8 stays on. The call after
    // it has nobody to hand the limits to and only has to return.
    EXPECT_TRUE(alg->getParam(8, nullptr));
    alg->setAreaLimits(1, 2);
}

TEST_F(PackAlg3dSettingsTest, GenomeOfTheSubObjectsInOrder) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    const uint32_t flatGenes = Ptr<PackAlg2d>(new PackAlg2d)->genomSize();
    // The genes lie end to end: 0 to 16 for the plane-set scorer, 17 to 25 for the plane scorer,
    // and from 26 on those of the 2D algorithm. The last count comes from a separate object, so a
    // gene added there does not break this test.
    ASSERT_EQ(alg->genomSize(), 17 + 9 + flatGenes);
    EXPECT_EQ(alg->geneName(0), "PlaneSet3dQualificator::height");
    EXPECT_EQ(alg->geneName(17), "PlaneQualificator::volume");
    EXPECT_EQ(alg->geneName(26), Ptr<PackAlg2d>(new PackAlg2d)->geneName(0));
    EXPECT_EQ(alg->geneMax(17 + 6), 100.0);

    // Gene 19 is the third of the plane scorer (19 - 17 = 2, counted from 0), so a changed value
    // has to arrive in its perimeter weight and nowhere else in that object.
    Ptr<GEN::Genom> genom = alg->getGenom();
    (*genom)[17 + 2] = -3.5;
    EXPECT_TRUE(alg->setGenom(genom));
    EXPECT_EQ(dynamic_cast<PlaneQualificator&>(*alg->plane_qualificator).perimeter, -3.5);

    // The genome follows the sub-objects present.
    alg->plane_qualificator = nullptr;
    // The nine plane genes drop out and the 2D genes move down to start at 17, so a genome taken
    // before a slot changes no longer fits.
    EXPECT_EQ(alg->genomSize(), 17 + flatGenes);
}

TEST_F(PackAlg3dSettingsTest, CopiesAndDisposal) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    // One scorer fills both slots, so the copy has to hold a single new scorer in both, neither
    // two separate ones nor the original.
    alg->plane_qualificator = alg->pset3d_qualificator;
    alg->stop_criteria = 0.5;
    alg->setParam(8, true, 30);
    alg->setStyle(3);
    alg->setHeightLimit(900);
    alg->use_freezable = false;
    const Ptr<PackAlg3d> copy(cloneAs<PackAlg3d>(alg.get()));
    ASSERT_TRUE(copy->pset3d_qualificator);
    EXPECT_TRUE(copy->pset3d_qualificator == copy->plane_qualificator);
    EXPECT_FALSE(copy->pset3d_qualificator == alg->pset3d_qualificator);
    EXPECT_FALSE(copy->alg2d == alg->alg2d);
    EXPECT_EQ(copy->stop_criteria, 0.5);
    EXPECT_EQ(copy->heightTolerance, 30);
    EXPECT_EQ(copy->pack_style, 3);
    EXPECT_EQ(copy->heightLimit, 900u);
    EXPECT_FALSE(copy->use_freezable);

    // A target of another class is left alone.
    const Ptr<PackAlg2d> stranger(new PackAlg2d);
    CloneMap map;
    // The target is a PackAlg2d and cannot take this state, so a new object comes back. It arrives
    // as a raw pointer, which the holder keeps for the rest of the test.
    Root* made = alg->clone(&map, stranger.get());
    const Ptr<Root> holder(made);
    EXPECT_NE(made, static_cast<Root*>(stranger.get()));
    EXPECT_EQ(made->typeId(), "PackAlg3d");

    // Disposal empties the three slots but leaves plain settings such as the stop criterion.
    // Questions that need a sub-object then answer false or 0.
    alg->dispose();
    EXPECT_FALSE(alg->pset3d_qualificator || alg->plane_qualificator || alg->alg2d);
    EXPECT_EQ(alg->stop_criteria, 0.5);
    EXPECT_FALSE(alg->getParam(4, nullptr));
    EXPECT_EQ(alg->genomSize(), 0u);
}

TEST_F(PackAlg3dSettingsTest, StoredReferencesTakeTheirKindOnly) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    // The comparison covers the order too. Height tolerance and height limit are not in the chain,
    // so they do not travel with a stored object.
    EXPECT_EQ(chainText(*alg), (std::vector<std::string>{"stop_criteria:Real", "pset3d_qualificator:RootRef",
                                                         "plane_qualificator:RootRef", "alg2d:RootRef",
                                                         "pack_style:Byte", "use_freezable:Bool"}));
    Ptr<StorageData> pset = alg->findStorageData("pset3d_qualificator");
    Ptr<StorageData> flat = alg->findStorageData("alg2d");
    const Ptr<PlaneQualificator> planeScorer(new PlaneQualificator);
    // Both scorer slots check for a scorer in general, not for the class they hold by default, so
    // a plane scorer fits in the plane-set slot. A plane set is refused, and the refusal leaves
    // the earlier reference in place.
    EXPECT_TRUE(pset->setRootRef(Ptr<Root>(planeScorer.get())));
    EXPECT_TRUE(pset->getRootRef() == Ptr<Root>(planeScorer.get()));
    const Ptr<PlaneSet3d> set(new PlaneSet3d);
    EXPECT_FALSE(pset->setRootRef(Ptr<Root>(set.get())));
    EXPECT_FALSE(alg->findStorageData("plane_qualificator")->setRootRef(Ptr<Root>(set.get())));
    EXPECT_TRUE(pset->getRootRef() == Ptr<Root>(planeScorer.get()));
    const Ptr<Root> kept = flat->getRootRef();
    EXPECT_FALSE(flat->setRootRef(Ptr<Root>(new PlaneSet3dQualificator)));
    EXPECT_TRUE(flat->getRootRef() == kept);
    EXPECT_TRUE(flat->setRootRef(Ptr<Root>(new PackAlg2d)));
    // Null is accepted where a wrong class is not: it empties the slot.
    EXPECT_TRUE(flat->setRootRef(nullptr));
    EXPECT_FALSE(flat->getRootRef());
}

TEST_F(PackAlg3dSettingsTest, DocumentsKeepSharingAndEmptySlots) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    alg->plane_qualificator = alg->pset3d_qualificator;
    alg->pack_style = 255;
    const std::string text = writeXmlText(alg.get());
    // Equal first and last positions mean the class name is not written twice, so the second slot
    // must refer to the first one's object.
    EXPECT_EQ(text.find("PlaneSet3dQualificator"), text.rfind("PlaneSet3dQualificator"));

    // The reader starts with two different default scorers, so the sharing found afterwards can
    // only come from the document.
    const Ptr<PackAlg3d> read(new PackAlg3d);
    EXPECT_TRUE(readXmlText(text, read.get()).empty());
    ASSERT_TRUE(read->pset3d_qualificator);
    EXPECT_TRUE(read->pset3d_qualificator == read->plane_qualificator);
    EXPECT_TRUE(dynamic_cast<PlaneSet3dQualificator*>(read->plane_qualificator.get()));
    EXPECT_EQ(read->pack_style, 255);

    // An empty 2D algorithm is read as empty; a run then packs nothing.
    alg->alg2d = nullptr;
    // This object starts with a 2D algorithm of its own, so the empty slot has to be stored and
    // must overwrite it on reading.
    const Ptr<PackAlg3d> bare(new PackAlg3d);
    readXmlText(writeXmlText(alg.get()), bare.get());
    EXPECT_FALSE(bare->alg2d);
    const Ptr<RecordingLogger> log(new RecordingLogger);
    bare->attached = log;
    const Ptr<ItemList> items = itemListOf({boxItem("a", 1200, 800, 500, 4)});
    const Ptr<LayerStackManager> manager = stackManager(6000, 2400, 2400);
    EXPECT_EQ(bare->pack(items, Ptr<IPackManager>(manager.get()), nullptr), 0);
    // All 4 units are still in the list after the run, and the missing part is reported by a
    // single warning.
    EXPECT_EQ(quantitiesOf(*items), std::vector<uint32_t>{4});
    EXPECT_EQ(log->count("W", "PackAld3d_missing"), 1u);
}

TEST_F(PackAlg3dSettingsTest, MadeByName) {
    const Ptr<PackAlg3d> alg = ptr_cast<PackAlg3d>(RootFactory::instance().create("PackAlg3d"));
    ASSERT_TRUE(alg);
    EXPECT_TRUE(dynamic_cast<PlaneSet3dQualificator*>(alg->pset3d_qualificator.get()));
    EXPECT_TRUE(dynamic_cast<PlaneQualificator*>(alg->plane_qualificator.get()));
    EXPECT_TRUE(dynamic_cast<PackAlg2d*>(alg->alg2d.get()));
    for (const char* name : {"PlaneQualificator", "PlaneSet3dQualificator", "RowQualificator"})
        EXPECT_EQ(createAlgObject(name)->typeId(), name);
    // These working types of a run are not offered by name, and the factory answers an unknown
    // name with null.
    for (const char* name : {"ListOfPlaneSet3d", "PlaneSet3d", "KeyOfPlaneSet3d", "PlaneSet3dElement"})
        EXPECT_FALSE(RootFactory::instance().create(name)) << name;
}

} // namespace

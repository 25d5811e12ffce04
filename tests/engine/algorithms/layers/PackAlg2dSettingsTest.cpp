/*
 * Checks the settings side of PackAlg2d without running a packing. The algorithm owns two scorer
 * slots, and its genome is the genes of both laid end to end, so emptying or replacing a slot
 * changes the genome length. Switches are reached by numeric code through getParam and setParam,
 * while the stored form goes out as a chain of named fields and comes back through XML text.
 * Further tests follow the same state through dispose, through clone with and without a CloneMap,
 * and through creation by type name. Tests build their own algorithms, and the only suite-wide
 * step is the registration of the creators.
 */
#include "engine/algorithms/facade/AlgCreator.h"
#include "engine/algorithms/layers/Item2dQualificator.h"
#include "engine/algorithms/layers/PackAlg2d.h"
#include "engine/algorithms/layers/PackVol2dQualificator.h"
#include "engine/model/items/ItemType.h"
#include "framework/object/RootFactory.h"
#include "support/AlgorithmCreators.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/GeneticFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

class PackAlg2dSettingsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so that lookups by type name find their
    // creators whichever test runs first.
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }
};

// Genes 0 to 3 belong to the item scorer and genes 4 to 17 to the bound scorer, so gene i of the
// bound scorer stands at 4 + i. Its -1e5 at own position 7 is therefore entry 11 here.
const std::vector<double> alg2dDefaultGenome = {10,  5,    -1,   -1,  10,  -1000, -100, -100,  10,
                                                -10, 1000, -1e5, 100, -10, -10,   -1,   -1000, -1};

// Switch codes form a sparse set: a code outside it answers false when read and is ignored when
// set.
TEST_F(PackAlg2dSettingsTest, DefaultsAndSwitches) {
    const Ptr<PackAlg2d> alg(new PackAlg2d);
    EXPECT_EQ(alg->typeId(), "PackAlg2d");
    EXPECT_EQ(alg->stop_criteria, 1.0);
    EXPECT_EQ(alg->chink_size, 0);
    EXPECT_EQ(alg->break_size, 0);
    EXPECT_TRUE(dynamic_cast<Item2dQualificator*>(alg->item2d_qualificator.get()));
    EXPECT_TRUE(dynamic_cast<PackVol2dQualificator*>(alg->bound_qualificator.get()));
    // The eight codes that answer true on a new algorithm, one for each of the eight use_ fields
    // in the stored chain. The loop runs one step past both ends, from -1 to 23, to catch a wrong
    // range check.
    const std::set<int> on = {1, 4, 13, 15, 16, 18, 20, 21};
    for (int code = -1; code <= 23; ++code)
        EXPECT_EQ(alg->getParam(static_cast<int8_t>(code), nullptr), on.count(code) == 1) << code;
    // The two ends of int8_t, where a table indexed by the code without a range check would read
    // out of bounds.
    EXPECT_FALSE(alg->getParam(-128, nullptr));
    EXPECT_FALSE(alg->getParam(127, nullptr));

    // For a switch the answer is the return value; the out parameter keeps what the caller put
    // there, so a caller must not read it as a result.
    uint32_t untouched = 77;
    EXPECT_TRUE(alg->getParam(1, &untouched));
    EXPECT_EQ(untouched, 77u);
    alg->setParam(4, false, 5);
    // Code 2 is no switch: turning it on has no effect, and the loop below still expects false for
    // it. Code 4 is then the one difference from the defaults, and the value 5 passed along
    // changes nothing.
    alg->setParam(2, true, 5);
    for (int code = -1; code <= 23; ++code)
        EXPECT_EQ(alg->getParam(static_cast<int8_t>(code), nullptr), code != 4 && on.count(code) == 1)
            << code;
    // Ties code 4 to its field: switching the code back on shows up in use_price.
    alg->setParam(4, true, 0);
    EXPECT_TRUE(alg->use_price);

    alg->setChinkAndBreak(50, 20);
    EXPECT_EQ(alg->chink_size, 50);
    EXPECT_EQ(alg->break_size, 20);
}

TEST_F(PackAlg2dSettingsTest, StoredFormWithPriceBeforeTonnage) {
    const Ptr<PackAlg2d> alg(new PackAlg2d);
    // The chain order is part of the stored form, so the whole list is compared; a field added,
    // renamed or moved breaks this test.
    EXPECT_EQ(chainText(*alg), (std::vector<std::string>{
                                   "stop_criteria:Real", "item2d_qualificator:RootRef",
                                   "bound_qualificator:RootRef", "use_price:Bool", "use_tonnage:Bool",
                                   "use_roof:Bool", "use_fragility:Bool", "use_pack_level:Bool",
                                   "use_item_press:Bool", "use_only4bottom:Bool", "use_dir_restrict:Bool"}));
    alg->setChinkAndBreak(50, 20);
    // The text of an untouched algorithm is the yardstick: if the sizes 50 and 20 were written,
    // the two texts would differ.
    const std::string defaults = writeXmlText(Ptr<PackAlg2d>(new PackAlg2d).get());
    EXPECT_EQ(writeXmlText(alg.get()), defaults) << "chink and break sizes are not stored";

    // One change of each kind: a switch, a real number and a weight inside a nested scorer. Each
    // value differs from its default, so a field that is lost on the way cannot pass by accident.
    alg->setParam(16, false, 0);
    alg->stop_criteria = 0.25;
    dynamic_cast<Item2dQualificator&>(*alg->item2d_qualificator).lindelta = 3.5;
    // The reader gets an object made by name, as when a document is loaded, and starts from the
    // defaults.
    const Ptr<Root> made = RootFactory::instance().create("PackAlg2d");
    auto* back = dynamic_cast<PackAlg2d*>(made.get());
    ASSERT_TRUE(back);
    // An empty result from readXmlText means that nothing was reported while reading.
    EXPECT_TRUE(readXmlText(writeXmlText(alg.get()), back).empty());
    EXPECT_FALSE(back->use_pack_level);
    // A switch that was left alone stays on, so turning off code 16 did not spill over to a
    // neighbour.
    EXPECT_TRUE(back->use_tonnage);
    EXPECT_EQ(back->stop_criteria, 0.25);
    EXPECT_EQ(dynamic_cast<Item2dQualificator&>(*back->item2d_qualificator).lindelta, 3.5);
}

TEST_F(PackAlg2dSettingsTest, ScorerSlots) {
    const Ptr<PackAlg2d> alg(new PackAlg2d);
    // Holds a second reference to the scorer, so the comparison after the refused assignment is
    // made against a living object.
    const Ptr<Root> kept(alg->item2d_qualificator.get());
    const Ptr<StorageData> node = alg->findStorageData("item2d_qualificator");
    // An ItemType is a Root but no scorer: the slot refuses it with false and keeps what it had.
    EXPECT_FALSE(node->setRootRef(Ptr<Root>(new ItemType("t", 1, 1, 1, 1.0))));
    EXPECT_EQ(alg->item2dQualificator(), kept);
    // Any scorer is taken, also one of the other kind.
    const Ptr<Root> other(new PackVol2dQualificator);
    EXPECT_TRUE(node->setRootRef(other));
    EXPECT_EQ(alg->item2dQualificator(), other);
    // Null is accepted and empties the slot, unlike an object of the wrong type.
    EXPECT_TRUE(alg->findStorageData("bound_qualificator")->setRootRef(nullptr));
    EXPECT_FALSE(alg->bound_qualificator);
}

// One flat gene index is split over the two scorers, for names and bounds as well as for values.
TEST_F(PackAlg2dSettingsTest, GenomeSpansBothScorers) {
    const Ptr<PackAlg2d> alg(new PackAlg2d);
    EXPECT_EQ(alg->genomSize(), 18u);
    EXPECT_EQ(genesOf(*alg->getGenom()), alg2dDefaultGenome);
    EXPECT_EQ(alg->geneName(0), "Item2dQualificator::complexity");
    EXPECT_EQ(alg->geneName(4), "PackVol2dQualificator::item_qval");
    // Gene 11 has the default -1e5, and its upper bound is 100 times that size, 1e7.
    EXPECT_EQ(alg->geneMax(11), 10000000.0);
    std::vector<double> genes = alg2dDefaultGenome;
    // The last gene of each part is changed: 3 must land in the item scorer, and 17 - 4 = 13 in
    // the last weight of the bound scorer. An offset wrong by one would miss both.
    genes[3] = 7.0;
    genes[17] = -9.0;
    EXPECT_TRUE(alg->setGenom(genomOf(genes)));
    EXPECT_EQ(dynamic_cast<Item2dQualificator&>(*alg->item2d_qualificator).lindelta, 7.0);
    EXPECT_EQ(dynamic_cast<PackVol2dQualificator&>(*alg->bound_qualificator).disp_impasse_f, -9.0);

    // An empty bound scorer read from a document adds no genes.
    alg->bound_qualificator = nullptr;
    // The reader starts with a bound scorer of its own, so the empty slot in the text has to clear
    // it. Of 18 genes the 4 of the item scorer remain.
    const Ptr<PackAlg2d> back(new PackAlg2d);
    EXPECT_TRUE(readXmlText(writeXmlText(alg.get()), back.get()).empty());
    EXPECT_FALSE(back->bound_qualificator);
    EXPECT_EQ(back->genomSize(), 4u);
}

// After dispose both slots are empty and the genome has length 0, while sizes, switches and the
// stop criterion keep their values. Code that touches a scorer after dispose has to check for null
// first.
TEST_F(PackAlg2dSettingsTest, DisposeDropsTheScorersOnly) {
    const Ptr<PackAlg2d> alg(new PackAlg2d);
    alg->setChinkAndBreak(5, 6);
    alg->setParam(21, false, 0);
    alg->dispose();
    EXPECT_FALSE(alg->item2d_qualificator);
    EXPECT_FALSE(alg->bound_qualificator);
    EXPECT_EQ(alg->genomSize(), 0u);
    EXPECT_EQ(alg->chink_size, 5);
    EXPECT_FALSE(alg->use_dir_restrict);
    EXPECT_EQ(alg->stop_criteria, 1.0);
}

TEST_F(PackAlg2dSettingsTest, Clone) {
    const Ptr<PackAlg2d> alg(new PackAlg2d);
    alg->setChinkAndBreak(30, 40);
    alg->setParam(13, false, 0);
    alg->stop_criteria = 2.0;
    // Logger and deadline belong to a run and not to the settings, so the copy below must start
    // without them.
    alg->attached = Ptr<ILogger>(new RecordingLogger);
    alg->deadline = 99;

    // Without a map and a target, clone makes a new object, which the Ptr takes over.
    const Ptr<PackAlg2d> copy(dynamic_cast<PackAlg2d*>(alg->clone(nullptr, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->chink_size, 30);
    EXPECT_EQ(copy->break_size, 40);
    EXPECT_FALSE(copy->use_roof);
    EXPECT_EQ(copy->stop_criteria, 2.0);
    EXPECT_FALSE(copy->attached);
    EXPECT_EQ(copy->deadline, 0);
    EXPECT_NE(copy->item2d_qualificator, alg->item2d_qualificator);
    // Writing into the copy's scorer must leave the source at its default 5.0; a shared scorer
    // would show 99.
    dynamic_cast<Item2dQualificator&>(*copy->item2d_qualificator).square = 99.0;
    EXPECT_EQ(dynamic_cast<Item2dQualificator&>(*alg->item2d_qualificator).square, 5.0);
    EXPECT_EQ(copy->genomSize(), 18u);

    // Two algorithms sharing a scorer keep sharing one copy within one deep copy.
    const Ptr<PackAlg2d> twin(new PackAlg2d);
    // The twin now shares the item scorer with alg but keeps a bound scorer of its own, so one
    // test shows both outcomes.
    twin->item2d_qualificator = alg->item2d_qualificator;
    // The map records which copy stands for which source object. Both clone calls must get the
    // same map, or the shared scorer would be copied twice.
    CloneMap map;
    const Ptr<PackAlg2d> first(dynamic_cast<PackAlg2d*>(alg->clone(&map, nullptr)));
    const Ptr<PackAlg2d> second(dynamic_cast<PackAlg2d*>(twin->clone(&map, nullptr)));
    EXPECT_EQ(first->item2d_qualificator, second->item2d_qualificator);
    EXPECT_NE(first->bound_qualificator, second->bound_qualificator);

    // Into a target: every field overwritten, an empty scorer stays empty.
    alg->item2d_qualificator = nullptr;
    // The target starts with both scorers and all default switches on, so leftovers would show:
    // the item scorer has to go, use_roof has to turn off, and 18 - 4 = 14 genes remain.
    const Ptr<PackAlg2d> target(new PackAlg2d);
    CloneMap targetMap;
    EXPECT_EQ(alg->clone(&targetMap, target.get()), static_cast<Root*>(target.get()));
    // A copy into a given target is entered in the map too, so later references to alg in the same
    // deep copy lead to the target.
    EXPECT_EQ(targetMap[alg.get()], static_cast<Root*>(target.get()));
    EXPECT_FALSE(target->item2d_qualificator);
    EXPECT_FALSE(target->use_roof);
    EXPECT_EQ(target->genomSize(), 14u);
}

TEST_F(PackAlg2dSettingsTest, MadeByName) {
    for (const char* name : {"PackAlg2d", "Item2dQualificator", "PackVol2dQualificator"}) {
        const Ptr<Root> made = createAlgObject(name);
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->typeId(), name);
        // The Ptr is the sole owner; a higher count would mean a leak once it goes out of scope.
        EXPECT_EQ(made->refCount(), 1);
        EXPECT_EQ(RootFactory::instance().create(name)->typeId(), name);
    }
    // The three stand in the creator's list in this order.
    const std::vector<std::string> names = algTypeNames();
    // A missing name gives names.size(), so the three comparisons below prove both the order and
    // that all three names are in the list.
    auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_LT(at("PackAlg2d"), at("Item2dQualificator"));
    EXPECT_LT(at("Item2dQualificator"), at("PackVol2dQualificator"));
    EXPECT_LT(at("PackVol2dQualificator"), static_cast<std::ptrdiff_t>(names.size()));
    // Names match exactly: an empty name, another case, a trailing blank and a mere prefix each
    // give null.
    for (const char* name : {"", "packalg2d", "PackAlg2d ", "PackAlg"})
        EXPECT_FALSE(createAlgObject(name)) << name;
    const Ptr<PackAlg2d> alg = ptr_cast<PackAlg2d>(createAlgObject("PackAlg2d"));
    EXPECT_EQ(alg->genomSize(), 18u);
}

} // namespace

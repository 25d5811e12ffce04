// The row algorithm as an object: defaults, the options it answers, its qualificator, genome, copies,
// stored form, creation by name and its part in block combining.
#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/algorithms/facade/AlgCreator.h"
#include "engine/algorithms/qualificators/RowQualificator.h"
#include "engine/algorithms/rowsets/RowsAlg3d.h"
#include "framework/object/RootFactory.h"
#include "support/AlgorithmCreators.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/PlaneFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Each case builds its own RowsAlg3d, so a setting changed in one never reaches another; the
// creators registered for the suite are the only state they share. Settings are changed through
// setters, attribute nodes or the fields themselves, then read back by another way, so that the
// codes, the fields and the stored names are held to agree.
class RowsAlg3dSettingsTest : public ::testing::Test {
protected:
    // Googletest runs this once, before the first case of the suite, so the creators are there
    // whichever case runs first or alone.
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }
};

TEST_F(RowsAlg3dSettingsTest, DefaultsAndOptions) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    EXPECT_EQ(alg->typeId(), "RowsAlg3d");
    EXPECT_EQ(alg->style(), 0);
    EXPECT_EQ(alg->max_rlevel, 0u);
    EXPECT_TRUE(dynamic_cast<RowQualificator*>(alg->row_qualificator.get()));
    EXPECT_FALSE(alg->preparePlaneSets(Ptr<ItemList>(new ItemList)));
    // An on/off option answers by the return value alone, so a null value pointer is allowed. The
    // cast to int prints a failing code as a number, not as a character.
    for (int8_t on : {1, 4, 12, 13, 15, 16, 18, 20, 21})
        EXPECT_TRUE(alg->getParam(on, nullptr)) << int(on);
    // Codes that are unknown or negative answer false just like options that are off. Code 8 is in
    // neither list because it also hands back a value.
    for (int8_t off : {0, 2, 3, 5, 6, 7, 9, 10, 11, 14, 17, 19, 22, 100, -1, -128})
        EXPECT_FALSE(alg->getParam(off, nullptr)) << int(off);
    // Starting from 77 shows that getParam writes the 0 even when it returns false.
    uint32_t value = 77;
    EXPECT_FALSE(alg->getParam(8, &value));
    EXPECT_EQ(value, 0u);

    // With the flag false the 120 is not taken and overfall stays 0; the same call with true
    // stores it.
    alg->setParam(8, false, 120);
    EXPECT_EQ(alg->overfall, 0u);
    alg->setParam(8, true, 120);
    EXPECT_TRUE(alg->getParam(8, &value));
    EXPECT_EQ(value, 120u);
    alg->setParam(15, false, 0);
    EXPECT_FALSE(alg->use_fragility);
    // Negative codes, as a top-bit byte arrives, change nothing.
    for (int8_t code : {-1, -8, -13, -128})
        alg->setParam(code, false, 0);
    // Had -8 been read as 8, the call above would have cleared the 120. Code 15 is missing from
    // the next list because it was switched off on purpose.
    EXPECT_EQ(alg->overfall, 120u);
    for (int8_t on : {1, 4, 12, 13, 16, 18, 20, 21})
        EXPECT_TRUE(alg->getParam(on, nullptr)) << int(on);

    alg->setAreaLimits(40, 70);
    EXPECT_EQ(alg->chink_size, 40u);
    EXPECT_EQ(alg->break_size, 70u);
    alg->setStyle(1);
    EXPECT_EQ(alg->row_style, 1);
    // A height limit must leave the break allowance of 70 alone.
    alg->setHeightLimit(500);
    EXPECT_EQ(alg->break_size, 70u);
}

TEST_F(RowsAlg3dSettingsTest, QualificatorAndGenome) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    // The genome is that of the row qualificator, so its size falls to 0 once the qualificator is
    // removed below.
    EXPECT_EQ(alg->genomSize(), RowQualificator::geneCount);
    const Ptr<Root> before = alg->rowQualificatorRef();
    // A cargo item is a Root but no row qualificator: the setter refuses it and keeps the old
    // reference.
    EXPECT_FALSE(alg->setRowQualificatorRef(Ptr<Root>(cargo(100, 100, 100).get())));
    EXPECT_EQ(alg->rowQualificatorRef(), before);
    const Ptr<StorageData> node = alg->findAttribute("row_qualificator");
    ASSERT_TRUE(node);
    // Writing through the attribute node must apply the same type check as the setter.
    EXPECT_FALSE(node->writeRootRef(Ptr<Root>(spaceBox(0, 0, 0, 1, 1, 1).get())));
    EXPECT_EQ(alg->rowQualificatorRef(), before);
    const Ptr<RowQualificator> other(new RowQualificator);
    EXPECT_TRUE(alg->setRowQualificatorRef(Ptr<Root>(other.get())));
    EXPECT_EQ(alg->row_qualificator.get(), other.get());
    // Null, unlike an object of the wrong type, is accepted and clears the reference.
    EXPECT_TRUE(alg->setRowQualificatorRef(nullptr));
    EXPECT_FALSE(alg->row_qualificator);
    EXPECT_EQ(alg->genomSize(), 0u);
}

TEST_F(RowsAlg3dSettingsTest, CopiesStoredFormAndCreation) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    // Style, level and overfall differ from their defaults of 0, so a copy that was merely
    // constructed anew would fail.
    alg->row_style = 1;
    alg->max_rlevel = 5;
    alg->overfall = 30;
    alg->chink_size = 40;
    alg->break_size = 50;
    alg->use_price = false;
    alg->use_dir_restrict = false;
    CloneMap map;
    const Ptr<RowsAlg3d> copy(cloneAs<RowsAlg3d>(alg.get(), &map));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->row_style, 1);
    EXPECT_EQ(copy->max_rlevel, 5u);
    EXPECT_EQ(copy->overfall, 30u);
    EXPECT_EQ(copy->chink_size, 40u);
    EXPECT_EQ(copy->break_size, 50u);
    EXPECT_FALSE(copy->use_price);
    EXPECT_FALSE(copy->use_dir_restrict);
    EXPECT_TRUE(copy->use_roof);
    ASSERT_TRUE(copy->row_qualificator);
    // The copy owns a separate qualificator, and the map leads from the original to it.
    EXPECT_NE(copy->row_qualificator.get(), alg->row_qualificator.get());
    EXPECT_EQ(map.at(alg->row_qualificator.get()), copy->row_qualificator.get());

    // Names, types and order are all compared, so adding, renaming or moving a stored field fails
    // here.
    EXPECT_EQ(chainText(*alg), (std::vector<std::string>{
                                   "row_style:Byte", "max_rlevel:ULong", "row_qualificator:RootRef",
                                   "use_tonnage:Bool", "use_price:Bool", "use_roof:Bool",
                                   "use_fragility:Bool", "use_pack_level:Bool", "use_freezable:Bool",
                                   "use_item_press:Bool", "use_only4bottom:Bool", "use_dir_restrict:Bool"}));
    // 1234.5 has an exact binary form, so the value read back can be compared for equality.
    ptr_cast<RowQualificator>(alg->row_qualificator)->volume = 1234.5;
    const Ptr<RowsAlg3d> back(new RowsAlg3d);
    // A stored row algorithm reads back whole, its row qualificator's stored weight included.
    EXPECT_TRUE(readXmlText(writeXmlText(alg.get()), back.get()).empty());
    ASSERT_TRUE(ptr_cast<RowQualificator>(back->row_qualificator));
    EXPECT_EQ(ptr_cast<RowQualificator>(back->row_qualificator)->volume, 1234.5);
    EXPECT_EQ(back->row_style, 1);
    EXPECT_EQ(back->max_rlevel, 5u);
    EXPECT_FALSE(back->use_price);
    // The allowances are not stored.
    EXPECT_EQ(back->overfall, 0u);
    EXPECT_TRUE(dynamic_cast<RowQualificator*>(back->row_qualificator.get()));

    const Ptr<Root> made = createAlgObject("RowsAlg3d");
    ASSERT_TRUE(made);
    EXPECT_TRUE(dynamic_cast<RowQualificator*>(ptr_cast<RowsAlg3d>(made)->row_qualificator.get()));
    EXPECT_TRUE(ptr_cast<RowsAlg3d>(RootFactory::instance().create("RowsAlg3d")));

    // This comes last because it drops the qualificator that the checks above read.
    alg->dispose();
    EXPECT_FALSE(alg->row_qualificator);
}

TEST_F(RowsAlg3dSettingsTest, NoBlocksWhileRowsPack) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    const Ptr<BlockCombinerUM> combiner(new BlockCombinerUM);
    // A null combiner must be tolerated; the call only has to return.
    alg->constrainCombine(nullptr);
    alg->constrainCombine(Ptr<IBlockCombiner>(combiner.get()));
    // A cap of one item per block leaves nothing to combine.
    EXPECT_EQ(combiner->itemCap(), 1u);
}

} // namespace

// The driver's parts, parameters, manager choice, stored form and copies.
#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/algorithms/facade/AlgCreator.h"
#include "engine/algorithms/planesets/PackAlg3d.h"
#include "support/AlgorithmCreators.h"
#include "support/PackerFixtures.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Checks how numbered parameters and genes travel between the driver and its two 3D algorithms.
// setParam and getParam keep some indices in the driver itself, let index 11 choose between
// pack_alg3d and rows_alg3d, and pass others on: a write goes to both algorithms, a read to the
// current one. Which one is current depends on alg_kind and on the parts that are set, and without
// a current algorithm both calls leave everything as it is. The genome joins the genes of both
// algorithms.
class KubrixSettingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }
};

TEST_F(KubrixSettingsTest, NewDriverHoldsItsPartsAndDefaults) {
    const Ptr<Root> made = createAlgObject("KubrixImpl");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->refCount(), 1);
    const Ptr<KubrixImpl> driver = ptr_cast<KubrixImpl>(made);
    ASSERT_TRUE(driver);
    EXPECT_EQ(driver->typeId(), "KubrixImpl");
    EXPECT_TRUE(dynamic_cast<BlockCombinerUM*>(driver->block_combiner.get()));
    EXPECT_TRUE(dynamic_cast<PackAlg3d*>(driver->pack_alg3d.get()));
    EXPECT_EQ(driver->currentAlg3d(), driver->pack_alg3d);
    EXPECT_EQ(driver->door_area, 1000u);
    uint32_t value = 7;
    EXPECT_TRUE(driver->getParam(17, &value));
    EXPECT_EQ(value, 1000u);
    // A parameter that is off gives false and still writes 0 over the 7, so a caller that ignores
    // the result does not go on with an old value.
    for (int8_t index : {9, 10, 14, 11}) {
        value = 7;
        EXPECT_FALSE(driver->getParam(index, &value)) << int(index);
        EXPECT_EQ(value, 0u) << int(index);
    }
    EXPECT_EQ(driver->speed(), 0);
    EXPECT_FALSE(driver->setSpeed(2));

    // Named after the block combiners and before the algorithms.
    const std::vector<std::string> names = algTypeNames();
    const auto at = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_EQ(at("KubrixImpl"), at("BlockCombinerUM") + 1);
    EXPECT_LT(at("KubrixImpl"), at("PackAlg2d"));
    EXPECT_FALSE(createAlgObject("kubrixImpl"));
}

TEST_F(KubrixSettingsTest, KeptParametersStoreZeroWhenOffOrNegative) {
    const Ptr<KubrixImpl> driver(new KubrixImpl);
    struct Case {
        bool on;
        uint32_t value;
        uint32_t kept;
    };
    for (int8_t index : {9, 10, 14, 17}) {
        // The value is judged as a signed number: -5 arrives as 4294967291 and is kept as 0.
        // Switched off, 40 is kept as 0 too, so a stored zero and "off" are the same state.
        for (const Case c :
             {Case{true, static_cast<uint32_t>(-5), 0}, Case{false, 40, 0}, Case{true, 40, 40}}) {
            driver->setParam(index, c.on, c.value);
            uint32_t value = 99;
            EXPECT_EQ(driver->getParam(index, &value), c.kept != 0);
            EXPECT_EQ(value, c.kept) << int(index);
            // A null pointer is allowed when only the on or off state is wanted.
            EXPECT_EQ(driver->getParam(index, nullptr), c.kept != 0);
        }
    }
}

TEST_F(KubrixSettingsTest, PackPrincipleChoosesTheAlgorithmAndItsStyle) {
    const Ptr<KubrixImpl> driver(new KubrixImpl);
    const Ptr<PlaneFiller> rows(new PlaneFiller);
    driver->rows_alg3d = rows;
    // The high byte chooses the algorithm and the low byte its style: 0x0103 is kind 1 with style
    // 3, and 0x0002 further down is kind 0 with style 2.
    driver->setParam(11, true, 0x0103);
    EXPECT_EQ(driver->alg_kind, 1);
    EXPECT_EQ(driver->currentAlg3d(), Ptr<IPackAlg3d>(rows));
    uint32_t value = 0;
    EXPECT_TRUE(driver->getParam(11, &value));
    EXPECT_EQ(value, 0x0103u);

    // The unknown kind 2 and a switched-off parameter both end at the plane sets with style 0; the
    // low byte 3 is dropped. Style 4 is set beforehand so that the reset can be seen.
    for (const auto& [on, principle] : {std::pair{true, 0x0203u}, std::pair{false, 0x0103u}}) {
        driver->setParam(11, true, 0x0102);
        driver->pack_alg3d->setStyle(4);
        driver->setParam(11, on, principle);
        EXPECT_EQ(driver->alg_kind, 0);
        EXPECT_EQ(driver->pack_alg3d->style(), 0);
    }
    driver->setParam(11, true, 0x0002);
    EXPECT_EQ(driver->pack_alg3d->style(), 2);
    EXPECT_EQ(driver->managerName(1), "PackManagerLorryMinZ");

    // Without a row algorithm kind 1 falls back to the plane sets with style 0, and a stored kind 1
    // still packs by plane sets.
    driver->rows_alg3d = nullptr;
    driver->setParam(11, true, 0x0105);
    EXPECT_EQ(driver->alg_kind, 0);
    EXPECT_EQ(driver->pack_alg3d->style(), 0);
    driver->alg_kind = 1;
    EXPECT_EQ(driver->currentAlg3d(), driver->pack_alg3d);
}

TEST_F(KubrixSettingsTest, OtherIndicesGoToBothAlgorithmsAndAreReadFromTheCurrentOne) {
    const Ptr<KubrixImpl> driver(new KubrixImpl);
    const Ptr<PlaneFiller> planes(new PlaneFiller), rows(new PlaneFiller);
    driver->pack_alg3d = planes;
    driver->rows_alg3d = rows;
    driver->setParam(4, true, 12);
    EXPECT_EQ(planes->params[4], std::make_pair(true, 12u));
    EXPECT_EQ(rows->params[4], std::make_pair(true, 12u));
    // Now the two algorithms differ, and a read shows which one answered. With alg_kind 1 the
    // value 3 is handed out although the result is false.
    rows->params[4] = {false, 3};
    uint32_t value = 0;
    EXPECT_TRUE(driver->getParam(4, &value));
    EXPECT_EQ(value, 12u);
    driver->alg_kind = 1;
    EXPECT_FALSE(driver->getParam(4, &value));
    EXPECT_EQ(value, 3u);
}

TEST_F(KubrixSettingsTest, WithoutACurrentAlgorithmNothingIsReadOrSet) {
    const Ptr<KubrixImpl> driver(new KubrixImpl);
    driver->pack_alg3d = nullptr;
    for (int8_t index = 0; index < 24; ++index) {
        uint32_t value = 77;
        EXPECT_FALSE(driver->getParam(index, &value)) << int(index);
        // The 77 stays, unlike with a parameter that is merely off, where 0 is written. Index 17
        // is in this loop as well, which is why door_area must still be 1000 afterwards.
        EXPECT_EQ(value, 77u);
        driver->setParam(index, true, 0x0100);
    }
    EXPECT_EQ(driver->door_area, 1000u);
    EXPECT_EQ(driver->chink_size, 0u);

    // A row algorithm that is not current does not make index 11 work.
    driver->rows_alg3d = new PlaneFiller;
    driver->setParam(11, true, 0x0100);
    EXPECT_EQ(driver->alg_kind, 0);
    EXPECT_FALSE(driver->currentAlg3d());
}

TEST_F(KubrixSettingsTest, GenomeIsThePlaneSetGenesThenTheRowGenes) {
    const Ptr<KubrixImpl> driver(new KubrixImpl);
    const Ptr<PackAlg3d> rows(new PackAlg3d);
    ASSERT_TRUE(driver->setRowsAlg3dRef(Ptr<Root>(rows.get())));
    const auto planes = ptr_cast<PackAlg3d>(driver->pack_alg3d);
    const Ptr<GEN::Genom> mine = planes->getGenom();
    // Gene 0 of this genome is moved to its other bound below. The row genes then differ from the
    // plane-set genes, and the joined genome shows which of them come first.
    Ptr<GEN::Genom> changed = rows->getGenom();
    ASSERT_GT(changed->size(), 0u);
    (*changed)[0] = rows->geneMax(0) == (*changed)[0] ? rows->geneMin(0) : rows->geneMax(0);
    ASSERT_NE((*changed)[0], (*mine)[0]);
    ASSERT_TRUE(rows->setGenom(changed));
    const Ptr<GEN::Genom> both = driver->getGenom();
    ASSERT_EQ(driver->genomSize(), planes->genomSize() + rows->genomSize());
    EXPECT_EQ((*both)[0], (*mine)[0]);
    EXPECT_EQ((*both)[planes->genomSize()], (*rows->getGenom())[0]);
}

} // namespace

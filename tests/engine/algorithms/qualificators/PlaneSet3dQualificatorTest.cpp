// The plane-set scorer: its genome, bounds and stored weights, the measures of an element, the means and
// spreads over the elements, and the per-item terms scaled by the quantities left.
#include "engine/algorithms/qualificators/PlaneSet3dQualificator.h"
#include "engine/algorithms/planesets/PlaneSet3d.h"
#include "support/PlaneFixtures.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// All other weights are 0, so the score is this one term times the value, and a test can read a
// single term from qualify.
Ptr<PlaneSet3dQualificator> onlyWeight(uint32_t gene, double value = 1.0) {
    Ptr<PlaneSet3dQualificator> q(new PlaneSet3dQualificator);
    Ptr<GEN::Genom> genom = q->getGenom();
    for (uint32_t i = 0; i < genom->size(); ++i)
        (*genom)[i] = i == gene ? value : 0.0;
    q->setGenom(genom);
    return q;
}

// A plane set of the given height holding the items standing upright on their own third axis.
Ptr<PlaneSet3d> setOf(uint32_t height, std::initializer_list<Ptr<IItem3d>> items) {
    PlaneSetKey key;
    key.height_value = height;
    Ptr<PlaneSet3d> set(new PlaneSet3d(key));
    // The items go into the list directly, without tryAdd, so neither the key nor the check for
    // equivalent elements keeps any of them out.
    for (const Ptr<IItem3d>& item : items)
        set->ElementList::push_back(standing(item, 2));
    return set;
}

TEST(PlaneSet3dQualificatorTest, GenomeNamesAndBounds) {
    const Ptr<PlaneSet3dQualificator> q(new PlaneSet3dQualificator);
    EXPECT_EQ(q->genomSize(), 17u);
    EXPECT_EQ(q->geneName(0), "PlaneSet3dQualificator::height");
    EXPECT_EQ(q->geneName(15), "PlaneSet3dQualificator::disp_lindelta");
    EXPECT_EQ(q->geneName(16), "PlaneSet3dQualificator::disp_sqrdelta");
    EXPECT_EQ(q->geneName(17), "-");

    Ptr<GEN::Genom> genom = q->getGenom();
    EXPECT_EQ((*genom)[4], 0.000001);
    for (uint32_t i = 0; i < genom->size(); ++i)
        (*genom)[i] = 0.5 * i;
    const Ptr<PlaneSet3dQualificator> other(new PlaneSet3dQualificator);
    EXPECT_TRUE(other->setGenom(genom));
    EXPECT_EQ(other->mean_lindelta, 5.0);
    EXPECT_EQ(other->disp_sqrdelta, 8.0);
    EXPECT_FALSE(other->setGenom(nullptr));
    // The current weight of gene 0 is 0 here, so the bounds come from the default 100000: 100
    // times it either way, with a step of half of it, 50000.
    EXPECT_EQ(other->geneMin(0), -10000000.0);
    EXPECT_EQ(other->geneMax(0), 10000000.0);
    EXPECT_EQ(other->geneStep(0), 50000.0);
    EXPECT_EQ(other->geneMin(10), -10000.0);
    EXPECT_EQ(other->geneStep(10), 50.0);
    EXPECT_DOUBLE_EQ(other->geneMax(4), 0.0001);
}

TEST(PlaneSet3dQualificatorTest, StoredWeightsAreTheGenes) {
    const Ptr<PlaneSet3dQualificator> q(new PlaneSet3dQualificator);
    std::vector<std::string> names;
    for (Ptr<const StorageData> node = q->constStorageData(); node; node = node->constNext())
        names.push_back(node->name());
    // This must stop the test if it fails, because the loop below indexes the names up to 16.
    ASSERT_EQ(names.size(), 17u);
    for (uint32_t i = 0; i < 17; ++i)
        EXPECT_EQ("PlaneSet3dQualificator::" + names[i], q->geneName(i));
    EXPECT_TRUE(q->findStorageData("mean_lindelta")->setReal(0.25));
    // The stored node and the gene are the same weight: a write through storage shows in the
    // genome, and the neighbouring gene keeps its default.
    EXPECT_EQ((*q->getGenom())[10], 0.25);
    EXPECT_EQ((*q->getGenom())[11], -100.0);
}

TEST(PlaneSet3dQualificatorTest, EmptySetScoresItsHeight) {
    const PlaneSet3dQualificator q;
    // Only the height term is left, 100000 x 500. The means and spreads over no elements must add
    // 0 rather than divide by 0.
    EXPECT_EQ(q.qualify(setOf(500, {}).get()), 100000.0 * 500);
    EXPECT_EQ(q.qualify(setOf(0, {}).get()), 0.0);
    const Ptr<Item3dImpl> item = cargo(100, 100, 100);
    EXPECT_EQ(q.qualify(item.get()), 0.0);
}

TEST(PlaneSet3dQualificatorTest, MeasuresOfOneElement) {
    // An element of footprint 1200 x 800 of an item 1200 x 800 x 500, five of them left: volume 4.8e8,
    // footprint 960000, perimeter 4000, side difference 400, face areas 960000 down to 400000.
    const Ptr<PlaneSet3d> set = setOf(500, {cargo(1200, 800, 500, 0.0, 5)});
    // Genes 1 to 3 multiply by the 5 pieces left, 4 to 6 add up over the elements, 7 to 9 are
    // means, 10 and 11 are differences of sides and face areas (960000 - 400000 = 560000), and 12
    // to 16 are spreads, 0 for a single element. Volumes are summed before the cube root and areas
    // before the square root, so all terms are lengths.
    const double expected[17] = {500.0,
                                 std::pow(5 * 4.8e8, 1.0 / 3.0),
                                 std::sqrt(5 * 960000.0),
                                 5 * 4000.0,
                                 std::pow(4.8e8, 1.0 / 3.0),
                                 std::sqrt(960000.0),
                                 4000.0,
                                 std::pow(4.8e8, 1.0 / 3.0),
                                 std::sqrt(960000.0),
                                 4000.0,
                                 400.0,
                                 std::sqrt(560000.0),
                                 0.0,
                                 0.0,
                                 0.0,
                                 0.0,
                                 0.0};
    for (uint32_t gene = 0; gene < 17; ++gene)
        EXPECT_DOUBLE_EQ(onlyWeight(gene)->qualify(set.get()), expected[gene]) << gene;
}

TEST(PlaneSet3dQualificatorTest, SpreadsOverTheElements) {
    // Equal elements spread by nothing, whatever the rounding of their squares.
    const Ptr<PlaneSet3d> alike =
        setOf(500, {cargo(1200, 800, 500), cargo(1200, 800, 500), cargo(1200, 800, 500)});
    // The comparison is exact: a variance rounded just below 0 would give a root that is not a
    // number, and that would fail here.
    for (uint32_t gene = 12; gene < 17; ++gene)
        EXPECT_EQ(onlyWeight(gene)->qualify(alike.get()), 0.0) << gene;
    // Perimeters 4000 and 2000: mean 3000, spread 1000.
    const Ptr<PlaneSet3d> mixed = setOf(500, {cargo(1200, 800, 500), cargo(600, 400, 500)});
    EXPECT_DOUBLE_EQ(onlyWeight(9)->qualify(mixed.get()), 3000.0);
    // The squared distances are divided by the number of elements, 2, not by one less: the root of
    // (1000² + 1000²) / 2 is 1000.
    EXPECT_DOUBLE_EQ(onlyWeight(14)->qualify(mixed.get()), 1000.0);
    EXPECT_DOUBLE_EQ(onlyWeight(6)->qualify(mixed.get()), 6000.0);
}

TEST(PlaneSet3dQualificatorTest, PureTermsFollowTheQuantitiesLeft) {
    const Ptr<Item3dImpl> item = cargo(1200, 800, 500, 0.0, 4);
    const Ptr<PlaneSet3d> set = setOf(500, {item, cargo(600, 400, 500, 0.0, 2)});
    PlaneSet3dQualificator withoutPure;
    withoutPure.pure_volume = withoutPure.pure_square = withoutPure.pure_perimeter = 0.0;
    const double before = withoutPure.qualify(set.get());
    // No purge follows, so the element stays in the set with nothing left. The other terms must
    // not change, since they count elements and not pieces.
    item->setQuantity(0);
    EXPECT_EQ(withoutPure.qualify(set.get()), before);
    // An item without quantity adds nothing to the per-item terms but still counts as an element.
    EXPECT_DOUBLE_EQ(onlyWeight(3)->qualify(set.get()), 2 * 2000.0);
    // The used-up element still enters the mean: (4000 + 2000) / 2.
    EXPECT_DOUBLE_EQ(onlyWeight(9)->qualify(set.get()), 3000.0);
}

TEST(PlaneSet3dQualificatorTest, BlockElementsCountForTheirParts) {
    const Ptr<Item3dImpl> a = cargo(400, 400, 500, 0.0, 2), b = cargo(400, 400, 500, 0.0, 6);
    // One block uses 3 pieces of the first item and 1 of the second. The four pieces fill only
    // 3.2e8 of the block's 4.8e8, so the test tells shares of the block's volume from the items'
    // own volumes.
    Ptr<TestBlock> block(new TestBlock({{Ptr<IItem>(a.get()), 3}, {Ptr<IItem>(b.get()), 1}}));
    block->size_value[0] = 1200;
    block->size_value[1] = 800;
    block->size_value[2] = 500;
    const Ptr<PlaneSet3d> set = setOf(500, {Ptr<IItem3d>(block.get())});
    // A takes 3/4 of the block's volume for 3 units, B 1/4 for 1: 2 x V/4 + 6 x V/4.
    EXPECT_DOUBLE_EQ(onlyWeight(1)->qualify(set.get()), std::pow(2 * 4.8e8, 1.0 / 3.0));
    // The block's perimeter of 4000 is split by the same shares: 3000 over 3 units gives 1000 a
    // piece for 2 pieces, and 1000 for each of the other 6, together 8000.
    EXPECT_DOUBLE_EQ(onlyWeight(3)->qualify(set.get()), 2 * 3000.0 / 3 + 6 * 1000.0);
}

TEST(PlaneSet3dQualificatorTest, CopiesTakeTheWeightsOnly) {
    const Ptr<PlaneSet3dQualificator> q(new PlaneSet3dQualificator);
    q->disp_square = 3.5;
    // The logger belongs to this one object: a copy takes the weights and starts without it.
    q->attached = Ptr<ILogger>(new RecordingLogger);
    const Ptr<PlaneSet3dQualificator> copy(cloneAs<PlaneSet3dQualificator>(q.get()));
    EXPECT_EQ(copy->disp_square, 3.5);
    EXPECT_FALSE(copy->attached);
    const Ptr<PlaneSet3dQualificator> target(new PlaneSet3dQualificator);
    // Given a target, clone fills that object and returns it instead of making a new one; the map
    // may be null.
    EXPECT_EQ(q->clone(nullptr, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(target->disp_square, 3.5);
}

} // namespace

/*
 * Checks the single steps of the genetic search on their own: random draws, crossover, the start
 * population, test selection and growth. The fixture puts the shared generator into state 1 before
 * a test, so expected genes can be worked out by hand from the first draws. An extra draw, or a
 * change in the order of draws, inside an operator shifts the later ones and alters these results.
 * The growth tests call growPopulation directly and check sizes, bounds and uniqueness rather than
 * exact genes.
 */
#include "framework/genetic/GetAlgImpl.h"
#include "framework/genetic/PopulationMeasures.h"
#include "framework/util/Random.h"
#include "support/GeneticFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ZEFA;
using namespace ZEFA::GEN;
using testsupport::BowlTester;
using testsupport::genesOf;
using testsupport::genomOf;
using testsupport::Weights;

namespace {

// Each test starts the generator from its initial state and restores the previous one.
class GeneticOperatorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = randomState();
        setRandomState(1);
    }
    void TearDown() override { setRandomState(saved_); }

    static Ptr<Population> populationOf(std::initializer_list<std::vector<double>> genomes) {
        Ptr<Population> p(new Population);
        for (const auto& g : genomes)
            p->push_back(genomOf(g));
        return p;
    }

private:
    uint32_t saved_ = 1;
};

TEST_F(GeneticOperatorsTest, GeneratorFirstDraws) {
    EXPECT_EQ(randomNext(), 346);
    EXPECT_EQ(randomNext(), 130);
    EXPECT_EQ(randomNext(), 10982);
}

TEST_F(GeneticOperatorsTest, CrossoverTakesHeadOfOneAndTailOfAnother) {
    // Draws 346, 130, 10982: parents 346 % 5 = 1 and 130 % 5 = 0, cut 10982 % 4 = 2.
    Ptr<GetAlgImpl> alg(new GetAlgImpl);
    Ptr<Population> p = populationOf({{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4}});
    // Only parent 0 gets a quality, so the last check shows that a child starts unqualified even
    // when a parent has been tested.
    p->front()->addQuality(1);
    Ptr<Genom> child = alg->crossover(p);
    // The head comes from the parent drawn first: genes 0 and 1 are from genome 1, and genes 2 and
    // 3, from the cut on, are from genome 0.
    EXPECT_EQ(genesOf(*child), (std::vector<double>{1, 1, 0, 0}));
    EXPECT_FALSE(child->isQualified());
}

TEST_F(GeneticOperatorsTest, StartPopulationWandersFromTheObject) {
    // Genome 1 moves by (346 % 3 - 1, 130 % 3 - 1) steps, genome 2 by (10982 % 5 - 2, 1090 % 5 - 2).
    Ptr<BowlTester> tester(new BowlTester({0, 0}, {1, 1}));
    // Genome 0 is the object's own, unmoved. For genome 1 both remainders are 1, giving 0 steps.
    // For genome 2 they are 2 and 0, giving 0 and -2 steps, which takes the second gene from 1 to
    // 0.
    Ptr<Population> p = tester->createPopulation(tester->own, 3, 1);
    ASSERT_EQ(p->size(), 3u);
    auto it = p->begin();
    EXPECT_EQ(genesOf(**it++), (std::vector<double>{1, 1}));
    EXPECT_EQ(genesOf(**it++), (std::vector<double>{1, 1}));
    EXPECT_EQ(genesOf(**it), (std::vector<double>{1, 0}));

    // A requested size of 0 still gives one genome, and a spread of 0 leaves every genome equal to
    // the object's.
    EXPECT_EQ(tester->createPopulation(tester->own, 0, 1)->size(), 1u);
    Ptr<Population> still = tester->createPopulation(tester->own, 4, 0);
    for (const Ptr<Genom>& g : *still)
        EXPECT_EQ(genesOf(*g), (std::vector<double>{1, 1}));
}

TEST_F(GeneticOperatorsTest, SelectTestsKeepsOrder) {
    Ptr<BowlTester> tester(new BowlTester({0}, {0}));
    EXPECT_TRUE(tester->selectTests(0).empty());
    // Asking for no tests must not create one either.
    EXPECT_EQ(tester->made, 0);
    auto tests = tester->selectTests(3);
    std::vector<std::string> labels;
    for (const auto& t : tests)
        labels.push_back(t->label());
    EXPECT_EQ(labels, (std::vector<std::string>{"bowl-1", "bowl-2", "bowl-3"}));
    EXPECT_EQ(IGenTest().label(), "");
}

TEST_F(GeneticOperatorsTest, GrowthTargets) {
    struct Case {
        int32_t grow;
        size_t expected;
    };
    // From four genomes, a positive pop_grow_size is added (4 + 2 = 6) and a negative one
    // multiplies (4 * 2 = 8), so -1 and 0 both keep the size at 4.
    for (const Case& c : {Case{-1, 4}, Case{0, 4}, Case{2, 6}, Case{-2, 8}}) {
        Ptr<GetAlgImpl> alg(new GetAlgImpl);
        // growPopulation is called without optimize here, so the test itself supplies the list of
        // discarded genomes.
        alg->discarded = new Population;
        alg->pop_grow_size = c.grow;
        alg->mutation_prob = 0.5;
        Ptr<Weights> w(new Weights({0, 0, 0, 0, 0, 0}, 1.0, -100, 100));
        Ptr<Population> p =
            populationOf({{0, 0, 0, 0, 0, 0}, {5, 5, 5, 5, 5, 5}, {9, 1, 9, 1, 9, 1}, {-3, 3, -3, 3, -3, 3}});
        alg->growPopulation(p, w);
        EXPECT_EQ(p->size(), c.expected) << c.grow;
        for (auto a = p->begin(); a != p->end(); ++a)
            for (auto b = std::next(a); b != p->end(); ++b)
                EXPECT_FALSE(sameGenes(**a, **b));
    }
}

TEST_F(GeneticOperatorsTest, GenomesWithoutGenesGrowNothing) {
    Ptr<GetAlgImpl> alg(new GetAlgImpl);
    alg->discarded = new Population;
    Ptr<Weights> w(new Weights({}));
    Ptr<Population> p = populationOf({{}, {}});
    // The default pop_grow_size of -3 sets a target of 2 * 3 = 6, but growth has to give up at
    // once when there are no genes to change.
    alg->growPopulation(p, w);
    EXPECT_EQ(p->size(), 2u);
    EXPECT_FALSE(alg->crossover(p));
    EXPECT_FALSE(alg->mutate(p, w));
    EXPECT_EQ(randomState(), 1u); // nothing was drawn
}

TEST_F(GeneticOperatorsTest, SingleGenomeGrowsOnlyByMutationWithinBounds) {
    Ptr<GetAlgImpl> alg(new GetAlgImpl);
    alg->discarded = new Population;
    alg->pop_grow_size = 5;
    alg->mutation_prob = 0.5;
    Ptr<Weights> w(new Weights({0, 0, 0, 0}, 0.5, -1, 1));
    Ptr<Population> p = populationOf({{0, 0, 0, 0}});
    p->front()->addQuality(-7);
    alg->growPopulation(p, w);
    EXPECT_GT(p->size(), 1u);
    // The target is 1 + 5 = 6, but growth may end below it.
    EXPECT_LE(p->size(), 6u);
    // A crossover child would be unqualified, so finding -7 with a count of 1 everywhere shows
    // that each new genome is a mutant.
    for (const Ptr<Genom>& g : *p) {
        // A mutant carries the quality of the genome it was copied from.
        EXPECT_EQ(g->quality(), -7);
        EXPECT_EQ(g->qualityCount(), 1u);
        for (double gene : genesOf(*g)) {
            EXPECT_GE(gene, -1);
            EXPECT_LE(gene, 1);
            EXPECT_EQ(std::fmod(gene, 0.5), 0.0);
        }
    }
}

TEST_F(GeneticOperatorsTest, StallEndsGrowthAndDiscardedGenomesStayOut) {
    Ptr<GetAlgImpl> alg(new GetAlgImpl);
    alg->discarded = populationOf({{1}});
    alg->pop_grow_size = 10;
    alg->mutation_prob = 1;
    // One gene in [0, 1] by steps of 1: the only other genome, {1}, was discarded earlier.
    Ptr<Weights> w(new Weights({0}, 1.0, 0, 1));
    Ptr<Population> p = populationOf({{0}});
    // The target is 1 + 10 = 11, which can't be reached; the call has to return by itself instead
    // of retrying forever.
    alg->growPopulation(p, w);
    EXPECT_EQ(p->size(), 1u);
}

} // namespace

/*
 * Checks the measures taken over populations of gene vectors (tolerant equality, distances,
 * pairwise statistics) and the text form of a population. Populations are built in place from
 * short gene lists, with null entries where the empty case matters. The text tests write a
 * population to a string stream and read it back, then feed in malformed text to show that a
 * refused read leaves its target as it was.
 */
#include "framework/genetic/PopulationMeasures.h"
#include "framework/genetic/PopulationText.h"
#include "support/GeneticFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace ZEFA;
using namespace ZEFA::GEN;
using testsupport::genesOf;
using testsupport::genomOf;

namespace {

Ptr<Population> populationOf(std::initializer_list<Ptr<Genom>> genomes) {
    Ptr<Population> p(new Population);
    for (const Ptr<Genom>& g : genomes)
        p->push_back(g);
    return p;
}

} // namespace

TEST(PopulationMeasuresTest, GenomesAreEqualWithinTolerance) {
    // The tolerance is applied to each gene and includes its bound: a difference of 0.00001 still
    // matches, 0.000011 does not.
    EXPECT_TRUE(sameGenes(*genomOf({1, 0}), *genomOf({1, 0.00001})));
    EXPECT_FALSE(sameGenes(*genomOf({1, 0}), *genomOf({1, 0.000011})));
    // Only as many genes as the second genome has are compared, so the extra 3 is ignored. The
    // order of the arguments therefore matters.
    EXPECT_TRUE(sameGenes(*genomOf({1, 2, 3}), *genomOf({1, 2})));
    EXPECT_FALSE(sameGenes(*genomOf({1}), *genomOf({1, 2}))); // a shorter first genome never matches

    // A null entry must be skipped in the search, and a null genome is not found even though the
    // population holds a null entry.
    Ptr<Population> p = populationOf({nullptr});
    EXPECT_FALSE(containsGenom(*p, genomOf({1})));
    p->push_back(genomOf({1, 2}));
    EXPECT_TRUE(containsGenom(*p, genomOf({1, 2})));
    EXPECT_FALSE(containsGenom(*p, nullptr));
}

TEST(PopulationMeasuresTest, Distances) {
    EXPECT_EQ(genomDistance(*genomOf({0, 0}), *genomOf({3, 4})), 5.0);
    // As with equality, the surplus gene 3 adds nothing to the distance.
    EXPECT_EQ(genomDistance(*genomOf({1, 2, 3}), *genomOf({1, 2})), 0.0);

    Ptr<Population> empty(new Population);
    Ptr<Population> line = populationOf({genomOf({0}), genomOf({3}), genomOf({5})});
    // A real distance cannot be negative, so -1 is free to mark that there was nothing to measure
    // against.
    EXPECT_EQ(minDistance(*empty, *genomOf({1})), -1.0);
    // The distances from 4.5 are 4.5, 1.5 and 0.5, and the smallest wins.
    EXPECT_EQ(minDistance(*line, *genomOf({4.5})), 0.5);

    EXPECT_EQ(maxMinDistance(*line, nullptr), 0.0);
    EXPECT_EQ(maxMinDistance(*line, empty), 0.0);
    EXPECT_EQ(maxMinDistance(*line, line), 0.0);
    // The nearest distances to the single genome 3 are 3, 0 and 2 for the entries 0, 3 and 5, and
    // the largest of them is the result. Measured against itself, each entry finds a distance of
    // 0.
    EXPECT_EQ(maxMinDistance(*line, populationOf({genomOf({3})})), 3.0);
}

TEST(PopulationMeasuresTest, DistanceStatsOverDistinctPairs) {
    struct Case {
        Ptr<Population> population;
        double min, mean, max;
    };
    Ptr<Genom> shared = genomOf({0});
    // Pairs are told apart by genome object, not by genes. The genomes 0, 3 and 5 give distances
    // 3, 5 and 2, so the mean is 10/3. A shared object is not paired with itself, which leaves
    // only distances of 2, while two separate objects with equal genes do form a pair at distance
    // 0.
    Case cases[] = {
        {populationOf({genomOf({1})}), 0, 0, 0},
        {populationOf({genomOf({0}), genomOf({3}), genomOf({5})}), 2, 10.0 / 3, 5},
        {populationOf({shared, shared, genomOf({2})}), 2, 2, 2},
        {populationOf({genomOf({1}), genomOf({1})}), 0, 0, 0},
        // No pair qualifies: one genome object twice, or empty entries.
        {populationOf({shared, shared}), 0, 0, 0},
        {populationOf({nullptr, nullptr, shared}), 0, 0, 0},
    };
    for (const Case& c : cases) {
        DistanceStats s = distanceStats(*c.population);
        EXPECT_EQ(s.min, c.min);
        EXPECT_DOUBLE_EQ(s.mean, c.mean);
        EXPECT_EQ(s.max, c.max);
        EXPECT_FALSE(std::isnan(s.mean));
    }
}

TEST(PopulationMeasuresTest, PopulationTextBothWays) {
    Ptr<Genom> first = genomOf({1.5, -2});
    first->addQuality(0.25);
    first->addQuality(0.75);
    Ptr<Population> p = populationOf({first, genomOf({3, 4})});
    std::ostringstream out;
    ASSERT_TRUE(writePopulation(*p, out));
    // The header gives entries x genes. Each row holds the mean quality, here (0.25 + 0.75) / 2,
    // the count and the genes, each followed by a tab. An unqualified genome is written as NaN
    // with count 0.
    EXPECT_EQ(out.str(), "2 x 2\n0.5\t2\t1.5\t-2\t\nNaN\t0\t3\t4\t\n");

    Ptr<Population> read(new Population);
    std::istringstream in(out.str());
    ASSERT_TRUE(readPopulation(*read, in));
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ(genesOf(*read->front()), (std::vector<double>{1.5, -2}));
    EXPECT_EQ(read->front()->quality(), 0.5);
    EXPECT_EQ(read->front()->qualityCount(), 2u);
    EXPECT_EQ(genesOf(*read->back()), (std::vector<double>{3, 4}));
    EXPECT_FALSE(read->back()->isQualified());
    // The NaN of the text must not end up as the stored quality.
    EXPECT_EQ(read->back()->quality(), 0.0);

    // Reading into a population keeps its own genome objects for the first entries.
    Ptr<Genom> kept = genomOf({0});
    // The text has two entries and this population three, so the read also has to drop the surplus
    // one.
    Ptr<Population> longer = populationOf({kept, genomOf({0}), genomOf({0})});
    std::istringstream again(out.str());
    ASSERT_TRUE(readPopulation(*longer, again));
    EXPECT_EQ(longer->size(), 2u);
    EXPECT_EQ(longer->front(), kept);
    EXPECT_EQ(genesOf(*kept), (std::vector<double>{1.5, -2}));
}

TEST(PopulationMeasuresTest, MalformedOrOversizedHeaderLeavesPopulationAlone) {
    for (const char* text :
         {"2 X 2\n", "2 x 0\n", "0 x 2\n", "-1 x 2\n", "2 by 2\n", "x\n", "", "100001 x 1\n", "1 x 100001\n",
          "10000 x 10000\n", "99999999999999999999 x 1\n"}) {
        // The genome with gene 7 is the witness: a read that cleared or resized the population
        // before refusing would lose it.
        Ptr<Population> p = populationOf({genomOf({7})});
        std::istringstream in(text);
        EXPECT_FALSE(readPopulation(*p, in)) << text;
        ASSERT_EQ(p->size(), 1u) << text;
        EXPECT_EQ(genesOf(*p->front()), (std::vector<double>{7})) << text;
    }
    // Entries that are not a quality (or "NaN"), a count and the header's number of genes, and a header
    // announcing more entries than follow, are refused as a whole, before anything is changed.
    for (const char* text : {"1 x 2\n0.5 1 1\n", "1 x 2\n0.5 1 1 abc\n", "1 x 2\n0.5 1 nan 2\n",
                             "1 x 2\n0.5 1 1e400 2\n", "1 x 1\nabc 1 1\n", "1 x 1\n0.5x 1 1\n",
                             "1 x 1\n0.5 -1 1\n", "50000 x 200\n0.5 1 1 2\n", "2 x 1\n0.5 1 1\n"}) {
        // Among the refused genes are nan and 1e400, which is too large for a double. The header
        // 50000 x 200 announces ten million genes but is followed by one short row.
        Ptr<Population> p = populationOf({genomOf({7})});
        std::istringstream in(text);
        EXPECT_FALSE(readPopulation(*p, in)) << text;
        ASSERT_EQ(p->size(), 1u) << text;
        EXPECT_EQ(genesOf(*p->front()), (std::vector<double>{7})) << text;
    }
    std::istringstream failed("1 x 1\n0.5 1 2\n");
    // The text itself is well formed, so only the state of the stream can cause the refusal.
    failed.setstate(std::ios::failbit);
    Ptr<Population> p(new Population);
    EXPECT_FALSE(readPopulation(*p, failed));
    std::ostringstream bad;
    bad.setstate(std::ios::badbit);
    EXPECT_FALSE(writePopulation(*populationOf({genomOf({1})}), bad));
}

/*
 * Writes a population with one qualified and one unqualified genome to XML text and reads it into
 * a second, empty population. Genes, quality and quality count must come back in the same order.
 */
#include "framework/genetic/Population.h"
#include "support/DocumentHelpers.h"
#include "support/GeneticFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::GEN;
using testsupport::genesOf;
using testsupport::genomOf;

TEST(PopulationXmlTest, PopulationRoundTripsThroughXml) {
    Ptr<Population> p(new Population);
    p->push_back(genomOf({1.5, -2}));
    p->front()->addQuality(0.25);
    p->push_back(genomOf({3, 4}));
    const std::string text = testsupport::writeXmlText(p.get());

    Ptr<Population> back(new Population);
    EXPECT_TRUE(testsupport::readXmlText(text, back.get()).empty());
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ(genesOf(*back->front()), (std::vector<double>{1.5, -2}));
    EXPECT_EQ(back->front()->quality(), 0.25);
    EXPECT_EQ(back->front()->qualityCount(), 1u);
    EXPECT_EQ(genesOf(*back->back()), (std::vector<double>{3, 4}));
    // The second genome never got a result, so it must not come back as rated.
    EXPECT_FALSE(back->back()->isQualified());
}

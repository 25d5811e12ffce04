/*
 * Pins down how a flat item is scored from four weights, and how those weights behave as a genome,
 * in a copy and in stored text. The root of the floor area counts once with the first weight,
 * divided by the number of elements, and once with the second, multiplied by the fill; with the
 * defaults, the last two weights together take off twice the longer side. Each test builds its own
 * qualificator, so no weights carry over. Most checks read the weights back through getGenom,
 * whose order is also the stored order.
 */
#include "engine/algorithms/layers/Item2dQualificator.h"
#include "engine/algorithms/layers/PackVol2dQualificator.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/FlatItemList.h"
#include "support/GeneticFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Goes through the general qualify call, which must find out for itself whether the object is a
// flat item.
double itemScore(const Item2dQualificator& q, const Ptr<ProbeFlat>& item) {
    return q.qualify(item.get());
}

TEST(Item2dQualificatorTest, DefaultScores) {
    const Ptr<Item2dQualificator> q(new Item2dQualificator);
    struct Case {
        uint32_t l, w, elements;
        double fill, expected;
    };
    // For 1200 x 800 the root is about 979.80; times 10 + 5 that is 14696.94, less 2 * 1200 gives
    // 12296.94. Four elements cut the 10 to 2.5, hence 7.5; a fill of 0.5 halves the 5, hence
    // 12.5.
    const Case cases[] = {
        {1200, 800, 1, 1.0, 15 * std::sqrt(960000.0) - 2400}, // about 12296.94
        {800, 1200, 1, 1.0, 15 * std::sqrt(960000.0) - 2400}, // turned
        {1000, 1000, 1, 1.0, 13000.0},
        {2400, 400, 1, 1.0, 15 * std::sqrt(960000.0) - 4800},   // about 9896.94
        {1200, 800, 4, 1.0, 7.5 * std::sqrt(960000.0) - 2400},  // about 4948.47
        {1200, 800, 1, 0.5, 12.5 * std::sqrt(960000.0) - 2400}, // about 9847.45
    };
    for (const Case& c : cases) {
        const Ptr<ProbeFlat> item = flat("i", c.l, c.w);
        item->elements = c.elements;
        item->fill = c.fill;
        EXPECT_DOUBLE_EQ(itemScore(*q, item), c.expected) << c.l << "x" << c.w;
    }
    // Plain figures, independent of the square root expressions in the table.
    EXPECT_NEAR(itemScore(*q, flat("i", 1200, 800)), 12296.94, 0.01);
    EXPECT_EQ(itemScore(*q, flat("i", 1000, 1000)), 13000.0);
}

TEST(Item2dQualificatorTest, ZeroWeightsAskNothing) {
    const Ptr<Item2dQualificator> q(new Item2dQualificator);
    const Ptr<ProbeFlat> item = flat("i", 1200, 800);
    // A weight of zero must skip its question to the item, not just multiply the answer by zero.
    q->complexity = 0.0;
    itemScore(*q, item);
    EXPECT_EQ(item->countQuestions, 0);
    q->square = q->perimeter = q->lindelta = 0.0;
    // Cleared so that only the scoring with all weights at zero is counted.
    item->sideQuestions = 0;
    EXPECT_EQ(itemScore(*q, item), 0.0);
    EXPECT_EQ(item->sideQuestions, 0);
}

TEST(Item2dQualificatorTest, ObjectsThatAreNoFlatItemScoreZero) {
    const Ptr<Item2dQualificator> q(new Item2dQualificator);
    const Ptr<RecordingArea> area(new RecordingArea(6000, 2400));
    EXPECT_EQ(q->qualify(area.get()), 0.0);
    // An item reporting no elements adds no complexity term instead of dividing by zero.
    const Ptr<ProbeFlat> hollow = flat("i", 1000, 1000);
    hollow->elements = 0;
    // Only the second weight is left to add: 5 * 1000 - 2000 = 3000, against 13000 with one
    // element.
    EXPECT_EQ(itemScore(*q, hollow), 5000.0 - 2000.0);
}

TEST(Item2dQualificatorTest, Genome) {
    const Ptr<Item2dQualificator> q(new Item2dQualificator);
    EXPECT_EQ(q->genomSize(), 4u);
    EXPECT_EQ(genesOf(*q->getGenom()), (std::vector<double>{10.0, 5.0, -1.0, -1.0}));
    EXPECT_TRUE(q->setGenom(genomOf({1, 2, 3, 4})));
    EXPECT_EQ(genesOf(*q->getGenom()), (std::vector<double>{1, 2, 3, 4}));
    // A missing genome and one of the wrong length are both refused as a whole: the 9s must not
    // reach even the first three weights.
    EXPECT_FALSE(q->setGenom(nullptr));
    EXPECT_FALSE(q->setGenom(genomOf({9, 9, 9})));
    EXPECT_EQ(genesOf(*q->getGenom()), (std::vector<double>{1, 2, 3, 4}));

    EXPECT_EQ(q->geneName(0), "Item2dQualificator::complexity");
    EXPECT_EQ(q->geneName(3), "Item2dQualificator::lindelta");
    // Indexes past the last gene are answered, not refused: the name is a dash, and the limit for
    // index 7 is still 100.
    EXPECT_EQ(q->geneName(4), "-");
    EXPECT_EQ(q->geneStep(0), 5.0);
    EXPECT_EQ(q->geneStep(3), 0.5);
    EXPECT_EQ(q->geneMin(2), -100.0);
    EXPECT_EQ(q->geneMax(7), 100.0);
    EXPECT_EQ(q->geneDescription(0), "");
}

TEST(Item2dQualificatorTest, CloneCopiesTheWeightsOnly) {
    const Ptr<Item2dQualificator> q(new Item2dQualificator);
    q->setGenom(genomOf({1, 2, 3, 4}));
    q->attached = Ptr<ILogger>(new RecordingLogger);

    CloneMap map;
    const Ptr<Item2dQualificator> copy(dynamic_cast<Item2dQualificator*>(q->clone(&map, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(genesOf(*copy->getGenom()), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_FALSE(copy->attached);
    EXPECT_EQ(map[q.get()], static_cast<Root*>(copy.get()));

    const Ptr<Item2dQualificator> target(new Item2dQualificator);
    const Ptr<PackVol2dQualificator> other(new PackVol2dQualificator);
    // A new map, so the entry left by the first copy plays no part.
    CloneMap again;
    EXPECT_EQ(q->clone(&again, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(genesOf(*target->getGenom()), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(again[q.get()], static_cast<Root*>(target.get()));
    // A target of another class is not filled; the clone makes a new object instead.
    const Ptr<Root> fresh(q->clone(nullptr, other.get()));
    EXPECT_NE(fresh.get(), static_cast<Root*>(other.get()));
    EXPECT_EQ(fresh->typeId(), "Item2dQualificator");
}

TEST(Item2dQualificatorTest, StoredWeights) {
    const Ptr<Item2dQualificator> q(new Item2dQualificator);
    EXPECT_EQ(chainText(*q), (std::vector<std::string>{"complexity:Real", "square:Real", "perimeter:Real",
                                                       "lindelta:Real"}));
    // Both fractions are exact in binary, so the comparison after the round trip needs no
    // tolerance.
    q->setGenom(genomOf({1.5, -2.25, 3, 4}));
    const Ptr<Item2dQualificator> back(new Item2dQualificator);
    EXPECT_TRUE(readXmlText(writeXmlText(q.get()), back.get()).empty());
    EXPECT_EQ(genesOf(*back->getGenom()), (std::vector<double>{1.5, -2.25, 3, 4}));
}

} // namespace

/*
 * Checks how PackVol2dQualificator turns the contours of a 2D area into one score, a weighted sum
 * of measures. Most scoring tests isolate a term: onlyWeight zeroes the genome and sets one
 * weight, areaOf builds an area from two contours, and qualify then returns that measure times its
 * weight. The other tests cover the 14 weights as a genome, with bounds derived from the defaults,
 * and their way through clone and stored XML. Contours without usable segments must give finite
 * scores, since a NaN would spoil every later comparison.
 */
#include "engine/algorithms/layers/PackVol2dQualificator.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/FlatItemList.h"
#include "support/GeneticFixtures.h"
#include "support/PlaneFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// The weights in gene order, which is also the order of the stored chain. The bounds tested below
// are derived from these values.
const std::vector<double> volDefaults = {10.0, -1000.0, -100.0, -100.0, 10.0, -10.0,   1000.0,
                                         -1e5, 100.0,   -10.0,  -10.0,  -1.0, -1000.0, -1.0};

// An area between the two contours, filled along axis d.
Ptr<PackArea2dImpl> areaOf(const Polyline2d& lower, const Polyline2d& upper) {
    // Both contours are set before refresh, so that whatever the area derives from them is
    // computed from the complete outline.
    Ptr<PackArea2dImpl> area(new PackArea2dImpl);
    area->lowerContour() = lower;
    area->upperContour() = upper;
    area->refresh();
    return area;
}

// A scorer with one weight set and every other 0.
Ptr<PackVol2dQualificator> onlyWeight(double PackVol2dQualificator::*weight, double value) {
    Ptr<PackVol2dQualificator> q(new PackVol2dQualificator);
    // The genome must have exactly 14 entries: a list of another length is refused, and the
    // defaults would stay in force and mix into the score.
    q->setGenom(genomOf(std::vector<double>(14, 0.0)));
    (*q).*weight = value;
    return q;
}

TEST(PackVol2dQualificatorTest, GenomeDefaultsNamesAndBounds) {
    const Ptr<PackVol2dQualificator> q(new PackVol2dQualificator);
    EXPECT_EQ(q->genomSize(), 14u);
    EXPECT_EQ(genesOf(*q->getGenom()), volDefaults);
    // Fourteen different values, 0.5 to 13.5, so that two swapped genes or one left out would show
    // in the comparison.
    std::vector<double> changed(14);
    for (size_t i = 0; i < changed.size(); ++i)
        changed[i] = 0.5 + static_cast<double>(i);
    EXPECT_TRUE(q->setGenom(genomOf(changed)));
    EXPECT_EQ(genesOf(*q->getGenom()), changed);
    // A missing genome and one of the wrong length are refused as a whole; no weight is changed,
    // not even the first three.
    EXPECT_FALSE(q->setGenom(nullptr));
    EXPECT_FALSE(q->setGenom(genomOf({1, 2, 3})));
    EXPECT_EQ(genesOf(*q->getGenom()), changed);

    // Bounds follow the defaults, not the current weights.
    EXPECT_EQ(q->geneMin(7), -10000000.0);
    // The limits are 100 times the size of the default, with both signs, and the step is half of
    // it: for gene 7, 1e5 gives 1e7 and 50000. Its current weight is 7.5, which would give 750.
    EXPECT_EQ(q->geneMax(7), 10000000.0);
    EXPECT_EQ(q->geneStep(7), 50000.0);
    EXPECT_EQ(q->geneMin(11), -100.0);
    EXPECT_EQ(q->geneStep(0), 5.0);
    // Index 14 is one past the last gene: the step is 0 and the name is a dash.
    EXPECT_EQ(q->geneStep(14), 0.0);
    EXPECT_EQ(q->geneName(0), "PackVol2dQualificator::item_qval");
    EXPECT_EQ(q->geneName(13), "PackVol2dQualificator::disp_impasse_f");
    EXPECT_EQ(q->geneName(14), "-");
}

TEST(PackVol2dQualificatorTest, SingleWeightsGiveTheirMeasures) {
    // Lower contour with a step: segments 800 (across d), 1200 (along d), 1600 (across d).
    const Ptr<PackArea2dImpl> stepped =
        areaOf(contour({{0, 0}, {0, 800}, {1200, 800}, {1200, 2400}}), contour({{6000, 2400}, {6000, 0}}));
    // 800 + 1200 + 1600 = 3600. The middle segment runs along d and still counts, since it is not
    // at an end of the contour.
    EXPECT_EQ(onlyWeight(&PackVol2dQualificator::perimeter, 1.0)->qualify(stepped.get()), 3600.0);
    // The mean over the same three segments: 3600 / 3 = 1200.
    EXPECT_EQ(onlyWeight(&PackVol2dQualificator::nobreak_length, 1.0)->qualify(stepped.get()), 1200.0);
    // The first segment runs along d: left out of the length and of the count.
    const Ptr<PackArea2dImpl> hooked =
        areaOf(contour({{0, 0}, {500, 0}, {500, 2400}}), contour({{6000, 2400}, {6000, 0}}));
    EXPECT_EQ(onlyWeight(&PackVol2dQualificator::perimeter, 1.0)->qualify(hooked.get()), 2400.0);
    // With the first segment of 500 left out, one segment of 2400 remains, so sum and mean agree.
    // Were it still counted in the divisor, the mean would be 1200.
    EXPECT_EQ(onlyWeight(&PackVol2dQualificator::nobreak_length, 1.0)->qualify(hooked.get()), 2400.0);
    // The measure enters as its square root, multiplied by the weight. The weight 2 tells a factor
    // outside the root from one inside it.
    EXPECT_DOUBLE_EQ(onlyWeight(&PackVol2dQualificator::square, 2.0)->qualify(stepped.get()),
                     2.0 * std::sqrt(static_cast<double>(stepped->contourMeasure())));
}

// item_qval is a gene and is stored like the others but has no term in the sum, so even a large
// value leaves the score as it was.
TEST(PackVol2dQualificatorTest, ItemWeightScoresNothing) {
    const Ptr<PackVol2dQualificator> q(new PackVol2dQualificator);
    const Ptr<PackArea2dImpl> area =
        areaOf(contour({{0, 0}, {0, 800}, {1200, 800}, {1200, 2400}}), contour({{6000, 2400}, {6000, 0}}));
    const double before = q->qualify(area.get());
    q->item_qval = 12345.0;
    EXPECT_EQ(q->qualify(area.get()), before);
}

TEST(PackVol2dQualificatorTest, NoDepthSampleCountsMinusOneEach) {
    // The weights 3 and 7 differ, so the result shows that both depths take the value -1: 3 * -1 +
    // 7 * -1 = -10.
    const Ptr<PackVol2dQualificator> q = onlyWeight(&PackVol2dQualificator::min_depth, 3.0);
    q->max_depth = 7.0;
    // With an empty upper contour there is nothing to measure a depth against.
    const Ptr<PackArea2dImpl> open = areaOf(contour({{0, 0}, {0, 2400}}), Polyline2d());
    EXPECT_EQ(q->qualify(open.get()), -10.0);
    // With the defaults the two depth terms cancel: perimeter, mean segment and impasse width remain.
    EXPECT_EQ(Ptr<PackVol2dQualificator>(new PackVol2dQualificator)->qualify(open.get()),
              -100.0 * 2400 + 1000.0 * 2400 + 100.0 * 2400);
}

TEST(PackVol2dQualificatorTest, DegenerateContoursScoreWithoutNaN) {
    const Ptr<PackVol2dQualificator> q(new PackVol2dQualificator);
    // Both segments along d: no counted segment, so no mean segment length.
    const Ptr<PackArea2dImpl> flatLine = areaOf(contour({{0, 0}, {500, 0}, {900, 0}}), Polyline2d());
    // With a count of 0 the mean has to be taken as 0, since 0 / 0 would be NaN.
    EXPECT_EQ(onlyWeight(&PackVol2dQualificator::nobreak_length, 1.0)->qualify(flatLine.get()), 0.0);
    EXPECT_TRUE(std::isfinite(q->qualify(flatLine.get())));
    // A single point, an empty contour and an object that is no area score 0.
    EXPECT_EQ(q->qualify(areaOf(contour({{0, 0}}), contour({{10, 10}, {10, 0}})).get()), 0.0);
    EXPECT_EQ(q->qualify(areaOf(Polyline2d(), Polyline2d()).get()), 0.0);
    // A flat item is a valid object but no area, so it scores 0 and causes no failure.
    EXPECT_EQ(q->qualify(flat("i", 100, 100).get()), 0.0);
    // A two-point contour along d: its one segment is both ends, its length 0.
    const Ptr<PackArea2dImpl> along = areaOf(contour({{0, 0}, {900, 0}}), Polyline2d());
    EXPECT_EQ(onlyWeight(&PackVol2dQualificator::nobreak_length, 1.0)->qualify(along.get()), 0.0);
}

TEST(PackVol2dQualificatorTest, CloneAndStoredWeights) {
    const Ptr<PackVol2dQualificator> q(new PackVol2dQualificator);
    std::vector<double> weights(14);
    for (size_t i = 0; i < weights.size(); ++i)
        weights[i] = -3.25 * static_cast<double>(i + 1);
    q->setGenom(genomOf(weights));

    CloneMap map;
    const Ptr<Root> copy(q->clone(&map, nullptr));
    auto* typed = dynamic_cast<PackVol2dQualificator*>(copy.get());
    ASSERT_TRUE(typed);
    EXPECT_EQ(genesOf(*typed->getGenom()), weights);
    EXPECT_EQ(map[q.get()], copy.get());
    const Ptr<PackVol2dQualificator> target(new PackVol2dQualificator);
    // Cloning the same source again with the same map redirects its entry from the first copy to
    // the target, as the last check on the map shows.
    EXPECT_EQ(q->clone(&map, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(genesOf(*target->getGenom()), weights);
    EXPECT_EQ(map[q.get()], static_cast<Root*>(target.get()));

    const std::vector<std::string> chain = chainText(*q);
    ASSERT_EQ(chain.size(), 14u);
    EXPECT_EQ(chain.front(), "item_qval:Real");
    // Position 6 is checked besides both ends, so a shift in the middle of the chain shows up as
    // well.
    EXPECT_EQ(chain[6], "nobreak_length:Real");
    EXPECT_EQ(chain.back(), "disp_impasse_f:Real");
    const Ptr<PackVol2dQualificator> back(new PackVol2dQualificator);
    EXPECT_TRUE(readXmlText(writeXmlText(q.get()), back.get()).empty());
    EXPECT_EQ(genesOf(*back->getGenom()), weights);
}

} // namespace

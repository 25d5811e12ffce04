/*
 * Checks that a quality is kept as a running mean together with the number of results behind it,
 * also after a reset and after both values were set by hand.
 */
#include "framework/quality/tIQualified.h"

#include <gtest/gtest.h>

using namespace ZEFA;

namespace {
class Scored : public tIQualified<double> {};
} // namespace

TEST(QualifiedTest, KeepsTheRunningMean) {
    Scored s;
    EXPECT_FALSE(s.isQualified());
    struct Step {
        double result, quality;
        uint32_t count;
    };
    for (const Step& step : {Step{5.0, 5.0, 1}, Step{1.0, 3.0, 2}, Step{3.0, 3.0, 3}}) {
        s.addQuality(step.result);
        EXPECT_DOUBLE_EQ(s.quality(), step.quality);
        EXPECT_EQ(s.qualityCount(), step.count);
    }
    EXPECT_TRUE(s.isQualified());
    s.resetQuality();
    EXPECT_EQ(s.getQuality(), 0.0);
    EXPECT_EQ(s.qualityCount(), 0u);
    EXPECT_FALSE(s.isQualified());
}

TEST(QualifiedTest, SetValuesContinueTheAverage) {
    Scored s;
    s.setQualityCount(4);
    s.setQuality(2.5);
    EXPECT_EQ(s.qualityCount(), 4u);
    // Four results with mean 2.5 sum to 10, so adding 7.5 gives 17.5 / 5 = 3.5.
    s.addQuality(7.5);
    EXPECT_DOUBLE_EQ(s.quality(), 3.5);
    EXPECT_EQ(s.qualityCount(), 5u);

    s.setQualityCount(0);
    // With a count of 0 the old 3.5 carries no weight.
    s.addQuality(-1.25);
    EXPECT_EQ(s.quality(), -1.25);
    EXPECT_EQ(s.qualityCount(), 1u);
}

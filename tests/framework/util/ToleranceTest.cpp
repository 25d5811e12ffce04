/*
 * Pins down how lengths, masses and points are compared: integers exactly, whatever their
 * signedness, and reals within a tolerance that is far tighter for masses than for lengths. Within
 * the tolerance two values count as the same, so "less" is false and "at most" is true there.
 */
#include "framework/util/Tolerance.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

using namespace ZEFA;

namespace {

TEST(ToleranceTest, WholeMillimetresCompareExactly) {
    EXPECT_TRUE(sameLength(uint32_t{300}, int32_t{300}));
    // Both values have the same 32 bits, and a plain == would convert -1 to unsigned and call them
    // equal.
    EXPECT_FALSE(sameLength(uint32_t{4294967295u}, int32_t{-1}));
    EXPECT_TRUE(lengthLess(int32_t{-1}, uint32_t{0}));
    EXPECT_FALSE(lengthLess(uint32_t{5}, uint32_t{5}));
    EXPECT_TRUE(lengthAtMost(uint32_t{5}, uint32_t{5}));
    EXPECT_FALSE(lengthAtMost(uint32_t{6}, uint32_t{5}));
}

// The edge of each tolerance counts as the same; a sum of tenths that misses 0.3 in binary too.
TEST(ToleranceTest, RealsWithinTheirTolerance) {
    EXPECT_TRUE(sameLength(0.1 + 0.2, 0.3));
    EXPECT_TRUE(sameLength(1000.0, 1000.001));
    EXPECT_FALSE(sameLength(1000.0, 1000.0011));
    // One real operand is enough to bring in the tolerance: the 0.0004 difference is ignored.
    EXPECT_TRUE(sameLength(uint32_t{300}, 300.0004));
    EXPECT_FALSE(lengthLess(299.9995, 300.0));
    EXPECT_TRUE(lengthLess(299.998, 300.0));
    EXPECT_TRUE(lengthAtMost(300.0009, 300.0));
    EXPECT_FALSE(lengthAtMost(300.002, 300.0));

    // Forty tonnes and a milligram.
    EXPECT_TRUE(sameMass(40000.0, 40000.0000005));
    EXPECT_FALSE(sameMass(40000.0, 40000.00001));
    EXPECT_TRUE(massAtMost(40000.0000005, 40000.0));
    EXPECT_FALSE(massAtMost(40000.00001, 40000.0));
    EXPECT_TRUE(massLess(39999.99999, 40000.0));
    EXPECT_FALSE(massLess(39999.9999995, 40000.0));

    const double nan = std::nan("");
    // A NaN makes every comparison false, so a false "same" does not imply that one value is
    // smaller.
    EXPECT_FALSE(sameLength(nan, nan));
    EXPECT_FALSE(massAtMost(nan, 1.0));
    EXPECT_FALSE(lengthLess(nan, 1.0));
}

TEST(ToleranceTest, PointsCoordinateByCoordinate) {
    const std::array<double, 3> a{100.0, 200.0, 300.0};
    EXPECT_TRUE(samePoint(a, std::array<double, 3>{100.0005, 199.9995, 300.0}));
    EXPECT_FALSE(samePoint(a, std::array<double, 3>{100.0, 200.0, 300.01}));
    // With a count of 2 the third coordinate is left out, so its 0.01 difference no longer
    // matters.
    EXPECT_TRUE(samePoint(a, std::array<double, 3>{100.0, 200.0, 300.01}, 2));
    EXPECT_TRUE(sameCoordinate(-0.0, 0.0));
}

} // namespace

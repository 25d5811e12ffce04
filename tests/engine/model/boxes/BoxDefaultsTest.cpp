/*
 * Checks the answers a box gives when nothing overrides them, and the comparison of two boxes by
 * their sides.
 */
#include "support/BoxFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

TEST(BoxDefaultsTest, AnswersOfABoxThatKeepsTheDefaults) {
    const Ptr<Item3dImpl> item = makeItem(30, 10, 20);
    const IBox& box = *item;
    EXPECT_EQ(box.freezable(), -1);
    EXPECT_EQ(box.dir(), 0);
    EXPECT_EQ(box.pos(), Point3l());
    EXPECT_FALSE(box.vehicle());
    EXPECT_FALSE(box.roof());
    EXPECT_EQ(box.minSide(), 10u);
    // The base area is 30 x 10. The far corner counts as inside, so a box exactly as large as its
    // container fits.
    EXPECT_EQ(box.square(), 300.0L);
    EXPECT_TRUE(box.contains(Point3l(30, 10, 20)));
    EXPECT_FALSE(box.contains(Point3l(0, -1, 0)));
    EXPECT_TRUE(box.containsPos(boxAt(0, 0, 0, 30, 10, 20)));
}

TEST(BoxDefaultsTest, SameTypeComparesSidesInOrder) {
    const Ptr<Item3dImpl> a = makeItem(100, 200, 300);
    EXPECT_TRUE(a->isSameType(a));
    // A different mass leaves the type the same.
    EXPECT_TRUE(a->isSameType(makeItem(100, 200, 300, 55.0)));
    EXPECT_FALSE(a->isSameType(makeItem(200, 100, 300)));
    EXPECT_FALSE(a->isSameType(nullptr));
}

} // namespace

// Stored attributes of the three combiners: their chains, defaults and a round trip through a document.

#include "support/ChainText.h"
#include "support/CombinerFixtures.h"
#include "support/DocumentHelpers.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// The expected chains are built from the inside out: the three base attributes, the two multi
// attributes put ahead of them, and max_iter ahead of both. Whole vectors are compared, so moving,
// renaming or retyping a single stored attribute fails the test.
TEST(CombinerStorageTest, ChainsInStoredOrder) {
    const std::vector<std::string> base{"max_quantity:Long", "max_enumeration:ULong", "max_time:ULong"};
    std::vector<std::string> multi{"max_multi_iter:ULong", "max_multi_warp:ULong"};
    multi.insert(multi.end(), base.begin(), base.end());
    std::vector<std::string> both{"max_iter:ULong"};
    both.insert(both.end(), multi.begin(), multi.end());
    EXPECT_EQ(chainText(*Ptr<BlockCombinerU>(new BlockCombinerU)), base);
    EXPECT_EQ(chainText(*Ptr<BlockCombinerM>(new BlockCombinerM)), multi);
    EXPECT_EQ(chainText(*Ptr<BlockCombinerUM>(new BlockCombinerUM)), both);
    EXPECT_EQ(Ptr<BlockCombinerU>(new BlockCombinerU)->typeId(), "BlockCombinerU");
    EXPECT_EQ(Ptr<BlockCombinerM>(new BlockCombinerM)->typeId(), "BlockCombinerM");
    EXPECT_EQ(Ptr<BlockCombinerUM>(new BlockCombinerUM)->typeId(), "BlockCombinerUM");

    // Both iteration limits start at 2^32 - 1, the largest 32-bit unsigned value, while the warp
    // starts at 0.
    const Ptr<BlockCombinerUM> fresh(new BlockCombinerUM);
    EXPECT_EQ(fresh->maxIter(), 4294967295u);
    EXPECT_EQ(fresh->maxMultiIter(), 4294967295u);
    EXPECT_EQ(fresh->maxMultiWarp(), 0u);
}

TEST(CombinerStorageTest, RoundTrips) {
    const Ptr<BlockCombinerUM> both(new BlockCombinerUM);
    both->setMaxIter(3);
    both->setMaxMultiIter(5);
    both->setMaxMultiWarp(12);
    // A negative quantity shows that the sign survives the text form; this attribute is a Long,
    // unlike its unsigned neighbours.
    both->setMaxQuantity(-10000).setMaxEnumeration(10000000);
    both->setMaxTime(3600);
    both->setMaxLongSide(2400).setItemCap(7);
    const Ptr<BlockCombinerUM> readBoth(new BlockCombinerUM);
    // The reader gets a value of its own first. Without the 99, the later check for 0 could not
    // tell a limit cleared by reading from one that was never set.
    readBoth->setMaxLongSide(99);
    EXPECT_TRUE(readXmlText(writeXmlText(both.get()), readBoth.get()).empty());
    EXPECT_EQ(readBoth->maxIter(), 3u);
    EXPECT_EQ(readBoth->maxMultiIter(), 5u);
    EXPECT_EQ(readBoth->maxMultiWarp(), 12u);
    EXPECT_EQ(readBoth->maxQuantity(), -10000);
    EXPECT_EQ(readBoth->maxEnumeration(), 10000000u);
    EXPECT_EQ(readBoth->maxTime(), 3600u);
    EXPECT_EQ(readBoth->maxLongSide(), 0u) << "limits that are not stored are cleared after reading";
    EXPECT_EQ(readBoth->itemCap(), 0u);

    const Ptr<BlockCombinerM> multi(new BlockCombinerM);
    // 0 is a real setting here and must come back as 0, not as the 4294967295 that a fresh
    // BlockCombinerUM reports for the same attribute.
    multi->setMaxMultiIter(0);
    multi->setMaxMultiWarp(4);
    multi->setMaxQuantity(8);
    const Ptr<BlockCombinerM> readMulti(new BlockCombinerM);
    EXPECT_TRUE(readXmlText(writeXmlText(multi.get()), readMulti.get()).empty());
    EXPECT_EQ(readMulti->maxMultiIter(), 0u);
    EXPECT_EQ(readMulti->maxMultiWarp(), 4u);
    EXPECT_EQ(readMulti->maxQuantity(), 8);

    // This combiner has only the three base attributes, so they are all there is to compare.
    const Ptr<BlockCombinerU> uniform(new BlockCombinerU);
    uniform->setMaxQuantity(-3).setMaxEnumeration(44);
    uniform->setMaxTime(7);
    const Ptr<BlockCombinerU> readUniform(new BlockCombinerU);
    EXPECT_TRUE(readXmlText(writeXmlText(uniform.get()), readUniform.get()).empty());
    EXPECT_EQ(readUniform->maxQuantity(), -3);
    EXPECT_EQ(readUniform->maxEnumeration(), 44u);
    EXPECT_EQ(readUniform->maxTime(), 7u);
}

} // namespace

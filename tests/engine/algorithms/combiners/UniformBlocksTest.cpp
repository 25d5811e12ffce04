// Uniform blocks of one item and the uniform combiner's walk over a list.

#include "engine/model/blocks/Block3dU.h"
#include "support/CombinerFixtures.h"
#include "support/FixedClock.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

using Amounts = std::array<uint32_t, 3>;

// An entry that is not a uniform block, or is null, is reported as {0, 0, 0}. No real block has
// these amounts, so the comparison fails and shows its position instead of crashing.
std::vector<Amounts> amountsOf(const Ptr<ItemList>& blocks) {
    std::vector<Amounts> out;
    for (const Ptr<IItem>& block : *blocks) {
        const auto* uni = dynamic_cast<const Block3dUni*>(block.get());
        out.push_back(uni ? Amounts{uni->amount_value[0], uni->amount_value[1], uni->amount_value[2]}
                          : Amounts{0, 0, 0});
    }
    return out;
}

// The uniform search works on the item alone, so it gets an empty range. Both iterators come from
// the same container, which keeps them comparable.
Ptr<ItemList> blocksOf(BlockCombinerU& c, const Ptr<IItem>& item) {
    const ItemList::Container none;
    return c.combineItem(item, none.begin(), none.end(), 1);
}

// Amounts are pieces along the three axes, and their product may not exceed the quantity. The last
// axis varies fastest. A block whose sides are those of an earlier one turned is left out: for a
// quantity of 4, 4 x 1 x 1 measures 400 x 200 x 300 and 2 x 2 x 1 measures 200 x 400 x 300. A cube
// of quantity 2 keeps one block of three for the same reason.
TEST(UniformBlocksTest, CandidatesInStageOrderWithoutDuplicates) {
    const Ptr<BlockCombinerU> c(new BlockCombinerU);
    EXPECT_EQ(amountsOf(blocksOf(*c, plainItem("box", 100, 200, 300, 2))),
              (std::vector<Amounts>{{1, 1, 2}, {1, 2, 1}, {2, 1, 1}}));
    EXPECT_EQ(amountsOf(blocksOf(*c, plainItem("cube", 100, 100, 100, 2))),
              (std::vector<Amounts>{{1, 1, 2}}));
    EXPECT_EQ(amountsOf(blocksOf(*c, plainItem("box", 100, 200, 300, 4))), (std::vector<Amounts>{{1, 1, 2},
                                                                                                 {1, 1, 3},
                                                                                                 {1, 1, 4},
                                                                                                 {1, 2, 1},
                                                                                                 {1, 2, 2},
                                                                                                 {1, 3, 1},
                                                                                                 {1, 4, 1},
                                                                                                 {2, 1, 1},
                                                                                                 {2, 1, 2},
                                                                                                 {2, 2, 1},
                                                                                                 {3, 1, 1}}))
        << "4 x 1 x 1 is 2 x 2 x 1 turned";
    EXPECT_FALSE(c->runActive());
}

TEST(UniformBlocksTest, SingleItemQuantityMakesNoBlock) {
    FixedClock clock(100);
    const Ptr<BlockCombinerU> c(new BlockCombinerU);
    const Ptr<RecordingLogger> log(new RecordingLogger);
    c->attached = log;
    // A block needs at least two pieces. The search still runs and logs both its lines for a
    // quantity of 1, and with 0 it ends just as quietly and closes its run.
    EXPECT_TRUE(blocksOf(*c, plainItem("one", 100, 200, 300, 1))->empty());
    EXPECT_EQ(textsOf(*log, "M", "BlockCombinerU"),
              (std::vector<std::string>{"COMB-UI: start for items=one.",
                                        "COMB-Ux: 1 (from 1 to 1), 0 blocks created, 0 time left."}));
    EXPECT_TRUE(blocksOf(*c, plainItem("none", 100, 200, 300, 0))->empty());
    EXPECT_FALSE(c->runActive());
}

TEST(UniformBlocksTest, LimitsBoundTheCandidates) {
    struct Case {
        const char* what;
        std::function<void(BlockCombinerU&)> limit;
        uint32_t quantity;
        double mass;
        std::vector<Amounts> expected;
    };
    // Maximum limits are inclusive, the minimum mass is not: three 10 kg pieces weigh 30 and do
    // not pass a minimum of 30, but pass one of 25. For a long side of 600, 1 x 1 x 2 gives
    // exactly 600 and stays, while 1 x 4 x 1 gives 800 and goes. For a middle side of 250, 1 x 2 x
    // 1 measures 100 x 400 x 300, whose middle side of 300 is too long.
    const std::vector<Case> cases = {
        {"cap 2: two pieces only",
         [](BlockCombinerU& c) { c.setItemCap(2); },
         6,
         1.0,
         {{1, 1, 2}, {1, 2, 1}, {2, 1, 1}}},
        {"at most 35 kg: three 10 kg pieces",
         [](BlockCombinerU& c) { c.setMaxMass(35); },
         4,
         10.0,
         {{1, 1, 2}, {1, 1, 3}, {1, 2, 1}, {1, 3, 1}, {2, 1, 1}, {3, 1, 1}}},
        {"more than 25 kg: from three layers",
         [](BlockCombinerU& c) { c.setMinMass(25); },
         3,
         10.0,
         {{1, 1, 3}, {1, 3, 1}, {3, 1, 1}}},
        {"more than 30 kg: from four layers",
         [](BlockCombinerU& c) { c.setMinMass(30); },
         4,
         10.0,
         {{1, 1, 4}, {1, 2, 2}, {1, 4, 1}, {2, 1, 2}, {2, 2, 1}}},
        {"a minimum of 0 or less is no minimum",
         [](BlockCombinerU& c) { c.setMinMass(-5); },
         2,
         10.0,
         {{1, 1, 2}, {1, 2, 1}, {2, 1, 1}}},
        {"a massless item has no minimum",
         [](BlockCombinerU& c) { c.setMinMass(25); },
         2,
         0.0,
         {{1, 1, 2}, {1, 2, 1}, {2, 1, 1}}},
        {"sides of at most 600",
         [](BlockCombinerU& c) { c.setMaxLongSide(600); },
         4,
         1.0,
         {{1, 1, 2}, {1, 2, 1}, {1, 2, 2}, {1, 3, 1}, {2, 1, 1}, {2, 1, 2}, {2, 2, 1}, {3, 1, 1}}},
        {"middle side at most 250",
         [](BlockCombinerU& c) { c.setMaxMiddleSide(250); },
         2,
         1.0,
         {{1, 1, 2}, {2, 1, 1}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A new combiner for every row keeps the limits of one row from acting on the next.
        const Ptr<BlockCombinerU> c(new BlockCombinerU);
        test.limit(*c);
        EXPECT_EQ(amountsOf(blocksOf(*c, plainItem("box", 100, 200, 300, test.quantity, test.mass))),
                  test.expected);
    }
}

TEST(UniformBlocksTest, BlocksOfBlocksAreRefused) {
    const Ptr<BlockCombinerU> c(new BlockCombinerU);
    const Ptr<RecordingLogger> log(new RecordingLogger);
    c->attached = log;
    const Ptr<Item3dImpl> item = plainItem("box", 100, 200, 300, 8);
    const Ptr<IItem> block(new Block3dU(item, 1, 1, 2));
    // A refusal is an empty list and a warning, not an exception, and the run is closed as after a
    // normal search.
    EXPECT_TRUE(blocksOf(*c, block)->empty());
    EXPECT_EQ(textsOf(*log, "W", "KBX_BlockCombinerU_uni"),
              std::vector<std::string>{"Can't create blocks from unified item " + block->name() + "."});
    EXPECT_FALSE(c->runActive());
}

TEST(UniformBlocksTest, QuantityLimitCountsTheBlocksOfTheRun) {
    // Owning its run, a search counts its blocks twice: 3 + 3 > 4.
    const Ptr<BlockCombinerU> c(new BlockCombinerU);
    c->setMaxQuantity(4);
    // The test follows each added block: 1 + 1 and 2 + 2 are within 4, 3 + 3 is not, so the third
    // block is still kept.
    EXPECT_EQ(blocksOf(*c, plainItem("box", 100, 200, 300, 12))->size(), 3u);

    // Inside another call's run the base count is that call's; the sixth block fails 0 + 6 <= 5.
    const Ptr<OpenCombiner<BlockCombinerU>> inner(new OpenCombiner<BlockCombinerU>);
    inner->setMaxQuantity(5);
    ASSERT_TRUE(inner->beginRun(1));
    // Here the limit is exceeded by one as well, since the block that breaks it has already been
    // added.
    EXPECT_EQ(blocksOf(*inner, plainItem("box", 100, 200, 300, 12))->size(), 6u);
    EXPECT_TRUE(inner->runActive()) << "the search leaves the caller's run alone";
    inner->endRun();
}

TEST(UniformBlocksTest, ListWalkStopsAtTheRunLimit) {
    const Ptr<BlockCombinerU> c(new BlockCombinerU);
    c->setMaxQuantity(2);
    const Ptr<Item3dImpl> first = plainItem("first", 100, 200, 300, 4);
    const Ptr<Item3dImpl> second = plainItem("second", 100, 200, 300, 4);
    const Ptr<ItemList> blocks = c->combine(listOf({first, second}));
    // The walk owns the run, so the search inside it counts from a base of 0: 0 + 1 and 0 + 2 are
    // within 2, 0 + 3 is not. That gives three blocks, and the walk stops before `second`.
    EXPECT_EQ(amountsOf(blocks), (std::vector<Amounts>{{1, 1, 2}, {1, 1, 3}, {1, 1, 4}}));
    for (const Ptr<IItem>& block : *blocks)
        EXPECT_EQ(dynamic_cast<const Block3dUni&>(*block).item_value, Ptr<IItem3d>(first));
    EXPECT_FALSE(c->runActive());

    // Without a limit every entry is combined, in list order.
    c->setMaxQuantity(0);
    // A limit of 0 means none. Each item of quantity 4 gives 11 blocks, the null entry is skipped,
    // and equal blocks of the two items are both kept because their contents differ: 11 + 11 = 22.
    EXPECT_EQ(c->combine(listOf({first, nullptr, second}))->size(), 22u);
}

TEST(UniformBlocksTest, ListWalkInsideAnotherRun) {
    const Ptr<OpenCombiner<BlockCombinerU>> c(new OpenCombiner<BlockCombinerU>);
    c->setMaxQuantity(4);
    ASSERT_TRUE(c->beginRun(1));
    // Setting the base needs the run to be open already. The walk must leave it at 2 and the run
    // active, because both belong to the caller.
    c->setBaseCount(2);
    // The first item's search stops at 2 + 3 > 4; the walk then tests 2 + 3 as well.
    const Ptr<ItemList> blocks =
        c->combine(listOf({plainItem("a", 100, 200, 300, 4), plainItem("b", 1, 2, 3, 4)}));
    EXPECT_EQ(blocks->size(), 3u);
    EXPECT_EQ(c->baseCount(), 2u);
    EXPECT_TRUE(c->runActive());
    c->endRun();
}

TEST(UniformBlocksTest, ListWalkLines) {
    FixedClock clock(100);
    const Ptr<BlockCombinerU> c(new BlockCombinerU);
    const Ptr<RecordingLogger> log(new RecordingLogger);
    c->attached = log;
    // The log prints masses as whole numbers cut off and not rounded, so 999.9 and 0.5 appear as
    // m=999-0.
    c->setMaxMass(999.9).setMinMass(0.5).setMaxLongSide(2400).setMaxMiddleSide(1200).setMinLongSide(10);
    c->setMaxQuantity(-4).setMaxEnumeration(77);
    c->setMaxTime(3600);
    EXPECT_TRUE(c->combine(listOf({}))->empty());
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{
                  "M|BlockCombinerU|COMB-U: start items-0, time=3600, quant=-4, enum=77, "
                  "sz=2400/1200-10, m=999-0.",
                  "M|KBX_CombineItemList_f|COMB-U: Finish uni-combine. Start-size=0, Result-size=0.",
                  "M|BlockCombinerU|COMB-U: finish uni-combine items - 0.",
              }));
    EXPECT_FALSE(c->runActive());

    log->lines.clear();
    // With a cap of 1 no block is possible, so the walk returns after its start line and the two
    // finish lines are missing.
    c->setItemCap(1);
    EXPECT_TRUE(c->combine(listOf({plainItem("box", 100, 200, 300, 5)}))->empty());
    EXPECT_EQ(log->lines.size(), 1u);
    EXPECT_FALSE(c->runActive());

    // The last line counts the entries and the blocks.
    log->lines.clear();
    // The cap of 1 and the size and mass limits from above are still set on this combiner; without
    // the reset the list would give no blocks.
    c->resetLimits();
    EXPECT_EQ(c->combine(listOf({plainItem("box", 100, 200, 300, 2)}))->size(), 3u);
    // One entry and three blocks add up to 4, whereas the empty list above gave 0.
    EXPECT_EQ(textsOf(*log, "M", "BlockCombinerU").back(), "COMB-U: finish uni-combine items - 4.");
}

} // namespace

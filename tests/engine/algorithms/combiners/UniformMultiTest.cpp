// The uniform-then-multi combiner: its two stages in one run, its switches and lines, and runs left
// by a deadline.

#include "engine/model/blocks/Block3dM.h"
#include "engine/model/blocks/Block3dU.h"
#include "support/CombinerFixtures.h"
#include "support/FixedClock.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Built anew on each call, so a run can't change the input of a later one.
Ptr<ItemList> twoItems() {
    return listOf({plainItem("tall", 100, 200, 300, 2, 10.0), plainItem("flat", 100, 200, 50, 2, 2.0)});
}

// rfind with start position 0 can match only at the very beginning of a line, so this is a
// starts-with test; each match adds true, that is 1.
size_t countOf(const std::vector<std::string>& lines, const std::string& prefix) {
    size_t n = 0;
    for (const std::string& line : lines)
        n += line.rfind(prefix, 0) == 0;
    return n;
}

TEST(UniformMultiTest, NewCombinerLineAndItemCaps) {
    FixedClock clock(100);
    const Ptr<BlockCombinerUM> c(new BlockCombinerUM);
    const Ptr<RecordingLogger> log(new RecordingLogger);
    c->attached = log;
    // With a cap of 1, combine gives an empty list, not null, for these two entries. It has logged
    // its opening line and nothing else, so neither stage was started.
    c->setItemCap(1);
    EXPECT_TRUE(c->combine(twoItems())->empty());
    EXPECT_EQ(log->lines,
              std::vector<std::string>{"M|BlockCombinerUM|COMBINE: max_iter=-1, max_multi_iter=-1, "
                                       "max_multi_warp=0, max_q=0, max_e=0, max_t=0."});
    EXPECT_FALSE(c->runActive());

    const Ptr<ItemList> list = twoItems();
    // The combine line above would otherwise fail the check that combineItem logs nothing.
    log->lines.clear();
    EXPECT_TRUE(c->combineItem(list->front(), list->begin(), list->end(), 2)->empty());
    EXPECT_TRUE(log->lines.empty()) << "no blocks wanted, no error";
    // The same call as before with only the cap changed: 1 gives a silent empty list, 0 an empty
    // list with an error line. The line is compared letter for letter, so a change of its text in
    // the engine must be made here too.
    c->setItemCap(0);
    EXPECT_TRUE(c->combineItem(list->front(), list->begin(), list->end(), 2)->empty());
    EXPECT_EQ(log->lines, std::vector<std::string>{"E|BlockCombinerUM_item_cobmine|Wrong function call."});
    EXPECT_FALSE(c->runActive());
}

TEST(UniformMultiTest, UniformThenMultiBlocks) {
    FixedClock clock(100);
    const Ptr<BlockCombinerUM> c(new BlockCombinerUM);
    const Ptr<RecordingLogger> log(new RecordingLogger);
    c->attached = log;
    const Ptr<ItemList> input = twoItems();
    const Ptr<ItemList> blocks = c->combine(input);
    EXPECT_EQ(input->size(), 2u) << "the input is not changed";
    EXPECT_FALSE(c->runActive());

    // A plain uniform combiner run on equal input tells how many blocks the first stage must
    // contribute, so no count is written into the test.
    const Ptr<BlockCombinerU> uniform(new BlockCombinerU);
    const size_t uniformCount = uniform->combine(twoItems())->size();
    ASSERT_GT(blocks->size(), uniformCount);
    size_t multi = 0, onUniform = 0;
    // A block that isn't a Block3dMulti must come while multi is still 0; one uniform block after
    // the first multi block fails the order check.
    for (auto it = blocks->begin(); it != blocks->end(); ++it) {
        const auto* two = dynamic_cast<const Block3dMulti*>(it->get());
        if (!two) {
            EXPECT_EQ(multi, 0u) << "the uniform blocks come first";
            continue;
        }
        ++multi;
        // One uniform part is enough. A dynamic_cast of a null part gives null, so an absent part
        // is simply not counted.
        if (dynamic_cast<const Block3dUni*>(two->item_value1.get()) ||
            dynamic_cast<const Block3dUni*>(two->item_value2.get()))
            ++onUniform;
    }
    EXPECT_EQ(blocks->size() - multi, uniformCount);
    EXPECT_GT(onUniform, 0u) << "the multi stage sees the uniform blocks";

    // The list is compared whole, so a further message from this source fails the test as well.
    // Both times are 0 because the clock stands still during the run.
    EXPECT_EQ(textsOf(*log, "M", "BlockCombinerUM"),
              (std::vector<std::string>{"COMBINE: max_iter=-1, max_multi_iter=-1, max_multi_warp=0, max_q=0, "
                                        "max_e=0, max_t=0.",
                                        "COMB-UM: Start UNI (time = 0)", "COMB-UM: Start MULTI (time = 0)"}));
    EXPECT_EQ(textsOf(*log, "M", "KBX_CombineItemListUM_f"),
              std::vector<std::string>{"COMB-UM: Finish uni-multi-combine. Start-size=2, Result-size=" +
                                       std::to_string(blocks->size()) + "."});
    // The closing line must be the last of all lines, whatever their kind or source, which the
    // filtered lists above can't show.
    EXPECT_EQ(log->lines.back(), "M|KBX_CombineItemListUM_f|COMB-UM: Finish uni-multi-combine. Start-size=2, "
                                 "Result-size=" +
                                     std::to_string(blocks->size()) + ".");

    // Any number of iterations but 0 runs the same stages.
    c->setMaxIter(3);
    // The same combiner is used a second time, so this also shows that the finished run leaves
    // nothing that changes the next result.
    EXPECT_EQ(c->combine(twoItems())->size(), blocks->size());
}

TEST(UniformMultiTest, NoIterationsRunTheUniformStageAlone) {
    FixedClock clock(100);
    const Ptr<BlockCombinerUM> c(new BlockCombinerUM);
    const Ptr<RecordingLogger> log(new RecordingLogger);
    c->attached = log;
    // 0 is a switch here and not merely a small limit: the multi stage is left out, and the result
    // has the size that a plain uniform combiner gives.
    c->setMaxIter(0);
    const Ptr<ItemList> blocks = c->combine(twoItems());
    EXPECT_EQ(blocks->size(), Ptr<BlockCombinerU>(new BlockCombinerU)->combine(twoItems())->size());
    for (const Ptr<IItem>& block : *blocks)
        EXPECT_NE(dynamic_cast<const Block3dUni*>(block.get()), nullptr);
    // This prefix catches both stage lines but not the opening line, which goes on as COMBINE and
    // so differs from COMB-UM at the fifth letter.
    EXPECT_EQ(countOf(log->lines, "M|BlockCombinerUM|COMB-UM"), 0u);
    EXPECT_EQ(countOf(log->lines, "start|KBX_CombineItemUM_UNI"), 0u);
    EXPECT_EQ(countOf(log->lines, "M|KBX_CombineItemListUM_f"), 0u);
    EXPECT_EQ(countOf(log->lines, "M|KBX_CombineItemList_f"), 1u);
    EXPECT_FALSE(c->runActive());
}

TEST(UniformMultiTest, TimeUpInTheUniformStageSkipsTheMultiStage) {
    // Time has to pass while the uniform stage is at work, which FixedClock, standing still until
    // a test moves it, can't provide.
    TickingClock clock(1000, 1);
    const Ptr<BlockCombinerUM> c(new BlockCombinerUM);
    const Ptr<RecordingLogger> log(new RecordingLogger);
    c->attached = log;
    c->setMaxTime(3);
    const Ptr<ItemList> blocks = c->combine(twoItems());
    ASSERT_FALSE(blocks->empty());
    for (const Ptr<IItem>& block : *blocks)
        EXPECT_NE(dynamic_cast<const Block3dUni*>(block.get()), nullptr);
    // The blocks made before the time ran out are kept, but they must be fewer than those of a
    // combiner on which this test sets no time limit; otherwise the limit never cut the stage
    // short.
    EXPECT_LT(blocks->size(), Ptr<BlockCombinerU>(new BlockCombinerU)->combine(twoItems())->size());
    EXPECT_EQ(countOf(log->lines, "M|BlockCombinerUM|COMB-UM: Start MULTI"), 0u);
    // size() is unsigned, so size() - 2 would wrap to a huge index for a shorter log; the ASSERT
    // stops the test before that.
    ASSERT_GE(log->lines.size(), 2u);
    EXPECT_EQ(log->lines[log->lines.size() - 2], "progress|1.000000");
    EXPECT_EQ(countOf(log->lines, "M|KBX_CombineItemListUM_f"), 1u);
    EXPECT_FALSE(c->runActive());
}

TEST(UniformMultiTest, PerEntryLimitOnAnEmptyList) {
    const Ptr<BlockCombinerUM> c(new BlockCombinerUM);
    c->setMaxQuantity(-2);
    // A negative maximum together with no entries at all must still give an empty list rather than
    // null, and must close its run.
    EXPECT_TRUE(c->combine(listOf({}))->empty());
    EXPECT_FALSE(c->runActive());
}

TEST(UniformMultiTest, DeadlineLeavesNoRunBehind) {
    FixedClock clock(1000);
    for (bool uniformOnly : {false, true}) {
        SCOPED_TRACE(uniformOnly ? "uniform combiner" : "uniform-then-multi combiner");
        const Ptr<BlockCombinerUM> both(new BlockCombinerUM);
        const Ptr<BlockCombinerU> single(new BlockCombinerU);
        // The cast gives both arms of the conditional the base class as their common type, so one
        // reference serves either combiner.
        BlockCombinerImpl& c = uniformOnly ? static_cast<BlockCombinerImpl&>(*single) : *both;
        c.setMaxTime(10);
        const size_t expected = c.combine(twoItems())->size();
        ASSERT_GT(expected, 0u);

        // The deadline is in milliseconds and the clock in seconds: with now at 1000 this is
        // 999000, one second in the past.
        c.deadline = (FixedClock::now - 1) * 1000;
        // A passed deadline throws, while a used-up maximum time returns the blocks made so far.
        // The run must be closed on this way out too.
        EXPECT_THROW(c.combine(twoItems()), DeadLineException);
        EXPECT_FALSE(c.runActive());

        // Later, without a deadline, the next combining owns a run of its own.
        c.deadline = 0;
        // The step of 100 seconds is longer than the limit of 10. Had the aborted run kept its
        // start at 1000, the next call would find its time used up and return fewer blocks than
        // expected.
        FixedClock::now += 100;
        EXPECT_EQ(c.combine(twoItems())->size(), expected);
        // The clock is made once, before the loop, so the second pass needs its start time put
        // back.
        FixedClock::now = 1000;
    }
}

TEST(UniformMultiTest, AFullSearchStopsAtTheMemoryBudgetWithTheBlocksMadeSoFar) {
    // At the slowest speed level no limit of its own ends the search of twelve stackable kinds; the
    // budget, whose half is 48 MB above what the process holds now, does.
    const MemoryBudgetScope budget(2 * (residentMemoryBytes() + (uint64_t{48} << 20)));
    const Ptr<BlockCombinerUM> c(new BlockCombinerUM);
    c->setMaxIter(4294967295u).setMaxMultiIter(4294967295u);
    c->setMaxTime(120); // only so that a search the budget fails to stop ends the test
    const Ptr<RecordingLogger> log(new RecordingLogger);
    c->attached = log;
    const Ptr<ItemList> input(new ItemList);
    for (uint32_t k = 0; k < 12; ++k)
        input->push_back(plainItem("kind " + std::to_string(k), 400, 300, 100 + 10 * k, 20, 1.0));
    const Ptr<ItemList> blocks = c->combine(input);
    EXPECT_FALSE(blocks->empty());
    // Reaching the mark is a warning, given exactly once, and not an error: the call still returns
    // its blocks and closes the run.
    EXPECT_EQ(textsOf(*log, "W", "KBX_BlockCombiner_memory").size(), 1u);
    EXPECT_FALSE(c->runActive());
}

} // namespace

// Multi blocks: the pair search with its refusals, the footprint and redundancy tests, the merge of new
// blocks into a list, and the list combining with its iterations.

#include "engine/model/blocks/Block3dM.h"
#include "engine/model/blocks/Block3dU.h"
#include "support/CombinerFixtures.h"
#include "support/FixedClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

using OpenM = OpenCombiner<BlockCombinerM>;

// Runs one pair search: `lower` is the bottom part and each entry of `range` is tried on top of
// it. The size is passed beside the iterators, so the two must describe the same list. When no run
// is open the search opens and closes its own; inside an open run it uses that one, which lets a
// test read the counters afterwards.
Ptr<ItemList> pairBlocks(BlockCombinerM& c, const Ptr<IItem>& lower, const Ptr<ItemList>& range) {
    return c.combineItem(lower, range->begin(), range->end(), static_cast<uint32_t>(range->size()));
}

// The quantity is fixed at 5, enough for the small stacks built here, so a refusal comes from the
// order, the mass or the sides and not from a lack of pieces.
Ptr<Item3dImpl> orderedItem(const std::string& name, uint32_t l, uint32_t w, uint32_t h, uint32_t order,
                            double mass = 1.0) {
    Ptr<Item3dImpl> item = plainItem(name, l, w, h, 5, mass);
    item->order_value = order;
    return item;
}

// Each row changes one thing about a pair that otherwise gives one block. The parts weigh 10 and 5
// kg, so the stack weighs 15: a maximum of 14 and a minimum of 16 both refuse it. Its height is
// 300 + 50 = 350, over a long side of 340. It holds two items, which a cap of 2 admits and a cap
// of 1 does not.
TEST(MultiBlocksTest, PairRefusals) {
    struct Case {
        const char* what;
        std::function<void(BlockCombinerM&)> limit;
        uint32_t upperOrder;
        size_t blocks;
    };
    const std::vector<Case> cases = {
        {"one footprint in common", [](BlockCombinerM&) {}, 1, 1},
        {"other order", [](BlockCombinerM&) {}, 2, 0},
        {"heavier than 14 kg", [](BlockCombinerM& c) { c.setMaxMass(14); }, 1, 0},
        {"lighter than 16 kg", [](BlockCombinerM& c) { c.setMinMass(16); }, 1, 0},
        {"two items in a block of two", [](BlockCombinerM& c) { c.setItemCap(2); }, 1, 1},
        {"no blocks", [](BlockCombinerM& c) { c.setItemCap(1); }, 1, 0},
        {"too tall for 340", [](BlockCombinerM& c) { c.setMaxLongSide(340); }, 1, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Ptr<BlockCombinerM> c(new BlockCombinerM);
        test.limit(*c);
        const Ptr<Item3dImpl> lower = orderedItem("lower", 100, 200, 300, 1, 10.0);
        const Ptr<Item3dImpl> upper = orderedItem("upper", 100, 200, 50, test.upperOrder, 5.0);
        // The range also holds the lower item itself. The expected count of 1 therefore shows as
        // well that an item is not stacked on itself.
        const Ptr<ItemList> blocks = pairBlocks(*c, lower, listOf({upper, lower}));
        ASSERT_EQ(blocks->size(), test.blocks);
        if (!blocks->empty()) {
            const auto& block = dynamic_cast<const Block3dMulti&>(*blocks->front());
            EXPECT_EQ(block.item_value1, Ptr<IItem3d>(lower));
            EXPECT_EQ(block.item_value2, Ptr<IItem3d>(upper));
            EXPECT_EQ(block.size(0), 350u) << "stacked along the block's axis 0";
        }
        // Holds for the refused rows too: a search that opened its own run has to close it on
        // every outcome.
        EXPECT_FALSE(c->runActive());
    }
}

TEST(MultiBlocksTest, PackerSwitchesReachTheItemQuestions) {
    const Ptr<BlockCombinerM> c(new BlockCombinerM);
    const Ptr<Item3dImpl> lower = orderedItem("lower", 100, 200, 300, 1);
    const Ptr<ItemList> range = listOf({orderedItem("upper", 100, 200, 50, 2)});
    EXPECT_TRUE(pairBlocks(*c, lower, range)->empty());
    // With the order switch off, orders 1 and 2 no longer keep the parts asunder. The context
    // receives a raw pointer, and this Ptr holds the packer until the test ends.
    const Ptr<SwitchPacker> noOrders(new SwitchPacker({swOrder}));
    c->setContext(noOrders.get());
    EXPECT_EQ(pairBlocks(*c, lower, range)->size(), 1u);
    c->dispose();
    EXPECT_TRUE(pairBlocks(*c, lower, range)->empty()) << "the packer is forgotten";

    // A run reads the switches once; a switch changed after the run counts.
    const Ptr<OpenM> open(new OpenM);
    open->setContext(noOrders.get());
    ASSERT_TRUE(open->beginRun(1));
    EXPECT_EQ(pairBlocks(*open, lower, range)->size(), 1u);
    open->endRun();
    // The switch is turned back on only after endRun, so the next call opens a new run and reads
    // it afresh. Orders 1 and 2 then refuse each other again.
    noOrders->setParam(swOrder, true, 0);
    EXPECT_TRUE(pairBlocks(*open, lower, range)->empty());
}

TEST(MultiBlocksTest, FootprintWithinTheWarp) {
    struct Case {
        uint32_t warp;
        uint32_t upperLength;
        size_t blocks;
    };
    // The warp is an inclusive tolerance that works both ways. Against a length of 100, a warp of
    // 10 admits 90 and 110 and refuses 89 and 111; a warp of 0 demands equal lengths. The widths
    // are 200 throughout, so the length alone decides.
    for (const Case& test : {Case{0, 100, 1}, Case{0, 101, 0}, Case{1, 101, 1}, Case{10, 110, 1},
                             Case{10, 111, 0}, Case{10, 90, 1}, Case{10, 89, 0}}) {
        SCOPED_TRACE(std::to_string(test.warp) + " " + std::to_string(test.upperLength));
        const Ptr<BlockCombinerM> c(new BlockCombinerM);
        c->setMaxMultiWarp(test.warp);
        EXPECT_EQ(pairBlocks(*c, plainItem("lower", 100, 200, 300, 5),
                             listOf({plainItem("upper", test.upperLength, 200, 50, 5)}))
                      ->size(),
                  test.blocks);
    }
}

TEST(MultiBlocksTest, BlocksOfTooFewPiecesAreDroppedButCounted) {
    const Ptr<OpenM> c(new OpenM);
    ASSERT_TRUE(c->beginRun(1));
    // Two cubes: three stands each, two turns, every block alike.
    EXPECT_TRUE(pairBlocks(*c, plainItem("a", 100, 100, 100, 5), listOf({plainItem("b", 100, 100, 100, 0)}))
                    ->empty());
    // 3 stands of the lower cube x 3 of the upper x 2 turns = 18 blocks built. The count is taken
    // at building, before a block is dropped because the upper item has a quantity of 0. It is
    // read while the run is still open.
    EXPECT_EQ(c->enumerationCount(), 18u);
    c->endRun();
    // With one piece of b available the blocks are no longer dropped for want of pieces, and the
    // 18 alike collapse into one.
    EXPECT_EQ(
        pairBlocks(*c, plainItem("a", 100, 100, 100, 5), listOf({plainItem("b", 100, 100, 100, 1)}))->size(),
        1u);
}

TEST(MultiBlocksTest, EnumerationLimitInsideThePairSearch) {
    // Worked through for a limit of 2: the first block is kept, the second reaches the limit and
    // is dropped, and the two remaining stands of the lower cube build one each, which gives 4
    // built and 1 kept. For a limit of 1 the figures are 3 and 0. Without a limit the first upper
    // cube alone would give 18.
    for (uint32_t limit : {1u, 2u}) {
        SCOPED_TRACE(limit);
        const Ptr<OpenM> c(new OpenM);
        c->setMaxEnumeration(limit);
        ASSERT_TRUE(c->beginRun(1));
        const Ptr<ItemList> range =
            listOf({plainItem("b", 100, 100, 100, 5), plainItem("c", 100, 100, 100, 5)});
        const Ptr<ItemList> blocks = pairBlocks(*c, plainItem("a", 100, 100, 100, 5), range);
        // The limit's block is dropped, each later stand of the lower part builds and drops one more,
        // and the second upper part is not tried.
        EXPECT_EQ(blocks->size(), limit - 1);
        EXPECT_EQ(c->enumerationCount(), limit + 2);
        c->endRun();
    }
}

TEST(MultiBlocksTest, EnumerationLimitAfterAStandWithoutFootprint) {
    // The lower part differs turned over about its axis 2 only; both parts share the footprint 100 x 200
    // with the lower one standing on that axis. Once the limit is reached, the lower part's next stand
    // ends at its first stand of the upper part, which fits nowhere, before one that fits.
    struct Case {
        uint32_t limit;
        uint32_t built;
        size_t kept;
    };
    // The upper part offers its 100 x 200 face on two axes, both with a height of 200, so each
    // stand of the lower part builds two equal blocks and keeps one. With no limit (0) that is 2 x
    // 2 = 4 built and 2 kept. A limit of 3 lets the first stand finish with one block kept, then
    // drops the third, the first of the second stand.
    for (const Case& test : {Case{0, 4, 2}, Case{1, 1, 0}, Case{2, 2, 1}, Case{3, 3, 1}}) {
        SCOPED_TRACE(test.limit);
        const Ptr<OpenM> c(new OpenM);
        c->setMaxEnumeration(test.limit);
        const Ptr<Item3dImpl> lower = plainItem("lower", 100, 200, 300, 5);
        // This one changed value makes the two ways up on axis 2 count as different stands.
        // Without it the second lower stand, which these counts depend on, would not be distinct.
        lower->press_value[4] = 5.0;
        ASSERT_TRUE(c->beginRun(1));
        const Ptr<ItemList> blocks = pairBlocks(*c, lower, listOf({plainItem("upper", 100, 200, 200, 5)}));
        EXPECT_EQ(c->enumerationCount(), test.built);
        EXPECT_EQ(blocks->size(), test.kept);
        c->endRun();
    }
}

// The names of the lower and upper part of every block.
std::set<std::pair<std::string, std::string>> stackedNames(const ItemList& blocks) {
    std::set<std::pair<std::string, std::string>> out;
    for (const Ptr<IItem>& block : blocks) {
        const auto& multi = dynamic_cast<const Block3dMulti&>(*block);
        out.emplace(multi.item_value1->name(), multi.item_value2->name());
    }
    return out;
}

TEST(MultiBlocksTest, ListOperationsPairEntriesInListOrder) {
    using Names = std::set<std::pair<std::string, std::string>>;
    const Ptr<BlockCombinerM> c(new BlockCombinerM);
    // Every two of a, b and c share a footprint (b's turned); d is of another order.
    const Ptr<Item3dImpl> a = plainItem("a", 100, 200, 300, 5), b = plainItem("b", 100, 200, 50, 5);
    const Ptr<Item3dImpl> cc = plainItem("c", 200, 100, 80, 5), d = orderedItem("d", 100, 200, 60, 7);
    // The earlier entry becomes the lower part, so a goes under b and never b under a. With two
    // lists the first supplies the lower parts and the second the upper ones, which is why {b, a}
    // appears there; b against b is skipped.
    EXPECT_EQ(stackedNames(*c->combineWithin(listOf({a, d, b, cc}))),
              (Names{{"a", "b"}, {"a", "c"}, {"b", "c"}}));
    EXPECT_EQ(stackedNames(*c->combineLists(listOf({b, cc, d}), listOf({a, b}))),
              (Names{{"b", "a"}, {"c", "a"}, {"c", "b"}}));

    // A block of two items and a third: within a cap of 3 items, not of 2.
    const Ptr<IItem> pair(new Block3dM(a, 0, b, 0));
    const Ptr<Item3dImpl> lid = plainItem("lid", 100, 200, 60, 5);
    c->setItemCap(3);
    EXPECT_FALSE(c->combineLists(listOf({pair}), listOf({lid}))->empty());
    EXPECT_FALSE(c->combineWithin(listOf({lid, pair}))->empty());
    c->setItemCap(2);
    EXPECT_TRUE(c->combineLists(listOf({pair}), listOf({lid}))->empty());
    EXPECT_TRUE(c->combineWithin(listOf({lid, pair}))->empty());
}

TEST(MultiBlocksTest, StacksOfOneItemAreLeftToUniformBlocks) {
    const Ptr<BlockCombinerM> c(new BlockCombinerM);
    const Ptr<Item3dImpl> item = plainItem("box", 100, 200, 300, 9);
    // Same sides and quantity as `box` but another object. Redundancy goes by the identity of the
    // item, so stacking twin parts is a genuine mix and stays allowed.
    const Ptr<Item3dImpl> twin = plainItem("twin", 100, 200, 300, 9);
    const Ptr<IItem> column(new Block3dU(item, 1, 1, 2));
    EXPECT_TRUE(pairBlocks(*c, item, listOf({column}))->empty()) << "the column's bottom is the item itself";
    EXPECT_EQ(pairBlocks(*c, twin, listOf({column}))->size(), 1u);
    // Two pieces below and three above would make a plain column of five, so a pair is refused
    // even when both parts are blocks already.
    const Ptr<IItem> taller(new Block3dU(item, 1, 1, 3));
    EXPECT_TRUE(pairBlocks(*c, column, listOf({taller}))->empty());

    // The part that forms a face.
    const Ptr<IItem3d> columnView = ptr_cast<IItem3d>(column);
    // When a single piece forms the face, that piece is returned; otherwise the block itself is.
    // Ptr comparison is by object, so the twin cannot pass for the item.
    EXPECT_EQ(BlockCombinerM::facePart(columnView, 5), Ptr<IItem3d>(item));
    EXPECT_EQ(BlockCombinerM::facePart(columnView, 0), columnView) << "two pieces along that face";
    const Ptr<IItem3d> stack(new Block3dM(item, 0, twin, 0));
    EXPECT_EQ(BlockCombinerM::facePart(stack, 0), Ptr<IItem3d>(item));
    EXPECT_EQ(BlockCombinerM::facePart(stack, 1), Ptr<IItem3d>(twin));
    EXPECT_EQ(BlockCombinerM::facePart(stack, 3), stack);
    // Standing on its axis 0 (code 8) the stack shows twin at the top.
    const Ptr<IItem3d> twinColumn(new Block3dU(twin, 1, 1, 2));
    EXPECT_TRUE(c->isRedundantStack(stack, 8, twinColumn, 0));
    // The sides match the case above, but the column is made of the other item, so the meeting
    // pieces differ and the stack is not redundant.
    EXPECT_FALSE(c->isRedundantStack(stack, 8, columnView, 0));
}

// A block whose sides and contents a test sets: `parts` entries of the item, pieces in all.
Ptr<TestBlock> testBlock(const Ptr<IItem>& item, uint32_t parts, uint32_t pieces, uint32_t height) {
    std::vector<std::pair<Ptr<IItem>, uint32_t>> entries(parts, {item, pieces / parts});
    Ptr<TestBlock> block(new TestBlock(entries));
    block->size_value[0] = 100;
    block->size_value[1] = 200;
    block->size_value[2] = height;
    return block;
}

TEST(MultiBlocksTest, MergeKeepsTheSimplerOfEquivalentBlocks) {
    const Ptr<BlockCombinerM> c(new BlockCombinerM);
    const Ptr<IItem> item = plainItem("box", 100, 200, 50, 10);
    // Both have the same sides and hold two pieces in all, which makes them equivalent; they
    // differ only in the number of entries. `other` has four pieces and is taller, so it matches
    // neither.
    const Ptr<TestBlock> simple = testBlock(item, 1, 2, 100), composed = testBlock(item, 2, 2, 100);
    const Ptr<TestBlock> other = testBlock(item, 1, 4, 200);
    const Ptr<IItem> plain = plainItem("plain", 1, 2, 3);

    Ptr<ItemList> target = listOf({other, composed, plain});
    EXPECT_EQ(c->mergeBlocks(target, listOf({simple})), 0u);
    EXPECT_EQ(entries(*target), entries(*listOf({other, simple, plain}))) << "replaced in place";
    // `composed` is dropped because `simple` already stands in the target. `plain` is appended
    // although it is there too, and the result is still 0, so the returned number is not the
    // growth of the list.
    EXPECT_EQ(c->mergeBlocks(target, listOf({composed, plain})), 0u);
    EXPECT_EQ(entries(*target), entries(*listOf({other, simple, plain, plain})))
        << "the larger total is dropped";
    EXPECT_EQ(c->mergeBlocks(target, listOf({})), 0u);
    EXPECT_EQ(target->size(), 4u);

    Ptr<ItemList> fresh(new ItemList);
    // Only entries that were in the target beforehand are searched for equivalents. It starts
    // empty, so `simple` and `composed` both enter although either would displace or yield to the
    // other across two merges.
    EXPECT_EQ(c->mergeBlocks(fresh, listOf({simple, composed, other})), 3u) << "the source is not searched";
    EXPECT_EQ(entries(*fresh), entries(*listOf({simple, composed, other})));
}

TEST(MultiBlocksTest, ListOperations) {
    const Ptr<BlockCombinerM> c(new BlockCombinerM);
    const Ptr<Item3dImpl> a = plainItem("a", 100, 200, 300, 5), b = plainItem("b", 100, 200, 50, 5);
    EXPECT_TRUE(c->combineWithin(listOf({a}))->empty());
    EXPECT_EQ(c->combineWithin(listOf({a, b}))->size(), 1u);
    EXPECT_EQ(c->combineLists(listOf({a, b}), listOf({b}))->size(), 1u) << "b is not stacked on itself";
    EXPECT_TRUE(c->combineLists(listOf({}), listOf({b}))->empty());
    c->setItemCap(1);
    EXPECT_TRUE(c->combineLists(listOf({a}), listOf({b}))->empty());
    EXPECT_TRUE(c->combineWithin(listOf({a, b}))->empty());
    EXPECT_FALSE(c->runActive());
}

TEST(MultiBlocksTest, IterationsAndTheirLines) {
    FixedClock clock(100);
    const Ptr<BlockCombinerM> c(new BlockCombinerM);
    const Ptr<RecordingLogger> log(new RecordingLogger);
    c->attached = log;
    const Ptr<ItemList> input = listOf({plainItem("a", 100, 100, 100, 2), plainItem("b", 100, 100, 100, 2),
                                        plainItem("c", 100, 100, 100, 2)});

    // With no iteration allowed the run still opens, reports progress and writes its finish line,
    // and the result is empty.
    c->setMaxMultiIter(0);
    EXPECT_TRUE(c->combine(input)->empty());
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{
                  "M|BlockCombinerM|COMB-M: start multi-combine items - 3.",
                  "progress|1.000000",
                  "M|KBX_CombineItemListM_f|COMB-M: Finish multi-combine. Start-size=3, Result-size=0.",
              }));
    EXPECT_FALSE(c->runActive());

    c->setMaxMultiIter(1);
    const Ptr<ItemList> once = c->combine(input);
    c->setMaxMultiIter(2);
    const Ptr<ItemList> twice = c->combine(input);
    c->setMaxMultiIter(4294967295u);
    const Ptr<ItemList> all = c->combine(input);
    EXPECT_EQ(once->size(), 3u) << "the three pairs";
    EXPECT_GT(twice->size(), once->size());
    EXPECT_GE(all->size(), twice->size());
    // The result holds only the composed blocks; the input items are not copied into it.
    for (const Ptr<IItem>& block : *all)
        EXPECT_NE(dynamic_cast<const Block3dMulti*>(block.get()), nullptr);
    EXPECT_FALSE(c->runActive());
    const std::vector<std::string> iterations = textsOf(*log, "M", "KBX_CombineItemListUM_i");
    ASSERT_FALSE(iterations.empty());
    // The log gathers lines over all the calls, and the call with 0 iterations wrote none of this
    // kind. The first one therefore belongs to the call with one iteration, with its pairs ab, ac
    // and bc.
    EXPECT_EQ(iterations.front(), "COMB-M: Finish 1 iteration of multi-combine. Result-size=3.");

    EXPECT_TRUE(c->combine(listOf({plainItem("one", 100, 100, 100, 8)}))->empty());
    EXPECT_TRUE(c->combine(listOf({}))->empty());
    // Cleared because the next check compares the whole log. A cap of 1 ends the call after its
    // start line, without progress or finish lines.
    log->lines.clear();
    c->setItemCap(1);
    EXPECT_TRUE(c->combine(input)->empty());
    EXPECT_EQ(log->lines,
              std::vector<std::string>{"M|BlockCombinerM|COMB-M: start multi-combine items - 3."});
    EXPECT_FALSE(c->runActive());
}

} // namespace

// The base every combiner shares: limits, the run with its continue test, the size test, the
// equivalent-entry search, the volume order and copies.

#include "engine/algorithms/combiners/PackerSwitches.h"
#include "support/CombinerFixtures.h"
#include "support/FixedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

using OpenU = OpenCombiner<BlockCombinerU>;

// Ties down which limits survive resetLimits: quantity, enumeration and time stay, while the
// sides, the masses and the item cap go back to zero.
TEST(CombinerBaseTest, NewLimitsAreZeroAndResetKeepsTheStoredOnes) {
    const Ptr<BlockCombinerU> c(new BlockCombinerU);
    EXPECT_EQ(c->maxQuantity(), 0);
    EXPECT_EQ(c->maxEnumeration(), 0u);
    EXPECT_EQ(c->maxTime(), 0u);
    EXPECT_EQ(c->maxLongSide(), 0u);
    EXPECT_EQ(c->maxMiddleSide(), 0u);
    EXPECT_EQ(c->minLongSide(), 0u);
    EXPECT_EQ(c->maxMass(), 0.0);
    EXPECT_EQ(c->minMass(), 0.0);
    EXPECT_EQ(c->itemCap(), 0u);
    c->setMaxMultiWarp(7);
    EXPECT_EQ(c->maxMultiWarp(), 0u) << "only a multi combiner keeps a warp";

    c->setMaxQuantity(-3).setMaxEnumeration(10).setMaxLongSide(2400).setMaxMiddleSide(1200).setMinLongSide(5);
    c->setMaxMass(100).setMinMass(10).setItemCap(4);
    c->setMaxTime(60);
    c->resetLimits();
    EXPECT_EQ(c->maxQuantity(), -3);
    EXPECT_EQ(c->maxEnumeration(), 10u);
    EXPECT_EQ(c->maxTime(), 60u);
    EXPECT_EQ(c->maxLongSide() + c->maxMiddleSide() + c->minLongSide() + c->itemCap(), 0u);
    EXPECT_EQ(c->maxMass(), 0.0);
    EXPECT_EQ(c->minMass(), 0.0);
}

// The sides may come in any order: the long limits apply to the largest and the middle limit to
// the second largest, and a limit of zero is off.
TEST(CombinerBaseTest, BlockSizeTest) {
    const Ptr<BlockCombinerU> c(new BlockCombinerU);
    EXPECT_TRUE(c->blockSizeAllowed(100000, 1, 70000)) << "no limits";
    c->setMaxLongSide(2400).setMaxMiddleSide(1200);
    EXPECT_FALSE(c->blockSizeAllowed(1300, 800, 2000)) << "middle side 1300";
    // Both limits are inclusive: sorted, the sides are 800, 1200 and 2400, exactly at the two
    // maxima.
    EXPECT_TRUE(c->blockSizeAllowed(800, 1200, 2400));
    EXPECT_FALSE(c->blockSizeAllowed(2401, 10, 10));
    c->resetLimits();
    c->setMinLongSide(1000);
    EXPECT_FALSE(c->blockSizeAllowed(900, 500, 400));
    EXPECT_TRUE(c->blockSizeAllowed(400, 1000, 500));

    // The sides in every order.
    c->resetLimits();
    c->setMaxLongSide(2400).setMaxMiddleSide(1200).setMinLongSide(1000);
    for (auto [sides, allowed] : {std::pair{std::array<uint32_t, 3>{800, 1300, 2000}, false},
                                  std::pair{std::array<uint32_t, 3>{800, 1200, 2400}, true},
                                  std::pair{std::array<uint32_t, 3>{10, 10, 2401}, false},
                                  std::pair{std::array<uint32_t, 3>{10, 10, 999}, false},
                                  std::pair{std::array<uint32_t, 3>{1200, 1200, 1200}, true}}) {
        // next_permutation visits every order only when it starts from the ascending one: six for
        // 800, 1300, 2000, three for 10, 10, 2401 and one for the cube.
        std::sort(sides.begin(), sides.end());
        do {
            EXPECT_EQ(c->blockSizeAllowed(sides[0], sides[1], sides[2]), allowed)
                << sides[0] << " " << sides[1] << " " << sides[2];
        } while (std::next_permutation(sides.begin(), sides.end()));
    }
}

// A packer that counts the questions it is asked and gives 42 as every value.
class CountingPacker : public SwitchPacker {
public:
    using SwitchPacker::SwitchPacker;
    bool getParam(int8_t index, uint32_t* value) const override {
        ++asked;
        if (value)
            *value = 42;
        return SwitchPacker::getParam(index, value);
    }
    mutable int asked = 0;
};

// PackerSwitches remembers the state of a switch after the first question. swOrder is off in the
// packer and swPrice on, so the four questions without a value reach it as two.
TEST(CombinerBaseTest, PackerSwitchesAskEachSwitchOnce) {
    const Ptr<CountingPacker> packer(new CountingPacker({swOrder}));
    const Ptr<PackerSwitches> switches(new PackerSwitches(*packer));
    EXPECT_FALSE(switches->getParam(swOrder, nullptr));
    EXPECT_FALSE(switches->getParam(swOrder, nullptr));
    EXPECT_TRUE(switches->getParam(swPrice, nullptr));
    EXPECT_TRUE(switches->getParam(swPrice, nullptr));
    EXPECT_EQ(packer->asked, 2);
    uint32_t value = 0;
    EXPECT_TRUE(switches->getParam(swPrice, &value));
    EXPECT_EQ(value, 42u) << "a value is asked of the packer";
    EXPECT_EQ(packer->asked, 3);
    // Setting must do two things: pass the change on, so that swOrder leaves the packer's set of
    // switches that are off, and drop the remembered false, which would otherwise still be
    // returned.
    switches->setParam(swOrder, true, 0);
    EXPECT_EQ(packer->off.count(swOrder), 0u);
    EXPECT_TRUE(switches->getParam(swOrder, nullptr)) << "a switch set is asked again";
}

TEST(CombinerBaseTest, ContinueTestOfEachLimit) {
    FixedClock clock(5000);
    const Ptr<OpenU> c(new OpenU);

    // Blocks per input entry.
    c->setMaxQuantity(-3);
    // A negative quantity is a limit per entry. The numbers fit a whole-number division: 15 blocks
    // over 4 entries give 3, which is still within 3, and 16 give 4.
    ASSERT_TRUE(c->beginRun(4));
    EXPECT_TRUE(c->mayContinue(15));
    EXPECT_FALSE(c->mayContinue(16));
    c->endRun();

    // Blocks of the run.
    c->setMaxQuantity(5);
    c->beginRun(1);
    EXPECT_TRUE(c->mayContinue(5));
    EXPECT_FALSE(c->mayContinue(6));
    c->endRun();
    c->setMaxQuantity(0);

    // Candidates built, accepted or not.
    c->setMaxEnumeration(10);
    c->beginRun(1);
    // Unlike the block count, this limit stops the run when it is reached: nine candidates pass,
    // the tenth does not, although no block was accepted.
    for (int i = 0; i < 9; ++i)
        c->countCandidate();
    EXPECT_TRUE(c->mayContinue(0));
    c->countCandidate();
    EXPECT_FALSE(c->mayContinue(0));
    c->endRun();
    c->setMaxEnumeration(0);

    // Seconds, counted from the run's start only.
    c->setMaxTime(5);
    // The jump of the clock must not matter while no run is active; the five seconds count from
    // beginRun, so 4 passes and 4 + 1 = 5 stops.
    FixedClock::now = 9000000;
    EXPECT_TRUE(c->mayContinue(0)) << "no run started";
    c->beginRun(1);
    FixedClock::now += 4;
    EXPECT_TRUE(c->mayContinue(0));
    FixedClock::now += 1;
    EXPECT_FALSE(c->mayContinue(0));
    c->endRun();
    c->setMaxTime(0);

    // Under a deadline the combinings keep to the first half of the plan's time, each taking at most
    // half of what is left of it: the plan of 16 s has its middle at 8 s.
    const int64_t planStart = FixedClock::now;
    // The clock counts seconds but startTime and deadline are milliseconds, hence the factor 1000.
    c->startTime = planStart * 1000;
    c->deadline = (planStart + 16) * 1000;
    // maxTime is zero again, which leaves the deadline as the only limit. Half of the 8 s to the
    // middle is 4, so 3 s passes and 4 s stops.
    c->beginRun(1);
    FixedClock::now += 3;
    EXPECT_TRUE(c->mayContinue(0));
    FixedClock::now += 1;
    EXPECT_FALSE(c->mayContinue(0)) << "the first combining of the plan stops at 4 s";
    c->endRun();
    // A later combining, begun at 6 s, has 1 s; one begun at the middle stops at once.
    FixedClock::now = planStart + 6;
    c->beginRun(1);
    EXPECT_TRUE(c->mayContinue(0));
    FixedClock::now += 1;
    EXPECT_FALSE(c->mayContinue(0)) << "half of the 2 s left to the middle";
    c->endRun();
    FixedClock::now = planStart + 8;
    c->beginRun(1);
    EXPECT_FALSE(c->mayContinue(0));
    c->endRun();
    c->deadline = 0;
}

TEST(CombinerBaseTest, ContinueTestStopsARunOnceTheProcessPassesItsMemoryBudget) {
    EXPECT_EQ(memoryBudgetBytes(),
              static_cast<uint64_t>(static_cast<double>(physicalMemoryBytes()) * memoryBudgetShare));
    // A reading of 0 could not exceed the budget of 1 byte set below, and the stop would never be
    // seen.
    ASSERT_GT(residentMemoryBytes(), 0u);
    // One TiB above present use, so that the tests before the budget is lowered do not trip it.
    const MemoryBudgetScope budget(residentMemoryBytes() + (uint64_t{1} << 40));
    const Ptr<OpenU> c(new OpenU);
    const Ptr<RecordingLogger> log(new RecordingLogger);
    c->attached = log;
    ASSERT_TRUE(c->beginRun(1));
    // Runs past several reading intervals, so that the lowered budget meets a run already under
    // way and not its first reading.
    for (uint32_t k = 0; k < 3 * BlockCombinerImpl::memoryReadInterval; ++k)
        ASSERT_TRUE(c->mayContinue(0));
    // Passed during the run: found within one interval of tests; the run stays stopped.
    setMemoryBudgetBytes(1);
    // The failing call is counted as well: tests is k when the k-th call says stop, and the loop
    // gives up at one more than the interval, which the check below rejects.
    uint32_t tests = 1;
    while (c->mayContinue(0) && tests <= BlockCombinerImpl::memoryReadInterval)
        ++tests;
    EXPECT_LE(tests, BlockCombinerImpl::memoryReadInterval);
    // Memory use is within the budget again, yet the run must still answer no: the stop is kept
    // and not worked out anew.
    setMemoryBudgetBytes(budget.bytes);
    EXPECT_FALSE(c->mayContinue(0));
    c->endRun();
    const std::vector<std::string> warnings = textsOf(*log, "W", "KBX_BlockCombiner_memory");
    ASSERT_EQ(warnings.size(), 1u);
    // rfind with position 0 tests for a prefix; the budget of 1 byte shows as 0 MB in the rest of
    // the text.
    EXPECT_EQ(warnings[0].rfind("COMBINE: stopped at ", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find(" MB of memory, half the budget of 0 MB; the blocks made so far are packed."),
              std::string::npos)
        << warnings[0];

    // A new run starts anew and reads the memory at its first test.
    ASSERT_TRUE(c->beginRun(1));
    EXPECT_TRUE(c->mayContinue(0));
    c->endRun();
    setMemoryBudgetBytes(1);
    ASSERT_TRUE(c->beginRun(1));
    // The very first test must fail: a fresh run reads the memory at once instead of waiting for a
    // full interval, and it adds its own warning, the second in the log.
    EXPECT_FALSE(c->mayContinue(0));
    c->endRun();
    EXPECT_EQ(textsOf(*log, "W", "KBX_BlockCombiner_memory").size(), 2u);
}

// With no entries there is no count per entry to compare, so even 100 blocks pass the limit of 3
// each.
TEST(CombinerBaseTest, PerEntryLimitOfARunWithoutEntriesIsKept) {
    const Ptr<BlockCombinerU> c(new BlockCombinerU);
    c->setMaxQuantity(-3);
    ASSERT_TRUE(c->beginRun(0)) << "a run of no entries is owned all the same";
    EXPECT_TRUE(c->mayContinue(100));
    c->endRun();
}

TEST(CombinerBaseTest, OnlyTheOwnerEndsARun) {
    FixedClock clock(7000);
    const Ptr<OpenU> c(new OpenU);
    EXPECT_FALSE(c->runActive());
    ASSERT_TRUE(c->beginRun(3));
    c->setBaseCount(2);
    c->countCandidate();
    FixedClock::now += 10;
    {
        // The nested guard finds a run active and owns nothing, so leaving its scope must neither
        // end the outer run nor touch its base count of 2 and its one candidate.
        BlockCombinerImpl::Run nested(*c, 8);
        EXPECT_FALSE(nested.owned());
    }
    EXPECT_TRUE(c->runActive());
    EXPECT_EQ(c->baseCount(), 2u);
    EXPECT_EQ(c->enumerationCount(), 1u);
    EXPECT_FALSE(c->beginRun(1));
    c->endRun();
    EXPECT_FALSE(c->runActive());

    // An owner left by an exception ends its run too.
    EXPECT_THROW(
        {
            BlockCombinerImpl::Run run(*c, 2);
            EXPECT_TRUE(run.owned());
            throw std::runtime_error("leave");
        },
        std::runtime_error);
    EXPECT_FALSE(c->runActive());
}

// Entries are equivalent when their sides agree in any order, and volumeGreater is a strict order
// that puts null entries last.
TEST(CombinerBaseTest, EquivalentEntrySearchAndVolumeOrder) {
    const Ptr<IItem> box = plainItem("box", 100, 200, 300);
    const Ptr<IItem> turned = plainItem("turned", 300, 100, 200);
    const Ptr<IItem> other = plainItem("other", 100, 200, 301);
    ItemList::Container list{nullptr, other, nullptr, turned, box};
    EXPECT_EQ(findEquivalentItem(box, list.begin(), list.begin(), none), list.begin()) << "empty range";
    // Position 3 is turned: null entries are passed over, other differs by 1 in one side, and the
    // first match wins although box itself stands at 4.
    EXPECT_EQ(findEquivalentItem(box, list.begin(), list.end(), none), std::next(list.begin(), 3));
    EXPECT_EQ(findEquivalentItem(plainItem("x", 1, 2, 3), list.begin(), list.end(), none), list.end());

    // 100 x 200 x 301 = 6020000 against 6000000.
    EXPECT_TRUE(volumeGreater(other, box));
    EXPECT_FALSE(volumeGreater(box, turned)) << "equal volumes";
    EXPECT_FALSE(volumeGreater(nullptr, box));
    EXPECT_TRUE(volumeGreater(box, nullptr));
}

TEST(CombinerBaseTest, CopiesKeepTheLimitsAndNoRun) {
    FixedClock clock(1000);
    const Ptr<OpenCombiner<BlockCombinerUM>> c(new OpenCombiner<BlockCombinerUM>);
    c->setMaxQuantity(-2).setMaxEnumeration(30).setMaxLongSide(2000).setMaxMiddleSide(900).setMinLongSide(50);
    c->setMaxMass(800.5).setMinMass(12).setItemCap(6).setMaxMultiWarp(15);
    c->setMaxTime(40);
    c->setMaxMultiIter(3);
    c->setMaxIter(2);
    const Ptr<SwitchPacker> packer(new SwitchPacker);
    c->setContext(packer.get());
    const Ptr<RecordingLogger> log(new RecordingLogger);
    c->attached = log;
    c->beginRun(5);
    c->countCandidate();

    const auto expectSame = [&](const BlockCombinerUM& copy) {
        EXPECT_EQ(copy.maxQuantity(), -2);
        EXPECT_EQ(copy.maxEnumeration(), 30u);
        EXPECT_EQ(copy.maxTime(), 40u);
        EXPECT_EQ(copy.maxLongSide(), 2000u);
        EXPECT_EQ(copy.maxMiddleSide(), 900u);
        EXPECT_EQ(copy.minLongSide(), 50u);
        EXPECT_EQ(copy.maxMass(), 800.5);
        EXPECT_EQ(copy.minMass(), 12.0);
        EXPECT_EQ(copy.itemCap(), 6u);
        EXPECT_EQ(copy.maxMultiWarp(), 15u);
        EXPECT_EQ(copy.maxMultiIter(), 3u);
        EXPECT_EQ(copy.maxIter(), 2u);
        EXPECT_FALSE(copy.runActive());
    };

    CloneMap map;
    const Ptr<Root> fresh(c->clone(&map, nullptr));
    // The source is an OpenCombiner, but its clone makes a plain BlockCombinerUM, so this cast
    // must fail and the next one succeed.
    const auto* copy = dynamic_cast<OpenCombiner<BlockCombinerUM>*>(fresh.get());
    ASSERT_EQ(copy, nullptr) << "a copy is of the combiner's own class";
    const auto* plain = dynamic_cast<BlockCombinerUM*>(fresh.get());
    ASSERT_NE(plain, nullptr);
    expectSame(*plain);
    EXPECT_EQ(map[c.get()], fresh.get());
    EXPECT_FALSE(plain->attached) << "a new copy starts without a logger";

    const Ptr<BlockCombinerUM> target(new BlockCombinerUM);
    // The target has a run of its own, which copying into it must end; a null map is accepted too.
    target->beginRun(2);
    EXPECT_EQ(c->clone(nullptr, target.get()), target.get());
    expectSame(*target);
    EXPECT_TRUE(c->runActive()) << "the copied combiner keeps its run";

    for (const Ptr<Root>& source : {Ptr<Root>(new BlockCombinerU), Ptr<Root>(new BlockCombinerM)}) {
        auto* combiner = dynamic_cast<BlockCombinerImpl*>(source.get());
        combiner->setMaxQuantity(9).setMaxLongSide(1500).setItemCap(3);
        combiner->beginRun(1);
        const Ptr<Root> made(source->clone(nullptr, nullptr));
        EXPECT_EQ(made->typeId(), source->typeId());
        const auto* madeCombiner = dynamic_cast<BlockCombinerImpl*>(made.get());
        EXPECT_EQ(madeCombiner->maxQuantity(), 9);
        EXPECT_EQ(madeCombiner->maxLongSide(), 1500u);
        EXPECT_EQ(madeCombiner->itemCap(), 3u);
        EXPECT_FALSE(madeCombiner->runActive());
    }
}

} // namespace

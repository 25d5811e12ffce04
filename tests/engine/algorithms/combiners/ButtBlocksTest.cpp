// Row blocks of upright round items: the stages, the shift table and the two fitted shifts.

#include "engine/model/blocks/Block3dB.h"
#include "support/CombinerFixtures.h"
#include "support/FixedClock.h"

#include <gtest/gtest.h>

#include <array>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// layers, rows, row0, row1, shift
using Rows = std::array<uint32_t, 5>;

std::vector<Rows> rowsOf(const Ptr<ItemList>& blocks) {
    std::vector<Rows> out;
    for (const Ptr<IItem>& block : *blocks) {
        const auto* butt = dynamic_cast<const Block3dButt*>(block.get());
        out.push_back(butt ? Rows{butt->height_value, butt->size_value, butt->row0_value, butt->row1_value,
                                  butt->shift_value}
                           : Rows{});
    }
    return out;
}

// The first block's numbers; zeros for none.
Rows firstOf(const std::vector<Rows>& all) {
    return all.empty() ? Rows{} : all.front();
}

// Blocks with that many rows and pieces per row.
std::vector<Rows> withRows(const std::vector<Rows>& all, uint32_t rows, uint32_t row0, uint32_t row1) {
    std::vector<Rows> out;
    for (const Rows& r : all)
        if (r[1] == rows && r[2] == row0 && r[3] == row1)
            out.push_back(r);
    return out;
}

TEST(ButtBlocksTest, TwoPiecesStackFirstThenRowsByTheShiftTable) {
    const Ptr<BlockCombinerU> c(new BlockCombinerU);
    const Ptr<Item3dImpl> item = roundItem("drum", 100, 50, 2);
    // A round item gets row blocks from the uniform search as well.
    const ItemList::Container none;
    EXPECT_EQ(rowsOf(c->combineItem(item, none.begin(), none.end(), 1)),
              (std::vector<Rows>{{2, 1, 1, 1, 50},
                                 {1, 2, 1, 1, 0},
                                 {1, 2, 1, 1, 17},
                                 {1, 2, 1, 1, 34},
                                 {1, 2, 1, 1, 50},
                                 {1, 2, 1, 1, 60},
                                 {1, 2, 1, 1, 70}}));
    EXPECT_FALSE(c->runActive());
}

TEST(ButtBlocksTest, OddPairsTakeTheWideAnglesOnly) {
    const Ptr<BlockCombinerU> c(new BlockCombinerU);
    const std::vector<Rows> all = rowsOf(c->combineButtRows(roundItem("drum", 100, 50, 4).get()));
    EXPECT_EQ(all.size(), 36u);
    EXPECT_EQ(withRows(all, 2, 2, 1),
              (std::vector<Rows>{{1, 2, 2, 1, 50}, {1, 2, 2, 1, 60}, {1, 2, 2, 1, 70}}));
    EXPECT_EQ(withRows(all, 2, 2, 2).size(), 6u);
    for (const Rows& r : withRows(all, 1, 1, 1))
        EXPECT_EQ(r[4], 50u) << "one row takes the half diameter only";
}

TEST(ButtBlocksTest, ShiftsFittedToTheLongestSide) {
    const Ptr<BlockCombinerU> c(new BlockCombinerU);
    // Across: three rows spread over 250 mm, 75 mm apart, shift trunc(sqrt(100^2 - 75^2) + 1).
    c->setMaxLongSide(250);
    EXPECT_EQ(withRows(rowsOf(c->combineButtRows(roundItem("drum", 100, 50, 6).get())), 3, 1, 1),
              (std::vector<Rows>{{1, 3, 1, 1, 70}, {1, 3, 1, 1, 67}, {2, 3, 1, 1, 70}, {2, 3, 1, 1, 67}}));
    // Along: a pair of rows of three 230 mm long in zigzag, shift (230 - 100) / 2.
    c->setMaxLongSide(230);
    EXPECT_EQ(withRows(rowsOf(c->combineButtRows(roundItem("drum", 100, 50, 3).get())), 2, 2, 1),
              (std::vector<Rows>{{1, 2, 2, 1, 50}, {1, 2, 2, 1, 60}, {1, 2, 2, 1, 65}}));
    // Without a longest side neither fit is tried.
    c->resetLimits();
    EXPECT_EQ(withRows(rowsOf(c->combineButtRows(roundItem("drum", 100, 50, 3).get())), 2, 2, 1),
              (std::vector<Rows>{{1, 2, 2, 1, 50}, {1, 2, 2, 1, 60}, {1, 2, 2, 1, 70}}));
}

TEST(ButtBlocksTest, MassLimitsMoveTheHeights) {
    const Ptr<BlockCombinerU> c(new BlockCombinerU);
    // A layer of one 50 kg piece and a minimum of 100 kg: from three layers.
    c->setMinMass(100);
    const std::vector<Rows> heavy = rowsOf(c->combineButtRows(roundItem("drum", 100, 50, 6, 50.0).get()));
    EXPECT_EQ(firstOf(heavy), (Rows{3, 1, 1, 1, 50}));
    EXPECT_EQ(firstOf(withRows(heavy, 2, 1, 1))[0], 2u) << "a layer of 100 kg starts at two";
    // A minimum of 0 or less, or a massless item, sets no minimum.
    c->setMinMass(-1);
    EXPECT_EQ(firstOf(rowsOf(c->combineButtRows(roundItem("drum", 100, 50, 2, 50.0).get()))),
              (Rows{2, 1, 1, 1, 50}));
    c->setMinMass(100);
    EXPECT_EQ(firstOf(rowsOf(c->combineButtRows(roundItem("drum", 100, 50, 2).get()))),
              (Rows{2, 1, 1, 1, 50}));
    // At most 100 kg: two pieces of 50 kg.
    c->resetLimits();
    c->setMaxMass(100);
    for (const Rows& r : rowsOf(c->combineButtRows(roundItem("drum", 100, 50, 6, 50.0).get())))
        EXPECT_LE(r[0] * ((r[1] * (r[2] + r[3]) + 1) / 2), 2u);
}

TEST(ButtBlocksTest, NothingToCombine) {
    FixedClock clock(500);
    const Ptr<OpenCombiner<BlockCombinerU>> c(new OpenCombiner<BlockCombinerU>);
    const Ptr<RecordingLogger> log(new RecordingLogger);
    c->attached = log;
    EXPECT_TRUE(c->combineButtRows(nullptr)->empty());
    EXPECT_TRUE(c->combineButtRows(plainItem("box", 100, 100, 50, 5).get())->empty());
    EXPECT_TRUE(c->combineButtRows(roundItem("none", 100, 50, 0).get())->empty());
    EXPECT_TRUE(log->lines.empty());
    EXPECT_FALSE(c->runActive());

    // One piece: no row stage, but the final progress.
    EXPECT_TRUE(c->combineButtRows(roundItem("one", 100, 50, 1).get())->empty());
    EXPECT_EQ(log->lines, std::vector<std::string>{"progress|1.000000"});
    EXPECT_FALSE(c->runActive());
}

// A butt block stands its pieces upright: a round item whose height may not stand gets none, whether its
// rules hold the height along the vehicle or across it, or another side up, or its ends are no bottom.
TEST(ButtBlocksTest, NoneOfARoundItemThatMayNotStand) {
    const Ptr<BlockCombinerU> c(new BlockCombinerU);
    const struct {
        const char* what;
        std::array<uint16_t, 3> turns;
        uint16_t bottoms;
        bool stands;
    } cases[] = {{"free", {3, 3, 3}, 255, true},          {"height up", {3, 3, 2}, 255, true},
                 {"height along", {3, 3, 0}, 255, false}, {"height across", {3, 3, 1}, 255, false},
                 {"length up", {2, 3, 3}, 255, false},    {"ends no bottom", {3, 3, 3}, 0x0F, false}};
    for (const auto& k : cases) {
        const Ptr<Item3dImpl> item = roundItem("drum", 100, 50, 4);
        std::copy(k.turns.begin(), k.turns.end(), item->dir_restrict_value);
        item->bottom_value = k.bottoms;
        EXPECT_EQ(!c->combineButtRows(item.get())->empty(), k.stands) << k.what;
    }
}

TEST(ButtBlocksTest, LimitsOfTheRun) {
    FixedClock clock(500);
    const Ptr<OpenCombiner<BlockCombinerU>> c(new OpenCombiner<BlockCombinerU>);
    // Inside a caller's run: the sixth block fails 0 + 6 <= 5.
    c->setMaxQuantity(5);
    ASSERT_TRUE(c->beginRun(1));
    EXPECT_EQ(c->combineButtRows(roundItem("drum", 100, 50, 8).get())->size(), 6u);
    EXPECT_TRUE(c->runActive());
    c->endRun();
    // Owning the run it counts its blocks twice: 3 + 3 > 5.
    EXPECT_EQ(c->combineButtRows(roundItem("drum", 100, 50, 8).get())->size(), 3u);
    // Every block built counts, duplicates too: 36 blocks of 40 built.
    c->setMaxQuantity(0);
    c->beginRun(1);
    EXPECT_EQ(c->combineButtRows(roundItem("drum", 100, 50, 4).get())->size(), 36u);
    EXPECT_EQ(c->enumerationCount(), 40u);
    c->endRun();
    c->setMaxEnumeration(2);
    EXPECT_EQ(c->combineButtRows(roundItem("drum", 100, 50, 8).get())->size(), 2u);
}

} // namespace

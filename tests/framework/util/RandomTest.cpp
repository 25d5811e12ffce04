#include "framework/util/Random.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace ZEFA;

namespace {

std::vector<int32_t> draws(int n) {
    std::vector<int32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(randomNext());
    return out;
}

// Runs `body` in a thread of its own, so it starts from a fresh state.
template <class F> void inFreshThread(F body) {
    std::thread t(body);
    t.join();
}

} // namespace

TEST(RandomTest, FreshThreadStartsFromOne) {
    std::vector<int32_t> got;
    uint32_t stateBefore = 0;
    inFreshThread([&] {
        stateBefore = randomState();
        got = draws(5);
    });
    EXPECT_EQ(stateBefore, 1u);
    EXPECT_EQ(got, (std::vector<int32_t>{346, 130, 10982, 1090, 11656}));
}

TEST(RandomTest, SeedSetsStateAndDiscardsOneDraw) {
    std::vector<int32_t> seeded;
    uint32_t stateAfterSeed = 0;
    inFreshThread([&] {
        randomSeed(1);
        stateAfterSeed = randomState();
        seeded = draws(4);
    });
    EXPECT_EQ(stateAfterSeed, 22695478u);
    EXPECT_EQ(seeded, (std::vector<int32_t>{130, 10982, 1090, 11656}));

    // Same seed, same sequence; the state wraps at 32 bits and results stay within 0..32767.
    std::vector<int32_t> a, b;
    inFreshThread([&] {
        randomSeed(0xFFFFFFFFu);
        a = draws(1000);
        randomSeed(0xFFFFFFFFu);
        b = draws(1000);
    });
    EXPECT_EQ(a, b);
    for (int32_t v : a)
        ASSERT_TRUE(v >= 0 && v <= 32767) << v;
}

TEST(RandomTest, StateIsPerThreadAndRestorable) {
    std::vector<int32_t> other;
    std::vector<int32_t> first, again;
    inFreshThread([&] {
        randomSeed(12345);
        const uint32_t saved = randomState();
        first = draws(3);
        // Draws in another thread leave this thread's state alone.
        inFreshThread([&] { other = draws(2); });
        setRandomState(saved);
        again = draws(3);
    });
    EXPECT_EQ(first, again);
    EXPECT_EQ(other, (std::vector<int32_t>{346, 130}));
}

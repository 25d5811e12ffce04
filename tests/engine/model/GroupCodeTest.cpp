/*
 * Checks how one 32-bit value packs a group number in its low 12 bits, a kind in the next 4 and
 * the pieces per set in the upper 16.
 */
#include "engine/model/items/GroupCode.h"

#include <gtest/gtest.h>

using namespace ZEFA::KBX;

namespace {

TEST(GroupCodeTest, PartsOfAValue) {
    // 3 pieces per set, kind 2, group 4095.
    constexpr uint32_t g = 0x00032FFFu;
    EXPECT_EQ(GroupCode::number(g), 4095);
    EXPECT_EQ(GroupCode::kind(g), 2);
    EXPECT_EQ(GroupCode::perSet(g), 3u);
    EXPECT_EQ(GroupCode::perSet(0xFFFFFFFFu), 0xFFFFu);
    EXPECT_EQ(GroupCode::number(0), 0);
}

// Each part is replaced alone and cut to its width.
TEST(GroupCodeTest, ReplacingOnePart) {
    constexpr uint32_t g = 0x00032FFFu;
    // 0x1005 needs 13 bits, so only 0x005 is stored and the kind above it stays 2.
    EXPECT_EQ(GroupCode::withNumber(g, 0x1005), 0x00032005u);
    EXPECT_EQ(GroupCode::withKind(g, 0x11), 0x00031FFFu);
    EXPECT_EQ(GroupCode::withPerSet(g, 0xFFFF), 0xFFFF2FFFu);
    EXPECT_EQ(GroupCode::withPerSet(0xFFFFFFFFu, 0), 0x0000FFFFu);
    EXPECT_EQ(GroupCode::withNumber(GroupCode::withKind(GroupCode::withPerSet(0, 7), 1), 12), 0x0007100Cu);
}

} // namespace

#include "engine/model/blocks/CrankText.h"
#include "engine/model/blocks/Block3dMulti.h"

#include <gtest/gtest.h>

using namespace ZEFA::KBX;

namespace {

const char* const texts[24] = {"+x+y+z", "-x-y+z", "+x-y-z", "-x+y-z", "+x-z+y", "-x-z-y",
                               "+x+z-y", "-x+z+y", "+z+x+y", "+z-x-y", "-z+x-y", "-z-x+y",
                               "+y+x-z", "-y-x-z", "-y+x+z", "+y-x+z", "+y+z+x", "-y+z-x",
                               "-y-z+x", "+y-z-x", "-z+y+x", "-z-y-x", "+z-y+x", "+z+y-x"};

TEST(CrankTextTest, EveryCodeToTextAndBack) {
    for (uint16_t c = 0; c < 24; ++c) {
        EXPECT_EQ(crankToText(c), texts[c]) << c;
        EXPECT_EQ(crankFromText(texts[c]), c) << c;
    }
    for (uint16_t c : {24, 25, 65535})
        EXPECT_EQ(crankToText(c), "      ") << c;
}

TEST(CrankTextTest, TextsThatNameNoCode) {
    EXPECT_EQ(crankFromText("+y+z"), 24);
    EXPECT_EQ(crankFromText("+y+z+y"), 24);
    EXPECT_EQ(crankFromText("      "), 24);
    EXPECT_EQ(crankFromText(""), 24);
    // Only the 'x' place, the sign before it and one further pair are read.
    EXPECT_EQ(crankFromText("+x+q+w"), 0);
    EXPECT_EQ(crankFromText("-y-x-zTAIL"), 13);
}

TEST(CrankTextTest, ComposedCodes) {
    struct Case {
        uint16_t block, part, world;
    };
    for (const Case& c : {Case{0, 8, 0}, Case{0, 0, 16}, Case{5, 0, 21}, Case{5, 24, 21}, Case{24, 0, 24},
                          Case{8, 0, 0}, Case{30, 8, 24}}) {
        EXPECT_EQ(composeCrank(c.block, c.part), c.world) << c.block << " " << c.part;
    }
    for (uint16_t c = 0; c < 24; ++c) {
        EXPECT_EQ(composeCrank(c, 8), c) << c;
        EXPECT_EQ(composeCrank(c, 0), (c + 16) % 24) << c;
    }
    Block3dMulti block;
    EXPECT_EQ(block.composeCrank(5, 0), 21);
}

// Inside a two-item block the stacking axis reads as Z: code 8 leaves the part unturned, code 0 lays
// its axis 2 along the stack.
TEST(CrankTextTest, PartAxesInsideABlock) {
    for (uint16_t k = 0; k < 3; ++k) {
        EXPECT_EQ(blockPartAxis(8, k), k);
        EXPECT_EQ(blockPartSense(8, k), 1);
    }
    EXPECT_EQ(blockPartAxis(0, 0), 2);
    EXPECT_EQ(blockPartAxis(0, 1), 0);
    EXPECT_EQ(blockPartAxis(0, 2), 1);
    // Code 10 turns the part's axis 0 against the stack: its high face lies on block face 0.
    EXPECT_EQ(blockPartSense(10, 0), -1);
    EXPECT_EQ(blockPartFace(10, 0), 1);
    EXPECT_EQ(blockPartFace(0, 0), 4);
    EXPECT_EQ(blockPartFace(0, 1), 5);
}

} // namespace

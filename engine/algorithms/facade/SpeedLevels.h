#pragma once
// The four speed levels of the packer: the search limits of the block combiner and of the 3D and 2D
// algorithms that one level sets together, and the level that the driver's current limits match.

#include <array>
#include <cstdint>

namespace ZEFA::KBX {

class KubrixImpl;

struct SpeedLevel {
    uint32_t maxTime;
    int32_t maxQuantity;
    uint32_t maxEnumeration;
    uint32_t maxIter;
    uint32_t maxMultiIter;
    // stop_criteria of the plane-set and of the 2D algorithm.
    double planeSetStop;
    double layerStop;
    // The row algorithm's max_rlevel.
    uint32_t maxRLevel;
};

// Level 0 (fastest) to 3 (slowest).
extern const std::array<SpeedLevel, 4> speedLevels;
// Answered when the limits match no level or the parts are not of the kinds the levels know.
constexpr uint8_t noSpeedLevel = 4;

// The first level whose combiner iteration limits and stop criteria equal the driver's; 4 for none,
// or when the combiner is no BlockCombinerUM, the plane-set algorithm no PackAlg3d or its 2D algorithm
// no PackAlg2d.
uint8_t speedLevelOf(const KubrixImpl& driver);
// Sets the level's limits (max_rlevel only on a RowsAlg3d); false, changing nothing, for a level
// outside 0 to 3 or parts of other kinds.
bool applySpeedLevel(KubrixImpl& driver, int8_t level);

} // namespace ZEFA::KBX

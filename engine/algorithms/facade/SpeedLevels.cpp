/*
 * Maps a speed level to concrete search limits and back. Both directions first collect the same
 * three parts of the driver; one then writes a table row into them, the other looks for the row
 * they match.
 */
#include "engine/algorithms/facade/SpeedLevels.h"

#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/algorithms/layers/PackAlg2d.h"
#include "engine/algorithms/packer/KubrixImpl.h"
#include "engine/algorithms/planesets/PackAlg3d.h"
#include "engine/algorithms/rowsets/RowsAlg3d.h"

namespace ZEFA::KBX {

// Values follow the field order of SpeedLevel. Levels 0 and 1 share their iteration limits and
// differ in the stop criteria; levels 1 and 2 share the stop criteria and differ in the
// iterations, so the compared fields tell all rows apart.
const std::array<SpeedLevel, 4> speedLevels = {{
    {7200, -10000, 0, 0, 0, 0.0, 0.0, 0},
    {7200, -10000, 0, 0, 0, 10.0, 30.0, 1},
    {3600, -10000, 10000000, 3, 5, 10.0, 30.0, 5},
    {0, 0, 0, 4294967295u, 4294967295u, 1.0, 1.0, 10},
}};

namespace {

// The three parts the levels are defined for; all null unless all are of those kinds.
struct SpeedParts {
    BlockCombinerUM* combiner = nullptr;
    PackAlg3d* planeSets = nullptr;
    PackAlg2d* layers = nullptr;
};

SpeedParts speedPartsOf(const KubrixImpl& driver) {
    SpeedParts parts;
    auto* combiner = ZEFA::fastCast<BlockCombinerUM>(driver.block_combiner.get());
    auto* planeSets = ZEFA::fastCast<PackAlg3d>(driver.pack_alg3d.get());
    auto* layers = planeSets ? ZEFA::fastCast<PackAlg2d>(planeSets->alg2d.get()) : nullptr;
    // All or nothing, so callers need to test only the combiner pointer.
    if (combiner && planeSets && layers)
        parts = {combiner, planeSets, layers};
    return parts;
}

} // namespace

uint8_t speedLevelOf(const KubrixImpl& driver) {
    const SpeedParts parts = speedPartsOf(driver);
    if (!parts.combiner)
        return noSpeedLevel;
    for (uint8_t level = 0; level < speedLevels.size(); ++level) {
        const SpeedLevel& row = speedLevels[level];
        // Iteration limits 0 and 0 with stops 10.0 and 30.0 give level 1. The time, quantity,
        // enumeration and max_rlevel limits are not compared, so changing them leaves the level as
        // it is. Exact comparison of the doubles works because applySpeedLevel copies them from
        // this table.
        if (parts.combiner->maxIter() == row.maxIter && parts.combiner->maxMultiIter() == row.maxMultiIter &&
            parts.planeSets->stop_criteria == row.planeSetStop &&
            parts.layers->stop_criteria == row.layerStop)
            return level;
    }
    return noSpeedLevel;
}

bool applySpeedLevel(KubrixImpl& driver, int8_t level) {
    const SpeedParts parts = speedPartsOf(driver);
    // Everything is checked before the first write, and a negative level is turned away before the
    // cast to an unsigned index.
    if (!parts.combiner || level < 0 || level >= static_cast<int8_t>(speedLevels.size()))
        return false;
    const SpeedLevel& row = speedLevels[static_cast<size_t>(level)];
    parts.combiner->setMaxTime(row.maxTime);
    parts.combiner->setMaxQuantity(row.maxQuantity);
    parts.combiner->setMaxEnumeration(row.maxEnumeration);
    parts.combiner->setMaxIter(row.maxIter);
    parts.combiner->setMaxMultiIter(row.maxMultiIter);
    parts.planeSets->stop_criteria = row.planeSetStop;
    parts.layers->stop_criteria = row.layerStop;
    // Optional: with another kind of row algorithm the level still counts as set.
    if (auto* rows = ZEFA::fastCast<RowsAlg3d>(driver.rows_alg3d.get()))
        rows->max_rlevel = row.maxRLevel;
    return true;
}

} // namespace ZEFA::KBX

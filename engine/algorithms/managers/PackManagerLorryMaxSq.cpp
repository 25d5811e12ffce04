/*
 * Ranks two supports for the next plane, first by the area they offer and then by their top level,
 * where a missing support is the open floor at level 0.
 */
#include "engine/algorithms/managers/PackManagerLorryMaxSq.h"
#include "framework/storage/FieldClone.h"

#include <cmath>

namespace ZEFA::KBX {

bool PackManagerLorryMaxSq::isBetterCandidate(const Candidate& candidate, const Candidate& best) const {
    const double floor = vehicle_value ? static_cast<double>(vehicle_value->square()) : 0.0;
    const double candidateArea = offeredArea(candidate, floor), bestArea = offeredArea(best, floor);
    // If either area is NaN the areas decide nothing, and the comparison falls through to the
    // levels.
    if (!std::isnan(candidateArea) && !std::isnan(bestArea) && candidateArea != bestArea)
        return candidateArea > bestArea;
    const int32_t candidateTop = candidate.first ? candidate.first->topLevel() : 0;
    const int32_t bestTop = best.first ? best.first->topLevel() : 0;
    return candidateTop < bestTop;
}

ZEFA_STORAGE_DEFINE(PackManagerLorryMaxSq)
ZEFA_CLONE_DEFINE(PackManagerLorryMaxSq)

} // namespace ZEFA::KBX

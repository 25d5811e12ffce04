/*
 * Ranks two supports for the next plane by level and then by offered area, with a missing support
 * standing for the open floor.
 */
#include "engine/algorithms/managers/PackManagerLorryMinZ.h"
#include "framework/storage/FieldClone.h"

namespace ZEFA::KBX {

bool PackManagerLorryMinZ::isBetterCandidate(const Candidate& candidate, const Candidate& best) const {
    // Tested before best, so between two open floors the candidate wins, as it does on a full tie
    // below.
    if (!candidate.first)
        return true;
    if (!best.first)
        return false;
    const int32_t candidateTop = candidate.first->topLevel(), bestTop = best.first->topLevel();
    if (candidateTop != bestTop)
        return candidateTop < bestTop;
    // An undefined area compares false.
    return static_cast<long double>(offeredArea(candidate, 0.0)) >=
           static_cast<long double>(offeredArea(best, 0.0));
}

ZEFA_STORAGE_DEFINE(PackManagerLorryMinZ)
ZEFA_CLONE_DEFINE(PackManagerLorryMinZ)

} // namespace ZEFA::KBX

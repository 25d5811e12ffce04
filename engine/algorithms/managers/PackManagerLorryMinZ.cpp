#include "engine/algorithms/managers/PackManagerLorryMinZ.h"

namespace ZEFA::KBX {

bool PackManagerLorryMinZ::isBetterCandidate(const Candidate& candidate, const Candidate& best) const {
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

ZEFA::Root* PackManagerLorryMinZ::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = dynamic_cast<PackManagerLorryMinZ*>(target);
    if (!copy)
        copy = new PackManagerLorryMinZ;
    return PackManagerCriteriaImpl::clone(map, copy);
}

ZEFA_STORAGE_DEFINE(PackManagerLorryMinZ)

} // namespace ZEFA::KBX

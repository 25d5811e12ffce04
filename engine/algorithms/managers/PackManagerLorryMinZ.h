#pragma once
// The minimal-height lorry strategy ("PackManagerLorryMinZ"): while the floor is open every next plane
// is a floor plane; then the support whose top is lowest carries the next plane, among equal levels the
// one offering the larger area, and on a full tie the later one.

#include "engine/algorithms/managers/PackManagerCriteriaImpl.h"

namespace ZEFA::KBX {

class PackManagerLorryMinZ : public PackManagerCriteriaImpl {
public:
    std::string typeId() const override { return "PackManagerLorryMinZ"; }
    bool setup(const ZEFA::Ptr<IVehicle>& vehicle, double factor, uint16_t axis) override {
        return startLorry(vehicle, factor, axis);
    }
    bool isBetterCandidate(const Candidate& candidate, const Candidate& best) const override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA_STORAGE(PackManagerLorryMinZ, PackManagerCriteriaImpl)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX

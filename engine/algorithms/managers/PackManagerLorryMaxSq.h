#pragma once
// The maximal-area lorry strategy ("PackManagerLorryMaxSq"): the support that offers the next plane the
// largest free floor carries it (the open floor counts with the vehicle's whole floor area), among equal
// areas the lowest one, and on a full tie the first one met.

#include "engine/algorithms/managers/PackManagerCriteriaImpl.h"

namespace ZEFA::KBX {

class PackManagerLorryMaxSq : public PackManagerCriteriaImpl {
public:
    std::string typeId() const override { return "PackManagerLorryMaxSq"; }
    bool setup(const ZEFA::Ptr<IVehicle>& vehicle, double factor, uint16_t axis) override {
        return startLorry(vehicle, factor, axis);
    }
    bool isBetterCandidate(const Candidate& candidate, const Candidate& best) const override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA_STORAGE(PackManagerLorryMaxSq, PackManagerCriteriaImpl)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX

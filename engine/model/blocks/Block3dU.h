#pragma once
// The uniform block as the engine creates and stores it ("Block3dU"): a uniform block with its cache.

#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/blocks/tBlock3dCache.h"

namespace ZEFA::KBX {

class Block3dU : public virtual tOneItemBlock3dCache<Block3dUni> {
public:
    Block3dU() = default;
    // Sets the item and the amounts and refreshes the cache.
    Block3dU(const ZEFA::Ptr<IItem3d>& item, uint32_t a0, uint32_t a1, uint32_t a2);

    std::string typeId() const override { return "Block3dU"; }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA_STORAGE(Block3dU, Block3dUni)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX

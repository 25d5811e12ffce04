#pragma once
// The two-item block as the engine creates and stores it ("Block3dM"): a two-item block with its cache.

#include "engine/model/blocks/Block3dMulti.h"
#include "engine/model/blocks/tBlock3dCache.h"

namespace ZEFA::KBX {

class Block3dM : public virtual tBlock3dCache<Block3dMulti> {
public:
    Block3dM() = default;
    // Sets the parts and codes and refreshes the cache.
    Block3dM(const ZEFA::Ptr<IItem3d>& part1, uint16_t crank1, const ZEFA::Ptr<IItem3d>& part2,
             uint16_t crank2);

    std::string typeId() const override { return "Block3dM"; }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA_STORAGE(Block3dM, Block3dMulti)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX

#pragma once
// The butt block as the engine creates and stores it ("Block3dB"): a butt block with its cache.

#include "engine/model/blocks/Block3dButt.h"
#include "engine/model/blocks/tBlock3dCache.h"

namespace ZEFA::KBX {

class Block3dB : public virtual tOneItemBlock3dCache<Block3dButt> {
public:
    Block3dB() = default;
    // Sets the item and the numbers and refreshes the cache.
    Block3dB(const ZEFA::Ptr<IItem3d>& item, uint32_t height, uint32_t size, uint32_t row0, uint32_t row1,
             uint32_t shift);

    std::string typeId() const override { return "Block3dB"; }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA_STORAGE(Block3dB, Block3dButt)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX

#pragma once
// The uniform-then-multi combiner ("BlockCombinerUM"), the packer's own: the uniform blocks of a list,
// then, while the run's limits hold, the multi blocks of the list's entries together with those uniform
// blocks. Both stages share one set of limits and one run.

#include "engine/algorithms/combiners/BlockCombinerM.h"
#include "engine/algorithms/combiners/BlockCombinerU.h"

namespace ZEFA::KBX {

class BlockCombinerUM : public virtual BlockCombinerU, public virtual BlockCombinerM {
public:
    BlockCombinerUM() = default;

    std::string typeId() const override { return "BlockCombinerUM"; }
    // 0: the uniform stage alone; anything else: both stages.
    virtual uint32_t maxIter() const { return max_iter; }
    virtual BlockCombinerUM& setMaxIter(const uint32_t& n);

    // A list is combined whole only: an empty list, and an error line unless blocks are off (cap 1).
    ZEFA::Ptr<ItemList> combineItem(const ZEFA::Ptr<IItem>& item, ItemPosition first, ItemPosition last,
                                    const uint32_t& count) override;
    ZEFA::Ptr<ItemList> combine(const ZEFA::Ptr<ItemList>& list) override;
    // The settings go into the copy; a new copy also takes the packer, but no logger.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    uint32_t max_iter = 4294967295u;

    ZEFA_STORAGE(BlockCombinerUM, BlockCombinerM)
    ZEFA_ATTR(uint32_t, max_iter, max_iter)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX

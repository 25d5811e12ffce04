#pragma once
// The uniform combiner ("BlockCombinerU"): blocks of one item alone, the item repeated along X, Y and
// Z, or for an upright round item rows nestled against each other in equal layers.

#include "engine/algorithms/combiners/BlockCombinerImpl.h"

namespace ZEFA::KBX {

class EquivalentIndex;

class BlockCombinerU : public virtual BlockCombinerImpl {
public:
    BlockCombinerU() = default;

    std::string typeId() const override { return "BlockCombinerU"; }
    // The uniform blocks of one item; the range and count are not used.
    ZEFA::Ptr<ItemList> combineItem(const ZEFA::Ptr<IItem>& item, ItemPosition first, ItemPosition last,
                                    const uint32_t& count) override;
    // The blocks of every entry of the list, entry by entry, while the run's limits hold.
    ZEFA::Ptr<ItemList> combine(const ZEFA::Ptr<ItemList>& list) override;
    // Row blocks of an upright round item (kind 1); empty for anything else, and for a round item whose
    // height may not stand upright (its turn rules or its bottom faces).
    virtual ZEFA::Ptr<ItemList> combineButtRows(IItem3d* item);
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA_STORAGE(BlockCombinerU, BlockCombinerImpl)
    ZEFA_STORAGE_END

private:
    // What one search for one item keeps at hand.
    struct Search;
    void stageX(Search& search);
    bool stageY(Search& search, uint32_t nx);
    bool stageZ(Search& search, uint32_t nx, uint32_t ny, uint32_t firstZ);
    // Builds, screens and keeps one candidate; true when the run's limits then stop the search.
    bool uniformCandidate(Search& search, uint32_t nx, uint32_t ny, uint32_t nz);

    struct ButtSearch;
    void buttRowCounts(ButtSearch& search, uint32_t j);
    bool buttHeights(ButtSearch& search, uint32_t j, uint32_t i, uint32_t firstK);
    bool buttCandidate(ButtSearch& search, uint32_t j, uint32_t i, uint32_t k, uint32_t shift);
};

} // namespace ZEFA::KBX

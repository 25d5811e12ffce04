#pragma once
// The multi combiner ("BlockCombinerM"): blocks of two parts, each an item or an earlier block, the
// second stacked on the first in every admissible pair of stands and turns, grown iteration by
// iteration from a list.
//
// The multi warp is the packer's size limit: the packer overwrites "max_multi_warp" at the start of
// every task it packs, so a stored value holds only until then.

#include "engine/algorithms/combiners/BlockCombinerImpl.h"
#include "engine/algorithms/combiners/StackPart.h"
#include "engine/model/geometry/Crank3d.h"

#include <vector>

namespace ZEFA::KBX {

class EquivalentIndex;

class BlockCombinerM : public virtual BlockCombinerImpl, public virtual Crank3d {
public:
    BlockCombinerM() = default;

    std::string typeId() const override { return "BlockCombinerM"; }
    // Iterations of the list combining; 0 none.
    virtual uint32_t maxMultiIter() const { return max_multi_iter; }
    virtual BlockCombinerM& setMaxMultiIter(const uint32_t& n);
    uint32_t maxMultiWarp() const override { return max_multi_warp; }
    IBlockCombiner& setMaxMultiWarp(const uint32_t& warp) override;

    // Blocks of `item` as the lower part with each entry of [first, last) (`count` entries) on it.
    ZEFA::Ptr<ItemList> combineItem(const ZEFA::Ptr<IItem>& item, ItemPosition first, ItemPosition last,
                                    const uint32_t& count) override;
    // Blocks of each entry of the first list with the whole second list.
    virtual ZEFA::Ptr<ItemList> combineLists(const ZEFA::Ptr<ItemList>& lower,
                                             const ZEFA::Ptr<ItemList>& upper);
    // Multi blocks of a list, grown in iterations; the list's own entries are not in the result.
    ZEFA::Ptr<ItemList> combine(const ZEFA::Ptr<ItemList>& list) override;
    // Blocks of each entry of the list with the entries after it.
    virtual ZEFA::Ptr<ItemList> combineWithin(const ZEFA::Ptr<ItemList>& list);
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // Folds the source's entries into the target: a block equivalent to a target entry replaces it when
    // it holds fewer base items and is dropped otherwise; the rest is appended. Returns how many blocks
    // were appended.
    uint32_t mergeBlocks(ZEFA::Ptr<ItemList>& target, const ZEFA::Ptr<ItemList>& source) const;
    // Stacking `upper` turned by `upperCode` on `lower` turned by `lowerCode` gives nothing that uniform
    // blocks do not give: the touching faces belong to one item.
    bool isRedundantStack(const ZEFA::Ptr<IItem3d>& lower, uint16_t lowerCode,
                          const ZEFA::Ptr<IItem3d>& upper, uint16_t upperCode) const;
    // The item that forms that face of `item` (faces 2k and 2k + 1 end axis k).
    static ZEFA::Ptr<IItem3d> facePart(const ZEFA::Ptr<IItem3d>& item, uint16_t face);

    uint32_t max_multi_iter = 4294967295u;
    uint32_t max_multi_warp = 0;

    ZEFA_STORAGE(BlockCombinerM, BlockCombinerImpl)
    ZEFA_ATTR(uint32_t, max_multi_iter, max_multi_iter)
    ZEFA_ATTR(uint32_t, max_multi_warp, max_multi_warp)
    ZEFA_STORAGE_END

protected:
    // Puts the settings into `copy`; see BlockCombinerImpl::copyLimitsInto.
    void copySettingsInto(BlockCombinerM& copy, bool fresh) const;

private:
    using PartPosition = std::vector<StackPart>::iterator;

    // The merge into a list whose index is kept by the caller.
    uint32_t mergeIndexed(ItemList& target, EquivalentIndex& index, const ItemList& source,
                          const PackAlgParam& alg) const;
    // combineItem on parts already read: `lower` with each part of [first, last) (`count` parts).
    ZEFA::Ptr<ItemList> combineParts(StackPart& lower, PartPosition first, PartPosition last, uint32_t count);
    // Every admissible block of the pair, one per equivalence class, appended to `pairs`, which starts
    // empty.
    void stackPair(StackPart& lower, StackPart& upper, ItemList& pairs, const PackAlgParam& alg);
    // The horizontal sides of the two parts agree within the warp (exactly with a warp of 0).
    bool footprintFits(uint32_t lowerX, uint32_t lowerY, uint32_t upperX, uint32_t upperY) const {
        if (max_multi_warp == 0)
            return lowerX == upperX && lowerY == upperY;
        const uint64_t w = max_multi_warp;
        return lowerX <= upperX + w && upperX <= lowerX + w && lowerY <= upperY + w && upperY <= lowerY + w;
    }
};

} // namespace ZEFA::KBX

#pragma once
// Interface of a block combiner: turns an item list into a list of blocks within its limits of side
// and mass. The vehicles widen these limits to their own size before a combination.
//
// The packer's size limit is the multi warp: before every task it packs, the packer writes its own size
// tolerance there, so a stored "max_multi_warp" holds only until the next task pack.

#include "framework/method/tITranslator.h"

#include <cstdint>
#include <list>

namespace ZEFA::KBX {

class IItem;
class ItemList;
class IKubrix;

class IBlockCombiner : public virtual ZEFA::tITranslator<ItemList> {
public:
    using ItemPosition = std::list<ZEFA::Ptr<IItem>>::const_iterator;

    IBlockCombiner() = default;
    IBlockCombiner(const IBlockCombiner&) = default;
    // Combiners are not assigned to each other.
    IBlockCombiner& operator=(const IBlockCombiner&) = delete;

    // Blocks made in one run: 0 none, above 0 at most this many, below 0 at most minus this many per
    // entry of the input.
    virtual int32_t maxQuantity() const = 0;
    virtual IBlockCombiner& setMaxQuantity(const int32_t& n) = 0;
    // Candidate blocks built in one run; 0 no limit.
    virtual uint32_t maxEnumeration() const = 0;
    virtual IBlockCombiner& setMaxEnumeration(const uint32_t& n) = 0;
    // Limits of a block's longest and middle side and the lower limit of its longest side, mm; 0 none.
    virtual uint32_t maxLongSide() const = 0;
    virtual IBlockCombiner& setMaxLongSide(const uint32_t& side) = 0;
    virtual uint32_t maxMiddleSide() const = 0;
    virtual IBlockCombiner& setMaxMiddleSide(const uint32_t& side) = 0;
    virtual uint32_t minLongSide() const = 0;
    virtual IBlockCombiner& setMinLongSide(const uint32_t& side) = 0;
    // Limits of a block's mass, kg; 0 none.
    virtual double maxMass() const = 0;
    virtual IBlockCombiner& setMaxMass(const double& mass) = 0;
    virtual double minMass() const = 0;
    virtual IBlockCombiner& setMinMass(const double& mass) = 0;
    // Clears the side, mass and item-cap limits; the stored limits stay.
    virtual void resetLimits() = 0;
    // Largest difference, mm, between the horizontal sides of the two parts of a multi block (0: equal
    // sides only); only the multi combiners give it a meaning. The packer's size limit.
    virtual uint32_t maxMultiWarp() const { return 0; }
    virtual IBlockCombiner& setMaxMultiWarp(const uint32_t&) { return *this; }
    // Items in one block; 0 none, 1 no blocks at all.
    virtual uint32_t itemCap() const { return 0; }
    virtual IBlockCombiner& setItemCap(const uint32_t&) { return *this; }
    // The packer whose options the item questions take; not owned, and held by a handle elsewhere while
    // it combines (the questions take it through a handle of their own). Null: every property counts.
    virtual void setContext(IKubrix* packer) = 0;
    // Blocks of one item with the entries of a range (`count` entries long) of another list.
    virtual ZEFA::Ptr<ItemList> combineItem(const ZEFA::Ptr<IItem>& item, ItemPosition first,
                                            ItemPosition last, const uint32_t& count) = 0;
    // Blocks of the items of a list, as a new list.
    virtual ZEFA::Ptr<ItemList> combine(const ZEFA::Ptr<ItemList>& list) = 0;
    // The same as combine (defined beside the item list).
    ZEFA::Ptr<ItemList> translate(const ZEFA::Ptr<ItemList>& list) override;
};

} // namespace ZEFA::KBX

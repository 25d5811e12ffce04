#pragma once
// Routines the block classes share: the part lists and item list of a block of one repeated item,
// the part list of a two-item block, and contents scaled by a block's piece count.

#include "engine/model/items/IItem.h"

#include <cstdint>

namespace ZEFA::KBX {

// The largest piece count a block can hold.
inline constexpr uint64_t blockCountLimit = 0xFFFFFFFFu;

class ItemList;

// Product that stops at the largest count instead of wrapping.
uint32_t saturatedProduct(uint32_t a, uint32_t b);
// The two handles hold the same item object.
bool isSameItem(const ZEFA::Ptr<IItem>& a, const IItem* b);

// The item once, or the elementary items of an item that is itself a block; nothing for no item.
void fillOneItemList(const ZEFA::Ptr<IItem3d>& item, ItemList& list);
// [item].
ZEFA::Ptr<ItemList> oneItemParts(const ZEFA::Ptr<IItem3d>& item);
// [item, then the item's own allParts when it is a block]; nothing is removed.
ZEFA::Ptr<ItemList> oneItemAllParts(const ZEFA::Ptr<IItem3d>& item);
// [first, second, first's allParts, second's allParts] with every later entry of an object already
// listed removed.
ZEFA::Ptr<ItemList> twoItemAllParts(const ZEFA::Ptr<IItem3d>& first, const ZEFA::Ptr<IItem3d>& second);

// Puts a stored item reference into a block's item slot: empty clears it, a 3D item is taken, any
// other object is refused (false) and the slot kept.
bool setItemSlot(ZEFA::Ptr<IItem3d>& slot, const ZEFA::Ptr<ZEFA::Root>& ref);

// Adds the item's own contents (factor 1) with every count times `multiple`.
void addScaledContents(const IItem& item, ItemQMap& map, uint32_t multiple);
void addScaledContents(const IItem& item, ItemQList& list, uint32_t multiple);

} // namespace ZEFA::KBX

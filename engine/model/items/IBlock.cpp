/*
 * Derives a block's counts, smallest side and equivalence from what the concrete block reports
 * through addToItemQMap and fillItemList.
 */
#include "engine/model/items/IBlock.h"

#include "engine/model/items/ItemList.h"

namespace ZEFA::KBX {

uint32_t IBlock::pieceCount() const {
    uint32_t sum = 0;
    for (const auto& entry : itemQMap())
        sum += entry.second;
    return sum;
}

// Builds a new list on each call, as minSide does, so keep the result when it is needed
// repeatedly.
uint32_t IBlock::elementCount() const {
    return static_cast<uint32_t>(itemList()->size());
}

uint32_t IBlock::minSide() const {
    return itemList()->minItemSide();
}

bool IBlock::isEquivalent(const ZEFA::Ptr<IItem>& other, const PackAlgParam& alg) const {
    if (!other)
        return false;
    const ItemQMap theirs = other->itemQMap();
    const ItemQMap mine = itemQMap();
    if (theirs.size() != mine.size())
        return false;
    // The maps are walked in step; the size check above keeps b from running past its end.
    for (auto a = mine.begin(), b = theirs.begin(); a != mine.end(); ++a, ++b)
        if (a->first != b->first || a->second != b->second)
            return false;
    return true;
}

ZEFA::Ptr<ItemList> IBlock::itemList() const {
    ZEFA::Ptr<ItemList> list(new ItemList);
    fillItemList(*list);
    return list;
}

bool IBlock3d::isEquivalent(const ZEFA::Ptr<IItem>& other, const PackAlgParam& alg) const {
    // Shapes are compared only once the contents match.
    return IBlock::isEquivalent(other, alg) && IItem3d::isEquivalent(other, alg);
}

} // namespace ZEFA::KBX

#pragma once
// The answers of an item packed whole as one piece: it counts itself, once per piece, and has no
// parts of its own.

#include "engine/model/items/IItem.h"

namespace ZEFA::KBX {

class ElementaryItem : public virtual IItem {
public:
    bool isElementary() const override { return true; }
    uint32_t pieceCount() const override { return 1; }
    uint32_t elementCount() const override { return 1; }
    uint32_t baseItemCount() const override { return 1; }
    uint32_t minSide() const override { return IBox::minSide(); }
    // Adds `factor` to the item's own count, whatever the count was.
    void addToItemQMap(ItemQMap& map, const uint32_t& factor) const override { map[selfHandle()] += factor; }
    void addToItemQList(ItemQList& list, const uint32_t& factor) const override {
        ItemQList::add(list, selfHandle(), factor);
    }
};

} // namespace ZEFA::KBX

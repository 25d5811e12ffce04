#pragma once
// Cache over a block class B: the block's sides, mass, contents and counts, computed by B once per
// refresh and then answered from memory, and its stacking answers as they are first asked. Nothing
// invalidates it: whoever changes the block's stored values refreshes it. Nothing of it is stored.

#include "engine/model/blocks/BlockParts.h"
#include "engine/model/items/IBlock.h"
#include "engine/model/items/ItemList.h"

namespace ZEFA::KBX {

template <class B> class tBlock3dCache : public virtual B {
public:
    tBlock3dCache() : items(new ItemList) {}
    tBlock3dCache(const tBlock3dCache&) = delete;
    tBlock3dCache& operator=(const tBlock3dCache&) = delete;

    // Recomputes every cached value from B; answers B's own after-read check.
    virtual bool refresh() {
        const bool valid = B::initStorage();
        for (uint16_t axis = 0; axis < 3; ++axis)
            sides[axis] = B::size(axis);
        cachedMass = B::mass();
        items->clear();
        B::fillItemList(*items);
        contents.clear();
        B::addToItemQMap(contents, 1);
        contentList.clear();
        B::addToItemQList(contentList, 1);
        cachedPieces = 0;
        for (const auto& entry : this->itemQMap())
            cachedPieces += entry.second;
        cachedElements = static_cast<uint32_t>(items->size());
        cachedMinSide = items->minItemSide();
        stacking.clear();
        return valid;
    }
    bool initStorage() override { return refresh(); }
    double mass() const override { return cachedMass; }
    uint32_t size(const uint16_t& axis) const override { return axis < 3 ? sides[axis] : 0; }
    void addToItemQMap(ItemQMap& map, const uint32_t& factor) const override {
        for (const auto& [item, count] : contents)
            map[item] += saturatedProduct(count, factor);
    }
    void addToItemQList(ItemQList& list, const uint32_t& factor) const override {
        for (const ItemQPair& pair : contentList)
            ItemQList::add(list, pair.first, saturatedProduct(pair.second, factor));
    }
    // The elementary items as at the last refresh, without walking the parts again.
    void fillItemList(ItemList& list) const override {
        list.insert(list.end(), items->begin(), items->end());
    }
    uint32_t pieceCount() const override { return cachedPieces; }
    uint32_t elementCount() const override { return cachedElements; }
    uint32_t minSide() const override { return cachedMinSide; }
    BlockStackingAnswers* stackingAnswers() const override { return &stacking; }

    // The elementary items as at the last refresh.
    const ItemList& cachedItems() const { return *items; }

private:
    uint32_t sides[3] = {0, 0, 0};
    double cachedMass = 0.0;
    ItemQMap contents;
    ItemQList contentList;
    ZEFA::Ptr<ItemList> items;
    uint32_t cachedPieces = 0;
    uint32_t cachedElements = 0;
    uint32_t cachedMinSide = 0;
    mutable BlockStackingAnswers stacking;
};

// The cache over a block of pieces of one item (B a OneItemBlock3d): also its pieces per block, which
// the answers scaled by them ask, counted when first asked after a refresh.
template <class B> class tOneItemBlock3dCache : public virtual tBlock3dCache<B> {
public:
    bool refresh() override {
        piecesKnown = false;
        return tBlock3dCache<B>::refresh();
    }
    void dispose() override {
        B::dispose();
        piecesKnown = false;
    }

protected:
    uint32_t pieces() const override {
        if (!piecesKnown) {
            cachedPieces = B::pieces();
            piecesKnown = true;
        }
        return cachedPieces;
    }

private:
    mutable bool piecesKnown = false;
    mutable uint32_t cachedPieces = 0;
};

} // namespace ZEFA::KBX

#pragma once
// Block interfaces: an item made of other items that is packed as one box. The block model
// implements them.

#include "engine/model/items/IItem.h"

#include <cstdint>
#include <list>
#include <vector>

namespace ZEFA::KBX {

class ItemList;
class IBoxPos;
class IBoxPos3d;

// What a block's own boxes answer of their stacking (the plane-set footing's), by the upright code it
// stands on, the serial of the algorithm asked and the switches the answers read: kept by a block that
// caches its values.
class BlockStackingAnswers {
public:
    struct Answer {
        uint16_t upright = 0;
        uint64_t alg = 0;
        uint8_t switches = 0;
        bool sound = true;
        bool withinLimits = true;
    };
    const Answer* find(uint16_t upright, uint64_t alg, uint8_t switches) const {
        for (const Answer& a : answers)
            if (a.upright == upright && a.alg == alg && a.switches == switches)
                return &a;
        return nullptr;
    }
    void keep(const Answer& answer) { answers.push_back(answer); }
    void clear() { answers.clear(); }

private:
    std::vector<Answer> answers;
};

class IBlock : public virtual IItem {
public:
    int8_t kind() const override { return kindBlock; }
    const IBlock* asBlock() const override { return this; }
    // A block keeps its kind and its quantity.
    bool setKind(const int8_t& kind) override { return false; }
    void setQuantity(const uint32_t& n) override {}
    // A new list of the block's direct component items.
    virtual ZEFA::Ptr<ItemList> parts() const = 0;
    // Appends the block's elementary items to the list.
    virtual void fillItemList(ItemList& list) const = 0;
    // A new list of the component items of every level.
    virtual ZEFA::Ptr<ItemList> allParts() const = 0;
    // Pieces of that elementary item inside the block.
    virtual uint32_t countOf(const ZEFA::Ptr<IItem>& element) const = 0;
    // Elementary pieces, counted through the block hierarchy.
    virtual uint32_t elementaryCount() const = 0;
    // The block's kept stacking answers, or null for a block that keeps none.
    virtual BlockStackingAnswers* stackingAnswers() const { return nullptr; }
    // Its own counts make no piece (a count of 0), as against a block of more pieces than are counted.
    virtual bool holdsNoPiece() const { return false; }
    bool isElementary() const override { return false; }
    // Sum of the counts of the block's own item map.
    uint32_t pieceCount() const override;
    // Entries of the block's item list.
    uint32_t elementCount() const override;
    // Smallest side of the block's elementary items.
    uint32_t minSide() const override;
    virtual uint32_t countAlong(const ZEFA::Ptr<IItem>& element, const uint16_t& axis) const = 0;
    virtual uint32_t fragilityOf(const ZEFA::Ptr<IItem>& element, const uint16_t& axis,
                                 const PackAlgParam& alg) const = 0;
    // Same item objects with the same counts.
    bool isEquivalent(const ZEFA::Ptr<IItem>& other, const PackAlgParam& alg) const override;

    // A new list filled by fillItemList.
    ZEFA::Ptr<ItemList> itemList() const;
};

class IBlock3d : public virtual IBlock, public virtual IItem3d {
public:
    const IBlock3d* asBlock3d() const override { return this; }
    // Same contents and, then, geometrically equivalent.
    bool isEquivalent(const ZEFA::Ptr<IItem>& other, const PackAlgParam& alg) const override;
    // Appends the box positions the placed block stands for at the given mode (0-5); returns how many.
    virtual uint32_t expandPosition(std::list<ZEFA::Ptr<IBoxPos>>& list, const ZEFA::Ptr<IBoxPos3d>& placed,
                                    int32_t mode) const = 0;
};

// The item as a block, or null (also for no item).
inline const IBlock* blockOf(const IItem* item) {
    return item ? item->asBlock() : nullptr;
}
inline const IBlock3d* block3dOf(const IItem* item) {
    return item ? item->asBlock3d() : nullptr;
}

} // namespace ZEFA::KBX

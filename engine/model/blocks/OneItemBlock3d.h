#pragma once
// What the blocks made of pieces of one item have in common: the item slot, and every answer that
// passes on or scales the item's own by the number of pieces. A block class supplies its layout: the
// piece count, the sides, the loads and the placing of its pieces.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/items/IBlock.h"
#include "framework/storage/IStorage.h"

namespace ZEFA::KBX {

class OneItemBlock3d : public virtual IBlock3d, public virtual ZEFA::IStorage {
public:
    OneItemBlock3d() = default;
    OneItemBlock3d(const OneItemBlock3d&) = delete;
    OneItemBlock3d& operator=(const OneItemBlock3d&) = delete;
    explicit OneItemBlock3d(const ZEFA::Ptr<IItem3d>& item) : item_value(item) {}

    // False for a block with an item that makes no layout.
    bool initStorage() override { return !item_value || usable(); }
    ZEFA::Ptr<IItem3d> item() const { return item_value; }

    void setName(const std::string& name) override {}
    double mass() const override;
    uint32_t quantity() const override;
    double fillRatio() const override;
    double price(const PackAlgParam& alg) const override;
    // Takes k blocks' worth of pieces from the item.
    void takeQuantity(const uint32_t& k) override;
    uint32_t color() const override;
    // Colours the shared item, for every holder.
    void setColor(const uint32_t& color) override;
    Point3d massCenter() const override;
    uint32_t fragilityOf(const ZEFA::Ptr<IItem>& element, const uint16_t& axis,
                         const PackAlgParam& alg) const override;
    uint32_t order(const PackAlgParam& alg) const override;
    void addOrder(int32_t delta) override {}
    uint32_t group(const PackAlgParam& alg) const override { return 0; }
    using IItemType::freezable;
    int32_t freezable(const PackAlgParam& alg) const override;
    uint32_t packLevel(const PackAlgParam& alg) const override;
    uint32_t only4bottom(const PackAlgParam& alg) const override;
    ZEFA::Ptr<ItemList> parts() const override;
    void fillItemList(ItemList& list) const override;
    void addToItemQMap(ItemQMap& map, const uint32_t& factor) const override;
    void addToItemQList(ItemQList& list, const uint32_t& factor) const override;
    ZEFA::Ptr<ItemList> allParts() const override;
    uint32_t countOf(const ZEFA::Ptr<IItem>& element) const override;
    uint32_t elementaryCount() const override;
    uint32_t baseItemCount() const override;
    uint32_t pieceCount() const override;
    // Cuts the placed block along a world axis; returns how many positions were appended. A block that
    // cannot be divided that way (an empty one, a world axis above 2) is appended whole: answer 1.
    virtual uint32_t split(BoxPosList& out, ZEFA::Ptr<IBoxPos3d> pos, uint16_t axis) const = 0;
    // Levels: 0 the pieces; 1 the innermost blocks whole; 2 the elementary items; 3 to 5 the innermost
    // blocks cut along X, Y or Z. A negative level counts as one above 5. An empty block with an item
    // has no pieces but is kept whole at levels 1 and 3 to 5.
    uint32_t expandPosition(BoxPosList& list, const ZEFA::Ptr<IBoxPos3d>& placed,
                            int32_t mode) const override;
    void dispose() override { item_value = nullptr; }

    ZEFA::Ptr<ZEFA::Root> storedItem() const { return ZEFA::Ptr<ZEFA::Root>(item_value.get()); }
    // Empty clears the item; an object that is no 3D item is refused.
    bool setStoredItem(const ZEFA::Ptr<ZEFA::Root>& ref);

    ZEFA::Ptr<IItem3d> item_value;

    // Pieces of the item per block; 0 for an empty block. The block's quantity is the item's divided by
    // it.
    uint32_t piecesPerBlock() const { return pieces(); }

protected:
    // Pieces per block; 0 for an empty block.
    virtual uint32_t pieces() const = 0;
    // The item, when the block is not empty.
    const IItem3d* usable() const { return pieces() ? item_value.get() : nullptr; }
    // The positions of the pieces of the placed block; returns how many.
    virtual uint32_t layPieces(BoxPosList& list, const ZEFA::Ptr<IBoxPos3d>& placed) const = 0;
};

} // namespace ZEFA::KBX

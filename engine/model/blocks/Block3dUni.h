#pragma once
// The uniform block ("Block3dUni"): a0 x a1 x a2 pieces of one item standing side by side along the
// block's axes, every piece in the item's own orientation. Answers every item question from its item
// and the three amounts. A block without an item, or with an amount of 0, is empty: no sides, mass,
// pieces or positions.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/interfaces/IBlock.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

class Block3dUni : public virtual IBlock3d, public virtual ZEFA::IStorage {
public:
    Block3dUni() = default;
    Block3dUni(const Block3dUni&) = delete;
    Block3dUni& operator=(const Block3dUni&) = delete;
    Block3dUni(const ZEFA::Ptr<IItem3d>& item, uint32_t a0, uint32_t a1, uint32_t a2);

    std::string typeId() const override { return "Block3dUni"; }
    // False for a block with an item whose amounts are 0 or too large to count.
    bool initStorage() override;
    ZEFA::Ptr<IItem3d> item() const { return item_value; }

    std::string name() const override;
    void setName(const std::string& name) override {}
    double mass() const override;
    uint32_t quantity() const override;
    double fillRatio() const override;
    double price(const PackAlgParam& alg) const override;
    // Takes k blocks' worth of pieces from the item.
    void takeQuantity(const uint32_t& k) override;
    uint32_t color() const override;
    void setColor(const uint32_t& color) override;
    Point3d massCenter() const override;
    double pressPerArea(const uint16_t& face, const PackAlgParam& alg) const override;
    bool isBottomFace(const uint16_t& face, const PackAlgParam& alg) const override;
    uint16_t dirRestrict(const uint16_t& axis, const PackAlgParam& alg) const override;
    uint32_t fragility(const uint16_t& axis, const PackAlgParam& alg) const override;
    uint32_t countAlong(const ZEFA::Ptr<IItem>& element, const uint16_t& axis) const override;
    uint32_t fragilityOf(const ZEFA::Ptr<IItem>& element, const uint16_t& axis,
                         const PackAlgParam& alg) const override;
    uint32_t order(const PackAlgParam& alg) const override;
    void addOrder(int32_t delta) override {}
    uint32_t group(const PackAlgParam& alg) const override { return 0; }
    using IItemType::freezable;
    int32_t freezable(const PackAlgParam& alg) const override;
    uint32_t packLevel(const PackAlgParam& alg) const override;
    uint32_t only4bottom(const PackAlgParam& alg) const override;
    uint32_t size(const uint16_t& axis) const override;
    ZEFA::Ptr<ItemList> parts() const override;
    void fillItemList(ItemList& list) const override;
    void addToItemQMap(ItemQMap& map, const uint32_t& factor) const override;
    void addToItemQList(ItemQList& list, const uint32_t& factor) const override;
    ZEFA::Ptr<ItemList> allParts() const override;
    uint32_t countOf(const ZEFA::Ptr<IItem>& element) const override;
    uint32_t elementaryCount() const override;
    uint32_t baseItemCount() const override;
    // Cuts the placed block into slices one piece thick along a world axis; returns how many positions
    // were appended (the placed block itself when it is one piece thick there).
    virtual uint32_t split(BoxPosList& out, ZEFA::Ptr<IBoxPos3d> pos, uint16_t axis) const;
    uint32_t expandPosition(BoxPosList& list, const ZEFA::Ptr<IBoxPos3d>& placed,
                            int32_t mode) const override;
    uint32_t pieceCount() const override;
    void dispose() override { item_value = nullptr; }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA::Ptr<ZEFA::Root> storedItem() const { return ZEFA::Ptr<ZEFA::Root>(item_value.get()); }
    // Empty clears the item; an object that is no 3D item is refused.
    bool setStoredItem(const ZEFA::Ptr<ZEFA::Root>& ref);

    ZEFA::Ptr<IItem3d> item_value;
    // Pieces along X, Y, Z.
    uint32_t amount_value[3] = {0, 0, 0};

    ZEFA_STORAGE(Block3dUni, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, item_value, storedItem, setStoredItem)
    ZEFA_ARRAY(uint32_t, amount_value, amount_value)
    ZEFA_STORAGE_END

protected:
    // Pieces per block; 0 for an empty block.
    uint32_t pieces() const;
    // Puts this block's item (copied through the map) and amounts into `copy`.
    void copyInto(Block3dUni& copy, ZEFA::CloneMap* map) const;

private:
    // The item, when the block has one and every amount and side can be counted.
    const IItem3d* usable() const;
    // The positions of the pieces of the placed block.
    uint32_t layPieces(BoxPosList& list, const ZEFA::Ptr<IBoxPos3d>& placed) const;
};

} // namespace ZEFA::KBX

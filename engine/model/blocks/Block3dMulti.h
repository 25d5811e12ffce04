#pragma once
// The two-item block ("Block3dMulti"): two items, each turned by its own orientation code, one after
// the other along the block's axis 0 (the stacking axis). Either part may itself be a block. A block
// that lacks a part is empty: no sides, mass, contents or positions.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/items/IBlock.h"
#include "framework/storage/StorageBindings.h"

#include <array>

namespace ZEFA::KBX {

class Block3dMulti : public virtual IBlock3d, public virtual ZEFA::IStorage {
public:
    Block3dMulti() = default;
    Block3dMulti(const Block3dMulti&) = delete;
    Block3dMulti& operator=(const Block3dMulti&) = delete;
    Block3dMulti(const ZEFA::Ptr<IItem3d>& part1, uint16_t crank1, const ZEFA::Ptr<IItem3d>& part2,
                 uint16_t crank2);

    std::string typeId() const override { return "Block3dMulti"; }
    bool initStorage() override { return true; }
    // World code of a part that lies in the block with `part` while the block lies with `block`.
    virtual uint16_t composeCrank(const uint16_t& block, const uint16_t& part) const;

    std::string name() const override;
    void setName(const std::string& name) override {}
    double mass() const override;
    // Whole blocks the stock of the elementary items allows.
    uint32_t quantity() const override;
    // The quantity of a block of these two parts, whatever their turns: its contents are theirs.
    static uint32_t stackQuantity(const IItem3d& part1, const IItem3d& part2);
    double fillRatio() const override;
    double price(const PackAlgParam& alg) const override;
    // Part 1, then part 2, takes n.
    void takeQuantity(const uint32_t& n) override;
    // The channel-wise mean of the parts' colours.
    uint32_t color() const override;
    void setColor(const uint32_t& color) override {}
    uint16_t dirRestrict(const uint16_t& axis, const PackAlgParam& alg) const override;
    uint32_t fragility(const uint16_t& axis, const PackAlgParam& alg) const override;
    uint32_t countAlong(const ZEFA::Ptr<IItem>& element, const uint16_t& axis) const override;
    uint32_t fragilityOf(const ZEFA::Ptr<IItem>& element, const uint16_t& axis,
                         const PackAlgParam& alg) const override;
    Point3d massCenter() const override;
    // The parts' centres where expandPosition lays them, each weighed by its mass.
    Point3d placedMassCentre(uint16_t crank, const Point3l& origin) const override;
    double pressPerArea(const uint16_t& face, const PackAlgParam& alg) const override;
    bool isBottomFace(const uint16_t& face, const PackAlgParam& alg) const override;
    uint32_t order(const PackAlgParam& alg) const override;
    void addOrder(int32_t delta) override {}
    uint32_t group(const PackAlgParam& alg) const override { return 0; }
    using IItemType::freezable;
    int32_t freezable(const PackAlgParam& alg) const override;
    uint32_t packLevel(const PackAlgParam& alg) const override;
    uint32_t only4bottom(const PackAlgParam& alg) const override;
    uint32_t size(const uint16_t& axis) const override;
    ZEFA::Ptr<ItemList> parts() const override;
    // Each distinct elementary item object once, in creation order.
    void fillItemList(ItemList& list) const override;
    void addToItemQMap(ItemQMap& map, const uint32_t& factor) const override;
    void addToItemQList(ItemQList& list, const uint32_t& factor) const override;
    ZEFA::Ptr<ItemList> allParts() const override;
    uint32_t countOf(const ZEFA::Ptr<IItem>& element) const override;
    uint32_t elementaryCount() const override;
    uint32_t baseItemCount() const override;
    // Every level but 0 hands each part that is a block on at the same level.
    uint32_t expandPosition(BoxPosList& list, const ZEFA::Ptr<IBoxPos3d>& placed,
                            int32_t mode) const override;
    uint32_t pieceCount() const override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    void dispose() override;

    ZEFA::Ptr<ZEFA::Root> storedItem1() const { return ZEFA::Ptr<ZEFA::Root>(item_value1.get()); }
    ZEFA::Ptr<ZEFA::Root> storedItem2() const { return ZEFA::Ptr<ZEFA::Root>(item_value2.get()); }
    // Empty clears the part; an object that is no 3D item is refused.
    bool setStoredItem1(const ZEFA::Ptr<ZEFA::Root>& ref);
    bool setStoredItem2(const ZEFA::Ptr<ZEFA::Root>& ref);

    ZEFA::Ptr<IItem3d> item_value1;
    // Orientation of part 1 inside the block; 24 and up stand for none.
    uint16_t crank_value1 = 24;
    ZEFA::Ptr<IItem3d> item_value2;
    uint16_t crank_value2 = 24;

    ZEFA_STORAGE(Block3dMulti, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, item_value1, storedItem1, setStoredItem1)
    ZEFA_ATTR(uint16_t, crank_value1, crank_value1)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, item_value2, storedItem2, setStoredItem2)
    ZEFA_ATTR(uint16_t, crank_value2, crank_value2)
    ZEFA_STORAGE_END

protected:
    // Puts this block's parts (copied through the map) and codes into `copy`.
    void copyInto(Block3dMulti& copy, ZEFA::CloneMap* map) const;

private:
    // Both parts are set.
    bool complete() const { return item_value1 && item_value2; }
    // A part as the placed block lays it: its item, world code and origin.
    struct PlacedPart {
        const ZEFA::Ptr<IItem3d>* item;
        uint16_t crank;
        Point3l origin;
    };
    // The leading part and the one after it along the stacking axis, for a complete block placed with
    // the code at the origin.
    std::array<PlacedPart, 2> placedParts(uint16_t crank, const Point3l& origin) const;
};

} // namespace ZEFA::KBX

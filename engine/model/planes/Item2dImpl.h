#pragma once
// The flat item ("Item2dImpl"): an item type of two sides, a quantity and a colour. The packing makes
// them as probe rectangles and squares; they can be stored but are not made by name.

#include "engine/model/items/ElementaryItem.h"
#include "engine/model/items/IItem.h"
#include "engine/model/items/ItemType.h"

namespace ZEFA::KBX {

class Item2dImpl : public virtual IItem2d,
                   public virtual ZEFA::IStorage,
                   public virtual ItemType,
                   public virtual ElementaryItem {
public:
    Item2dImpl();
    // Side 0 along X, side 1 along Y; side 2 stays in the type but is not stored.
    Item2dImpl(const std::string& name, uint32_t side0, uint32_t side1, uint32_t side2, double mass);

    std::string typeId() const override { return "Item2dImpl"; }
    // Two axes: the item type's arrays are stored for two as well.
    uint16_t dim() const override { return 2; }
    uint32_t size(const uint16_t& axis) const override { return ItemType::size(axis); }
    uint32_t quantity() const override { return quantity_value; }
    void setQuantity(const uint32_t& n) override { quantity_value = n; }
    void takeQuantity(const uint32_t& n) override {
        quantity_value = n > quantity_value ? 0 : quantity_value - n;
    }
    uint32_t color() const override { return color_value; }
    void setColor(const uint32_t& color) override { color_value = color; }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    uint32_t quantity_value = 1;
    uint32_t color_value = colorWhite;

    ZEFA_STORAGE(Item2dImpl, ItemType)
    ZEFA_ATTR(uint32_t, quantity_value, quantity_value)
    ZEFA_ATTR(uint32_t, color_value, color_value)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX

#pragma once
// The plain item ("Item3dImpl"): an item type with its own data, a quantity and a colour.

#include "engine/model/items/ElementaryItem.h"
#include "engine/model/items/IItem.h"
#include "engine/model/items/ItemType.h"

namespace ZEFA::KBX {

class Item3dImpl : public virtual IItem3d,
                   public virtual ZEFA::IStorage,
                   public virtual ItemType,
                   public virtual ElementaryItem {
public:
    Item3dImpl();
    Item3dImpl(const std::string& name, uint32_t length, uint32_t width, uint32_t height,
               uint32_t quantity = 1, uint32_t color = colorWhite);
    // The other item's item-type answers, quantity and colour.
    explicit Item3dImpl(const IItem& other);
    Item3dImpl(const Item3dImpl&) = default;
    Item3dImpl& operator=(const Item3dImpl&) = default;

    std::string typeId() const override { return "Item3dImpl"; }
    uint16_t dim() const override { return 3; }
    uint32_t size(const uint16_t& axis) const override { return ItemType::size(axis); }
    uint32_t quantity() const override { return quantity_value; }
    void setQuantity(const uint32_t& n) override { quantity_value = n; }
    void takeQuantity(const uint32_t& n) override {
        quantity_value = n > quantity_value ? 0 : quantity_value - n;
    }
    uint32_t color() const override { return color_value; }
    void setColor(const uint32_t& color) override { color_value = color; }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // A file item without a quantity stands for one piece.
    uint32_t quantity_value = 1;
    uint32_t color_value = colorWhite;

    ZEFA_STORAGE(Item3dImpl, ItemType)
    ZEFA_ATTR(uint32_t, quantity_value, quantity_value)
    ZEFA_ATTR(uint32_t, color_value, color_value)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX

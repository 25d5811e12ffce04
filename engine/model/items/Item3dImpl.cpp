#include "engine/model/items/Item3dImpl.h"

#include "framework/logging/BaseState.h"

namespace ZEFA::KBX {

Item3dImpl::Item3dImpl() = default;

Item3dImpl::Item3dImpl(const std::string& name, uint32_t length, uint32_t width, uint32_t height,
                       uint32_t quantity, uint32_t color)
    : ItemType(name, length, width, height, 0.0), quantity_value(quantity), color_value(color) {}

Item3dImpl::Item3dImpl(const IItem& other)
    : ItemType(static_cast<const IItemType&>(other)), quantity_value(other.quantity()),
      color_value(other.color()) {}

ZEFA::Root* Item3dImpl::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    Item3dImpl* copy = dynamic_cast<Item3dImpl*>(target);
    if (!copy)
        copy = new Item3dImpl;
    ItemType::clone(nullptr, copy); // the item-type part
    copy->quantity_value = quantity_value;
    copy->color_value = color_value;
    ZEFA::copyBaseState(*this, *copy);
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(Item3dImpl)

} // namespace ZEFA::KBX

/*
 * Builds flat items and copies them, into a given target where its type fits, otherwise into a new
 * object.
 */
#include "engine/model/planes/Item2dImpl.h"

#include "framework/genetic/BaseState.h"

namespace ZEFA::KBX {

Item2dImpl::Item2dImpl() = default;

Item2dImpl::Item2dImpl(const std::string& name, uint32_t side0, uint32_t side1, uint32_t side2, double mass)
    : ItemType(name, side0, side1, side2, mass) {}

// Hand-written: the item-type part is assigned whole, its third side (not stored) included.
ZEFA::Root* Item2dImpl::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    Item2dImpl* copy = ZEFA::fastCast<Item2dImpl>(target);
    if (!copy)
        copy = new Item2dImpl;
    // Cloning an item onto itself skips the assignments but is still recorded below.
    if (copy != this) {
        static_cast<ItemType&>(*copy) = static_cast<const ItemType&>(*this);
        // These two are members of this class, not of ItemType, so the assignment above misses
        // them.
        copy->quantity_value = quantity_value;
        copy->color_value = color_value;
        ZEFA::copyBaseState(*this, *copy);
    }
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(Item2dImpl)

} // namespace ZEFA::KBX

#include "engine/model/items/TypedItem.h"

#include "engine/model/items/ItemType.h"
#include "framework/logging/BaseState.h"

namespace ZEFA::KBX {

const IItemType& TypedItem::typeOrNeutral() const {
    static const ItemType neutral;
    if (type_value)
        return *type_value;
    return neutral;
}

void TypedItem::addOrder(int32_t delta) {
    if (type_value)
        type_value->addOrder(delta);
}

bool TypedItem::setTypeRef(const ZEFA::Ptr<ZEFA::Root>& ref) {
    if (!ref) {
        type_value = nullptr;
        return true;
    }
    IItemType* type = dynamic_cast<IItemType*>(ref.get());
    if (!type)
        return false;
    type_value = type;
    return true;
}

void TypedItem::copyTypeInto(TypedItem& copy, ZEFA::CloneMap* map) const {
    copy.type_value = type_value ? ZEFA::cloneAs<IItemType>(type_value.get(), map) : nullptr;
}

ZEFA::Root* TypedItem::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    TypedItem* copy = dynamic_cast<TypedItem*>(target);
    if (!copy)
        return nullptr;
    copyTypeInto(*copy, map);
    ZEFA::copyBaseState(*this, *copy);
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA::Root* Item3dUniv::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    Item3dUniv* copy = dynamic_cast<Item3dUniv*>(target);
    if (!copy)
        copy = new Item3dUniv;
    copy->quantity_value = quantity_value;
    copyTypeInto(*copy, map);
    ZEFA::copyBaseState(*this, *copy);
    ZEFA::recordClone(map, this, copy);
    return copy;
}

double Item3dElem::mass() const {
    if (mass_value != 0.0)
        return mass_value;
    return type_value ? type_value->mass() : mass_value;
}

ZEFA::Root* Item3dElem::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    Item3dElem* copy = dynamic_cast<Item3dElem*>(target);
    if (!copy)
        copy = new Item3dElem;
    copy->name_value = name_value;
    copy->color_value = color_value;
    copy->quantity_value = quantity_value;
    copy->initial_quantity = initial_quantity;
    copy->mass_value = mass_value;
    copyTypeInto(*copy, map);
    ZEFA::copyBaseState(*this, *copy);
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(TypedItem)

ZEFA_STORAGE_DEFINE(Item3dUniv)

ZEFA_STORAGE_DEFINE(Item3dElem)

} // namespace ZEFA::KBX

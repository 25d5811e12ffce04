/*
 * Answers type questions for an item through its shared type, with one default-built type standing
 * in while none is set.
 */
#include "engine/model/items/TypedItem.h"

#include "engine/model/items/ItemType.h"
#include "framework/logging/BaseState.h"
#include "framework/storage/FieldClone.h"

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
    // The cast comes before the assignment, so a refused object leaves the previous type in place.
    IItemType* type = ZEFA::fastCast<IItemType>(ref.get());
    if (!type)
        return false;
    type_value = type;
    return true;
}

double Item3dElem::mass() const {
    // With a type mass of 4.0, an own mass of 2.5 gives 2.5 and an own 0.0 gives 4.0.
    if (mass_value != 0.0)
        return mass_value;
    return type_value ? type_value->mass() : mass_value;
}

ZEFA_STORAGE_DEFINE(TypedItem)
ZEFA_CLONE_DEFINE(TypedItem)

ZEFA_STORAGE_DEFINE(Item3dUniv)
ZEFA_CLONE_DEFINE(Item3dUniv)

ZEFA_STORAGE_DEFINE(Item3dElem)
ZEFA_CLONE_DEFINE(Item3dElem)

} // namespace ZEFA::KBX

/*
 * Constructs plain items and defines their storage and cloning through the framework macros.
 */
#include "engine/model/items/Item3dImpl.h"

#include "framework/logging/BaseState.h"
#include "framework/storage/FieldClone.h"

namespace ZEFA::KBX {

Item3dImpl::Item3dImpl() = default;

Item3dImpl::Item3dImpl(const std::string& name, uint32_t length, uint32_t width, uint32_t height,
                       uint32_t quantity, uint32_t color)
    : ItemType(name, length, width, height, 0.0), quantity_value(quantity), color_value(color) {}

// ItemType is a virtual base, so a class derived from this one must initialise it itself; the
// ItemType initialiser here is then ignored.
Item3dImpl::Item3dImpl(const IItem& other)
    : ItemType(static_cast<const IItemType&>(other)), quantity_value(other.quantity()),
      color_value(other.color()) {}

ZEFA_STORAGE_DEFINE(Item3dImpl)
ZEFA_CLONE_DEFINE(Item3dImpl)

} // namespace ZEFA::KBX

/*
 * Links an item row to its item and, for a group member, writes the group's number, per-set count
 * and kind into the item itself.
 */
#include "ui/grids/items/ItmObject.h"

#include "engine/model/items/GroupCode.h"
#include "engine/model/items/Item3dImpl.h"

#include <algorithm>

using ZEFA::KBX::GroupCode;

ItmObject::ItmObject(ZEFA::Ptr<ZEFA::KBX::IItem3d> item, GrpObject* group)
    : item(std::move(item)), group(group) {
    auto* plain = dynamic_cast<ZEFA::KBX::Item3dImpl*>(this->item.get());
    if (!group || !plain)
        return;
    plain->setGroupLow(static_cast<uint16_t>(group->number));
    // 10 pieces over 3 sets give 3.
    if (group->quantity > 0)
        plain->setGroupHigh(
            static_cast<uint16_t>(std::min<uint32_t>(plain->quantity() / group->quantity, 0xFFFF)));
    plain->setGroupMid(static_cast<uint16_t>(group->kind));
}

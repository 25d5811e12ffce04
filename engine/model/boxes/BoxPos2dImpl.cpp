#include "engine/model/boxes/BoxPos2dImpl.h"

#include "framework/logging/BaseState.h"

namespace ZEFA::KBX {

BoxPos2dImpl::BoxPos2dImpl(const ZEFA::Ptr<IItem2d>& item, uint16_t crank, const Point2l& pos)
    : item_value(item), crank_value(crank), pos_value(pos) {
    initStorage();
}

bool BoxPos2dImpl::setItemRef(const ZEFA::Ptr<ZEFA::Root>& ref) {
    if (!ref) {
        item_value = nullptr;
        return true;
    }
    auto* typed = ZEFA::fastCast<IItem2d>(ref.get());
    if (!typed)
        return false;
    item_value = typed;
    return true;
}

// Hand-written: a position already recorded keeps its first copy in the map.
ZEFA::Root* BoxPos2dImpl::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    ZEFA::Ptr<IItem2d> itemCopy(item_value ? ZEFA::cloneAs<IItem2d>(item_value.get(), used) : nullptr);
    auto* copy = ZEFA::fastCast<BoxPos2dImpl>(target);
    if (copy) {
        copy->item_value = itemCopy;
        copy->crank_value = crank_value;
        copy->pos_value = pos_value;
    } else {
        copy = new BoxPos2dImpl(itemCopy, crank_value, pos_value);
    }
    ZEFA::copyBaseState(*this, *copy);
    copy->initStorage();
    // A position already recorded keeps its first copy: a packed set copies its position without
    // looking in the map.
    if (map)
        map->emplace(this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(BoxPos2dImpl)

} // namespace ZEFA::KBX

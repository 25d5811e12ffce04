#include "engine/model/boxes/BoxPos3dImpl.h"

#include "engine/model/items/IBlock.h"
#include "framework/logging/BaseState.h"

namespace ZEFA::KBX {

BoxPos3dImpl::BoxPos3dImpl(const ZEFA::Ptr<IItem3d>& item, uint16_t crank, const Point3l& pos)
    : item_value(item), crank_value(crank), pos_value(pos) {
    initStorage();
}

void BoxPos3dImpl::setItem(const ZEFA::Ptr<IItem>& item) {
    item_value = ZEFA::ptr_cast<IItem3d>(item);
}

bool BoxPos3dImpl::setItemRef(const ZEFA::Ptr<ZEFA::Root>& ref) {
    if (!ref) {
        item_value = nullptr;
        return true;
    }
    auto* typed = ZEFA::fastCast<IItem3d>(ref.get());
    if (!typed)
        return false;
    item_value = typed;
    return true;
}

BoxPosList BoxPos3dImpl::elements() const {
    BoxPosList list;
    if (const auto* block = block3dOf(item_value.get()))
        block->expandPosition(list, selfHandle(), 0);
    return list;
}

BoxPosList BoxPos3dImpl::leaves() const {
    if (!leafCache.empty())
        return leafCache;
    const BoxPosList parts = elements();
    if (parts.empty()) {
        // A copy, so that the cache never holds the position that holds it.
        leafCache.push_back(ZEFA::Ptr<IBoxPos>(new BoxPos3dImpl(item_value, crank_value, pos_value)));
    } else {
        for (const ZEFA::Ptr<IBoxPos>& part : parts) {
            const ZEFA::Ptr<IItem> partItem = part ? part->item() : ZEFA::Ptr<IItem>();
            if (blockOf(partItem.get()))
                leafCache.splice(leafCache.end(), part->leaves());
            else
                leafCache.push_back(part);
        }
    }
    if (replacements && !replacements->empty()) {
        for (ZEFA::Ptr<IBoxPos>& leaf : leafCache) {
            if (!leaf)
                continue;
            auto found = replacements->find(leaf->corner3d(0).key64());
            // This position replacing itself keeps its copy: the cache must not hold its owner.
            if (found != replacements->end() && found->second != leaf &&
                found->second.get() != static_cast<const IBoxPos*>(this))
                leaf = found->second;
        }
    }
    return leafCache;
}

// Hand-written: a position already recorded keeps its first copy in the map; the caches start empty.
ZEFA::Root* BoxPos3dImpl::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    ZEFA::Ptr<IItem3d> itemCopy(item_value ? ZEFA::cloneAs<IItem3d>(item_value.get(), used) : nullptr);
    auto* copy = ZEFA::fastCast<BoxPos3dImpl>(target);
    if (copy) {
        copy->item_value = itemCopy;
        copy->crank_value = crank_value;
        copy->pos_value = pos_value;
    } else {
        copy = new BoxPos3dImpl(itemCopy, crank_value, pos_value);
    }
    copy->replacements = nullptr;
    copy->leafCache.clear();
    ZEFA::copyBaseState(*this, *copy);
    copy->initStorage();
    // A position already recorded keeps its first copy: a packed set copies its position without
    // looking in the map.
    if (map)
        map->emplace(this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(BoxPos3dImpl)

} // namespace ZEFA::KBX

/*
 * Sorts the items of a list into buckets by kind, length, width, order and group, so a search runs
 * the type comparison within one bucket only.
 */
#include "engine/reports/RestItemIndex.h"

namespace ZEFA::KBX {

RestItemIndex::RestItemIndex(const ItemList& list) {
    buckets_.reserve(list.size());
    // Filling in list order makes the first hit in a bucket the first in the list.
    for (const ZEFA::Ptr<IItem>& entry : list)
        if (entry)
            buckets_[keyOf(*entry)].push_back(entry);
}

ZEFA::Ptr<IItem> RestItemIndex::findSameType(const ZEFA::Ptr<IItem>& item) const {
    if (!item)
        return nullptr;
    auto found = buckets_.find(keyOf(*item));
    if (found == buckets_.end())
        return nullptr;
    const ZEFA::Ptr<IItemType> type(item);
    // Equal keys do not prove equal types, since the height is not in the key.
    for (const ZEFA::Ptr<IItem>& entry : found->second)
        if (entry->isSameType(type))
            return entry;
    return nullptr;
}

RestItemIndex::Key RestItemIndex::keyOf(const IItem& item) {
    const PackAlgParam none;
    return Key{item.kind(), item.size(0), item.size(1), item.order(none), item.group(none)};
}

size_t RestItemIndex::KeyHash::operator()(const Key& key) const noexcept {
    // The cast keeps a negative kind from being sign-extended: -1 enters as 255.
    uint64_t h = static_cast<uint8_t>(key.kind);
    for (uint32_t part : {key.length, key.width, key.order, key.group})
        h = (h ^ part) * 0x100000001B3ull;
    return static_cast<size_t>(h ^ (h >> 32));
}

} // namespace ZEFA::KBX

#pragma once
// The rest items of a task by item type: finds, for an item, the same entry as ItemList::findSameType
// (the first of the type in list order) without comparing it with every entry.

#include "engine/model/items/ItemList.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ZEFA::KBX {

class RestItemIndex {
public:
    // Indexes the entries of the list (held by the caller while the index is used).
    explicit RestItemIndex(const ItemList& list);
    // The first entry of the list that is the same type as the item; empty when there is none.
    ZEFA::Ptr<IItem> findSameType(const ZEFA::Ptr<IItem>& item) const;

private:
    // Answers that isSameType compares for every item: equal types have equal keys.
    struct Key {
        int8_t kind;
        uint32_t length;
        uint32_t width;
        uint32_t order;
        uint32_t group;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept;
    };
    static Key keyOf(const IItem& item);

    // The entries of one key, in list order.
    std::unordered_map<Key, std::vector<ZEFA::Ptr<IItem>>, KeyHash> buckets_;
};

} // namespace ZEFA::KBX

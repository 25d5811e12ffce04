/*
 * Saves and restores quantities, and keeps orders apart when lists are joined or split. A snapshot
 * pairs each item handle with its count, so restoring writes into the shared items as well as the
 * list. Joining clones the other list's items and shifts their orders, whereas splitting hands out
 * the same handles in new lists.
 */
#include "engine/model/items/ItemList.h"
#include "engine/model/items/TypedItem.h"

#include <set>

namespace ZEFA::KBX {

void toItemQList(const ItemList& list, ItemQList& snapshot) {
    snapshot.clear();
    for (const ZEFA::Ptr<IItem>& item : list)
        if (item)
            snapshot.emplace_back(item, item->quantity());
}

ItemQList itemQListOf(const ItemList& list) {
    ItemQList snapshot;
    toItemQList(list, snapshot);
    return snapshot;
}

void copyItemsFrom(ItemList& list, const ItemQList& snapshot) {
    // The list's own entries are reused where they hold the snapshot's items already.
    auto at = list.begin();
    for (const ItemQPair& pair : snapshot) {
        if (!pair.first)
            continue;
        if (at != list.end()) {
            // Overwrites the entry in place: for a list A, B, C and a snapshot A, C, the second
            // entry becomes C and the third is erased below.
            if (*at != pair.first)
                *at = pair.first;
            ++at;
        } else {
            list.push_back(pair.first);
        }
        // The count lives in the item, so if an item has several pairs, the last one decides.
        pair.first->setQuantity(pair.second);
    }
    list.erase(at, list.end());
}

int32_t orderShiftPast(const ItemList* list) {
    // Orders are read with default-built parameters, so no caller's settings influence the shift.
    const PackAlgParam none;
    uint32_t largest = 0;
    if (list)
        for (const ZEFA::Ptr<IItem>& item : *list) {
            if (!item)
                continue;
            const uint32_t order = item->order(none);
            if (order != noOrder && order > largest)
                largest = order;
        }
    // With 7 as the largest order the shift is 8, which lifts an appended order 1 to 9.
    return static_cast<int32_t>(largest + 1);
}

void ItemList::appendWithShiftedOrders(const ZEFA::Ptr<ItemList>& other, ZEFA::CloneMap* map) {
    appendWithOrderShift(other, map, orderShiftPast(this));
}

void ItemList::appendWithOrderShift(const ZEFA::Ptr<ItemList>& other, ZEFA::CloneMap* map, int32_t shift) {
    if (!other)
        return;
    const PackAlgParam none;
    // What carries each copy's order: the shared type of a typed item, else the copy itself. Each
    // carrier is shifted once, however many copies share it.
    std::set<const ZEFA::Root*> shifted;
    auto source = other->begin();
    // Counted up front because `other` may be this very list, which grows with each push_back.
    for (size_t n = other->size(); n > 0; --n, ++source) {
        if (!*source)
            continue;
        ZEFA::Ptr<ZEFA::Root> copy((*source)->clone(map, nullptr));
        ZEFA::Ptr<IItem> item = ZEFA::ptr_cast<IItem>(copy);
        if (!item)
            continue;
        const TypedItem* typed = ZEFA::fastCast<const TypedItem>(item.get());
        const ZEFA::Root* carrier = typed ? static_cast<const ZEFA::Root*>(typed->type().get()) : copy.get();
        // Two copies sharing a type of order 2 with shift 8: the first moves it to 10, and the
        // second finds the carrier in the set and leaves it there, not at 18.
        if (item->order(none) != noOrder && carrier && shifted.insert(carrier).second)
            item->addOrder(shift);
        push_back(item);
    }
}

ItemListOrderMap splitByOrder(ItemList::Container::const_iterator first,
                              ItemList::Container::const_iterator last, const PackAlgParam& alg) {
    ItemListOrderMap lists;
    ZEFA::Ptr<ItemList> unordered(new ItemList);
    for (auto it = first; it != last; ++it) {
        const ZEFA::Ptr<IItem>& item = *it;
        if (!item)
            continue;
        const uint32_t order = item->order(alg);
        if (order == noOrder) {
            unordered->push_back(item);
            continue;
        }
        // Refers to the slot in the map, so the list created below is stored there directly.
        ZEFA::Ptr<ItemList>& list = lists[order];
        if (!list)
            list = ZEFA::Ptr<ItemList>(new ItemList);
        list->push_back(item);
    }
    // Without any ordered item, even for an empty range, the result still has one list, so
    // orderCount is at least 1.
    if (lists.empty()) {
        lists.emplace(noOrder, unordered);
    } else {
        // Added only after the walk, when all orders are known. The lists share these items, so a
        // quantity changed through one list shows in the others.
        for (auto& entry : lists)
            appendItemList(entry.second->container(), unordered);
    }
    return lists;
}

uint32_t ItemList::orderCount(const PackAlgParam& alg) const {
    return static_cast<uint32_t>(splitByOrder(begin(), end(), alg).size());
}

} // namespace ZEFA::KBX

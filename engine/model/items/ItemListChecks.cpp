/*
 * Holds the list's checks and the operations that rearrange it: pricing, the search for groups
 * with mixed orders, extraction by kind, the row order and the turn from remaining to taken
 * counts. The last works against a snapshot of item and count pairs made before a pass. It tries a
 * lock-step walk first and falls back to hash lookups when list and snapshot differ in items or
 * order. Extraction and takenSince change the list in place, and takenSince also rewrites the
 * shared items' quantities.
 */
#include "engine/model/items/ItemList.h"

#include "engine/model/items/GroupCode.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ZEFA::KBX {

double ItemList::totalPrice(const PackAlgParam& alg) const {
    if (switchedOff(alg, swPrice))
        return 0.0;
    // Gathers the pieces per item first, so price is asked once for each key. The keys need no
    // empty test, since only filled entries are added.
    ItemQMap pieces;
    addElementaryToItemQMap(pieces, 1);
    double sum = 0.0;
    for (const auto& [item, count] : pieces)
        sum += item->price(alg) * static_cast<double>(count);
    return sum;
}

std::set<uint16_t> ItemList::mixedOrderGroups(const PackAlgParam& alg) const {
    std::map<uint16_t, uint32_t> orderOfGroup;
    std::set<uint16_t> mixed;
    for (const ZEFA::Ptr<IItem>& item : *this) {
        if (!item)
            continue;
        const uint32_t g = item->group(alg);
        if (g == 0 || GroupCode::kind(g) != 0)
            continue;
        const uint32_t order = item->order(alg);
        // emplace leaves an existing entry alone, so the first order seen stays the group's
        // reference. Comparing with it is enough: orders 4, 4, 7 mark the group at the third item.
        auto [entry, added] = orderOfGroup.emplace(GroupCode::number(g), order);
        if (!added && entry->second != order)
            mixed.insert(entry->first);
    }
    return mixed;
}

bool ItemList::hasMixedOrdersInGroup(const PackAlgParam& alg) const {
    return !mixedOrderGroups(alg).empty();
}

ZEFA::Ptr<IItem> ItemList::findSameType(const ZEFA::Ptr<IItemType>& type) const {
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (item && item->isSameType(type))
            return item;
    return nullptr;
}

ZEFA::Ptr<ItemList> ItemList::extractKind(const int8_t& kind) {
    // With both kinds equal the first test takes every match and the second list stays empty.
    return extractKinds(kind, kind).first;
}

std::pair<ZEFA::Ptr<ItemList>, ZEFA::Ptr<ItemList>> ItemList::extractKinds(int8_t first, int8_t second) {
    std::pair<ZEFA::Ptr<ItemList>, ZEFA::Ptr<ItemList>> taken(new ItemList, new ItemList);
    for (auto it = begin(); it != end();) {
        // The 0 is only a filler for an empty entry; the tests on *it below keep it from matching
        // a wanted kind 0, so empty entries stay in this list.
        const int8_t kind = *it ? (*it)->kind() : 0;
        ItemList* into = nullptr;
        if (*it && kind == first)
            into = taken.first.get();
        else if (*it && kind == second)
            into = taken.second.get();
        if (into) {
            // The handle is copied before erase destroys the entry, and erase supplies the next
            // position, which is why the loop header has no increment.
            into->push_back(*it);
            it = erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

namespace {

// The list holds the snapshot's items in its order, each once (empty entries left aside on both sides).
bool holdsSnapshotOnce(const ItemList& list, const ItemQList& snapshot) {
    std::vector<const IItem*> held;
    held.reserve(snapshot.size());
    auto pair = snapshot.begin();
    const auto skipEmpty = [&] {
        while (pair != snapshot.end() && !pair->first)
            ++pair;
    };
    for (const ZEFA::Ptr<IItem>& item : list) {
        if (!item)
            continue;
        skipEmpty();
        if (pair == snapshot.end() || pair->first != item)
            return false;
        held.push_back(item.get());
        ++pair;
    }
    // Pairs left over mean that items have vanished from the list, and the lock-step walk could
    // not bring them back.
    skipEmpty();
    if (pair != snapshot.end())
        return false;
    // std::less gives a total order even for unrelated pointers; sorting brings repeats together.
    // A list with a repeated item takes the hash path, where the first pair of an item counts.
    std::sort(held.begin(), held.end(), std::less<const IItem*>());
    return std::adjacent_find(held.begin(), held.end()) == held.end();
}

} // namespace

void ItemList::takenSince(const ItemQList& snapshot) {
    // A list of the snapshot's items in its order, each once, pairs its entries off one by one.
    if (holdsSnapshotOnce(*this, snapshot)) {
        auto pair = snapshot.begin();
        for (const ZEFA::Ptr<IItem>& item : *this) {
            if (!item)
                continue;
            // Needs no end test: holdsSnapshotOnce has shown that a filled pair exists for each
            // filled entry.
            while (!pair->first)
                ++pair;
            const uint32_t remaining = item->quantity();
            // With 10 in the snapshot and 4 left, 6 were taken. If 12 are left, the result is 0
            // instead of a wrapped difference.
            item->setQuantity(remaining < pair->second ? pair->second - remaining : 0);
            ++pair;
        }
        return;
    }
    // The first pair of each item, and the items the list holds, each found in constant time.
    std::unordered_map<ZEFA::Ptr<IItem>, uint32_t> counted;
    counted.reserve(snapshot.size());
    for (const ItemQPair& pair : snapshot)
        if (pair.first)
            counted.emplace(pair.first, pair.second);
    std::unordered_set<ZEFA::Ptr<IItem>> held;
    held.reserve(size());
    for (const ZEFA::Ptr<IItem>& item : *this) {
        if (!item)
            continue;
        held.insert(item);
        auto pair = counted.find(item);
        // An item unknown to the snapshot counts as not taken, but its entry stays in the list.
        if (pair == counted.end()) {
            item->setQuantity(0);
            continue;
        }
        const uint32_t remaining = item->quantity();
        item->setQuantity(remaining < pair->second ? pair->second - remaining : 0);
    }
    // Items the pass used up completely come back with their whole count.
    for (const ItemQPair& pair : snapshot) {
        // The insert fails for items the list holds and for those already brought back, so a
        // second pair of the same item adds nothing.
        if (!pair.first || !held.insert(pair.first).second)
            continue;
        pair.first->setQuantity(pair.second);
        push_back(pair.first);
    }
}

bool rowOrderLess(const ZEFA::Ptr<IItem>& a, const ZEFA::Ptr<IItem>& b) {
    if (!a)
        return false;
    if (!b)
        return true;
    if (a->quantity() != b->quantity())
        return a->quantity() > b->quantity();
    for (int axis = 2; axis >= 0; --axis) {
        // An axis that either item lacks is passed over: a two-dimensional item and a
        // three-dimensional one are compared from axis 1 down.
        if (a->dim() <= axis || b->dim() <= axis)
            continue;
        const uint32_t sa = a->size(static_cast<uint16_t>(axis)), sb = b->size(static_cast<uint16_t>(axis));
        if (sa != sb)
            return sa > sb;
    }
    if (a->mass() != b->mass())
        return a->mass() > b->mass();
    // The operands are swapped to sort names in descending order, so "B" comes before "A".
    return b->name() < a->name();
}

void ItemList::sortForRows() {
    sort(rowOrderLess);
}

} // namespace ZEFA::KBX

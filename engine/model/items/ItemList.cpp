/*
 * Reads and changes the quantities held in the items themselves: sums walk the handles, while the
 * map and list exchanges look each item up and write its count back. Because the handles are
 * shared, a quantity set here shows in other lists that hold the same item. Walks that read an
 * item step over empty entries, but clone, appendItemList and itemAt keep them. Counts are 32-bit
 * unsigned, and a signed factor goes through one helper before it scales them.
 */
#include "engine/model/items/ItemList.h"

#include "engine/model/interfaces/IBlockCombiner.h"
#include "engine/model/items/GroupCode.h"
#include "framework/logging/BaseState.h"
#include "framework/util/StopCheck.h"

#include <algorithm>

namespace ZEFA::KBX {

namespace {

// Multiplies modulo 2^32, so a negative factor works as a subtraction once the product is added to
// a 32-bit count: 3 times -1 gives 4294967293, and 10 plus that gives 7.
uint32_t times(uint32_t count, const int32_t& factor) {
    return count * static_cast<uint32_t>(factor);
}

} // namespace

uint32_t ItemList::removeEmpty() {
    // remove_if returns the number of erased entries only from C++20 on. Only this list's handles
    // go; an item held elsewhere stays there with its quantity 0.
    return static_cast<uint32_t>(
        remove_if([](const ZEFA::Ptr<IItem>& item) { return !item || item->quantity() == 0; }));
}

void ItemList::qualify(const ZEFA::tIQualificator<double>& qualificator) {
    ZEFA::StopTicker stops;
    for (const ZEFA::Ptr<IItem>& item : *this) {
        // Ticks before the empty test, so empty entries count as steps too.
        stops.tick();
        if (item)
            item->addQuality(qualificator.qualify(item.get()));
    }
}

void ItemList::sortByQuality(bool descending) {
    sort([descending](const ZEFA::Ptr<IItem>& a, const ZEFA::Ptr<IItem>& b) {
        // With one side empty, the filled one comes first in both directions; two empty entries
        // compare as equal, as a strict ordering requires.
        if (!a || !b)
            return a && !b;
        return descending ? a->quality() > b->quality() : a->quality() < b->quality();
    });
}

// The product becomes the factor for the entry's own contents, so nested counts multiply: a block
// of quantity 2 under factor 3 hands on 6.
void ItemList::addContentsToItemQMap(ItemQMap& map, const int32_t& factor) const {
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (item)
            item->addContentsToItemQMap(map, times(item->quantity(), factor));
}

void ItemList::addContentsToItemQList(ItemQList& list, const int32_t& factor) const {
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (item)
            item->addContentsToItemQList(list, times(item->quantity(), factor));
}

// Hand-written: appends the copies to the target's list.
ZEFA::Root* ItemList::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    // An existing list keeps its entries and the copies follow them; the pointer returned is then
    // the target itself.
    ItemList* copy = ZEFA::fastCast<ItemList>(target);
    if (!copy)
        copy = new ItemList;
    // Stands in when the caller brings no map, so that an item held twice is still copied once
    // within this call.
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    auto item = begin();
    // The size is read once, before the first push_back: if the target is this list, a walk to
    // end() would chase its own copies.
    for (size_t n = size(); n > 0; --n, ++item)
        copy->push_back(*item ? ZEFA::cloneAs<IItem>(item->get(), used) : nullptr);
    ZEFA::copyBaseState(*this, *copy);
    ZEFA::recordClone(used, this, copy);
    return copy;
}

uint32_t ItemList::availableQuantity() const {
    uint32_t sum = 0;
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (item && item->isElementary())
            sum += item->quantity();
    return sum;
}

bool ItemList::anyAvailable() const {
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (item && item->isElementary() && item->quantity() != 0)
            return true;
    return false;
}

uint32_t ItemList::totalQuantity() const {
    uint32_t sum = 0;
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (item)
            sum += item->quantity();
    return sum;
}

uint32_t ItemList::countItems(bool withQuantity) const {
    uint32_t n = 0;
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (item && item->isElementary() && (!withQuantity || item->quantity() != 0))
            ++n;
    return n;
}

double ItemList::totalMass() const {
    double sum = 0.0;
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (item && item->kind() != kindTare && item->isElementary())
            sum += item->mass() * static_cast<double>(item->quantity());
    return sum;
}

double ItemList::totalVolume() const {
    double sum = 0.0;
    // Both factors become doubles before they are multiplied: an item of 1200 x 800 x 1000 mm has
    // 960,000,000 mm³, and five of them already exceed 32 bits.
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (item && item->kind() != kindTare && item->isElementary())
            sum += static_cast<double>(item->volume()) * static_cast<double>(item->quantity());
    return sum;
}

uint32_t ItemList::minItemSide() const {
    uint32_t result = 0;
    for (const ZEFA::Ptr<IItem>& item : *this) {
        if (!item || !item->isElementary() || item->kind() == kindBulk)
            continue;
        // The qualified call bypasses virtual dispatch and uses the side of the IBox part, even if
        // a derived class overrides minSide.
        const uint32_t side = item->IBox::minSide();
        // A result of 0 stands for "nothing found yet", so the first accepted item sets it. Items
        // with quantity 0 take part as well.
        if (result == 0 || side < result)
            result = side;
    }
    return result;
}

// Empty entries use up positions, so an empty result can mean an empty entry or a position past
// the end. Each call walks from the front.
ZEFA::Ptr<IItem> ItemList::itemAt(const uint32_t& position) const {
    uint32_t i = 0;
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (i++ == position)
            return item;
    return nullptr;
}

void ItemList::takeItemQMap(const ItemQMap& map, const int32_t& factor) {
    for (const ZEFA::Ptr<IItem>& item : *this) {
        if (!item)
            continue;
        auto found = map.find(item);
        if (found != map.end())
            item->takeQuantity(times(found->second, factor));
    }
}

// With a negative factor the entry must hold at least the pieces removed, as nothing stops at 0
// here: 2 pieces less 3 wrap to 4294967295.
void ItemList::addItemQMap(const ItemQMap& map, const int32_t& factor) {
    for (const ZEFA::Ptr<IItem>& item : *this) {
        if (!item)
            continue;
        auto found = map.find(item);
        if (found != map.end())
            item->setQuantity(item->quantity() + times(found->second, factor));
    }
}

void ItemList::addItemQList(const ItemQList& list, const int32_t& factor) {
    for (const ZEFA::Ptr<IItem>& item : *this) {
        if (!item)
            continue;
        // Only the first pair of an item counts: with pairs of 4 and 6 for it, factor 1 adds 4.
        // The search is linear for each entry.
        auto found =
            std::find_if(list.begin(), list.end(), [&](const ItemQPair& pair) { return pair.first == item; });
        if (found != list.end())
            item->setQuantity(item->quantity() + times(found->second, factor));
    }
}

void ItemList::clearQuantities() {
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (item)
            item->setQuantity(0);
}

// Entries for the same key add up, and an item with quantity 0 still leaves a key with count 0 in
// a new slot.
void ItemList::addElementaryToItemQMap(ItemQMap& map, const int32_t& factor) const {
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (item && item->isElementary())
            map[item] += times(item->quantity(), factor);
}

// The pieces in stock play no part: members with volume 100 at 2 per set and volume 50 at 1 per
// set give 250, even when their quantities are 0.
double ItemList::groupSetVolume(uint16_t group, const PackAlgParam& alg) const {
    double sum = 0.0;
    for (const ZEFA::Ptr<IItem>& item : *this) {
        if (!item)
            continue;
        const uint32_t g = item->group(alg);
        if (g != 0 && GroupCode::number(g) == group)
            sum += static_cast<double>(item->volume()) * static_cast<double>(GroupCode::perSet(g));
    }
    return sum;
}

std::list<ItemList::GroupQuantityAndVolume> ItemList::groupQuantities(uint16_t kind, bool descending,
                                                                      const PackAlgParam& alg) const {
    std::map<uint16_t, uint32_t> sets;
    for (const ZEFA::Ptr<IItem>& item : *this) {
        if (!item)
            continue;
        const uint32_t g = item->group(alg);
        const uint32_t perSet = GroupCode::perSet(g);
        // Must come before the division below, which a perSet of 0 would break.
        if (g == 0 || perSet == 0 || GroupCode::kind(g) != kind)
            continue;
        const uint32_t n = item->quantity() / perSet;
        const uint16_t number = GroupCode::number(g);
        auto found = sets.find(number);
        // The scarcest member limits the group: 10 pieces at 2 per set allow 5 sets, 9 pieces at 3
        // per set allow 3, so the group supplies 3.
        if (found == sets.end())
            sets.emplace(number, n);
        else if (found->second > n)
            found->second = n;
    }
    std::list<GroupQuantityAndVolume> rows;
    for (const auto& [number, count] : sets)
        rows.push_back({number, count, groupSetVolume(number, alg)});
    // The rows arrive in ascending group number from the map and list::sort is stable, which keeps
    // ties in that order in either direction.
    rows.sort([descending](const GroupQuantityAndVolume& a, const GroupQuantityAndVolume& b) {
        return descending ? a.volume > b.volume : a.volume < b.volume;
    });
    return rows;
}

void appendItemList(ItemList::Container& destination, const ZEFA::Ptr<ItemList>& source) {
    if (!source)
        return;
    // Counted, so a list appended to itself doubles once.
    auto item = source->container().begin();
    for (size_t n = source->size(); n > 0; --n, ++item)
        destination.push_back(*item);
}

void applyItemQMap(ItemList::Container& list, const ItemQMap& map) {
    for (const ZEFA::Ptr<IItem>& item : list) {
        if (!item)
            continue;
        auto found = map.find(item);
        item->setQuantity(found != map.end() ? found->second : 0);
    }
    // The first pass has already set the items found in the list, so this one only adds those
    // missing. A count of 0 adds no entry.
    for (const auto& [item, count] : map) {
        if (!item || count == 0)
            continue;
        if (std::find(list.begin(), list.end(), item) == list.end()) {
            item->setQuantity(count);
            list.push_back(item);
        }
    }
}

ZEFA::Ptr<ItemList> IBlockCombiner::translate(const ZEFA::Ptr<ItemList>& list) {
    return combine(list);
}

ZEFA_STORAGE_DEFINE(ItemList)

} // namespace ZEFA::KBX

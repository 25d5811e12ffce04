/*
 * Answers equivalence lookups in a growing item list without walking all of it. Entries are
 * grouped by their sorted sides and, within a group, by a digest of their contents; a lookup picks
 * the narrowest group that applies and lets isEquivalent decide. The groups hold list positions,
 * so these must stay valid while the index lives.
 */
#include "engine/algorithms/combiners/EquivalentIndex.h"

#include "engine/algorithms/combiners/BlockCombinerImpl.h"
#include "engine/model/items/IBlock.h"

#include <algorithm>

namespace ZEFA::KBX {

size_t EquivalentIndex::KeyHash::operator()(const Key& k) const noexcept {
    uint64_t h = k[0];
    h = h * 1000003u ^ k[1];
    h = h * 1000003u ^ k[2];
    return static_cast<size_t>(h ^ (h >> 29));
}

bool EquivalentIndex::keyOf(const IItem* item, Key& key) {
    if (item->dim() != 3)
        return false;
    for (uint16_t axis = 0; axis < 3; ++axis)
        key[axis] = item->size(axis);
    // Sorting makes the key independent of how the item is turned: 300 x 100 x 200 and 100 x 200 x
    // 300 share one.
    std::sort(key.begin(), key.end());
    return true;
}

uint64_t EquivalentIndex::contentsOf(const IItem& item) {
    uint64_t h = 1469598103934665603ull;
    for (const auto& [part, count] : item.itemQMap()) {
        h = (h ^ (part ? part->serial() : 0)) * 1099511628211ull;
        h = (h ^ count) * 1099511628211ull;
    }
    return h;
}

EquivalentIndex::EquivalentIndex(ItemList& l) : list(l) {
    for (Position p = list.begin(); p != list.end(); ++p)
        add(p);
}

void EquivalentIndex::add(Position position) {
    Key key;
    // Empty entries and those without three dimensions stay out of the index; find walks the list
    // for items it cannot key.
    if (!*position || !keyOf(position->get(), key))
        return;
    Bucket& bucket = buckets[key];
    bucket.all.push_back(position);
    bucket.byContents[contentsOf(**position)].push_back(position);
}

void EquivalentIndex::append(const ZEFA::Ptr<IItem>& item) {
    list.push_back(item);
    add(std::prev(list.end()));
}

EquivalentIndex::Position EquivalentIndex::find(const ZEFA::Ptr<IItem>& item, const PackAlgParam& alg) const {
    Key key;
    if (!ZEFA::fastCast<const IItem3d>(item.get()) || !keyOf(item.get(), key))
        return findEquivalentItem(item, list.begin(), list.end(), alg);
    const auto bucket = buckets.find(key);
    if (bucket == buckets.end())
        return list.end();
    const std::vector<Position>* candidates = &bucket->second.all;
    // Only blocks are narrowed by contents; a plain item is compared with every entry of its
    // sides. A digest collision costs one more comparison, not a wrong match.
    if (blockOf(item.get())) {
        const auto same = bucket->second.byContents.find(contentsOf(*item));
        if (same == bucket->second.byContents.end())
            return list.end();
        candidates = &same->second;
    }
    for (Position p : *candidates)
        if (*p && item->isEquivalent(*p, alg))
            return p;
    return list.end();
}

} // namespace ZEFA::KBX

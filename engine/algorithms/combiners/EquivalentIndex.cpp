#include "engine/algorithms/combiners/EquivalentIndex.h"

#include "engine/algorithms/combiners/BlockCombinerImpl.h"

#include <algorithm>

namespace ZEFA::KBX {

size_t EquivalentIndex::KeyHash::operator()(const Key& k) const noexcept {
    uint64_t h = k[0];
    h = h * 1000003u ^ k[1];
    h = h * 1000003u ^ k[2];
    return static_cast<size_t>(h ^ (h >> 29));
}

bool EquivalentIndex::keyOf(const IItem* item, Key& key) {
    const auto* item3d = dynamic_cast<const IItem3d*>(item);
    if (!item3d)
        return false;
    for (uint16_t axis = 0; axis < 3; ++axis)
        key[axis] = item3d->size(axis);
    std::sort(key.begin(), key.end());
    return true;
}

EquivalentIndex::EquivalentIndex(ItemList& l) : list(l) {
    for (Position p = list.begin(); p != list.end(); ++p)
        add(p);
}

void EquivalentIndex::add(Position position) {
    Key key;
    if (*position && keyOf(position->get(), key))
        buckets[key].push_back(position);
}

void EquivalentIndex::append(const ZEFA::Ptr<IItem>& item) {
    list.push_back(item);
    add(std::prev(list.end()));
}

EquivalentIndex::Position EquivalentIndex::find(const ZEFA::Ptr<IItem>& item, const PackAlgParam& alg) const {
    Key key;
    if (!keyOf(item.get(), key))
        return findEquivalentItem(item, list.begin(), list.end(), alg);
    const auto bucket = buckets.find(key);
    if (bucket == buckets.end())
        return list.end();
    for (Position p : bucket->second)
        if (*p && item->isEquivalent(*p, alg))
            return p;
    return list.end();
}

} // namespace ZEFA::KBX

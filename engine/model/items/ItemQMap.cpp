/*
 * Adds up what a count container holds. sumsOf walks the map once for pieces, volume, mass and
 * price, while countKind collects distinct items under each name; the sizes of those collections
 * become the number of types. The list functions find entries by comparing handles, so
 * equal-looking items stay apart.
 */
#include "engine/model/items/ItemQMap.h"

#include "engine/model/interfaces/IPackAlg.h"
#include "engine/model/items/IItem.h"

#include <map>
#include <string>
#include <vector>

namespace ZEFA::KBX {

// Two handles of equal serial are one key for the map, whatever else differs.
bool ItemSerialLess::operator()(const ZEFA::Ptr<IItem>& a, const ZEFA::Ptr<IItem>& b) const {
    const uint64_t sa = a ? a->serial() : 0;
    const uint64_t sb = b ? b->serial() : 0;
    return sa < sb;
}

namespace {

// Counts one more kind unless an item of the same name and shape was counted already.
void countKind(std::map<std::string, std::vector<ZEFA::Ptr<IItem>>>& kinds, const ZEFA::Ptr<IItem>& item,
               const PackAlgParam& options) {
    std::vector<ZEFA::Ptr<IItem>>& named = kinds[item->name()];
    for (const ZEFA::Ptr<IItem>& known : named)
        if (known->isEquivalent(item, options))
            return;
    named.push_back(item);
}

} // namespace

ItemQMapSums sumsOf(const ItemQMap& map) {
    ItemQMapSums s;
    std::map<std::string, std::vector<ZEFA::Ptr<IItem>>> kinds;
    const PackAlgParam noOptions;
    for (const auto& [item, count] : map) {
        // Added before the empty check, so pieces under an empty handle count here but nowhere
        // else.
        s.count += count;
        if (!item)
            continue;
        if (count > 0)
            countKind(kinds, item, noOptions);
        if (ZEFA::fastCast<const IItem3d>(item.get()))
            s.volume += static_cast<double>(item->volume()) * count;
        s.mass += item->mass() * count;
        s.price += item->price(noOptions) * count;
    }
    for (const auto& [name, named] : kinds)
        s.types += named.size();
    return s;
}

void ItemQList::add(ItemQList& list, const ZEFA::Ptr<IItem>& item, const uint32_t& count) {
    for (ItemQPair& pair : list) {
        if (pair.first == item) {
            pair.second += count;
            return;
        }
    }
    list.emplace_back(item, count);
}

void ItemQList::addAll(ItemQList& list, const ItemQList& other, const int32_t& factor) {
    // A factor of -1 subtracts by wrapping: 5 pieces become 4294967291, which added to a pair of 8
    // leaves 3.
    for (const ItemQPair& pair : other)
        add(list, pair.first, pair.second * static_cast<uint32_t>(factor));
}

} // namespace ZEFA::KBX

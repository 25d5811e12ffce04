#pragma once
// Count containers: how many pieces of which item a packed set, block, tare, result or snapshot
// holds. ItemQMap keeps one count per item object, ordered by the items' creation serial, so its
// order is the same on every run; ItemQList keeps (item, count) pairs in the order they were added.

#include "framework/object/Ptr.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <utility>

namespace ZEFA::KBX {

class IItem;

// Orders item handles by creation serial; an empty handle comes first.
struct ItemSerialLess {
    bool operator()(const ZEFA::Ptr<IItem>& a, const ZEFA::Ptr<IItem>& b) const;
};

using ItemQMap = std::map<ZEFA::Ptr<IItem>, uint32_t, ItemSerialLess>;
using ItemQPair = std::pair<ZEFA::Ptr<IItem>, uint32_t>;

// The figures of a map: its pieces, its types (the kinds among the entries that have pieces: copies of
// one item, as an add-pack's task holds, are one type, two items of one name but another shape are two,
// and an entry of count 0 is none), and over the pieces the volume (three-dimensional items only), mass and
// price (asked without algorithm options).
struct ItemQMapSums {
    uint64_t count = 0;
    size_t types = 0;
    double volume = 0.0;
    double mass = 0.0;
    double price = 0.0;
};
ItemQMapSums sumsOf(const ItemQMap& map);

class ItemQList : public std::list<ItemQPair> {
public:
    using std::list<ItemQPair>::list;

    // Adds the count to the pair of that very item object, or appends a new pair.
    static void add(ItemQList& list, const ZEFA::Ptr<IItem>& item, const uint32_t& count);
    // Adds every pair of `other`, its count times the factor (32-bit product).
    static void addAll(ItemQList& list, const ItemQList& other, const int32_t& factor);
};

} // namespace ZEFA::KBX

#pragma once
// Finds in an item list the first entry an item is equivalent to, looking only at the entries with the
// same three sides in some order (a 3D item is equivalent only to a 3D item with them) and, for a
// block, with the same contents (a block is equivalent only to an item of the same contents), so the
// answer is the one a walk from the first entry gives; any other item is looked up by that walk. The
// list may grow at its end and have entries replaced by equivalent ones; entries are not removed
// while the index is used.

#include "engine/model/items/ItemList.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace ZEFA::KBX {

class EquivalentIndex {
public:
    using Position = ItemList::iterator;

    // Indexes every entry of the list.
    explicit EquivalentIndex(ItemList& list);

    // Indexes an entry appended at the end of the list.
    void add(Position position);
    // Appends the item at the end of the list and indexes it.
    void append(const ZEFA::Ptr<IItem>& item);
    // The first entry the item is equivalent to, in list order; the list's end when there is none.
    Position find(const ZEFA::Ptr<IItem>& item, const PackAlgParam& alg) const;

private:
    using Key = std::array<uint32_t, 3>;
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept;
    };
    // The entries of one set of sides, in list order: all of them, and by their contents.
    struct Bucket {
        std::vector<Position> all;
        std::unordered_map<uint64_t, std::vector<Position>> byContents;
    };
    // The sorted sides of an item of three dimensions; false for anything else.
    static bool keyOf(const IItem* item, Key& key);
    // A digest of the item's contents (its parts by creation serial, with their counts).
    static uint64_t contentsOf(const IItem& item);

    ItemList& list;
    std::unordered_map<Key, Bucket, KeyHash> buckets;
};

} // namespace ZEFA::KBX

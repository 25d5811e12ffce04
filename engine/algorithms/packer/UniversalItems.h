#pragma once
// Item elements merged by item type into universal items ("typify"), and the pieces loaded of those
// universal items charged back to the elements, lightest elements first.

#include "engine/model/items/ItemList.h"
#include "engine/model/items/ItemQMap.h"
#include "engine/model/items/TypedItem.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace ZEFA::KBX {

// One universal item per item type object (identity, not value) of the list's item elements, holding
// the summed quantity of that type's elements; kept in the order of each type's first element, each
// with its elements in list order.
class UnivTypeMap {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    UnivTypeMap() = default;
    // Every item element with a type adds its quantity (0 included) to its type's universal item;
    // other entries are left out.
    explicit UnivTypeMap(const ItemList& items);

    bool empty() const { return universal.empty(); }
    size_t size() const { return universal.size(); }
    const std::vector<ZEFA::Ptr<Item3dUniv>>& items() const { return universal; }
    // The elements merged into the universal item at a position, in list order.
    const std::vector<ZEFA::Ptr<Item3dElem>>& elementsOf(size_t position) const { return members[position]; }
    // Position of the universal item of the type object; npos when there is none.
    size_t indexOf(const IItemType* type) const;
    // A new list of the universal items in their order.
    ZEFA::Ptr<ItemList> toItemList() const;

private:
    std::unordered_map<const IItemType*, size_t> positions;
    std::vector<ZEFA::Ptr<Item3dUniv>> universal;
    std::vector<std::vector<ZEFA::Ptr<Item3dElem>>> members;
};

// Lighter first by IItemType::mass (an element's own mass when set, else its type's); an empty entry
// is never less than another, so empty entries go last.
bool lessByMass(const ZEFA::Ptr<IItem>& a, const ZEFA::Ptr<IItem>& b);

// Charges the loaded pieces of the map's universal items (their counts in `loaded`; other items of
// `loaded` are not charged) to the elements merged into them, in the order of lessByMass and in list
// order among equal masses: an element gives all its pieces while the count covers them, then the rest
// of the count. What a count leaves over is dropped.
void chargeUniversalItems(const UnivTypeMap& map, const ItemQMap& loaded);

} // namespace ZEFA::KBX

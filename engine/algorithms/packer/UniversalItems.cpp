#include "engine/algorithms/packer/UniversalItems.h"

#include <algorithm>

namespace ZEFA::KBX {

UnivTypeMap::UnivTypeMap(const ItemList& items) {
    for (const ZEFA::Ptr<IItem>& entry : items) {
        auto* element = dynamic_cast<Item3dElem*>(entry.get());
        // An element read without a type has nothing to merge into.
        if (!element || !element->type_value)
            continue;
        const IItemType* type = element->type_value.get();
        auto [at, added] = positions.try_emplace(type, universal.size());
        if (added)
            universal.emplace_back(new Item3dUniv(element->type_value));
        universal[at->second]->quantity_value += element->quantity();
    }
}

size_t UnivTypeMap::indexOf(const IItemType* type) const {
    const auto at = positions.find(type);
    return at == positions.end() ? npos : at->second;
}

ZEFA::Ptr<ItemList> UnivTypeMap::toItemList() const {
    ZEFA::Ptr<ItemList> list(new ItemList);
    for (const ZEFA::Ptr<Item3dUniv>& item : universal)
        list->push_back(ZEFA::Ptr<IItem>(item));
    return list;
}

bool lessByMass(const ZEFA::Ptr<IItem>& a, const ZEFA::Ptr<IItem>& b) {
    if (!a)
        return false;
    if (!b)
        return true;
    return a->mass() < b->mass();
}

void chargeUniversalItems(const ItemList& items, const UnivTypeMap& map, const ItemQMap& loaded) {
    // The elements of each universal item in list order; a stable sort of each group by mass gives the
    // order a stable sort of the whole list would give them.
    std::vector<std::vector<ZEFA::Ptr<IItem>>> groups(map.size());
    for (const ZEFA::Ptr<IItem>& entry : items) {
        const auto* element = dynamic_cast<const Item3dElem*>(entry.get());
        if (!element)
            continue;
        const size_t at = map.indexOf(element->type_value.get());
        if (at != UnivTypeMap::npos)
            groups[at].push_back(entry);
    }
    for (size_t i = 0; i < map.size(); ++i) {
        const auto found = loaded.find(ZEFA::Ptr<IItem>(map.items()[i]));
        if (found == loaded.end() || found->second == 0)
            continue;
        uint32_t count = found->second;
        std::vector<ZEFA::Ptr<IItem>>& group = groups[i];
        std::stable_sort(group.begin(), group.end(), lessByMass);
        for (const ZEFA::Ptr<IItem>& element : group) {
            if (count == 0)
                break;
            const uint32_t n = element->quantity();
            if (n == 0)
                continue;
            const uint32_t taken = std::min(n, count);
            element->takeQuantity(taken);
            count -= taken;
        }
    }
}

} // namespace ZEFA::KBX

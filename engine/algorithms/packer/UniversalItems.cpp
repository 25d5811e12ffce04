/*
 * Merges item elements by their type object and later spreads the loaded counts back over them.
 * UnivTypeMap keeps the universal items and their elements in two parallel vectors, with a hash
 * map from type to the shared position. A pack works on the universal items, and
 * chargeUniversalItems then takes the loaded pieces from the elements.
 */
#include "engine/algorithms/packer/UniversalItems.h"

#include <algorithm>

namespace ZEFA::KBX {

UnivTypeMap::UnivTypeMap(const ItemList& items) {
    for (const ZEFA::Ptr<IItem>& entry : items) {
        auto* element = ZEFA::fastCast<Item3dElem>(entry.get());
        // An element read without a type has nothing to merge into.
        if (!element || !element->type_value)
            continue;
        const IItemType* type = element->type_value.get();
        // The next free position is offered and used only for a new type. Elements of types A, B,
        // A with quantities 3, 2, 4 give A position 0 with 7 pieces and B position 1 with 2.
        auto [at, added] = positions.try_emplace(type, universal.size());
        if (added) {
            universal.emplace_back(new Item3dUniv(element->type_value));
            members.emplace_back();
        }
        universal[at->second]->quantity_value += element->quantity();
        members[at->second].emplace_back(element);
    }
}

size_t UnivTypeMap::indexOf(const IItemType* type) const {
    const auto at = positions.find(type);
    return at == positions.end() ? npos : at->second;
}

ZEFA::Ptr<ItemList> UnivTypeMap::toItemList() const {
    ZEFA::Ptr<ItemList> list(new ItemList);
    // The list shares the universal items instead of copying them, so a loaded count can be looked
    // up by the same object later.
    for (const ZEFA::Ptr<Item3dUniv>& item : universal)
        list->push_back(ZEFA::Ptr<IItem>(item));
    return list;
}

bool lessByMass(const ZEFA::Ptr<IItem>& a, const ZEFA::Ptr<IItem>& b) {
    // Testing the first entry first makes two empty entries compare false both ways, as a sort
    // requires.
    if (!a)
        return false;
    if (!b)
        return true;
    return a->mass() < b->mass();
}

void chargeUniversalItems(const UnivTypeMap& map, const ItemQMap& loaded) {
    for (size_t i = 0; i < map.size(); ++i) {
        const auto found = loaded.find(ZEFA::Ptr<IItem>(map.items()[i]));
        if (found == loaded.end() || found->second == 0)
            continue;
        uint32_t count = found->second;
        // Each element's mass once; a stable sort of the elements in list order keeps equal masses in
        // list order, as lessByMass over the whole list would.
        std::vector<std::pair<double, Item3dElem*>> byMass;
        for (const ZEFA::Ptr<Item3dElem>& element : map.elementsOf(i))
            byMass.emplace_back(element->mass(), element.get());
        std::stable_sort(byMass.begin(), byMass.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [mass, element] : byMass) {
            if (count == 0)
                break;
            const uint32_t n = element->quantity();
            if (n == 0)
                continue;
            // With 5 loaded, an element of mass 1.0 holding 4 gives 4 and one of mass 2.0 holding
            // 3 gives the last 1. The summed quantity in the universal item is not reduced here.
            const uint32_t taken = std::min(n, count);
            element->takeQuantity(taken);
            count -= taken;
        }
    }
}

} // namespace ZEFA::KBX

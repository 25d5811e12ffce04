#include "engine/model/items/GroupCode.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/items/ItemType.h"

#include <map>
#include <set>

namespace ZEFA::KBX {

uint32_t ItemList::groupedQuantity(const PackAlgParam& alg) const {
    uint32_t sum = 0;
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (item && item->isElementary() && item->group(alg) != 0)
            sum += item->quantity();
    return sum;
}

uint32_t ItemList::ungroupedQuantity(const PackAlgParam& alg) const {
    uint32_t sum = 0;
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (item && item->isElementary() && item->group(alg) == 0)
            sum += item->quantity();
    return sum;
}

void ItemList::selectGroupSets(uint16_t group, uint32_t sets, const PackAlgParam& alg) {
    for (const ZEFA::Ptr<IItem>& item : *this) {
        if (!item)
            continue;
        const uint32_t g = item->group(alg);
        item->setQuantity(g != 0 && GroupCode::number(g) == group ? GroupCode::perSet(g) * sets : 0);
    }
}

void ItemList::clearGroupedQuantities(const PackAlgParam& alg) {
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (item && item->group(alg) != 0)
            item->setQuantity(0);
}

uint32_t ItemList::separateGroupsFrom(const ItemQMap& packed, const PackAlgParam& alg) {
    if (packed.empty())
        return 0;
    std::set<uint32_t> packedNumbers;
    for (const auto& entry : packed) {
        if (!entry.first)
            continue;
        const uint32_t g = entry.first->group(alg);
        if (g != 0)
            packedNumbers.insert(GroupCode::number(g));
    }
    // Numbers nobody may take: the packed groups and every group of this list.
    std::set<uint32_t> used = packedNumbers;
    for (const ZEFA::Ptr<IItem>& item : *this)
        if (item && item->group(alg) != 0)
            used.insert(GroupCode::number(item->group(alg)));
    uint32_t nextCandidate = 1;
    auto lowestFree = [&]() -> uint32_t {
        while (nextCandidate <= GroupCode::highestNumber && used.count(nextCandidate))
            ++nextCandidate;
        return nextCandidate <= GroupCode::highestNumber ? nextCandidate : 0;
    };

    std::map<uint32_t, uint32_t> renumbered;
    uint32_t count = 0;
    for (const ZEFA::Ptr<IItem>& item : *this) {
        if (!item || item->quantity() == 0)
            continue;
        const uint32_t g = item->group(alg);
        ItemType* type = dynamic_cast<ItemType*>(item.get());
        if (g == 0 || !type)
            continue;
        const uint32_t n = GroupCode::number(g);
        auto found = renumbered.find(n);
        if (found != renumbered.end()) {
            type->setGroupLow(static_cast<uint16_t>(found->second));
            continue;
        }
        const uint32_t fresh = packedNumbers.count(n) ? lowestFree() : 0;
        if (fresh == 0) {
            // No clash, or no number left: the group keeps its number.
            renumbered.emplace(n, n);
            continue;
        }
        used.insert(fresh);
        renumbered.emplace(n, fresh);
        type->setGroupLow(static_cast<uint16_t>(fresh));
        ++count;
    }
    return count;
}

} // namespace ZEFA::KBX

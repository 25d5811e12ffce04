#include "engine/model/items/GroupCode.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/items/ItemType.h"

#include <map>
#include <set>
#include <vector>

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

namespace {

// An item whose group number a separation may change: a grouped item type with pieces.
ItemType* renumberable(const ZEFA::Ptr<IItem>& item, const PackAlgParam& alg) {
    if (!item || item->quantity() == 0 || item->group(alg) == 0)
        return nullptr;
    return ZEFA::fastCast<ItemType>(item.get());
}

// The packed groups of incompatible items that the list continues: a member with pieces is the same
// member as a packed item or as an item the list holds without pieces (a Run Add Pack keeps the
// earlier task's items so), or with `ownIncompatible` any member. They keep their numbers, so their new
// pieces obey the group's rule against the packed ones.
std::set<uint32_t> continuedGroups(const ItemList& list, const ItemQMap& packed,
                                   const std::set<uint32_t>& packedNumbers, const PackAlgParam& alg,
                                   bool ownIncompatible) {
    std::map<uint32_t, std::vector<const IItem*>> earlier;
    auto note = [&](const IItem& item) {
        const uint32_t n = GroupCode::number(item.group(alg));
        if (item.group(alg) != 0 && packedNumbers.count(n))
            earlier[n].push_back(&item);
    };
    for (const auto& entry : packed)
        if (entry.first)
            note(*entry.first);
    for (const ZEFA::Ptr<IItem>& item : list)
        if (item && item->quantity() == 0)
            note(*item);
    std::set<uint32_t> continued;
    for (const ZEFA::Ptr<IItem>& item : list) {
        const ItemType* type = renumberable(item, alg);
        const uint32_t n = type ? GroupCode::number(type->group(alg)) : 0;
        const auto group = earlier.find(n);
        if (!type || group == earlier.end() || continued.count(n))
            continue;
        if (ownIncompatible && GroupCode::incompatible(type->group(alg))) {
            continued.insert(n);
            continue;
        }
        for (const IItem* member : group->second)
            if (type->isSameMember(*member, alg)) {
                continued.insert(n);
                break;
            }
    }
    return continued;
}

} // namespace

uint32_t ItemList::separateGroupsFrom(const ItemQMap& packed, const PackAlgParam& alg, bool ownIncompatible) {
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
    const std::set<uint32_t> continued = continuedGroups(*this, packed, packedNumbers, alg, ownIncompatible);

    std::map<uint32_t, uint32_t> renumbered;
    uint32_t count = 0;
    for (const ZEFA::Ptr<IItem>& item : *this) {
        ItemType* type = renumberable(item, alg);
        if (!type)
            continue;
        const uint32_t n = GroupCode::number(type->group(alg));
        auto found = renumbered.find(n);
        if (found != renumbered.end()) {
            type->setGroupLow(static_cast<uint16_t>(found->second));
            continue;
        }
        const uint32_t fresh = packedNumbers.count(n) && !continued.count(n) ? lowestFree() : 0;
        if (fresh == 0) {
            // No clash, a continued group, or no number left: the group keeps its number.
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

#include "engine/algorithms/packer/GroupRoutines.h"

#include "engine/model/items/GroupCode.h"
#include "engine/model/results/PackResultElement.h"

#include <map>
#include <set>

namespace ZEFA::KBX {

uint32_t countGroups(ItemList::Container::const_iterator first, ItemList::Container::const_iterator last,
                     const PackAlgParam& alg) {
    std::set<uint16_t> numbers;
    for (; first != last; ++first) {
        const ZEFA::Ptr<IItem>& item = *first;
        if (!item)
            continue;
        const uint32_t g = item->group(alg);
        if (g == 0 || item->quantity() == 0)
            continue;
        numbers.insert(GroupCode::number(g));
    }
    return static_cast<uint32_t>(numbers.size());
}

ItemQMap& subtractItemQMap(ItemQMap& target, const ItemQMap& amount) {
    for (const auto& [item, count] : amount) {
        uint32_t& held = target[item];
        held = held >= count ? held - count : 0;
    }
    return target;
}

} // namespace ZEFA::KBX

namespace ZEFA::KBX {

namespace {

// Group members of one kind with their counts, by group number.
using GroupTable = std::map<uint16_t, ItemQMap>;

bool isOfGroupKind(uint32_t g, uint16_t kind) {
    return g != 0 && GroupCode::kind(g) == kind;
}

// The loaded items of the kind grouped by group number; with `nonZero` only those with pieces.
GroupTable loadedMembers(const ItemQMap& content, uint16_t kind, const PackAlgParam& alg, bool nonZero) {
    GroupTable table;
    for (const auto& [item, count] : content) {
        if (!item || (nonZero && count == 0))
            continue;
        const uint32_t g = item->group(alg);
        if (isOfGroupKind(g, kind))
            table[GroupCode::number(g)][item] = count;
    }
    return table;
}

long double volumeOf(const ZEFA::Ptr<IItem>& item, uint32_t count) {
    return item->volume() * static_cast<long double>(count);
}

} // namespace

bool holdsPieces(const ItemList& items) {
    for (const ZEFA::Ptr<IItem>& item : items)
        if (item && item->quantity() != 0)
            return true;
    return false;
}

bool isUsableElement(const PackResultElement* element) {
    return element && element->vehicle_value && element->pset_value;
}

uint32_t packedSetsOf(const PackResultElement* element) {
    return element && element->pset_value ? element->pset_value->size() : 0;
}

ItemQMap packedContent(const PackResultElement* element) {
    return element ? element->itemQMap() : ItemQMap();
}

ItemQMap addedContent(const PackResultElement* element, const PackResultElement* base) {
    ItemQMap added = packedContent(element);
    if (base)
        subtractItemQMap(added, base->itemQMap());
    return added;
}

void settleGroupList(ItemList& items, const ItemQList& snapshot, const PackResultElement* element,
                     const PackResultElement* base) {
    copyItemsFrom(items, snapshot);
    if (!isUsableElement(element))
        return;
    ItemQMap taken = element->itemQMap();
    // A loaded vehicle's earlier load was taken from the list when it was loaded.
    if (base)
        subtractItemQMap(taken, base->itemQMap());
    items.takeItemQMap(taken, 1);
}

bool fitGroupKind0(ItemQMap& content, const ItemList& items, const PackAlgParam& alg) {
    std::map<uint16_t, uint32_t> sets;
    for (const auto& [item, count] : content) {
        if (!item)
            continue;
        const uint32_t g = item->group(alg);
        const uint32_t perSet = GroupCode::perSet(g);
        if (!isOfGroupKind(g, 0) || perSet == 0)
            continue;
        const uint32_t whole = count / perSet;
        auto [entry, added] = sets.try_emplace(GroupCode::number(g), whole);
        if (!added && whole < entry->second)
            entry->second = whole;
    }
    for (const ZEFA::Ptr<IItem>& item : items) {
        if (!item || item->quantity() == 0)
            continue;
        const uint32_t g = item->group(alg);
        if (isOfGroupKind(g, 0) && GroupCode::perSet(g) > 0 && content.find(item) == content.end())
            sets[GroupCode::number(g)] = 0;
    }
    bool changed = false;
    for (auto& [item, count] : content) {
        if (!item)
            continue;
        const uint32_t g = item->group(alg);
        if (!isOfGroupKind(g, 0))
            continue;
        const auto found = sets.find(GroupCode::number(g));
        const uint32_t target = found != sets.end() ? found->second * GroupCode::perSet(g) : 0;
        if (target != count) {
            count = target;
            changed = true;
        }
    }
    return changed;
}

void dropGroupKind0(ItemQMap& content, const PackAlgParam& alg) {
    for (auto& [item, count] : content)
        if (item && isOfGroupKind(item->group(alg), 0))
            count = 0;
}

bool fitGroupKind1(ItemQMap& content, const ItemList& items, const PackAlgParam& alg) {
    GroupTable members = loadedMembers(content, 1, alg, false);
    for (const ZEFA::Ptr<IItem>& item : items) {
        if (!item)
            continue;
        const uint32_t g = item->group(alg);
        if (!isOfGroupKind(g, 1))
            continue;
        const auto group = members.find(GroupCode::number(g));
        if (group == members.end())
            continue;
        const auto member = group->second.find(item);
        if (member == group->second.end() || member->second == 0)
            members.erase(group);
    }
    bool changed = false;
    for (const auto& [number, group] : members) {
        if (group.size() < 2)
            continue;
        auto chosen = group.begin();
        for (auto member = group.begin(); member != group.end(); ++member)
            if (volumeOf(member->first, member->second) < volumeOf(chosen->first, chosen->second))
                chosen = member;
        if (chosen->second == 0)
            continue;
        content[chosen->first] = 0;
        changed = true;
        for (const auto& [item, count] : group) {
            if (item == chosen->first)
                continue;
            const uint32_t remaining = item->quantity();
            if (remaining > 0)
                content[item] += remaining;
        }
    }
    return changed;
}

bool fitGroupKind2(ItemQMap& content, const PackAlgParam& alg) {
    const GroupTable members = loadedMembers(content, 2, alg, false);
    bool changed = false;
    for (const auto& [number, group] : members) {
        if (group.size() < 2)
            continue;
        auto chosen = group.begin();
        for (auto member = group.begin(); member != group.end(); ++member)
            if (volumeOf(member->first, member->second) > volumeOf(chosen->first, chosen->second))
                chosen = member;
        for (const auto& [item, count] : group)
            content[item] = item == chosen->first ? count + item->quantity() : 0;
        changed = true;
    }
    return changed;
}

ItemQMap kind1Offer(const ItemQMap& loaded, const ItemList& items, const PackAlgParam& alg) {
    const GroupTable members = loadedMembers(loaded, 1, alg, true);
    GroupTable candidates;
    std::set<uint16_t> usedUp;
    for (const ZEFA::Ptr<IItem>& item : items) {
        if (!item)
            continue;
        const uint32_t g = item->group(alg);
        if (!isOfGroupKind(g, 1))
            continue;
        const uint16_t number = GroupCode::number(g);
        if (item->quantity() == 0) {
            usedUp.insert(number);
            continue;
        }
        if (members.find(number) == members.end())
            candidates[number][item] = item->quantity();
    }
    // A group all of whose members still have pieces leaves out the one of smallest volume.
    for (auto& [number, group] : candidates) {
        if (usedUp.count(number) != 0)
            continue;
        auto chosen = group.begin();
        for (auto member = group.begin(); member != group.end(); ++member)
            if (volumeOf(member->first, member->second) < volumeOf(chosen->first, chosen->second))
                chosen = member;
        chosen->second = 0;
    }
    for (const ZEFA::Ptr<IItem>& item : items) {
        if (!item || item->quantity() == 0)
            continue;
        const uint32_t g = item->group(alg);
        if (!isOfGroupKind(g, 1))
            continue;
        const auto group = members.find(GroupCode::number(g));
        if (group != members.end() && group->second.count(item) != 0)
            candidates[group->first][item] = item->quantity();
    }
    ItemQMap offer;
    for (const auto& [number, group] : candidates)
        for (const auto& [item, count] : group)
            offer[item] = count;
    return offer;
}

ItemQMap kind2Offer(const ItemQMap& loaded, const ItemList& items, const PackAlgParam& alg) {
    const GroupTable members = loadedMembers(loaded, 2, alg, true);
    std::map<uint16_t, ZEFA::Ptr<IItem>> chosen;
    for (const ZEFA::Ptr<IItem>& item : items) {
        if (!item || item->quantity() == 0)
            continue;
        const uint32_t g = item->group(alg);
        const uint16_t number = GroupCode::number(g);
        if (!isOfGroupKind(g, 2) || members.find(number) != members.end())
            continue;
        ZEFA::Ptr<IItem>& current = chosen[number];
        if (!current || item->volume() > current->volume())
            current = item;
    }
    ItemQMap offer;
    for (const auto& [number, item] : chosen)
        offer[item] = item->quantity();
    return offer;
}

} // namespace ZEFA::KBX

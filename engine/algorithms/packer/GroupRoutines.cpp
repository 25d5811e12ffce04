/*
 * Decides which pieces of grouped items a vehicle may be offered, and corrects the wished content
 * of a loading until its groups obey their rule. Kind 0 goes in whole sets, kind 1 needs one
 * member kept out, and kind 2 allows a single member per vehicle. For kinds 1 and 2 the items are
 * sorted into tables by group number and member, using the map from sameMembersOf, which has to be
 * made first and should cover both the load and the list. Offers are built as new maps, the fits
 * change the content given to them, and only settleGroupList changes the item list.
 */
#include "engine/algorithms/packer/GroupRoutines.h"

#include "engine/model/items/GroupCode.h"
#include "engine/model/results/PackResultElement.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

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
        // Only the number is kept, so several items of one group count once, and groups of
        // different kinds with the same number count as one.
        numbers.insert(GroupCode::number(g));
    }
    return static_cast<uint32_t>(numbers.size());
}

ItemQMap& subtractItemQMap(ItemQMap& target, const ItemQMap& amount) {
    for (const auto& [item, count] : amount) {
        // An item the target lacks is entered with 0. The counts are unsigned, so 2 less 5 is held
        // at 0 instead of wrapping round to a huge number.
        uint32_t& held = target[item];
        held = held >= count ? held - count : 0;
    }
    return target;
}

} // namespace ZEFA::KBX

namespace ZEFA::KBX {

namespace {

// The members of one group, each by the item it stands for, with its items and their counts; the
// groups of one kind by number.
using Members = std::map<ZEFA::Ptr<IItem>, ItemQMap, ItemSerialLess>;
using GroupTable = std::map<uint16_t, Members>;

bool isOfGroupKind(uint32_t g, uint16_t kind) {
    return g != 0 && GroupCode::kind(g) == kind;
}

const ZEFA::Ptr<IItem>& memberOf(const ZEFA::Ptr<IItem>& item, const SameMembers& same) {
    // The map lists only items that stand behind an earlier one, so an item not found stands for
    // itself. The result refers to the map's entry or to the argument, and both must outlive its
    // use.
    const auto found = same.find(item);
    return found != same.end() ? found->second : item;
}

void enterMember(GroupTable& table, const ZEFA::Ptr<IItem>& item, uint32_t count, uint32_t g,
                 const SameMembers& same) {
    table[GroupCode::number(g)][memberOf(item, same)][item] = count;
}

// The loaded items of the kind by group and member; with `nonZero` only those with pieces.
GroupTable loadedMembers(const ItemQMap& content, uint16_t kind, const PackAlgParam& alg, bool nonZero,
                         const SameMembers& same) {
    GroupTable table;
    for (const auto& [item, count] : content) {
        // The offers skip entries of 0 pieces, because such an item is not aboard. The fits keep
        // them, because an entry of 0 still tells that the content knows the member.
        if (!item || (nonZero && count == 0))
            continue;
        const uint32_t g = item->group(alg);
        if (isOfGroupKind(g, kind))
            enterMember(table, item, count, g, same);
    }
    return table;
}

// The list's items of the kind by group and member, with their remaining pieces (0 included).
GroupTable listedMembers(const ItemList& items, uint16_t kind, const PackAlgParam& alg,
                         const SameMembers& same) {
    GroupTable table;
    for (const ZEFA::Ptr<IItem>& item : items) {
        if (!item)
            continue;
        const uint32_t g = item->group(alg);
        if (isOfGroupKind(g, kind))
            enterMember(table, item, item->quantity(), g, same);
    }
    return table;
}

bool holdsCount(const ItemQMap& items) {
    for (const auto& entry : items)
        if (entry.second != 0)
            return true;
    return false;
}

long double volumeOf(const ItemQMap& items) {
    long double sum = 0;
    for (const auto& [item, count] : items)
        sum += item->volume() * static_cast<long double>(count);
    return sum;
}

// The member of least volume (the first of equal ones) or, with `largest`, of most (the first of
// equal ones too).
Members::const_iterator extremeMember(const Members& members, bool largest) {
    // An empty table would give its end, so the callers make sure of at least one member before
    // they use the result.
    auto chosen = members.begin();
    for (auto member = members.begin(); member != members.end(); ++member) {
        const long double v = volumeOf(member->second), w = volumeOf(chosen->second);
        if (largest ? v > w : v < w)
            chosen = member;
    }
    return chosen;
}

void addRemaining(ItemQMap& target, const ItemQMap& items) {
    for (const auto& [item, count] : items)
        if (item->quantity() > 0)
            target[item] += item->quantity();
}

// What a group of kind 1 offers a vehicle: the members it holds may take their pieces, and the others
// too while one member of a group of several stays out: one with no pieces left, else the other of
// least remaining volume.
void offerKind1(ItemQMap& offer, const Members& listed, const Members* loaded) {
    // Counts the distinct members of list and vehicle together: with two listed and two aboard,
    // one of them in both, the group has 3. A member aboard that the list lacks counts here but is
    // offered nothing.
    size_t members = listed.size();
    if (loaded)
        for (const auto& entry : *loaded)
            members += listed.count(entry.first) == 0 ? 1 : 0;
    // A group of one member, or one whose member outside the vehicle has no pieces, lets every other in.
    bool noneMustStayOut = members < 2;
    Members others;
    for (const auto& [member, items] : listed) {
        const bool here = loaded && loaded->count(member) != 0;
        if (!holdsCount(items))
            noneMustStayOut = noneMustStayOut || !here;
        else if (here)
            addRemaining(offer, items);
        else
            others.emplace(member, items);
    }
    // With none aboard and remaining volumes of 10, 4 and 7, the member of 4 stays out and the
    // other two are offered. Members already aboard are not candidates for staying out, since
    // their pieces are loaded.
    const auto out = noneMustStayOut || others.empty() ? others.end() : extremeMember(others, false);
    for (auto member = others.begin(); member != others.end(); ++member)
        if (member != out)
            addRemaining(offer, member->second);
}

// Of each group of kind 2 that the vehicle holds none of, the member of the largest piece (the first of
// equal ones) that still has pieces and is not among `passed`, with the remaining pieces of its items.
void offerLargestKind2(ItemQMap& offer, const GroupTable& inVehicle, const ItemList& items,
                       const PackAlgParam& alg, const SameMembers& same,
                       const std::set<ZEFA::Ptr<IItem>, ItemSerialLess>& passed) {
    const auto open = [&](const ZEFA::Ptr<IItem>& item) {
        return item && item->quantity() != 0 && isOfGroupKind(item->group(alg), 2) &&
               inVehicle.count(GroupCode::number(item->group(alg))) == 0 &&
               passed.count(memberOf(item, same)) == 0;
    };
    // The first pass picks one item per group by the volume of a single piece, whatever its count:
    // one piece of 3 goes before ten of 1.
    std::map<uint16_t, ZEFA::Ptr<IItem>> chosen;
    for (const ZEFA::Ptr<IItem>& item : items) {
        if (!open(item))
            continue;
        ZEFA::Ptr<IItem>& current = chosen[GroupCode::number(item->group(alg))];
        if (!current || item->volume() > current->volume())
            current = item;
    }
    // A second pass is needed because other items of the chosen member may stand earlier in the
    // list than the item that won, and smaller ones belong to the offer too.
    for (const ZEFA::Ptr<IItem>& item : items) {
        if (!open(item))
            continue;
        const auto group = chosen.find(GroupCode::number(item->group(alg)));
        if (group != chosen.end() && memberOf(item, same) == memberOf(group->second, same))
            offer[item] = item->quantity();
    }
}

} // namespace

SameMembers sameMembersOf(const ItemList& items, const ItemQMap& loaded, const PackAlgParam& alg) {
    // Load and list are merged into one set in serial order, so an item found in both is entered
    // once and the choice of first items does not depend on the list's order. An item that is only
    // aboard still gets the same member as its fellows in the list.
    std::set<ZEFA::Ptr<IItem>, ItemSerialLess> grouped;
    for (const auto& entry : loaded)
        if (entry.first && GroupCode::incompatible(entry.first->group(alg)))
            grouped.insert(entry.first);
    for (const ZEFA::Ptr<IItem>& item : items)
        if (item && GroupCode::incompatible(item->group(alg)))
            grouped.insert(item);
    // Per group number the first item of each member, in serial order.
    std::map<uint16_t, std::vector<ZEFA::Ptr<IItem>>> firsts;
    SameMembers same;
    for (const ZEFA::Ptr<IItem>& item : grouped) {
        std::vector<ZEFA::Ptr<IItem>>& members = firsts[GroupCode::number(item->group(alg))];
        // Each item is compared with the first item of each member only. If items 4, 7 and 9 share
        // a group and 9 is the same member as 4, the map gets 9 to 4 alone, while 4 and 7 stand
        // for themselves.
        const auto first = std::find_if(members.begin(), members.end(), [&](const ZEFA::Ptr<IItem>& member) {
            return item->isSameMember(*member, alg);
        });
        if (first == members.end())
            members.push_back(item);
        else
            same.emplace(item, *first);
    }
    return same;
}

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
    // An element that grew from the base holds the base's pieces as well: 8 now and 5 before makes
    // 3 added. Without a base the whole content counts as added.
    ItemQMap added = packedContent(element);
    if (base)
        subtractItemQMap(added, base->itemQMap());
    return added;
}

void settleGroupList(ItemList& items, const ItemQList& snapshot, const PackResultElement* element,
                     const PackResultElement* base) {
    // The list goes back to the snapshot before anything is taken, so pieces taken in earlier
    // trials are not counted twice. An unusable element leaves it at that state.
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
        // The item with the fewest whole sets limits its group. With 7 loaded at 2 per set and 2
        // loaded at 1 per set, the items allow 3 and 2 sets, so the group gets 2 and the counts
        // become 4 and 2.
        const uint32_t whole = count / perSet;
        auto [entry, added] = sets.try_emplace(GroupCode::number(g), whole);
        if (!added && whole < entry->second)
            entry->second = whole;
    }
    // An item with pieces left that the content does not mention at all leaves its group without a
    // complete set, so the whole group falls to 0. An entry with count 0 has already done so
    // above.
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
        // The target is never above the present count, as the sets are a minimum over the group's
        // items, so this step only takes pieces out. An item with 0 per set ends at 0.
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

bool fitGroupKind1(ItemQMap& content, const ItemList& items, const PackAlgParam& alg,
                   const SameMembers& same) {
    // Members with a count of 0 are kept, so that the loop below can tell a group with a member
    // left out from one that is wholly aboard.
    GroupTable groups = loadedMembers(content, 1, alg, false, same);
    for (const ZEFA::Ptr<IItem>& item : items) {
        if (!item)
            continue;
        const uint32_t g = item->group(alg);
        if (!isOfGroupKind(g, 1))
            continue;
        const auto group = groups.find(GroupCode::number(g));
        if (group == groups.end())
            continue;
        const auto member = group->second.find(memberOf(item, same));
        // A listed member without pieces in the content is already the one that stays out, so the
        // group obeys its rule and is dropped from the correction. This holds even when the list
        // has no pieces of it left.
        if (member == group->second.end() || !holdsCount(member->second))
            groups.erase(group);
    }
    bool changed = false;
    for (const auto& [number, members] : groups) {
        if (members.size() < 2)
            continue;
        const auto chosen = extremeMember(members, false);
        // A least member with no pieces means one is out already, though the list does not show
        // it.
        if (!holdsCount(chosen->second))
            continue;
        // The member of least loaded volume gives way and the others may grow into its room. With
        // 5 and 2 loaded by volume and 3 pieces of the first left in the list, the second goes to
        // 0 and the first's count rises by 3. The new counts are a wish that has yet to be packed.
        for (const auto& entry : chosen->second)
            content[entry.first] = 0;
        changed = true;
        for (auto member = members.begin(); member != members.end(); ++member)
            if (member != chosen)
                addRemaining(content, member->second);
    }
    return changed;
}

bool fitGroupKind2(ItemQMap& content, const PackAlgParam& alg, const SameMembers& same) {
    const GroupTable groups = loadedMembers(content, 2, alg, false, same);
    bool changed = false;
    for (const auto& [number, members] : groups) {
        if (members.size() < 2)
            continue;
        const auto chosen = extremeMember(members, true);
        for (auto member = members.begin(); member != members.end(); ++member)
            for (const auto& [item, count] : member->second)
                content[item] = member == chosen ? count + item->quantity() : 0;
        changed = true;
    }
    return changed;
}

ItemQMap kind1Offer(const ItemQMap& loaded, const ItemList& items, const PackAlgParam& alg,
                    const SameMembers& same) {
    const GroupTable inVehicle = loadedMembers(loaded, 1, alg, true, same);
    ItemQMap offer;
    // The walk goes over the listed groups, so a group that is only aboard offers nothing. A group
    // with no piece aboard is passed as null.
    for (const auto& [number, members] : listedMembers(items, 1, alg, same)) {
        const auto here = inVehicle.find(number);
        offerKind1(offer, members, here != inVehicle.end() ? &here->second : nullptr);
    }
    return offer;
}

ItemQMap kind2Offer(const ItemQMap& loaded, const ItemList& items, const PackAlgParam& alg,
                    const SameMembers& same) {
    const GroupTable inVehicle = loadedMembers(loaded, 2, alg, true, same);
    ItemQMap offer;
    // A group the vehicle holds one member of offers that member.
    for (const ZEFA::Ptr<IItem>& item : items) {
        if (!item || item->quantity() == 0 || !isOfGroupKind(item->group(alg), 2))
            continue;
        const auto here = inVehicle.find(GroupCode::number(item->group(alg)));
        // A vehicle that already holds two members of the group is offered neither of them.
        if (here != inVehicle.end() && here->second.size() == 1 &&
            here->second.count(memberOf(item, same)) != 0)
            offer[item] = item->quantity();
    }
    // This adds only groups with nothing aboard, so it cannot overwrite an offer made above.
    offerLargestKind2(offer, inVehicle, items, alg, same, {});
    return offer;
}

ItemQMap kind2NextOffer(const ItemQMap& loaded, const ItemList& items, const ItemQMap& passed,
                        const PackAlgParam& alg, const SameMembers& same) {
    std::set<ZEFA::Ptr<IItem>, ItemSerialLess> members;
    // Passing over one item passes over its whole member, so the same member does not come back
    // through another of its items. With largest pieces of 3, 2 and 1 and the first member passed,
    // the one of 2 is offered; once all are passed the group offers nothing.
    for (const auto& entry : passed)
        if (entry.first)
            members.insert(memberOf(entry.first, same));
    ItemQMap offer;
    offerLargestKind2(offer, loadedMembers(loaded, 2, alg, true, same), items, alg, same, members);
    return offer;
}

} // namespace ZEFA::KBX

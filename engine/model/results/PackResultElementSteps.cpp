// The loaded element's step lists, its item collections, the replacement of universal items and the
// placement check.
#include "engine/model/boxes/BoxPosComparator.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/items/TypedItem.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/model/results/PalletItem.h"
#include "framework/util/Tolerance.h"

#include <algorithm>
#include <vector>

namespace ZEFA::KBX {

namespace {

// Both the writing of `replaced` in assignUniversalItems and the lookup in replacedItem take their
// key from here, so they must go on using the same corner. Of two positions with an equal key, the
// map keeps one entry.
uint64_t originKey(const IBoxPos& position) {
    return position.corner3d(0).key64();
}

} // namespace

// Appends to `list` without clearing it and returns the sum of what the sets' expand calls report;
// a negative depth adds nothing.
int32_t PackResultElement::collectSteps(BoxPosList& list, int8_t depth) const {
    if (depth < 0)
        return 0;
    int32_t count = 0;
    forEachSet(SetPosition(), [&](const IPackedSet& set) { count += set.expand(list, depth); });
    return count;
}

// Builds the list for a style on its first request and answers later ones from `stepCache`. The
// reference points into the cache, so a caller must not keep it across clearSteps.
const BoxPosList& PackResultElement::steps(const StepStyle& style) const {
    // With level -1 the direction has no influence, so {-1, 0} and {-1, 2} share one entry.
    // stepBox has to normalise its key in the same way, or it would look at a different entry from
    // the one filled here.
    const StepStyle key = style.level == -1 ? StepStyle{-1, 0} : style;
    auto found = stepCache.find(key);
    if (found != stepCache.end())
        return found->second.list;
    StepList& cached = stepCache[key];
    BoxPosList& list = cached.list;
    // Level -1 takes the depth 0 expansion in set order, unsorted. Levels from 0 up are sorted by
    // the vehicle and the direction. A level below -1 caches an empty list.
    if (key.level == -1) {
        collectSteps(list, 0);
    } else if (key.level >= 0) {
        collectSteps(list, key.level);
        sortBoxPositions(vehicle_value.get(), list, key.dir, true);
        if (!replaced.empty()) {
            // The positions get a pointer to the member map, not a copy, so they see its later
            // changes and depend on this element staying alive. `bound` records that the list
            // holds such pointers.
            for (const ZEFA::Ptr<IBoxPos>& position : list)
                if (position)
                    position->setReplacementMap(&replaced);
            cached.bound = true;
        }
    }
    return list;
}

// The call to steps comes first because it creates and fills the cache entry that is then read
// back. An index past the end gives null.
ZEFA::Ptr<IBoxPos3d> PackResultElement::stepBox(uint32_t n, const StepStyle& style) const {
    steps(style);
    StepList& cached = stepCache[style.level == -1 ? StepStyle{-1, 0} : style];
    // The list is walked once into an array of plain pointers, so later requests go straight to
    // the n-th box. The cached list keeps the positions alive; the array must not outlive it or
    // its order.
    if (!cached.indexed) {
        cached.byIndex.assign(cached.list.size(), nullptr);
        size_t i = 0;
        for (const ZEFA::Ptr<IBoxPos>& position : cached.list)
            cached.byIndex[i++] = position.get();
        cached.indexed = true;
    }
    if (n >= cached.byIndex.size())
        return nullptr;
    return ZEFA::Ptr<IBoxPos3d>(ZEFA::fastCast<IBoxPos3d>(cached.byIndex[n]));
}

// Walks the sets from the start, counting empty entries too, so `n` is a place in the pack manager
// and the result may be null.
ZEFA::Ptr<IPackedSet> PackResultElement::packedSet(uint32_t n) const {
    if (!pset_value)
        return nullptr;
    uint32_t i = 0;
    for (SetPosition it = pset_value->begin(), stop = pset_value->end(); it != stop; ++it, ++i)
        if (i == n)
            return *it;
    return nullptr;
}

// An entry in `replaced` wins over the position's own item. The fallback covers positions without
// an entry or with a null one.
ZEFA::Ptr<IItem> PackResultElement::replacedItem(const IBoxPos& position) const {
    auto found = replaced.find(originKey(position));
    if (found != replaced.end() && found->second)
        return found->second->item();
    return position.item();
}

ItemQList PackResultElement::setItems(const ZEFA::Ptr<IPackedSet>& set) const {
    ItemQList list;
    if (!set)
        return list;
    // Without replacements the set can count its own items. With them each position has to be
    // asked, because two boxes that shared one universal item may now hold different items.
    if (replaced.empty()) {
        set->addToItemQList(list, 1);
        return list;
    }
    BoxPosList positions;
    set->expand(positions, 2);
    sortBoxPositions(vehicle_value.get(), positions, 0, true);
    for (const ZEFA::Ptr<IBoxPos>& position : positions)
        if (position)
            if (const ZEFA::Ptr<IItem> item = replacedItem(*position))
                item->addToItemQList(list, 1);
    return list;
}

ItemQList PackResultElement::stepItems(const StepStyle& style, uint32_t n) const {
    // At level -1 `n` counts packed sets, not boxes, so the request goes to setItems.
    if (style.level == -1)
        return setItems(packedSet(n));
    ItemQList list;
    const ZEFA::Ptr<IBoxPos3d> step = stepBox(n, style);
    if (!step)
        return list;
    if (replaced.empty()) {
        if (const ZEFA::Ptr<IItem> item = step->item())
            item->addToItemQList(list, 1);
        return list;
    }
    // Once items were replaced, one step can cover boxes with different items, so it is split into
    // its leaves and each is added singly, in sorted order.
    BoxPosList leaves = step->leaves();
    sortBoxPositions(vehicle_value.get(), leaves, 0, true);
    for (const ZEFA::Ptr<IBoxPos>& leaf : leaves)
        if (leaf)
            if (const ZEFA::Ptr<IItem> item = leaf->item())
                item->addToItemQList(list, 1);
    return list;
}

// `factor` multiplies the whole content: an item placed 3 times with factor 2 is asked for its
// contents with 6. A loaded pallet counts as elementary and passes the call on to its own
// element's addContents, so nested pallets are unfolded down to their goods.
void PackResultElement::addContents(ItemQMap& map, const uint32_t& factor, const SetPosition& start) const {
    if (replaced.empty()) {
        for (const auto& [item, count] : placedItemQMap(start))
            if (item && item->isElementary())
                item->addContentsToItemQMap(map, count * factor);
        return;
    }
    // Each position stands for one piece here, so the bare factor is passed instead of count times
    // factor.
    BoxPosList positions;
    forEachSet(start, [&](const IPackedSet& set) { set.expand(positions, 2); });
    for (const ZEFA::Ptr<IBoxPos>& position : positions)
        if (position)
            if (const ZEFA::Ptr<IItem> item = replacedItem(*position))
                item->addContentsToItemQMap(map, factor);
}

ItemQMap PackResultElement::itemQMap(const SetPosition& start) const {
    ItemQMap map;
    addContents(map, 1, start);
    return map;
}

void PackResultElement::addContentsToQList(ItemQList& list, const uint32_t& factor) const {
    if (replaced.empty()) {
        for (const auto& [item, count] : placedItemQMap())
            if (item && item->isElementary())
                item->addContentsToItemQList(list, count * factor);
        return;
    }
    BoxPosList positions;
    forEachSet(SetPosition(), [&](const IPackedSet& set) { set.expand(positions, 2); });
    for (const ZEFA::Ptr<IBoxPos>& position : positions)
        if (position)
            if (const ZEFA::Ptr<IItem> item = replacedItem(*position))
                item->addContentsToItemQList(list, factor);
}

// Gives universal items concrete ones of the same type, drawing on `counts`, which is lowered in
// place and shared with the elements of carried pallets. A universal item that finds no candidate
// with pieces left keeps its place unchanged.
void PackResultElement::assignUniversalItems(const ZEFA::Ptr<ItemList>& items, ItemQMap& counts) {
    uint32_t universal = 0;
    for (const auto& [item, count] : placedItemQMap())
        if (ZEFA::fastCast<const Item3dUniv>(item.get()))
            universal += count;
    if (universal == 0)
        return;
    // Both must be emptied before steps is called: an old cached list would otherwise be returned,
    // and a filled `replaced` would be bound to the new positions.
    clearSteps();
    replaced.clear();
    // The replacing pieces bring their own masses.
    settled_.reset();
    loadTop_.reset();
    const BoxPosList& list = steps(replacedSteps);
    for (const ZEFA::Ptr<IBoxPos>& position : list) {
        const ZEFA::Ptr<IItem> item = position ? position->item() : nullptr;
        if (!item)
            continue;
        if (const auto* pallet = ZEFA::fastCast<const PalletItem>(item.get())) {
            if (pallet->res_value)
                pallet->res_value->assignUniversalItems(items, counts);
            continue;
        }
        const auto* univ = ZEFA::fastCast<const Item3dUniv>(item.get());
        if (!univ || !items)
            continue;
        // The first listed candidate of the same type with pieces left is taken, so the list order
        // decides. With A at 1 and B at 2, three matching boxes get A, B, B.
        for (const ZEFA::Ptr<IItem>& candidate : *items) {
            const auto* elem = ZEFA::fastCast<const Item3dElem>(candidate.get());
            if (!elem || !elem->type() || elem->type() != univ->type())
                continue;
            auto left = counts.find(candidate);
            if (left == counts.end() || left->second == 0)
                continue;
            position->setItem(candidate);
            --left->second;
            break;
        }
    }
    // Every position is entered, changed or not, so a non-empty `replaced` tells the other methods
    // to go position by position. It is filled only after the loop, when the items are final.
    for (const ZEFA::Ptr<IBoxPos>& position : list)
        if (position)
            replaced[originKey(*position)] = position;
}

// A tonnage of -1.0 means no limit, and a missing vehicle sets none either. The comparison allows
// for rounding in the summed mass.
bool PackResultElement::withinTonnage(const PackAlgParam& alg) const {
    if (switchedOff(alg, swTonnage) || !vehicle_value)
        return true;
    const double tonnage = vehicle_value->tonnage();
    return tonnage == -1.0 || ZEFA::massAtMost(mass(), tonnage);
}

// Checks each box by itself, then the boxes against one another. Elements of carried pallets are
// only handed out through `carried`, not checked here, and entries gathered before a failure stay
// in it.
bool PackResultElement::isValid(const PackAlgParam& alg,
                                std::vector<const PackResultElement*>* carried) const {
    if (!pset_value || !vehicle_value || !withinTonnage(alg))
        return false;
    BoxPosList all;
    // Collected into a list of its own, leaving the step cache untouched.
    collectSteps(all, 0);
    std::vector<ZEFA::Ptr<IBoxPos3d>> positions;
    positions.reserve(all.size());
    for (const ZEFA::Ptr<IBoxPos>& position : all) {
        ZEFA::Ptr<IBoxPos3d> placed = ZEFA::ptr_cast<IBoxPos3d>(position);
        if (!placed)
            return false;
        const ZEFA::Ptr<IItem3d> item = ZEFA::ptr_cast<IItem3d>(placed->item());
        if (!item || !item->hasAllowedCrank(alg) || !item->isCrankAllowed(placed->crank(), alg) ||
            !vehicle_value->containsPos(placed))
            return false;
        if (const auto* pallet = ZEFA::fastCast<const PalletItem>(item.get());
            carried && pallet && pallet->element())
            carried->push_back(pallet->element().get());
        positions.push_back(std::move(placed));
    }
    // Two boxes can only conflict when their closed extents meet on every axis: the pairs are swept
    // along the length and only those are asked.
    struct Extent {
        Point3l lo, hi;
        // Sorting reorders the extents, so the index leads back to the box in `positions`.
        size_t index;
    };
    std::vector<Extent> extents;
    extents.reserve(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        extents.push_back(Extent{positions[i]->pos(), positions[i]->farCorner(), i});
    std::stable_sort(extents.begin(), extents.end(),
                     [](const Extent& a, const Extent& b) { return a.lo[0] < b.lo[0]; });
    for (size_t i = 0; i < extents.size(); ++i) {
        const Extent& a = extents[i];
        // The extents are sorted by their near end, so the first one starting beyond a.hi[0] ends
        // the search for `a`. If `a` runs from 0 to 100, a box starting at 100 is still asked, one
        // at 101 is not.
        for (size_t j = i + 1; j < extents.size() && extents[j].lo[0] <= a.hi[0]; ++j) {
            const Extent& b = extents[j];
            if (b.lo[1] > a.hi[1] || a.lo[1] > b.hi[1] || b.lo[2] > a.hi[2] || a.lo[2] > b.hi[2])
                continue;
            const ZEFA::Ptr<IBoxPos3d>& p = positions[a.index];
            const ZEFA::Ptr<IBoxPos3d>& q = positions[b.index];
            // The question is put both ways, since one box's answer need not cover the other's; a
            // single yes on any axis makes the result invalid.
            for (uint16_t axis = 0; axis < 3; ++axis)
                if (p->overlapsAlong(q, axis) || q->overlapsAlong(p, axis))
                    return false;
        }
    }
    return true;
}

} // namespace ZEFA::KBX

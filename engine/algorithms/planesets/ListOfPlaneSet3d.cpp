/*
 * Sorts items into plane sets by key and keeps a creation-order list, a key index and the smallest
 * height in step. build collects a whole item list, while extend starts from sets made earlier and
 * collects only the later items. Both go through collect, which files an item once per allowed
 * upright axis. dump and restore save and bring back the state of the sets, and the purging
 * methods drop used-up ones. Code that changes the list or a set's key must also renew the index.
 */
#include "engine/algorithms/planesets/ListOfPlaneSet3d.h"

#include "framework/genetic/BaseState.h"
#include "framework/util/StopCheck.h"

#include <algorithm>
#include <iterator>

namespace ZEFA::KBX {

namespace {

constexpr int8_t toleranceParam = 8;

// The pressure the item's faces across the axis allow together: no limit when either has none, else
// the larger.
double pressAcross(const IItem3d& item, uint16_t axis, const PackAlgParam& alg) {
    // Axis 1 has faces 2 and 3. Each face is tested for -1.0 before the maximum is taken, since
    // max(-1.0, 5.0) would turn no limit into a limit of 5.
    const double first = item.pressPerArea(static_cast<uint16_t>(2 * axis), alg);
    if (first == -1.0)
        return -1.0;
    const double second = item.pressPerArea(static_cast<uint16_t>(2 * axis + 1), alg);
    if (second == -1.0)
        return -1.0;
    return std::max(first, second);
}

} // namespace

uint32_t ListOfPlaneSet3d::DumpObject::purge() {
    const size_t before = size();
    erase(std::remove_if(begin(), end(),
                         [](const auto& pair) { return !pair.first || pair.first->size() == 0; }),
          end());
    return static_cast<uint32_t>(before - size());
}

void ListOfPlaneSet3d::DumpObject::recordQuantities() {
    for (auto& pair : *this)
        pair.second.recordQuantities();
}

bool ListOfPlaneSet3d::rebuildIndex() {
    keyIndex.clear();
    // noteHeight can only lower a height once set, so the value has to start again from 0.
    minHeight = 0;
    for (const ZEFA::Ptr<PlaneSet3d>& set : container()) {
        if (!set)
            continue;
        keyIndex[set->key()] = set;
        noteHeight(set->height_value);
    }
    return true;
}

bool ListOfPlaneSet3d::collect(const ZEFA::Ptr<IItem>& entry) {
    if (!entry)
        return false;
    const int8_t kind = entry->kind();
    if (kind == kindTare || kind == kindBulk)
        return false;
    const ZEFA::Ptr<IItem3d> item = ZEFA::ptr_cast<IItem3d>(entry);
    if (!item)
        return false;
    // An item of 300 x 400 x 500 under a height limit of 450 goes into a set of height 300 and one
    // of height 400, if both axes may be vertical. Equal sides with equal pressures lead to the
    // same key and so to the same set.
    for (uint16_t axis = 0; axis < item->dim(); ++axis) {
        if (!item->axisCanBeVertical(axis, algorithm))
            continue;
        const uint32_t side = item->size(axis);
        if (heightLimit != 0 && side > heightLimit)
            continue;
        PlaneSetKey key;
        key.height_value = side;
        key.press_value = pressAcross(*item, axis, algorithm);
        key.only4bottom_value = item->only4bottom(algorithm) > 0 ? 1 : 0;
        key.pack_level_value = item->packLevel(algorithm);
        key.freezable_value = item->freezable(algorithm);
        auto found = keyIndex.find(key);
        if (found != keyIndex.end()) {
            owned(found->second).tryAdd(item, axis, algorithm);
            continue;
        }
        const ZEFA::Ptr<PlaneSet3d> set(new PlaneSet3d(key));
        // The set is listed and indexed only once it has accepted the item, so a refused item
        // leaves no empty set behind.
        if (!set->tryAdd(item, axis, algorithm))
            continue;
        noteHeight(side);
        container().push_back(set);
        keyIndex.emplace(key, set);
    }
    return false;
}

// Delays rebuilding a given set until an item is about to join it, so sets that no new item joins
// stay shared. The rebuilt set takes the old one's place in both index and list, which keeps the
// creation order, and its entry in given_ is erased so that later items join it directly.
PlaneSet3d& ListOfPlaneSet3d::owned(ZEFA::Ptr<PlaneSet3d>& indexed) {
    const auto given = given_.find(indexed.get());
    if (given != given_.end()) {
        indexed = PlaneSet3d::rebuiltFrom(*given->second.second);
        *given->second.first = indexed;
        given_.erase(given);
    }
    return *indexed;
}

bool ListOfPlaneSet3d::offersShorter() const {
    uint32_t tolerance = 0;
    if (algorithm)
        algorithm->getParam(toleranceParam, &tolerance);
    // Read as signed, so a stored value above 2147483647 counts as negative and switches the offer
    // off.
    return static_cast<int32_t>(tolerance) > 0;
}

uint32_t ListOfPlaneSet3d::build(const ZEFA::Ptr<ItemList>& items) {
    if (!items)
        return 0;
    forEach(items->begin(), items->end(), static_cast<uint32_t>(items->ItemList::Container::size()));
    // A second pass, because a set made by a late item must be offered the lower items that came
    // before it too.
    if (offersShorter())
        for (const ZEFA::Ptr<PlaneSet3d>& set : container())
            if (set)
                set->addShorter(items, algorithm);
    return size();
}

bool ListOfPlaneSet3d::extend(const ZEFA::Ptr<ItemList>& items, size_t from,
                              const std::vector<BuiltSet>& built) {
    // Tested before anything is cleared, so a refusal leaves the list as it was.
    if (!items || offersShorter() || from > items->ItemList::Container::size())
        return false;
    clear();
    for (const auto& [set, state] : built) {
        container().push_back(set);
        // Indexed by the key in the recorded state, since the set itself may stand in a different
        // state by now.
        keyIndex[state->key] = set;
        // List iterators stay valid while collect appends new sets, so the stored place can still
        // be written to later.
        given_.emplace(set.get(), std::pair{std::prev(container().end()), state});
    }
    auto first = items->ItemList::Container::begin();
    std::advance(first, static_cast<std::ptrdiff_t>(from));
    forEach(first, items->ItemList::Container::end(),
            static_cast<uint32_t>(items->ItemList::Container::size() - from));
    given_.clear();
    // The given sets were added without noting their heights; this brings them into minHeight and
    // indexes every set by its present key.
    rebuildIndex();
    return true;
}

void ListOfPlaneSet3d::assign(const ListOfPlaneSet3d& other) {
    // The sets are shared, so a change to one shows in both lists. The algorithm and the height
    // limit are not taken over.
    if (&other != this) {
        container() = other.container();
        keyIndex = other.keyIndex;
    }
    minHeight = other.minHeight;
}

void ListOfPlaneSet3d::clear() {
    SetList::clear();
    keyIndex.clear();
    minHeight = 0;
}

uint32_t ListOfPlaneSet3d::purge(bool indexed) {
    uint32_t removed = 0;
    for (auto it = container().begin(); it != container().end();) {
        ZEFA::askStop();
        if (*it)
            (*it)->purge();
        if (usedUp(*it)) {
            it = container().erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    // A removed set left in the index would still be found by collect and would receive items
    // while missing from the list.
    if (removed != 0 || !indexed)
        rebuildIndex();
    return removed;
}

ListOfPlaneSet3d::Position ListOfPlaneSet3d::purgeFrom(Position position) {
    for (const ZEFA::Ptr<PlaneSet3d>& set : container())
        if (set) {
            ZEFA::askStop();
            set->purge();
        }
    // Moved on before the removal, because erasing the node it stands on would invalidate it. With
    // sets A, B, C, D, the position at B and both B and C used up, it ends at D.
    while (!position.empty() && position != end() && usedUp(*position))
        ++position;
    container().remove_if(&ListOfPlaneSet3d::usedUp);
    rebuildIndex();
    return position;
}

// Hand-written: also copies the height bounds and the algorithm, which are not stored, and indexes the copy.
ZEFA::Root* ListOfPlaneSet3d::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    ZEFA::CloneMap local;
    // Without a map from the caller, one local map still serves all the sets, so an object they
    // share can be copied once.
    ZEFA::CloneMap* used = map ? map : &local;
    auto* copy = ZEFA::fastCast<ListOfPlaneSet3d>(target);
    if (!copy)
        copy = new ListOfPlaneSet3d;
    ZEFA::recordClone(used, this, copy);
    // Cloning onto itself has to stop here, or the next step would empty the source.
    if (copy == this)
        return copy;
    copy->SetList::clear();
    for (const ZEFA::Ptr<PlaneSet3d>& set : container())
        if (set)
            copy->container().push_back(ZEFA::Ptr<PlaneSet3d>(ZEFA::cloneAs<PlaneSet3d>(set.get(), used)));
    copy->minHeight = minHeight;
    copy->heightLimit = heightLimit;
    copy->algorithm = algorithm;
    copy->rebuildIndex();
    ZEFA::copyBaseState(*this, *copy);
    return copy;
}

void ListOfPlaneSet3d::dump(ZEFA::Ptr<DumpObject>& target) const {
    target = new DumpObject;
    target->reserve(container().size());
    for (const ZEFA::Ptr<PlaneSet3d>& set : container())
        if (set) {
            ZEFA::askStop();
            target->emplace_back(set, set->snapshot());
        }
}

void ListOfPlaneSet3d::restore(const DumpObject& snapshot, bool deferLinks) {
    clear();
    for (const auto& [set, saved] : snapshot) {
        if (!set)
            continue;
        // The snapshot's handles keep its sets alive, so sets that a purge removed from the list
        // since then come back here.
        container().push_back(set);
        set->restoreFrom(saved, deferLinks);
    }
    // Comes last because restoring a set also brings back its key, and with it the height that the
    // index and minHeight are made from.
    rebuildIndex();
}

void ListOfPlaneSet3d::settleLinks() {
    for (const ZEFA::Ptr<PlaneSet3d>& set : container())
        if (set)
            set->settleLinks();
}

ZEFA_STORAGE_DEFINE(ListOfPlaneSet3d)

} // namespace ZEFA::KBX

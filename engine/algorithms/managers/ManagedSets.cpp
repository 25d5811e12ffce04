/*
 * These free functions sort a manager's sets into empty ones, rows and planes, and prune, search
 * or measure the list on that basis. isEmptySet decides what both removals drop and what the two
 * extents skip; filledFromOtherEnd decides which planes widenSpace leaves alone and which ones
 * latestFloorPlane returns. No state is kept between calls, so everything depends on the list or
 * set handed in.
 */
#include "engine/algorithms/managers/ManagedSets.h"

#include "engine/algorithms/rows/IRow.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/planes/IPlane.h"
#include "engine/model/results/IPackManager.h"

#include <stdexcept>

namespace ZEFA::KBX {

void appendSet(ManagedSetList& list, const ZEFA::Ptr<IPackedSet>& set) {
    if (list.size() >= list.max_size())
        throw std::length_error("list<T> too long");
    list.push_back(set);
}

bool isEmptySet(const ZEFA::Ptr<IPackedSet>& set) {
    return !set || set->size() == 0;
}

uint32_t removeEmptySets(ManagedSetList& list) {
    return static_cast<uint32_t>(list.remove_if(&isEmptySet));
}

ZEFA::tIter<ZEFA::Ptr<IPackedSet>> removeEmptySetsFrom(ZEFA::tStdPtrList<IPackedSet>& owner,
                                                       ZEFA::tIter<ZEFA::Ptr<IPackedSet>> position) {
    using Walker = ZEFA::tStdPtrList<IPackedSet>::RootIteratorImpl;
    const auto* it = ZEFA::fastCast<const Walker>(position.iterator());
    // A position from another list is returned unmoved, since it may not be compared with this
    // owner's end.
    if (it && it->list() == &owner) {
        const auto stop = owner.end();
        // The position moves before the removal because erasing a list node invalidates the
        // iterators to that node only. From the first empty set in A, empty, empty, B it moves to
        // B; trailing empty sets take it to the end.
        while (position != stop && isEmptySet(*position))
            ++position;
    }
    removeEmptySets(owner.container());
    return position;
}

ManagedSetList::iterator lastLaidIn(ManagedSetList& list) {
    for (auto it = list.end(); it != list.begin();) {
        --it;
        if (!standsOnItsOwn(it->get()))
            return it;
    }
    return list.end();
}

ManagedSetList::const_iterator lastLaidIn(const ManagedSetList& list) {
    for (auto it = list.end(); it != list.begin();) {
        --it;
        if (!standsOnItsOwn(it->get()))
            return it;
    }
    return list.end();
}

bool isRow(const ZEFA::Ptr<IPackedSet>& set) {
    return ZEFA::fastCast<const IRow>(set.get()) != nullptr;
}

bool holdsRow(const ManagedSetList& list) {
    for (const ZEFA::Ptr<IPackedSet>& set : list)
        if (isRow(set))
            return true;
    return false;
}

std::vector<ZEFA::Ptr<IPackedSet>> setsOf(const IPackManager& manager) {
    // PackManagerImpl::setup appends while it walks this copy, so the walk stays finite even if
    // both managers are the same.
    std::vector<ZEFA::Ptr<IPackedSet>> sets;
    for (auto it = manager.begin(), stop = manager.end(); it != stop; ++it)
        sets.push_back(*it);
    return sets;
}

void giveSpace(const ZEFA::Ptr<IPackedSet>& set, const ZEFA::Ptr<IBox>& box) {
    if (!box)
        return;
    if (auto* plane = ZEFA::fastCast<IPlane>(set.get()))
        plane->setBottom(box);
    else if (auto* row = ZEFA::fastCast<IRow>(set.get()))
        row->setBottom(box);
}

void widenSpace(const ZEFA::Ptr<IPackedSet>& set, const ZEFA::Ptr<IBox>& box) {
    if (!filledFromOtherEnd(set, box))
        giveSpace(set, box);
}

bool filledFromOtherEnd(const ZEFA::Ptr<IPackedSet>& set, const ZEFA::Ptr<IBox>& box) {
    const auto* plane = ZEFA::fastCast<const IPlane>(set.get());
    const ZEFA::Ptr<IBox> own = plane ? plane->box() : nullptr;
    // The whole direction value is compared, so 0 differs from 0x8000 and also from 1. A missing
    // box on either side gives false, and widenSpace then goes on to giveSpace.
    return box && own && own->dir() != box->dir();
}

ZEFA::Ptr<IPlane> latestFloorPlane(const ManagedSetList& list, const ZEFA::Ptr<IBox>& box, bool otherEnd) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        auto* plane = ZEFA::fastCast<IPlane>(it->get());
        // With an empty box no plane counts as filled from the other end: otherEnd then finds
        // nothing, and its opposite finds the latest floor plane of any direction.
        if (plane && !plane->bottomPlane() && filledFromOtherEnd(*it, box) == otherEnd)
            return ZEFA::Ptr<IPlane>(plane);
    }
    return nullptr;
}

int32_t greatestEnd(const ManagedSetList& list, uint16_t axis) {
    int32_t result = 0;
    for (const ZEFA::Ptr<IPackedSet>& set : list)
        if (!isEmptySet(set) && set->farCoord(axis) > result)
            result = set->farCoord(axis);
    return result;
}

int32_t leastStart(const ManagedSetList& list, uint16_t axis) {
    bool found = false;
    int32_t result = 0;
    for (const ZEFA::Ptr<IPackedSet>& set : list) {
        if (isEmptySet(set))
            continue;
        const int32_t near = set->nearCoord(axis);
        // The flag lets the first loaded set replace the initial 0: starts of 300 and 120 give
        // 120, not 0.
        if (!found || near < result)
            result = near;
        found = true;
    }
    return result;
}

} // namespace ZEFA::KBX

/*
 * Answers questions about a loading by walking the manager's list of packed sets from begin() to
 * end(), with no result cached between calls. Sets fall into two groups by standsOnItsOwn:
 * lastLaid looks for the latest of the others, while ownPieces and clearOfOwnPieces deal with the
 * pieces standing alone. The extent queries skip empty handles and sets without positions. Only
 * addPackedSets changes the list, and it does so through the virtual addPackedSet.
 */
#include "engine/model/results/IPackManager.h"

#include "engine/model/boxes/OneBoxPackedSet.h"

#include <locale>
#include <sstream>
#include <vector>

namespace ZEFA::KBX {

namespace {

bool holdsPositions(const ZEFA::Ptr<IPackedSet>& set) {
    return set && set->size() != 0;
}

} // namespace

int32_t IPackManager::maxCoord(const uint16_t& axis) const {
    // Starting at 0 means the result is at least 0, even when the sets all end below it.
    int32_t result = 0;
    for (SetPosition it = begin(), stop = end(); it != stop; ++it)
        if (holdsPositions(*it) && (*it)->farCoord(axis) > result)
            result = (*it)->farCoord(axis);
    return result;
}

int32_t IPackManager::minCoord(const uint16_t& axis) const {
    // The flag lets the first set fix the minimum: near coordinates 300 and 500 give 300, where a
    // start at 0 would give 0.
    bool found = false;
    int32_t result = 0;
    for (SetPosition it = begin(), stop = end(); it != stop; ++it) {
        if (!holdsPositions(*it))
            continue;
        const int32_t near = (*it)->nearCoord(axis);
        if (!found || near < result)
            result = near;
        found = true;
    }
    return result;
}

void IPackManager::addPackedSets(const ZEFA::Ptr<IPackManager>& other) {
    if (!other)
        return;
    // The sets are taken first: a manager added to itself doubles once.
    std::vector<ZEFA::Ptr<IPackedSet>> sets;
    for (SetPosition it = other->begin(), stop = other->end(); it != stop; ++it)
        sets.push_back(*it);
    for (const ZEFA::Ptr<IPackedSet>& set : sets)
        addPackedSet(set);
}

// Each match overwrites the one before, so the last in loading order remains.
ZEFA::Ptr<IPackedSet> IPackManager::lastLaid() const {
    ZEFA::Ptr<IPackedSet> laid;
    for (SetPosition it = begin(), stop = end(); it != stop; ++it)
        if (!standsOnItsOwn((*it).get()))
            laid = *it;
    return laid;
}

// Records each piece's footprint corners and its top level; the level of its underside is not
// kept.
ClearBoxes IPackManager::ownPieces() const {
    std::vector<ClearBox> pieces;
    for (SetPosition it = begin(), stop = end(); it != stop; ++it) {
        const ZEFA::Ptr<IPackedSet> set = *it;
        if (!standsOnItsOwn(set.get()))
            continue;
        for (const ZEFA::Ptr<IBoxPos3d>& position : *set)
            if (position) {
                const Point3l lo = position->pos(), hi = position->farCorner();
                pieces.push_back(ClearBox{RingPoint{lo[0], lo[1]}, RingPoint{hi[0], hi[1]}, hi[2]});
            }
    }
    return pieces.empty() ? nullptr : std::make_shared<const std::vector<ClearBox>>(std::move(pieces));
}

bool IPackManager::clearOfOwnPieces(const IPackedSet& set) const {
    for (SetPosition it = begin(), stop = end(); it != stop; ++it) {
        const ZEFA::Ptr<IPackedSet> own = *it;
        // The set under test may already be in the list; it is skipped by address, or its boxes
        // would collide with themselves.
        if (!standsOnItsOwn(own.get()) || own.get() == &set)
            continue;
        for (const ZEFA::Ptr<IBoxPos3d>& piece : *own) {
            if (!piece)
                continue;
            const Point3l plo = piece->pos(), phi = piece->farCorner();
            for (const ZEFA::Ptr<IBoxPos3d>& box : set) {
                if (!box)
                    continue;
                // Side contact is allowed: a box starting at x 800 beside a piece ending at 800
                // passes. Upwards the limit is inclusive: over a piece with its top at 1000, a box
                // from 1000 fails and one from 1001 passes.
                const Point3l lo = box->pos(), hi = box->farCorner();
                // Over the piece's footprint, a box from the floor up to the piece's top meets it or
                // rests on it.
                if (lo[0] < phi[0] && plo[0] < hi[0] && lo[1] < phi[1] && plo[1] < hi[1] && lo[2] <= phi[2] &&
                    plo[2] < hi[2])
                    return false;
            }
        }
    }
    return true;
}

std::string IPackManager::toString() const {
    std::ostringstream text;
    // The classic locale keeps the number format independent of the program's global locale.
    text.imbue(std::locale::classic());
    text << "mod:[" << mod[0] << ":" << mod[1] << ":" << mod[2] << "]";
    return text.str();
}

} // namespace ZEFA::KBX

/*
 * Judges a finished search step from the pieces still in the item list and the mass its element
 * has left, and tells whether a loading places any box. The functions read their arguments without
 * changing them, and the mass helpers return -1.0 for no piece, since 0 counts as a mass.
 */
#include "engine/algorithms/packer/CompactRoutines.h"

namespace ZEFA::KBX {

double smallestUnitMass(const ItemList& items) {
    double least = -1.0;
    for (const ZEFA::Ptr<IItem>& item : items.container()) {
        if (!item || !item->isElementary() || item->kind() == kindTare || item->quantity() == 0)
            continue;
        const double m = item->mass();
        if (least < 0.0 || m < least)
            least = m;
    }
    return least;
}

double lightestUnitMass(const ItemQList& snapshot) {
    double least = -1.0;
    for (const ItemQPair& pair : snapshot)
        if (pair.first && pair.second > 0 && (least < 0.0 || pair.first->mass() < least))
            least = pair.first->mass();
    return least;
}

bool compactStepSucceeded(const ZEFA::Ptr<PackResultElement>& element, const ItemList& items,
                          bool tonnageOn) {
    if (!element || !element->vehicle_value || !element->pset_value)
        return false;
    if (!items.anyAvailable())
        return true;
    if (!tonnageOn)
        return false;
    const double free = element->freeMass();
    const double least = smallestUnitMass(items);
    // An unlimited mass of -1.0 fails here, since weight cannot be what kept the pieces out. With
    // 120 kg free a lightest piece of 150 kg succeeds, one of 120 kg does not.
    return free != -1.0 && least >= 0.0 && free < least;
}

bool holdsPlacedBox(const PackResultElement& element) {
    const ZEFA::Ptr<IPackManager> sets = element.pset_value;
    if (!sets)
        return false;
    for (auto it = sets->begin(), stop = sets->end(); it != stop; ++it) {
        const ZEFA::Ptr<IPackedSet> set = *it;
        if (!set)
            continue;
        for (auto p = set->begin(), last = set->end(); p != last; ++p)
            if (*p)
                return true;
    }
    return false;
}

} // namespace ZEFA::KBX

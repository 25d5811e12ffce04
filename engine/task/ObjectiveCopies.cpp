// Task container: deep copies, single parts, merging and the stored references.

#include "engine/task/Objective.h"
#include "framework/logging/BaseState.h"

namespace ZEFA::KBX {

ZEFA::Ptr<ZEFA::Root> Objective::getAlg() const {
    return ZEFA::Ptr<ZEFA::Root>(alg.get());
}

// A null reference clears alg and counts as success; an object that is no IKubrix answers false
// and leaves the current alg in place.
bool Objective::setAlg(const ZEFA::Ptr<ZEFA::Root>& ref) {
    if (!ref) {
        alg = nullptr;
        return true;
    }
    ZEFA::Ptr<IKubrix> typed = ZEFA::ptr_cast<IKubrix>(ref);
    if (!typed)
        return false;
    alg = typed;
    return true;
}

ZEFA::Ptr<ZEFA::Root> Objective::getTsk() const {
    return ZEFA::Ptr<ZEFA::Root>(tsk.get());
}

bool Objective::setTsk(const ZEFA::Ptr<ZEFA::Root>& ref) {
    if (!ref) {
        tsk = nullptr;
        return true;
    }
    ZEFA::Ptr<ITask> typed = ZEFA::ptr_cast<ITask>(ref);
    if (!typed)
        return false;
    tsk = typed;
    return true;
}

void Objective::copySolutionList(Objective& target, ZEFA::CloneMap* map) const {
    // Entries first, so that a source entry that is the target's own list stays readable.
    std::list<ZEFA::Ptr<ZEFA::IStorage>> copies;
    for (const ZEFA::Ptr<ZEFA::IStorage>& entry : solutions)
        copies.push_back(ZEFA::Ptr<ZEFA::IStorage>(ZEFA::cloneAs<ZEFA::IStorage>(entry.get(), map)));
    target.solutions = std::move(copies);
}

// Hand-written: also copies the solutions and counters; the defaults each through a map of their own.
ZEFA::Root* Objective::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    // A target that is null or no Objective is not written to: a new container is made, so callers
    // must go on with the returned pointer.
    auto* copy = ZEFA::fastCast<Objective>(target);
    if (!copy)
        copy = new Objective;
    ZEFA::CloneMap local;
    // Solutions, algorithm and task go through one map, the caller's if given, so that objects
    // they share lead to the same copies. partCopy relies on the caller's map to find a solution's
    // copy afterwards.
    ZEFA::CloneMap* used = map ? map : &local;
    copySolutionList(*copy, used);
    copy->alg = ZEFA::cloneAs<IKubrix>(alg.get(), used);
    copy->tsk = ZEFA::cloneAs<ITask>(tsk.get(), used);
    copy->item_counter = item_counter;
    copy->pallet_counter = pallet_counter;
    copy->color_counter = color_counter;
    ZEFA::CloneMap algMap, vehMap, palMap, itmMap;
    copy->def_alg = ZEFA::cloneAs<IKubrix>(def_alg.get(), &algMap);
    copy->def_veh = ZEFA::cloneAs<VehicleList>(def_veh.get(), &vehMap);
    copy->def_pal = ZEFA::cloneAs<VehicleList>(def_pal.get(), &palMap);
    copy->def_itm = ZEFA::cloneAs<ItemList>(def_itm.get(), &itmMap);
    if (copy != this)
        ZEFA::copyBaseState(*this, *copy);
    ZEFA::recordClone(map, this, copy);
    return copy;
}

// Clones the whole container and then strips the copy, so this container stays untouched; the
// counters and the default parts remain in the copy whatever the kind.
ZEFA::Ptr<Objective> Objective::partCopy(const int8_t& kind, const ZEFA::Ptr<Solution>& solution) {
    ZEFA::Ptr<Objective> copy(new Objective);
    ZEFA::CloneMap map;
    clone(&map, copy.get());
    if (kind == dataWhole)
        return copy;
    if (kind != dataAlg)
        copy->alg = nullptr;
    if (kind == dataVehicles || kind == dataPallets || kind == dataItems) {
        if (copy->tsk) {
            const ZEFA::Ptr<VehicleList> vehicleList = copy->tsk->vehicles();
            const ZEFA::Ptr<VehicleList> palletList = copy->tsk->pallets();
            const ZEFA::Ptr<ItemList> itemList = copy->tsk->items();
            // The copied task stays, with the two lists not asked for emptied; these are the
            // copy's lists, so clearing them leaves this task's entries alone.
            if (kind != dataVehicles && vehicleList)
                vehicleList->clear();
            if (kind != dataPallets && palletList)
                palletList->clear();
            if (kind != dataItems && itemList)
                itemList->clear();
        }
    } else {
        copy->tsk = nullptr;
    }
    if (kind == 6) {
        if (solution) {
            // The copy of the given solution, found through the map of this copy.
            ZEFA::Ptr<ZEFA::IStorage> kept;
            // Only a solution stored here, matched by identity and not by content, is looked up;
            // for any other the copy ends up with no solutions.
            bool stored = false;
            for (const ZEFA::Ptr<ZEFA::IStorage>& entry : solutions)
                if (entry && static_cast<const ZEFA::Root*>(entry.get()) ==
                                 static_cast<const ZEFA::Root*>(solution.get()))
                    stored = true;
            if (stored) {
                auto found = map.find(static_cast<const ZEFA::Root*>(solution.get()));
                if (found != map.end())
                    kept = ZEFA::Ptr<ZEFA::IStorage>(ZEFA::fastCast<ZEFA::IStorage>(found->second));
            }
            copy->solutions.clear();
            if (kept)
                copy->solutions.push_back(kept);
        } else {
            // Without a given solution the last stored one is kept: of three, the first two are
            // dropped. An empty list stays empty.
            while (copy->solutions.size() > 1)
                copy->solutions.pop_front();
        }
    } else if (kind != dataResult) {
        copy->solutions.clear();
    }
    return copy;
}

// Only dataWhole and dataAlg replace what is here; tables and results are added to the present
// entries, and a kind without a case changes nothing. readXmlFile uses this to take one part out
// of a whole task file.
void Objective::mergePart(const int8_t& kind, const ZEFA::Ptr<Objective>& other) {
    if (!other)
        return;
    switch (kind) {
    case dataWhole:
        // Clones into this container, so solutions, task, algorithm, counters and defaults are
        // replaced together, while ownFile_ and its identity stay.
        other->clone(nullptr, this);
        break;
    case dataAlg: {
        ZEFA::CloneMap map;
        alg = ZEFA::cloneAs<IKubrix>(other->alg.get(), &map);
        if (!alg)
            resetAlgorithm();
        break;
    }
    case dataVehicles:
    case dataPallets: {
        const ZEFA::Ptr<VehicleList> mine = kind == dataVehicles ? vehicles() : pallets();
        const ZEFA::Ptr<VehicleList> theirs = kind == dataVehicles ? other->vehicles() : other->pallets();
        if (mine && theirs)
            mine->append(ZEFA::ptr_cast<IListVehicle>(theirs));
        break;
    }
    case dataItems: {
        const ZEFA::Ptr<ItemList> mine = items();
        const ZEFA::Ptr<ItemList> theirs = other->items();
        if (mine && theirs)
            appendItemList(mine->container(), theirs);
        break;
    }
    case dataResult:
        // Loops over a copy of the list: when other is this container, the push_back below would
        // otherwise lengthen the list being walked and the loop would not end.
        for (const ZEFA::Ptr<ZEFA::IStorage>& entry : std::list(other->solutions)) {
            ZEFA::CloneMap map;
            solutions.push_back(ZEFA::Ptr<ZEFA::IStorage>(ZEFA::cloneAs<ZEFA::IStorage>(entry.get(), &map)));
        }
        break;
    default:
        break;
    }
}

} // namespace ZEFA::KBX

#include "engine/algorithms/managers/PackManagerCriteriaImpl.h"

#include "engine/model/planes/PlaneImpl.h"
#include "engine/model/results/PackResultElement.h"

namespace ZEFA::KBX {

bool PackManagerCriteriaImpl::rebuild() {
    Supports latest;
    latest[nullptr] = nullptr;
    const ZEFA::Ptr<IBox> space = loadSpace();
    for (const ZEFA::Ptr<IPackedSet>& set : container()) {
        const ZEFA::Ptr<IPlane> plane(ZEFA::fastCast<IPlane>(set.get()));
        if (!plane)
            continue;
        // The floor goes on after the planes filled from this end only.
        if (plane->bottomPlane() || !filledFromOtherEnd(set, space))
            latest[plane->bottomPlane()] = plane;
        latest[plane] = nullptr;
    }
    supports.clear();
    ZEFA::Ptr<IPlane> level = latest[nullptr];
    supports[nullptr] = level;
    // Each plane is visited once, even in a document whose planes stand on each other in a loop.
    while (level && !supports.count(level)) {
        const ZEFA::Ptr<IPlane> above = latest[level];
        supports[level] = above;
        level = above;
    }
    return true;
}

bool PackManagerCriteriaImpl::setup(const ZEFA::Ptr<IVehicle>& vehicle, double f, uint16_t a) {
    const bool started = PackManagerImpl::setup(vehicle, f, a);
    rebuild();
    if (loadedElement(vehicle))
        return started;
    currentPlane = ZEFA::Ptr<IPlane>(newFloorPlaneOf(supports[nullptr]));
    return started;
}

ZEFA::Ptr<PlaneImpl> PackManagerCriteriaImpl::newFloorPlane(const ZEFA::Ptr<IPlane>& previous) {
    return newFloorPlaneOf(previous);
}

ZEFA::Ptr<PlaneImpl> PackManagerCriteriaImpl::newFloorPlaneOf(const ZEFA::Ptr<IPlane>& previous) {
    return floorPlaneAfter(previous);
}

void PackManagerCriteriaImpl::nextArea() {
    const ZEFA::Ptr<IPlane> filled = currentPlane;
    if (!filled)
        return;
    const ZEFA::Ptr<IPlane> below = filled->bottomPlane();
    if (filled->size() != 0) {
        const ZEFA::Ptr<IPackedSet> asSet(filled);
        const auto laid = lastLaidIn(container());
        if (laid == container().end() || !(*laid == asSet))
            appendSet(container(), asSet);
        // A floor plane filled from the other end (taken over from a divided loading) only carries.
        if (below || !filledFromOtherEnd(asSet, loadSpace()))
            supports[below] = filled;
        supports[filled] = nullptr;
    } else {
        supports.erase(below);
    }
    if (supports.empty()) {
        currentPlane = nullptr;
        return;
    }
    auto best = supports.begin();
    ratingSpace = loadSpace();
    rating = true;
    struct RatingEnd {
        const PackManagerCriteriaImpl& manager;
        ~RatingEnd() {
            manager.rating = false;
            manager.ratingSpace = nullptr;
        }
    } ratingEnd{*this};
    for (auto it = std::next(best); it != supports.end(); ++it)
        if (isBetterCandidate(*it, Candidate(*best)))
            best = it;
    const Candidate chosen(*best);
    if (!chosen.first)
        currentPlane = ZEFA::Ptr<IPlane>(newFloorPlane(chosen.second));
    else
        currentPlane = ZEFA::Ptr<IPlane>(new PlaneImpl(chosen.first, freeMass(), chosen.second));
}

bool PackManagerCriteriaImpl::startLorry(const ZEFA::Ptr<IVehicle>& vehicle, double f, uint16_t a) {
    const size_t before = container().size();
    const bool started = PackManagerCriteriaImpl::setup(vehicle, f, a);
    const PackResultElement* element = loadedElement(vehicle);
    if (!element) {
        // The criteria start has laid the floor plane already.
        return started;
    }
    if (isRow(element->pset_value->lastLaid())) {
        takeOverAll(*element, before);
        return started;
    }
    const auto laid = lastLaidIn(container());
    currentPlane =
        laid == container().end() ? nullptr : ZEFA::Ptr<IPlane>(ZEFA::fastCast<IPlane>(laid->get()));
    // A list that does not end with a plane continues on a new floor plane, like an empty one.
    if (!currentPlane)
        currentPlane = ZEFA::Ptr<IPlane>(newFloorPlaneOf(supports[nullptr]));
    if (!started)
        return false;
    const Point3l lo, hi = scaledCorner();
    for (const ZEFA::Ptr<IPackedSet>& set : container()) {
        const ZEFA::Ptr<IPlane> plane(ZEFA::fastCast<IPlane>(set.get()));
        if (plane && !IPlane::isInside(plane, lo, hi))
            return false;
    }
    nextArea();
    return started;
}

double PackManagerCriteriaImpl::offeredArea(const Candidate& candidate, double floor) const {
    if (!candidate.first && facing) {
        const ZEFA::Ptr<IBox> space = rating ? ratingSpace : loadSpace();
        if (space) {
            const Polyline2d nearSide = candidate.second ? Polyline2d() : PlaneImpl::floorSide(*space, true);
            return ringArea(candidate.second ? candidate.second->currentContour() : nearSide,
                            facing->currentContour());
        }
    }
    if (candidate.second)
        return candidate.second->depthLeft(rating ? ratingSpace : loadSpace());
    if (candidate.first)
        return candidate.first->coveredArea();
    return floor;
}

void PackManagerCriteriaImpl::dispose() {
    currentPlane = nullptr;
    supports.clear();
    PackManagerImpl::dispose();
}

// Hand-written: also copies the supports and the current plane, which are not stored.
ZEFA::Root* PackManagerCriteriaImpl::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<PackManagerCriteriaImpl>(target);
    if (!copy || copy == this)
        return target;
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    // The list first: its planes are copied in the order they were built, which keeps the copies'
    // serials, and so the order of the copied supports, as in the source.
    PackManagerImpl::clone(used, copy);
    auto planeCopy = [used](const ZEFA::Ptr<IPlane>& plane) {
        return plane ? ZEFA::Ptr<IPlane>(ZEFA::cloneAs<IPlane>(plane.get(), used)) : ZEFA::Ptr<IPlane>();
    };
    copy->supports.clear();
    for (const auto& [support, previous] : supports) {
        const ZEFA::Ptr<IPlane> previousCopy = planeCopy(previous);
        copy->supports[planeCopy(support)] = previousCopy;
    }
    copy->currentPlane = planeCopy(currentPlane);
    return copy;
}

ZEFA_STORAGE_DEFINE(PackManagerCriteriaImpl)

} // namespace ZEFA::KBX

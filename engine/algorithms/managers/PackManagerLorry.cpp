/*
 * Fills a load space one plane at a time. After setup the plane to fill stands at the end of the
 * managed list; currentArea hands it out, and nextArea looks at whether it received boxes and
 * appends its successor. A null handle at the end of the list means that nothing is left to fill.
 */
#include "engine/algorithms/managers/PackManagerLorry.h"

#include "engine/model/planes/PlaneImpl.h"
#include "engine/model/results/PackResultElement.h"
#include "framework/storage/FieldClone.h"

namespace ZEFA::KBX {

bool PackManagerLorry::setup(const ZEFA::Ptr<IVehicle>& vehicle, double f, uint16_t a) {
    // Read before the base setup runs, so that takeOverAll is told the size of the list as it was
    // on entry.
    const size_t before = container().size();
    const bool started = PackManagerImpl::setup(vehicle, f, a);
    const PackResultElement* element = loadedElement(vehicle);
    if (!element) {
        appendSet(container(), ZEFA::Ptr<IPackedSet>(new PlaneImpl(loadSpace(), freeMass(), nullptr)));
        return started;
    }
    if (isRow(element->pset_value->lastLaid())) {
        takeOverAll(*element, before);
        return started;
    }
    if (!started)
        return false;
    const Point3l lo, hi = scaledCorner();
    const ZEFA::Ptr<IBox> space = loadSpace();
    for (const ZEFA::Ptr<IPackedSet>& set : container()) {
        const ZEFA::Ptr<IPlane> plane(ZEFA::fastCast<IPlane>(set.get()));
        if (!plane)
            continue;
        widenSpace(set, space);
        if (!IPlane::isInside(plane, lo, hi))
            return false;
    }
    // A loading of pieces standing on their own alone goes on from a floor of its own.
    if (startsOwnFloor(space) || lastLaidIn(container()) == container().end()) {
        appendSet(container(),
                  ZEFA::Ptr<IPackedSet>(floorPlaneAfter(latestFloorPlane(container(), space, false))));
        return started;
    }
    nextArea();
    return started;
}

bool PackManagerLorry::startsOwnFloor(const ZEFA::Ptr<IBox>& space) const {
    const auto laid = lastLaidIn(container());
    // The end test has to stay ahead of the dereference of laid.
    return space && ((space->dir() & 0x8000) != 0 || own_floor) && laid != container().end() &&
           filledFromOtherEnd(*laid, space);
}

ZEFA::Ptr<IPackArea3d> PackManagerLorry::currentArea() {
    if (container().empty())
        return nullptr;
    return ZEFA::Ptr<IPackArea3d>(ZEFA::fastCast<IPlane>(container().back().get()));
}

void PackManagerLorry::nextArea() {
    const auto laid = lastLaidIn(container());
    if (laid == container().end())
        return;
    const ZEFA::Ptr<IPlane> last(ZEFA::fastCast<IPlane>(laid->get()));
    if (!last)
        return;
    if (last->size() != 0) {
        appendSet(container(), ZEFA::Ptr<IPackedSet>(new PlaneImpl(last, freeMass(), nullptr)));
        return;
    }
    // The handle in last outlives the erased entry, so the plane below can still be read from it.
    container().erase(laid);
    const ZEFA::Ptr<IPlane> below = last->bottomPlane();
    if (!below) {
        appendSet(container(), nullptr);
        nextStage();
        return;
    }
    // With B on floor plane A and B empty, A has no ground and a floor plane after A follows. With
    // C on B on A and C empty, the ground is A, and the new plane lies on A, bounded by B.
    const ZEFA::Ptr<IPlane> ground = below->bottomPlane();
    const ZEFA::Ptr<IPackedSet> next = ground
                                           ? ZEFA::Ptr<IPackedSet>(new PlaneImpl(ground, freeMass(), below))
                                           : ZEFA::Ptr<IPackedSet>(floorPlaneAfter(below));
    appendSet(container(), next);
}

ZEFA_STORAGE_DEFINE(PackManagerLorry)
ZEFA_CLONE_DEFINE(PackManagerLorry)

} // namespace ZEFA::KBX

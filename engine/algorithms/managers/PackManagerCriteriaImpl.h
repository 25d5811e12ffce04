#pragma once
// The criteria strategy ("PackManagerCriteriaImpl", abstract): every plane that received boxes becomes
// a support for a further plane, the floor of the load space is one too, and a plane that stays empty
// closes the support it stood on. The next plane goes onto the open support that isBetterCandidate
// puts first; the load space is finished when no support is left open.

#include "engine/algorithms/managers/PackManagerImpl.h"
#include "engine/model/planes/IPlane.h"

#include <map>
#include <utility>

namespace ZEFA::KBX {

class PlaneImpl;

// Orders planes by creation serial, the empty handle (the floor) first.
struct PlaneSerialLess {
    bool operator()(const ZEFA::Ptr<IPlane>& a, const ZEFA::Ptr<IPlane>& b) const {
        if (!a || !b)
            return !a && b;
        return a->serial() < b->serial();
    }
};

class PackManagerCriteriaImpl : public PackManagerImpl {
public:
    // (support, previous): the plane a next plane would stand on (empty for the floor) and the latest
    // plane built on it (empty while none is).
    using Candidate = std::pair<ZEFA::Ptr<IPlane>, ZEFA::Ptr<IPlane>>;
    using Supports = std::map<ZEFA::Ptr<IPlane>, ZEFA::Ptr<IPlane>, PlaneSerialLess>;

    std::string typeId() const override { return "PackManagerCriteriaImpl"; }
    // Keeps of the planes in the list only the chain from the floor through the latest plane on each
    // level; true.
    bool rebuild() override;
    // The base start, the supports rebuilt, and a first floor plane unless the vehicle is a loaded
    // result element; the base start's result.
    bool setup(const ZEFA::Ptr<IVehicle>& vehicle, double factor, uint16_t axis) override;
    ZEFA::Ptr<IPackArea3d> currentArea() override { return ZEFA::Ptr<IPackArea3d>(currentPlane); }
    // Books the plane just filled (a support when it holds boxes, else the support it stood on closes)
    // and builds the next plane on the best open support; none when every support is closed.
    void nextArea() override;
    void dispose() override;
    // Into a criteria manager only; planes shared by the list, the supports and the current plane stay
    // shared in the copy.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // The candidate is to be preferred to the best one so far.
    virtual bool isBetterCandidate(const Candidate& candidate, const Candidate& best) const = 0;
    // A plane over the load space after `previous`, with the free mass as its budget.
    virtual ZEFA::Ptr<PlaneImpl> newFloorPlane(const ZEFA::Ptr<IPlane>& previous);

    Supports supports;
    ZEFA::Ptr<IPlane> currentPlane;

    ZEFA_STORAGE(PackManagerCriteriaImpl, PackManagerImpl)
    ZEFA_STORAGE_END

protected:
    // The start of the two lorry strategies: a plain start keeps a floor plane; a loaded vehicle is
    // continued, on rows by taking its sets over, on planes when they lie in the space of this run
    // (false otherwise), with the next plane chosen at once.
    bool startLorry(const ZEFA::Ptr<IVehicle>& vehicle, double factor, uint16_t axis);
    // The area a candidate offers: the previous plane's free floor within the load space, else the
    // floor the support's boxes cover; `floor` for the floor itself. Facing a floor plane filled from the
    // other end, the floor offers what lies between the previous plane's reach (the near side) and that
    // plane's.
    double offeredArea(const Candidate& candidate, double floor) const;
    // newFloorPlane's plane, built without the virtual call.
    ZEFA::Ptr<PlaneImpl> newFloorPlaneOf(const ZEFA::Ptr<IPlane>& previous);

private:
    // While nextArea rates the supports, the load space fetched once for all of them (nothing that
    // shapes it changes meanwhile).
    mutable ZEFA::Ptr<IBox> ratingSpace;
    mutable bool rating = false;
};

} // namespace ZEFA::KBX

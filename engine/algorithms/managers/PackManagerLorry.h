#pragma once
// The lorry strategy ("PackManagerLorry"): planes in a fixed order. A plane that received boxes gets a
// plane on top; an empty one is dropped and the filling steps back a level, beside the plane it stood
// on; an empty floor plane finishes the load space with an end marker. The last set of the list is the
// plane being filled; a continued loading's pieces standing on their own may follow the plane it goes on
// from.

#include "engine/algorithms/managers/PackManagerImpl.h"

namespace ZEFA::KBX {

class PackManagerLorry : public PackManagerImpl {
public:
    std::string typeId() const override { return "PackManagerLorry"; }
    // A plain start lays a floor plane over the load space. A loaded vehicle is continued: on rows, its
    // sets are taken over and no plane is built; on planes, they must lie in the space of this run
    // (false otherwise) and the next plane follows the last one.
    bool setup(const ZEFA::Ptr<IVehicle>& vehicle, double factor, uint16_t axis) override;
    // The last set when it is a plane; empty otherwise.
    ZEFA::Ptr<IPackArea3d> currentArea() override;
    void nextArea() override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

protected:
    // A loaded vehicle continued from the far end of its load space whose last plane was filled from the
    // near end, or from the near end with `own_floor` after a last plane of the far end: the loading
    // starts on its own floor, not on that plane.
    bool startsOwnFloor(const ZEFA::Ptr<IBox>& space) const;

    ZEFA_STORAGE(PackManagerLorry, PackManagerImpl)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX

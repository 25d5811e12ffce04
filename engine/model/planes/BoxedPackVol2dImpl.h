#pragma once
// One branch of a placement search: a copy of a pack area with one more item placed, holding the box
// of that placement. The area it was made from is left as it was.

#include "engine/model/planes/PackArea2dImpl.h"

namespace ZEFA::KBX {

class BoxedPackVol2dImpl : public virtual PackArea2dImpl {
public:
    // An empty branch holding no box.
    BoxedPackVol2dImpl();
    // A copy of the parent's contours and direction, with free mass `freeMass` and fresh counters, into
    // which the item is placed; the box is empty (and the diameter not measured) when the placement
    // failed.
    BoxedPackVol2dImpl(const IPackArea2d& parent, const uint32_t& corner, const ZEFA::Ptr<IItem2d>& item,
                       const int16_t& sideFlags, const uint16_t& crank, const double& freeMass);

    ZEFA::Ptr<IBoxPos2d> lastPosition() const override { return lastPosition_; }
    // Also takes the other area's box (none from a plain area).
    void assignFrom(const IPackArea2d& other) override;
    void saveState(ZEFA::Ptr<ZEFA::Root>& target) const override;
    // The same area state holding the very same box.
    bool sameState(const ZEFA::Ptr<ZEFA::Root>& other) const override;
    void restoreState(const ZEFA::Ptr<ZEFA::Root>& source) override;
    // Releases the box.
    void dispose() override { lastPosition_ = nullptr; }
    // The box is copied through the map, so branches that share it share its copy.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;
    bool placesOwnWay() const override;

private:
    ZEFA::Ptr<IBoxPos2d> lastPosition_;
};

} // namespace ZEFA::KBX

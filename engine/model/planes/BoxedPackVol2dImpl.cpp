/*
 * Keeps a pack area together with the box of its latest placement, so a search can try an item on
 * a copy and keep or drop the result. Saving, comparing and restoring each let the base class
 * handle the area and then treat the box, which saved states share by pointer; only cloning copies
 * it.
 */
#include "engine/model/planes/BoxedPackVol2dImpl.h"

#include <typeinfo>

namespace ZEFA::KBX {

// The base is virtual, so a class derived from this one must construct PackArea2dImpl itself; the
// value given here is then ignored.
BoxedPackVol2dImpl::BoxedPackVol2dImpl() : PackArea2dImpl(-1.0) {}

BoxedPackVol2dImpl::BoxedPackVol2dImpl(const IPackArea2d& parent, const uint32_t& corner,
                                       const ZEFA::Ptr<IItem2d>& item, const int16_t& sideFlags,
                                       const uint16_t& crank, const double& freeMass)
    : PackArea2dImpl(freeMass) {
    // The contours and direction must be in place before placeItem runs, as it places into this
    // area and not into the parent.
    lower_ = parent.lowerContour();
    upper_ = parent.upperContour();
    aux_ = parent.auxContour();
    direction_ = parent.direction();
    // A placement measures the new outline; a failed branch is dropped unmeasured.
    lastPosition_ = placeItem(corner, item, sideFlags, crank);
}

void BoxedPackVol2dImpl::assignFrom(const IPackArea2d& other) {
    PackArea2dImpl::assignFrom(other);
    lastPosition_ = other.lastPosition();
}

void BoxedPackVol2dImpl::saveState(ZEFA::Ptr<ZEFA::Root>& target) const {
    if (!target)
        target = new BoxedPackVol2dImpl;
    auto* branch = ZEFA::fastCast<BoxedPackVol2dImpl>(target.get());
    // A target of another class is left as it was.
    if (!branch)
        return;
    PackArea2dImpl::saveState(target);
    branch->lastPosition_ = lastPosition_;
}

bool BoxedPackVol2dImpl::sameState(const ZEFA::Ptr<ZEFA::Root>& other) const {
    if (!other || !PackArea2dImpl::sameState(other))
        return false;
    const auto* branch = ZEFA::fastCast<const BoxedPackVol2dImpl>(other.get());
    // Compares pointers, so an equal box held in another object counts as a different state.
    return branch && branch->lastPosition_ == lastPosition_;
}

void BoxedPackVol2dImpl::restoreState(const ZEFA::Ptr<ZEFA::Root>& source) {
    const auto* branch = ZEFA::fastCast<const BoxedPackVol2dImpl>(source.get());
    if (!branch)
        return;
    PackArea2dImpl::restoreState(source);
    lastPosition_ = branch->lastPosition_;
    // Comes last, once both the area and the box are back.
    refresh();
}

// Hand-written: copies the working area, which is not stored.
ZEFA::Root* BoxedPackVol2dImpl::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    auto* copy = ZEFA::fastCast<BoxedPackVol2dImpl>(target);
    if (!copy)
        copy = new BoxedPackVol2dImpl;
    // Recorded before the box is cloned, so the map already knows this branch during that step.
    ZEFA::recordClone(used, this, copy);
    if (copy == this)
        return copy;
    copy->lastPosition_ =
        lastPosition_ ? ZEFA::Ptr<IBoxPos2d>(ZEFA::cloneAs<IBoxPos2d>(lastPosition_.get(), used)) : nullptr;
    copyAreaTo(*copy);
    return copy;
}

bool BoxedPackVol2dImpl::placesOwnWay() const {
    // The exact class is compared, so a derived class gets false unless it overrides this.
    return typeid(*this) == typeid(BoxedPackVol2dImpl);
}

} // namespace ZEFA::KBX

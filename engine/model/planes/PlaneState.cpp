// Moving a plane's state: accepting a placing step from a branch, and snapshots that share the placed
// boxes.
#include "engine/model/planes/PlaneImpl.h"
#include "engine/model/planes/PlaneSet3dElement.h"

namespace ZEFA::KBX {

// Takes the step only when the branch's last position holds a PlaneSet3dElement with an
// item_value; with no last position or any other item it returns before anything changes. The flat
// position becomes a 3D box: near coordinates 0 and 1 give x and y, baseLevel() the height.
void PlaneImpl::assignFrom(const IPackArea2d& other) {
    const ZEFA::Ptr<IBoxPos2d> last = other.lastPosition();
    const ZEFA::Ptr<IItem> item = last ? last->item() : nullptr;
    const auto* element = ZEFA::fastCast<const PlaneSet3dElement>(item.get());
    if (!element || !element->item_value)
        return;
    const ZEFA::Ptr<IItem3d> placedItem = element->item_value;
    // The crank joins two turns: the element's own z_value and the turn of its position in the
    // area.
    const uint16_t crank = Crank3d::orientationCode(element->z_value, last->crank());
    const int32_t x = last->nearCoord(0), y = last->nearCoord(1);
    PackArea2dImpl::assignFrom(other);
    placed().push_back(
        ZEFA::Ptr<BoxPos3dImpl>(new BoxPos3dImpl(placedItem, crank, Point3l(x, y, baseLevel()))));
}

// An empty target gets a new PlaneImpl. A target of another type, or this plane itself, is left
// untouched.
void PlaneImpl::saveState(ZEFA::Ptr<ZEFA::Root>& target) const {
    if (!target)
        target = new PlaneImpl;
    auto* plane = ZEFA::fastCast<PlaneImpl>(target.get());
    if (!plane || plane == this)
        return;
    PackArea2dImpl::saveState(target);
    plane->takePlanePart(*this);
}

void PlaneImpl::restoreState(const ZEFA::Ptr<ZEFA::Root>& source) {
    const auto* plane = ZEFA::fastCast<const PlaneImpl>(source.get());
    if (!plane || plane == this)
        return;
    PackArea2dImpl::restoreState(source);
    takePlanePart(*plane);
}

// Decided by the base state, the placed boxes, the base contour, bottom_, border_ and box_; the
// other fields copied by takePlanePart have no say.
bool PlaneImpl::sameState(const ZEFA::Ptr<ZEFA::Root>& other) const {
    if (!other || !PackArea2dImpl::sameState(other))
        return false;
    const auto* plane = ZEFA::fastCast<const PlaneImpl>(other.get());
    if (!plane)
        return false;
    const std::list<Point2l>& base = baseContour_;
    const std::list<Point2l>& otherBase = plane->baseContour_;
    return plane->placed() == placed() && base == otherBase && plane->bottom_ == bottom_ &&
           plane->border_ == border_ && plane->box_ == box_;
}

// saveState and restoreState both copy through here, so a plane field missing from this list would
// be lost in both directions.
void PlaneImpl::takePlanePart(const PlaneImpl& from) {
    placed() = from.placed();
    baseContour_ = from.baseContour_;
    beyondBand_ = from.beyondBand_;
    bottom_ = from.bottom_;
    border_ = from.border_;
    box_ = from.box_;
    facing_ = from.facing_;
    clear_ = from.clear_;
    beside_ = from.beside_;
    layersOver_ = from.layersOver_;
}

} // namespace ZEFA::KBX

/*
 * Copies both trailer classes on top of the lorry's own copying, with the semi-trailer adding its
 * anchor and a front axle position that can follow it.
 */
#include "engine/model/vehicles/VehTrailer.h"

namespace ZEFA::KBX {

// Hand-written: copies the values in force, through the vehicle interface.
ZEFA::Root* VehTrailer::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<VehTrailer>(target);
    if (!copy)
        copy = new VehTrailer;
    // Qualified so that the lorry's parts alone are written: a semi-trailer passed as target keeps
    // its own anchor_pos.
    copy->VehLorry::copyPartsFrom(*this);
    ZEFA::copyBaseState(*this, *copy);
    copy->initStorage();
    ZEFA::recordClone(map, this, copy);
    return copy;
}

VehSemiTrailer::VehSemiTrailer() {
    front_axle_pos = -1;
}

int32_t VehSemiTrailer::frontAxlePos() const {
    // With a stored -1 and an anchor at 1200 this answers 1200, and moving the anchor moves the
    // front axle with it.
    return front_axle_pos == -1 ? anchor_pos : front_axle_pos;
}

void VehSemiTrailer::copyPartsFrom(const IVehicle& source) {
    const auto* semi = ZEFA::fastCast<const VehSemiTrailer>(&source);
    const int32_t anchor = semi ? semi->anchor_pos : 0;
    VehLorry::copyPartsFrom(source);
    // Written for any source, so one that is no semi-trailer resets an earlier anchor to 0.
    anchor_pos = anchor;
}

// Hand-written: copies the values in force, through the vehicle interface.
ZEFA::Root* VehSemiTrailer::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<VehSemiTrailer>(target);
    if (!copy)
        copy = new VehSemiTrailer;
    copy->copyPartsFrom(*this);
    ZEFA::copyBaseState(*this, *copy);
    copy->initStorage();
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(VehTrailer)
ZEFA_STORAGE_DEFINE(VehSemiTrailer)

} // namespace ZEFA::KBX

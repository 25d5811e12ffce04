/*
 * Turns a vehicle's loading kind, corners and door data into two coordinates; both functions
 * switch on the kind in the same way.
 */
#include "engine/model/vehicles/WagonDoorEdges.h"

namespace ZEFA::KBX {

namespace {

// Middle of the door along the length; halves drop the remainder.
int64_t doorMiddleOf(const IVehicle& v) {
    // Summed in 64 bits, since a signed corner mixed with unsigned 32-bit sizes would wrap for a
    // negative origin.
    return int64_t(v.corner(0)[0]) + v.size(0) / 2 + int64_t(v.doorPosition());
}

} // namespace

int32_t WagonDoorEdges::leftPartLength(const IVehicle* vehicle) {
    if (!vehicle)
        return 0;
    switch (vehicle->loadingKind()) {
    case 1:
        return vehicle->corner(0)[1];
    case 2:
        return static_cast<int32_t>(doorMiddleOf(*vehicle) - vehicle->doorWidth() / 2);
    default:
        return 0;
    }
}

int32_t WagonDoorEdges::rightPartLength(const IVehicle* vehicle) {
    if (!vehicle)
        return 0;
    switch (vehicle->loadingKind()) {
    case 1:
        return vehicle->corner(7)[1];
    case 2:
        // Origin 0, length 13000, position 500 and width 2000 give a middle of 7000 and edges 6000
        // and 8000.
        return static_cast<int32_t>(doorMiddleOf(*vehicle) + vehicle->doorWidth() / 2);
    default:
        return 0;
    }
}

} // namespace ZEFA::KBX

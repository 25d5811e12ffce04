#pragma once
// The two edges of a vehicle's loading opening, as the freight-car pack manager, the freight car and
// the reports see them. They read only the vehicle; the pack manager takes them as its own static
// members by deriving from this class.

#include "engine/model/interfaces/IVehicle.h"

namespace ZEFA::KBX {

class WagonDoorEdges {
public:
    // Side door (loading kind 2): where the opening begins along the length, the origin plus half the
    // length plus the door position minus half the door width. Whole back end (1): the origin across
    // the width. Otherwise, or without a vehicle, 0.
    static int32_t leftPartLength(const IVehicle* vehicle);
    // Where the opening ends: as above with half the door width added; for the whole back end the far
    // side across the width.
    static int32_t rightPartLength(const IVehicle* vehicle);
};

} // namespace ZEFA::KBX

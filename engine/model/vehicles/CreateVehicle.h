#pragma once
// The kind conversion: a new vehicle of a kind code (0 container, 1 lorry, 2 freight car, 3 trailer,
// 4 semi-trailer), with the creation defaults or with what it can hold of a source vehicle.

#include "engine/model/interfaces/IVehicle.h"

namespace ZEFA::KBX {

// An empty handle for any other code. Without a source: "vehicle", 10000 x 2000 x 2000, a door of
// 2000 x 1800 at 0 (stored by a freight car only), quantity 1, no tonnage limit. With one: its vehicle
// data, information texts, and as far as the kind holds them its axles, door, roof and anchor.
ZEFA::Ptr<IVehicle> createVehicle(const int8_t& kind, const ZEFA::Ptr<IVehicle>& source);

} // namespace ZEFA::KBX

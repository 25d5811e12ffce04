#pragma once
// The composed vehicle kinds: the container (a vehicle with information), the lorry (a container with
// axles) and the freight car with information and a round roof. Compiled once, in VehicleKinds.cpp.

#include "engine/model/vehicles/FreightCar.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/model/vehicles/tVehicleWithAxles.h"
#include "engine/model/vehicles/tVehicleWithInfo.h"
#include "engine/model/vehicles/tVehicleWithRoof.h"

namespace ZEFA::KBX {

using VehContainer = tVehicleWithInfo<Vehicle>;
using VehLorry = tVehicleWithAxles<VehContainer>;
using VehFreightCar = tVehicleWithRoof<tVehicleWithInfo<FreightCar>>;

extern template class tVehicleWithInfo<Vehicle>;
extern template class tVehicleWithInfo<FreightCar>;
extern template class tVehicleWithAxles<VehContainer>;
extern template class tVehicleWithRoof<tVehicleWithInfo<FreightCar>>;

} // namespace ZEFA::KBX

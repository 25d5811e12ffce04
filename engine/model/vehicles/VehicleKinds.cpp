/*
 * Holds the explicit instantiations that the header's extern template declarations rely on when
 * linking.
 */
#include "engine/model/vehicles/VehicleKinds.h"

namespace ZEFA::KBX {

template class tVehicleWithInfo<Vehicle>;
template class tVehicleWithInfo<FreightCar>;
template class tVehicleWithAxles<VehContainer>;
template class tVehicleWithRoof<tVehicleWithInfo<FreightCar>>;

} // namespace ZEFA::KBX

#pragma once
// The common vehicles shipped with the program: standard containers, a swap body, lorries, a
// semi-trailer and a freight car, from published standard dimensions (inner sizes in mm, payloads in
// kg). Each names the picture of its kind.

#include "engine/model/vehicles/VehicleList.h"

#include <string>

namespace shipped {

// The picture name of a vehicle kind (0 container ... 4 semi-trailer).
std::string kindPictureName(int8_t kind);

// The common vehicle list, in the order of the file.
ZEFA::Ptr<ZEFA::KBX::VehicleList> standardVehicles();

// A copy of the standard vehicle of that name; empty when there is none.
ZEFA::Ptr<ZEFA::KBX::IVehicle> standardVehicle(const std::string& name);

} // namespace shipped

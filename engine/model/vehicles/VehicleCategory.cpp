/*
 * Emits the storage binding and the clone method of VehicleCategory through framework macros.
 */
#include "engine/model/vehicles/VehicleCategory.h"

#include "framework/genetic/BaseState.h"
#include "framework/storage/FieldClone.h"

namespace ZEFA::KBX {

ZEFA_STORAGE_DEFINE(VehicleCategory)
ZEFA_CLONE_DEFINE(VehicleCategory)

} // namespace ZEFA::KBX

#include "engine/model/vehicles/VehicleCategory.h"

#include "framework/genetic/BaseState.h"

namespace ZEFA::KBX {

ZEFA::Root* VehicleCategory::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = dynamic_cast<VehicleCategory*>(target);
    if (!copy)
        copy = new VehicleCategory;
    copy->name_value = name_value;
    copy->descr_value = descr_value;
    copy->kind_value = kind_value;
    ZEFA::copyBaseState(*this, *copy);
    copy->initStorage();
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(VehicleCategory)

} // namespace ZEFA::KBX

/*
 * Sets the record's two stored references from untyped handles and copies the record. Each setter
 * clears its field on null, casts otherwise, and returns false on a wrong class before touching
 * the field, so the earlier reference survives a refusal.
 */
#include "engine/model/vehicles/VehicleInfo.h"

#include "framework/genetic/BaseState.h"

namespace ZEFA::KBX {

bool VehicleInfo::setVehicleRoot(const ZEFA::Ptr<ZEFA::Root>& ref) {
    if (!ref) {
        vehicle_value = nullptr;
        return true;
    }
    auto* vehicle = ZEFA::fastCast<IVehicle>(ref.get());
    if (!vehicle)
        return false;
    vehicle_value = vehicle;
    return true;
}

bool VehicleInfo::setCategoryRoot(const ZEFA::Ptr<ZEFA::Root>& ref) {
    if (!ref) {
        category_value = nullptr;
        return true;
    }
    auto* category = ZEFA::fastCast<VehicleCategory>(ref.get());
    if (!category)
        return false;
    category_value = category;
    return true;
}

// Hand-written: shares the category and copies the vehicle outside the caller's map.
ZEFA::Root* VehicleInfo::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<VehicleInfo>(target);
    if (!copy)
        copy = new VehicleInfo;
    copy->category_value = category_value;
    copy->descr_value = descr_value;
    copy->brand_value = brand_value;
    copy->image_value = image_value;
    copy->image_value_big = image_value_big;
    copy->param_list = param_list;
    // The call passes no map, so two records wrapping one vehicle end up with separate copies of
    // it; a record without a vehicle keeps null.
    copy->vehicle_value = vehicle_value ? ZEFA::cloneAs<IVehicle>(vehicle_value.get()) : nullptr;
    ZEFA::copyBaseState(*this, *copy);
    copy->initStorage();
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(VehicleInfo)

} // namespace ZEFA::KBX

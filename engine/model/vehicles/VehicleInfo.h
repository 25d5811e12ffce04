#pragma once
// The information record of the vehicle database ("VehicleInfo"): one vehicle with its category,
// description, brand, small and large image and parameter texts. It answers every vehicle question
// for the vehicle it wraps, so a list of records stands where a list of vehicles is expected.

#include "engine/model/interfaces/IVehInfo.h"
#include "engine/model/vehicles/VehicleCategory.h"
#include "engine/model/vehicles/VehicleRef.h"

#include <list>

namespace ZEFA::KBX {

class VehicleInfo : public VehicleRef, public virtual IVehInfo, public virtual ZEFA::IStorage {
public:
    std::string typeId() const override { return "VehicleInfo"; }
    IVehicle* target() const override { return vehicle_value.get(); }
    // The wrapped vehicle itself, not the record.
    ZEFA::Ptr<IVehicle> vehicle() const override { return vehicle_value; }

    std::string info() const override { return descr_value; }
    void setInfo(const std::string& text) override { descr_value = text; }
    std::string brand() const override { return brand_value; }
    void setBrand(const std::string& text) override { brand_value = text; }
    std::string pict() const override { return image_value; }
    void setPict(const std::string& text) override { image_value = text; }
    std::string image() const override { return image_value_big; }
    void setImage(const std::string& text) override { image_value_big = text; }

    // The category is shared with the copy; the vehicle is copied on its own, outside the copy map.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // Stored references: null or an object of the right class; any other object is refused.
    ZEFA::Ptr<ZEFA::Root> vehicleRoot() const { return ZEFA::Ptr<ZEFA::Root>(vehicle_value); }
    bool setVehicleRoot(const ZEFA::Ptr<ZEFA::Root>& ref);
    ZEFA::Ptr<ZEFA::Root> categoryRoot() const { return ZEFA::Ptr<ZEFA::Root>(category_value); }
    bool setCategoryRoot(const ZEFA::Ptr<ZEFA::Root>& ref);

    ZEFA::Ptr<IVehicle> vehicle_value;
    ZEFA::Ptr<VehicleCategory> category_value;
    std::string descr_value;
    std::string brand_value;
    std::string image_value;
    std::string image_value_big;
    std::list<std::string> param_list;

    ZEFA_STORAGE(VehicleInfo, ZEFA::IStorage)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, vehicle_value, vehicleRoot, setVehicleRoot)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, category_value, categoryRoot, setCategoryRoot)
    ZEFA_ATTR(std::string, descr_value, descr_value)
    ZEFA_ATTR(std::string, brand_value, brand_value)
    ZEFA_ATTR(std::string, image_value, image_value)
    ZEFA_ATTR(std::string, image_value_big, image_value_big)
    ZEFA_LIST(std::list<std::string>, param_list, self->param_list)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX

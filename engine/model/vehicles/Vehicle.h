#pragma once
// The plain vehicle ("Vehicle"): one rectangular load space with its sides, tonnage, name, database
// id and available quantity, loaded through its whole back end. Every vehicle kind is built on it.

#include "engine/model/interfaces/IVehicle.h"
#include "framework/storage/StorageBindings.h"

#include <string>

namespace ZEFA::KBX {

class Vehicle : public virtual IVehicle, public virtual ZEFA::IStorage {
public:
    Vehicle();
    Vehicle(const std::string& name, const uint32_t& length, const uint32_t& width, const uint32_t& height,
            const uint32_t& quantity, const double& tonnage);

    // The type name, also the first word of the composed kinds' names.
    static std::string className() { return "Vehicle"; }
    std::string typeId() const override { return className(); }

    // Sides by axis (0 length, 1 width, 2 height); another axis has none.
    uint32_t size(const uint16_t& axis) const override { return axis < 3 ? size_value[axis] : 0; }
    void setSize(const uint16_t& axis, const uint32_t& value) override;
    uint32_t dbId() const override { return db_id; }
    void setDbId(const uint32_t& id) override { db_id = id; }
    std::string name() const override { return name_value; }
    void setName(const std::string& name) override { name_value = name; }
    uint32_t quantity() const override { return quantity_value; }
    void setQuantity(const uint32_t& n) override { quantity_value = n; }
    // Unlimited stays unlimited; otherwise the quantity drops by n, never below 0.
    void takeQuantity(const uint32_t& n) override;
    double tonnage() const override { return tonnage_value; }
    void setTonnage(const double& t) override { tonnage_value = t; }
    // Raises unset or smaller limits to the longest and middle side and to the tonnage.
    void constrainCombine(const ZEFA::Ptr<IBlockCombiner>& combiner) override;
    // Loaded through the whole back end: the door is the cross-section and cannot be set.
    int8_t loadingKind() const override { return 1; }
    uint32_t doorWidth() const override { return size(1); }
    uint32_t doorHeight() const override { return size(2); }
    uint32_t doorPosition() const override { return 0; }
    bool setDoorWidth(const uint32_t&) override { return false; }
    bool setDoorHeight(const uint32_t&) override { return false; }
    bool setDoorPosition(const uint32_t&) override { return false; }
    // Loading order: near corners by the main axis, then the height (the length when the main axis is
    // the height), then the third axis; 0x8000 compares far corners, the main axis descending.
    bool comparePositions(const ZEFA::Ptr<IBoxPos3d>& a, const ZEFA::Ptr<IBoxPos3d>& b,
                          uint16_t key) const override;
    uint32_t count() const override { return quantity(); }
    void setCount(const uint32_t& n) override { setQuantity(n); }
    // Into a target of any vehicle kind (its own parts stay), else into a new plain vehicle.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // Takes the database id and the shown name straight into the fields, then the sides, tonnage and
    // quantity through the setters. Doors are not copied.
    void assign(const ZEFA::Ptr<IVehicle>& source);
    void assign(const IVehicle& source);

    uint32_t db_id = 0;
    std::string name_value;
    double tonnage_value = -1.0;
    uint32_t size_value[3] = {0, 0, 0};
    uint32_t quantity_value = 0;

    ZEFA_STORAGE(Vehicle, ZEFA::IStorage)
    ZEFA_ATTR(uint32_t, db_id, db_id)
    ZEFA_ATTR(std::string, name_value, name_value)
    ZEFA_ATTR(double, tonnage_value, tonnage_value)
    ZEFA_ATTR(uint32_t, quantity_value, quantity_value)
    ZEFA_ARRAY(uint32_t, size_value, size_value)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX

#pragma once
// A vehicle that stands for another one: every vehicle question goes to the vehicle `target` names.
// Without a target it answers neutrally (no size, no quantity, no name, tonnage 0.0, no door, kind
// -100) and its setters change nothing, so lists treat it as unavailable.

#include "engine/model/interfaces/IVehicle.h"

#include <string>

namespace ZEFA::KBX {

class VehicleRef : public virtual IVehicle {
public:
    // The vehicle stood for, not owned; null when there is none.
    virtual IVehicle* target() const = 0;

    uint32_t size(const uint16_t& axis) const override;
    ZEFA::Ptr<IVehicle> vehicle() const override;
    uint32_t dbId() const override;
    void setDbId(const uint32_t& id) override;
    int8_t kind() const override;
    void setSize(const uint16_t& axis, const uint32_t& value) override;
    std::string name() const override;
    void setName(const std::string& name) override;
    uint32_t quantity() const override;
    void setQuantity(const uint32_t& n) override;
    void takeQuantity(const uint32_t& n) override;
    double tonnage() const override;
    void setTonnage(const double& t) override;
    Point3d massCenter() const override;
    Point3d floorCenter() const override;
    int8_t loadingKind() const override;
    uint32_t doorWidth() const override;
    uint32_t doorHeight() const override;
    uint32_t doorPosition() const override;
    bool setDoorWidth(const uint32_t& v) override;
    bool setDoorHeight(const uint32_t& v) override;
    bool setDoorPosition(const uint32_t& v) override;
    long double freeVolume() const override;
    double freeTonnage() const override;
    bool comparePositions(const ZEFA::Ptr<IBoxPos3d>& a, const ZEFA::Ptr<IBoxPos3d>& b,
                          uint16_t key) const override;
    uint32_t count() const override;
    void setCount(const uint32_t& n) override;
    void constrainCombine(const ZEFA::Ptr<IBlockCombiner>& combiner) override;
};

} // namespace ZEFA::KBX

#pragma once
// A vehicle of fixed answers for tests that need one to refer to: its sides can be set, it has no
// loading order, every item goes through its door. Doubles derive from it and make their own copies.

#include "engine/model/interfaces/IVehicle.h"
#include "engine/model/vehicles/VehTrailer.h"
#include "engine/model/vehicles/VehicleKinds.h"

#include <array>
#include <string>

namespace testsupport {

class StubVehicle : public ZEFA::KBX::IVehicle {
public:
    uint32_t size(const uint16_t& axis) const override { return sides[axis]; }
    void constrainCombine(const ZEFA::Ptr<ZEFA::KBX::IBlockCombiner>&) override {}
    uint32_t dbId() const override { return 0; }
    void setDbId(const uint32_t&) override {}
    int8_t kind() const override { return 0; }
    void setSize(const uint16_t& axis, const uint32_t& v) override { sides[axis] = v; }
    std::string name() const override { return "van"; }
    void setName(const std::string&) override {}
    uint32_t quantity() const override { return 1; }
    void setQuantity(const uint32_t&) override {}
    void takeQuantity(const uint32_t&) override {}
    double tonnage() const override { return -1.0; }
    void setTonnage(const double&) override {}
    int8_t loadingKind() const override { return 1; }
    uint32_t doorWidth() const override { return sides[1]; }
    uint32_t doorHeight() const override { return sides[2]; }
    uint32_t doorPosition() const override { return 0; }
    bool setDoorWidth(const uint32_t&) override { return false; }
    bool setDoorHeight(const uint32_t&) override { return false; }
    bool setDoorPosition(const uint32_t&) override { return false; }
    bool comparePositions(const ZEFA::Ptr<ZEFA::KBX::IBoxPos3d>&, const ZEFA::Ptr<ZEFA::KBX::IBoxPos3d>&,
                          uint16_t) const override {
        return false;
    }
    bool fitsThroughDoor(const ZEFA::Ptr<ZEFA::KBX::IBox>&) const override { return true; }
    uint32_t count() const override { return 1; }
    void setCount(const uint32_t&) override {}

    std::array<uint32_t, 3> sides{13600, 2450, 2700};
};

// A vehicle with information of a kind (0 container, 1 lorry, 2 freight car, 3 trailer, 4 semi-trailer),
// named, of a lorry's size.
inline ZEFA::Ptr<ZEFA::KBX::IVehicle> vehicleOfKind(int kind, const std::string& name) {
    using namespace ZEFA::KBX;
    ZEFA::Ptr<IVehicle> vehicle;
    switch (kind) {
    case 1:
        vehicle = new VehLorry;
        break;
    case 2:
        vehicle = new VehFreightCar;
        break;
    case 3:
        vehicle = new VehTrailer;
        break;
    case 4:
        vehicle = new VehSemiTrailer;
        break;
    default:
        vehicle = new VehContainer;
        break;
    }
    vehicle->setName(name);
    vehicle->setSize(0, 13600);
    vehicle->setSize(1, 2450);
    vehicle->setSize(2, 2700);
    return vehicle;
}

} // namespace testsupport

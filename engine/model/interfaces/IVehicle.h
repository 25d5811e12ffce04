#pragma once
// Vehicle interfaces: the vehicle as a box with its own questions, the limits of block combination it
// adjusts to its own size, and the round roof. The vehicle model implements them.

#include "engine/model/interfaces/IBox.h"

#include <string>

namespace ZEFA::KBX {

class IBlockCombiner;
class IBoxPos3d;

// Adjusts the limits of a block combination to what it can hold.
class ICombineConstrainer : public virtual ZEFA::Root {
public:
    virtual void constrainCombine(const ZEFA::Ptr<IBlockCombiner>& combiner) = 0;
};

class IVehicle : public IBox, public ICombineConstrainer, public virtual ZEFA::Root {
public:
    uint16_t dim() const override { return 3; }
    // The vehicle itself.
    ZEFA::Ptr<IVehicle> vehicle() const override { return ZEFA::Ptr<IVehicle>(const_cast<IVehicle*>(this)); }

    // Identifier in the vehicle database.
    virtual uint32_t dbId() const = 0;
    virtual void setDbId(const uint32_t& id) = 0;
    // 0 container, 1 lorry, 2 freight car, 3 trailer, 4 semi-trailer, -100 anything else; told by the
    // dynamic type (defined beside the vehicle kinds).
    virtual int8_t kind() const;
    virtual void setSize(const uint16_t& axis, const uint32_t& value) = 0;
    virtual bool isPallet() const { return false; }
    // Greatest height at which cargo may stand.
    virtual uint32_t fullHeight() const { return size(2); }
    virtual std::string name() const = 0;
    virtual void setName(const std::string& name) = 0;
    // Vehicles available; all ones means unlimited.
    virtual uint32_t quantity() const = 0;
    virtual void setQuantity(const uint32_t& n) = 0;
    virtual void takeQuantity(const uint32_t& n) = 0;
    // Permitted load, kg; -1.0 no limit.
    virtual double tonnage() const = 0;
    virtual void setTonnage(const double& t) = 0;
    // Centre of the mass the vehicle already carries.
    virtual Point3d massCenter() const { return Point3d(size(0) * 0.5, size(1) * 0.5, 0.0); }
    // Mass the vehicle carries before packing.
    virtual double loadMass() const { return 0.0; }
    virtual Point3d floorCenter() const { return Point3d(size(0) * 0.5, size(1) * 0.5, 0.0); }
    // 1 through the whole back end, 2 through a side door, 3 from any side.
    virtual int8_t loadingKind() const = 0;
    virtual uint32_t doorWidth() const = 0;
    virtual uint32_t doorHeight() const = 0;
    virtual uint32_t doorPosition() const = 0;
    virtual bool setDoorWidth(const uint32_t& v) = 0;
    virtual bool setDoorHeight(const uint32_t& v) = 0;
    virtual bool setDoorPosition(const uint32_t& v) = 0;
    virtual long double freeVolume() const { return volume(); }
    virtual double freeTonnage() const { return tonnage(); }
    // The loading-order predicate of placed boxes; the low part of `axis` is the main axis, its sign
    // bit reverses the order.
    virtual bool comparePositions(const ZEFA::Ptr<IBoxPos3d>& a, const ZEFA::Ptr<IBoxPos3d>& b,
                                  uint16_t axis) const = 0;
    // The item can be turned so that its two smaller sides pass the door; a door side of 0, a pallet,
    // an empty handle and a flat item let everything through.
    virtual bool fitsThroughDoor(const ZEFA::Ptr<IBox>& item) const;
    virtual uint32_t count() const = 0;
    virtual void setCount(const uint32_t& n) = 0;
};

// Something with a round roof.
class IVehRoof : public virtual ZEFA::Root {
public:
    virtual ZEFA::Ptr<IVehicle> vehicle() const = 0;
    // Rise of the roof above the body at its centre line, mm.
    virtual uint32_t roofSize() const = 0;
    virtual void setRoofSize(const uint32_t& size) = 0;
};

} // namespace ZEFA::KBX

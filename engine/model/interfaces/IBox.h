#pragma once
// Interface of an axis-aligned box: item types, items, blocks, vehicles and load spaces are boxes.

#include "engine/model/geometry/tPointNd.h"
#include "framework/object/Ptr.h"

#include <cstdint>

namespace ZEFA::KBX {

class IVehicle;
class IVehRoof;
class IBoxPos3d;

class IBox : public virtual ZEFA::Root {
public:
    // Number of axes, 2 or 3.
    virtual uint16_t dim() const = 0;
    // Side along an axis (0 length X, 1 width Y, 2 height Z), mm.
    virtual uint32_t size(const uint16_t& axis) const = 0;
    // Filling direction: an axis, plus 0x8000 when filling runs from the far end.
    virtual uint16_t dir() const { return 0; }
    // Origin corner (the corner with the smallest coordinates).
    virtual Point3l pos() const { return Point3l(); }
    virtual ZEFA::Ptr<IVehicle> vehicle() const;
    // Side 0 times side 1, in extended precision.
    virtual long double square() const;
    // Side 0 times side 1 times side 2, in extended precision.
    virtual long double volume() const;
    // The point lies in the box, both faces included.
    virtual bool contains(const Point3l& p) const;
    // The placed box lies in the box: its near and its far corner are inside, in exact arithmetic. The
    // one containment rule of placed boxes: a load space of another shape asks its other corners too.
    virtual bool containsPos(const ZEFA::Ptr<IBoxPos3d>& q) const;
    // Freezing class; -1 none.
    virtual int32_t freezable() const { return -1; }
    // The roof over the box: its vehicle's, when that has one.
    virtual ZEFA::Ptr<IVehRoof> roof() const;

    // The smallest side over the box's axes.
    uint32_t minSide() const;
    // The side that is neither the longest nor the shortest (the first such axis on ties); the
    // longest side when every axis is one of the two.
    uint32_t middleSide() const;
    // The origin corner moved to the far end along each axis whose bit (1 X, 2 Y, 4 Z) is set.
    Point3l corner(const uint8_t& mask) const;
};

} // namespace ZEFA::KBX

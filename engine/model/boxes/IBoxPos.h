#pragma once
// Interfaces of a placed box: one item standing in a load space at a corner, turned by an
// orientation code. IBoxPos3d is what planes, rows, packed sets and results hold; IBoxPos2d is what
// the flat area packing places.

#include "engine/model/geometry/Crank3d.h"
#include "engine/model/items/IItem.h"

#include <cstdint>
#include <list>
#include <map>

namespace ZEFA::KBX {

class IBoxPos;

using BoxPosList = std::list<ZEFA::Ptr<IBoxPos>>;
// Replacements of elementary positions, keyed by the key64 of each one's origin.
using BoxPosReplacementMap = std::map<uint64_t, ZEFA::Ptr<IBoxPos>>;

class IBoxPos : public virtual ZEFA::Root {
public:
    virtual uint16_t dim() const = 0;
    // Coordinate of the near (far) face along an axis.
    virtual int32_t nearCoord(const uint16_t& axis) const = 0;
    virtual int32_t farCoord(const uint16_t& axis) const = 0;
    virtual ZEFA::Ptr<IItem> item() const = 0;
    // An item of the wrong dimension leaves the position without an item.
    virtual void setItem(const ZEFA::Ptr<IItem>& item) = 0;
    // Positions of a placed block's pieces one level down; empty for a plain item.
    virtual BoxPosList elements() const = 0;
    // Elementary positions, computed once per position.
    virtual BoxPosList leaves() const = 0;
    // Appends the position (or, for a block and mode != 0, what the block stands for at that mode);
    // returns how many were appended.
    virtual int32_t expand(BoxPosList& list, int32_t mode) const = 0;
    // Corner by mask: bit 0 far along X, bit 1 along Y, bit 2 along Z.
    virtual Point2l corner2d(uint16_t mask) const = 0;
    virtual Point3l corner3d(uint16_t mask) const = 0;
    virtual uint16_t crank2d() const { return 0; }
    virtual uint16_t crank3d() const { return 0; }
    // Attaches replacements of leaves; the map is not owned.
    virtual void setReplacementMap(const BoxPosReplacementMap* map) {}
};

class IBoxPos3d : public IBoxPos, public Crank3d, public virtual ZEFA::Root {
public:
    uint16_t dim() const override { return 3; }
    int32_t nearCoord(const uint16_t& axis) const override { return pos()[axis]; }
    int32_t farCoord(const uint16_t& axis) const override;
    int32_t expand(BoxPosList& list, int32_t mode) const override;
    Point2l corner2d(uint16_t mask) const override;
    Point3l corner3d(uint16_t mask) const override { return corner(static_cast<uint8_t>(mask)); }
    uint16_t crank3d() const override { return crank(); }

    // Origin corner (smallest coordinates).
    virtual Point3l pos() const = 0;
    virtual void setPos(const Point3l& p) = 0;
    virtual void setCoord(const uint16_t& axis, const int32_t& value) = 0;
    virtual uint16_t crank() const = 0;
    virtual void setCrank(const uint16_t& code) = 0;
    // Allowed pressure on the face that is on top; negative means no limit.
    virtual long double topPressure(const PackAlgParam& alg) const;
    // Pieces of `item` stacked upwards in this position's item.
    virtual int32_t stackCount(const ZEFA::Ptr<IItem>& item) const;
    // Centre of mass in world coordinates.
    virtual Point3d massCentre() const;

    // Side of the turned item along a world axis; 0 without an item.
    uint32_t extent(const uint16_t& axis) const;
    Point3l farCorner() const;
    Point3l corner(const uint8_t& mask) const;
    // Whether the two boxes share volume, asked along one axis (not symmetric).
    bool overlapsAlong(const ZEFA::Ptr<IBoxPos3d>& other, const uint16_t& axis) const;

protected:
    ZEFA::Ptr<IBoxPos3d> selfHandle() const { return ZEFA::Ptr<IBoxPos3d>(const_cast<IBoxPos3d*>(this)); }
    // The far coordinate along the axis of a box whose near one is `near`.
    int32_t farFrom(int32_t near, uint16_t axis) const;
};

class IBoxPos2d : public IBoxPos, public Crank2d, public virtual ZEFA::Root {
public:
    uint16_t dim() const override { return 2; }
    int32_t nearCoord(const uint16_t& axis) const override { return pos()[axis]; }
    int32_t farCoord(const uint16_t& axis) const override { return farCorner()[axis]; }
    // A flat position stands for nothing but itself and appends nothing.
    int32_t expand(BoxPosList& list, int32_t mode) const override { return 0; }
    Point2l corner2d(uint16_t mask) const override { return corner(static_cast<uint8_t>(mask)); }
    Point3l corner3d(uint16_t mask) const override;
    uint16_t crank2d() const override { return crank(); }

    virtual Point2l pos() const = 0;
    virtual void setPos(const Point2l& p) = 0;
    virtual void setCoord(const uint16_t& axis, const int32_t& value) = 0;
    virtual uint16_t crank() const = 0;
    virtual void setCrank(const uint16_t& code) = 0;

    Point2l farCorner() const;
    Point2l corner(const uint8_t& mask) const;
};

} // namespace ZEFA::KBX

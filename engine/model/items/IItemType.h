#pragma once
// Interface of an item type: what every packable thing answers about its shape, mass, loads, turning
// rules, price, fragility, order, group, freezing and pack level. Option-dependent questions take the
// algorithm handle; with a handle whose switch is off they answer as if the property were not set.

#include "engine/model/interfaces/IBox.h"
#include "engine/model/interfaces/IPackAlg.h"

#include <string>

namespace ZEFA::KBX {

// Kind codes of item types and of the classes that report their own kind.
enum ItemKind : int8_t {
    kindBox = 0,
    kindCylinder = 1,
    kindTare = 2,
    kindBulk = 3,
    kindBlock = 100,
    kindPallet = 101,
    kindFilledTare = 102,
    kindUnknown = -100,
};

// Order number meaning no order.
constexpr uint32_t noOrder = 4294967295u;

class IItemType : public virtual IBox {
public:
    virtual int8_t kind() const = 0;
    // False when the kind is refused (blocks and typed items keep theirs).
    virtual bool setKind(const int8_t& kind) = 0;
    virtual std::string name() const = 0;
    virtual void setName(const std::string& name) = 0;
    // Mass of one piece, kg.
    virtual double mass() const = 0;
    // Share of the box filled: 1.0 for a solid piece.
    virtual double fillRatio() const = 0;
    virtual double price(const PackAlgParam& alg) const = 0;
    // World axis the item axis must lie along: 0, 1, 2; 3 free; 4 no orientation at all.
    virtual uint16_t dirRestrict(const uint16_t& axis, const PackAlgParam& alg) const = 0;
    // Order number; noOrder for none.
    virtual uint32_t order(const PackAlgParam& alg) const = 0;
    virtual void addOrder(int32_t delta) = 0;
    // Bits 0-11 group number, 12-15 group kind, 16-31 pieces per set; 0 no group.
    virtual uint32_t group(const PackAlgParam& alg) const = 0;
    // Centre of mass relative to the centre of the box.
    virtual Point3d massCenter() const = 0;
    // Load that face may bear per mm², kg; -1.0 no limit.
    virtual double pressPerArea(const uint16_t& face, const PackAlgParam& alg) const = 0;
    // Load that face may bear, kg: its area times pressPerArea.
    virtual double maxLoad(const uint16_t& face, const PackAlgParam& alg) const;
    // The item may stand on that face.
    virtual bool isBottomFace(const uint16_t& face, const PackAlgParam& alg) const = 0;
    // Bit f set when the item may stand on face f (faces 0 to 5).
    virtual uint16_t bottomMask(const PackAlgParam& alg) const;
    // 0 not fragile; 1 nothing on top; N at most N - 1 items of the type on top.
    virtual uint32_t fragility(const uint16_t& axis, const PackAlgParam& alg) const = 0;
    // Freezing class of the item (unlike the box's freezing class, 0 means not freezable).
    using IBox::freezable;
    virtual int32_t freezable(const PackAlgParam& alg) const = 0;
    virtual uint32_t packLevel(const PackAlgParam& alg) const = 0;
    // Non-zero: the item must stand on the vehicle floor.
    virtual uint32_t only4bottom(const PackAlgParam& alg) const = 0;
    // Same answers, exactly, to every question that shapes packing (name and mass excluded).
    virtual bool isSameType(const ZEFA::Ptr<IItemType>& other) const;
    // The same member of the same group of incompatible items (kind 1 or 2): the same name, which holds
    // the group's, the same group number and kind, and the same type but for the pieces per set and the
    // order (a Run Add Pack moves the orders of the members it adds).
    bool isSameMember(const IItemType& other, const PackAlgParam& alg) const;

private:
    // isSameType with the group values compared under the mask only, the order only when asked.
    bool sameTypeUnder(const IItemType& other, uint32_t groupMask, bool withOrder = true) const;
};

// Default colour of the n-th item, 0xRRGGBB.
uint32_t defaultItemColor(int32_t n);

} // namespace ZEFA::KBX

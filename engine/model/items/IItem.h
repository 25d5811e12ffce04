#pragma once
// Item interfaces: an item is a counted quantity of an item type with a colour and a quality.
// IItem3d adds equivalence under turning and the orientation tests; IItem2d is the flat item.

#include "engine/model/items/IItemType.h"
#include "engine/model/items/ItemQMap.h"
#include "framework/quality/tIQualified.h"

namespace ZEFA::KBX {

// Colour of an item nobody coloured.
constexpr uint32_t colorWhite = 0xFFFFFF;
// A count that adding never changes.
constexpr uint32_t countUnlimited = 4294967295u;

class PalletItem;
class IBlock;
class IBlock3d;

class IItem : public virtual IItemType, public virtual ZEFA::tIQualified<double> {
public:
    // The item as a loaded pallet, or null: asked of every box a layer stands on, without a cast.
    virtual const PalletItem* palletItem() const { return nullptr; }
    // The item as a block (and as a block of boxes), or null: asked of the parts of every block looked
    // at, without a cast.
    virtual const IBlock* asBlock() const { return nullptr; }
    virtual const IBlock3d* asBlock3d() const { return nullptr; }
    virtual uint32_t quantity() const = 0;
    virtual void setQuantity(const uint32_t& n) = 0;
    // Takes n pieces; an item with fewer is left with 0.
    virtual void takeQuantity(const uint32_t& n) = 0;
    // 0xRRGGBB.
    virtual uint32_t color() const = 0;
    virtual void setColor(const uint32_t& color) = 0;
    // True for an item packed whole, false for a block of items.
    virtual bool isElementary() const = 0;
    // Elementary pieces one unit stands for.
    virtual uint32_t pieceCount() const = 0;
    // Distinct elements of the item.
    virtual uint32_t elementCount() const = 0;
    // Base items counted part by part.
    virtual uint32_t baseItemCount() const = 0;
    virtual uint32_t minSide() const = 0;
    // Adds the item itself, `factor` pieces.
    virtual void addToItemQMap(ItemQMap& map, const uint32_t& factor) const = 0;
    virtual void addToItemQList(ItemQList& list, const uint32_t& factor) const = 0;
    // Adds the elementary goods the item is made of; a count of countUnlimited stays as it is.
    virtual void addContentsToItemQMap(ItemQMap& map, const uint32_t& factor) const;
    virtual void addContentsToItemQList(ItemQList& list, const uint32_t& factor) const;
    // The other item can stand in for this one.
    virtual bool isEquivalent(const ZEFA::Ptr<IItem>& other, const PackAlgParam& alg) const = 0;

    // The other item is this very item, or an elementary item of the same name and shape (`isEquivalent`
    // on the stored values): one kind for the fragility rule, whichever copy of a row a task brought (a
    // Run Add Pack's pieces beside the plan's, a group renumbered, another order).
    bool isSameKind(const IItem* other) const;

    // The item's own entries with factor 1.
    ItemQMap itemQMap() const;
    ItemQList itemQList() const;
    // The floor rule that decides whether copies of the item may stand on one another: its own, but 1
    // (none on another) for a block under rule 2 that holds other pieces too, whose copies would stand its
    // floor-only pieces on those.
    uint32_t pileFloorRule(const PackAlgParam& alg) const;

protected:
    // A handle to this item, for the count containers.
    ZEFA::Ptr<IItem> selfHandle() const { return ZEFA::Ptr<IItem>(const_cast<IItem*>(this)); }
};

class IItem3d : public virtual IItem {
public:
    uint16_t dim() const override { return 3; }
    // Equal under one of the six axis assignments, with loads and bottom faces turned along.
    bool isEquivalent(const ZEFA::Ptr<IItem>& other, const PackAlgParam& alg) const override;
    // Pieces of `item` this item holds along the axis: 1 for an item of its kind, else 0.
    virtual uint32_t countAlong(const ZEFA::Ptr<IItem>& item, const uint16_t& axis) const;
    // Fragility that counts for `item` inside this item: this item's own for its kind, else 0.
    virtual uint32_t fragilityOf(const ZEFA::Ptr<IItem>& item, const uint16_t& axis,
                                 const PackAlgParam& alg) const;

    // Centre of mass of the item turned by the code with its origin corner at `origin`, world
    // coordinates: its own offset turned with it from the middle of its box. A block whose pieces lie off
    // that middle answers where the pieces it lays out put it.
    virtual Point3d placedMassCentre(uint16_t crank, const Point3l& origin) const;

    bool hasBottomFace(const PackAlgParam& alg) const;
    bool axisCanBeVertical(uint16_t axis, const PackAlgParam& alg) const;
    bool isCrankAllowed(uint16_t code, const PackAlgParam& alg) const;
    bool hasAllowedCrank(const PackAlgParam& alg) const;
};

class PlaneSet3dElement;

class IItem2d : public virtual IItem {
public:
    uint16_t dim() const override { return 2; }
    // The same two sides, in either order.
    bool isEquivalent(const ZEFA::Ptr<IItem>& other, const PackAlgParam& alg) const override;
    // The item as a plane-set element (an item of the task standing upright), or null: asked for every
    // candidate of a layer, without a cast.
    virtual const PlaneSet3dElement* planeSetElement() const { return nullptr; }
};

} // namespace ZEFA::KBX

#pragma once
// The base of the rows of one item ("RowImpl"): position, orientation, layer count, chink, item,
// bottom and basic quantity, the store of placed boxes a row kind lays out from them, the geometry that
// follows from the loading direction of the box under the stack, the walks down a stack of rows,
// growing along the loading axis, trimming layers to the limits, copying and storing. Rows never throw
// or log: a row without an item or without a box under its stack answers neutral values.

#include "engine/algorithms/rows/IRow.h"
#include "engine/algorithms/rows/RowDirection.h"
#include "engine/algorithms/rows/RowLinks.h"
#include "engine/model/geometry/Crank3d.h"
#include "framework/lists/tArrPtrList.h"
#include "framework/storage/StorageBindings.h"

#include <vector>

namespace ZEFA::KBX {

class RowImpl : public Crank3d,
                public virtual IRow,
                public virtual ZEFA::tArrPtrList<IBoxPos3d>,
                public virtual ZEFA::IStorage,
                public RowLinks {
public:
    std::string typeId() const override { return "RowImpl"; }

    // Least near and greatest far coordinate of the placed boxes; 0 when there are none (the far one
    // never below 0).
    int32_t nearCoord(const uint16_t& axis) const override;
    int32_t farCoord(const uint16_t& axis) const override;
    // Empty entries of the store are skipped.
    ZEFA::Ptr<IBoxPos3d> get(const uint32_t& i) const override;
    ZEFA::Ptr<IBoxPos3d> at(int32_t index) const override;
    uint32_t size() const override;
    // Lays out the placed boxes from the parameters; also the step after reading. The base lays out
    // nothing.
    virtual bool build() { return true; }
    bool initStorage() override { return build(); }

    uint32_t basicQuantity() const override { return basic_quantity; }
    ZEFA::Ptr<IBox> bottomBox() const override;
    int32_t pos() const override { return pos_value; }
    double volume() const override;
    uint32_t itemTypeCount() const override { return 1; }
    uint32_t breakSize() const override;
    uint32_t chinkSize() const override;
    uint32_t overfallSize() const override { return 0; }
    ZEFA::Ptr<IRow> topRow() const override;
    void takeItems() override;
    int32_t reach() const override;
    int32_t packLevel(const PackAlgParam& opts) const override;
    int32_t freezable(const PackAlgParam& opts) const override;
    bool canStackOnTop(bool force) const override;
    uint32_t stackWidth() const override;
    int32_t frontEdge() const override;
    bool topReached() const override;
    using IRow::setBottom;
    // The row's description (not the logger's key text).
    using IRow::text;
    // Only a row standing on a box (or on nothing) takes the new box.
    void setBottom(const ZEFA::Ptr<IBox>& box) override;
    // Parameters to zero (basic quantity 0); the placed boxes stay.
    virtual void reset();
    // Deepens a one-unit row along the loading axis by as many units as fit up to the end of the box
    // and the item's quantity allow (all of it for 4294967295); returns the items added.
    virtual uint32_t grow(uint32_t n);
    // Reach across the loading axis.
    virtual uint32_t length() const = 0;
    // Items in the row.
    virtual uint32_t itemCount() const = 0;
    // Removes layers for fragility and load limits; returns how many; does not rebuild.
    virtual uint32_t trimLayers(const PackAlgParam& opts);
    // The most layers of its item one over another its item allows: its fragility along its upright side
    // (asked through `opts`; 0 any), one of a round item lying on its side, which holds nothing on it.
    uint32_t layerCap(const PackAlgParam& opts) const;
    // Removes the highest layer, in the order of the trimming (roof layers, the top layer, then body
    // layers); false when none is left. Does not rebuild.
    virtual bool dropTopLayer();
    double area() const override;
    virtual double mass() const;
    double freeLoad(const PackAlgParam& opts) const override;
    // Mass resting on the row's lowest layer, and that per unit of area.
    virtual double layerLoad() const = 0;
    virtual double layerPressure() const = 0;
    uint32_t layersOf(const ZEFA::Ptr<IItem>& item) const override;
    virtual int32_t stackTopLayers() const { return 0; }
    virtual int32_t stackTopBase() const { return top(); }
    virtual void setStackTopBase(const int32_t& value) {}
    // Releases the item and the bottom and empties the first three entries of the store.
    void dispose() override;
    // Copies the shared part into a row target and rebuilds it; never makes the copy itself (null for a
    // target that is no row of this kind).
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // The bottom.
    void visitLinks(const std::function<void(const ZEFA::Root*)>& visit) const override;

    // Direction of the box under the stack (forward along the length without one).
    RowDirection direction() const;
    // Side of the item along a world axis under the row's orientation; 0 without an item.
    uint32_t sideAlong(uint16_t worldAxis) const;
    // The item's upright side.
    uint32_t itemHeight() const { return sideAlong(2); }
    // Item face that carries the load: 2v + 1 - (floor((crank + 2) / 4) mod 2), v the upright item axis.
    uint16_t loadFace() const;
    // The bottom as a row (of any kind, of this base), or null.
    IRow* bottomRow() const;
    RowImpl* bottomRowImpl() const;
    // The bottom as a box, or null.
    IBox* bottomAsBox() const;
    // The item is of the row's item's kind (`IItem::isSameKind`).
    bool holdsItem(const ZEFA::Ptr<IItem>& item) const;

    ZEFA::Ptr<ZEFA::Root> itemRef() const { return ZEFA::Ptr<ZEFA::Root>(item_value.get()); }
    // Empty clears the item; an object that is no 3D item is refused and the item kept.
    bool setItemRef(const ZEFA::Ptr<ZEFA::Root>& ref);
    ZEFA::Ptr<ZEFA::Root> bottomRef() const { return bottom_value; }
    // Empty clears the bottom; the row itself, or an object from which the row is reached through
    // bottoms and composite members, is refused; anything else is taken.
    bool setBottomRef(const ZEFA::Ptr<ZEFA::Root>& ref);

    int32_t pos_value = 0;
    uint16_t crank_value = 0;
    uint32_t basic_height = 0;
    uint32_t chink_value = 0;
    ZEFA::Ptr<IItem3d> item_value;
    ZEFA::Ptr<ZEFA::Root> bottom_value;
    uint32_t basic_quantity = 1;

    ZEFA_STORAGE(RowImpl, ZEFA::IStorage)
    ZEFA_ATTR(int32_t, pos_value, pos_value)
    ZEFA_ATTR(uint16_t, crank_value, crank_value)
    ZEFA_ATTR(uint32_t, chink_value, chink_value)
    ZEFA_ATTR(uint32_t, basic_height, basic_height)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, item_value, itemRef, setItemRef)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, bottom_value, bottomRef, setBottomRef)
    ZEFA_ATTR(uint32_t, basic_quantity, basic_quantity)
    ZEFA_STORAGE_END

protected:
    // Copies the shared fields into `copy` (item and bottom through the map), rebuilds it and records
    // the pair; `copy` is not this row.
    void copyRowInto(RowImpl& copy, ZEFA::CloneMap* map) const;

    // The placed boxes; the row kinds leave entries empty where a part is absent.
    std::vector<ZEFA::Ptr<IBoxPos3d>> positions;

private:
    // What the bottom is (a box, a row, a row of this base), found once per bottom object: the walks down
    // a stack ask it all the time. Known by address and creation serial, so a new object at an old
    // address is looked at afresh.
    struct BottomKinds {
        const ZEFA::Root* of = nullptr;
        uint64_t serial = 0;
        IBox* box = nullptr;
        IRow* row = nullptr;
        RowImpl* impl = nullptr;
    };
    const BottomKinds& bottomKinds() const;
    mutable BottomKinds bottomKinds_;
};

// Lower and upper coordinate of the row along the loading axis, and the height up to which its stack
// is or will be filled.
int32_t rowLowEdge(const RowImpl& row);
int32_t rowHighEdge(const RowImpl& row);
int32_t rowStackTop(const RowImpl& row);

} // namespace ZEFA::KBX

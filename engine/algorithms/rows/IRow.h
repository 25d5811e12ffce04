#pragma once
// Interface of a row: a slab of boxes laid across a load space at a position along the loading axis,
// standing on a box or on another row. The row algorithm builds and stacks rows, the row scorer and the
// reports read them through this interface. Lengths are mm, masses kg, pressures kg/mm².

#include "engine/model/boxes/IPackedSet.h"
#include "framework/quality/tIQualified.h"

#include <string>

namespace ZEFA::KBX {

class IRow : public virtual IPackedSet, public virtual ZEFA::tIQualified<double> {
public:
    // Total volume of the items at the placed boxes.
    virtual double volume() const = 0;
    // Thickness along the loading axis.
    virtual uint32_t width() const = 0;
    // Greatest width in the row's stack.
    virtual uint32_t stackWidth() const = 0;
    // Greatest step by which a row of the stack is wider than the row it stands on.
    virtual uint32_t breakSize() const = 0;
    // Gap measure across the loading axis.
    virtual uint32_t chinkSize() const = 0;
    // Height step where a fill layer meets the unfinished layer of the row beneath.
    virtual uint32_t overfallSize() const = 0;
    // Number of different items in the row.
    virtual uint32_t itemTypeCount() const = 0;
    // The box under the row's stack; empty when the stack stands on none.
    virtual ZEFA::Ptr<IBox> bottomBox() const = 0;
    // The i-th placed box; empty past the last.
    virtual ZEFA::Ptr<IBoxPos3d> get(const uint32_t& i) const = 0;
    uint32_t size() const override = 0;
    // The row that answers for the top.
    virtual ZEFA::Ptr<IRow> topRow() const = 0;
    // Takes the row's items out of the item's quantity.
    virtual void takeItems() = 0;
    virtual bool isEmpty() const = 0;
    // Loading length used from the start of loading to the row's far edge.
    virtual int32_t reach() const = 0;
    virtual int32_t packLevel(const PackAlgParam& opts) const = 0;
    virtual int32_t freezable(const PackAlgParam& opts) const = 0;
    // Pressure that may still be put on the row; -1.0 unlimited.
    virtual double freeLoad(const PackAlgParam& opts) const = 0;
    // Footprint.
    virtual double area() const = 0;
    // Layers of the item in the stack.
    virtual uint32_t layersOf(const ZEFA::Ptr<IItem>& item) const { return 0; }
    // Items lying in the row's roof.
    virtual uint32_t roofItemCount() const = 0;
    // Whether something may be stacked on the row.
    virtual bool canStackOnTop(bool force) const = 0;
    // Farthest coordinate reached in the loading direction by the row and the rows under it.
    virtual int32_t frontEdge() const = 0;
    // Height coordinate of the row's top.
    virtual int32_t top() const = 0;
    // One more item height would pass the top of the box.
    virtual bool topReached() const = 0;
    // The row's edge on the side where loading starts.
    virtual int32_t pos() const = 0;
    // Items one after another along the loading axis.
    virtual uint32_t basicQuantity() const = 0;
    // Re-seats a row that stands on a box onto another box; a row on a row keeps its place.
    virtual void setBottom(const ZEFA::Ptr<IBox>& box) = 0;
    // One-line description; with `withQuality` the quality is printed when the row has one.
    virtual std::string text(bool withQuality) const { return std::string(); }

    // A box (or nothing) re-seats the row as setBottom(box) does; another set changes nothing.
    void setBottom(const ZEFA::Ptr<IPackedSet>& bottom) override;
};

} // namespace ZEFA::KBX

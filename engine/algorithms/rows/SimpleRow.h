#pragma once
// The row of ordinary items ("SimpleRow"): copies of one item side by side across the load space, a
// fill layer beside the unfinished top layer of the simple row underneath, full body layers, an
// unfinished top layer and single roof layers centred across, each part basic_quantity copies deep
// along the loading axis. Store entries 0 to 2 hold the fill layer, the body and the top layer (empty
// where a part is absent), entries from 3 on the roof layers.

#include "engine/algorithms/rows/RowImpl.h"

#include <list>

namespace ZEFA::KBX {

class SimpleRow : public virtual RowImpl {
public:
    std::string typeId() const override { return "SimpleRow"; }
    // False (three empty entries) when the lowest simple row of the stack leaves room across its box,
    // or when the stack stands on no box; true without touching the store when the row has no items.
    bool build() override;
    uint32_t width() const override;
    bool isEmpty() const override;
    // The reach left free across, towards the box's high side.
    uint32_t chinkSize() const override;
    uint32_t overfallSize() const override;
    void reset() override;
    double area() const override;
    int32_t top() const override;
    uint32_t itemCount() const override;
    uint32_t length() const override;
    // "Smp: ", the quality, the extents and the item's name.
    std::string text(bool withQuality) const override;
    // Removes roof layers and the top layer for fragility and loads, then trims the body; the fill layer
    // goes when the stack still holds more layers of the item than its fragility allows.
    uint32_t trimLayers(const PackAlgParam& opts) override;
    // A roof layer, the top layer, a body layer, then the fill layer.
    bool dropTopLayer() override;
    uint32_t roofItemCount() const override;
    int32_t stackTopLayers() const override { return static_cast<int32_t>(roof.size()); }
    double layerLoad() const override;
    // Area of the row's lowest layer.
    virtual double layerArea() const;
    double layerPressure() const override;
    uint32_t layersOf(const ZEFA::Ptr<IItem>& item) const override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // The lowest simple row of the stack leaves room across its box: the box holds more copies across
    // than a body layer has.
    bool fitsOnBox() const;
    // The unfinished layer: the top layer, or a fill layer without a body beside which one more copy
    // fits; empty when there is none.
    ZEFA::Ptr<IBoxPos3d> extraPos() const;
    ZEFA::Ptr<IBoxPos3d> fillPos() const;
    ZEFA::Ptr<IBoxPos3d> bodyPos() const;
    // Where, across, a fill layer laid on this row begins.
    int32_t fillStart() const;
    // Where, across, the free space beside the unfinished layers of the stack begins.
    int32_t freeStart() const;
    // Top of the unfinished layers of the stack.
    int32_t extraTop() const;
    // Reach across left beside the unfinished layer.
    int32_t widthBesideExtra() const;
    // Where, across, the room the row takes ends: the far side of its placed boxes when loading forward,
    // the near side when loading backward; without boxes that of the simple row under it, else the
    // box's starting side.
    int32_t acrossEnd() const;

    uint32_t items_in_layer[3] = {0, 0, 0};
    std::list<uint32_t> roof;

    ZEFA_STORAGE(SimpleRow, RowImpl)
    ZEFA_ARRAY(uint32_t, items_in_layer, items_in_layer)
    ZEFA_LIST(std::list<uint32_t>, roof, self->roof)
    ZEFA_STORAGE_END

private:
    // The bottom as a simple row, or null.
    const SimpleRow* bottomSimple() const;
    // Count of the lowest layer and whether there is one.
    bool lowestLayer(uint32_t& count) const;
    // Store entry `index` (empty when the store is shorter).
    ZEFA::Ptr<IBoxPos3d> entry(size_t index) const;
};

} // namespace ZEFA::KBX

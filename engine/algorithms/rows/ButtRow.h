#pragma once
// The row of upright cylinders ("ButtRow"): rows of items_in_row0 and items_in_row1 cylinders across
// the loading axis, basic_quantity of them one behind the other with every second row shifted into the
// gaps of its neighbours, basic_height identical layers. One placed butt block holds the cylinders; the
// row measures itself from its counts and the item's diameter and height.

#include "engine/algorithms/rows/RowImpl.h"

namespace ZEFA::KBX {

class ButtRow : public virtual RowImpl {
public:
    std::string typeId() const override { return "ButtRow"; }
    // One placed butt block against the box's low side across (high side when loading backward);
    // false when the stack stands on no box or the row has no item, true without touching the store
    // when the row has no items.
    bool build() override;
    uint32_t width() const override;
    bool isEmpty() const override;
    // "But: ", the quality, "[rows x mean count x layers]", the extents and the item's name.
    std::string text(bool withQuality) const override;
    void reset() override;
    uint32_t length() const override;
    uint32_t itemCount() const override;
    int32_t top() const override;
    uint32_t roofItemCount() const override { return 0; }
    double layerLoad() const override;
    double layerPressure() const override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // Distance of nesting rows: floor(sqrt(D² - s²)); 0 for a shift at or above the diameter.
    uint32_t staggeredHeight() const;

    uint32_t items_in_row0 = 0;
    uint32_t items_in_row1 = 0;
    uint32_t shift_value = 0;

    ZEFA_STORAGE(ButtRow, RowImpl)
    ZEFA_ATTR(uint32_t, items_in_row0, items_in_row0)
    ZEFA_ATTR(uint32_t, items_in_row1, items_in_row1)
    ZEFA_ATTR(uint32_t, shift_value, shift_value)
    ZEFA_STORAGE_END

private:
    // The item's diameter (its side along its own axis 0); 0 without an item.
    uint32_t diameter() const;
    // Height of the row's base: the box's floor, the top of the row beneath, else 0.
    int32_t base() const;
};

} // namespace ZEFA::KBX

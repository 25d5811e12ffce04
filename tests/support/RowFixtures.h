#pragma once
// A base row whose measures are set directly, for the tests of what all rows share, and small helpers
// for stacking rows on load spaces.

#include "engine/algorithms/rows/RowImpl.h"
#include "support/PlaneFixtures.h"

#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

class StubRow : public virtual RowImpl {
public:
    std::string typeId() const override { return "StubRow"; }
    uint32_t width() const override { return unitWidth * basic_quantity; }
    uint32_t length() const override { return reachAcross; }
    uint32_t itemCount() const override { return perUnit * basic_quantity * basic_height; }
    int32_t top() const override { return topValue; }
    double layerLoad() const override { return 0.0; }
    // Grows with the layers above the lowest one.
    double layerPressure() const override {
        return pressPerLayer * (basic_height > 0 ? basic_height - 1 : 0) + pressure;
    }
    bool isEmpty() const override { return empty; }
    uint32_t roofItemCount() const override { return 0; }
    bool build() override {
        ++builds;
        return true;
    }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        auto* copy = dynamic_cast<StubRow*>(target);
        if (!copy)
            copy = new StubRow;
        copy->unitWidth = unitWidth;
        copyRowInto(*copy, map);
        return copy;
    }
    std::vector<Ptr<IBoxPos3d>>& store() { return positions; }

    uint32_t unitWidth = 0;
    uint32_t reachAcross = 0;
    uint32_t perUnit = 1;
    int32_t topValue = 0;
    double pressure = 0.0;
    double pressPerLayer = 0.0;
    bool empty = false;
    int builds = 0;
};

// A stub row of width `unit` at `pos`, one layer, standing on `bottom`.
inline Ptr<StubRow> stubRow(const Ptr<ZEFA::Root>& bottom, int32_t pos, uint32_t unit,
                            const Ptr<IItem3d>& item = nullptr) {
    Ptr<StubRow> row(new StubRow);
    row->bottom_value = bottom;
    row->pos_value = pos;
    row->unitWidth = unit;
    row->basic_height = 1;
    row->item_value = item;
    return row;
}

} // namespace testsupport

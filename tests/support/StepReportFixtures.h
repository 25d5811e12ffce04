#pragma once
// Results built in code for the tests of the step and element reports: elements of placed items,
// blocks, planes and rows in the vehicles of the report fixtures.

#include "engine/algorithms/rows/ButtRow.h"
#include "engine/algorithms/rows/MultiRow.h"
#include "engine/algorithms/rows/SimpleRow.h"
#include "engine/model/blocks/Block3dButt.h"
#include "engine/model/blocks/Block3dMulti.h"
#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/results/PackResult.h"
#include "support/PlaneFixtures.h"
#include "support/ReportFixtures.h"
#include "support/ResultFixtures.h"

#include <string>
#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

inline Ptr<PackResult> resultOf(const std::vector<Ptr<PackResultElement>>& elements) {
    Ptr<PackResult> result(new PackResult);
    for (const Ptr<PackResultElement>& e : elements)
        result->push_back(e);
    return result;
}

// A container of 6000 x 2400 x 2500 mm without a mass limit.
inline Ptr<IVehicle> stepContainer(const std::string& name = "Box") {
    return reportVehicle(0, name, 6000, 2400, 2500, 1, -1.0);
}

// One placed box per packed set.
inline Ptr<PackResultElement> elementOfBoxes(const Ptr<IVehicle>& vehicle,
                                             const std::vector<Ptr<IBoxPos3d>>& boxes) {
    std::vector<Ptr<IPackedSet>> sets;
    for (const Ptr<IBoxPos3d>& b : boxes)
        sets.push_back(oneBox(b));
    return loadedElement(vehicle, sets);
}

// `count` items placed one after another along X, each its own packed set.
inline Ptr<PackResultElement> elementOfItems(const Ptr<IVehicle>& vehicle, const Ptr<IItem3d>& item,
                                             int count) {
    std::vector<Ptr<IBoxPos3d>> boxes;
    for (int i = 0; i < count; ++i)
        boxes.push_back(placed(item, i * static_cast<int32_t>(item->size(0)), 0, 0));
    return elementOfBoxes(vehicle, boxes);
}

// Upright cylinders of diameter d and height h.
inline Ptr<Item3dImpl> drum(const std::string& name, uint32_t d, uint32_t h, uint32_t color = colorWhite) {
    Ptr<Item3dImpl> item = reportItem(name, d, d, h, 1000, 10.0, color);
    item->kind_value = kindCylinder;
    return item;
}

inline Ptr<SimpleRow> simpleRowOn(const Ptr<ZEFA::Root>& bottom, const Ptr<IItem3d>& item, uint32_t body,
                                  uint32_t layers, uint32_t top, std::list<uint32_t> roof = {}) {
    Ptr<SimpleRow> row(new SimpleRow);
    row->item_value = item;
    row->bottom_value = bottom;
    row->items_in_layer[1] = body;
    row->items_in_layer[2] = top;
    row->basic_height = layers;
    row->roof = std::move(roof);
    row->build();
    return row;
}

inline Ptr<ButtRow> buttRowOn(const Ptr<ZEFA::Root>& bottom, const Ptr<IItem3d>& item, uint32_t quantity,
                              uint32_t row0, uint32_t row1, uint32_t shift, uint32_t layers) {
    Ptr<ButtRow> row(new ButtRow);
    row->bottom_value = bottom;
    row->item_value = item;
    row->basic_quantity = quantity;
    row->items_in_row0 = row0;
    row->items_in_row1 = row1;
    row->shift_value = shift;
    row->basic_height = layers;
    row->build();
    return row;
}

inline Ptr<FlackyRow> flackyOf(const std::vector<Ptr<IRow>>& rows) {
    Ptr<FlackyRow> flacky(new FlackyRow);
    for (const Ptr<IRow>& r : rows)
        flacky->addRow(r);
    return flacky;
}

} // namespace testsupport

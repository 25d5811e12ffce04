/*
 * Measures and places a bundle of upright cylinders whose alternate rows nest into each other.
 * staggeredHeight feeds width, and width, length and base give build the corner of the one block
 * it stores. The counts, shift and position must therefore be set before build, which replaces
 * that block as a whole.
 */
#include "engine/algorithms/rows/ButtRow.h"

#include "engine/model/blocks/Block3dB.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "framework/storage/FieldClone.h"
#include "framework/util/CLocale.h"

#include <cmath>

namespace ZEFA::KBX {

namespace {

uint32_t buttMax(uint32_t a, uint32_t b) {
    return a > b ? a : b;
}

} // namespace

uint32_t ButtRow::diameter() const {
    return item_value ? item_value->size(0) : 0;
}

uint32_t ButtRow::staggeredHeight() const {
    const uint32_t d = diameter();
    if (shift_value >= d)
        return 0;
    // Touching cylinders have centres one diameter apart, so a sideways shift leaves this distance
    // along the loading axis: diameter 100 and shift 50 give 86. The check above keeps the
    // unsigned difference from wrapping.
    return static_cast<uint32_t>(std::sqrt(static_cast<double>(d * d - shift_value * shift_value)));
}

uint32_t ButtRow::width() const {
    const uint32_t q = basic_quantity;
    if (q == 0)
        return 0;
    const uint32_t d = diameter(), h = staggeredHeight();
    // Steps alternate between h and the larger of h and d - h, so rows two apart, which share the
    // same shift, stay at least d apart. With d 100, h 31 and 3 rows this gives 100 + 31 + 69 =
    // 200.
    return d + q / 2 * h + (q - 1) / 2 * buttMax(h, d - h);
}

uint32_t ButtRow::length() const {
    const uint32_t d = diameter(), s = shift_value;
    if (basic_quantity == 1)
        return d + (items_in_row0 - 1) * buttMax(d, 2 * s);
    // With diameter 100, shift 50 and 3 cylinders in both rows, the reach is 100 + 150 + 100 =
    // 350.
    return d + items_in_row1 * s + (items_in_row0 - 1) * buttMax(s, d - s);
}

uint32_t ButtRow::itemCount() const {
    // An odd quantity has one more row of items_in_row0, and the + 1 rounds up for it: rows of 4,
    // 3 and 4 give (21 + 1) / 2 = 11. This is exact while items_in_row0 equals items_in_row1 or
    // exceeds it by one.
    return basic_height * ((basic_quantity * (items_in_row0 + items_in_row1) + 1) / 2);
}

int32_t ButtRow::base() const {
    if (const auto* box = bottomAsBox())
        return box->corner(0)[2];
    if (const IRow* row = bottomRow())
        return row->farCoord(2);
    return 0;
}

int32_t ButtRow::top() const {
    return static_cast<int32_t>(static_cast<uint32_t>(base()) + itemHeight() * basic_height);
}

double ButtRow::layerLoad() const {
    if (basic_height < 2 || !item_value)
        return 0.0;
    return item_value->mass() * static_cast<double>(basic_quantity) *
           static_cast<double>(items_in_row0 + items_in_row1) * static_cast<double>(basic_height - 1) * 0.5;
}

double ButtRow::layerPressure() const {
    const double footprint = area();
    return footprint == 0.0 ? 0.0 : layerLoad() / footprint;
}

bool ButtRow::isEmpty() const {
    return basic_quantity == 0 || basic_height == 0 || (items_in_row0 == 0 && items_in_row1 == 0);
}

void ButtRow::reset() {
    items_in_row0 = items_in_row1 = shift_value = 0;
    RowImpl::reset();
}

bool ButtRow::build() {
    if (itemCount() == 0)
        return true;
    const ZEFA::Ptr<IBox> box = bottomBox();
    if (!box || !item_value)
        return false;
    positions.resize(1);
    const RowDirection dir = rowDirection(box.get());
    const uint16_t across = dir.crossAxis();
    Point3l corner;
    corner[2] = base();
    // The corner is the block's low end, so backward subtracts the depth: pos_value 1000 and width
    // 272 give 728.
    corner[dir.axis] =
        dir.backward ? static_cast<int32_t>(static_cast<uint32_t>(pos_value) - width()) : pos_value;
    corner[across] = dir.backward
                         ? static_cast<int32_t>(static_cast<uint32_t>(box->corner(7)[across]) - length())
                         : box->corner(0)[across];
    const ZEFA::Ptr<Block3dB> block(
        new Block3dB(item_value, basic_height, basic_quantity, items_in_row0, items_in_row1, shift_value));
    positions[0] = new BoxPos3dImpl(block, crank_value, corner);
    return size() > 0;
}

std::string ButtRow::text(bool withQuality) const {
    std::string line = "But: ";
    if (withQuality && qualityCount() != 0)
        line += ZEFA::formatC("Q=%f:", quality());
    line += ZEFA::formatC("[%dx%.1fx%d]:", static_cast<int>(basic_quantity),
                          static_cast<double>(items_in_row0 + items_in_row1) * 0.5,
                          static_cast<int>(basic_height));
    line += ZEFA::formatC("(%d,%d,%d)-(%d,%d,%d):", nearCoord(0), nearCoord(1), nearCoord(2), farCoord(0),
                          farCoord(1), farCoord(2));
    if (item_value)
        line += item_value->name();
    return line;
}

ZEFA_STORAGE_DEFINE(ButtRow)
ZEFA_CLONE_DEFINE(ButtRow)

} // namespace ZEFA::KBX

#include "ui/grids/items/UnshownItemValues.h"

#include "engine/model/items/ItemType.h"
#include "ui/grids/items/ItmGridColDescr.h"

#include <algorithm>
#include <array>

using ZEFA::KBX::ItemType;

namespace {

constexpr uint16_t anyAxis = 3;

// The ways the rules let the item lie: bit p for the p-th laying of its sides along the axes.
uint8_t turnWays(const std::array<uint16_t, 3>& turns) {
    std::array<uint16_t, 3> axes{0, 1, 2};
    uint8_t ways = 0;
    int way = 0;
    do {
        bool allowed = true;
        for (int side = 0; side < 3; ++side)
            allowed = allowed && (turns[side] == anyAxis || turns[side] == axes[side]);
        if (allowed)
            ways = static_cast<uint8_t>(ways | 1u << way);
        ++way;
    } while (std::next_permutation(axes.begin(), axes.end()));
    return ways;
}

} // namespace

UnshownItemValues::UnshownItemValues(const ItemType& type) : freezable_(type.freezable_value) {
    std::copy(std::begin(type.dir_restrict_value), std::end(type.dir_restrict_value), turns_);
    std::copy(std::begin(type.fragility_value), std::end(type.fragility_value), fragility_);
}

void UnshownItemValues::putInto(ItemType& type) const {
    std::copy(std::begin(turns_), std::end(turns_), type.dir_restrict_value);
    std::copy(std::begin(fragility_), std::end(fragility_), type.fragility_value);
    type.freezable_value = freezable_;
}

bool UnshownItemValues::showsInPart(int col) {
    return col == igcHFixed || col == igcLFixed || col == igcFragility || col == igcFreeze;
}

void UnshownItemValues::takeTurnBox(ItemType& type, uint16_t side, uint16_t axis, bool ticked) {
    uint16_t* turns = type.dir_restrict_value;
    if (ticked == (turns[side] == axis))
        return;
    if (ticked)
        std::replace(turns, turns + 3, axis, anyAxis);
    turns[side] = ticked ? axis : anyAxis;
}

void UnshownItemValues::takeFragility(ItemType& type, uint32_t value) {
    if (value != type.fragility_value[0])
        std::fill(std::begin(type.fragility_value), std::end(type.fragility_value), value);
}

void UnshownItemValues::takeFreezeBox(ItemType& type, bool ticked) {
    if (ticked != (type.freezable_value != 0))
        type.freezable_value = ticked ? 1 : 0;
}

int UnshownItemValues::unshownColumn(const ItemType& type) {
    const uint16_t* turns = type.dir_restrict_value;
    const std::array<uint16_t, 3> boxes{turns[0] == 0 ? uint16_t{0} : anyAxis, anyAxis,
                                        turns[2] == 2 ? uint16_t{2} : anyAxis};
    if (turnWays({turns[0], turns[1], turns[2]}) != turnWays(boxes))
        return igcHFixed;
    const uint32_t* fragility = type.fragility_value;
    if (fragility[1] != fragility[0] || fragility[2] != fragility[0])
        return igcFragility;
    if (type.freezable_value != 0 && type.freezable_value != 1)
        return igcFreeze;
    return 0;
}

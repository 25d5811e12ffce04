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

constexpr int boxColumns[] = {igcHFixed, igcLFixed, igcFreeze};

// The side a turn box holds along the axis of its number: the height (z) for H-Fixed, the length (x)
// for L-Fixed.
int boxSide(int col) {
    return col == igcHFixed ? 2 : 0;
}

// Frees what a box holds, shown or not: H-Fixed the height's rule and the width's, which no box shows
// (H-Fixed names them, `unshownColumn`), L-Fixed the length's, Freeze the freezing class.
void clearBox(ItemType& type, int col) {
    if (col == igcFreeze) {
        type.freezable_value = 0;
        return;
    }
    uint16_t* turns = type.dir_restrict_value;
    turns[boxSide(col)] = anyAxis;
    if (col == igcHFixed)
        turns[1] = anyAxis;
}

// The load a face bears as its press cell shows it: a negative one is no limit (-1).
double shownPress(const ItemType& type, int face) {
    return type.press_value[face] >= 0.0 ? type.press_value[face] : -1.0;
}

} // namespace

bool UnshownItemValues::ticksBox(const ItemType& type, int col) {
    if (col == igcFreeze)
        return type.freezable_value != 0;
    const int side = boxSide(col);
    return type.dir_restrict_value[side] == side;
}

UnshownItemValues::UnshownItemValues(const ItemType& type) : freezable_(type.freezable_value) {
    std::copy(std::begin(type.dir_restrict_value), std::end(type.dir_restrict_value), turns_);
    std::copy(std::begin(type.fragility_value), std::end(type.fragility_value), fragility_);
    std::copy(std::begin(type.press_value), std::end(type.press_value), presses_);
}

void UnshownItemValues::putInto(ItemType& type) const {
    std::copy(std::begin(turns_), std::end(turns_), type.dir_restrict_value);
    std::copy(std::begin(fragility_), std::end(fragility_), type.fragility_value);
    std::copy(std::begin(presses_), std::end(presses_), type.press_value);
    type.freezable_value = freezable_;
}

bool UnshownItemValues::showsInPart(int col) {
    return col == igcHFixed || col == igcLFixed || col == igcFragility || col == igcFreeze ||
           (col >= igcLPress && col <= igcHPress);
}

void UnshownItemValues::takeBox(ItemType& type, int col, bool ticked) {
    if (ticked == ticksBox(type, col))
        return;
    if (col == igcFreeze) {
        type.freezable_value = ticked ? 1 : 0;
        return;
    }
    const auto side = static_cast<uint16_t>(boxSide(col));
    uint16_t* turns = type.dir_restrict_value;
    if (ticked)
        std::replace(turns, turns + 3, side, anyAxis);
    turns[side] = ticked ? side : anyAxis;
}

void UnshownItemValues::takeFragility(ItemType& type, uint32_t value) {
    if (value != type.fragility_value[0])
        std::fill(std::begin(type.fragility_value), std::end(type.fragility_value), value);
}

void UnshownItemValues::takePress(ItemType& type, int col, double value) {
    const int face = (col - igcLPress) * 2;
    if (value != shownPress(type, face))
        type.press_value[face] = type.press_value[face + 1] = value;
}

void UnshownItemValues::takeKind(ItemType& type, int8_t kind) {
    if (type.kind() == kind)
        return;
    type.setKind(kind);
    for (const int col : boxColumns)
        if (!kindKeepsColumn(kind, col))
            clearBox(type, col);
}

int UnshownItemValues::unshownColumn(const ItemType& type) {
    const int kind = type.kind();
    for (const int col : boxColumns)
        if (!kindKeepsColumn(kind, col) && ticksBox(type, col))
            return col;
    const uint16_t* turns = type.dir_restrict_value;
    const std::array<uint16_t, 3> boxes{turns[0] == 0 ? uint16_t{0} : anyAxis, anyAxis,
                                        turns[2] == 2 ? uint16_t{2} : anyAxis};
    if (turnWays({turns[0], turns[1], turns[2]}) != turnWays(boxes))
        return igcHFixed;
    const uint32_t* fragility = type.fragility_value;
    if (fragility[1] != fragility[0] || fragility[2] != fragility[0])
        return igcFragility;
    for (int col = igcLPress; col <= igcHPress; ++col)
        if (const int face = (col - igcLPress) * 2; shownPress(type, face + 1) != shownPress(type, face))
            return col;
    if (type.freezable_value != 0 && type.freezable_value != 1)
        return igcFreeze;
    return 0;
}

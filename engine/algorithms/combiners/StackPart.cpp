/*
 * Gathers the facts about a list entry that stacking decisions read, and tells from two such parts
 * whether the same item meets itself where they touch. Basic measures are taken at construction;
 * facts about the faces are read on first use and then kept.
 */
#include "engine/algorithms/combiners/StackPart.h"

#include "engine/algorithms/combiners/BlockCombinerM.h"
#include "engine/model/blocks/Block3dButt.h"
#include "engine/model/blocks/Block3dUni.h"

#include <algorithm>

namespace ZEFA::KBX {

namespace {

// Per axis: the item looks the same turned over about it (centred mass, both end faces alike).
std::array<bool, 3> turnSymmetry(const IItem3d& item, const PackAlgParam& alg) {
    const Point3d centre = item.massCenter();
    std::array<bool, 3> symmetric;
    for (uint16_t axis = 0; axis < 3; ++axis) {
        const uint16_t low = static_cast<uint16_t>(2 * axis), high = static_cast<uint16_t>(2 * axis + 1);
        // The centre is compared exactly, so even a tiny offset makes the axis count as not
        // symmetric.
        symmetric[axis] = centre[axis] == 0.0 &&
                          item.isBottomFace(low, alg) == item.isBottomFace(high, alg) &&
                          item.pressPerArea(low, alg) == item.pressPerArea(high, alg);
    }
    return symmetric;
}

// The item a block of one item repeats, when the part is such a block of that kind.
template <class Block> const IItem3d* repeatedItem(const IItem3d* part) {
    const auto* block = ZEFA::fastCast<const Block>(part);
    return block ? block->item_value.get() : nullptr;
}

} // namespace

StackPart::StackPart(const ZEFA::Ptr<IItem>& entry, const PackAlgParam& alg, bool withElements)
    : listed(entry.get()), item(ZEFA::fastCast<IItem3d>(entry.get())), options(alg) {
    // An entry that is not a 3D item stops here with item null, so faces and redundantStack must
    // not be called for it.
    if (!item)
        return;
    for (uint16_t axis = 0; axis < 3; ++axis)
        sides[axis] = item->size(axis);
    for (uint16_t axis = 0; axis < 3; ++axis) {
        // The two sides across each axis, smaller first: sides 30, 20, 10 give 10 and 20 for axis
        // 0.
        const uint32_t a = sides[(axis + 1) % 3], b = sides[(axis + 2) % 3];
        across[axis][0] = std::min(a, b);
        across[axis][1] = std::max(a, b);
    }
    turnSymmetric = turnSymmetry(*item, alg);
    weight = item->mass();
    orderNumber = item->order(alg);
    if (withElements)
        elementTotal = item->elementCount();
    uniItem = repeatedItem<Block3dUni>(item.get());
    if (uniItem)
        for (uint16_t axis = 0; axis < 3; ++axis)
            uniSides[axis] = uniItem->size(axis);
    buttRepeated = repeatedItem<Block3dButt>(item.get());
}

const StackPart::Faces& StackPart::faces() {
    // The flag makes later calls return the first reading; a change to the item after that is not
    // seen.
    if (facesRead)
        return faceFacts;
    facesRead = true;
    faceFacts.packLevel = item->packLevel(options);
    faceFacts.freezable = item->freezable(options);
    faceFacts.fragility = item->fragility(0, options);
    for (uint16_t face = 0; face < 6; ++face) {
        const ZEFA::Ptr<IItem3d> part = BlockCombinerM::facePart(item, face);
        faceFacts.part[face] = part.get();
        faceFacts.repeated[face] = repeatedItem<Block3dUni>(part.get());
    }
    return faceFacts;
}

bool StackPart::redundantStack(StackPart& lower, uint16_t lowerCode, StackPart& upper, uint16_t upperCode) {
    const Faces& a = lower.faces();
    const Faces& b = upper.faces();
    if (a.packLevel != b.packLevel || a.freezable != b.freezable)
        return false;
    // Fragilities clash only when both are above 0: 3 and 5 are refused, 3 and 0 pass.
    if (a.fragility > 0 && b.fragility > 0 && a.fragility != b.fragility)
        return false;
    // Only the faces that meet matter: the lower part's top and the upper part's bottom, each
    // under its own orientation code.
    const uint16_t top = Crank3d::topFace(lowerCode), bottom = Crank3d::bottomFace(upperCode);
    if (!a.part[top] || !b.part[bottom])
        return false;
    return sameTouchingItem(a.part[top], a.repeated[top], b.part[bottom], b.repeated[bottom]);
}

bool sameTouchingItem(const IItem3d* top, const IItem3d* topRepeated, const IItem3d* bottom,
                      const IItem3d* bottomRepeated) {
    // Compares by identity, not by equal properties, and sees through a uniform block on either
    // side to the item it repeats. The null tests matter: two parts that repeat nothing would
    // otherwise match on their null pointers.
    return top == bottom || (topRepeated && topRepeated == bottom) ||
           (bottomRepeated && bottomRepeated == top) || (topRepeated && topRepeated == bottomRepeated);
}

} // namespace ZEFA::KBX

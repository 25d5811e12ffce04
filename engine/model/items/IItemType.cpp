/*
 * Supplies the answers an item type can derive from its other answers: face loads, the bottom-face
 * mask and comparison of types, plus default item colours. Both public comparisons run through
 * sameTypeUnder, which decides how much of the group value and whether the order count.
 */
#include "engine/model/items/IItemType.h"

#include "engine/model/items/GroupCode.h"
#include "framework/util/Random.h"

namespace ZEFA::KBX {

double IItemType::maxLoad(const uint16_t& face, const PackAlgParam& alg) const {
    // Face 5 gives axis 2, so the area is size(0) * size(1): 1000 by 500 at 0.001 kg per mm² bears
    // 500 kg.
    const uint16_t axis = face / 2;
    const uint32_t area = size((axis + 1) % 3) * size((axis + 2) % 3);
    return area * pressPerArea(face, alg);
}

uint16_t IItemType::bottomMask(const PackAlgParam& alg) const {
    uint16_t mask = 0;
    // Standing allowed on faces 0 and 5 gives 1 + 32 = 33.
    for (uint16_t face = 0; face < 6; ++face)
        if (isBottomFace(face, alg))
            mask |= static_cast<uint16_t>(1u << face);
    return mask;
}

bool IItemType::isSameType(const ZEFA::Ptr<IItemType>& other) const {
    return other && sameTypeUnder(*other, ~0u);
}

bool IItemType::isSameMember(const IItemType& other, const PackAlgParam& alg) const {
    const uint32_t g = group(alg);
    const uint32_t o = other.group(alg);
    // Leaves out the pieces per set: 0x00031005 and 0x00071005 are both kind 1, number 5, and
    // match here. The name is compared separately because sameTypeUnder does not look at it.
    const uint32_t member = GroupCode::numberMask | GroupCode::kindMask;
    return GroupCode::incompatible(g) && (g & member) == (o & member) && name() == other.name() &&
           sameTypeUnder(other, member, false);
}

bool IItemType::sameTypeUnder(const IItemType& o, uint32_t groupMask, bool withOrder) const {
    // One default handle serves both sides, so the result does not depend on the options of the
    // caller's algorithm.
    const PackAlgParam none;
    if (kind() != o.kind())
        return false;
    const uint16_t d = dim();
    for (uint16_t a = 0; a < d; ++a)
        if (size(a) != o.size(a))
            return false;
    if (price(none) != o.price(none))
        return false;
    for (uint16_t a = 0; a < d; ++a)
        if (dirRestrict(a, none) != o.dirRestrict(a, none))
            return false;
    // The XOR leaves the bits in which the group values differ, and the mask drops those that do
    // not matter to the caller.
    if ((withOrder && order(none) != o.order(none)) || ((group(none) ^ o.group(none)) & groupMask) != 0)
        return false;
    const Point3d c1 = massCenter(), c2 = o.massCenter();
    for (int i = 0; i < 3; ++i)
        if (c1[i] != c2[i])
            return false;
    for (uint16_t f = 0; f < 2 * d; ++f)
        if (pressPerArea(f, none) != o.pressPerArea(f, none))
            return false;
    if (bottomMask(none) != o.bottomMask(none))
        return false;
    for (uint16_t a = 0; a < d; ++a)
        if (fragility(a, none) != o.fragility(a, none))
            return false;
    if (freezable(none) != o.freezable(none))
        return false;
    return packLevel(none) == o.packLevel(none);
}

uint32_t defaultItemColor(int32_t n) {
    if (n < 0)
        n = 0;
    // Brightness falls by 40 every 30 items: 255, 215, 175, 135, 95. From n = 150 it would be 55,
    // so random colours take over and the result is no longer repeatable from n alone.
    const int32_t b = 255 - 40 * (n / 30);
    if (b < 80) {
        uint32_t color = 0;
        for (int channel = 0; channel < 3; ++channel) {
            const int32_t r = ZEFA::randomNext();
            color = (color << 8) | static_cast<uint32_t>(((3 * r) % 255) / 4);
        }
        return color;
    }
    // For n = 0 to 29, F is 191, H 95 and Q 47, so n = 0 gives 0xBF0000; n = 31 uses row 1 with F
    // 161, giving 0x00A100.
    const uint32_t F = static_cast<uint32_t>(3 * b / 4), H = static_cast<uint32_t>(3 * b / 2 / 4), Q = F / 4;
    // Red, green and blue of each row.
    const uint32_t table[30][3] = {
        {F, 0, 0}, {0, F, 0}, {0, 0, F}, {0, F, F}, {F, 0, F}, {F, F, 0}, {F, H, H}, {H, F, H},
        {H, H, F}, {F, F, H}, {H, F, F}, {F, H, F}, {F, H, Q}, {F, Q, H}, {H, F, Q}, {Q, F, H},
        {H, Q, F}, {Q, H, F}, {F, Q, Q}, {Q, F, Q}, {Q, Q, F}, {F, F, Q}, {Q, F, F}, {F, Q, F},
        {0, H, F}, {H, 0, F}, {0, F, H}, {F, 0, H}, {F, H, 0}, {H, F, 0},
    };
    const uint32_t* row = table[n % 30];
    return (row[0] << 16) | (row[1] << 8) | row[2];
}

} // namespace ZEFA::KBX

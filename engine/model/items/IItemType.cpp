#include "engine/model/items/IItemType.h"

namespace ZEFA::KBX {

double IItemType::maxLoad(const uint16_t& face, const PackAlgParam& alg) const {
    const uint16_t axis = face / 2;
    const uint32_t area = size((axis + 1) % 3) * size((axis + 2) % 3);
    return area * pressPerArea(face, alg);
}

uint16_t IItemType::bottomMask(const PackAlgParam& alg) const {
    uint16_t mask = 0;
    for (uint16_t face = 0; face < 6; ++face)
        if (isBottomFace(face, alg))
            mask |= static_cast<uint16_t>(1u << face);
    return mask;
}

bool IItemType::isSameType(const ZEFA::Ptr<IItemType>& other) const {
    if (!other)
        return false;
    const PackAlgParam none;
    const IItemType& o = *other;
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
    if (order(none) != o.order(none) || group(none) != o.group(none))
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

} // namespace ZEFA::KBX

/*
 * Orders plane set keys field by field and builds a plane set element for an item, falling back to
 * the item turned over.
 */
#include "engine/algorithms/planesets/KeyOfPlaneSet3d.h"

namespace ZEFA::KBX {

bool PlaneSetKey::operator<(const PlaneSetKey& other) const {
    if (freezable_value != other.freezable_value)
        return freezable_value > other.freezable_value;
    if (pack_level_value != other.pack_level_value)
        return pack_level_value > other.pack_level_value;
    if (height_value != other.height_value)
        return height_value < other.height_value;
    // Compared exactly, so pressures differing by the least rounding make separate keys; -1.0, no
    // limit, sorts before any real limit.
    if (press_value != other.press_value)
        return press_value < other.press_value;
    return only4bottom_value < other.only4bottom_value;
}

ZEFA::Ptr<PlaneSet3dElement> KeyOfPlaneSet3d::makeElement(const ZEFA::Ptr<IItem3d>& item, uint16_t upright,
                                                          const PackAlgParam& alg) const {
    ZEFA::Ptr<PlaneSet3dElement> element(new PlaneSet3dElement(item, upright));
    if (!element->isValid(alg))
        element = new PlaneSet3dElement(item, static_cast<uint16_t>(upright < 3 ? upright + 3 : upright - 3));
    return element;
}

ZEFA_STORAGE_DEFINE(KeyOfPlaneSet3d)

} // namespace ZEFA::KBX

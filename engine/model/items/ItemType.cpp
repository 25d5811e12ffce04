/*
 * Stores the properties of an item type and answers questions about them under a given set of
 * algorithm options. Most answers that take options first ask switchedOff and return a neutral
 * value when the property is disabled, and only then read the stored field. The kind also shapes
 * the answers: round and bulk items derive sides from the first one, and tares have neither order
 * nor group. Code that needs the effective value therefore goes through the methods, as the fields
 * hold the raw one.
 */
#include "engine/model/items/ItemType.h"

#include "engine/model/items/GroupCode.h"
#include "framework/logging/BaseState.h"
#include "framework/storage/FieldClone.h"

#include <algorithm>

namespace ZEFA::KBX {

ItemType::ItemType() = default;

ItemType::ItemType(const std::string& name, uint32_t length, uint32_t width, uint32_t height, double mass)
    : name_value(name), size_value{length, width, height}, mass_value(mass) {}

// Stores effective answers, not raw fields: from a round ItemType of diameter 300 the copy gets
// 300 as its width, whatever the source's width field held.
ItemType::ItemType(const IItemType& other) {
    const PackAlgParam none;
    setKind(other.kind());
    name_value = other.name();
    for (uint16_t a = 0; a < 3; ++a)
        size_value[a] = other.size(a);
    mass_value = other.mass();
    for (uint16_t f = 0; f < 6; ++f)
        press_value[f] = other.maxLoad(f, none);
    bottom_value = other.bottomMask(none);
    price_value = other.price(none);
    for (uint16_t a = 0; a < 3; ++a) {
        dir_restrict_value[a] = other.dirRestrict(a, none);
        fragility_value[a] = other.fragility(a, none);
    }
    order_value = other.order(none);
    group_value = other.group(none);
    freezable_value = other.freezable(none);
    pack_level_value = other.packLevel(none);
    only4bottom_value = other.only4bottom(none);
}

// Returns false only when it had to change the value, so a second call returns true. Kind or
// per-set bits alone do not save a group: 0x00023000 has number 0 and is cleared.
bool ItemType::initStorage() {
    const uint32_t g = group(PackAlgParam());
    if (GroupCode::number(g) == 0 && group_value != 0) {
        group_value = 0;
        return false;
    }
    return true;
}

bool ItemType::setKind(const int8_t& kind) {
    // Sign-extended to 16 bits, while kind() reads back just the low byte: -100 is stored as
    // 0xFF9C, and 0x9C is -100 again.
    kind_value = storedKindCode(kind);
    return true;
}

bool ItemType::knownStoredKind(uint16_t code) {
    for (const int8_t kind : {kindBox, kindCylinder, kindTare, kindBulk, kindUnknown})
        if (code == storedKindCode(kind))
            return true;
    return false;
}

bool ItemType::lacksOwnWidth() const {
    const int8_t k = kind();
    return k != kindCylinder && k != kindBulk && size_value[1] == 0 && size_value[2] != 0;
}

uint32_t ItemType::size(const uint16_t& axis) const {
    const int8_t k = kind();
    if (k == kindCylinder && axis == 1)
        return size_value[0];
    // Bulk is decided before the range check, so it answers its first side even for an axis above
    // 2.
    if (k == kindBulk)
        return size_value[0];
    return axis < 3 ? size_value[axis] : 0;
}

double ItemType::price(const PackAlgParam& alg) const {
    return switchedOff(alg, swPrice) ? 0.0 : price_value;
}

uint16_t ItemType::dirRestrict(const uint16_t& axis, const PackAlgParam& alg) const {
    if (switchedOff(alg, swDirRestrict))
        return 3;
    return axis < 3 ? dir_restrict_value[axis] : 3;
}

uint32_t ItemType::order(const PackAlgParam& alg) const {
    // The switch comes before the kind, so a tare also answers 0 here instead of noOrder.
    if (switchedOff(alg, swOrder))
        return 0;
    return kind() == kindTare ? noOrder : order_value;
}

void ItemType::addOrder(int32_t delta) {
    if (kind() != kindTare)
        order_value += static_cast<uint32_t>(delta);
}

uint32_t ItemType::group(const PackAlgParam& alg) const {
    if (switchedOff(alg, swGroup))
        return 0;
    return kind() == kindTare ? 0 : group_value;
}

// Answers -1.0 when there is no usable load or the area is zero, which also avoids the division.
// Faces 2k and 2k + 1 lie across axis k, so the other two axes span the area: face 4 gives axis 2
// and sides 0 and 1, and a load of 1200 on 400 by 300 gives 0.01.
double ItemType::pressPerArea(const uint16_t& face, const PackAlgParam& alg) const {
    if (switchedOff(alg, swItemPress) || face > 5)
        return -1.0;
    const double load = press_value[face];
    if (load == -1.0 || load < 0.0)
        return -1.0;
    // The face's sides as the item is: a cylinder is as wide as its diameter whatever its width field holds.
    const uint16_t axis = face / 2;
    // Widened before multiplying, as 70000 by 70000 no longer fits 32 bits.
    const double area = static_cast<double>(size(static_cast<uint16_t>((axis + 1) % 3))) *
                        static_cast<double>(size(static_cast<uint16_t>((axis + 2) % 3)));
    if (area == 0.0)
        return -1.0;
    return load / area;
}

double ItemType::maxLoad(const uint16_t& face, const PackAlgParam& alg) const {
    if (switchedOff(alg, swItemPress) || face > 5)
        return -1.0;
    return press_value[face] >= 0.0 ? press_value[face] : -1.0;
}

bool ItemType::isBottomFace(const uint16_t& face, const PackAlgParam& alg) const {
    // One bit per face; the default mask 255 allows all six. The modulo keeps the shift within the
    // 32-bit width.
    return ((static_cast<uint32_t>(bottom_value) >> (face % 32)) & 1u) != 0;
}

uint32_t ItemType::fragility(const uint16_t& axis, const PackAlgParam& alg) const {
    if (switchedOff(alg, swFragility))
        return 0;
    return axis < 3 ? fragility_value[axis] : 0;
}

int32_t ItemType::freezable(const PackAlgParam& alg) const {
    return switchedOff(alg, swFreezable) ? -1 : freezable_value;
}

uint32_t ItemType::packLevel(const PackAlgParam& alg) const {
    return switchedOff(alg, swPackLevel) ? 0 : pack_level_value;
}

uint32_t ItemType::only4bottom(const PackAlgParam& alg) const {
    return switchedOff(alg, swOnly4bottom) ? 0 : only4bottom_value;
}

void ItemType::setGroupLow(uint16_t value) {
    group_value = GroupCode::withNumber(group_value, value);
}

void ItemType::setGroupMid(uint16_t value) {
    group_value = GroupCode::withKind(group_value, value);
}

void ItemType::setGroupHigh(uint16_t value) {
    group_value = GroupCode::withPerSet(group_value, value);
}

ZEFA_STORAGE_DEFINE(ItemType)
ZEFA_CLONE_DEFINE(ItemType)

} // namespace ZEFA::KBX

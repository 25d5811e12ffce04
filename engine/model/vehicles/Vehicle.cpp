/*
 * Holds the data of a plain vehicle and supplies what other kinds build on: copying the common
 * data, the limits handed to a block combiner and the order in which boxes are loaded. Sizes,
 * quantity and tonnage are read through the virtual getters, so a derived class that overrides one
 * changes these results as well. A quantity of all ones and a tonnage of -1.0 mean no limit and
 * are left out of the arithmetic.
 */
#include "engine/model/vehicles/Vehicle.h"

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/interfaces/IBlockCombiner.h"
#include "framework/genetic/BaseState.h"

namespace ZEFA::KBX {

Vehicle::Vehicle() = default;

Vehicle::Vehicle(const std::string& name, const uint32_t& length, const uint32_t& width,
                 const uint32_t& height, const uint32_t& quantity, const double& tonnage)
    : name_value(name), tonnage_value(tonnage), size_value{length, width, height}, quantity_value(quantity) {}

void Vehicle::setSize(const uint16_t& axis, const uint32_t& value) {
    if (axis < 3)
        size_value[axis] = value;
}

void Vehicle::takeQuantity(const uint32_t& n) {
    const uint32_t q = quantity();
    if (q == UINT32_MAX)
        return;
    // Compared first because the unsigned difference would wrap: 5 less 7 gives 0.
    setQuantity(q < n ? 0 : q - n);
}

void Vehicle::constrainCombine(const ZEFA::Ptr<IBlockCombiner>& combiner) {
    if (!combiner)
        return;
    uint16_t longest = 0;
    if (size(1) > size(0))
        longest = 1;
    if (size(2) > size(longest))
        longest = 2;
    // With sides 6000, 2400 and 2700 the length is longest, and the height then beats the width as
    // the middle side.
    uint16_t middle = (longest + 1) % 3;
    const uint16_t other = (longest + 2) % 3;
    if (size(other) > size(middle))
        middle = other;
    // Limits only rise, and 0 counts as unset, so one combiner passed to several vehicles ends at
    // the largest values.
    if (combiner->maxLongSide() == 0 || combiner->maxLongSide() < size(longest))
        combiner->setMaxLongSide(size(longest));
    if (combiner->maxMiddleSide() == 0 || combiner->maxMiddleSide() < size(middle))
        combiner->setMaxMiddleSide(size(middle));
    const double t = tonnage();
    if (t != -1.0 && (combiner->maxMass() == 0.0 || combiner->maxMass() < t))
        combiner->setMaxMass(t);
}

bool Vehicle::comparePositions(const ZEFA::Ptr<IBoxPos3d>& a, const ZEFA::Ptr<IBoxPos3d>& b,
                               uint16_t key) const {
    if (!a || !b)
        return false;
    const bool reverse = key >= 0x8000;
    uint16_t main = reverse ? key - 0x8000 : key;
    // A key naming no axis orders along the length rather than reading past the point.
    if (main > 2)
        main = 0;
    const uint16_t second = main == 2 ? 0 : 2;
    // The axis numbers add up to 3, so this is the one left over: main 1 and second 2 give 0.
    const uint16_t third = 3 - main - second;
    // Reversing turns only the main axis round; ties on the others still go upwards, measured at
    // the far corners.
    const Point3l pa = reverse ? a->farCorner() : a->pos();
    const Point3l pb = reverse ? b->farCorner() : b->pos();
    if (pa[main] != pb[main])
        return reverse ? pa[main] > pb[main] : pa[main] < pb[main];
    if (pa[second] != pb[second])
        return pa[second] < pb[second];
    if (pa[third] != pb[third])
        return pa[third] < pb[third];
    return true;
}

void Vehicle::assign(const ZEFA::Ptr<IVehicle>& source) {
    if (source)
        assign(*source);
}

void Vehicle::assign(const IVehicle& source) {
    db_id = source.dbId();
    name_value = source.name();
    // Sides are taken as the source answers them, for a pallet its usable load space rather than
    // the pan.
    for (uint16_t axis = 0; axis < 3; ++axis)
        setSize(axis, source.size(axis));
    setTonnage(source.tonnage());
    setQuantity(source.quantity());
}

// Hand-written: copies the values in force, through the vehicle interface.
ZEFA::Root* Vehicle::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<Vehicle>(target);
    if (!copy)
        copy = new Vehicle;
    copy->assign(*this);
    ZEFA::copyBaseState(*this, *copy);
    copy->initStorage();
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(Vehicle)

} // namespace ZEFA::KBX

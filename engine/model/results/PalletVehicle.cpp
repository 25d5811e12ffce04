#include "engine/model/results/PalletVehicle.h"

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/interfaces/IBlockCombiner.h"
#include "engine/model/vehicles/VehicleList.h"
#include "framework/genetic/BaseState.h"
#include "framework/storage/FieldClone.h"

#include <cstdint>

namespace ZEFA::KBX {

namespace {

// a stands on b: its bottom at or above b's top, their footprints overlapping.
bool standsOn(const IBoxPos3d& a, const IBoxPos3d& b) {
    return a.nearCoord(2) >= b.farCoord(2) && a.farCoord(0) > b.nearCoord(0) &&
           a.nearCoord(0) < b.farCoord(0) && a.farCoord(1) > b.nearCoord(1) && a.nearCoord(1) < b.farCoord(1);
}

} // namespace

uint32_t PalletVehicle::effectiveMaxHeight() const {
    const uint32_t limit = settings ? settings->palletSize() : 0;
    if (limit == 0)
        return max_height_value;
    if (max_height_value == 0)
        return limit;
    return max_height_value < limit ? max_height_value : limit;
}

uint32_t PalletVehicle::size(const uint16_t& axis) const {
    if (axis < 2) {
        // A border that eats the whole pan leaves nothing, not a wrapped-around width.
        const int64_t usable = static_cast<int64_t>(pan_size_value[axis]) - 2 * int64_t{pan_border_value};
        return usable <= 0 ? 0 : usable > int64_t{UINT32_MAX} ? UINT32_MAX : static_cast<uint32_t>(usable);
    }
    if (axis != 2)
        return 0;
    const uint32_t h = effectiveMaxHeight();
    const uint32_t pan = panHeight();
    if (h == 0)
        // No limit: a height that never limits.
        return pan == 0 ? UINT32_MAX : 0u - pan;
    // A limit at or below the pan leaves no room at all.
    return h > pan ? h - pan : 0;
}

void PalletVehicle::takeQuantity(const uint32_t& n) {
    if (quantity_value == UINT32_MAX)
        return;
    quantity_value = n > quantity_value ? 0 : quantity_value - n;
}

Point3d PalletVehicle::massCenter() const {
    return Point3d(size(0) * 0.5, size(1) * 0.5, -static_cast<double>(panHeight()) * 0.5);
}

bool PalletVehicle::comparePositions(const ZEFA::Ptr<IBoxPos3d>& a, const ZEFA::Ptr<IBoxPos3d>& b,
                                     uint16_t axis) const {
    if (!a || !b)
        return false;
    if (standsOn(*a, *b))
        return false;
    if (standsOn(*b, *a))
        return true;
    // An axis out of range orders along the length.
    const uint16_t main = axis > 2 ? 0 : axis;
    const uint16_t second = main == 2 ? 0 : 2;
    const uint16_t third = 3 - main - second;
    for (uint16_t x : {main, second, third})
        if (a->nearCoord(x) != b->nearCoord(x))
            return a->nearCoord(x) < b->nearCoord(x);
    return true;
}

void PalletVehicle::constrainCombine(const ZEFA::Ptr<IBlockCombiner>& combiner) {
    if (!combiner)
        return;
    uint16_t longest = size(1) > size(0) ? 1 : 0;
    if (size(2) > size(longest))
        longest = 2;
    const uint16_t next = (longest + 1) % 3, other = (longest + 2) % 3;
    const uint16_t middle = size(other) > size(next) ? other : next;
    if (combiner->maxLongSide() == 0 || combiner->maxLongSide() < size(longest))
        combiner->setMaxLongSide(size(longest));
    if (combiner->maxMiddleSide() == 0 || combiner->maxMiddleSide() < size(middle))
        combiner->setMaxMiddleSide(size(middle));
    const double t = tonnage();
    if (t != -1.0 && (combiner->maxMass() == 0.0 || combiner->maxMass() < t))
        combiner->setMaxMass(t);
}

bool PalletVehicle::contains(const Point3l& p) const {
    const Point3l lo = corner(0), hi = corner(7);
    for (int i = 0; i < 2; ++i)
        if (p[i] < lo[i] || p[i] > hi[i])
            return false;
    if (p[2] < lo[2])
        return false;
    // z is measured from the top of the pan: the load space's height bounds it, not the pallet's.
    return effectiveMaxHeight() == 0 || static_cast<int64_t>(p[2]) <= static_cast<int64_t>(size(2));
}

long double PalletVehicle::panVolume() const {
    return static_cast<long double>(pan_size_value[0]) * static_cast<long double>(pan_size_value[1]) *
           static_cast<long double>(pan_size_value[2]);
}

ZEFA_STORAGE_DEFINE(PalletVehicle)
ZEFA_CLONE_DEFINE(PalletVehicle)

// The vehicle list's row rule and pallet height stand here, beside the type they look for.
VehicleList::RowKey VehicleList::rowKey(const IVehicle& vehicle) {
    if (const auto* pallet = ZEFA::fastCast<const PalletVehicle>(&vehicle))
        return {vehicle.name(),     vehicle.isPallet(), vehicle.kind(),     true,
                pallet->panSize(0), pallet->panSize(1), pallet->panHeight()};
    return {vehicle.name(),  vehicle.isPallet(), vehicle.kind(), false,
            vehicle.size(0), vehicle.size(1),    vehicle.size(2)};
}

int32_t VehicleList::maxPalletHeight() const {
    uint32_t highest = 0;
    for (const ZEFA::Ptr<IVehicle>& v : container()) {
        const auto* pallet = ZEFA::fastCast<const PalletVehicle>(v.get());
        if (!pallet || !isAvailable(v))
            continue;
        if (pallet->maxHeight() == 0)
            return -1;
        if (pallet->maxHeight() > highest)
            highest = pallet->maxHeight();
    }
    return static_cast<int32_t>(highest);
}

} // namespace ZEFA::KBX

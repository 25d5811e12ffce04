#pragma once
// Small questions the row builders share: whether a box's vehicle takes an item, the top of a box, the
// free length from a position to the end of a box, whether a box spans its car's width, the item's
// quantity for a count of all ones and whether a stack of rows carries roof items.

#include "engine/algorithms/rows/RowDirection.h"
#include "engine/algorithms/rows/RowImpl.h"
#include "engine/model/interfaces/IBox.h"
#include "engine/model/interfaces/IVehicle.h"
#include "engine/model/items/IItem.h"

namespace ZEFA::KBX {

// False only for an item with all sides equal that does not pass the door of the box's vehicle.
inline bool vehicleTakes(const IBox& box, const ZEFA::Ptr<IItem3d>& item) {
    const ZEFA::Ptr<IVehicle> vehicle = box.vehicle();
    if (!vehicle || !item || item->kind() != 3)
        return true;
    return vehicle->fitsThroughDoor(ZEFA::Ptr<IBox>(item.get()));
}

inline int32_t boxTop(const IBox& box) {
    return box.corner(7)[2];
}

// Room from `pos` to the end of the box in the loading direction; 0 past it.
inline uint32_t freeLengthFrom(const IBox& box, int32_t pos) {
    const RowDirection dir = rowDirection(&box);
    const int64_t room = dir.backward ? static_cast<int64_t>(pos) - box.corner(0)[dir.axis]
                                      : static_cast<int64_t>(box.corner(7)[dir.axis]) - pos;
    return room > 0 ? static_cast<uint32_t>(room) : 0;
}

// Whether the box spans the whole width of the car: roof layers centred on the box meet the roof as the
// car's free width says only then (a part narrowed across the car would let them out under it).
inline bool spansCarWidth(const IBox& box, const IVehicle& car) {
    return box.corner(0)[1] <= car.corner(0)[1] && box.corner(7)[1] >= car.corner(7)[1];
}

inline uint32_t countOf(const IItem& item, uint32_t count) {
    return count == 4294967295u ? item.quantity() : count;
}

// Whether a row of the stack from `row` down carries roof items.
inline bool stackHasRoof(const IRow* row) {
    const auto* impl = ZEFA::fastCast<const RowImpl>(row);
    if (!impl)
        return row && row->roofItemCount() != 0;
    for (const RowImpl* r = impl; r; r = r->bottomRowImpl())
        if (r->roofItemCount() != 0)
            return true;
    return false;
}

} // namespace ZEFA::KBX

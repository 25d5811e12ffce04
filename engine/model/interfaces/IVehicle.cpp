/*
 * Compares sorted sides, so turning needs no trial: a 1200 by 800 door passes a box of 2000, 1100
 * and 700.
 */
#include "engine/model/interfaces/IVehicle.h"

#include <algorithm>

namespace ZEFA::KBX {

bool IVehicle::fitsThroughDoor(const ZEFA::Ptr<IBox>& item) const {
    if (!item || item->dim() != 3)
        return true;
    const uint32_t w = doorWidth(), h = doorHeight();
    if (isPallet() || w == 0 || h == 0)
        return true;
    if (std::max(w, h) < item->middleSide())
        return false;
    return std::min(w, h) >= item->minSide();
}

} // namespace ZEFA::KBX

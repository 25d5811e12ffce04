#pragma once
// Loading order of the placed boxes of one vehicle: a box that stands above another (directly or
// through a chain of listed boxes) is loaded after it; other pairs are ordered by the vehicle.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/interfaces/IVehicle.h"
#include "framework/numeric/tMatrix.h"

#include <map>

namespace ZEFA::KBX {

class BoxPosComparator {
public:
    // Builds the support relation over a copy of the list (none for an empty list).
    BoxPosComparator(const ZEFA::Ptr<IVehicle>& vehicle, uint16_t flags, const BoxPosList& positions);
    BoxPosComparator(const BoxPosComparator&) = default;
    BoxPosComparator& operator=(const BoxPosComparator&) = default;

    // True when a is to be loaded before b. Not a strict weak ordering: sort only with
    // sortBoxPositions.
    bool precedes(const ZEFA::Ptr<IBoxPos>& a, const ZEFA::Ptr<IBoxPos>& b) const;
    bool operator()(const ZEFA::Ptr<IBoxPos>& a, const ZEFA::Ptr<IBoxPos>& b) const { return precedes(a, b); }
    // x stands above y by the relation built, or by the direct test for a box outside the list.
    bool isAbove(const ZEFA::Ptr<IBoxPos>& x, const ZEFA::Ptr<IBoxPos>& y) const;
    // x's bottom is at or above y's top and their footprints overlap with positive area.
    static bool liesAbove(const IBoxPos& x, const IBoxPos& y);

private:
    // Fills `above` with the direct relation and closes it under chains; false when a cycle (boxes
    // of zero height) stopped the closure early.
    bool buildAbove();

    ZEFA::Ptr<IVehicle> vehicle;
    uint16_t flags;
    BoxPosList positions;
    ZEFA::tMatrix<int> above;
    // Place of each listed box, looked up by identity.
    std::map<const IBoxPos*, uint32_t> index;
};

// Puts the list into loading order. The support relation is used when asked for and the list holds
// fewer than 50 boxes, and then no box comes before one it stands on; otherwise the vehicle's order
// alone decides. `flags`: main axis in the low
// bits, 0x8000 reverses it.
void sortBoxPositions(IVehicle* vehicle, BoxPosList& list, uint16_t flags, bool support);

} // namespace ZEFA::KBX

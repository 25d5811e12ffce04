#pragma once
// The round roof of a freight car as rows meet it: a circle through the tops of both side walls and an
// apex the roof rise above them in the middle. Free width and free length at a height, the start of a
// roof layer along the car's width and the roof's height over a point across the car. Square roots
// never see a negative radicand.

#include "engine/algorithms/rows/RowImpl.h"
#include "engine/model/interfaces/IVehicle.h"

namespace ZEFA::KBX {

// Diameter of the roof circle of a car `width` wide under a rise `rise`: truncate(h / (rise / h) + rise),
// h the width halved; 0 without a rise.
uint32_t roofDiameter(uint32_t width, uint32_t rise);
// Width across the car free at height z (whole width below the wall tops, 0 from the apex up).
uint32_t roofFreeWidth(const IVehRoof& roof, int32_t z);
// Length of the span [lo, hi] across the car inside the free chord at height z, less 3 mm at each side.
int32_t roofFreeLength(const IVehRoof& roof, int32_t z, int32_t lo, int32_t hi);
// Coordinate across the car at which a roof layer of a row starts whose top is `top` and whose depth is
// `depth`.
int32_t roofLayerStart(const IVehRoof& roof, const RowImpl& row, int32_t top, uint32_t depth);
// Height of the roof over the wall tops at coordinate y across the car; 0 outside the car, without a
// rise, and where the circle falls below the wall tops.
uint32_t roofHeightAt(const IVehRoof& roof, int32_t y);

} // namespace ZEFA::KBX

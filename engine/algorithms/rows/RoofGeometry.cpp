/*
 * Computes where rows may lie under a round car roof. roofDiameter() derives the circle from the
 * car's width and the roof's rise, and the other functions cut it with a horizontal line, for the
 * free chord at a height, or a vertical one, for the height over a point. Without a vehicle they
 * return 0, or the row's own low edge in the case of a layer start.
 */
#include "engine/algorithms/rows/RoofGeometry.h"

#include <cmath>

namespace ZEFA::KBX {

namespace {

// sqrt of a radicand that rounding (or an odd width) may push below 0.
double roofRoot(double radicand) {
    return radicand > 0.0 ? std::sqrt(radicand) : 0.0;
}

// Low end across of the free chord at `above` mm over the wall tops, with the 3 mm clearance.
int32_t chordLowEnd(const IVehicle& car, uint32_t rise, uint32_t above) {
    const int32_t y0 = car.corner(0)[1];
    if (rise == 0)
        return y0;
    const uint32_t width = car.size(1);
    const uint32_t d = roofDiameter(width, rise);
    const double radius = d * 0.5;
    // The circle's centre lies d / 2 - rise below the wall tops. For width 2400 and rise 600, d is
    // 3000 and the centre 900 below; at 300 above the walls z is 1200, the half chord 900, less 3
    // is 897, and the low end is 303 past y0.
    const double z = static_cast<double>(static_cast<int64_t>(d / 2) - rise) + above;
    double half = roofRoot(radius * radius - z * z);
    // A half chord of 3 mm or less is left as it is, so the clearance cannot turn it negative.
    if (half > 3.0)
        half -= 3.0;
    return static_cast<int32_t>(width * 0.5 - half + y0);
}

} // namespace

uint32_t roofDiameter(uint32_t width, uint32_t rise) {
    if (rise == 0)
        return 0;
    const uint32_t h = width / 2;
    // A width below 2 would make the ratio infinite and is answered with the rise itself.
    if (h == 0)
        return rise;
    // Width 2400 and rise 600 give h = 1200, q = 0.5 and 1200 / 0.5 + 600 = 3000.
    const double q = static_cast<double>(rise) / h;
    return static_cast<uint32_t>(h / q + rise);
}

uint32_t roofFreeWidth(const IVehRoof& roof, int32_t z) {
    const ZEFA::Ptr<IVehicle> car = roof.vehicle();
    if (!car)
        return 0;
    const uint32_t rise = roof.roofSize();
    const int64_t wallTop = car->corner(7)[2];
    if (z < wallTop)
        return car->size(1);
    const int64_t apex = wallTop + rise;
    if (z >= apex)
        return 0;
    const double radius = roofDiameter(car->size(1), rise) * 0.5;
    // Distance from the circle's centre up to z. With the same car, 300 below the apex gives 1500
    // - 300 = 1200 and a chord of 1800; no clearance is taken off here.
    const double dz = radius - static_cast<double>(apex - z);
    return static_cast<uint32_t>(2.0 * roofRoot(radius * radius - dz * dz));
}

int32_t roofFreeLength(const IVehRoof& roof, int32_t z, int32_t lo, int32_t hi) {
    if (lo > hi)
        return 0;
    const ZEFA::Ptr<IVehicle> car = roof.vehicle();
    if (!car)
        return 0;
    const int64_t wall = car->size(2);
    const uint32_t rise = roof.roofSize();
    // Below the wall tops this returns 0, not the whole span, so it measures roof space alone.
    if (wall > z || static_cast<uint64_t>(z - wall) > rise)
        return 0;
    const int32_t low = chordLowEnd(*car, rise, static_cast<uint32_t>(z - wall));
    const int32_t y0 = car->corner(0)[1], y1 = car->corner(7)[1];
    // The chord lies symmetrically in the car, so its high end mirrors the low one. A chord from
    // 303 to 2097 leaves 697 of a span from 0 to 1000.
    const int32_t high = y1 - (low - y0);
    if (high > lo && low < hi && low < high && lo < hi)
        return (high < hi ? high : hi) - (low > lo ? low : lo);
    return 0;
}

int32_t roofLayerStart(const IVehRoof& roof, const RowImpl& row, int32_t top, uint32_t depth) {
    const int32_t lo = rowLowEdge(row), hi = rowHighEdge(row);
    const ZEFA::Ptr<IVehicle> car = roof.vehicle();
    if (!car)
        return lo;
    const int64_t wall = car->size(2);
    const uint32_t rise = roof.roofSize();
    if (wall > top || static_cast<uint64_t>(top - wall) > rise)
        return lo;
    const int32_t y0 = car->corner(0)[1], y1 = car->corner(7)[1];
    const int32_t middle = (y0 + y1) / 2, rowMiddle = (lo + hi) / 2;
    // A row centred in the car gets a centred layer; otherwise the layer starts at the edge of the
    // row nearer the side wall, moved inward to the chord where the roof cuts it off.
    if (rowMiddle == middle)
        return rowMiddle - static_cast<int32_t>(depth / 2);
    const int32_t low = chordLowEnd(*car, rise, static_cast<uint32_t>(top - wall));
    if (rowMiddle < middle)
        return lo > low ? lo : low;
    const int32_t highLimit = y0 + y1 - low;
    const int32_t end = highLimit < hi ? highLimit : hi;
    // On the high side the layer is placed by its end: with hi 2400, a chord end of 2097 and a
    // depth of 500 it starts at 1597.
    return (lo > end ? lo : end) - static_cast<int32_t>(depth);
}

uint32_t roofHeightAt(const IVehRoof& roof, int32_t y) {
    const ZEFA::Ptr<IVehicle> car = roof.vehicle();
    const uint32_t rise = roof.roofSize();
    if (!car || rise == 0)
        return 0;
    const int32_t foot = car->corner(0)[1];
    const uint32_t width = car->size(1);
    if (y < foot || static_cast<int64_t>(y) > static_cast<int64_t>(foot) + width)
        return 0;
    const uint32_t d = roofDiameter(width, rise);
    const double radius = d * 0.5;
    const double dy = foot + width * 0.5 - y;
    // Circle height at y minus the height of the wall tops, both from the centre. For the 2400
    // wide car with rise 600, 300 from the wall gives 1200 - 900 = 300.
    const double height = roofRoot(radius * radius - dy * dy) - (static_cast<double>(d / 2) - rise);
    return height > 0.0 ? static_cast<uint32_t>(height) : 0;
}

} // namespace ZEFA::KBX

#include "engine/model/vehicles/RoofArc.h"

#include <cmath>

namespace ZEFA::KBX {

RoofArc::RoofArc(uint32_t width, uint32_t h) : rise(h) {
    const uint32_t half = width / 2;
    const double t = double(h) / double(half);
    // The diameter through the middle of the chord: h + half² / h.
    const double q = double(h) + double(half) / t;
    // A very flat arc over a very wide body gives a circle larger than the numbers hold: the largest.
    const uint32_t diameter = q < 4294967295.0 ? static_cast<uint32_t>(q) : UINT32_MAX;
    radius = diameter / 2;
    floatRadius = diameter * 0.5;
}

double RoofArc::segmentArea() const {
    const double r = radius;
    const double theta = 2.0 * std::acos((r - double(rise)) / r);
    return (theta - std::sin(theta)) * 0.5 * r * r;
}

int32_t RoofArc::allowance(double distance) const {
    const double square = floatRadius * floatRadius - distance * distance;
    if (square < 0.0)
        return 0;
    return static_cast<int32_t>(std::sqrt(square) - (double(radius) - double(rise)));
}

} // namespace ZEFA::KBX

#include "engine/model/vehicles/RoofArc.h"

#include <cmath>

namespace ZEFA::KBX {

RoofArc::RoofArc(uint32_t width, uint32_t h) : rise(h) {
    const uint32_t half = width / 2;
    const double t = double(h) / double(half);
    // The diameter through the middle of the chord: h + half² / h.
    const double q = double(h) + double(half) / t;
    const uint32_t diameter = static_cast<uint32_t>(q);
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

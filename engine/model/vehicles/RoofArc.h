#pragma once
// The circular arc of a round roof across a body's width: it meets the top of the body at both side
// walls and rises by the roof size at the centre line.

#include <cstdint>

namespace ZEFA::KBX {

class RoofArc {
public:
    // `rise` lies between 1 and half the width.
    RoofArc(uint32_t width, uint32_t rise);

    // Area between the arc and the top of the body, mm².
    double segmentArea() const;
    // Whole millimetres the arc adds above the top of the body at a signed distance from the centre
    // line; 0 outside the circle.
    int32_t allowance(double distance) const;

    uint32_t rise;
    // Radius as a whole number, and as the floating half of the diameter.
    uint32_t radius;
    double floatRadius;
};

} // namespace ZEFA::KBX

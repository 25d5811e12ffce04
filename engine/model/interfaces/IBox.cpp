/*
 * Default answers of a box, worked out from the virtual `size`, `pos`, `dim` and `vehicle`, so
 * overriding one of those changes what is built on it. Nothing is stored: each call asks them
 * again.
 */
#include "engine/model/interfaces/IBox.h"

#include "engine/model/interfaces/IVehicle.h"

#include <algorithm>
#include <array>

namespace ZEFA::KBX {

ZEFA::Ptr<IVehicle> IBox::vehicle() const {
    return nullptr;
}

long double IBox::square() const {
    return static_cast<long double>(size(0)) * static_cast<long double>(size(1));
}

long double IBox::volume() const {
    return static_cast<long double>(size(0)) * static_cast<long double>(size(1)) *
           static_cast<long double>(size(2));
}

bool IBox::contains(const Point3l& p) const {
    const Point3l origin = pos();
    const uint16_t n = dim() < 3 ? dim() : 3;
    for (uint16_t i = 0; i < n; ++i) {
        if (origin[i] > p[i])
            return false;
        // Widened first: in 32 bits the sum would be unsigned, and a negative far face or point
        // would compare as a huge number.
        if (int64_t{origin[i]} + size(i) < p[i])
            return false;
    }
    return true;
}

ZEFA::Ptr<IVehRoof> IBox::roof() const {
    ZEFA::Ptr<IVehicle> v = vehicle();
    if (!v)
        return nullptr;
    return ZEFA::ptr_cast<IVehRoof>(v);
}

uint32_t IBox::minSide() const {
    const uint16_t n = dim();
    uint32_t result = size(0);
    for (uint16_t i = 1; i < n; ++i)
        result = std::min(result, size(i));
    return result;
}

uint32_t IBox::middleSide() const {
    // The first three sides asked once each: a block works its sides out through its parts.
    const uint16_t n = dim();
    std::array<uint32_t, 3> first{};
    for (uint16_t i = 0; i < std::clamp<uint16_t>(n, 1, 3); ++i)
        first[i] = size(i);
    const auto side = [&](uint16_t i) { return i < 3 ? first[i] : size(i); };
    uint16_t largest = 0, smallest = 0;
    for (uint16_t i = 1; i < n; ++i) {
        if (side(i) > side(largest))
            largest = i;
        if (side(i) < side(smallest))
            smallest = i;
    }
    // Sides 5, 5, 3 leave largest at axis 0 and smallest at axis 2, so axis 1 answers 5; a cube
    // keeps both at axis 0 and also answers from axis 1.
    for (uint16_t i = 0; i < n; ++i)
        if (i != largest && i != smallest)
            return side(i);
    return side(largest);
}

Point3l IBox::corner(const uint8_t& mask) const {
    Point3l p = pos();
    for (uint16_t i = 0; i < 3; ++i)
        if (mask & (1u << i))
            p[i] = static_cast<int32_t>(static_cast<uint32_t>(p[i]) + size(i));
    return p;
}

} // namespace ZEFA::KBX

#pragma once
// The geometric equivalence of 3D items: equal under one of the six axis assignments, with loads and
// bottom faces turned along. The rule reads its answers through a source (sides, face loads, bottom
// faces), so that IItem3d::isEquivalent asks the items as it goes and a search that compares one item
// with many reads each item's answers once (ShapeAnswers).

#include "engine/model/geometry/Crank3d.h"
#include "engine/model/items/IItem.h"

namespace ZEFA::KBX {

// The answers of one item, read once.
class ShapeAnswers {
public:
    ShapeAnswers(const IItem3d& item, const PackAlgParam& alg) {
        for (uint16_t k = 0; k < 3; ++k)
            sides[k] = item.size(k);
        for (uint16_t f = 0; f < 6; ++f) {
            loads[f] = item.pressPerArea(f, alg);
            bottoms[f] = item.isBottomFace(f, alg);
        }
    }
    uint32_t size(uint16_t k) const { return sides[k]; }
    double press(uint16_t f) const { return loads[f]; }
    bool bottom(uint16_t f) const { return bottoms[f]; }

private:
    uint32_t sides[3];
    double loads[6];
    bool bottoms[6];
};

// The answers of one item, asked when needed.
class AskedShape {
public:
    AskedShape(const IItem3d& it, const PackAlgParam& options) : item(it), alg(options) {}
    uint32_t size(uint16_t k) const { return item.size(k); }
    double press(uint16_t f) const { return item.pressPerArea(f, alg); }
    bool bottom(uint16_t f) const { return item.isBottomFace(f, alg); }

private:
    const IItem3d& item;
    const PackAlgParam& alg;
};

// Assignment j stands b's axes (a, (a + p + 1) mod 3, (a - p + 2) mod 3) against a's; a's face 2k + s
// meets b's face 2X + s (the same end of the paired axes).
template <class A, class B> bool equivalentShapes(const A& a, const B& b) {
    for (uint16_t j = 0; j < 6; ++j) {
        const uint16_t code = static_cast<uint16_t>(8 * (j / 2) + 4 * (j % 2));
        uint16_t against[3];
        for (uint16_t k = 0; k < 3; ++k)
            against[k] = Crank3d::itemAxis(code, k);
        bool match = true;
        for (uint16_t k = 0; k < 3 && match; ++k)
            match = a.size(k) == b.size(against[k]);
        for (uint16_t f = 0; f < 6 && match; ++f) {
            const uint16_t g = static_cast<uint16_t>(2 * against[f / 2] + f % 2);
            match = static_cast<long double>(a.press(f)) == static_cast<long double>(b.press(g));
        }
        for (uint16_t f = 0; f < 6 && match; ++f) {
            const uint16_t g = static_cast<uint16_t>(2 * against[f / 2] + f % 2);
            match = a.bottom(f) == b.bottom(g);
        }
        if (match)
            return true;
    }
    return false;
}

} // namespace ZEFA::KBX

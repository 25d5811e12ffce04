#pragma once
// The geometric equivalence of 3D items: equal under one of the six axis assignments, with loads and
// bottom faces turned along. The rule reads the items' answers (sides, face loads, bottom faces)
// through ShapeAnswers, which asks each only once and only when the rule needs it, so that a search
// that compares one item with many asks each item once.

#include "engine/model/geometry/Crank3d.h"
#include "engine/model/items/IItem.h"

namespace ZEFA::KBX {

// The answers of one item: its sides read at once, each face's load and bottom answer when first asked.
class ShapeAnswers {
public:
    ShapeAnswers(const IItem3d& it, const PackAlgParam& options) : item(&it), alg(&options) {
        for (uint16_t k = 0; k < 3; ++k)
            sides[k] = it.size(k);
    }
    uint32_t size(uint16_t k) const { return sides[k]; }
    double press(uint16_t f) const {
        if (!(loadsRead & (1u << f))) {
            loads[f] = item->pressPerArea(f, *alg);
            loadsRead |= static_cast<uint8_t>(1u << f);
        }
        return loads[f];
    }
    bool bottom(uint16_t f) const {
        if (!(bottomsRead & (1u << f))) {
            bottoms[f] = item->isBottomFace(f, *alg);
            bottomsRead |= static_cast<uint8_t>(1u << f);
        }
        return bottoms[f];
    }

private:
    const IItem3d* item;
    const PackAlgParam* alg;
    uint32_t sides[3];
    mutable double loads[6] = {};
    mutable bool bottoms[6] = {};
    mutable uint8_t loadsRead = 0;
    mutable uint8_t bottomsRead = 0;
};

// Assignment j stands b's axes (a, (a + p + 1) mod 3, (a - p + 2) mod 3) against a's; a's face 2k + s
// meets b's face 2X + s (the same end of the paired axes).
inline bool equivalentShapes(const ShapeAnswers& a, const ShapeAnswers& b) {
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

#pragma once
// Orientation arithmetic of a turned box. A code c = 8a + 4p + m (0 to 23) lays item axis a along X,
// (a + p + 1) mod 3 along Y and (a - p + 2) mod 3 along Z; m says which way the axes point. Placed
// boxes, rows and blocks derive from it; it holds no data.

#include <cstdint>

namespace ZEFA::KBX {

class Crank3d {
public:
    // Number of codes; also the value that stands for no orientation.
    static constexpr uint16_t codeCount = 24;

    static constexpr bool isValid(uint16_t c) { return c < codeCount; }
    // Item axis that code c lays along world axis w.
    static constexpr uint16_t itemAxis(uint16_t c, uint16_t w) {
        const uint16_t a = (c / 8) % 3, p = (c / 4) % 2;
        switch (w) {
        case 0:
            return a;
        case 1:
            return (a + p + 1) % 3;
        default:
            return (a - p + 5) % 3;
        }
    }
    // World axis along which code c lays item axis k.
    static constexpr uint16_t worldAxis(uint16_t c, uint16_t k) {
        for (uint16_t w = 0; w < 2; ++w)
            if (itemAxis(c, w) == k)
                return w;
        return 2;
    }
    // +1 when the item axis along world axis w points towards positive w, else -1.
    static constexpr int sense(uint16_t c, uint16_t w) {
        switch (w) {
        case 0:
            return (c & 1) ? -1 : 1;
        case 1:
            return ((c + 1) & 2) ? -1 : 1;
        default:
            return ((c + 2) & 4) ? -1 : 1;
        }
    }
    // Face at the bottom: 2v + t for the vertical item axis v, t = 1 when it points down.
    static constexpr uint16_t bottomFace(uint16_t c) {
        return 2 * itemAxis(c, 2) + (sense(c, 2) < 0 ? 1 : 0);
    }
    static constexpr uint16_t topFace(uint16_t c) { return bottomFace(c) ^ 1; }
    // The side that a box turned by code c shows along world axis w.
    template <class Box> static uint32_t sideAlong(const Box& box, uint16_t c, uint16_t w) {
        return box.size(itemAxis(c, w));
    }
    // Code of an item standing with side `upright` mod 3 vertical (0 to 2 the right way up, 3 to 5
    // turned over) and turned by `turn` quarters (0 to 3) on the floor; 6 for any other pair.
    static constexpr uint16_t orientationCode(uint16_t upright, uint16_t turn) {
        constexpr uint16_t table[24] = {8,  22, 9,  23, 16, 6, 17, 7, 0, 14, 1, 15,
                                        11, 20, 10, 21, 19, 4, 18, 5, 3, 12, 2, 13};
        return upright < 6 && turn < 4 ? table[upright * 4 + turn] : 6;
    }
    // Code of an item standing with side `first` upright and side `second` along X (codes 3 to 5: the
    // sides 0 to 2 pointing the other way); 6 for a pair on one axis or a code above 5. The turned
    // code of c, the same side upright and a quarter turn about it, is crankPairCode(itemAxis(c, 2),
    // itemAxis(c, 1)).
    static constexpr uint16_t crankPairCode(const uint16_t& first, const uint16_t& second) {
        if (first > 5 || second > 5 || first % 3 == second % 3)
            return 6;
        const uint16_t a = second % 3;
        const uint16_t p = first % 3 == (a + 1) % 3 ? 1 : 0;
        const uint16_t m = static_cast<uint16_t>(2 * ((first >= 3 ? 1 : 0) ^ p) + (second >= 3 ? 1 : 0));
        return static_cast<uint16_t>(8 * a + 4 * p + m);
    }
    static constexpr uint16_t turnedCode(uint16_t c) { return crankPairCode(itemAxis(c, 2), itemAxis(c, 1)); }
};

// Orientation of a flat box: only the lowest bit counts; an odd code turns it by a quarter.
class Crank2d {
public:
    // Item axis that code c lays along world axis w (0 or 1).
    static constexpr uint16_t itemAxis(uint16_t c, uint16_t w) { return (c + w) % 2; }
};

} // namespace ZEFA::KBX

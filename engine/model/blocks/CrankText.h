#pragma once
// Orientation codes as six-character texts ("+x+y+z" for code 0: sign and world axis of item axes 0,
// 1, 2), the composition of a part's code inside a two-item block with the block's own code, and the
// reading of a part's code inside such a block, where the stacking axis plays the role of Z.

#include "engine/model/geometry/Crank3d.h"

#include <cstdint>
#include <string>

namespace ZEFA::KBX {

// Six blanks for a code of 24 or more.
std::string crankToText(const uint16_t& code);
// 24 for a text shorter than six characters or without an 'x' in a letter place.
uint16_t crankFromText(const std::string& text);
// World code of a part that lies in a two-item block with `part` while the block lies with `block`.
uint16_t composeCrank(const uint16_t& block, const uint16_t& part);

// Part axis that lies along block axis k (0 the stacking axis, 1 and 2 across it) under code c.
constexpr uint16_t blockPartAxis(uint16_t c, uint16_t k) {
    return Crank3d::itemAxis(c, static_cast<uint16_t>((k + 2) % 3));
}
// +1 when that part axis points along block axis k, else -1.
constexpr int blockPartSense(uint16_t c, uint16_t k) {
    return Crank3d::sense(c, static_cast<uint16_t>((k + 2) % 3));
}
// Face of the part that lies on block face f (0 to 5) under code c.
constexpr uint16_t blockPartFace(uint16_t c, uint16_t f) {
    const uint16_t k = f / 2, e = f % 2;
    return static_cast<uint16_t>(2 * blockPartAxis(c, k) + (blockPartSense(c, k) > 0 ? e : 1 - e));
}

} // namespace ZEFA::KBX

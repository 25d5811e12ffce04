/*
 * Converts orientation codes to signed-axis texts and back, and composes two turns by moving
 * letters and signs between such texts.
 */
#include "engine/model/blocks/CrankText.h"

namespace ZEFA::KBX {

namespace {

const char axisLetter[3] = {'x', 'y', 'z'};

} // namespace

std::string crankToText(const uint16_t& code) {
    std::string text(6, ' ');
    if (!Crank3d::isValid(code))
        return text;
    for (uint16_t w = 0; w < 3; ++w) {
        const uint16_t k = Crank3d::itemAxis(code, w);
        text[2 * k] = Crank3d::sense(code, w) < 0 ? '-' : '+';
        text[2 * k + 1] = axisLetter[w];
    }
    return text;
}

uint16_t crankFromText(const std::string& text) {
    if (text.size() < 6)
        return Crank3d::codeCount;
    uint16_t a = 0;
    while (a < 3 && text[2 * a + 1] != 'x')
        ++a;
    if (a == 3)
        return Crank3d::codeCount;
    const uint16_t g = text[2 * a] == '-' ? 3 : 0;
    uint16_t p = 0;
    char s = text[(2 * a + 2) % 6];
    if (text[(2 * a + 3) % 6] == 'z') {
        p = 1;
        s = text[(2 * a + 4) % 6];
    }
    // Here a is the item axis along x and s the sign of the one along y; the sign of z is not
    // read, since a pure turn fixes it. "-y+x+z" has a = 1, p = 1, m = 2, so 8 + 4 + 2 = 14.
    const uint16_t m = static_cast<uint16_t>((2 * (s == '-' ? 1 : 0) + g) % 4);
    return static_cast<uint16_t>(8 * a + 4 * p + m);
}

uint16_t composeCrank(const uint16_t& block, const uint16_t& part) {
    const std::string outer = crankToText(block);
    std::string result(6, ' ');
    for (uint16_t j = 0; j < 3; ++j) {
        // Part axis k takes over the world letter of block axis j, and equal signs give plus.
        // Codes 0 and 0 give "+y+z+x", which is 16, not 0. An invalid block code leaves no 'x', so
        // the result is 24.
        const uint16_t k = blockPartAxis(part, j);
        const bool outerNegative = outer[2 * j] == '-';
        const bool partNegative = blockPartSense(part, j) < 0;
        result[2 * k] = outerNegative == partNegative ? '+' : '-';
        result[2 * k + 1] = outer[2 * j + 1];
    }
    return crankFromText(result);
}

} // namespace ZEFA::KBX

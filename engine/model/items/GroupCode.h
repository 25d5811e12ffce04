#pragma once
// The layout of an item type's group value: bits 0-11 the group number, bits 12-15 the group kind,
// bits 16-31 the pieces of the type in one set of its group. A whole value of 0 is no group.

#include <cstdint>

namespace ZEFA::KBX {

struct GroupCode {
    static constexpr uint32_t numberMask = 0xFFFu;
    static constexpr uint32_t kindMask = 0xF000u;
    static constexpr uint32_t kindShift = 12;
    static constexpr uint32_t perSetShift = 16;
    // The largest group number, kind and count of pieces in one set.
    static constexpr uint32_t highestNumber = numberMask;
    static constexpr uint32_t highestKind = kindMask >> kindShift;
    static constexpr uint32_t highestPerSet = 0xFFFFu;

    static constexpr uint16_t number(uint32_t g) { return static_cast<uint16_t>(g & numberMask); }
    static constexpr uint16_t kind(uint32_t g) { return static_cast<uint16_t>((g & kindMask) >> kindShift); }
    static constexpr uint32_t perSet(uint32_t g) { return g >> perSetShift; }
    // A group of incompatible items: kind 1 (no vehicle holds every member) or 2 (one member a vehicle).
    static constexpr bool incompatible(uint32_t g) { return g != 0 && (kind(g) == 1 || kind(g) == 2); }

    // The value with one part replaced by `value` cut to the part's width; the other bits stay.
    static constexpr uint32_t withNumber(uint32_t g, uint32_t value) {
        return (g & ~numberMask) | (value & numberMask);
    }
    static constexpr uint32_t withKind(uint32_t g, uint32_t value) {
        return (g & ~kindMask) | ((value << kindShift) & kindMask);
    }
    static constexpr uint32_t withPerSet(uint32_t g, uint32_t value) {
        return (g & (numberMask | kindMask)) | (value << perSetShift);
    }
};

} // namespace ZEFA::KBX

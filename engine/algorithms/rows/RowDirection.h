#pragma once
// The loading direction of rows, from the direction code of the box under a row stack: the loading
// axis is code & 1 (0 length, 1 width); codes above 2 load backward, towards falling coordinates.

#include "engine/model/interfaces/IBox.h"

namespace ZEFA::KBX {

struct RowDirection {
    uint16_t axis = 0;
    bool backward = false;

    // The other horizontal axis.
    uint16_t crossAxis() const { return static_cast<uint16_t>(1 - axis); }
};

inline RowDirection rowDirection(uint16_t code) {
    return RowDirection{static_cast<uint16_t>(code & 1), code > 2};
}

// Without a box: forward along the length.
inline RowDirection rowDirection(const IBox* box) {
    return rowDirection(box ? box->dir() : uint16_t(0));
}

} // namespace ZEFA::KBX

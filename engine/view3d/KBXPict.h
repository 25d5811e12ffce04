#pragma once
// A rendered picture in memory: its size in pixels and the JPEG stream it owns. The report frame and
// the solution pages keep these in their caches; the off-screen renderer fills one per call.

#include <cstdint>

namespace ZEFA::KBX {

struct KBXPict {
    KBXPict() = default;
    // No bytes or a size of 0 or below gives an all-zero picture; otherwise a copy of its own bytes.
    KBXPict(const KBXPict& other);
    KBXPict& operator=(const KBXPict& other);
    ~KBXPict();

    // Takes the size and a copy of the n bytes; the new array is made before the old one goes, so a
    // failed allocation leaves the picture as it was.
    void assign(uint32_t newWidth, uint32_t newHeight, const uint8_t* bytes, int32_t n);

    uint32_t width = 0;
    uint32_t height = 0;
    // size + 1 bytes when set; null for an empty picture.
    uint8_t* data = nullptr;
    int32_t size = 0;
};

} // namespace ZEFA::KBX

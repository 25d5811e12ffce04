/*
 * Manages the picture's byte array, with both kinds of copy going through assign.
 */
#include "engine/view3d/KBXPict.h"

#include <cstring>
#include <utility>

namespace ZEFA::KBX {

KBXPict::KBXPict(const KBXPict& other) {
    if (other.data && other.size > 0)
        assign(other.width, other.height, other.data, other.size);
}

KBXPict& KBXPict::operator=(const KBXPict& other) {
    if (this == &other)
        return *this;
    // The copy is complete before any member changes, and its destructor then frees the old array.
    KBXPict copy(other);
    std::swap(width, copy.width);
    std::swap(height, copy.height);
    std::swap(data, copy.data);
    std::swap(size, copy.size);
    return *this;
}

KBXPict::~KBXPict() {
    delete[] data;
}

void KBXPict::assign(uint32_t newWidth, uint32_t newHeight, const uint8_t* bytes, int32_t n) {
    const size_t count = n > 0 ? static_cast<size_t>(n) : 0;
    // One extra byte holds a closing zero: n = 5 allocates 6 and stores size 5.
    auto* fresh = new uint8_t[count + 1];
    if (count)
        std::memcpy(fresh, bytes, count);
    fresh[count] = 0;
    delete[] data;
    data = fresh;
    size = static_cast<int32_t>(count);
    width = newWidth;
    height = newHeight;
}

} // namespace ZEFA::KBX

/*
 * Hands out context numbers from one atomic counter, starting at 1.
 */
#include "engine/view3d/GLSurface.h"

#include <atomic>

namespace ZEFA::KBX {

uint32_t newGLContextKey() {
    static std::atomic<uint32_t> counter{0};
    return ++counter;
}

} // namespace ZEFA::KBX

/*
 * Keeps a separate generator state for each thread, so draws in one thread never shift the
 * sequence of another.
 */
#include "framework/util/Random.h"

namespace ZEFA {

namespace {
thread_local uint32_t state = 1;
}

int32_t randomNext() {
    state = state * 22695477u + 1u;
    return static_cast<int32_t>((state >> 16) & 0x7FFFu);
}

void randomSeed(uint32_t seed) {
    state = seed;
    randomNext();
}

uint32_t randomState() {
    return state;
}

void setRandomState(uint32_t s) {
    state = s;
}

} // namespace ZEFA

#pragma once
// The engine's one pseudo-random generator: a linear congruential generator with a state per thread.

#include <cstdint>

namespace ZEFA {

// Next number from 0 to 32767: state = state * 22695477 + 1, result bits 16 to 30 of the new state.
int32_t randomNext();
// Sets the calling thread's state to `seed`, then makes one draw that is discarded.
void randomSeed(uint32_t seed);
// The calling thread's state (1 in a thread that never drew or seeded), to save and restore it.
uint32_t randomState();
void setRandomState(uint32_t state);

} // namespace ZEFA

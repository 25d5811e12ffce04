#pragma once
// Repetition of a load against the remaining items: how often the counts of a map still fit into the
// items' quantities, and taking them that often.

#include "engine/model/items/ItemQMap.h"

#include <cstdint>

namespace ZEFA::KBX {

// The least whole quotient item quantity / count over the entries with a count above 0; 0 when none.
uint32_t itemQMapRepeats(const ItemQMap& map);
// Takes n times its count from every item of the map (32-bit product; quantities stop at 0).
void takeItemQMap(const ItemQMap& map, uint32_t n);

} // namespace ZEFA::KBX

/*
 * Finds how many whole loads the remaining quantities cover; taking at most that many asks no item
 * for more than it has.
 */
#include "engine/algorithms/packer/ItemQMapRepeats.h"

#include "engine/model/items/IItem.h"

#include <limits>

namespace ZEFA::KBX {

uint32_t itemQMapRepeats(const ItemQMap& map) {
    constexpr uint32_t none = std::numeric_limits<uint32_t>::max();
    uint32_t least = none;
    for (const auto& [item, count] : map) {
        if (count == 0 || !item)
            continue;
        // Quantities 10 and 9 with counts 4 and 3 give 2 and 3, so the result is 2.
        const uint32_t times = item->quantity() / count;
        if (times < least)
            least = times;
    }
    return least == none ? 0 : least;
}

void takeItemQMap(const ItemQMap& map, uint32_t n) {
    for (const auto& [item, count] : map)
        if (item)
            item->takeQuantity(count * n);
}

} // namespace ZEFA::KBX

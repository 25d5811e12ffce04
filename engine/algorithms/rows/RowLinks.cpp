/*
 * Searches depth first with an explicit stack; objects are marked when queued, so shared members
 * and loops cannot repeat work.
 */
#include "engine/algorithms/rows/RowLinks.h"

#include <unordered_set>
#include <vector>

namespace ZEFA::KBX {

bool rowReaches(const ZEFA::Root* from, const ZEFA::Root* target) {
    if (!from || !target)
        return false;
    std::vector<const ZEFA::Root*> open{from};
    std::unordered_set<const ZEFA::Root*> seen{from};
    const auto visit = [&](const ZEFA::Root* next) {
        if (next && seen.insert(next).second)
            open.push_back(next);
    };
    while (!open.empty()) {
        const ZEFA::Root* object = open.back();
        open.pop_back();
        if (object == target)
            return true;
        // An object without row links, such as a plain box, can match the target but leads no
        // further.
        if (const auto* row = ZEFA::fastCast<const RowLinks>(object))
            row->visitLinks(visit);
    }
    return false;
}

} // namespace ZEFA::KBX

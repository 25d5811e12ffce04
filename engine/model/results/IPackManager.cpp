#include "engine/model/results/IPackManager.h"

#include <locale>
#include <sstream>
#include <vector>

namespace ZEFA::KBX {

namespace {

bool holdsPositions(const ZEFA::Ptr<IPackedSet>& set) {
    return set && set->size() != 0;
}

} // namespace

int32_t IPackManager::maxCoord(const uint16_t& axis) const {
    int32_t result = 0;
    for (SetPosition it = begin(), stop = end(); it != stop; ++it)
        if (holdsPositions(*it) && (*it)->farCoord(axis) > result)
            result = (*it)->farCoord(axis);
    return result;
}

int32_t IPackManager::minCoord(const uint16_t& axis) const {
    bool found = false;
    int32_t result = 0;
    for (SetPosition it = begin(), stop = end(); it != stop; ++it) {
        if (!holdsPositions(*it))
            continue;
        const int32_t near = (*it)->nearCoord(axis);
        if (!found || near < result)
            result = near;
        found = true;
    }
    return result;
}

void IPackManager::addPackedSets(const ZEFA::Ptr<IPackManager>& other) {
    if (!other)
        return;
    // The sets are taken first: a manager added to itself doubles once.
    std::vector<ZEFA::Ptr<IPackedSet>> sets;
    for (SetPosition it = other->begin(), stop = other->end(); it != stop; ++it)
        sets.push_back(*it);
    for (const ZEFA::Ptr<IPackedSet>& set : sets)
        addPackedSet(set);
}

std::string IPackManager::toString() const {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "mod:[" << mod[0] << ":" << mod[1] << ":" << mod[2] << "]";
    return text.str();
}

} // namespace ZEFA::KBX

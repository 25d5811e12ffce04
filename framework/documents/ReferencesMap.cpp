#include "framework/documents/ReferencesMap.h"

namespace ZEFA {

Ptr<Root> ReferencesMap::find(uint32_t number) const {
    auto found = entries_.find(number);
    return found == entries_.end() ? Ptr<Root>() : found->second;
}

Ptr<Root> ReferencesMap::entry(uint32_t number) {
    return entries_[number];
}

void ReferencesMap::enter(uint32_t number, const Ptr<Root>& object) {
    Ptr<Root>& slot = entries_[number];
    if (slot.get() == object.get())
        return;
    if (slot)
        unindex(slot.get(), number);
    slot = object;
    if (object)
        index_[object.get()].insert(number);
}

uint32_t ReferencesMap::numberOf(const Root* object) const {
    if (!object)
        return 0;
    auto found = index_.find(object);
    return found == index_.end() || found->second.empty() ? 0 : *found->second.begin();
}

uint32_t ReferencesMap::nextNumber() const {
    return entries_.empty() ? 1 : entries_.rbegin()->first + 1;
}

void ReferencesMap::clear() {
    index_.clear();
    Entries released;
    released.swap(entries_); // objects may release others while they go; the map is already empty
}

void ReferencesMap::unindex(const Root* object, uint32_t number) {
    auto found = index_.find(object);
    if (found == index_.end())
        return;
    found->second.erase(number);
    if (found->second.empty())
        index_.erase(found);
}

} // namespace ZEFA

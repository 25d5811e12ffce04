#include "framework/documents/ReferencesMap.h"

#include <algorithm>

namespace ZEFA {

Ptr<Root> ReferencesMap::find(uint32_t number) const {
    auto found = entries_.find(number);
    return found == entries_.end() ? Ptr<Root>() : found->second;
}

Ptr<Root> ReferencesMap::entry(uint32_t number) {
    return entries_[number];
}

void ReferencesMap::enter(uint32_t number, const Ptr<Root>& object) {
    // Writers number upwards: a new largest number goes to the end without a search.
    auto slot = entries_.empty() || number > entries_.rbegin()->first
                    ? entries_.emplace_hint(entries_.end(), number, Ptr<Root>())
                    : entries_.try_emplace(number).first;
    if (slot->second.get() == object.get())
        return;
    if (slot->second && indexed_)
        unindex(slot->second.get(), number);
    slot->second = object;
    if (!object || !indexed_)
        return;
    auto [at, added] = index_.try_emplace(object.get(), Numbers{number, 1});
    if (!added) {
        at->second.smallest = std::min(at->second.smallest, number);
        ++at->second.count;
    }
}

void ReferencesMap::buildIndex() const {
    indexed_ = true;
    index_.clear();
    for (const auto& [number, object] : entries_) {
        if (!object)
            continue;
        auto [at, added] = index_.try_emplace(object.get(), Numbers{number, 1});
        if (!added)
            ++at->second.count; // entries go up, so the first number stays the smallest
    }
}

uint32_t ReferencesMap::numberOf(const Root* object) const {
    if (!object)
        return 0;
    if (!indexed_)
        buildIndex();
    auto found = index_.find(object);
    return found == index_.end() ? 0 : found->second.smallest;
}

uint32_t ReferencesMap::nextNumber() const {
    return entries_.empty() ? 1 : entries_.rbegin()->first + 1;
}

void ReferencesMap::clear() {
    index_.clear();
    indexed_ = false;
    Entries released;
    released.swap(entries_); // objects may release others while they go; the map is already empty
}

void ReferencesMap::unindex(const Root* object, uint32_t number) {
    auto found = index_.find(object);
    if (found == index_.end())
        return;
    if (--found->second.count == 0) {
        index_.erase(found);
        return;
    }
    if (found->second.smallest != number)
        return;
    // The object stands under other numbers too (rare): the smallest of them by a walk.
    for (const auto& [n, held] : entries_) {
        if (n != number && held.get() == object) {
            found->second.smallest = n;
            return;
        }
    }
}

} // namespace ZEFA

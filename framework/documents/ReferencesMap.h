#pragma once
// Numbered objects of one storage document: an ordered map from number to object, with an index by
// object identity so that finding an object's number does not walk the map.

#include "framework/object/Ptr.h"

#include <cstdint>
#include <map>
#include <unordered_map>

namespace ZEFA {

class ReferencesMap {
public:
    using Entries = std::map<uint32_t, Ptr<Root>>;

    // The object under the number; empty when there is none or the entry is empty.
    Ptr<Root> find(uint32_t number) const;
    bool contains(uint32_t number) const { return entries_.count(number) != 0; }
    // The object under the number, creating an empty entry when there is none.
    Ptr<Root> entry(uint32_t number);
    // Puts the object under the number, replacing what stood there (an empty handle empties it).
    void enter(uint32_t number, const Ptr<Root>& object);
    // The smallest number under which the object (by its Root identity) stands, 0 when none.
    uint32_t numberOf(const Root* object) const;
    // One more than the largest number, 1 when the map is empty.
    uint32_t nextNumber() const;

    void clear();
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    const Entries& entries() const { return entries_; }

private:
    // The smallest number of an object and how many entries hold it.
    struct Numbers {
        uint32_t smallest;
        uint32_t count;
    };

    void unindex(const Root* object, uint32_t number);
    // The index by identity is built when a number is first asked for (readers never ask).
    void buildIndex() const;

    Entries entries_;
    mutable std::unordered_map<const Root*, Numbers> index_;
    mutable bool indexed_ = false;
};

} // namespace ZEFA

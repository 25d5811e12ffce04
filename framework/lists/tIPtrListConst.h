#pragma once
// Read-only list of handles, walked through tIter positions.

#include "framework/lists/tIter.h"

#include <cstdint>

namespace ZEFA {

template <class T> class tIPtrListConst : public virtual Root {
public:
    using iterator = tIter<Ptr<T>>;

    virtual tIter<Ptr<T>> begin() const = 0;
    virtual tIter<Ptr<T>> end() const = 0;
    // Element count; empty handles count.
    virtual uint32_t size() const = 0;
    virtual Ptr<T> front() const = 0;
    virtual Ptr<T> back() const = 0;
    Root* clone(CloneMap* map, Root* target) const override = 0;
};

} // namespace ZEFA

#pragma once
// Polymorphic iterator object over a list of handles; P is the handle type (Ptr<T>).

#include "framework/object/Root.h"

namespace ZEFA {

template <class P> class tRootIterator : public virtual Root {
public:
    // The element at the position; an empty handle at the end.
    virtual const P& current() const = 0;
    virtual P& current() = 0;
    virtual bool equals(const tRootIterator& other) const = 0;
    virtual bool notEquals(const tRootIterator& other) const { return !equals(other); }
    Root* clone(CloneMap* map, Root* target) const override = 0;
    virtual void next() = 0;
    virtual void prev() = 0;
};

} // namespace ZEFA

#pragma once
// Value type for list positions: owns an iterator object of its own, never shared with another holder.

#include "framework/lists/tRootIterator.h"
#include "framework/object/Ptr.h"

#include <utility>

namespace ZEFA {

template <class P> class tIter {
public:
    using Iterator = tRootIterator<P>;

    tIter() = default;
    // Takes a copy of the iterator object. A fresh object nobody holds is taken over instead of copied
    // (copying would destroy it right after); either way the holder shares it with nobody.
    explicit tIter(Iterator* iterator) {
        if (!iterator)
            return;
        Ptr<Iterator> given(iterator);
        if (given->refCount() == 1)
            iter_ = std::move(given);
        else
            iter_ = copyOf(iterator);
    }
    tIter(const tIter& other) : iter_(copyOf(other.iter_.get())) {}
    tIter(tIter&& other) noexcept = default;
    tIter& operator=(const tIter& other) {
        if (this != &other)
            iter_ = copyOf(other.iter_.get());
        return *this;
    }
    tIter& operator=(tIter&& other) noexcept = default;
    virtual ~tIter() = default;

    bool operator!=(const tIter& other) const {
        if (!iter_ || !other.iter_)
            return static_cast<bool>(iter_) != static_cast<bool>(other.iter_);
        return iter_->notEquals(*other.iter_);
    }
    bool operator==(const tIter& other) const { return !(*this != other); }

    tIter& operator++() {
        if (iter_)
            iter_->next();
        return *this;
    }
    tIter operator++(int) {
        tIter before(*this);
        ++*this;
        return before;
    }
    tIter& operator--() {
        if (iter_)
            iter_->prev();
        return *this;
    }
    tIter operator--(int) {
        tIter before(*this);
        --*this;
        return before;
    }

    // The element at the position; the holder must not be empty.
    P& operator*() const { return iter_->current(); }

    bool empty() const { return !iter_; }
    // The held iterator object (null for an empty holder).
    Iterator* iterator() const { return iter_.get(); }

private:
    static Ptr<Iterator> copyOf(const Iterator* iterator) {
        return Ptr<Iterator>(cloneAs<Iterator>(iterator, nullptr, nullptr));
    }

    Ptr<Iterator> iter_;
};

} // namespace ZEFA

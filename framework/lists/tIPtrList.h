#pragma once
// Editable list of handles: insertion, removal, removal of empty handles, scoring and sorting by quality.

#include "framework/lists/tIPtrListConst.h"
#include "framework/quality/tIQualificator.h"

namespace ZEFA {

template <class T> class tIPtrList : public virtual Root, public virtual tIPtrListConst<T> {
public:
    tIter<Ptr<T>> begin() const override = 0;
    tIter<Ptr<T>> end() const override = 0;
    uint32_t size() const override = 0;
    Ptr<T> front() const override = 0;
    Ptr<T> back() const override = 0;

    virtual void pushBack(Ptr<T> element) = 0;
    virtual void pushFront(Ptr<T> element) = 0;
    // Removes the element at the position; returns the position that follows it.
    virtual tIter<Ptr<T>> erase(tIter<Ptr<T>> position) = 0;
    virtual void clear() = 0;
    // Grows at the back with empty handles or drops elements from the back.
    virtual void resize(uint32_t count) = 0;

    // Removes every empty handle; returns how many were removed.
    virtual uint32_t removeEmpty() {
        uint32_t removed = 0;
        tIter<Ptr<T>> position = begin();
        while (position != end()) {
            if (*position) {
                ++position;
            } else {
                position = erase(position);
                ++removed;
            }
        }
        return removed;
    }

    // Removes every empty handle; returns the first non-empty position at or after the given one.
    virtual tIter<Ptr<T>> removeEmptyFrom(tIter<Ptr<T>> position) {
        while (!position.empty() && position != end() && !*position)
            ++position;
        removeEmpty();
        return position;
    }

    // Adds each element's score to its quality; elements without a quality are skipped.
    virtual void qualify(const tIQualificator<double>& qualificator) = 0;
    // Sorts by quality (descending when true) by relinking; positions stay valid. Stable.
    virtual void sortInPlace(bool descending) = 0;
    // Sorts by quality (descending when true) through a temporary array; positions become invalid. Stable.
    virtual void sortByQuality(bool descending) = 0;
};

} // namespace ZEFA

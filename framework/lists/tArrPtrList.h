#pragma once
// Read-only list of handles over an indexed store; the derived class supplies `at` and `size`.
// Positions hold a handle to the list, so a list must be held by a handle before it is iterated.

#include "framework/lists/tIPtrListConst.h"
#include "framework/logging/BaseState.h"

namespace ZEFA {

template <class T> class tArrPtrList : public virtual Root, public virtual tIPtrListConst<T> {
public:
    // Iterator object over indexes; any index may be taken, those outside the list read empty.
    class ArrIteratorImpl : public virtual Root, public virtual tRootIterator<Ptr<T>> {
    public:
        ArrIteratorImpl(int32_t index, Ptr<const tArrPtrList> list) : index_(index), list_(std::move(list)) {
            fetch();
        }

        const Ptr<T>& current() const override { return current_; }
        Ptr<T>& current() override { return current_; }

        bool equals(const tRootIterator<Ptr<T>>& other) const override {
            const auto* o = ZEFA::fastCast<const ArrIteratorImpl>(&other);
            return o && o->index_ == index_ && o->list_ == list_;
        }

        // Hand-written: an iterator copies its position in the list.
        Root* clone(CloneMap* map, Root* target) const override {
            auto* copy = ZEFA::fastCast<ArrIteratorImpl>(target);
            if (copy) {
                copy->index_ = index_;
                copy->list_ = list_;
                copy->fetch();
            } else {
                copy = new ArrIteratorImpl(index_, list_);
            }
            copyBaseState(*this, *copy);
            recordClone(map, this, copy);
            return copy;
        }

        void next() override {
            ++index_;
            fetch();
        }
        void prev() override {
            --index_;
            fetch();
        }

        int32_t index() const { return index_; }

    private:
        void fetch() {
            current_ =
                index_ >= 0 && static_cast<uint32_t>(index_) < list_->size() ? list_->at(index_) : Ptr<T>();
        }

        int32_t index_;
        Ptr<const tArrPtrList> list_;
        Ptr<T> current_;
    };

    virtual Ptr<T> at(int32_t index) const = 0;

    tIter<Ptr<T>> begin() const override { return from(0); }
    tIter<Ptr<T>> end() const override { return from(static_cast<int32_t>(size())); }
    uint32_t size() const override = 0;
    // An empty list gives an empty handle.
    Ptr<T> front() const override { return size() == 0 ? Ptr<T>() : at(0); }
    Ptr<T> back() const override { return size() == 0 ? Ptr<T>() : at(static_cast<int32_t>(size()) - 1); }

private:
    tIter<Ptr<T>> from(int32_t index) const {
        return tIter<Ptr<T>>(new ArrIteratorImpl(index, Ptr<const tArrPtrList>(this)));
    }
};

} // namespace ZEFA

#pragma once
// List of handles over a standard linked list of Ptr<T>, shown through the interface type I.
//
// It holds no data: the list class deriving from it derives from the container as well and returns
// itself from `container`. Both bases name begin/end/size/..., so the derived class takes the list's
// names with ZEFA_STD_PTR_LIST (below), e.g.
//
//   class ItemTypeList : public std::list<Ptr<ItemType>>, public tStdPtrList<ItemType> {
//   public:
//       ZEFA_STD_PTR_LIST(tStdPtrList<ItemType>)
//       Root* clone(CloneMap* map, Root* target) const override;
//   };
//
// Positions hold a handle to the list, so a list must be held by a handle before it is iterated.

#include "framework/lists/tIPtrList.h"
#include "framework/logging/BaseState.h"
#include "framework/util/StopCheck.h"

#include <algorithm>
#include <list>
#include <memory>
#include <vector>

namespace ZEFA {

template <class T, class I = T, template <class, class> class C = std::list, class A = std::allocator<Ptr<T>>>
class tStdPtrList : public virtual Root, public virtual tIPtrListConst<I>, public virtual tIPtrList<I> {
public:
    using Container = C<Ptr<T>, A>;
    using Position = typename Container::const_iterator;

    // Iterator object over the container's nodes.
    class RootIteratorImpl : public virtual Root, public virtual tRootIterator<Ptr<I>> {
    public:
        RootIteratorImpl(Position position, Ptr<const tStdPtrList> list)
            : position_(position), list_(std::move(list)) {
            fetch();
        }

        const Ptr<I>& current() const override { return current_; }
        Ptr<I>& current() override { return current_; }

        bool equals(const tRootIterator<Ptr<I>>& other) const override {
            const auto* o = ZEFA::fastCast<const RootIteratorImpl>(&other);
            return o && o->list_ == list_ && o->position_ == position_;
        }

        // Hand-written: an iterator copies its position in the list.
        Root* clone(CloneMap* map, Root* target) const override {
            auto* copy = ZEFA::fastCast<RootIteratorImpl>(target);
            if (copy) {
                copy->position_ = position_;
                copy->list_ = list_;
                copy->fetch();
            } else {
                copy = new RootIteratorImpl(position_, list_);
            }
            copyBaseState(*this, *copy);
            recordClone(map, this, copy);
            return copy;
        }

        // Stepping past the end or before the first node leaves the position where it is.
        void next() override {
            if (position_ != list_->container().end())
                ++position_;
            fetch();
        }
        void prev() override {
            if (position_ != list_->container().begin())
                --position_;
            fetch();
        }

        Position position() const { return position_; }
        const tStdPtrList* list() const { return list_.get(); }

    private:
        void fetch() {
            current_ = position_ == list_->container().end() ? Ptr<I>() : list_->toInterface(*position_);
        }

        Position position_;
        Ptr<const tStdPtrList> list_;
        Ptr<I> current_;
    };

    virtual const Container& container() const = 0;
    virtual Container& container() = 0;

    virtual Ptr<I> toInterface(const Ptr<T>& element) const { return Ptr<I>(element); }
    // An object that is not a T gives an empty handle.
    virtual Ptr<T> toElement(const Ptr<I>& element) const { return ptr_cast<T>(element); }

    tIter<Ptr<I>> begin() const override { return positionAt(container().begin()); }
    tIter<Ptr<I>> end() const override { return positionAt(container().end()); }
    uint32_t size() const override { return static_cast<uint32_t>(container().size()); }
    // An empty list gives an empty handle.
    Ptr<I> front() const override {
        return container().empty() ? Ptr<I>() : toInterface(container().front());
    }
    Ptr<I> back() const override { return container().empty() ? Ptr<I>() : toInterface(container().back()); }

    void pushBack(Ptr<I> element) override { container().push_back(toElement(element)); }
    void pushFront(Ptr<I> element) override { container().push_front(toElement(element)); }

    // Positions not taken from this very list are refused: nothing is removed, the position is returned.
    tIter<Ptr<I>> erase(tIter<Ptr<I>> position) override {
        const auto* it = ZEFA::fastCast<const RootIteratorImpl>(position.iterator());
        if (!it || it->list() != this || it->position() == container().end())
            return position;
        return positionAt(container().erase(it->position()));
    }

    void clear() override { container().clear(); }
    void resize(uint32_t count) override { container().resize(count); }

    uint32_t removeEmpty() override {
        return static_cast<uint32_t>(container().remove_if([](const Ptr<T>& element) { return !element; }));
    }

    void qualify(const tIQualificator<double>& qualificator) override {
        StopTicker stops;
        for (const Ptr<T>& element : container()) {
            stops.tick();
            if (auto* q = ZEFA::fastCast<tIQualified<double>>(element.get()))
                q->addQuality(qualificator.qualify(q));
        }
    }

    void sortInPlace(bool descending) override { container().sort(QualityOrder{descending}); }

    void sortByQuality(bool descending) override {
        std::vector<Ptr<T>> sorted(container().begin(), container().end());
        std::stable_sort(sorted.begin(), sorted.end(), QualityOrder{descending});
        container().clear();
        for (Ptr<T>& element : sorted)
            container().push_back(std::move(element));
    }

    void dispose() override { container().clear(); }

private:
    // Orders by quality; elements without a quality go after all others.
    struct QualityOrder {
        bool descending;
        bool operator()(const Ptr<T>& x, const Ptr<T>& y) const {
            const auto* qx = ZEFA::fastCast<const tIQualified<double>>(x.get());
            const auto* qy = ZEFA::fastCast<const tIQualified<double>>(y.get());
            if (!qx || !qy)
                return qx && !qy;
            return descending ? qx->quality() > qy->quality() : qx->quality() < qy->quality();
        }
    };

    tIter<Ptr<I>> positionAt(Position position) const {
        return tIter<Ptr<I>>(new RootIteratorImpl(position, Ptr<const tStdPtrList>(this)));
    }
};

} // namespace ZEFA

// In a list class deriving from both the standard container and tStdPtrList: takes the list
// interface's names over the container's and returns the class itself as the container.
#define ZEFA_STD_PTR_LIST(...)                                                                               \
    using Base = __VA_ARGS__;                                                                                \
    using Base::back;                                                                                        \
    using Base::begin;                                                                                       \
    using Base::clear;                                                                                       \
    using Base::end;                                                                                         \
    using Base::erase;                                                                                       \
    using Base::front;                                                                                       \
    using Base::resize;                                                                                      \
    using Base::size;                                                                                        \
    using typename Base::Container;                                                                          \
    Container& container() override {                                                                        \
        return *this;                                                                                        \
    }                                                                                                        \
    const Container& container() const override {                                                            \
        return *this;                                                                                        \
    }

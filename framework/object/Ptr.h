#pragma once
// Counted handle over Root-derived objects; copying adds a reference, the last release destroys.

#include "framework/object/FastCast.h"
#include "framework/object/Root.h"

#include <cstddef>
#include <functional>
#include <type_traits>

namespace ZEFA {

// Common base of every handle type.
class BasePtr {};

template <class T> class Ptr : public BasePtr {
public:
    using element_type = T;

    Ptr() noexcept : p_(nullptr) {}
    Ptr(std::nullptr_t) noexcept : p_(nullptr) {}
    Ptr(T* p) noexcept : p_(p) { acquire(p_); }
    Ptr(const Ptr& o) noexcept : p_(o.p_) { acquire(p_); }
    Ptr(Ptr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(const Ptr<U>& o) noexcept : p_(o.get()) {
        acquire(p_);
    }
    ~Ptr() {
        if (p_)
            unwrap(p_)->release();
        p_ = nullptr;
    }

    Ptr& operator=(const Ptr& o) noexcept { return assign(o.p_); }
    Ptr& operator=(Ptr&& o) noexcept {
        if (this != &o) {
            T* old = p_;
            p_ = o.p_;
            o.p_ = nullptr;
            if (old && old != p_)
                unwrap(old)->release();
            else if (old)
                unwrap(old)->dropRef(); // the same object held twice: keep one reference
        }
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr& operator=(const Ptr<U>& o) {
        return assign(o.get());
    }
    Ptr& operator=(T* p) noexcept { return assign(p); }
    Ptr& operator=(std::nullptr_t) noexcept { return assign(nullptr); }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    bool operator!() const noexcept { return p_ == nullptr; }

    // Hands the object out without destroying it: one reference is dropped, the handle empties.
    T* detach() noexcept {
        T* p = p_;
        if (p)
            unwrap(p)->dropRef();
        p_ = nullptr;
        return p;
    }

    void reset() noexcept { assign(nullptr); }

private:
    static const Root* unwrap(T* p) noexcept { return p; }
    static void acquire(T* p) noexcept {
        if (p)
            unwrap(p)->addRef();
    }
    Ptr& assign(T* p) noexcept {
        if (p == p_)
            return *this;
        T* old = p_;
        p_ = p;
        acquire(p_);
        if (old)
            unwrap(old)->release();
        return *this;
    }

    T* p_;
};

// Handles of related types compare the same object equal, whichever sub-object each one holds.
template <class T, class U> bool operator==(const Ptr<T>& a, const Ptr<U>& b) noexcept {
    if constexpr (std::is_convertible_v<U*, T*>)
        return a.get() == static_cast<T*>(b.get());
    else if constexpr (std::is_convertible_v<T*, U*>)
        return static_cast<U*>(a.get()) == b.get();
    else
        return static_cast<const void*>(a.get()) == static_cast<const void*>(b.get());
}
template <class T> bool operator==(const Ptr<T>& a, std::nullptr_t) noexcept {
    return !a;
}

// Dynamic cast between handle types; an object of another kind gives an empty handle.
template <class T, class U> Ptr<T> ptr_cast(const Ptr<U>& p) {
    return Ptr<T>(fastCast<T>(p.get()));
}

// Deep copy of one referenced object, reusing the copy already made within the same map.
inline Root* cloneShared(const Root* object, CloneMap* map, Root* target) {
    if (map) {
        auto found = map->find(object);
        if (found != map->end())
            return found->second;
    }
    return object->clone(map, target);
}

// Typed deep copy; null when the object is null or its copy is not a T (a fresh copy is destroyed).
template <class T> T* cloneAs(const Root* object, CloneMap* map = nullptr, Root* target = nullptr) {
    if (!object)
        return nullptr;
    Root* copy = cloneShared(object, map, target);
    if (!copy)
        return nullptr;
    if (T* typed = ZEFA::fastCast<T>(copy))
        return typed;
    Ptr<Root> discard(copy);
    return nullptr;
}

// Deep copy of a handle with a map of its own when none is given.
template <class T> Ptr<T> deepCopy(const Ptr<T>& source, CloneMap* map = nullptr) {
    CloneMap local;
    using Plain = std::remove_const_t<T>;
    return Ptr<T>(cloneAs<Plain>(source.get(), map ? map : &local, nullptr));
}

} // namespace ZEFA

template <class T> struct std::hash<ZEFA::Ptr<T>> {
    size_t operator()(const ZEFA::Ptr<T>& p) const noexcept { return std::hash<const void*>{}(p.get()); }
};

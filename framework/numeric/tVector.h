#pragma once
// Numeric vector: a contiguous array of numbers that is also a persistent object stored as one
// block attribute "data".

#include "framework/numeric/StorageDataImplBlock.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include <valarray>

namespace ZEFA {

// Value code of a container's elements. Plain int has no stored value kind of its own (its
// containers live in memory only); the 32-bit "Long" containers name their code explicitly.
template <class T> constexpr DataType containerElementCode() {
    if constexpr (std::is_same_v<T, int>)
        return dtUnknown;
    else
        return storageTypeCode<T>();
}

template <class T, DataType Code = containerElementCode<T>()>
class tVector : public std::valarray<T>, public virtual IStorage {
public:
    using Array = std::valarray<T>;
    using value_type = T;
    static constexpr DataType elementCode = Code;

    tVector() = default;
    // n elements of the fill value.
    explicit tVector(uint32_t n, const T& fill = T()) : Array(fill, n) {}
    tVector(const tVector&) = default;
    tVector& operator=(const tVector& o) {
        Array::operator=(static_cast<const Array&>(o));
        return *this;
    }

    // "tVector<" + the element's value type name + ">".
    static std::string classTypeId() { return "tVector<" + storageTypeName(Code) + ">"; }
    std::string typeId() const override { return classTypeId(); }

    uint32_t size() const { return static_cast<uint32_t>(Array::size()); }
    // Keeps the leading elements, zero-fills the tail; releases the array at 0.
    bool resize(uint32_t n) {
        resizeKeeping(n);
        return true;
    }
    // No range check.
    T get(uint32_t i) const { return (*this)[i]; }
    bool set(uint32_t i, const T& value) {
        if (i >= size())
            return false;
        (*this)[i] = value;
        return true;
    }

    T* data() { return Array::size() ? &(*this)[0] : nullptr; }
    const T* data() const { return Array::size() ? &(*this)[0] : nullptr; }

    // Copies into a target of exactly this class (keeping its count and loggers), else into a new
    // vector; a target of another class, a matrix included, is left untouched.
    // Hand-written: copies the elements; a vector stores them as a block.
    Root* clone(CloneMap* map, Root* target) const override {
        tVector* copy =
            target && typeid(*target) == typeid(tVector) ? ZEFA::fastCast<tVector>(target) : nullptr;
        if (copy) {
            // A target keeps its own logger attachment.
            copy->resize(size());
            std::copy_n(data(), size(), copy->data());
        } else {
            copy = new tVector(*this);
            copyBaseState(*this, *copy);
        }
        recordClone(map, this, copy);
        return copy;
    }

    ZEFA_STORAGE_INLINE(tVector, IStorage)
    ZEFA_BLOCK_CODE(T, Code, data, size, resize, get, set)
    ZEFA_STORAGE_END

protected:
    // The resize rule; a failed allocation leaves no elements and propagates.
    void resizeKeeping(uint32_t n) {
        if (n == size())
            return;
        if (n == 0) {
            Array::resize(0);
            return;
        }
        Array fresh;
        try {
            fresh.resize(n, T());
        } catch (...) {
            Array::resize(0);
            throw;
        }
        std::copy_n(data(), std::min(n, size()), &fresh[0]);
        Array::swap(fresh);
    }
};

using Vector = tVector<double>;
using lVector = tVector<long double>;
using iVector = tVector<int32_t, dtLong>;

} // namespace ZEFA

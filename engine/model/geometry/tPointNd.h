#pragma once
// A point of N coordinates (positions in whole millimetres, offsets and centres of mass).

#include "framework/logging/BaseState.h"
#include "framework/storage/IStorage.h"

#include <cstdint>
#include <type_traits>

namespace ZEFA::KBX {

template <class T, int N> class tPointNd : public virtual ZEFA::IStorage {
public:
    tPointNd() {
        for (int i = 0; i < N; ++i)
            coord[i] = T();
    }
    tPointNd(T x, T y) requires(N == 2) {
        coord[0] = x;
        coord[1] = y;
    }
    tPointNd(T x, T y, T z) requires(N == 3) {
        coord[0] = x;
        coord[1] = y;
        coord[2] = z;
    }
    // The copy takes the coordinates only: it has no logger attached.
    tPointNd(const tPointNd& o) : ZEFA::Root(), ZEFA::Logger(), ZEFA::IStorage() {
        for (int i = 0; i < N; ++i)
            coord[i] = o.coord[i];
    }
    // A floating point from a whole-millimetre one.
    template <class U>
    requires(!std::is_same_v<U, T>) tPointNd(const tPointNd<U, N>& o) {
        for (int i = 0; i < N; ++i)
            coord[i] = static_cast<T>(o.coord[i]);
    }
    tPointNd& operator=(const tPointNd& o) {
        for (int i = 0; i < N; ++i)
            coord[i] = o.coord[i];
        return *this;
    }

    T& operator[](int i) { return coord[i]; }
    const T& operator[](int i) const { return coord[i]; }

    // A copy whose coordinate along `axis` is moved by `delta`.
    tPointNd shifted(uint16_t axis, int32_t delta) const requires(std::is_same_v<T, int32_t>) {
        tPointNd p(*this);
        p.coord[axis] =
            static_cast<int32_t>(static_cast<uint32_t>(p.coord[axis]) + static_cast<uint32_t>(delta));
        return p;
    }
    // A copy moved along two axes, each amount truncated towards zero on its own.
    tPointNd shiftedInPlane(uint16_t a, uint16_t b, double da, double db) const
        requires(std::is_same_v<T, int32_t>) {
        tPointNd p(*this);
        p.coord[a] += static_cast<int32_t>(da);
        p.coord[b] += static_cast<int32_t>(db);
        return p;
    }
    // A copy whose coordinate along `axis` is `value`.
    tPointNd withCoordinate(uint16_t axis, T value) const {
        tPointNd p(*this);
        p.coord[axis] = value;
        return p;
    }
    // Each coordinate divided, truncating towards zero.
    tPointNd operator/(const int32_t& divisor) const requires(std::is_same_v<T, int32_t>) {
        tPointNd p(*this);
        p /= divisor;
        return p;
    }
    tPointNd& operator/=(const int32_t& divisor) requires(std::is_same_v<T, int32_t>) {
        for (int i = 0; i < N; ++i)
            coord[i] /= divisor;
        return *this;
    }
    // x << 40 | y << 20 | z, each coordinate sign-extended to 64 bits.
    uint64_t key64() const requires(std::is_same_v<T, int32_t>&& N == 3) {
        auto wide = [](int32_t v) { return static_cast<uint64_t>(static_cast<int64_t>(v)); };
        return (wide(coord[0]) << 40) | (wide(coord[1]) << 20) | wide(coord[2]);
    }
    tPointNd operator+(const tPointNd& o) const requires(std::is_same_v<T, int32_t>) {
        tPointNd p;
        for (int i = 0; i < N; ++i)
            p.coord[i] =
                static_cast<int32_t>(static_cast<uint32_t>(coord[i]) + static_cast<uint32_t>(o.coord[i]));
        return p;
    }
    tPointNd operator*(double factor) const requires(std::is_same_v<T, double>) {
        tPointNd p;
        for (int i = 0; i < N; ++i)
            p.coord[i] = coord[i] * factor;
        return p;
    }
    tPointNd operator-(const tPointNd& o) const requires(std::is_same_v<T, double>) {
        tPointNd p;
        for (int i = 0; i < N; ++i)
            p.coord[i] = coord[i] - o.coord[i];
        return p;
    }
    tPointNd operator/(double divisor) const requires(std::is_same_v<T, double>) {
        tPointNd p(*this);
        p /= divisor;
        return p;
    }
    tPointNd& operator/=(double divisor) requires(std::is_same_v<T, double>) {
        for (int i = 0; i < N; ++i)
            coord[i] /= divisor;
        return *this;
    }
    tPointNd& operator+=(const tPointNd& o) requires(std::is_same_v<T, double>) {
        for (int i = 0; i < N; ++i)
            coord[i] += o.coord[i];
        return *this;
    }
    bool operator==(const tPointNd& o) const {
        for (int i = 0; i < N; ++i)
            if (!(coord[i] == o.coord[i]))
                return false;
        return true;
    }
    // Every coordinate at least (at most) the other's; not an ordering.
    bool operator>=(const tPointNd& o) const {
        for (int i = 0; i < N; ++i)
            if (coord[i] < o.coord[i])
                return false;
        return true;
    }
    bool operator<=(const tPointNd& o) const {
        for (int i = 0; i < N; ++i)
            if (coord[i] > o.coord[i])
                return false;
        return true;
    }

    // Hand-written: a new point takes the coordinates alone, as its copy constructor does.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        tPointNd* copy = ZEFA::fastCast<tPointNd>(target);
        if (copy) {
            for (int i = 0; i < N; ++i)
                copy->coord[i] = coord[i];
            ZEFA::copyBaseState(*this, *copy);
        } else {
            // A new point takes the coordinates only, like its copy constructor: no logger.
            copy = new tPointNd(*this);
        }
        ZEFA::recordClone(map, this, copy);
        return copy;
    }

    T coord[N];
};

// The three instances in use: whole-millimetre points in 2D and 3D, floating points in 3D.
using Point2l = tPointNd<int32_t, 2>;
using Point3l = tPointNd<int32_t, 3>;
using Point3d = tPointNd<double, 3>;

} // namespace ZEFA::KBX

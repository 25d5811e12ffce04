#pragma once
// Comparisons of lengths, masses and coordinates with named tolerances. Whole-millimetre lengths
// compare exactly; reals (centres of mass, loads, lengths computed from them) are the same when they
// differ by no more than the tolerance, which lies far above the rounding of sums and quotients of
// such values and far below anything that can be measured or loaded. A NaN is never the same, less or
// at most.

#include <concepts>
#include <utility>

namespace ZEFA {

// Real lengths, mm: one micrometre.
inline constexpr double lengthTolerance = 0.001;
// Masses and loads, kg: one milligram.
inline constexpr double massTolerance = 0.000001;
// Coordinates of points (positions, centres of mass), mm, per coordinate.
inline constexpr double coordinateTolerance = lengthTolerance;

// |a - b| <= tolerance.
constexpr bool withinTolerance(double a, double b, double tolerance) {
    const double d = a > b ? a - b : b - a;
    return d <= tolerance;
}

// Whole millimetres, exactly (signed and unsigned mixed by value).
template <std::integral A, std::integral B> constexpr bool sameLength(A a, B b) {
    return std::cmp_equal(a, b);
}
template <std::integral A, std::integral B> constexpr bool lengthLess(A a, B b) {
    return std::cmp_less(a, b);
}
template <std::integral A, std::integral B> constexpr bool lengthAtMost(A a, B b) {
    return std::cmp_less_equal(a, b);
}

// Real millimetres: equal within the tolerance; shorter by more than it; not longer by more than it.
constexpr bool sameLength(double a, double b) {
    return withinTolerance(a, b, lengthTolerance);
}
constexpr bool lengthLess(double a, double b) {
    return a < b - lengthTolerance;
}
constexpr bool lengthAtMost(double a, double b) {
    return a <= b + lengthTolerance;
}

// Kilograms: equal within the tolerance; lighter by more than it; not heavier by more than it (a load
// within its limit).
constexpr bool sameMass(double a, double b) {
    return withinTolerance(a, b, massTolerance);
}
constexpr bool massLess(double a, double b) {
    return a < b - massTolerance;
}
constexpr bool massAtMost(double a, double b) {
    return a <= b + massTolerance;
}

// One coordinate, mm.
constexpr bool sameCoordinate(double a, double b) {
    return withinTolerance(a, b, coordinateTolerance);
}
// Points whose first `dimensions` coordinates (read with [i]) are each the same.
template <class P> constexpr bool samePoint(const P& a, const P& b, int dimensions = 3) {
    for (int i = 0; i < dimensions; ++i)
        if (!sameCoordinate(static_cast<double>(a[i]), static_cast<double>(b[i])))
            return false;
    return true;
}

} // namespace ZEFA

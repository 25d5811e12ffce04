#pragma once
// Arithmetic on number vectors of unequal length for the axle balancing: each operation works over the
// shorter of the two lengths (the valarray base leaves unequal lengths undefined).

#include "framework/numeric/tVector.h"

namespace ZEFA {

// x - y, of the shorter length.
tVector<double> operator-(const tVector<double>& x, const tVector<double>& y);
// Adds y to x over the shorter length; x keeps its length.
tVector<double>& operator+=(tVector<double>& x, const tVector<double>& y);
// Euclidean distance over the shorter length; 0.0 without a common element.
double distance(const tVector<double>& x, const tVector<double>& y);
// Dot product over the shorter length, summed from index 0.
double dot(const tVector<double>& x, const tVector<double>& y);

} // namespace ZEFA

/*
 * Elementwise arithmetic in which a shared helper first takes the shorter of the two lengths, so
 * that each loop stays inside both vectors and the surplus elements of the longer one are left
 * out.
 */
#include "engine/algorithms/packer/AxleVector.h"

#include <algorithm>
#include <cmath>

namespace ZEFA {

namespace {
uint32_t commonLength(const tVector<double>& x, const tVector<double>& y) {
    return std::min(x.size(), y.size());
}
} // namespace

tVector<double> operator-(const tVector<double>& x, const tVector<double>& y) {
    const uint32_t n = commonLength(x, y);
    tVector<double> result(n, 0.0);
    for (uint32_t i = 0; i < n; ++i)
        result[i] = x[i] - y[i];
    return result;
}

// Elements of x past the end of a shorter y keep their values.
tVector<double>& operator+=(tVector<double>& x, const tVector<double>& y) {
    const uint32_t n = commonLength(x, y);
    for (uint32_t i = 0; i < n; ++i)
        x[i] = x[i] + y[i];
    return x;
}

// (3, 4, 9) against (0, 0) gives 5: the 9 has no partner and adds nothing.
double distance(const tVector<double>& x, const tVector<double>& y) {
    const uint32_t n = commonLength(x, y);
    double sum = 0.0;
    for (uint32_t i = 0; i < n; ++i) {
        const double d = x[i] - y[i];
        sum = sum + d * d;
    }
    return std::sqrt(sum);
}

double dot(const tVector<double>& x, const tVector<double>& y) {
    const uint32_t n = commonLength(x, y);
    double sum = 0.0;
    for (uint32_t i = 0; i < n; ++i)
        sum = sum + x[i] * y[i];
    return sum;
}

} // namespace ZEFA

#pragma once
// A matrix's values row by row, for comparing whole matrices in tests.

#include "framework/numeric/tMatrix.h"

#include <vector>

namespace testsupport {

inline std::vector<std::vector<double>> rowsOf(const ZEFA::Matrix& m) {
    std::vector<std::vector<double>> out;
    for (uint32_t r = 0; r < m.rows(); ++r)
        out.emplace_back(m.row(r), m.row(r) + m.columns());
    return out;
}

} // namespace testsupport

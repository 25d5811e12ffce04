#pragma once
// Real numbers as the shortest decimal text that reads back to the same value, in the "C" locale.

#include <string>

namespace ZEFA {

// Without an exponent while that stays short ("1000000", "0.1", "24000.25"): whole-number readers take no
// exponent. With one only past 24 characters ("1e+300"); "0" for either zero.
std::string shortestRealText(double value);

} // namespace ZEFA

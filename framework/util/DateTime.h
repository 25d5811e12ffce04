#pragma once
// A point in time: unsigned 32-bit seconds since 1 January 1970, distinct from any plain integer.

#include <compare>
#include <cstdint>

namespace ZEFA {

struct DateTime {
    uint32_t seconds = 0;

    constexpr DateTime() = default;
    constexpr explicit DateTime(uint32_t s) : seconds(s) {}

    // The signed calendar time used by the time utilities (32-bit wrap, as the stored times expect).
    constexpr int32_t toTime() const { return static_cast<int32_t>(seconds); }
    static constexpr DateTime fromTime(int32_t t) { return DateTime(static_cast<uint32_t>(t)); }

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;
};

} // namespace ZEFA

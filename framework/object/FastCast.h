#pragma once
// dynamic_cast of pointers with its answers kept per thread. What a cast gives depends only on the
// object's dynamic type and on which part of it the pointer designates, and the virtual table pointer
// at the start of that part names both (a base under construction has a table of its own), so it keys
// the shift from the pointer to the answer. A deep hierarchy of virtual bases makes the plain cast walk
// the whole of it on every call.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace ZEFA {

namespace fast_cast_detail {

struct Slot {
    const void* table = nullptr;
    std::ptrdiff_t shift = 0;
};
inline constexpr std::ptrdiff_t fails = PTRDIFF_MIN;
inline constexpr std::size_t slotBits = 4;

inline std::size_t slotOf(const void* table) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(table) * 0x9E3779B97F4A7C15ull) >>
                                    (64 - slotBits));
}

} // namespace fast_cast_detail

// dynamic_cast<T*>(p), answered from the thread's table after the first cast of each kind of part.
template <class T, class U> T* fastCast(U* p) {
    using From = std::remove_cv_t<U>;
    using To = std::remove_cv_t<T>;
    static_assert(std::is_polymorphic_v<From>, "a cast from a class without virtual functions");
    if constexpr (std::is_base_of_v<To, From>) {
        return p;
    } else {
        using namespace fast_cast_detail;
        if (!p)
            return nullptr;
        thread_local Slot kept[std::size_t{1} << slotBits];
        const void* table = nullptr;
        std::memcpy(&table, static_cast<const void*>(p), sizeof table);
        Slot& slot = kept[slotOf(table)];
        const char* from = static_cast<const char*>(static_cast<const void*>(p));
        if (slot.table == table) {
            if (slot.shift == fails)
                return nullptr;
            return reinterpret_cast<T*>(const_cast<char*>(from + slot.shift));
        }
        T* to = dynamic_cast<T*>(p);
        slot.table = table;
        slot.shift = to ? static_cast<const char*>(static_cast<const void*>(to)) - from : fails;
        return to;
    }
}

} // namespace ZEFA

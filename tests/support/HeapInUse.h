#pragma once
// The bytes the heap holds for the program now: what it allocated and has not freed yet. The resident
// memory follows it once the allocator gives back what was freed; under the address sanitizer, whose
// quarantine keeps freed memory resident, it is the sanitizer's own count.

#include <cstddef>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime has it; GCC ships no header of it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace testsupport {

inline size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace testsupport

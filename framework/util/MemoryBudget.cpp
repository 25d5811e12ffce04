#include "framework/util/MemoryBudget.h"

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace ZEFA {

namespace {

std::atomic<uint64_t> setBudget{0};

uint64_t pageBytes() {
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<uint64_t>(page) : 0;
}

} // namespace

uint64_t physicalMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    return pages > 0 ? static_cast<uint64_t>(pages) * pageBytes() : 0;
}

uint64_t residentMemoryBytes() {
    // "size resident shared ..." in pages; read without streams, since searches ask it often.
    const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[128];
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0)
        return 0;
    text[n] = '\0';
    char* end = nullptr;
    std::strtoull(text, &end, 10);
    const char* resident = end;
    const unsigned long long pages = std::strtoull(resident, &end, 10);
    if (end == resident)
        return 0;
    return static_cast<uint64_t>(pages) * pageBytes();
}

void returnFreedMemory() {
    // The address sanitizer's allocator keeps the memory itself, and glibc's arenas are not its to walk.
#ifndef __SANITIZE_ADDRESS__
    malloc_trim(0);
#endif
}

uint64_t memoryBudgetBytes() {
    if (const uint64_t bytes = setBudget.load(std::memory_order_relaxed))
        return bytes;
    static const uint64_t share =
        static_cast<uint64_t>(static_cast<double>(physicalMemoryBytes()) * memoryBudgetShare);
    return share;
}

void setMemoryBudgetBytes(uint64_t bytes) {
    setBudget.store(bytes, std::memory_order_relaxed);
}

} // namespace ZEFA

#include "framework/object/Root.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace ZEFA {

namespace {

std::atomic<uint64_t> nextSerialBlock{1};
// Serials are handed to each thread in blocks of this many, so making an object takes no shared write.
constexpr uint64_t serialBlock = 4096;

// The thread's unused part of its block.
struct SerialRange {
    uint64_t next = 0;
    uint64_t end = 0;
};
thread_local SerialRange serials;

uint64_t newSerial() noexcept {
    SerialRange& range = serials;
    if (range.next == range.end) {
        range.next = nextSerialBlock.fetch_add(serialBlock, std::memory_order_relaxed);
        range.end = range.next + serialBlock;
    }
    return range.next++;
}

} // namespace

Root::Root() noexcept : refCount_(0), serial_(newSerial()) {}

Root::Root(const Root&) noexcept : refCount_(0), serial_(newSerial()) {}

std::string typeNameOf(const std::type_info& info) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : info.name();
    for (char& c : name)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            c = '_';
    return name;
}

std::string Root::typeId() const {
    return typeNameOf(typeid(*this));
}

} // namespace ZEFA

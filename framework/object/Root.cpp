#include "framework/object/Root.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace ZEFA {

namespace {
std::atomic<uint64_t> nextSerial{1};
}

Root::Root() noexcept : refCount_(0), serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

Root::Root(const Root&) noexcept
    : refCount_(0), serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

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

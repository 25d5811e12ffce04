#pragma once
// Runs an action when the scope is left by any path (return or exception): the packer layers set back
// their temporary changes with it.

#include <utility>

namespace ZEFA::KBX {

template <class F> class ScopedRestore {
public:
    explicit ScopedRestore(F f) : action(std::move(f)) {}
    ScopedRestore(const ScopedRestore&) = delete;
    ScopedRestore& operator=(const ScopedRestore&) = delete;
    ~ScopedRestore() { action(); }

private:
    F action;
};

} // namespace ZEFA::KBX

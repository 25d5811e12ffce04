#pragma once
// A value worked out at its first request and kept, which several threads may ask at once: the first
// works it out while the others wait for it, then every request reads it without a lock. Emptying it
// again is for its owner alone, while no other thread asks it.

#include <atomic>
#include <mutex>
#include <optional>

namespace ZEFA {

template <class T> class KeptOnce {
public:
    KeptOnce() = default;
    KeptOnce(const KeptOnce&) = delete;
    KeptOnce& operator=(const KeptOnce&) = delete;

    // The kept value, made by `make` when none is kept; nothing is kept when `make` throws.
    template <class Make> const T& get(Make&& make) const {
        if (!ready_.load(std::memory_order_acquire)) {
            const std::lock_guard<std::mutex> hold(mutex_);
            if (!ready_.load(std::memory_order_relaxed)) {
                value_.emplace(make());
                ready_.store(true, std::memory_order_release);
            }
        }
        return *value_;
    }

    void reset() {
        ready_.store(false, std::memory_order_relaxed);
        value_.reset();
    }

private:
    mutable std::mutex mutex_;
    mutable std::atomic<bool> ready_{false};
    mutable std::optional<T> value_;
};

} // namespace ZEFA

#pragma once
// Base of every engine object: an intrusive reference count, the type name and the deep-copy hook.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <typeinfo>

namespace ZEFA {

class Root;

// What a thread keeps of the objects it makes and destroys (kept by Root.cpp): the unused part of its
// block of serials, and its count of live objects (null before its first object and after its end).
// Constant-initialised, so that reaching it costs no initialisation check.
struct RootThreadState {
    uint64_t nextSerial = 0;
    uint64_t endSerial = 0;
    std::atomic<int64_t>* live = nullptr;
    bool ended = false;
};
extern thread_local constinit RootThreadState rootThreadState;
// The count of a thread that has none yet or none any more.
void countLiveWithoutTally(RootThreadState& thread, int64_t change) noexcept;

// Counts objects made (+1) or destroyed (-1) on this thread: a plain load and store on its own count.
inline void countLive(int64_t change) noexcept {
    RootThreadState& thread = rootThreadState;
    if (std::atomic<int64_t>* live = thread.live)
        live->store(live->load(std::memory_order_relaxed) + change, std::memory_order_relaxed);
    else
        countLiveWithoutTally(thread, change);
}

// Source object -> its copy within one deep copy; owns nothing.
using CloneMap = std::map<const Root*, Root*>;

class Root {
public:
    Root() noexcept;
    Root(const Root&) noexcept;
    Root& operator=(const Root&) noexcept { return *this; }
    virtual ~Root() { countLive(-1); }

    // Drops what the object holds (breaks cycles); the base does nothing.
    virtual void dispose() {}
    // The complete object.
    virtual Root* self() { return this; }
    // The type name; persistent classes return their registered name.
    virtual std::string typeId() const;
    // Copies this object inside a deep copy: into `target` when it is of this class, else into a new
    // object. The base copies nothing and returns the target.
    virtual Root* clone(CloneMap* map, Root* target) const { return target; }

    const Root* addRef() const noexcept {
        ++refCount_;
        return this;
    }
    // Lowers the count, destroying the object when it was 1 or less.
    void release() const noexcept {
        if (refCount_ > 1)
            --refCount_;
        else
            delete this;
    }
    // Lowers the count without ever destroying.
    const Root* dropRef() const noexcept {
        if (refCount_ > 0)
            --refCount_;
        return this;
    }
    int32_t refCount() const noexcept { return refCount_; }

    // Creation serial: a stable order for objects that must not be ordered by address. Serials are
    // unique and increase in creation order within one thread (not across threads).
    uint64_t serial() const noexcept { return serial_; }

    // The objects made and not yet destroyed, in all threads together: what a finished or cancelled
    // calculation leaves behind shows as a count that does not come back.
    static int64_t liveCount();

private:
    mutable int32_t refCount_;
    uint64_t serial_;
};

// Records `copy` as the copy of `source` in the map (overwriting an earlier entry).
inline void recordClone(CloneMap* map, const Root* source, Root* copy) {
    if (map)
        (*map)[source] = copy;
}

// Readable, demangled name of a type with blanks turned into underscores.
std::string typeNameOf(const std::type_info& info);

} // namespace ZEFA

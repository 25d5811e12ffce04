#include "framework/object/Root.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace ZEFA {

namespace {

std::atomic<uint64_t> nextSerialBlock{1};
// Serials are handed to each thread in blocks of this many, so making an object takes no shared write.
constexpr uint64_t serialBlock = 4096;

// Each thread counts the objects it made less those it destroyed, without a shared write; an object may
// die on another thread than its maker's, so only the sum over all threads means anything. A thread's
// count goes into `retired` when the thread ends, and what it destroys after that (its last thread-local
// objects) straight there. The registry is never destroyed: a thread may end after the program's statics.
std::atomic<int64_t> retired{0};

struct TallyRegistry {
    std::mutex mutex;
    std::vector<const std::atomic<int64_t>*> running;
};

TallyRegistry& registry() {
    static TallyRegistry* const kept = new TallyRegistry;
    return *kept;
}

// The thread's live count in the registry while the thread runs.
class LiveTally {
public:
    LiveTally() {
        std::lock_guard lock(registry().mutex);
        registry().running.push_back(&count);
    }
    ~LiveTally() {
        std::lock_guard lock(registry().mutex);
        retired.fetch_add(count.load(std::memory_order_relaxed), std::memory_order_relaxed);
        std::erase(registry().running, &count);
        rootThreadState.live = nullptr;
        rootThreadState.ended = true;
    }
    LiveTally(const LiveTally&) = delete;
    LiveTally& operator=(const LiveTally&) = delete;

    // Written by its thread only; read by any under the registry's mutex.
    std::atomic<int64_t> count{0};
};

// A new object's serial, counted live.
uint64_t madeObject() noexcept {
    countLive(1);
    RootThreadState& thread = rootThreadState;
    if (thread.nextSerial == thread.endSerial) {
        thread.nextSerial = nextSerialBlock.fetch_add(serialBlock, std::memory_order_relaxed);
        thread.endSerial = thread.nextSerial + serialBlock;
    }
    return thread.nextSerial++;
}

} // namespace

thread_local constinit RootThreadState rootThreadState;

void countLiveWithoutTally(RootThreadState& thread, int64_t change) noexcept {
    if (thread.ended) {
        retired.fetch_add(change, std::memory_order_relaxed);
        return;
    }
    thread_local LiveTally own;
    thread.live = &own.count;
    own.count.store(own.count.load(std::memory_order_relaxed) + change, std::memory_order_relaxed);
}

Root::Root() noexcept : refCount_(0), serial_(madeObject()) {}

Root::Root(const Root&) noexcept : refCount_(0), serial_(madeObject()) {}

int64_t Root::liveCount() {
    std::lock_guard lock(registry().mutex);
    int64_t live = retired.load(std::memory_order_relaxed);
    for (const std::atomic<int64_t>* count : registry().running)
        live += count->load(std::memory_order_relaxed);
    return live;
}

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

/*
 * Keeps one process-wide list of runs under a mutex; `leave` signals a condition variable, so a
 * new run can sleep until no other listed run has a stop pending.
 */
#include "ui/kbx_thread/EndingRuns.h"

#include "ui/kbx_thread/WorkerThread.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

struct Listed {
    std::mutex mutex;
    std::condition_variable left;
    std::vector<const WorkerThread*> runs;
};

Listed& listed() {
    static Listed runs;
    return runs;
}

// Call with the mutex held. The listed pointers are dereferenced here, so a run has to leave the
// list before it is destroyed.
bool anyOtherStopped(const std::vector<const WorkerThread*>& runs, const WorkerThread* run) {
    return std::any_of(runs.begin(), runs.end(), [run](const WorkerThread* other) {
        return other != run && other->terminateRequested();
    });
}

} // namespace

void EndingRuns::enter(const WorkerThread* run) {
    Listed& all = listed();
    std::lock_guard lock(all.mutex);
    if (std::find(all.runs.begin(), all.runs.end(), run) == all.runs.end())
        all.runs.push_back(run);
}

void EndingRuns::leave(const WorkerThread* run) {
    Listed& all = listed();
    {
        std::lock_guard lock(all.mutex);
        all.runs.erase(std::remove(all.runs.begin(), all.runs.end(), run), all.runs.end());
    }
    // Signalled once the mutex is free, and to all waiters, since each of them leaves out a
    // different run.
    all.left.notify_all();
}

bool EndingRuns::waitForOthers(const WorkerThread* run, std::chrono::milliseconds timeout) {
    Listed& all = listed();
    std::unique_lock lock(all.mutex);
    return all.left.wait_for(lock, timeout, [&all, run] { return !anyOtherStopped(all.runs, run); });
}

bool EndingRuns::othersEnding(const WorkerThread* run) {
    Listed& all = listed();
    std::lock_guard lock(all.mutex);
    return anyOtherStopped(all.runs, run);
}

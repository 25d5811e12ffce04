#pragma once
// The local runs whose engine is at work, listed from the start of their engine until they have ended
// and given their memory back: a new run waits while another one that was told to stop still ends, so
// that the memory of a cancelled run is free before the next takes its own. Any thread.

#include <chrono>

class WorkerThread;

class EndingRuns {
public:
    // The run's engine begins; the run stays listed until `leave`.
    static void enter(const WorkerThread* run);
    // The run has ended; nothing for a run not listed.
    static void leave(const WorkerThread* run);
    // Waits until no listed run but `run` was told to stop, at most `timeout`; true when none is.
    static bool waitForOthers(const WorkerThread* run, std::chrono::milliseconds timeout);
    // Whether a listed run but `run` was told to stop and still ends.
    static bool othersEnding(const WorkerThread* run);
};

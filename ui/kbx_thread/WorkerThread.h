#pragma once
// The platform's worker thread over QThread: created suspended (the first `resume` starts it), paused
// and resumed cooperatively (the worker waits at its `checkpoint`), told to terminate through a flag,
// synchronised calls that run on the user-interface thread while the worker waits, posted calls whose
// exceptions the worker raises later, and a termination handler queued to the user-interface thread,
// after which a thread that frees itself is deleted.

#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

class WorkerThread : public QThread {
    Q_OBJECT
public:
    // Made on the user-interface thread; nothing runs until `resume`.
    explicit WorkerThread(QThread::Priority priority);
    ~WorkerThread() override;

    // User-interface thread: starts the thread at its first call, later ends a pause.
    void resume();
    // Asks the worker to wait at its next checkpoint.
    void suspend();
    // Asks the worker to end and wakes it from a pause or a sleep; any thread.
    void requestTerminate();
    bool terminateRequested() const { return terminate_.load(); }
    bool paused() const { return paused_.load(); }
    bool started() const { return started_; }

    // Worker: waits while paused (until resumed or told to terminate); a flag's load otherwise, as it is
    // asked for every line and progress value.
    void checkpoint() {
        if (paused_.load(std::memory_order_relaxed))
            waitWhilePaused();
    }
    // Worker: sleeps, ended at once by a terminate request; false when it was.
    bool sleepFor(int32_t milliseconds);
    // Worker: runs `call` on the user-interface thread and waits for it. An exception of the call is
    // raised again here. Never called on the user-interface thread.
    void synchronize(const std::function<void()>& call);
    // Worker: runs `call` on the user-interface thread later, without waiting; contained (`contain`).
    void post(std::function<void()> call);
    // User-interface thread: runs `call` where no one waits for it (a posted call, a timer's), so that its
    // exception never leaves the event loop: it is kept for the worker, which raises it again at its
    // next `raiseKept`, as `synchronize` raises one of its call. Only the first counts; one the worker
    // never raised is written to the program's warnings when the thread has ended.
    void contain(const std::function<void()>& call);
    // Worker: raises again, once, the exception a contained call kept; a flag's load otherwise.
    void raiseKept() {
        if (kept_.load(std::memory_order_relaxed))
            raiseKeptNow();
    }

    // Called on the user-interface thread after the thread has ended.
    std::function<void(WorkerThread*)> OnTerminate;
    // Delete the thread after its termination handler.
    bool FreeOnTerminate = false;

    // User-interface thread: forgets the receiver of the worker's reports (a frame that goes).
    virtual void clearCallback() {}
    // User-interface thread: lets the thread go without a receiver or a handler: it is told to
    // terminate and deletes itself when it ends; a thread never started is deleted at once.
    void abandon();

    // Asks every running worker to terminate, clears its callback and waits, processing events, until
    // they have ended or the timeout has passed; a thread still running then is left to the process's
    // end. User-interface thread (the main window's destructor).
    static void shutdownAll(std::chrono::milliseconds timeout);
    // The workers started and not yet ended.
    static size_t runningCount();

protected:
    void run() override;
    // The worker's work.
    virtual void Execute() = 0;
    // Asserts that the caller runs on the user-interface thread.
    void assertUiThread() const;

private:
    void onFinished();
    void waitWhilePaused();
    void raiseKeptNow();

    QThread::Priority priority_;
    bool started_ = false;
    std::atomic<bool> terminate_{false};
    std::atomic<bool> paused_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    // The exception a contained call kept for the worker and whether one was raised, under `mutex_`;
    // whether one is kept.
    std::exception_ptr keptFailure_;
    bool keptRaised_ = false;
    std::atomic<bool> kept_{false};
};

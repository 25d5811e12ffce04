/*
 * Runs `Execute` on a thread of its own and brings its reports to the thread the object lives on,
 * through Qt's queued calls. Pause, sleep and termination share `mutex_` and `wake_`; the flags
 * change under the lock, so a worker about to wait cannot miss a change. `running()` holds a
 * worker from its first `resume` until `onFinished`, the destructor or `shutdownAll` removes it.
 * As `onFinished` is itself queued, a worker leaves the list there only once the event loop
 * delivers that call.
 */
#include "ui/kbx_thread/WorkerThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace {

// The workers started and not yet ended; user-interface thread only.
std::vector<WorkerThread*>& running() {
    static std::vector<WorkerThread*> workers;
    return workers;
}

void forget(WorkerThread* worker) {
    auto& workers = running();
    workers.erase(std::remove(workers.begin(), workers.end(), worker), workers.end());
}

} // namespace

WorkerThread::WorkerThread(QThread::Priority priority) : priority_(priority) {
    connect(this, &QThread::finished, this, &WorkerThread::onFinished, Qt::QueuedConnection);
}

WorkerThread::~WorkerThread() {
    forget(this);
    // Deleted after its end: the thread may still be leaving `run`.
    if (isRunning())
        wait();
}

void WorkerThread::assertUiThread() const {
    Q_ASSERT_X(QThread::currentThread() == thread(), "WorkerThread", "called off the user-interface thread");
}

void WorkerThread::resume() {
    assertUiThread();
    if (!started_) {
        started_ = true;
        running().push_back(this);
        start(priority_);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        paused_ = false;
    }
    wake_.notify_all();
}

void WorkerThread::suspend() {
    std::lock_guard lock(mutex_);
    paused_ = true;
}

void WorkerThread::requestTerminate() {
    {
        std::lock_guard lock(mutex_);
        terminate_ = true;
    }
    wake_.notify_all();
}

void WorkerThread::waitWhilePaused() {
    std::unique_lock lock(mutex_);
    // Termination wins over a pause, so a paused worker can still end.
    wake_.wait(lock, [this] { return !paused_ || terminate_; });
}

bool WorkerThread::sleepFor(int32_t milliseconds) {
    std::unique_lock lock(mutex_);
    // A terminate request made before the sleep ends it at once too. A `resume` only makes the
    // condition be tested again, and a negative time counts as 0.
    return !wake_.wait_for(lock, std::chrono::milliseconds(std::max(milliseconds, 0)),
                           [this] { return terminate_.load(); });
}

void WorkerThread::synchronize(const std::function<void()>& call) {
    // A blocking call queued to the very thread that waits for it would never return, so where
    // assertions are off the call runs directly.
    if (QThread::currentThread() == thread()) {
        Q_ASSERT_X(false, "WorkerThread::synchronize", "called on the user-interface thread");
        call();
        return;
    }
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        this,
        [&call, &failure] {
            // The exception must not pass through the event loop, so a pointer carries it to the
            // worker. Capturing by reference holds because the worker stays blocked until the call
            // is done.
            try {
                call();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
}

void WorkerThread::post(std::function<void()> call) {
    QMetaObject::invokeMethod(
        this, [this, call = std::move(call)] { contain(call); }, Qt::QueuedConnection);
}

void WorkerThread::contain(const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        std::lock_guard lock(mutex_);
        // Once one exception has been kept or raised, later ones are dropped for the rest of the
        // worker's life.
        if (keptFailure_ || keptRaised_)
            return;
        keptFailure_ = std::current_exception();
        kept_ = true;
    }
}

void WorkerThread::raiseKeptNow() {
    std::exception_ptr failure;
    {
        std::lock_guard lock(mutex_);
        failure = std::exchange(keptFailure_, nullptr);
        keptRaised_ = keptRaised_ || failure;
        kept_ = false;
    }
    if (failure)
        std::rethrow_exception(failure);
}

void WorkerThread::run() {
    Execute();
}

void WorkerThread::onFinished() {
    forget(this);
    // A call contained after the worker's last look at it.
    try {
        raiseKeptNow();
    } catch (const std::exception& failure) {
        qWarning("A report of a worker thread failed after its end: %s", failure.what());
    } catch (...) {
        qWarning("A report of a worker thread failed after its end.");
    }
    // The handler must leave the worker alive, as its members are still used below; `deleteLater`
    // frees it only after this call has returned.
    if (OnTerminate)
        OnTerminate(this);
    // The owner may go now: an update still queued or timed must not reach it.
    clearCallback();
    if (FreeOnTerminate)
        deleteLater();
}

void WorkerThread::abandon() {
    assertUiThread();
    clearCallback();
    OnTerminate = nullptr;
    FreeOnTerminate = true;
    requestTerminate();
    // A thread that never started emits no `finished`, so nothing else would free it. The caller
    // must not touch the object afterwards.
    if (!started_)
        delete this;
}

void WorkerThread::shutdownAll(std::chrono::milliseconds timeout) {
    for (WorkerThread* worker : std::vector<WorkerThread*>(running())) {
        worker->requestTerminate();
        worker->clearCallback();
    }
    QElapsedTimer clock;
    clock.start();
    while (!running().empty() && clock.elapsed() < timeout.count()) {
        // Events have to run here: they deliver `onFinished`, which shortens the list, and the
        // calls that a worker in `synchronize` is blocked on.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    // Whatever is left now is still inside a call that cannot be cut short.
    running().clear();
}

size_t WorkerThread::runningCount() {
    return running().size();
}

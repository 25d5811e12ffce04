// The thread stand-in: created suspended, cooperative pause, terminate that wakes sleeps and pauses,
// synchronised calls on the user-interface thread, and the termination handler with its deletion.
#include "ui/kbx_thread/WorkerThread.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <atomic>
#include <stdexcept>

using testsupport::waitUntil;

namespace {

// Runs whatever callable a test hands in as the thread's work, so each test scripts its worker
// with a lambda. The body gets the worker itself, which lets it call checkpoint(), sleepFor() or
// synchronize() from inside the thread.
class TestWorker : public WorkerThread {
public:
    explicit TestWorker(std::function<void(TestWorker&)> body, Priority priority = QThread::NormalPriority)
        : WorkerThread(priority), body(std::move(body)) {}
    // Counts the calls and clears nothing; the shutdown test reads the count to learn whether
    // clearing came before the termination handler.
    void clearCallback() override { ++callbackClears; }

    std::function<void(TestWorker&)> body;
    int callbackClears = 0;

protected:
    void Execute() override { body(*this); }
};

bool onUiThread() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

TEST(WorkerThreadTest, CreatedSuspendedAndFreedAfterItsHandlerOnTheUiThread) {
    std::atomic<int> runs{0};
    QPointer<TestWorker> worker = new TestWorker([&runs](TestWorker&) { ++runs; });
    bool handlerOnUi = false;
    int handled = 0;
    worker->OnTerminate = [&](WorkerThread* w) {
        handlerOnUi = onUiThread();
        ++handled;
        // QPointer turns null once its object is destroyed, so this comparison also proves that
        // the worker still exists while its handler runs.
        EXPECT_EQ(w, worker.data());
    };
    worker->FreeOnTerminate = true;
    // The pause and the event round give a thread that had started by mistake time to run its
    // body; without them runs == 0 would prove little.
    QThread::msleep(30);
    QCoreApplication::processEvents();
    EXPECT_FALSE(worker->isRunning());
    EXPECT_EQ(runs, 0);

    worker->resume();
    EXPECT_EQ(WorkerThread::runningCount(), 1u);
    ASSERT_TRUE(waitUntil([&] { return worker.isNull(); }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(handlerOnUi);
    EXPECT_EQ(WorkerThread::runningCount(), 0u);
}

TEST(WorkerThreadTest, APausedWorkerWaitsAtItsCheckpointUntilResumedOrTerminated) {
    std::atomic<int> steps{0};
    TestWorker worker([&steps](TestWorker& w) {
        while (!w.terminateRequested()) {
            w.checkpoint();
            ++steps;
            QThread::usleep(200);
        }
    });
    worker.resume();
    ASSERT_TRUE(waitUntil([&] { return steps > 5; }));
    worker.suspend();
    EXPECT_TRUE(worker.paused());
    QThread::msleep(20);
    const int atPause = steps;
    QThread::msleep(100);
    // suspend() only asks for the pause: a worker already past checkpoint() still finishes that
    // step. The 20 ms before the count is read let it settle, and one more step is tolerated.
    EXPECT_LE(steps - atPause, 1);

    worker.resume();
    ASSERT_TRUE(waitUntil([&] { return steps > atPause + 5; }));

    // A terminate request wakes a paused worker.
    worker.suspend();
    QThread::msleep(20);
    worker.requestTerminate();
    EXPECT_TRUE(worker.wait(2000));
}

TEST(WorkerThreadTest, ATerminateRequestEndsASleepAtOnce) {
    // Starts as true so that the false expected below can come only from sleepFor() reporting a
    // sleep cut short.
    std::atomic<bool> sleptFully{true};
    std::atomic<qint64> slept{0};
    TestWorker worker([&](TestWorker& w) {
        QElapsedTimer clock;
        clock.start();
        sleptFully = w.sleepFor(10000);
        slept = clock.elapsed();
    });
    worker.resume();
    QThread::msleep(50);
    worker.requestTerminate();
    ASSERT_TRUE(worker.wait(2000));
    EXPECT_FALSE(sleptFully);
    EXPECT_LT(slept, 1000);

    // sleptFully is false from the first half, so true here must come from this sleep running its
    // full 5 ms.
    TestWorker short_([&](TestWorker& w) { sleptFully = w.sleepFor(5); });
    short_.resume();
    ASSERT_TRUE(short_.wait(2000));
    EXPECT_TRUE(sleptFully);
}

TEST(WorkerThreadTest, SynchronisedCallsRunOnTheUiThreadAndCarryTheirExceptionBack) {
    // A plain vector is enough because both pushes are expected on the user-interface thread, and
    // it is read after the worker has ended.
    std::vector<bool> onUi;
    std::string caught;
    TestWorker worker([&](TestWorker& w) {
        w.synchronize([&] { onUi.push_back(onUiThread()); });
        try {
            w.synchronize([] { throw std::runtime_error("refused"); });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        w.post([&] { onUi.push_back(onUiThread()); });
    });
    bool ended = false;
    worker.OnTerminate = [&](WorkerThread*) { ended = true; };
    worker.resume();
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    // The posted call came before the termination handler.
    EXPECT_EQ(onUi, (std::vector<bool>{true, true}));
    EXPECT_EQ(caught, "refused");
}

TEST(WorkerThreadTest, ShutdownAllTerminatesTheRunningWorkersAndClearsTheirCallbacks) {
    auto body = [](TestWorker& w) { w.sleepFor(60000); };
    QPointer<TestWorker> first = new TestWorker(body);
    QPointer<TestWorker> second = new TestWorker(body);
    for (TestWorker* w : {first.data(), second.data()}) {
        w->FreeOnTerminate = true;
        w->resume();
    }
    int firstClears = 0;
    // The count is copied out inside the handler because the worker deletes itself afterwards. A
    // value of 1 means its callback was cleared once, before the handler ran.
    first->OnTerminate = [&](WorkerThread* w) { firstClears = static_cast<TestWorker*>(w)->callbackClears; };
    QElapsedTimer clock;
    clock.start();
    WorkerThread::shutdownAll(std::chrono::seconds(10));
    // The bodies sleep for 60 s and the limit is 10 s, so ending within 2 s shows that the sleeps
    // were interrupted and not waited out.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(WorkerThread::runningCount(), 0u);
    EXPECT_EQ(firstClears, 1);
    // The running count reaches zero before the objects need be gone, so deletion is polled for
    // separately.
    ASSERT_TRUE(waitUntil([&] { return first.isNull() && second.isNull(); }));
}

TEST(WorkerThreadTest, AnAbandonedWorkerEndsWithoutItsHandlerAndIsDeleted) {
    QPointer<TestWorker> never = new TestWorker([](TestWorker&) {});
    never->abandon();
    // A worker that was never resumed is deleted inside abandon() itself, hence no waiting here;
    // the running one below has to end its thread first.
    EXPECT_TRUE(never.isNull());

    QPointer<TestWorker> running = new TestWorker([](TestWorker& w) { w.sleepFor(60000); });
    bool handled = false;
    running->OnTerminate = [&](WorkerThread*) { handled = true; };
    running->resume();
    running->abandon();
    ASSERT_TRUE(waitUntil([&] { return running.isNull(); }));
    EXPECT_FALSE(handled);
}

} // namespace

// A large task (20,000 item types of 5 pieces for a fleet of lorries and containers, the fastest speed
// level) run through the program's progress frame and worker and cancelled with its button once a
// quarter is done, three times over, each cancelled run's solution kept as its page keeps it: the
// process's resident memory with the task loaded, at the cancel, after the first cycle and after the
// third. A cancelled run gives back what it built, so the figures after one and three cycles lie near
// the loaded one.
#include "bench/support/LargeTask.h"
#include "bench/support/OffscreenBenchMain.h"
#include "bench/support/QuietOwner.h"
#include "bench/support/ResidentMemory.h"
#include "engine/task/InitZefa.h"
#include "framework/util/CalendarClock.h"
#include "ui/thr_frame/FrameThr.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using benchsupport::residentMB;
using ZEFA::Ptr;
using ZEFA::KBX::Solution;

// The pages of the runs: each keeps the solution its run hands back.
class KeepingOwner : public benchsupport::QuietOwner {
public:
    KeepingOwner() : QuietOwner("Cancelled run") {}
    void SetResult(Ptr<Solution> s, Ptr<ZEFA::KBX::Report>, int32_t) override {
        kept.push_back(std::move(s));
    }
    std::vector<Ptr<Solution>> kept;
};

// Turns the event loop until the condition holds or `seconds` have passed; false then.
template <class Condition> bool turnUntil(Condition done, int seconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > seconds * 1000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

void BM_CancelledRuns(benchmark::State& state) {
    ZEFA::initZEFA();
    const Ptr<ZEFA::KBX::Objective> task = benchsupport::largeTask(20000, 5, 0);
    KeepingOwner pages;
    double loaded = 0, running = 0, afterOne = 0, afterThree = 0;
    for (auto _ : state) {
        loaded = residentMB();
        for (int cycle = 1; cycle <= 3; ++cycle) {
            pages.state = 0;
            TFrameThr frame(nullptr, &pages);
            frame.show();
            Ptr<Solution> s = task->newSolution("Cancelled run");
            s->startTime = ZEFA::calendarNow();
            s->deadline = s->startTime + 3600;
            frame.Start(std::move(s), nullptr);
            if (!turnUntil([&] { return frame.Status() >= 25; }, 600)) {
                state.SkipWithError("the run did not reach a quarter");
                return;
            }
            running = std::max(running, residentMB());
            frame.btnCancel->click();
            if (!turnUntil([&] { return pages.state == psTerminated && !frame.thread; }, 60)) {
                state.SkipWithError("the cancelled run did not end");
                return;
            }
            if (cycle == 1)
                afterOne = residentMB();
        }
        afterThree = residentMB();
    }
    state.counters["loaded_MB"] = loaded;
    state.counters["at_cancel_MB"] = running;
    state.counters["after_1_MB"] = afterOne;
    state.counters["after_3_MB"] = afterThree;
}
BENCHMARK(BM_CancelledRuns)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}

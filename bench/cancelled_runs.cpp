// A large task (20,000 item types of 5 pieces for a fleet of lorries and containers, the fastest speed
// level) opened in the main window, run with Run and cancelled with its page's Cancel button once a
// quarter is done, ten times over: the process's resident memory, idle, with the task open, after the
// first, the third and the tenth cycle, and its most at a cancel. A cancelled run's page, hidden under
// Restore, keeps nothing of its run and the run gives its memory back, so the figures after one and ten
// cycles lie near each other.
#include "bench/support/LargeTask.h"
#include "bench/support/OffscreenBenchMain.h"
#include "bench/support/ResidentMemory.h"
#include "engine/task/InitZefa.h"
#include "support/ui/RecordingAlerts.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/TAction.h"
#include "ui/sol_frame/FrameSol.h"
#include "ui/thr_frame/FrameThr.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using benchsupport::residentMB;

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

// The resident memory once the events that follow a run's end have been turned.
double idleMB() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return residentMB();
}

void BM_CancelledRuns(benchmark::State& state) {
    ZEFA::initZEFA();
    const int types = static_cast<int>(state.range(0));
    QTemporaryDir home;
    const std::string folder = home.path().toStdString();
    const std::string file = folder + "/large.kbx";
    benchsupport::largeTask(types, 5, 0)->saveFile(file.c_str(), 0, nullptr, 1);
    testsupport::RecordingAlerts alerts;
    alerts.defaultAnswer = answerYes; // the run's questions
    setProgramAlerts(&alerts);
    double loaded = 0, running = 0, afterOne = 0, afterThree = 0, afterTen = 0;
    for (auto _ : state) {
        auto form = std::make_unique<TMainForm>(folder);
        form->FormCreate();
        form->timerInitTimer();
        if (form->OpenFile(file, 0) > 0) {
            state.SkipWithError("the task did not open");
            break;
        }
        loaded = idleMB();
        for (int cycle = 1; cycle <= 10; ++cycle) {
            form->actRun->trigger();
            TFrameSol* frame = form->SolFrameOfPage();
            QPointer<TFrameThr> progress = frame ? frame->frameThr : nullptr;
            if (!progress || !turnUntil([&] { return progress->Status() >= 25; }, 1200)) {
                state.SkipWithError("the run did not reach a quarter");
                break;
            }
            running = std::max(running, residentMB());
            progress->btnCancel->click();
            if (!turnUntil([&] { return frame->State() == psTerminated && !progress->thread; }, 120)) {
                state.SkipWithError("the cancelled run did not end");
                break;
            }
            const double idle = idleMB();
            if (cycle == 1)
                afterOne = idle;
            else if (cycle == 3)
                afterThree = idle;
            afterTen = idle;
        }
        form.reset();
    }
    setProgramAlerts(nullptr);
    state.counters["loaded_MB"] = loaded;
    state.counters["at_cancel_MB"] = running;
    state.counters["after_1_MB"] = afterOne;
    state.counters["after_3_MB"] = afterThree;
    state.counters["after_10_MB"] = afterTen;
}
BENCHMARK(BM_CancelledRuns)->Arg(20000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}

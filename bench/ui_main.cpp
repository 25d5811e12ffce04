// The main window at the size of a big task (1,000 item types, 10,000 items, 50 vehicles, 5 pallet
// types), offscreen: (1) start-up to the filled default task, the task being the default part files;
// (2) Open of the task file, and the refill of the four tables alone; (3) Save (the tables stored, then
// written); (4) the undo and the redo of a task restore, each refilling the four tables.
#include "bench/support/FileTask.h"
#include "bench/support/OffscreenBenchMain.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/TAction.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using ZEFA::Ptr;
using ZEFA::KBX::Objective;

template <class F> double secondsOf(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A program folder whose default part files are the big task, and the same task as a whole file.
struct Fixture {
    Fixture() {
        const Ptr<Objective> task = benchsupport::fileTask();
        task->saveDefaults(folder.c_str(), 0);
        task->saveFile(file.c_str(), 0, nullptr, 1);
    }
    std::unique_ptr<TMainForm> started() const {
        auto form = std::make_unique<TMainForm>(folder);
        form->FormCreate();
        form->timerInitTimer();
        return form;
    }

    QTemporaryDir home;
    std::string folder = home.path().toStdString();
    std::string file = folder + "/task.kbx";
};

const Fixture& fixture() {
    static const Fixture made;
    return made;
}

void startUp(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        auto form = f.started();
        state.PauseTiming();
        state.counters["items"] = static_cast<double>(form->objective->items()->size());
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(startUp)->Unit(benchmark::kMillisecond)->Iterations(3);

void openFile(benchmark::State& state) {
    const Fixture& f = fixture();
    auto form = f.started();
    double open = 0, load = 0;
    int code = 0;
    for (auto _ : state) {
        open += secondsOf([&] { code = form->OpenFile(f.file, 0); });
        load += secondsOf([&] { form->LoadGrids(); });
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = 1000.0 * open / n;
    state.counters["load_grids_ms"] = 1000.0 * load / n;
    state.counters["code"] = code;
}
BENCHMARK(openFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void storeAndSave(benchmark::State& state) {
    const Fixture& f = fixture();
    auto form = f.started();
    form->fileName = f.folder + "/saved.kbx";
    for (auto _ : state) {
        form->SetModified(1);
        form->actSaveExecute(form->actSave);
    }
    state.counters["saved"] = form->modified == 0 ? 1 : 0;
}
BENCHMARK(storeAndSave)->Unit(benchmark::kMillisecond)->Iterations(3);

void restoreUndo(benchmark::State& state) {
    const Fixture& f = fixture();
    auto form = f.started();
    // The restored task is the small one of a new objective; the undo brings the big one back.
    Ptr<Objective> small(new Objective);
    small->resetAlgorithm();
    form->RestoreTaskFrom(small->newSolution("small"), "small");
    double undo = 0, redo = 0;
    for (auto _ : state) {
        undo += secondsOf([&] { form->undoManager().undo(1); });
        state.counters["items"] = static_cast<double>(form->objective->items()->size());
        redo += secondsOf([&] { form->undoManager().redo(1); });
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["undo_ms"] = 1000.0 * undo / n;
    state.counters["redo_ms"] = 1000.0 * redo / n;
}
BENCHMARK(restoreUndo)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Neither the user's default part files nor the user's settings take part.
    QTemporaryDir dataHome;
    setenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit().constData(), 1);
    return runOffscreenBenchmarks(argc, argv);
}

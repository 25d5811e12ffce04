// Task files of the task container: a ".kbx" whole task of 1,000 item types, 10,000 items, 50 vehicles and
// 5 pallet types loaded whole, loaded for its items only, saved, and checked before a run, each against
// the raw libxml2 parse of the same file; the ratios are reported as counters of one run.
#include "bench/support/FileTask.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <libxml/parser.h>
#include <unistd.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

template <class F> double secondsOf(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void taskFiles(benchmark::State& state) {
    const Ptr<Objective> task = benchsupport::fileTask();
    char folder[] = "/tmp/quobel-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string file = std::string(folder) + "/task.kbx";
    const std::string saved = std::string(folder) + "/saved.kbx";
    task->saveFile(file.c_str(), 0, nullptr, 1);
    double raw = 0, load = 0, loadItems = 0, save = 0, check = 0;
    int8_t loaded = 0, itemsLoaded = 0;
    for (auto _ : state) {
        raw += secondsOf([&] {
            xmlDoc* doc = xmlReadFile(file.c_str(), nullptr, 0);
            benchmark::DoNotOptimize(doc);
            xmlFreeDoc(doc);
        });
        load += secondsOf([&] {
            Ptr<Objective> o(new Objective);
            loaded = o->loadFile(file.c_str(), 0);
        });
        loadItems += secondsOf([&] {
            Ptr<Objective> o(new Objective);
            itemsLoaded = o->loadFile(file.c_str(), 4);
        });
        save += secondsOf([&] { task->saveFile(saved.c_str(), 0, nullptr, 1); });
        check += secondsOf([&] {
                     for (int i = 0; i < 100; ++i)
                         benchmark::DoNotOptimize(task->checkTask(nullptr, nullptr, nullptr));
                 }) /
                 100;
    }
    state.counters["load_ratio"] = load / raw;
    state.counters["load_items_ratio"] = loadItems / raw;
    state.counters["save_ratio"] = save / raw;
    state.counters["check_percent"] = 100.0 * check / raw;
    state.counters["raw_ms"] = 1000.0 * raw / static_cast<double>(state.iterations());
    state.counters["results_ok"] = loaded == 0 && itemsLoaded == -4 ? 1 : 0;
    std::remove(file.c_str());
    std::remove(saved.c_str());
    rmdir(folder);
}
BENCHMARK(taskFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

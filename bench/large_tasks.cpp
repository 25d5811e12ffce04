// Generated tasks of 1,000, 3,000 and 10,000 pieces (50 item types) for lorries and containers, planned
// through the whole chain at the fastest speed level: time, loaded pieces, vehicles and peak memory.
// Smaller tasks of 20 item types at the slower speed levels, where the block search dominates: time,
// loaded pieces and the plan's fingerprint, which must not change when the search gets faster.
// A task of 870 pieces at the slowest speed level under a small memory budget: the peak against it.
// A task file named by QUOBEL_BENCH_TASK planned whole at a given speed level.
#include "bench/support/LargeTask.h"
#include "bench/support/ResidentMemory.h"
#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/boxes/IPackedSet.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/task/InitZefa.h"
#include "framework/util/MemoryBudget.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace ZEFA;
using namespace ZEFA::KBX;
using benchsupport::peakResidentMB;
using benchsupport::resetPeakResident;

namespace {

// The number of loaded pieces and a fingerprint of where each stands, so that runs can be compared.
struct Loaded {
    long pieces = 0;
    uint32_t fingerprint = 2166136261u;
};

Loaded loadedPieces(const Ptr<Solution>& s) {
    Loaded out;
    auto mix = [&](int64_t v) {
        for (int k = 0; k < 8; ++k, v >>= 8)
            out.fingerprint = (out.fingerprint ^ static_cast<uint32_t>(v & 0xFF)) * 16777619u;
    };
    for (const Ptr<PackResultElement>& element : *s)
        for (uint32_t k = 0; element; ++k) {
            Ptr<IPackedSet> set = element->packedSet(k);
            if (!set)
                break;
            for (const Ptr<IBoxPos3d>& pos : *set)
                for (const Ptr<IBoxPos>& leaf : pos ? pos->leaves() : BoxPosList()) {
                    ++out.pieces;
                    for (uint16_t a = 0; a < 3; ++a) {
                        mix(leaf->nearCoord(a));
                        mix(leaf->farCoord(a));
                    }
                }
        }
    return out;
}

// Plans the task once a round with a deadline `seconds` away: the last round's pieces and vehicles.
Loaded planRounds(benchmark::State& state, const Ptr<Objective>& o, int32_t seconds,
                  long* vehicles = nullptr) {
    Loaded loaded;
    for (auto _ : state) {
        Ptr<Solution> s = o->newSolution("large");
        if (!s->limitTime(seconds)) {
            state.SkipWithError(("a time limit of " + std::to_string(seconds) + " s cannot be held").c_str());
            break;
        }
        s->run();
        loaded = loadedPieces(s);
        if (vehicles)
            *vehicles = static_cast<long>(s->size());
        if (s->status() >= solFailed)
            state.SkipWithError(("status " + std::to_string(s->status())).c_str());
    }
    return loaded;
}

void LargeTask(benchmark::State& state) {
    initZEFA();
    const uint32_t pieces = static_cast<uint32_t>(state.range(0));
    const Ptr<Objective> o = benchsupport::largeTask(50, pieces / 50, 0);
    long vehicles = 0;
    resetPeakResident();
    const Loaded loaded = planRounds(state, o, 3600, &vehicles);
    state.counters["pieces"] = pieces;
    state.counters["loaded"] = static_cast<double>(loaded.pieces);
    state.counters["plan"] = static_cast<double>(loaded.fingerprint);
    state.counters["vehicles"] = static_cast<double>(vehicles);
    state.counters["peak_MB"] = peakResidentMB();
    state.SetLabel("plan " + std::to_string(loaded.fingerprint));
}
BENCHMARK(LargeTask)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// 20 item types of range(0) pieces each at speed level range(1). The deadline is a day away, so that no
// search stops at half the time to it and the plan does not depend on the clock.
void LargeTaskSpeed(benchmark::State& state) {
    initZEFA();
    const uint32_t each = static_cast<uint32_t>(state.range(0));
    const Ptr<Objective> o = benchsupport::largeTask(20, each, static_cast<int8_t>(state.range(1)));
    const Loaded loaded = planRounds(state, o, 86400);
    state.counters["pieces"] = 20.0 * each;
    state.counters["speed"] = static_cast<double>(state.range(1));
    state.counters["loaded"] = static_cast<double>(loaded.pieces);
    state.counters["plan"] = static_cast<double>(loaded.fingerprint);
    // The counters print rounded; the label gives the fingerprint whole.
    state.SetLabel("plan " + std::to_string(loaded.fingerprint));
}
BENCHMARK(LargeTaskSpeed)
    ->ArgNames({"each", "speed"})
    ->Args({35, 0})
    ->Args({35, 1})
    ->Args({7, 2})
    ->Args({7, 3})
    ->Args({35, 2})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The task file named by the environment's QUOBEL_BENCH_TASK planned whole at speed level range(0), with
// the deadline an hour away as a run from the window has it: time, loaded pieces and the plan's
// fingerprint; QUOBEL_BENCH_ORDERS=off plans it with orders off. Skipped when no file is named.
void TaskFile(benchmark::State& state) {
    const char* file = std::getenv("QUOBEL_BENCH_TASK");
    if (!file || !*file) {
        state.SkipWithError("QUOBEL_BENCH_TASK names no task file");
        return;
    }
    initZEFA();
    const Ptr<Objective> o(new Objective);
    if (o->loadXml(file, dataWhole) != streamOk) {
        state.SkipWithError((std::string("cannot read ") + file).c_str());
        return;
    }
    o->setSpeed(static_cast<int8_t>(state.range(0)));
    // The orders switch is the algorithm's parameter 3.
    if (const char* orders = std::getenv("QUOBEL_BENCH_ORDERS");
        orders && std::string(orders) == "off" && o->alg)
        o->alg->setParam(3, false, 0);
    const Loaded loaded = planRounds(state, o, 3600);
    state.counters["speed"] = static_cast<double>(state.range(0));
    state.counters["loaded"] = static_cast<double>(loaded.pieces);
    state.SetLabel("plan " + std::to_string(loaded.fingerprint));
}
BENCHMARK(TaskFile)
    ->ArgName("speed")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// 30 item types of 29 pieces at the slowest speed level, whose block search has no limit of its own,
// under a memory budget of range(0) MB: the search stops there, and the process's peak stays within it.
void LargeTaskFullInBudget(benchmark::State& state) {
    initZEFA();
    const uint64_t budget = static_cast<uint64_t>(state.range(0)) << 20;
    setMemoryBudgetBytes(budget);
    const Ptr<Objective> o = benchsupport::largeTask(30, 29, 3);
    resetPeakResident();
    const Loaded loaded = planRounds(state, o, 86400);
    setMemoryBudgetBytes(0);
    state.counters["pieces"] = 870;
    state.counters["loaded"] = static_cast<double>(loaded.pieces);
    state.counters["budget_MB"] = static_cast<double>(state.range(0));
    state.counters["peak_MB"] = peakResidentMB();
}
BENCHMARK(LargeTaskFullInBudget)->Arg(512)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

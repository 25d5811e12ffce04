// Whole plans of the generated scenarios (several vehicles, limited and unlimited pallet stocks,
// pallets only, item groups, orders, axle limits, principles 0, 2 and 256) and of the task of a new
// user's first day, planned and then packed into again by Run Add Pack through the program's
// calculation with the shipped algorithm: loaded pieces and volume of each plan, the pallets in the
// vehicles, and the faults the audit of each plan finds (none in a sound plan).
#include "engine/task/InitZefa.h"
#include "support/PlanScenarios.h"

#include <benchmark/benchmark.h>

using namespace testsupport;

namespace {

void report(benchmark::State& state, const ScenarioRun& run) {
    state.counters["pieces"] = run.plan.givenPieces;
    state.counters["loaded"] = run.plan.loadedPieces;
    state.counters["volume_m3"] = run.plan.loadedVolume / 1e9;
    state.counters["pallets"] = run.plan.palletsInVehicles;
    state.counters["add_pieces"] = run.added.givenPieces;
    state.counters["add_loaded"] = run.added.loadedPieces;
    state.counters["add_volume_m3"] = run.added.loadedVolume / 1e9;
    state.counters["faults"] = static_cast<double>(run.plan.faults.size() + run.added.faults.size());
}

void Scenario(benchmark::State& state) {
    ZEFA::initZEFA();
    const PlanScenario& scenario = planScenarios().at(static_cast<size_t>(state.range(0)));
    ScenarioRun run;
    for (auto _ : state)
        run = runScenario(scenario, QUOBEL_DEFAULT_ALG_FILE);
    report(state, run);
    state.SetLabel(planScenarioName(scenario));
}
BENCHMARK(Scenario)->DenseRange(0, 11)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The reported task with its ten pallets, orders on (1) and off (0); Run Add Pack adds small and heavy
// cartons.
void ReportedTask(benchmark::State& state) {
    ZEFA::initZEFA();
    const bool orders = state.range(0) != 0;
    ScenarioRun run;
    for (auto _ : state)
        run = runReported(QUOBEL_DEFAULT_ALG_FILE, orders, 10);
    report(state, run);
}
BENCHMARK(ReportedTask)
    ->ArgName("orders")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

// Whole plans of the generated scenarios (several vehicles, limited and unlimited pallet stocks,
// pallets only, item groups, orders, axle limits, principles 0, 2 and 256) and of the task of a new
// user's first day, planned and then packed into again by Run Add Pack through the program's
// calculation with the shipped algorithm: loaded pieces and volume of each plan, the pallets in the
// vehicles, and the faults the audit of each plan finds (none in a sound plan). A sweep of 400 further
// seeds counts the plans that leave pieces a Run Add Pack of their rest loads, and those pieces; another
// counts the boxes standing on loaded pallets and those resting on less than half their base; a sweep
// of generated tasks with load limits and fragile pieces counts what the audit finds of them in each
// fleet and under each packing principle, and a sweep of the same tasks at every speed level, floor-only
// and round pieces mixed in or not, counts the plans with each kind of fault per fleet, principle and
// speed level; a sweep of the rows principles with round pieces counts them per speed level, one of
// low pallets that stack, round pieces in their loads, counts them per fleet with the pallets standing on
// loads that hold round pieces lying, and a sweep of such tasks under the overfall allowance counts them
// per allowance; sweeps of vehicles with axle limits taking loose pieces only, of vehicles with odd axles
// and of task files count them per speed level. Each sweep counts too the plans whose floor audit finds a
// place on a used vehicle's floor for a piece of the rest. QUOBEL_SWEEP_SETTINGS sets further algorithm
// settings on every swept plan, and QUOBEL_SWEEP_LIST lists a hash of each plan's places too, to tell
// two builds' plans apart.
#include "bench/support/ForkedSweep.h"
#include "engine/task/InitZefa.h"
#include "support/PlanScenarios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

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
    // The short places apart.
    state.counters["faults"] =
        static_cast<double>(run.plan.faults.size() - run.floor.size() + run.rest.faults.size() +
                            run.added.faults.size() - shortFaults(run.added).size());
    state.counters["short_places"] = static_cast<double>(run.floor.size());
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

// The first-day task with its ten pallets, orders on (1) and off (0); Run Add Pack adds small and heavy
// cartons.
void FirstDayTask(benchmark::State& state) {
    ZEFA::initZEFA();
    const bool orders = state.range(0) != 0;
    ScenarioRun run;
    for (auto _ : state)
        run = runFirstDay(QUOBEL_DEFAULT_ALG_FILE, orders, 10);
    report(state, run);
}
BENCHMARK(FirstDayTask)
    ->ArgName("orders")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Whether a fault of the plan (its floor audit's among them) or of the audit of its rest names the kind
// ("axles:", "fleet:", "short:").
bool holdsFault(const ScenarioRun& run, const char* kind) {
    for (const std::vector<std::string>* faults : {&run.plan.faults, &run.rest.faults})
        for (const std::string& fault : *faults)
            if (fault.find(kind) != std::string::npos)
                return true;
    return false;
}

// Seeds 1001 to 1400 of the generator, each planned and its rest audited: the tasks whose plan leaves
// pieces that Run Add Pack of the rest loads, those pieces, how many of those tasks hold a group of
// whole sets whose members carry different orders, the tasks with axle or fleet faults, and those whose
// floor audit finds a place for a piece of the rest.
void Sweep(benchmark::State& state) {
    ZEFA::initZEFA();
    double tasks = 0, pieces = 0, mixed = 0, axles = 0, fleet = 0, floor = 0;
    for (auto _ : state)
        for (uint32_t seed = 1001; seed <= 1400; ++seed) {
            const ScenarioRun run = plannedScenario(sweepScenario(seed), QUOBEL_DEFAULT_ALG_FILE);
            if (run.rest.loadable != 0) {
                ++tasks;
                pieces += run.rest.loadable;
                mixed += run.mixedOrderGroup ? 1 : 0;
            }
            axles += holdsFault(run, "axles:") ? 1 : 0;
            fleet += holdsFault(run, "fleet:") ? 1 : 0;
            floor += run.floor.empty() ? 0 : 1;
        }
    state.counters["tasks_left"] = tasks;
    state.counters["pieces_left"] = pieces;
    state.counters["of_them_mixed"] = mixed;
    state.counters["axle_faults"] = axles;
    state.counters["fleet_faults"] = fleet;
    state.counters["short_plans"] = floor;
}
BENCHMARK(Sweep)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The kg a fault of a piece pressed beyond its load limit names, and the kg of that limit.
bool pressedBeyond(const std::string& fault, double& kg, double& limit) {
    const size_t at = fault.find("pressed ");
    return at != std::string::npos &&
           std::sscanf(fault.c_str() + at, "pressed %lf kg of %lf", &kg, &limit) == 2;
}

// The boxes in the plan's vehicles that stand on the top of a loaded pallet, and those of them that rest
// on less than half their base, as the judge sees a loaded pallet's top (its load's highest pieces).
void countPalletTops(const Solution& s, double& boxes, double& unsupported) {
    for (const Ptr<PackResultElement>& e : s) {
        if (!e || e->isPallet() || !e->packManager())
            continue;
        const std::vector<JudgedBox> judged = judgedBoxes(*e->packManager());
        for (const JudgedBox& b : judged) {
            bool onPallet = false;
            double carried = 0.0;
            for (const JudgedBox& u : judged) {
                carried += restingArea(b, u);
                onPallet = onPallet || (u.pallet && u.hi[2] == b.lo[2] && u.lo[0] < b.hi[0] &&
                                        b.lo[0] < u.hi[0] && u.lo[1] < b.hi[1] && b.lo[1] < u.hi[1]);
            }
            if (!onPallet)
                continue;
            ++boxes;
            unsupported += 2.0 * carried < baseFaceArea(b) ? 1 : 0;
        }
    }
}

// Seeds 3001 to 3400 of the generator, each planned and its rest audited: the boxes standing on loaded
// pallets, those resting on less than half their base, the plans whose audit finds a box resting on
// less than half its base, and those whose floor audit finds a place for a piece of the rest.
void PalletTopSweep(benchmark::State& state) {
    ZEFA::initZEFA();
    double boxes = 0, unsupported = 0, plans = 0, floor = 0;
    for (auto _ : state)
        for (uint32_t seed = 3001; seed <= 3400; ++seed) {
            Ptr<Solution> plan;
            const ScenarioRun run = plannedScenario(sweepScenario(seed), QUOBEL_DEFAULT_ALG_FILE, &plan);
            countPalletTops(*plan, boxes, unsupported);
            plans += holdsFault(run, "resting on") ? 1 : 0;
            floor += run.floor.empty() ? 0 : 1;
        }
    state.counters["on_pallets"] = boxes;
    state.counters["unsupported"] = unsupported;
    state.counters["plans_unsupported"] = plans;
    state.counters["short_plans"] = floor;
}
BENCHMARK(PalletTopSweep)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The kinds of fault the speed sweep counts, by the start of the audit's words: pieces pressed beyond
// their load limits, boxes on less than half their base, on a piece that carries nothing, floor-only
// pieces off the floor, axles, boxes outside, overlapping or the wrong way up, a failed run or result
// check, a plan that leaves what a Run Add Pack of its rest loads, anything else, a load over its
// payload, and a plan whose floor audit finds a place for a piece of its rest (its faults lead with their
// kind).
constexpr std::array<const char*, 11> faultKinds = {"pressed", "footing",  "fragile", "floor",
                                                    "axles",   "geometry", "check",   "incomplete",
                                                    "other",   "payload",  "short"};
constexpr size_t kindCount = faultKinds.size();
constexpr size_t shortKind = kindCount - 1;

size_t faultKind(const std::string& fault) {
    const auto holds = [&](const char* words) { return fault.find(words) != std::string::npos; };
    if (fault.rfind("short: ", 0) == 0)
        return shortKind;
    if (holds("payload: "))
        return 9;
    if (holds("pressed "))
        return 0;
    if (holds("resting on"))
        return 1;
    if (holds("on a fragile item"))
        return 2;
    if (holds("floor-only"))
        return 3;
    if (holds("axles:"))
        return 4;
    if (holds("outside:") || holds("overlap:") || holds("forbidden way up:"))
        return 5;
    if (holds("status ") || holds("the result check fails"))
        return 6;
    if (holds("incomplete:"))
        return 7;
    return 8;
}

// A plan of the speed sweep: whether it has a fault of each kind, the pieces given and loaded, the
// worst piece pressed beyond its limit (kg pressed, kg of limit), and the seconds the plan and the audits
// of its rest and its floor took.
using SweptPlan = std::array<double, kindCount + 5>;

// The figures of the run named so, planned and audited within the seconds.
SweptPlan sweptRun(const ScenarioRun& run, const std::string& name, double seconds) {
    SweptPlan figures{};
    figures[kindCount + 4] = seconds;
    figures[kindCount] = run.plan.givenPieces;
    figures[kindCount + 1] = run.plan.loadedPieces;
    const bool list = std::getenv("QUOBEL_SWEEP_LIST") != nullptr;
    if (list && seconds > 30.0)
        std::fprintf(stderr, "%s: %.0f s\n", name.c_str(), seconds);
    if (list)
        std::fprintf(stderr, "%s: loaded %u of %u pieces, %.1f kg, axle %.1f\n", name.c_str(),
                     run.plan.loadedPieces, run.plan.givenPieces, run.plan.loadedMass, run.plan.lowestAxle);
    for (const std::vector<std::string>* faults : {&run.plan.faults, &run.rest.faults})
        for (const std::string& fault : *faults) {
            figures[faultKind(fault)] = 1;
            double kg = 0, limit = 0;
            if (pressedBeyond(fault, kg, limit) &&
                kg - limit > figures[kindCount + 2] - figures[kindCount + 3]) {
                figures[kindCount + 2] = kg;
                figures[kindCount + 3] = limit;
            }
            if (list)
                std::fprintf(stderr, "%s: %s\n", name.c_str(), fault.substr(0, 300).c_str());
        }
    return figures;
}

// The seconds since `start`.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The settings QUOBEL_SWEEP_SETTINGS gives each plan after its own, "index:on:value" parted by commas.
const std::vector<AlgSetting>& sweepSettings() {
    static const std::vector<AlgSetting> settings = [] {
        std::vector<AlgSetting> read;
        const char* text = std::getenv("QUOBEL_SWEEP_SETTINGS");
        for (const char* at = text; at && *at;) {
            int index = 0, on = 0;
            unsigned value = 0, used = 0;
            if (std::sscanf(at, "%d:%d:%u%n", &index, &on, &value, &used) != 3)
                break;
            read.push_back({static_cast<int8_t>(index), on != 0, value});
            at += used;
            at += *at == ',' ? 1 : 0;
        }
        return read;
    }();
    return settings;
}

// Mixes the boxes into the hash: their items, places and loads.
void hashBoxes(const std::vector<JudgedBox>& boxes, uint64_t& hash) {
    const auto mix = [&](uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
    for (const JudgedBox& b : boxes) {
        for (const char c : b.item)
            mix(static_cast<unsigned char>(c));
        for (size_t a = 0; a < 3; ++a) {
            mix(static_cast<uint64_t>(b.lo[a]));
            mix(static_cast<uint64_t>(b.hi[a]));
        }
        hashBoxes(b.load, hash);
    }
}

// A hash of where the plan puts every box, to tell plans apart.
uint64_t planHash(const Solution& s) {
    uint64_t hash = 14695981039346656037ull;
    for (const Ptr<PackResultElement>& e : s)
        if (e && e->packManager()) {
            hash = (hash ^ e->quantity()) * 1099511628211ull;
            hashBoxes(judgedBoxes(*e->packManager()), hash);
        }
    return hash;
}

// Lists the plan's hash by its name when QUOBEL_SWEEP_LIST is set.
void listHash(const std::string& name, const Ptr<Solution>& plan) {
    if (std::getenv("QUOBEL_SWEEP_LIST") && plan)
        std::fprintf(stderr, "%s: plan %016llx\n", name.c_str(),
                     static_cast<unsigned long long>(planHash(*plan)));
}

SweptPlan sweptPlan(const PlanScenario& given, Ptr<Solution>* kept = nullptr) {
    PlanScenario scenario = given;
    scenario.settings.insert(scenario.settings.end(), sweepSettings().begin(), sweepSettings().end());
    const auto start = std::chrono::steady_clock::now();
    Ptr<Solution> plan;
    const ScenarioRun run = plannedScenario(scenario, QUOBEL_DEFAULT_ALG_FILE, &plan);
    listHash(planScenarioName(scenario), plan);
    if (kept)
        *kept = plan;
    return sweptRun(run, planScenarioName(scenario), secondsSince(start));
}

// The positive number the environment variable gives, else `fallback`.
uint32_t sweepSetting(const char* name, uint32_t fallback) {
    const char* text = std::getenv(name);
    return text && std::atoi(text) > 0 ? static_cast<uint32_t>(std::atoi(text)) : fallback;
}

// The tally of swept plans: the plans with a fault in all, those with a fault other than a short floor,
// and those with a fault under each packing principle, the plans with each kind of fault, the worst piece
// pressed beyond its limit (kg pressed on a limit of kg), the pieces given and loaded, the plans the sweep
// lost and the seconds of the slowest plan with the audits of its rest and its floor.
constexpr std::array<uint16_t, 7> sweptPrinciples = {0, 1, 2, 3, 256, 257, 258};

struct SweepTally {
    std::array<double, sweptPrinciples.size()> faultyBy{};
    std::array<double, kindCount> kinds{};
    double faulty = 0, notShort = 0, given = 0, loaded = 0, worstPressed = 0, worstLimit = 0, missing = 0,
           slowest = 0;

    void add(const std::optional<SweptPlan>& swept, uint16_t principle) {
        if (!swept) {
            ++missing;
            return;
        }
        const SweptPlan& plan = *swept;
        bool any = false, other = false;
        for (size_t k = 0; k < kindCount; ++k) {
            kinds[k] += plan[k];
            any = any || plan[k] != 0;
            other = other || (k != shortKind && plan[k] != 0);
        }
        faulty += any ? 1 : 0;
        notShort += other ? 1 : 0;
        const auto at = std::find(sweptPrinciples.begin(), sweptPrinciples.end(), principle);
        if (at != sweptPrinciples.end())
            faultyBy[static_cast<size_t>(at - sweptPrinciples.begin())] += any ? 1 : 0;
        given += plan[kindCount];
        loaded += plan[kindCount + 1];
        slowest = std::max(slowest, plan[kindCount + 4]);
        if (plan[kindCount + 2] - plan[kindCount + 3] > worstPressed - worstLimit) {
            worstPressed = plan[kindCount + 2];
            worstLimit = plan[kindCount + 3];
        }
    }
    void report(benchmark::State& state, const std::vector<uint16_t>& principles) const {
        state.counters["faulty_plans"] = faulty;
        state.counters["faulty_not_short"] = notShort;
        for (const uint16_t principle : principles) {
            const auto at = std::find(sweptPrinciples.begin(), sweptPrinciples.end(), principle);
            state.counters["p" + std::to_string(principle)] =
                faultyBy[static_cast<size_t>(at - sweptPrinciples.begin())];
        }
        for (size_t k = 0; k < kindCount; ++k)
            state.counters[faultKinds[k]] = kinds[k];
        state.counters["worst_kg"] = worstPressed;
        state.counters["worst_of_kg"] = worstLimit;
        state.counters["given"] = given;
        state.counters["loaded"] = loaded;
        state.counters["missing"] = missing;
        state.counters["slowest_s"] = slowest;
    }
};

// Seeds 2001 to 2060 of the generator with load limits and fragile pieces mixed in, in the fleet (0 the
// lorry and containers, 1 the covered wagon under its roof, 2 the wagon without it) under the packing
// principle, each planned and its rest audited, tallied as the speed sweep's plans.
void LimitsSweep(benchmark::State& state) {
    ZEFA::initZEFA();
    const auto fleet = static_cast<PlanScenario::Fleet>(state.range(0));
    const auto principle = static_cast<uint16_t>(state.range(1));
    SweepTally tally;
    for (auto _ : state)
        for (uint32_t seed = 2001; seed <= 2060; ++seed)
            tally.add(sweptPlan(limitScenario(seed, fleet, principle)), principle);
    tally.report(state, {principle});
}
BENCHMARK(LimitsSweep)
    ->ArgNames({"fleet", "principle"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 256, 257, 258}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Seeds 7001 to 7140 of the generator with load limits and fragile pieces (and floor-only pieces where
// `floor` is 1, round pieces where `round` is 1) in the fleet at the speed level, the packing principles 0,
// 1, 2, 3, 256, 257 and 258 taken in turn (20 seeds each), each planned and its rest audited, spread over
// processes (QUOBEL_SWEEP_PROCESSES, 6 by default), tallied as above (at level 2 a few plans take many
// minutes). QUOBEL_SWEEP_LIST lists each fault and each plan of more than 30 s.
void SpeedSweep(benchmark::State& state) {
    ZEFA::initZEFA();
    const auto fleet = static_cast<PlanScenario::Fleet>(state.range(0));
    const auto speed = static_cast<uint32_t>(state.range(1));
    const bool floor = state.range(2) != 0;
    const bool round = state.range(3) != 0;
    constexpr uint32_t firstSeed = 7001, seeds = 140;
    SweepTally tally;
    for (auto _ : state) {
        const auto plans = benchsupport::forkedSweep<std::tuple_size_v<SweptPlan>>(
            seeds, benchsupport::sweepProcesses(), [&](size_t job) {
                const uint32_t seed = firstSeed + static_cast<uint32_t>(job);
                PlanScenario scenario =
                    speedScenario(seed, fleet, sweptPrinciples[job % sweptPrinciples.size()], speed);
                scenario.floorOnly = floor;
                scenario.round = round;
                return sweptPlan(scenario);
            });
        for (size_t job = 0; job < plans.size(); ++job)
            tally.add(plans[job], sweptPrinciples[job % sweptPrinciples.size()]);
    }
    tally.report(state, {sweptPrinciples.begin(), sweptPrinciples.end()});
}
BENCHMARK(SpeedSweep)
    ->ArgNames({"fleet", "speed", "floor", "round"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}, {0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The plans of the jobs' scenarios swept over processes, each planned and its rest audited, tallied under
// its packing principle; the two figures `more` gives of each plan, summed.
template <class ScenarioOf, class More>
std::pair<double, double> sweepWithFigures(size_t jobs, SweepTally& tally, ScenarioOf scenarioOf, More more) {
    constexpr size_t kinds = std::tuple_size_v<SweptPlan>;
    const auto plans =
        benchsupport::forkedSweep<kinds + 2>(jobs, benchsupport::sweepProcesses(), [&](size_t job) {
            Ptr<Solution> plan;
            const SweptPlan swept = sweptPlan(scenarioOf(job), &plan);
            std::array<double, kinds + 2> figures{};
            std::copy(swept.begin(), swept.end(), figures.begin());
            if (plan)
                std::tie(figures[kinds], figures[kinds + 1]) = more(*plan);
            return figures;
        });
    std::pair<double, double> sums{0.0, 0.0};
    for (size_t job = 0; job < plans.size(); ++job) {
        std::optional<SweptPlan> swept;
        if (plans[job]) {
            swept.emplace();
            std::copy_n(plans[job]->begin(), kinds, swept->begin());
            sums.first += (*plans[job])[kinds];
            sums.second += (*plans[job])[kinds + 1];
        }
        tally.add(swept, scenarioOf(job).principle);
    }
    return sums;
}

// QUOBEL_SWEEP_SEEDS seeds (140 by default) of the generator from QUOBEL_SWEEP_FIRST (8001 by default)
// with load limits, fragile, floor-only and round pieces, and where `low` is 1 low pallets that stack (half
// pallets among them), in the fleet, the packing principles 0, 1, 2, 3, 256, 257 and 258 taken in turn,
// each planned and its rest audited, spread over processes (QUOBEL_SWEEP_PROCESSES), tallied as the speed
// sweep's plans; with the pallets standing on loaded pallets whose load holds a round piece lying, and
// those of them over such a piece at that load's top.
void PalletStackSweep(benchmark::State& state) {
    ZEFA::initZEFA();
    const auto fleet = static_cast<PlanScenario::Fleet>(state.range(0));
    const bool low = state.range(1) != 0;
    const uint32_t firstSeed = sweepSetting("QUOBEL_SWEEP_FIRST", 8001);
    const uint32_t seeds = sweepSetting("QUOBEL_SWEEP_SEEDS", 140);
    SweepTally tally;
    double pallets = 0, overLying = 0;
    for (auto _ : state) {
        const auto scenarioOf = [&](size_t job) {
            PlanScenario scenario = roundScenario(firstSeed + static_cast<uint32_t>(job), fleet,
                                                  sweptPrinciples[job % sweptPrinciples.size()], 0);
            scenario.stackedPallets = low;
            return scenario;
        };
        std::tie(pallets, overLying) = sweepWithFigures(seeds, tally, scenarioOf, [](const Solution& plan) {
            const PalletsOnPallets stacked = palletsOnPallets(plan);
            return std::pair<double, double>(stacked.onRoundLoads, stacked.overLying);
        });
    }
    tally.report(state, {sweptPrinciples.begin(), sweptPrinciples.end()});
    state.counters["on_round_loads"] = pallets;
    state.counters["over_lying"] = overLying;
}
BENCHMARK(PalletStackSweep)
    ->ArgNames({"fleet", "low"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The rows principles 256, 257 and 258 over QUOBEL_SWEEP_SEEDS seeds (200 by default) of the generator
// from QUOBEL_SWEEP_FIRST (0 by default) with load limits and round pieces, each seed in every fleet with
// and without floor-only pieces, at the speed level: each planned and its rest audited, tallied as the
// speed sweep is.
void RowsSweep(benchmark::State& state) {
    ZEFA::initZEFA();
    const auto speed = static_cast<uint32_t>(state.range(0));
    const uint32_t seeds = sweepSetting("QUOBEL_SWEEP_SEEDS", 200);
    const uint32_t first = sweepSetting("QUOBEL_SWEEP_FIRST", 0);
    constexpr std::array<uint16_t, 3> principles = {256, 257, 258};
    constexpr size_t variants = principles.size() * 3 * 2;
    const auto scenarioOf = [&](size_t job) {
        const size_t variant = job % variants;
        PlanScenario s = sweepScenario(first + static_cast<uint32_t>(job / variants));
        s.limits = true;
        s.round = true;
        s.principle = principles[variant % principles.size()];
        s.fleet = static_cast<PlanScenario::Fleet>(variant / principles.size() % 3);
        s.palletsOnly = s.palletsOnly && s.fleet == PlanScenario::lorries;
        s.floorOnly = variant / (principles.size() * 3) == 1;
        s.speed = speed;
        return s;
    };
    SweepTally tally;
    for (auto _ : state) {
        const auto plans = benchsupport::forkedSweep<std::tuple_size_v<SweptPlan>>(
            seeds * variants, benchsupport::sweepProcesses(),
            [&](size_t job) { return sweptPlan(scenarioOf(job)); });
        for (size_t job = 0; job < plans.size(); ++job)
            tally.add(plans[job], scenarioOf(job).principle);
    }
    tally.report(state, {principles.begin(), principles.end()});
}
BENCHMARK(RowsSweep)
    ->ArgName("speed")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// QUOBEL_SWEEP_SEEDS seeds (200 by default) of the generator from QUOBEL_SWEEP_FIRST (8001 by default)
// with load limits, fragile, floor-only and round pieces, planned at speed level 0 with the overfall
// allowance, the packing principles 0, 1, 2, 3, 256, 257 and 258 taken in turn and the fleets in turn
// after every seventh: each planned and its rest audited, tallied as the speed sweep is.
void OverfallSweep(benchmark::State& state) {
    ZEFA::initZEFA();
    const auto overfall = static_cast<uint32_t>(state.range(0));
    const uint32_t seeds = sweepSetting("QUOBEL_SWEEP_SEEDS", 200);
    const uint32_t first = sweepSetting("QUOBEL_SWEEP_FIRST", 8001);
    const auto scenarioOf = [&](size_t job) {
        const auto fleet = static_cast<PlanScenario::Fleet>(job / sweptPrinciples.size() % 3);
        PlanScenario s = roundScenario(first + static_cast<uint32_t>(job), fleet,
                                       sweptPrinciples[job % sweptPrinciples.size()], 0);
        s.overfall = overfall;
        return s;
    };
    SweepTally tally;
    for (auto _ : state) {
        const auto plans = benchsupport::forkedSweep<std::tuple_size_v<SweptPlan>>(
            seeds, benchsupport::sweepProcesses(), [&](size_t job) { return sweptPlan(scenarioOf(job)); });
        for (size_t job = 0; job < plans.size(); ++job)
            tally.add(plans[job], scenarioOf(job).principle);
    }
    tally.report(state, {sweptPrinciples.begin(), sweptPrinciples.end()});
}
BENCHMARK(OverfallSweep)
    ->ArgName("overfall")
    ->Arg(0)
    ->Arg(50)
    ->Arg(200)
    ->Arg(600)
    ->Arg(2147483647)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// A vehicle with axle limits that holds a load but no pallet, and its load, kg.
std::pair<double, double> loosePiecesOnAxles(const Solution& s) {
    std::pair<double, double> found{0.0, 0.0};
    for (const Ptr<PackResultElement>& e : s) {
        const auto* axles =
            e && !e->isPallet() ? dynamic_cast<const IVehAxles*>(e->vehicle_value.get()) : nullptr;
        if (!axles || !axles->hasAxleLimits() || !e->packedSet(0))
            continue;
        bool pallet = false;
        for (const auto& [item, n] : e->placedItemQMap())
            pallet = pallet || (item && n != 0 && dynamic_cast<const PalletItem*>(item.get()));
        if (!pallet) {
            found.first += e->quantity();
            found.second += e->mass() * e->quantity();
        }
    }
    return found;
}

// QUOBEL_SWEEP_SEEDS seeds (200 by default) of the generator from QUOBEL_SWEEP_FIRST (100001 by default)
// with load limits, fragile, floor-only and round pieces and machines of 0.8-2.5 t, in the fleet whose
// vehicles with axle limits (a semi-trailer on its king-pin and the 7.5 t lorry) take loose pieces only,
// orders off, at the speed level, the packing principles 0, 1, 2 and 3 taken in turn: each planned and its
// rest audited, tallied as the speed sweep's plans; with the vehicles with axle limits that hold loose
// pieces only and the mass they hold. At levels 2 and 3 a plan takes a minute or more.
void LooseAxleSweep(benchmark::State& state) {
    ZEFA::initZEFA();
    const auto speed = static_cast<uint32_t>(state.range(0));
    const uint32_t firstSeed = sweepSetting("QUOBEL_SWEEP_FIRST", 100001);
    const uint32_t seeds = sweepSetting("QUOBEL_SWEEP_SEEDS", 200);
    constexpr std::array<uint16_t, 4> principles = {0, 1, 2, 3};
    SweepTally tally;
    double vehicles = 0, kg = 0;
    for (auto _ : state)
        std::tie(vehicles, kg) = sweepWithFigures(
            seeds, tally,
            [&](size_t job) {
                return looseAxleScenario(firstSeed + static_cast<uint32_t>(job),
                                         principles[job % principles.size()], speed);
            },
            loosePiecesOnAxles);
    tally.report(state, {principles.begin(), principles.end()});
    state.counters["loose_vehicles"] = vehicles;
    state.counters["loose_kg"] = kg;
}
BENCHMARK(LooseAxleSweep)
    ->ArgName("speed")
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Whether the plan's run ended with status 10 (its own result check failed), and the load of its vehicles
// with odd axles, kg.
std::pair<double, double> oddAxleFigures(Solution& s) {
    double kg = 0.0;
    for (const Ptr<PackResultElement>& e : s)
        if (e && !e->isPallet() && e->vehicle_value && e->vehicle_value->name() != "Lorry 7.2 m")
            kg += e->mass() * e->quantity();
    return {s.status() == solCheckFailed ? 1.0 : 0.0, kg};
}

// QUOBEL_SWEEP_SEEDS seeds (200 by default) of the generator from QUOBEL_SWEEP_FIRST (120001 by default)
// with load limits, fragile, floor-only and round pieces and crates and machines of 0.2-2.5 t in a fleet of
// one or two vehicles with odd axles (axles at one place, their midpoint ahead of the body or behind it, a
// front or a back axle without a limit, a king-pin only, a centre-axle trailer) and a lorry without axle
// limits, orders off, with pallets and the loose pieces around them (`pallets` 1) or without pallets, at
// the speed level, the packing principles 0, 1, 2 and 3 taken in turn: each planned and audited (axles by
// the lever rule, payloads, the rest, the floor), tallied as the speed sweep's plans; with the plans whose
// run ended with status 10 and the load of the vehicles with odd axles.
void OddAxleSweep(benchmark::State& state) {
    ZEFA::initZEFA();
    const auto speed = static_cast<uint32_t>(state.range(0));
    const bool pallets = state.range(1) != 0;
    const uint32_t firstSeed = sweepSetting("QUOBEL_SWEEP_FIRST", 120001);
    const uint32_t seeds = sweepSetting("QUOBEL_SWEEP_SEEDS", 200);
    constexpr std::array<uint16_t, 4> principles = {0, 1, 2, 3};
    SweepTally tally;
    double checkFailed = 0, kg = 0;
    for (auto _ : state)
        std::tie(checkFailed, kg) = sweepWithFigures(
            seeds, tally,
            [&](size_t job) {
                return oddAxleScenario(firstSeed + static_cast<uint32_t>(job),
                                       principles[job % principles.size()], speed, pallets);
            },
            oddAxleFigures);
    tally.report(state, {principles.begin(), principles.end()});
    state.counters["status_10"] = checkFailed;
    state.counters["odd_kg"] = kg;
}
BENCHMARK(OddAxleSweep)
    ->ArgNames({"speed", "pallets"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The paths of a list parted by commas.
std::vector<std::string> listedFiles(const std::string& list) {
    std::vector<std::string> files;
    for (size_t from = 0; from <= list.size();) {
        const size_t comma = std::min(list.find(',', from), list.size());
        if (comma > from)
            files.push_back(list.substr(from, comma - from));
        from = comma + 1;
    }
    return files;
}

// The task files QUOBEL_DAY_FILES names (paths parted by commas), by default the forwarders' days of the
// tests' data, each planned with its orders off under the packing principles 0, 1, 2, 3, 256, 257 and 258
// at the speed level, audited with its rest and its floor, spread over processes, tallied as the speed
// sweep's plans. QUOBEL_SWEEP_LIST lists each fault by file and principle.
void TaskFileSweep(benchmark::State& state) {
    ZEFA::initZEFA();
    const auto speed = static_cast<uint32_t>(state.range(0));
    const char* named = std::getenv("QUOBEL_DAY_FILES");
    const std::vector<std::string> files =
        listedFiles(named ? named
                          : std::string(QUOBEL_TASK_DATA) + "/forwarder-day-2.kbx," + QUOBEL_TASK_DATA +
                                "/forwarder-day-3.kbx," + QUOBEL_TASK_DATA + "/forwarder-day-6-road.kbx");
    const auto& principles = sweptPrinciples;
    const auto principleOf = [&](size_t job) { return principles[job % principles.size()]; };
    SweepTally tally;
    for (auto _ : state) {
        const auto plans = benchsupport::forkedSweep<std::tuple_size_v<SweptPlan>>(
            files.size() * principles.size(), benchsupport::sweepProcesses(), [&](size_t job) {
                const std::string& file = files[job / principles.size()];
                const auto start = std::chrono::steady_clock::now();
                Ptr<Solution> plan;
                const ScenarioRun run = plannedFile(file, principleOf(job), speed, &plan, sweepSettings());
                const std::string name = file.substr(file.find_last_of('/') + 1) + ", principle " +
                                         std::to_string(principleOf(job)) + ", speed level " +
                                         std::to_string(speed);
                listHash(name, plan);
                return sweptRun(run, name, secondsSince(start));
            });
        for (size_t job = 0; job < plans.size(); ++job)
            tally.add(plans[job], principleOf(job));
    }
    tally.report(state, {principles.begin(), principles.end()});
}
BENCHMARK(TaskFileSweep)
    ->ArgName("speed")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// QUOBEL_SWEEP_SEEDS seeds (60 by default) of the generator from QUOBEL_SWEEP_FIRST (9001 by default), or
// the task files QUOBEL_RECOMMEND_FILES names (paths parted by commas) with their own settings, each run
// with recommendations, spread over processes (QUOBEL_SWEEP_PROCESSES): the plans, the recommendations
// with a trial and the pieces they add, the plans and the trials the audit finds a fault in, and the
// trials with a piece beside the pallets under pallet use 1 or a failed result check. QUOBEL_SWEEP_LIST
// lists each trial's faults.
void RecommendSweep(benchmark::State& state) {
    ZEFA::initZEFA();
    const uint32_t first = sweepSetting("QUOBEL_SWEEP_FIRST", 9001);
    const char* named = std::getenv("QUOBEL_RECOMMEND_FILES");
    const std::vector<std::string> files = listedFiles(named ? named : "");
    const size_t jobs = files.empty() ? sweepSetting("QUOBEL_SWEEP_SEEDS", 60) : files.size();
    const auto taskOf = [&](size_t job, std::string& name, bool& palletsOnly) {
        palletsOnly = false;
        if (!files.empty()) {
            name = files[job];
            Ptr<Objective> o(new Objective);
            return o->loadXml(name.c_str(), dataWhole) == streamOk && o->alg ? o : Ptr<Objective>();
        }
        const PlanScenario scenario = sweepScenario(first + static_cast<uint32_t>(job));
        name = planScenarioName(scenario);
        palletsOnly = scenario.palletsOnly;
        return scenarioTask(scenario, 0, QUOBEL_DEFAULT_ALG_FILE);
    };
    constexpr size_t figures = 6;
    std::array<double, figures> sums{};
    double missing = 0;
    for (auto _ : state) {
        const auto runs =
            benchsupport::forkedSweep<figures>(jobs, benchsupport::sweepProcesses(), [&](size_t job) {
                std::string name;
                bool palletsOnly = false;
                const Ptr<Objective> o = taskOf(job, name, palletsOnly);
                std::array<double, figures> f{};
                if (!o) {
                    f[2] = 1;
                    return f;
                }
                const RecommendRun run = recommendAudited(*o, palletsOnly);
                f[2] = run.plan.faults.empty() ? 0 : 1;
                for (const auto& [count, trial] : run.trials) {
                    ++f[0];
                    f[1] += count;
                    f[3] += trial.faults.empty() ? 0 : 1;
                    const auto holds = [&](const char* words) {
                        return std::any_of(
                            trial.faults.begin(), trial.faults.end(),
                            [&](const std::string& t) { return t.find(words) != std::string::npos; });
                    };
                    f[4] += holds("pallets only:") ? 1 : 0;
                    f[5] += holds("the result check fails") ? 1 : 0;
                    if (std::getenv("QUOBEL_SWEEP_LIST"))
                        for (const std::string& fault : trial.faults)
                            std::fprintf(stderr, "%s, +%d: %s\n", name.c_str(), count, fault.c_str());
                }
                return f;
            });
        for (const auto& run : runs) {
            if (!run) {
                ++missing;
                continue;
            }
            for (size_t k = 0; k < figures; ++k)
                sums[k] += (*run)[k];
        }
    }
    state.counters["plans"] = static_cast<double>(jobs);
    state.counters["trials"] = sums[0];
    state.counters["pieces_added"] = sums[1];
    state.counters["faulty_plans"] = sums[2];
    state.counters["faulty_trials"] = sums[3];
    state.counters["beside_pallets"] = sums[4];
    state.counters["check_failed"] = sums[5];
    state.counters["missing"] = missing;
}
BENCHMARK(RecommendSweep)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

// The genetic tuning testers: making an ideal task of 200 and of 500 boxes (IdealTester's selectTests may
// make up to 999998 of them per call), making a random packer test, and one scored run of each tester
// with a real AlgParam on a test of 100 boxes. The optimiser pays population x tests x one run.
#include "engine/algorithms/facade/AlgParam.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/task/InitZefa.h"
#include "engine/tuning/IdealTester.h"
#include "engine/tuning/KubrixTest.h"
#include "engine/tuning/KubrixTester.h"
#include "engine/tuning/TuningTypes.h"
#include "framework/util/CalendarClock.h"
#include "framework/util/Random.h"

#include <benchmark/benchmark.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

void prepareTuning() {
    static const bool ready = [] {
        initZEFA();
        registerTuningTypes();
        return true;
    }();
    (void)ready;
}

// Tasks seed from the clock: a fixed second makes every run cut the same task.
int64_t fixedSecond() {
    return int64_t{1700000000} * 1000;
}

class FixedSecond {
public:
    FixedSecond() : saved_(calendarClock) { calendarClock = &fixedSecond; }
    ~FixedSecond() { calendarClock = saved_; }

private:
    CalendarClockFunction saved_;
};

void IdealCreateTask(benchmark::State& state) {
    prepareTuning();
    FixedSecond clock;
    const Ptr<IdealTester> tester(new IdealTester);
    const uint32_t items = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        Ptr<ITask> task = tester->createTask(items, 20);
        benchmark::DoNotOptimize(task.get());
    }
}
BENCHMARK(IdealCreateTask)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

void KubrixNewTest(benchmark::State& state) {
    const Ptr<KubrixTester> tester(new KubrixTester);
    setRandomState(1);
    for (auto _ : state) {
        Ptr<GEN::IGenTest> test = tester->newTest();
        benchmark::DoNotOptimize(test.get());
    }
}
BENCHMARK(KubrixNewTest)->Unit(benchmark::kMicrosecond);

// A lorry and 100 boxes of four sizes.
Ptr<KubrixTest> hundredBoxTest() {
    Ptr<KubrixTest> test(new KubrixTest);
    test->veh = Ptr<IVehicle>(new Vehicle("veh", 9600, 2400, 2400, 1, -1.0));
    test->ilist = Ptr<ItemList>(new ItemList);
    const uint32_t sizes[4][3] = {{1200, 800, 600}, {1000, 600, 500}, {800, 600, 400}, {600, 400, 400}};
    for (int i = 0; i < 4; ++i)
        test->ilist->push_back(
            Ptr<IItem>(new Item3dImpl("i0" + std::to_string(i), sizes[i][0], sizes[i][1], sizes[i][2], 25)));
    return test;
}

void KubrixRunTest(benchmark::State& state) {
    prepareTuning();
    const Ptr<KubrixTester> tester(new KubrixTester);
    const Ptr<KubrixTest> test = hundredBoxTest();
    Ptr<AlgParam> alg(new AlgParam);
    alg->setDefaults();
    const Ptr<GEN::IGenomable> subject(alg.get());
    double quality = 0.0;
    for (auto _ : state)
        quality = tester->runTest(Ptr<GEN::IGenTest>(test.get()), subject, "");
    state.counters["quality"] = quality;
}
BENCHMARK(KubrixRunTest)->Unit(benchmark::kMillisecond);

void IdealRunTest(benchmark::State& state) {
    prepareTuning();
    FixedSecond clock;
    const Ptr<IdealTester> tester(new IdealTester);
    const Ptr<ITask> task = tester->createTask(100, 20);
    const Ptr<GEN::IGenomable> subject = tester->genomable();
    double quality = 0.0;
    for (auto _ : state)
        quality = tester->runTest(Ptr<GEN::IGenTest>(task.get()), subject, nullptr);
    state.counters["quality"] = quality;
    state.counters["boxes"] = task->items()->availableQuantity();
}
BENCHMARK(IdealRunTest)->Unit(benchmark::kMillisecond);

} // namespace

// The brief of a result of 50 loaded lorries with 10,000 placed boxes of 20 item types in all, written
// to memory (the file itself is written whole by the framework).
#include "bench/support/OffscreenBenchMain.h"
#include "support/SolutionFixtures.h"
#include "ui/main/Brief.h"

#include <benchmark/benchmark.h>
#include <sstream>

using namespace testsupport;

namespace {

// Twenty types are made once and shared by all 10,000 placements. They also form the rest list,
// where the quantities 0, 1 and 2 take turns, so types with nothing left over are in it too.
Ptr<Solution> fiftyLorries() {
    std::vector<Ptr<IItem3d>> types;
    for (int t = 0; t < 20; ++t) {
        Ptr<Item3dImpl> item = goods(400 + 10 * t, 300, 200, 5.0 + t);
        item->setName("Box " + std::to_string(t));
        item->price_value = 1.5 * t;
        item->setQuantity(t % 3);
        types.push_back(item);
    }
    Ptr<Solution> solution(new Solution(0, 0));
    Ptr<TaskSimple> rest(new TaskSimple);
    for (const Ptr<IItem3d>& type : types)
        rest->ilist->push_back(type);
    solution->rest = rest;
    // Every lorry gets 200 sets of one box each. Box b = 65 of lorry 3 is of type 68 % 20 = 8 and
    // stands at 5 * 450 = 2250, 2 * 300 = 600 and 0.
    for (int v = 0; v < 50; ++v) {
        Ptr<IVehicle> lorry = boxVehicle("Lorry " + std::to_string(v), 13600, 2450, 2700, 1, 20000.0);
        std::vector<Ptr<IPackedSet>> sets;
        for (int b = 0; b < 200; ++b)
            sets.push_back(
                oneBox(placed(types[(v + b) % 20], b % 30 * 450, b / 30 % 8 * 300, b / 240 * 200)));
        solution->push_back(loadedElement(lorry, sets));
    }
    return solution;
}

// The solution is built outside the timed loop and only read inside it, so all passes write the
// same text.
void BM_BriefOf50LorriesWith10000Boxes(benchmark::State& state) {
    const Ptr<Solution> solution = fiftyLorries();
    const BriefKindText kindText = [](int8_t kind) { return "kind " + std::to_string(kind); };
    for (auto _ : state) {
        // Made anew in each pass, so the cost of growing the buffer is measured every time.
        std::ostringstream out;
        writeBrief(out, solution.get(), kindText);
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_BriefOf50LorriesWith10000Boxes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}

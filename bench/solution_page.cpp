// The solution page offscreen over a result of 5 loaded vehicles of 2,000 boxes each: showing the
// result (grids, tree and summary), changing the step level (table and tree rebuilt) and one step
// picture made on demand; the memory the picture cache holds after 200 pictures.
#include "bench/support/OffscreenBenchMain.h"
#include "support/ui/SolutionPageFixtures.h"

#include <benchmark/benchmark.h>

using namespace testsupport;

namespace {

constexpr int elementCount = 5;
constexpr int boxesPerElement = 2000;

// Ten kinds of boxes, 2,000 of them per lorry in a grid of 20 x 5 x 20.
Ptr<Solution> largeResult() {
    std::vector<Ptr<Item3dImpl>> kinds;
    for (int k = 0; k < 10; ++k)
        kinds.push_back(
            namedGoods("box " + std::to_string(k), 600, 400, 120, 5.0 + k, 0x204080u + 0x100810u * k));
    std::vector<Ptr<PackResultElement>> elements;
    for (int e = 0; e < elementCount; ++e) {
        std::vector<Ptr<IPackedSet>> sets;
        for (int b = 0; b < boxesPerElement; ++b) {
            const int x = b % 20, y = (b / 20) % 5, z = b / 100;
            sets.push_back(oneBox(placed(kinds[b % 10], x * 600, y * 400, z * 120)));
        }
        elements.push_back(loadedElement(axleLorry("lorry " + std::to_string(e)), sets));
    }
    std::vector<Ptr<IItem>> rest;
    for (const Ptr<Item3dImpl>& kind : kinds)
        rest.push_back(Ptr<IItem>(namedGoods(kind->name() + " left", 600, 400, 120, 1.0, 0x808080u, 3)));
    return handSolution(elements, {axleLorry("spare")}, rest);
}

const Ptr<Solution>& result() {
    static const Ptr<Solution> shared = largeResult();
    return shared;
}

void BM_ShowResult(benchmark::State& state) {
    FakeSolutionMain main;
    for (auto _ : state) {
        SolutionPage page(result());
        page.frame->ShowResult();
        benchmark::DoNotOptimize(page.frame->gridSolTable->RowCount());
    }
}
BENCHMARK(BM_ShowResult)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SetStepLevel(benchmark::State& state) {
    FakeSolutionMain main;
    SolutionPage page(result());
    page.frame->ShowResult();
    page.frame->SetStepLevel(2);
    int8_t level = 0;
    for (auto _ : state) {
        page.frame->SetStepLevel(level);
        level = level == 0 ? 2 : 0;
    }
}
BENCHMARK(BM_SetStepLevel)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_StepPicture(benchmark::State& state) {
    FakeSolutionMain main;
    SolutionPage page(result());
    page.frame->ShowResult();
    int step = 0;
    QImage image;
    for (auto _ : state) {
        const std::string source = "kbx:view=iso1 vehicle=" + std::to_string(step % elementCount + 1) +
                                   " step=" + std::to_string(step * 10 % boxesPerElement);
        ++step;
        if (!page.frame->htmlSolStepsImageRequest(source, image))
            state.SkipWithError("no picture");
    }
    size_t bytes = 0;
    for (const auto& [name, picture] : page.frame->pictures)
        bytes += static_cast<size_t>(picture.size) + name.size();
    state.counters["pictures"] = static_cast<double>(page.frame->pictures.size());
    state.counters["cache_KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_StepPicture)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}

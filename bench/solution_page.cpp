// The solution page offscreen over a result of 5 loaded vehicles of 2,000 boxes each: showing the
// result (grids, tree and summary), changing the step level (table and tree rebuilt) and one step
// picture made on demand; the memory the picture cache holds after 200 pictures. The walks of a result
// of pallets on pallets 3 to 9 levels deep whose four boxes a level, standing one on another, share the
// loaded pallet below, as a results file may hold them: showing it (tables, tree, summary, 3D view), its
// report, writing it out and a Run Add Pack onto it.
#include "bench/support/OffscreenBenchMain.h"
#include "engine/model/results/PalletItem.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Report.h"
#include "support/NestedPallets.h"
#include "support/PlanScenarios.h"
#include "support/TempDir.h"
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

// Boxes a level of the nested pallets; 3 to 9 levels of them (pallets go 8 deep at most, and their
// heights stay within 32 bits).
constexpr int nestedBoxes = 4;

void nestedLevels(benchmark::internal::Benchmark* b) {
    b->DenseRange(3, 9, 2)->Unit(benchmark::kMillisecond);
}

// A pallet element `levels` deep: four cartons of the pan's size at the bottom, above it each level's
// four boxes of the one loaded pallet of the level below, each on the one before.
Ptr<Solution> handNestedPallets(int levels) {
    const Ptr<PalletVehicle> type = palletType(1200, 800, 144, 0);
    Ptr<IItem3d> item(namedGoods("carton", 1200, 800, 400, 12.0));
    Ptr<PackResultElement> element;
    for (int level = 0; level < levels; ++level) {
        std::vector<Ptr<IPackedSet>> sets;
        const auto height = static_cast<int32_t>(item->size(2));
        for (int b = 0; b < nestedBoxes; ++b)
            sets.push_back(oneBox(placed(item, 0, 0, b * height)));
        element = loadedElement(type, sets);
        item = Ptr<IItem3d>(new PalletItem(element));
    }
    return handSolution({element});
}

void BM_ShowNestedPallets(benchmark::State& state) {
    FakeSolutionMain main;
    for (auto _ : state) {
        // Each time a result as read, its loads not yet measured.
        state.PauseTiming();
        const Ptr<Solution> nested = handNestedPallets(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        SolutionPage page(nested);
        page.frame->ShowKeptResult();
        benchmark::DoNotOptimize(page.frame->gridSolTable->RowCount());
    }
}
BENCHMARK(BM_ShowNestedPallets)->Apply(nestedLevels);

// The results file of a pallet of cartons made `levels` deep, read as Open reads it.
struct NestedRead {
    explicit NestedRead(int levels) {
        ZEFA::initZEFA();
        // The task of a Run Add Pack onto the result: four more cartons, on pallets that take any mass.
        const PlanGoods carton{"Carton", 1200, 800, 400, 4, 12.0};
        task = planObjective(nullptr);
        planPallet(*task, "EUR", 1200, 800, 4294967295u, 0)->setTonnage(-1.0);
        addPlanGoods(*task, carton);
        // The task of the result holds the cartons it loads.
        uint32_t cartons = 1;
        for (int level = 0; level < levels; ++level)
            cartons *= nestedBoxes;
        const std::vector<std::string> files = nestedPalletFiles(dir.path(), carton, 0, -1.0, levels,
                                                                 nestedBoxes, cartons, NestedLayout::stacked);
        read = Ptr<Objective>(new Objective);
        if (!files.empty())
            read->loadFile(files[0].c_str(), 0);
        if (!read->solutions.empty())
            solution = Ptr<Solution>(dynamic_cast<Solution*>(read->solutions.front().get()));
    }

    TempDir dir;
    Ptr<Objective> task;
    Ptr<Objective> read;
    Ptr<Solution> solution;
};

// Runs `walk` over a result read afresh each time, its loads not yet measured.
template <class Walk> void measureNested(benchmark::State& state, Walk walk) {
    for (auto _ : state) {
        state.PauseTiming();
        const NestedRead nested(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        if (!nested.solution) {
            state.SkipWithError("the result was not read");
            return;
        }
        walk(nested);
    }
}

void BM_ReportNestedPallets(benchmark::State& state) {
    measureNested(state, [](const NestedRead& nested) {
        Ptr<Report> report(new Report);
        report->tab->show = true;
        report->sol = nested.solution;
        benchmark::DoNotOptimize(report->run().size());
    });
}
BENCHMARK(BM_ReportNestedPallets)->Apply(nestedLevels);

void BM_WriteNestedPallets(benchmark::State& state) {
    measureNested(state, [](const NestedRead& nested) {
        const std::string file = nested.dir.file("again.kbr");
        benchmark::DoNotOptimize(nested.read->saveFile(file.c_str(), dataSolution, nested.solution, 1));
    });
}
BENCHMARK(BM_WriteNestedPallets)->Apply(nestedLevels);

// Four more cartons onto the result.
void BM_AddPackOntoNestedPallets(benchmark::State& state) {
    measureNested(state, [](const NestedRead& nested) {
        const Ptr<Solution> added = newAddPack(nested.solution, *nested.task);
        runPlan(*added);
        benchmark::DoNotOptimize(added->size());
    });
}
BENCHMARK(BM_AddPackOntoNestedPallets)->Apply(nestedLevels);

} // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}

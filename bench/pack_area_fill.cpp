// Filling a pack area box by box through branches (createSubArea, then assignFrom), as the layer
// packing takes its placements, until the outline holds the given number of points. Boxes of random
// depth are stacked up the start side, so that every box adds a step to the outline.
#include "engine/model/planes/Item2dImpl.h"
#include "engine/model/planes/PackArea2dImpl.h"
#include "framework/util/Random.h"

#include <benchmark/benchmark.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

Ptr<PackArea2dImpl> emptyFloor() {
    Ptr<PackArea2dImpl> area(new PackArea2dImpl);
    area->lowerContour().push_back(Point2l(0, 0));
    area->lowerContour().push_back(Point2l(0, 2450));
    area->upperContour().push_back(Point2l(13600, 2450));
    area->upperContour().push_back(Point2l(13600, 0));
    area->refresh();
    return area;
}

// Places boxes at the start side's free corner until the outline has `points` points or the side is
// full; returns the number of boxes placed.
int fill(PackArea2dImpl& area, size_t points) {
    randomSeed(17);
    int placed = 0;
    while (area.lowerContour().size() < points) {
        const uint32_t depth = 100 + static_cast<uint32_t>(randomNext() % 900);
        const uint32_t width = 4 + static_cast<uint32_t>(randomNext() % 13);
        const Ptr<IItem2d> item(new Item2dImpl("unit", depth, width, 0, 1.0));
        const uint32_t corner = static_cast<uint32_t>(area.lowerContour().size() - 2);
        const Ptr<IPackArea2d> branch = area.createSubArea(corner, item, 0, 0);
        if (!branch)
            break;
        area.assignFrom(*branch);
        ++placed;
    }
    return placed;
}

void FillPackArea(benchmark::State& state) {
    const size_t points = static_cast<size_t>(state.range(0));
    int placed = 0;
    size_t reached = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Ptr<PackArea2dImpl> area = emptyFloor();
        state.ResumeTiming();
        placed = fill(*area, points);
        reached = area->lowerContour().size();
        benchmark::DoNotOptimize(area->diameter());
    }
    state.counters["boxes"] = placed;
    state.counters["points"] = static_cast<double>(reached);
}

} // namespace

BENCHMARK(FillPackArea)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// Packing one layer with the 2D layer packing: 20 item types with 50 to 200 units in all into a pack
// area whose lower contour starts as a staircase of 20 to 200 points, as the front of earlier layers
// leaves it (in one case under an upper contour that is a staircase too). Every step tries each item at
// every contour point, quadrant and orientation and scores each candidate area.
#include "engine/algorithms/layers/PackAlg2d.h"
#include "engine/model/planes/Item2dImpl.h"
#include "engine/model/planes/PackArea2dImpl.h"
#include "framework/lists/tStdPtrList.h"
#include "framework/util/Random.h"

#include <benchmark/benchmark.h>

#include <list>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

class BenchItems : public std::list<Ptr<IItem2d>>, public virtual tStdPtrList<IItem2d> {
public:
    ZEFA_STD_PTR_LIST(tStdPtrList<IItem2d>)
    Root* clone(CloneMap* map, Root* target) const override {
        auto* copy = new BenchItems;
        copy->container() = container();
        recordClone(map, this, copy);
        return copy;
    }
};

constexpr int32_t layerLength = 13600;
constexpr int32_t layerWidth = 2450;

// A lower contour of `points` points (even) climbing across the layer in steps of random depth; the
// upper contour is the far wall or, with `farPoints` (even), a staircase coming back down, as the front
// of the layer below leaves it for a layer on top.
Ptr<IPackArea2d> staircase(size_t points, size_t farPoints = 0) {
    Ptr<PackArea2dImpl> area(new PackArea2dImpl);
    const size_t steps = points / 2;
    for (size_t k = 0; k < steps; ++k) {
        const int32_t depth = static_cast<int32_t>(randomNext() % 1500);
        const int32_t from = static_cast<int32_t>(layerWidth * k / steps);
        const int32_t to = static_cast<int32_t>(layerWidth * (k + 1) / steps);
        area->lowerContour().push_back(Point2l(depth, from));
        area->lowerContour().push_back(Point2l(depth, to));
    }
    if (farPoints == 0) {
        area->upperContour().push_back(Point2l(layerLength, layerWidth));
        area->upperContour().push_back(Point2l(layerLength, 0));
    }
    const size_t farSteps = farPoints / 2;
    for (size_t k = farSteps; k-- > 0;) {
        const int32_t depth = layerLength - static_cast<int32_t>(randomNext() % 3000);
        const int32_t from = static_cast<int32_t>(layerWidth * k / farSteps);
        const int32_t to = static_cast<int32_t>(layerWidth * (k + 1) / farSteps);
        area->upperContour().push_back(Point2l(depth, to));
        area->upperContour().push_back(Point2l(depth, from));
    }
    area->refresh();
    return Ptr<IPackArea2d>(area.get());
}

// 20 item types sharing `units` units.
Ptr<BenchItems> itemTypes(int64_t units) {
    Ptr<BenchItems> list(new BenchItems);
    for (int64_t t = 0; t < 20; ++t) {
        const uint32_t length = 300 + static_cast<uint32_t>(randomNext() % 900);
        const uint32_t width = 200 + static_cast<uint32_t>(randomNext() % 600);
        const Ptr<Item2dImpl> item(new Item2dImpl("type" + std::to_string(t), length, width, 0, 10.0));
        item->quantity_value = static_cast<uint32_t>(units / 20 + (t < units % 20 ? 1 : 0));
        list->push_back(Ptr<IItem2d>(item.get()));
    }
    return list;
}

void packLayer(benchmark::State& state, size_t farPoints) {
    const int64_t units = state.range(0);
    const size_t points = static_cast<size_t>(state.range(1));
    const Ptr<PackAlg2d> alg(new PackAlg2d);
    int32_t placed = 0;
    double free = 0.0;
    size_t outline = 0;
    for (auto _ : state) {
        state.PauseTiming();
        randomSeed(29);
        const Ptr<IPackArea2d> area = staircase(points, farPoints);
        const Ptr<Item2dList> items(itemTypes(units).get());
        state.ResumeTiming();
        placed = alg->pack(items, area, false);
        free = static_cast<double>(area->contourMeasure());
        outline = area->lowerContour().size();
    }
    // What is left tells runs apart: the units placed, the free surface and the outline's points.
    state.counters["placed"] = placed;
    state.counters["free"] = free;
    state.counters["outline"] = static_cast<double>(outline);
}

void PackLayer2d(benchmark::State& state) {
    packLayer(state, 0);
}

// The upper contour a staircase of 40 points: placements at its corners split the lower contour.
void PackLayer2dStepped(benchmark::State& state) {
    packLayer(state, 40);
}

} // namespace

BENCHMARK(PackLayer2d)->Args({50, 20})->Args({100, 100})->Args({200, 200})->Unit(benchmark::kMillisecond);
BENCHMARK(PackLayer2dStepped)->Args({100, 100})->Unit(benchmark::kMillisecond);

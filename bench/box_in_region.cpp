// The containment test of a placed box in the region between two contours, on a stepped lower
// contour of 50 to 500 points; the box lies inside, so that every stage of the test runs.
#include "engine/model/boxes/BoxPos2dImpl.h"
#include "engine/model/planes/BoxContour.h"
#include "engine/model/planes/Item2dImpl.h"

#include <benchmark/benchmark.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// Steps 20 deep and 10 wide up the side x = 0 .. 20, then straight up 2000 more.
Polyline2d steppedFront(int points) {
    Polyline2d c;
    c.push_back(Point2l(0, 0));
    int32_t y = 0;
    while (static_cast<int>(c.size()) + 2 < points) {
        const int32_t x = (c.size() / 2) % 2 == 0 ? 20 : 0;
        c.push_back(Point2l(x, y));
        y += 10;
        c.push_back(Point2l(x, y));
    }
    c.push_back(Point2l(0, y));
    c.push_back(Point2l(0, y + 2000));
    return c;
}

void BoxInRegion(benchmark::State& state) {
    const Polyline2d lower = steppedFront(static_cast<int>(state.range(0)));
    Polyline2d upper;
    const int32_t top = lower.back()[1];
    upper.push_back(Point2l(13600, top));
    upper.push_back(Point2l(13600, 0));
    const Ptr<IBoxPos2d> box(new BoxPos2dImpl(Ptr<IItem2d>(new Item2dImpl("unit", 1000, 800, 0, 0)), 0,
                                              Point2l(5000, top / 2 - 400)));
    bool inside = false;
    for (auto _ : state) {
        inside = boxInRegion(*box, lower, upper);
        benchmark::DoNotOptimize(inside);
    }
    state.counters["points"] = static_cast<double>(lower.size());
    state.counters["inside"] = inside;
}

} // namespace

BENCHMARK(BoxInRegion)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

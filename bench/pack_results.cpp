// The placement check of a loaded element (quadratic in its boxes) and a walk through every step of a
// sorted step list, on a lorry loaded with a grid of 500 to 4000 boxes in planes of one layer each.
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/PackedSetList.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/model/vehicles/Vehicle.h"
#include "framework/lists/tArrPtrList.h"

#include "bench/support/HeldSets.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

using benchsupport::BoxLayer;
using benchsupport::HeldSets;

// Boxes of 100 x 100 x 100 filling 40 along the length and 20 across, layer on layer.
Ptr<PackResultElement> loadedLorry(int boxes) {
    const Ptr<IVehicle> lorry(new Vehicle("lorry", 13600, 2450, 2700, 1, -1.0));
    const Ptr<IItem3d> item(new Item3dImpl("box", 100, 100, 100));
    const Ptr<HeldSets> sets(new HeldSets);
    int placedBoxes = 0;
    for (int z = 0; placedBoxes < boxes; z += 100) {
        Ptr<BoxLayer> layer(new BoxLayer);
        for (int y = 0; y < 2000 && placedBoxes < boxes; y += 100)
            for (int x = 0; x < 4000 && placedBoxes < boxes; x += 100, ++placedBoxes)
                layer->positions.push_back(Ptr<IBoxPos3d>(new BoxPos3dImpl(item, 0, Point3l(x, y, z))));
        sets->addPackedSet(Ptr<IPackedSet>(layer));
    }
    Ptr<PackResultElement> element(new PackResultElement(lorry, Ptr<IPackManager>(sets), 1));
    element->initStorage();
    return element;
}

void ElementIsValid(benchmark::State& state) {
    const Ptr<PackResultElement> element = loadedLorry(static_cast<int>(state.range(0)));
    bool valid = false;
    for (auto _ : state) {
        valid = element->isValid(PackAlgParam());
        benchmark::DoNotOptimize(valid);
    }
    state.counters["valid"] = valid;
}

void WalkSortedSteps(benchmark::State& state) {
    const Ptr<PackResultElement> element = loadedLorry(static_cast<int>(state.range(0)));
    const StepStyle style{0, 0};
    const uint32_t steps = static_cast<uint32_t>(element->steps(style).size());
    for (auto _ : state) {
        int32_t reach = 0;
        for (uint32_t n = 0; n < steps; ++n)
            reach += element->stepBox(n, style)->farCoord(0);
        benchmark::DoNotOptimize(reach);
    }
    state.counters["steps"] = steps;
}

} // namespace

BENCHMARK(ElementIsValid)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkSortedSteps)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

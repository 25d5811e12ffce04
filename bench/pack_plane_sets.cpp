// Packing one lorry by plane sets: 50 to 200 item types of three upright sides each, a few units per
// type, loaded into a container of 13600 x 2450 x 2700 through the maximal-area manager. Every step tries
// each eligible plane set on the area with the 2D layer packing and undoes the trial. Preparing the plane
// sets of the same items (collecting, scoring, ordering) is measured on its own.
#include "engine/algorithms/managers/PackManagerLorryMaxSq.h"
#include "engine/algorithms/planesets/PackAlg3d.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "framework/util/Random.h"

#include <benchmark/benchmark.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

Ptr<IVehicle> lorry() {
    Ptr<VehContainer> v(new VehContainer);
    v->setSize(0, 13600);
    v->setSize(1, 2450);
    v->setSize(2, 2700);
    return v;
}

// `types` item types of sides 200 to 1200, each free to stand on any side, 2 to 6 units each.
Ptr<ItemList> cargoTypes(int64_t types) {
    randomSeed(41);
    Ptr<ItemList> items(new ItemList);
    for (int64_t t = 0; t < types; ++t) {
        const uint32_t l = 400 + static_cast<uint32_t>(randomNext() % 800);
        const uint32_t w = 300 + static_cast<uint32_t>(randomNext() % 600);
        const uint32_t h = 200 + static_cast<uint32_t>(randomNext() % 800);
        const uint32_t n = 2 + static_cast<uint32_t>(randomNext() % 5);
        items->push_back(Ptr<IItem>(new Item3dImpl("type" + std::to_string(t), l, w, h, n)));
    }
    return items;
}

void PreparePlaneSets(benchmark::State& state) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    const Ptr<ItemList> items = cargoTypes(state.range(0));
    size_t sets = 0;
    for (auto _ : state) {
        const Ptr<ListOfPlaneSet3d::DumpObject> snapshot =
            ptr_cast<ListOfPlaneSet3d::DumpObject>(alg->preparePlaneSets(items));
        sets = snapshot->size();
    }
    state.counters["sets"] = static_cast<double>(sets);
}

void PackPlaneSets(benchmark::State& state) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    int32_t packed = 0;
    size_t layers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Ptr<ItemList> items = cargoTypes(state.range(0));
        const Ptr<PackManagerLorryMaxSq> manager(new PackManagerLorryMaxSq);
        manager->setup(lorry(), 1.0, 3);
        state.ResumeTiming();
        packed = alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr);
        layers = manager->size();
    }
    // What was packed tells runs apart: the units and the layers.
    state.counters["packed"] = packed;
    state.counters["layers"] = static_cast<double>(layers);
}

} // namespace

BENCHMARK(PreparePlaneSets)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(PackPlaneSets)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

// Packing by rows: a lorry (13600 x 2450 x 2700, through the lorry manager) and a freight car with an
// arched roof (13800 x 2760 x 2700, rise 400, through the freight-car manager) with 20 to 50 item types,
// and the search for stacked pairs of one step alone, which builds about 9 x (3n)^2 candidates.
#include "engine/algorithms/managers/PackManagerLorry.h"
#include "engine/algorithms/managers/PackManagerWagon.h"
#include "engine/algorithms/rowsets/RowsAlg3d.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "framework/util/Random.h"

#include <benchmark/benchmark.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

Ptr<IVehicle> rowsLorry() {
    Ptr<VehContainer> v(new VehContainer);
    v->setSize(0, 13600);
    v->setSize(1, 2450);
    v->setSize(2, 2700);
    return v;
}

Ptr<IVehicle> rowsCar() {
    Ptr<VehFreightCar> car(new VehFreightCar);
    car->setSize(0, 13800);
    car->setSize(1, 2760);
    car->setSize(2, 2700);
    car->door_w = 2000;
    car->door_p = 5900;
    car->door_h = 2300;
    car->setRoofSize(400);
    return car;
}

// `types` item types of sides 200 to 1200, 2 to 12 units each; every third one fragile, so that the
// pair search has work.
Ptr<ItemList> rowCargo(int64_t types) {
    randomSeed(43);
    Ptr<ItemList> items(new ItemList);
    for (int64_t t = 0; t < types; ++t) {
        const uint32_t l = 400 + static_cast<uint32_t>(randomNext() % 800);
        const uint32_t w = 300 + static_cast<uint32_t>(randomNext() % 600);
        const uint32_t h = 200 + static_cast<uint32_t>(randomNext() % 800);
        const uint32_t n = 2 + static_cast<uint32_t>(randomNext() % 11);
        Ptr<Item3dImpl> item(new Item3dImpl("type" + std::to_string(t), l, w, h, n));
        item->mass_value = 5.0 + randomNext() % 50;
        if (t % 3 == 0)
            item->fragility_value[2] = 2;
        items->push_back(item);
    }
    return items;
}

template <class Manager> void packByRows(benchmark::State& state, Ptr<IVehicle> (*vehicle)()) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    int32_t sets = 0;
    uint32_t left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Ptr<ItemList> items = rowCargo(state.range(0));
        const Ptr<Manager> manager(new Manager);
        manager->setup(vehicle(), 1.0, 3);
        state.ResumeTiming();
        sets = alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr);
        left = items->availableQuantity();
    }
    state.counters["sets"] = sets;
    state.counters["left"] = left;
}

void PackLorryByRows(benchmark::State& state) {
    packByRows<PackManagerLorry>(state, &rowsLorry);
}

void PackFreightCarByRows(benchmark::State& state) {
    packByRows<PackManagerWagon>(state, &rowsCar);
}

void RowPairSearch(benchmark::State& state) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    const Ptr<ItemList> items = rowCargo(state.range(0));
    const Ptr<PackManagerLorry> manager(new PackManagerLorry);
    manager->setup(rowsLorry(), 1.0, 3);
    const Ptr<IBox> space = manager->loadSpace();
    bool found = false;
    for (auto _ : state) {
        int32_t pos = 0;
        found = static_cast<bool>(alg->bestRowPair(items, space, pos, -1.0));
    }
    state.counters["pair"] = found ? 1 : 0;
}

} // namespace

BENCHMARK(PackLorryByRows)->Arg(20)->Arg(30)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(PackFreightCarByRows)->Arg(20)->Arg(30)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(RowPairSearch)->Arg(20)->Arg(30)->Arg(50)->Unit(benchmark::kMillisecond);

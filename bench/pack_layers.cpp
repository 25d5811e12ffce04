// Whole tasks through the packer's lower layers with the plane-set algorithm, the 3D packings per
// task as a counter: (1) one lorry and 30 item types through the compaction layer; (2) a lorry whose
// front axle can never be relieved through the axle layer, the worst case of nine two-part repacks;
// (3) a lorry, three pallet types and 20 item types through the pallet layer. (4) The axle division
// alone on 500 entries.
#include "bench/support/CountedPackAlg3d.h"
#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/algorithms/packer/AxleDivision.h"
#include "engine/algorithms/packer/KubrixPallet.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/task/InitZefa.h"
#include "framework/util/Random.h"

#include <benchmark/benchmark.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

using benchsupport::CountedPackAlg3d;

namespace {

uint32_t between(uint32_t low, uint32_t high) {
    return low + static_cast<uint32_t>(randomNext()) % (high - low + 1);
}

// `types` item types of random boxes, `low` to `high` pieces each, the same on every call.
Ptr<ItemList> randomCargo(uint32_t types, uint32_t low, uint32_t high) {
    randomSeed(7);
    Ptr<ItemList> items(new ItemList);
    for (uint32_t i = 0; i < types; ++i) {
        Ptr<Item3dImpl> item(new Item3dImpl("t" + std::to_string(i), between(200, 900), between(200, 700),
                                            between(200, 800), between(low, high)));
        item->mass_value = between(5, 60);
        items->push_back(Ptr<IItem>(item));
    }
    return items;
}

Ptr<VehLorry> benchLorry(uint32_t length, double tonnage) {
    Ptr<VehLorry> v(new VehLorry);
    v->setName("lorry");
    v->setSize(0, length);
    v->setSize(1, 2450);
    v->setSize(2, 2700);
    v->setTonnage(tonnage);
    v->setQuantity(1);
    return v;
}

template <class Layer> Ptr<Layer> countedPacker(CountedPackAlg3d*& alg) {
    Ptr<Layer> packer(new Layer);
    alg = new CountedPackAlg3d;
    packer->pack_alg3d = Ptr<IPackAlg3d>(alg);
    // Uniform blocks only, as the lowest speed level sets them.
    ptr_cast<BlockCombinerUM>(packer->block_combiner)->setMaxIter(0);
    return packer;
}

template <class Layer, class MakeTask> void runTasks(benchmark::State& state, MakeTask makeTask) {
    initZEFA();
    int64_t packs = 0, tasks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Ptr<ItemList> items;
        Ptr<VehicleList> vehicles;
        makeTask(items, vehicles);
        CountedPackAlg3d* alg = nullptr;
        const Ptr<Layer> packer = countedPacker<Layer>(alg);
        const Ptr<PackResult> result(new PackResult);
        state.ResumeTiming();
        packer->pack(result, items, Ptr<IListVehicle>(vehicles), nullptr);
        benchmark::DoNotOptimize(result->size());
        packs += alg->packs;
        ++tasks;
    }
    state.counters["packs"] = static_cast<double>(packs) / static_cast<double>(tasks);
}

void CompactLorry30Types(benchmark::State& state) {
    runTasks<KubrixImpl1>(state, [](Ptr<ItemList>& items, Ptr<VehicleList>& vehicles) {
        items = randomCargo(30, 1, 4);
        vehicles = new VehicleList;
        vehicles->push_back(benchLorry(13600, 20000.0));
    });
}

void AxleLorryNineRepacks(benchmark::State& state) {
    runTasks<KubrixImpl2>(state, [](Ptr<ItemList>& items, Ptr<VehicleList>& vehicles) {
        items = randomCargo(10, 2, 4);
        const Ptr<VehLorry> truck = benchLorry(13600, 20000.0);
        // The empty lorry alone overloads its front axle: every try fails.
        truck->setFrontAxlePos(1500);
        truck->setBackAxlePos(1500);
        truck->setFrontAxleMas(100.0);
        truck->setFrontAxleTon(0.0);
        truck->setBackAxleTon(12000.0);
        vehicles = new VehicleList;
        vehicles->push_back(truck);
    });
}

void PalletLorry20Types(benchmark::State& state) {
    runTasks<KubrixImpl3>(state, [](Ptr<ItemList>& items, Ptr<VehicleList>& vehicles) {
        items = randomCargo(20, 2, 6);
        vehicles = new VehicleList;
        vehicles->push_back(benchLorry(13600, 20000.0));
        for (const auto& [l, w] : {std::pair{1200u, 800u}, std::pair{1200u, 1000u}, std::pair{800u, 600u}}) {
            Ptr<PalletVehicle> pallet(new PalletVehicle);
            pallet->setName("pallet");
            pallet->setPanSize(0, l);
            pallet->setPanSize(1, w);
            pallet->setPanHeight(150);
            pallet->setMaxHeight(1800);
            pallet->setTonnage(1000.0);
            pallet->setQuantity(4294967295u);
            vehicles->push_back(Ptr<IVehicle>(pallet));
        }
    });
}

void DivideItems500(benchmark::State& state) {
    const Ptr<ItemList> items = randomCargo(500, 1, 20);
    const ItemQList before = itemQListOf(*items);
    const double volume = 13600.0 * 2450.0 * 2700.0;
    for (auto _ : state) {
        copyItemsFrom(*items, before);
        divideAxleItems(*items, volume * 0.5, volume * 0.5, 6000.0, 12000.0);
        benchmark::DoNotOptimize(items->front()->quantity());
    }
}

} // namespace

BENCHMARK(CompactLorry30Types)->Unit(benchmark::kMillisecond);
BENCHMARK(AxleLorryNineRepacks)->Unit(benchmark::kMillisecond);
BENCHMARK(PalletLorry20Types)->Unit(benchmark::kMillisecond);
BENCHMARK(DivideItems500)->Unit(benchmark::kMillisecond);

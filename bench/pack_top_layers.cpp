// The upper packer layers' own work over a stand-in for the layers below that does next to nothing:
// (1) the order layer's step for one vehicle with 20 orders of 50 item elements each (the split into
// order lists, one pass per order with its process and log lines); (2) the universal-item layer's task
// entry with 5,000 elements of 20 item types, typify on (merge by type, the pack of 20 universal items,
// the loaded counts read from the result, the stable order by mass and the charge-back) beside typify
// off (the list handed down as it is). The stand-in places about as many positions either way; a third
// run places one position per universal item, leaving the merge, sort and charge-back alone.
#include "engine/algorithms/packer/KubrixUniv.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/boxes/PackedSetList.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "engine/task/InitZefa.h"
#include "framework/util/Random.h"

#include "bench/support/HeldSets.h"

#include <benchmark/benchmark.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

using benchsupport::BoxLayer;
using benchsupport::HeldSets;

// The layers below: a vehicle step that answers one loaded element, a task entry that places
// `share` of each entry's pieces (at least one) into one element.
template <class Base> class BenchStandIn : public Base {
public:
    Ptr<PackResultElement> packVehicle(const Ptr<ItemList>&, const Ptr<IVehicle>& vehicle,
                                       const Ptr<Root>&) override {
        ++steps;
        if (!manager) {
            manager = Ptr<HeldSets>(new HeldSets);
            manager->setVehicle(vehicle);
        }
        return Ptr<PackResultElement>(new PackResultElement(vehicle, Ptr<IPackManager>(manager), 1));
    }
    Ptr<Root> pack(const Ptr<PackResult>& result, const Ptr<ItemList>& items, const Ptr<IListVehicle>&,
                   const Ptr<Root>&) override {
        Ptr<HeldSets> sets(new HeldSets);
        sets->setVehicle(Ptr<IVehicle>(vehicle));
        for (const Ptr<IItem>& entry : *items) {
            auto* item = dynamic_cast<IItem3d*>(entry.get());
            if (!item)
                continue;
            const uint32_t n = std::max<uint32_t>(1, static_cast<uint32_t>(item->quantity() * share));
            for (uint32_t i = 0; i < n; ++i)
                sets->addPackedSet(Ptr<IPackedSet>(new OneBoxPackedSet(
                    Ptr<IBoxPos3d>(new BoxPos3dImpl(Ptr<IItem3d>(item), 0, Point3l(0, 0, 0))))));
            item->takeQuantity(n);
        }
        result->push_back(
            Ptr<PackResultElement>(new PackResultElement(sets->vehicle(), Ptr<IPackManager>(sets), 1)));
        return nullptr;
    }

    Ptr<HeldSets> manager;
    Ptr<VehLorry> vehicle{new VehLorry};
    double share = 0.5;
    int64_t steps = 0;
};

using OrderBench = KubrixOrder<BenchStandIn<KubrixImpl5>>;
using UnivBench = KubrixUniv<BenchStandIn<KubrixImpl6>>;

Ptr<ItemList> orderedCargo(uint32_t orders, uint32_t perOrder) {
    Ptr<ItemList> items(new ItemList);
    // Orders interleaved in the list, as a merged task of several customers gives them.
    std::vector<Ptr<ItemType>> types;
    for (uint32_t o = 0; o < orders; ++o) {
        Ptr<ItemType> type(new ItemType("o" + std::to_string(o), 400, 300, 200, 10.0));
        type->order_value = (o * 7) % orders;
        types.push_back(type);
    }
    for (uint32_t i = 0; i < perOrder; ++i)
        for (uint32_t o = 0; o < orders; ++o)
            items->push_back(Ptr<IItem>(new Item3dElem(types[o], "e", 3)));
    return items;
}

void BM_OrderPackVehicle(benchmark::State& state) {
    initZEFA();
    const Ptr<ItemList> items = orderedCargo(20, 50);
    const Ptr<OrderBench> layer(new OrderBench);
    const Ptr<IVehicle> vehicle(new VehLorry);
    for (auto _ : state) {
        const Ptr<PackResultElement> element = layer->packVehicle(items, vehicle, nullptr);
        benchmark::DoNotOptimize(element.get());
    }
    state.counters["passes/step"] =
        benchmark::Counter(static_cast<double>(layer->steps) / state.iterations());
}
BENCHMARK(BM_OrderPackVehicle)->Unit(benchmark::kMicrosecond);

// 5,000 elements of 20 types, 2 to 6 pieces each and their own masses, in a random order.
Ptr<ItemList> typedCargo(std::vector<Ptr<ItemType>>& types) {
    randomSeed(11);
    for (uint32_t t = 0; t < 20; ++t)
        types.emplace_back(new ItemType("t" + std::to_string(t), 400, 300, 200, 10.0));
    Ptr<ItemList> items(new ItemList);
    for (uint32_t i = 0; i < 5000; ++i) {
        Ptr<Item3dElem> e(new Item3dElem(types[randomNext() % 20], "e", 2 + randomNext() % 5));
        e->mass_value = 1.0 + randomNext() % 40;
        items->push_back(Ptr<IItem>(e));
    }
    return items;
}

void BM_UnivPack(benchmark::State& state) {
    initZEFA();
    const bool typify = state.range(0) != 0;
    std::vector<Ptr<ItemType>> types;
    const Ptr<ItemList> items = typedCargo(types);
    std::vector<uint32_t> pieces;
    for (const Ptr<IItem>& e : *items)
        pieces.push_back(e->quantity());
    const Ptr<UnivBench> layer(new UnivBench);
    layer->use_universum = typify;
    // Half the pieces of each entry are placed (about 10,000 positions with typify on, 9,000 off), or
    // one piece of each entry (20 positions with typify on: the merge, sort and charge-back alone).
    layer->share = state.range(1) != 0 ? 0.5 : 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto q = pieces.begin();
        for (const Ptr<IItem>& e : *items)
            e->setQuantity(*q++);
        const Ptr<PackResult> result(new PackResult);
        state.ResumeTiming();
        layer->pack(result, items, nullptr, nullptr);
        benchmark::DoNotOptimize(result.get());
    }
}
BENCHMARK(BM_UnivPack)->Args({0, 1})->Args({1, 1})->Args({1, 0})->Unit(benchmark::kMicrosecond);

} // namespace

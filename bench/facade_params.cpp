// The user-level parameters of the packer chain: (1) a walk over the 24 stored attributes, (2) the
// genome entry lookup through the chain, (3) the genome text read and written back; (4) a small task
// (60 pieces of 6 types, one group, one lorry with axle limits) packed after the defaults at speed
// levels 0 and 1; (5) a container with 20 item types packed by a default AlgParam (setDefaults) at
// levels 0 to 3 (3: the limits a new AlgParam has before its defaults are set).
#include "engine/algorithms/facade/AlgParam.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/task/InitZefa.h"
#include "framework/util/Random.h"

#include <benchmark/benchmark.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// Both ends are included: the raw number is taken as unsigned, reduced by the size of the range
// and added to low. For 5 to 60 the range holds 56 values, so a raw 117 gives 5 + 117 % 56 = 10.
// High must not be below low.
uint32_t paramBetween(uint32_t low, uint32_t high) {
    return low + static_cast<uint32_t>(randomNext()) % (high - low + 1);
}

// Seeds the generator itself, so every call with the same arguments yields the same cargo and
// rounds can be compared. A draw added to the loop shifts the values of what follows.
Ptr<ItemList> paramCargo(uint32_t types, uint32_t low, uint32_t high, uint32_t grouped) {
    randomSeed(11);
    Ptr<ItemList> items(new ItemList);
    for (uint32_t i = 0; i < types; ++i) {
        Ptr<Item3dImpl> item(new Item3dImpl("t" + std::to_string(i), paramBetween(300, 900),
                                            paramBetween(250, 700), paramBetween(200, 800),
                                            paramBetween(low, high)));
        item->mass_value = paramBetween(5, 60);
        if (i < grouped)
            item->group_value = 1;
        items->push_back(Ptr<IItem>(item));
    }
    return items;
}

Ptr<VehicleList> paramLorry() {
    Ptr<VehLorry> v(new VehLorry);
    v->setName("lorry");
    v->setSize(0, 13600);
    v->setSize(1, 2450);
    v->setSize(2, 2700);
    v->setTonnage(20000.0);
    v->setQuantity(4294967295u);
    v->setFrontAxlePos(-1500);
    v->setBackAxlePos(9000);
    v->setFrontAxleMas(5000.0);
    v->setFrontAxleTon(7000.0);
    v->setBackAxleMas(3000.0);
    v->setBackAxleTon(19000.0);
    Ptr<VehicleList> list(new VehicleList);
    list->push_back(Ptr<IVehicle>(v));
    return list;
}

Ptr<VehicleList> paramContainer() {
    Ptr<VehContainer> v(new VehContainer);
    v->setName("40ft");
    v->setSize(0, 12032);
    v->setSize(1, 2350);
    v->setSize(2, 2390);
    v->setTonnage(26000.0);
    v->setQuantity(4294967295u);
    Ptr<VehicleList> list(new VehicleList);
    list->push_back(Ptr<IVehicle>(v));
    return list;
}

void AttributeWalk(benchmark::State& state) {
    const Ptr<AlgParam> alg(new AlgParam);
    for (auto _ : state) {
        int nodes = 0;
        // The chain ends at a null pointer. Each step reassigns a Ptr, so that cost is part of the
        // time.
        for (Ptr<const StorageData> n = alg->constStorageData(); n; n = n->constNext())
            ++nodes;
        benchmark::DoNotOptimize(nodes);
    }
}

void FindRowsEntry(benchmark::State& state) {
    const Ptr<AlgParam> alg(new AlgParam);
    for (auto _ : state)
        benchmark::DoNotOptimize(alg->findAttribute("rows_alg3d"));
}

void GenomTextReadWrite(benchmark::State& state) {
    initZEFA();
    const Ptr<AlgParam> alg(new AlgParam);
    Ptr<StorageData> genom = alg->constStorageData() ? alg->storageData() : nullptr;
    while (genom && genom->name() != "genom")
        genom = genom->next();
    for (auto _ : state) {
        // The text written is the one just read, and reading and writing are timed together as one
        // figure.
        const std::string text = genom->getString();
        benchmark::DoNotOptimize(genom->setString(text));
    }
}

// Each round gets a new algorithm, cargo, vehicle list and result, built while the timer is
// stopped, so that only pack is timed and no round starts from what an earlier one left in them.
template <class MakeItems, class MakeVehicles>
void packDefault(benchmark::State& state, MakeItems makeItems, MakeVehicles makeVehicles) {
    initZEFA();
    uint32_t vehicles = 0, left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Ptr<AlgParam> alg(new AlgParam);
        alg->setDefaults();
        // Comes after setDefaults so that the level from the benchmark's argument is the last one
        // set.
        alg->setSpeed(static_cast<int8_t>(state.range(0)));
        const Ptr<ItemList> items = makeItems();
        const Ptr<VehicleList> list = makeVehicles();
        const Ptr<PackResult> result(new PackResult);
        state.ResumeTiming();
        // The second Ptr is made from the raw pointer of an object that list still holds, which
        // relies on the count being kept in the object itself.
        alg->pack(result, items, Ptr<IListVehicle>(list.get()), nullptr);
        state.PauseTiming();
        vehicles = 0;
        for (const Ptr<PackResultElement>& element : *result)
            vehicles += element->quantity();
        left = items->availableQuantity();
        // The timer must run again here: the loop itself stops it after the last round, and the
        // next round opens with a pause.
        state.ResumeTiming();
    }
    state.counters["vehicles"] = vehicles;
    state.counters["left"] = left;
}

// Equal bounds fix the count at 10 pieces per type; types t0 and t1 form the group, 20 of the 60
// pieces.
void PackSmallTask(benchmark::State& state) {
    packDefault(
        state, [] { return paramCargo(6, 10, 10, 2); }, &paramLorry);
}

void PackContainer20Types(benchmark::State& state) {
    packDefault(
        state, [] { return paramCargo(20, 2, 12, 0); }, &paramContainer);
}

} // namespace

BENCHMARK(AttributeWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindRowsEntry)->Unit(benchmark::kMicrosecond);
BENCHMARK(GenomTextReadWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(PackSmallTask)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PackContainer20Types)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

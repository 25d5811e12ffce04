// Whole tasks packed through the bare driver. (1) One unlimited lorry kind and four uniform item types:
// after the first loads the repetition fills most lorries without packing. (2) Twenty item types of a
// few units each and three vehicle kinds. Both with the plane-set algorithm (maximal-area lorries);
// (1) also with a trivial 3D algorithm that fills a vehicle by volume; and 200 truck loads packed one
// truck per pack by that algorithm without combining, to show the driver's own cost per vehicle (manager
// made by name, item maps, log lines, snapshots). The counters give the
// packs of the 3D algorithm per task and the vehicles loaded.
#include "bench/support/CountedPackAlg3d.h"
#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/algorithms/packer/KubrixImpl.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/task/InitZefa.h"
#include "framework/lists/tArrPtrList.h"
#include "framework/util/Random.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;

using benchsupport::CountedPackAlg3d;

namespace {

// The boxes one trivial pack placed.
class PlacedSet : public virtual IPackedSet, public virtual tArrPtrList<IBoxPos3d> {
public:
    int32_t nearCoord(const uint16_t&) const override { return 0; }
    int32_t farCoord(const uint16_t&) const override { return 0; }
    void setBottom(const Ptr<IPackedSet>&) override {}
    Ptr<IBoxPos3d> at(int32_t i) const override { return positions[static_cast<size_t>(i)]; }
    uint32_t size() const override { return static_cast<uint32_t>(positions.size()); }
    // Sets are never copied here.
    Root* clone(CloneMap*, Root* target) const override { return target; }

    std::vector<Ptr<IBoxPos3d>> positions;
};

// Takes pieces, item after item, while their volume fits the load space; one packed set per item.
class VolumeFiller : public virtual IPackAlg3d {
public:
    Ptr<Root> preparePlaneSets(const Ptr<ItemList>&) override { return nullptr; }
    void refreshPrepared(const Ptr<Root>&) override {}
    int32_t pack(const Ptr<ItemList>& items, const Ptr<IPackManager>& manager, const Ptr<Root>&) override {
        ++packs;
        const Ptr<IBox> space = manager->loadSpace();
        long double free = space ? space->volume() : 0.0L;
        int32_t packed = 0;
        for (const Ptr<IItem>& item : *items) {
            if (!item || item->quantity() == 0 || !item->isElementary())
                continue;
            const Ptr<IItem3d> item3d = ptr_cast<IItem3d>(item);
            if (!item3d)
                continue;
            const long double volume = item3d->volume();
            auto k = static_cast<uint32_t>(free / volume);
            k = std::min(k, item->quantity());
            if (k == 0)
                continue;
            const Ptr<PlacedSet> set(new PlacedSet);
            for (uint32_t i = 0; i < k; ++i)
                set->positions.push_back(Ptr<IBoxPos3d>(new BoxPos3dImpl(item3d, 0, Point3l(0, 0, 0))));
            manager->addPackedSet(Ptr<IPackedSet>(set.get()));
            item->takeQuantity(k);
            free -= volume * k;
            packed += static_cast<int32_t>(k);
        }
        return packed;
    }
    void setAreaLimits(const int32_t&, const int32_t&) override {}
    void setHeightLimit(const uint32_t&) override {}
    uint8_t style() const override { return 3; }
    void setStyle(uint8_t) override {}
    bool getParam(int8_t, uint32_t*) const override { return false; }
    void setParam(int8_t, bool, uint32_t) override {}

    int64_t packs = 0;
};

Ptr<IItem> cargo(const std::string& name, uint32_t l, uint32_t w, uint32_t h, uint32_t n) {
    return Ptr<IItem>(new Item3dImpl(name, l, w, h, n));
}

// Four uniform item types, many pieces each, and one unlimited lorry kind.
void uniformTask(Ptr<ItemList>& items, Ptr<VehicleList>& vehicles) {
    items = new ItemList;
    items->push_back(cargo("A", 1200, 800, 900, 480));
    items->push_back(cargo("B", 600, 400, 400, 1600));
    items->push_back(cargo("C", 800, 600, 700, 360));
    items->push_back(cargo("D", 400, 300, 250, 2400));
    vehicles = new VehicleList;
    vehicles->push_back(Ptr<IVehicle>(new Vehicle("truck", 13600, 2450, 2700, 4294967295u, -1.0)));
}

// Twenty item types of 2 to 12 units and three vehicle kinds.
void mixedTask(Ptr<ItemList>& items, Ptr<VehicleList>& vehicles) {
    randomSeed(73);
    items = new ItemList;
    for (int t = 0; t < 20; ++t) {
        const uint32_t l = 400 + static_cast<uint32_t>(randomNext() % 800);
        const uint32_t w = 300 + static_cast<uint32_t>(randomNext() % 600);
        const uint32_t h = 200 + static_cast<uint32_t>(randomNext() % 800);
        items->push_back(
            cargo("type" + std::to_string(t), l, w, h, 2 + static_cast<uint32_t>(randomNext() % 11)));
    }
    vehicles = new VehicleList;
    vehicles->push_back(Ptr<IVehicle>(new Vehicle("van", 4200, 2000, 2000, 2, -1.0)));
    vehicles->push_back(Ptr<IVehicle>(new Vehicle("lorry", 7200, 2450, 2400, 2, -1.0)));
    vehicles->push_back(Ptr<IVehicle>(new Vehicle("truck", 13600, 2450, 2700, 4294967295u, -1.0)));
}

// 200 item types, each exactly one truck load (a layer of 10 x 4 boxes, 9 high), and unlimited
// trucks: every truck is one pack and nothing repeats.
void truckLoadsTask(Ptr<ItemList>& items, Ptr<VehicleList>& vehicles) {
    items = new ItemList;
    for (int t = 0; t < 200; ++t)
        items->push_back(cargo("load" + std::to_string(t), 1360, 612, 300, 360));
    vehicles = new VehicleList;
    vehicles->push_back(Ptr<IVehicle>(new Vehicle("truck", 13600, 2450, 2700, 4294967295u, -1.0)));
}

// A bare driver with uniform combining only (the lowest speed level) and the maximal-area lorries.
Ptr<KubrixImpl> benchDriver(const Ptr<IPackAlg3d>& alg) {
    Ptr<KubrixImpl> driver(new KubrixImpl);
    ptr_cast<BlockCombinerUM>(driver->block_combiner)->setMaxIter(0);
    driver->pack_alg3d = alg;
    driver->setParam(KubrixImpl::packPrincipleParam, true, 3);
    return driver;
}

template <class Alg>
void packTasks(benchmark::State& state, void (*task)(Ptr<ItemList>&, Ptr<VehicleList>&), bool blocks = true) {
    initZEFA();
    const Ptr<Alg> alg(new Alg);
    const Ptr<KubrixImpl> driver = benchDriver(Ptr<IPackAlg3d>(alg.get()));
    if (!blocks)
        driver->block_staff = 1;
    int64_t tasks = 0;
    uint32_t vehicles = 0;
    Ptr<ItemList> items;
    Ptr<VehicleList> list;
    Ptr<PackResult> result;
    for (auto _ : state) {
        state.PauseTiming();
        result = nullptr;
        task(items, list);
        result = new PackResult;
        state.ResumeTiming();
        driver->pack(result, items, Ptr<IListVehicle>(list.get()), nullptr);
        state.PauseTiming();
        vehicles = 0;
        for (const Ptr<PackResultElement>& element : *result)
            vehicles += element->quantity();
        ++tasks;
        state.ResumeTiming();
    }
    state.counters["packs"] = static_cast<double>(alg->packs) / static_cast<double>(tasks);
    state.counters["vehicles"] = vehicles;
    state.counters["s_per_pack"] = benchmark::Counter(
        static_cast<double>(alg->packs), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void UniformTaskPlaneSets(benchmark::State& state) {
    packTasks<CountedPackAlg3d>(state, &uniformTask);
}
void UniformTaskTrivial(benchmark::State& state) {
    packTasks<VolumeFiller>(state, &uniformTask);
}
void MixedTaskPlaneSets(benchmark::State& state) {
    packTasks<CountedPackAlg3d>(state, &mixedTask);
}
// The driver's own cost per vehicle: no combining, a trivial pack, one pack per truck.
void DriverPerVehicle(benchmark::State& state) {
    packTasks<VolumeFiller>(state, &truckLoadsTask, false);
}

} // namespace

BENCHMARK(UniformTaskPlaneSets)->Unit(benchmark::kMillisecond);
BENCHMARK(UniformTaskTrivial)->Unit(benchmark::kMicrosecond);
BENCHMARK(MixedTaskPlaneSets)->Unit(benchmark::kMillisecond);
BENCHMARK(DriverPerVehicle)->Unit(benchmark::kMillisecond);

// The tare and group layers' own work: (1) filling five tare types (limited and unlimited stock) with a
// few thousand bulk items; (2) the group pack of one vehicle with a few hundred items in a dozen kind-0,
// kind-1 and kind-2 groups over a cheap bottom layer (pieces lined up by volume), with the loads per
// call as a counter.
#include "engine/algorithms/managers/PackManagerStub.h"
#include "engine/algorithms/packer/KubrixGroup.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/items/GroupCode.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "framework/util/Random.h"

#include <benchmark/benchmark.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// Both ends are included: pick(3, 6) takes the random number modulo 4 and adds 3, giving 3, 4, 5
// or 6. The high end must not lie below the low one.
uint32_t pick(uint32_t low, uint32_t high) {
    return low + static_cast<uint32_t>(randomNext()) % (high - low + 1);
}

Ptr<Item3dImpl> cube(const std::string& name, uint32_t side, uint32_t quantity, int8_t kind) {
    Ptr<Item3dImpl> item(new Item3dImpl(name, side, side, side, quantity));
    item->setKind(kind);
    return item;
}

void fillTaresBench(benchmark::State& state) {
    const bool unlimited = state.range(0) != 0;
    // The fixed seed is set before the items are drawn, so the runs with limited and unlimited
    // stock fill the same bulk items.
    randomSeed(11);
    const Ptr<ItemList> tares(new ItemList), bulk(new ItemList);
    // The tare sides are 300, 450, 600, 750 and 900. Unlimited stock is written as the largest
    // 32-bit quantity, limited stock as 200 of each type.
    for (uint32_t i = 0; i < 5; ++i)
        tares->push_back(cube("tare", 300 + 150 * i, unlimited ? 4294967295u : 200, kindTare));
    // Bulk sides stop at 120, well under the smallest tare side of 300, so a single piece is
    // smaller than each tare.
    for (uint32_t i = 0; i < 3000; ++i)
        bulk->push_back(cube("bulk", pick(20, 120), pick(1, 6), kindBulk));
    // Both lists serve every pass, so their stock is noted once here and copied back before each
    // timed call.
    const ItemQList tareStock = itemQListOf(*tares), bulkStock = itemQListOf(*bulk);
    int64_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        copyItemsFrom(*tares, tareStock);
        copyItemsFrom(*bulk, bulkStock);
        // A new numbering object for each pass keeps state of the previous pass out of the
        // measured one.
        TareNumbering numbering;
        state.ResumeTiming();
        const Ptr<ItemList> filled = numbering.fillTares(tares, bulk);
        made += static_cast<int64_t>(filled->size());
        benchmark::DoNotOptimize(filled.get());
    }
    // kAvgIterations divides the sum by the number of passes: 600 tares made over 3 passes are
    // reported as 200.
    state.counters["tares"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}
BENCHMARK(fillTaresBench)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Lines up the elementary pieces in list order while the vehicle's volume lasts, one set per piece.
class CheapLayer : public KubrixImpl3 {
public:
    // Only volume limits the load: each piece is put at the origin, and neither overlap nor the
    // vehicle's sides are looked at.
    Ptr<PackResultElement> packVehicle(const Ptr<ItemList>& items, const Ptr<IVehicle>& vehicle,
                                       const Ptr<Root>&) override {
        ++loads;
        const Ptr<PackManagerStub> manager(new PackManagerStub);
        Ptr<IVehicle> base = vehicle;
        long double used = 0;
        // A vehicle that is itself a packed element is loaded further: its real vehicle is taken
        // out, its sets are carried over, and its net volume counts as used. The answer then holds
        // the old and the new load together.
        if (const auto* loaded = dynamic_cast<const PackResultElement*>(vehicle.get())) {
            base = loaded->vehicle();
            if (const Ptr<IPackManager> sets = loaded->packManager())
                for (auto it = sets->begin(), stop = sets->end(); it != stop; ++it)
                    manager->addPackedSet(*it);
            used = loaded->netVolume();
        }
        manager->setVehicle(base);
        // Without a vehicle the budget is 0, so no piece with a positive volume is placed.
        const long double budget = base ? base->volume() : 0;
        for (const Ptr<IItem>& entry : *items) {
            const Ptr<IItem3d> item = ptr_cast<IItem3d>(entry);
            if (!item || !item->isElementary())
                continue;
            // The next piece is counted before it is placed, so the budget is not exceeded. A
            // piece that is too large ends only its own entry: with 10 left, an entry of volume 15
            // is passed over and a later one of 8 still goes in.
            while (item->quantity() > 0 && used + item->volume() <= budget) {
                manager->addPackedSet(Ptr<IPackedSet>(
                    new OneBoxPackedSet(Ptr<IBoxPos3d>(new BoxPos3dImpl(item, 0, Point3l(0, 0, 0))))));
                // The quantity is taken from the caller's own item, which is both what ends this
                // loop and why the benchmark must restore the stock between calls.
                item->takeQuantity(1);
                used += item->volume();
            }
        }
        return Ptr<PackResultElement>(new PackResultElement(base, Ptr<IPackManager>(manager), 1));
    }
    // Counts the calls of this bottom layer over the whole run; it is not reset between passes.
    int64_t loads = 0;
};

void groupPackBench(benchmark::State& state) {
    randomSeed(5);
    const Ptr<KubrixGroup<KubrixTare<CheapLayer>>> layer(new KubrixGroup<KubrixTare<CheapLayer>>);
    layer->block_combiner = nullptr;
    const Ptr<ItemList> items(new ItemList);
    // Twelve groups of three to six members (kinds 0, 1, 2 in turn), and ungrouped items.
    for (uint16_t group = 1; group <= 12; ++group) {
        // Groups 1, 2, 3 get kinds 1, 2, 0 and so on, which makes four groups of each kind.
        const uint16_t kind = group % 3;
        // The member count is drawn once, when the loop starts, and then counted down.
        for (uint32_t member = pick(3, 6); member > 0; --member) {
            const Ptr<Item3dImpl> item = cube("g", pick(200, 600), pick(4, 20), kindBox);
            item->group_value = GroupCode::withPerSet(GroupCode::withKind(group, kind), pick(1, 3));
            items->push_back(item);
        }
    }
    // With 36 to 72 grouped entries before them, these bring the list to between 286 and 322
    // entries.
    for (uint32_t i = 0; i < 250; ++i)
        items->push_back(cube("x", pick(200, 600), pick(1, 5), kindBox));
    const Ptr<VehLorry> van(new VehLorry);
    van->setSize(0, 13600);
    van->setSize(1, 2450);
    van->setSize(2, 2700);
    const ItemQList stock = itemQListOf(*items);
    int64_t calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        copyItemsFrom(*items, stock);
        state.ResumeTiming();
        const Ptr<PackResultElement> element = layer->packVehicle(items, van, nullptr);
        benchmark::DoNotOptimize(element.get());
        ++calls;
    }
    state.counters["items"] = static_cast<double>(items->size());
    // Both numbers run over all passes, so the quotient is the loads that one group pack asks for:
    // 300 loads in 10 calls give 30.
    state.counters["loads/call"] = static_cast<double>(layer->loads) / static_cast<double>(calls);
}
BENCHMARK(groupPackBench)->Unit(benchmark::kMillisecond);

} // namespace

// Block combining without limits: uniform blocks of 20 item types in the hundreds, row blocks of a few
// thousand round items, and multi blocks of 10 to 30 item types over two and over all iterations.
#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/model/items/Item3dImpl.h"

#include <benchmark/benchmark.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// Builds the shared input of uniformCombining. The remainders by 5, 4 and 3 repeat together only
// after 60 types, so up to 60 types all differ in size. For t = 19 the sides are 380, 490 and 225,
// and with arguments 100 and 10 the quantity is 290.
Ptr<ItemList> boxes(int types, uint32_t firstQuantity, uint32_t quantityStep) {
    Ptr<ItemList> list(new ItemList);
    for (int t = 0; t < types; ++t) {
        Ptr<Item3dImpl> item(new Item3dImpl("box " + std::to_string(t), 300 + 20 * (t % 5),
                                            400 + 30 * (t % 4), 200 + 25 * (t % 3),
                                            firstQuantity + quantityStep * t));
        item->mass_value = 5.0 + t;
        list->push_back(item);
    }
    return list;
}

void uniformCombining(benchmark::State& state) {
    const Ptr<ItemList> items = boxes(20, 100, 10);
    size_t blocks = 0;
    for (auto _ : state) {
        // A new combiner for each iteration keeps state of an earlier combination out of the
        // measurement. The item list is built once, before the timed loop, and is shared by all
        // iterations.
        const Ptr<BlockCombinerU> combiner(new BlockCombinerU);
        blocks = combiner->combine(items)->size();
        benchmark::DoNotOptimize(blocks);
    }
    state.counters["blocks"] = static_cast<double>(blocks);
}
BENCHMARK(uniformCombining)->Unit(benchmark::kMillisecond);

void buttRowBlocks(benchmark::State& state) {
    Ptr<ItemList> items(new ItemList);
    for (int t = 0; t < 4; ++t) {
        // The first two sides are equal because the item is round: diameters 300, 400, 500 and
        // 600, all 500 high, with 600 pieces each, which makes 2400 drums.
        Ptr<Item3dImpl> drum(
            new Item3dImpl("drum " + std::to_string(t), 300 + 100 * t, 300 + 100 * t, 500, 600));
        drum->kind_value = kindCylinder;
        items->push_back(drum);
    }
    size_t blocks = 0;
    for (auto _ : state) {
        const Ptr<BlockCombinerU> combiner(new BlockCombinerU);
        blocks = combiner->combine(items)->size();
        benchmark::DoNotOptimize(blocks);
    }
    state.counters["blocks"] = static_cast<double>(blocks);
}
BENCHMARK(buttRowBlocks)->Unit(benchmark::kMillisecond);

// Item types of their own sizes, a few footprints in common, a few pieces each.
void multiCombining(benchmark::State& state) {
    const int types = static_cast<int>(state.range(0));
    // An argument of 0 stands for no limit and becomes the largest 32-bit value; any other
    // argument is passed on as it is.
    const uint32_t iterations = state.range(1) ? static_cast<uint32_t>(state.range(1)) : 4294967295u;
    Ptr<ItemList> items(new ItemList);
    for (int t = 0; t < types; ++t) {
        // Three lengths and two widths give six footprints, which repeat every six types while the
        // height keeps growing: t = 0 and t = 6 both stand on 300 x 200, with heights 100 and 190.
        Ptr<Item3dImpl> item(new Item3dImpl("item " + std::to_string(t), 300 + 50 * (t % 3),
                                            200 + 40 * (t % 2), 100 + 15 * t, 1));
        item->mass_value = 10.0 + t;
        items->push_back(item);
    }
    size_t blocks = 0;
    for (auto _ : state) {
        const Ptr<BlockCombinerM> combiner(new BlockCombinerM);
        combiner->setMaxMultiIter(iterations);
        blocks = combiner->combine(items)->size();
        benchmark::DoNotOptimize(blocks);
    }
    state.counters["blocks"] = static_cast<double>(blocks);
}
BENCHMARK(multiCombining)
    ->Args({10, 2})
    ->Args({20, 2})
    ->Args({30, 2})
    ->Args({10, 0})
    ->Args({20, 0})
    ->Args({30, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

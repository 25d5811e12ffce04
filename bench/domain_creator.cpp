// Making objects by type name through the registry: every domain name made and dropped, a name that
// only the numeric creator (asked last) knows, and an XML document of one packed-set list holding
// 10,000 one-box sets, each with its placed box, read back.
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/boxes/PackedSetList.h"
#include "engine/model/creator/KbxCreator.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/task/InitZefa.h"
#include "framework/documents/XML.h"
#include "framework/object/RootFactory.h"

#include <benchmark/benchmark.h>

#include <sstream>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

constexpr int setCount = 10000;

void registerOnce() {
    static const bool done = [] {
        initZEFA();
        return true;
    }();
    (void)done;
}

void BM_CreateEveryDomainName(benchmark::State& state) {
    registerOnce();
    const std::vector<std::string> names = kbxTypeNames();
    for (auto _ : state)
        for (const std::string& name : names) {
            Ptr<Root> made = RootFactory::instance().create(name);
            benchmark::DoNotOptimize(made.get());
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_CreateEveryDomainName);

// Passes the genetic, domain and algorithm creators before the numeric one answers.
void BM_CreateNumericName(benchmark::State& state) {
    registerOnce();
    const std::string name = "tVector<Real>";
    for (auto _ : state) {
        Ptr<Root> made = RootFactory::instance().create(name);
        benchmark::DoNotOptimize(made.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreateNumericName);

const std::string& packedSetText() {
    static const std::string text = [] {
        const Ptr<Item3dImpl> item(new Item3dImpl);
        item->size_value[0] = 600;
        item->size_value[1] = 400;
        item->size_value[2] = 300;
        const Ptr<PackedSetList> list(new PackedSetList);
        for (int i = 0; i < setCount; ++i) {
            const Ptr<IBoxPos3d> pos(
                new BoxPos3dImpl(item, static_cast<uint16_t>(i % 6),
                                 Point3l(600 * (i % 20), 400 * (i / 20 % 6), 300 * (i / 120))));
            list->push_back(Ptr<IPackedSet>(new OneBoxPackedSet(pos)));
        }
        std::ostringstream out;
        {
            XML doc(out, "bench", "1.4", "UTF-8");
            doc << list.get();
            doc.close();
        }
        return out.str();
    }();
    return text;
}

// Items processed: the 20,000 objects that the reader makes by name (sets and placed boxes).
void BM_ReadPackedSetDocument(benchmark::State& state) {
    registerOnce();
    const std::string& text = packedSetText();
    for (auto _ : state) {
        const Ptr<PackedSetList> read(new PackedSetList);
        std::istringstream in(text);
        XML doc(in, "UTF-8");
        doc >> read.get();
        doc.close();
        if (read->size() != static_cast<size_t>(setCount))
            state.SkipWithError("the list did not read back whole");
        benchmark::DoNotOptimize(read.get());
    }
    state.SetItemsProcessed(state.iterations() * 2 * setCount);
}
BENCHMARK(BM_ReadPackedSetDocument)->Unit(benchmark::kMillisecond);

} // namespace

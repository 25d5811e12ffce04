// Data files through the adapter: 1,000 item types, 10,000 elements of them, 100 tares whose lists refer
// to 1,000 of the elements and 20 vehicles with their texts, written to memory and read back, against
// the raw parse of the same text.
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/items/ItemTypeList.h"
#include "engine/model/items/TareItem.h"
#include "engine/model/items/TypedItem.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/XML.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <sstream>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// The lists of one data file, as a task holds them.
class DataFileHolder : public virtual IStorage {
public:
    std::string typeId() const override { return "DataFileHolder"; }
    Ptr<ItemTypeList> tlist;
    Ptr<ItemList> ilist;
    Ptr<VehicleList> vlist;

    ZEFA_STORAGE_INLINE(DataFileHolder, ZEFA::IStorage)
    ZEFA_REF(ItemTypeList, tlist, tlist)
    ZEFA_REF(ItemList, ilist, ilist)
    ZEFA_REF(VehicleList, vlist, vlist)
    ZEFA_STORAGE_END
};

Ptr<DataFileHolder> dataFile() {
    Ptr<DataFileHolder> holder(new DataFileHolder);
    holder->tlist = new ItemTypeList;
    holder->ilist = new ItemList;
    holder->vlist = new VehicleList;
    std::vector<Ptr<ItemType>> types;
    for (int t = 0; t < 1000; ++t) {
        Ptr<ItemType> type(new ItemType("G" + std::to_string(t % 10) + ":type " + std::to_string(t),
                                        300 + t % 50, 200 + t % 40, 100 + t % 30, 1.0 + t % 7));
        types.push_back(type);
        static_cast<std::list<Ptr<ItemType>>&>(*holder->tlist).push_back(type);
    }
    std::vector<Ptr<IItem>> elements;
    for (int e = 0; e < 10000; ++e) {
        Ptr<IItem> elem(new Item3dElem(types[e % 1000], "elem " + std::to_string(e), 1 + e % 5));
        elements.push_back(elem);
        holder->ilist->container().push_back(elem);
    }
    for (int t = 0; t < 100; ++t) {
        Ptr<TareItem> tare(new TareItem(Ptr<IItem3d>(new Item3dImpl("tare", 1200, 800, 1000))));
        for (int k = 0; k < 10; ++k)
            tare->contents.emplace_back(elements[(t * 10 + k) * 7 % 10000], 2);
        holder->ilist->container().push_back(ptr_cast<IItem>(tare));
    }
    for (int v = 0; v < 20; ++v) {
        Ptr<IVehicle> vehicle = createVehicle(static_cast<int8_t>(v % 5), nullptr);
        vehicle->setSize(0, 12000);
        vehicle->setSize(1, 2400);
        vehicle->setSize(2, 2600);
        vehicle->setName("vehicle " + std::to_string(v));
        holder->vlist->container().push_back(vehicle);
    }
    return holder;
}

std::string written(const Ptr<DataFileHolder>& holder) {
    std::ostringstream out;
    {
        XML doc(out, "data", "1.4", "UTF-8");
        doc.adapter = new XMLAdapterKBX;
        doc << holder.get();
        doc.close();
    }
    return out.str();
}

void dataFileWrite(benchmark::State& state) {
    const Ptr<DataFileHolder> holder = dataFile();
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = written(holder).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(dataFileWrite)->Unit(benchmark::kMillisecond);

void dataFileRead(benchmark::State& state) {
    const std::string text = written(dataFile());
    for (auto _ : state) {
        Ptr<DataFileHolder> back(new DataFileHolder);
        std::istringstream in(text);
        XML doc(in, "UTF-8");
        doc.adapter = new XMLAdapterKBX;
        doc >> back.get();
        doc.close();
        benchmark::DoNotOptimize(back->ilist);
    }
}
BENCHMARK(dataFileRead)->Unit(benchmark::kMillisecond);

void dataFileRawParse(benchmark::State& state) {
    const std::string text = written(dataFile());
    for (auto _ : state) {
        xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "", "UTF-8", 0);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
}
BENCHMARK(dataFileRawParse)->Unit(benchmark::kMillisecond);

} // namespace

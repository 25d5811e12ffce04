// Data files through the adapter: 1,000 item types, 10,000 elements of them, 100 tares whose lists refer
// to 1,000 of the elements and 20 vehicles with their texts, written to memory and read back, against
// the raw parse of the same text; and the loading plan of 20,000 placed boxes in two elements against the
// raw parse of the plan it wrote.
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/PackedSetList.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/items/ItemTypeList.h"
#include "engine/model/items/TareItem.h"
#include "engine/model/items/TypedItem.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/task/Solution.h"
#include "engine/task/X3D.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/XML.h"
#include "framework/lists/tArrPtrList.h"

#include "bench/support/HeldSets.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <libxml/parser.h>
#include <sstream>
#include <unistd.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

using benchsupport::BoxLayer;
using benchsupport::HeldSets;

// The lists of one data file, as a task holds them.
class DataFileHolder : public virtual IStorage {
public:
    std::string typeId() const override { return "DataFileHolder"; }
    // Unset in a new holder: dataFile() assigns the three lists before writing, while
    // dataFileRead() starts from a bare holder and leaves it to the reader to set them.
    Ptr<ItemTypeList> tlist;
    Ptr<ItemList> ilist;
    Ptr<VehicleList> vlist;

    // The fields named here are what passes through the document, so a list added to the class
    // also needs its line here to be written and read back.
    ZEFA_STORAGE_INLINE(DataFileHolder, ZEFA::IStorage)
    ZEFA_REF(ItemTypeList, tlist, tlist)
    ZEFA_REF(ItemList, ilist, ilist)
    ZEFA_REF(VehicleList, vlist, vlist)
    ZEFA_STORAGE_END
};

// Builds the same content on every call, so the read and raw parse benchmarks work on text made
// from equal data. Types, elements and tares share objects through Ptr rather than holding copies.
Ptr<DataFileHolder> dataFile() {
    Ptr<DataFileHolder> holder(new DataFileHolder);
    holder->tlist = new ItemTypeList;
    holder->ilist = new ItemList;
    holder->vlist = new VehicleList;
    std::vector<Ptr<ItemType>> types;
    for (int t = 0; t < 1000; ++t) {
        // The remainders vary the values without random numbers: type 123 is named "G3:type 123"
        // with sizes 323, 203 and 103 and a last value of 5.0.
        Ptr<ItemType> type(new ItemType("G" + std::to_string(t % 10) + ":type " + std::to_string(t),
                                        300 + t % 50, 200 + t % 40, 100 + t % 30, 1.0 + t % 7));
        types.push_back(type);
        // The cast makes the call go to std::list's own push_back, whatever ItemTypeList declares
        // under that name.
        static_cast<std::list<Ptr<ItemType>>&>(*holder->tlist).push_back(type);
    }
    std::vector<Ptr<IItem>> elements;
    for (int e = 0; e < 10000; ++e) {
        // Ten elements share one type object: elements 234, 1234, 2234 and so on point to type
        // 234.
        Ptr<IItem> elem(new Item3dElem(types[e % 1000], "elem " + std::to_string(e), 1 + e % 5));
        elements.push_back(elem);
        holder->ilist->container().push_back(elem);
    }
    for (int t = 0; t < 100; ++t) {
        Ptr<TareItem> tare(new TareItem(Ptr<IItem3d>(new Item3dImpl("tare", 1200, 800, 1000))));
        // The index picks a different element for each of the 1,000 entries: t * 10 + k runs from
        // 0 to 999, and seven times that is at most 6993, so the remainder never wraps. Tare 12
        // with k = 3 takes element 861. The pointer is the one already in the item list, which
        // makes the entry a reference to a listed element.
        for (int k = 0; k < 10; ++k)
            tare->contents.emplace_back(elements[(t * 10 + k) * 7 % 10000], 2);
        // Tares follow the 10,000 elements, so whatever a tare refers to stands before it in the
        // list, which ends with 10,100 entries.
        holder->ilist->container().push_back(ptr_cast<IItem>(tare));
    }
    for (int v = 0; v < 20; ++v) {
        // Kinds 0 to 4 take turns, four vehicles of each.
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
        // The inner scope closes and destroys the document before the stream's text is taken, so
        // the returned string holds the finished document.
        XML doc(out, "data", "1.4", "UTF-8");
        doc.adapter = new XMLAdapterKBX;
        doc << holder.get();
        doc.close();
    }
    return out.str();
}

void dataFileWrite(benchmark::State& state) {
    // Built once, outside the loop: the timing covers serialising and the string it yields, not
    // the making of the objects.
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
    size_t entries = 0;
    for (auto _ : state) {
        // A fresh holder per iteration, released at the end of the body, so the time includes
        // freeing the objects read, just as the raw parse includes freeing its tree.
        Ptr<DataFileHolder> back(new DataFileHolder);
        std::istringstream in(text);
        XML doc(in, "UTF-8");
        doc.adapter = new XMLAdapterKBX;
        doc >> back.get();
        doc.close();
        benchmark::DoNotOptimize(back->ilist);
        // A list that was not read counts as 0 here; the list written had 10,100 entries.
        entries = back->ilist ? back->ilist->size() : 0;
    }
    state.counters["items"] = static_cast<double>(entries);
}
BENCHMARK(dataFileRead)->Unit(benchmark::kMillisecond);

void dataFileRawParse(benchmark::State& state) {
    const std::string text = written(dataFile());
    for (auto _ : state) {
        // libxml2 only builds its node tree here and no model objects are made, which gives the
        // floor that dataFileRead is compared with.
        xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "", "UTF-8", 0);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
}
BENCHMARK(dataFileRawParse)->Unit(benchmark::kMillisecond);

// 10,000 boxes of 100 mm in layers of 40 by 20, with the plan's step list built.
Ptr<PackResultElement> planElement() {
    const Ptr<IVehicle> lorry(new Vehicle("lorry", 13600, 2450, 2700, 1, -1.0));
    // One item object serves all the boxes of this element.
    const Ptr<IItem3d> item(new Item3dImpl("box", 100, 100, 100));
    const Ptr<HeldSets> sets(new HeldSets);
    int placedBoxes = 0;
    // The count, not the height, ends the loops. A full layer takes 800 boxes, so twelve layers
    // hold 9,600 and the thirteenth, at z = 1200, gets the last 400. The stack is 1300 mm high and
    // stays within the lorry.
    for (int z = 0; placedBoxes < 10000; z += 100) {
        Ptr<BoxLayer> layer(new BoxLayer);
        for (int y = 0; y < 2000 && placedBoxes < 10000; y += 100)
            for (int x = 0; x < 4000 && placedBoxes < 10000; x += 100, ++placedBoxes)
                layer->positions.push_back(Ptr<IBoxPos3d>(new BoxPos3dImpl(item, 0, Point3l(x, y, z))));
        sets->addPackedSet(Ptr<IPackedSet>(layer));
    }
    Ptr<PackResultElement> element(new PackResultElement(lorry, Ptr<IPackManager>(sets), 1));
    element->initStorage();
    // The returned list is dropped: the call is there to have the steps built before any timing
    // starts.
    element->steps(StepStyle{1, 0});
    return element;
}

void planWrite(benchmark::State& state) {
    Ptr<Solution> solution(new Solution);
    solution->push_back(planElement());
    solution->push_back(planElement());
    // The process id keeps two runs at the same time from writing to one file.
    const std::string path = "/tmp/bench-plan-" + std::to_string(getpid()) + ".kbx";
    for (auto _ : state) {
        // Opens the same path again in each iteration. Constructor, writePlan and destructor are
        // timed; close() is kept out by the pause.
        X3D plan(path, 2, "2.0", "UTF-8");
        benchmark::DoNotOptimize(plan.writePlan(dataPlan, nullptr, solution));
        state.PauseTiming();
        plan.close();
        state.ResumeTiming();
    }
    // Read back only after the loop, when the last plan has been closed, to report the size of one
    // written file.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path.c_str());
    state.counters["bytes"] = static_cast<double>(text.str().size());
}
BENCHMARK(planWrite)->Unit(benchmark::kMillisecond);

void planRawParse(benchmark::State& state) {
    Ptr<Solution> solution(new Solution);
    solution->push_back(planElement());
    solution->push_back(planElement());
    const std::string path = "/tmp/bench-plan-raw-" + std::to_string(getpid()) + ".kbx";
    {
        // The scope destroys the writer before the file is opened for reading.
        X3D plan(path, 2, "2.0", "UTF-8");
        plan.writePlan(dataPlan, nullptr, solution);
    }
    std::ifstream in(path);
    std::stringstream stream;
    stream << in.rdbuf();
    // The text is in memory by now, so the file can go and the loop measures parsing without disk
    // access.
    std::remove(path.c_str());
    const std::string text = stream.str();
    for (auto _ : state) {
        xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "", "UTF-8", 0);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
}
BENCHMARK(planRawParse)->Unit(benchmark::kMillisecond);

} // namespace

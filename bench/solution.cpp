// A solution whose task holds 30 item types and 2000 items and whose result holds 2000 placed boxes in
// one loaded vehicle: its deep copy (paid by every selection candidate and recommendation trial), an
// XML write and read of it (what is read back compared with what was written), and its result check.
#include "engine/task/Solution.h"
#include "engine/algorithms/managers/PackManagerStub.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/items/TypedItem.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/task/InitZefa.h"
#include "framework/documents/XML.h"

#include <benchmark/benchmark.h>

#include <sstream>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// An algorithm that packs nothing: the result check needs one.
class IdleKubrix : public IKubrix {
public:
    bool getParam(int8_t, uint32_t*) const override { return false; }
    void setParam(int8_t, bool, uint32_t) override {}
    Ptr<Root> pack(const Ptr<PackResult>&, const Ptr<ItemList>&, const Ptr<IListVehicle>&,
                   const Ptr<Root>&) override {
        return nullptr;
    }
    uint8_t speed() const override { return 0; }
    bool setSpeed(const int8_t&) override { return true; }
    void setDefaults() override {}
};

// 2000 items over 30 types, one piece each, all placed in a grid of 100 mm cubes in one vehicle.
Ptr<Solution> largeSolution() {
    initZEFA();
    Ptr<Solution> s(new Solution);
    s->alg = nullptr;
    Ptr<TaskSimple> task(new TaskSimple);
    const Ptr<IVehicle> lorry(new Vehicle("lorry", 13600, 2450, 2700, 1, -1.0));
    task->vlist->push_back(lorry);
    for (int t = 0; t < 30; ++t) {
        Ptr<ItemType> type(new ItemType);
        type->setName("type " + std::to_string(t));
        for (uint16_t a = 0; a < 3; ++a)
            type->size_value[a] = 100;
        task->tlist->push_back(type);
    }
    Ptr<PackManagerStub> sets(new PackManagerStub);
    sets->setVehicle(lorry);
    auto type = task->tlist->begin();
    for (int i = 0; i < 2000; ++i) {
        Ptr<Item3dElem> item(new Item3dElem(*type, "item " + std::to_string(i), 1));
        if (++type == task->tlist->end())
            type = task->tlist->begin();
        task->ilist->push_back(Ptr<IItem>(item));
        const Point3l at((i % 100) * 100, (i / 100 % 20) * 100, (i / 2000) * 100);
        sets->addPackedSet(
            Ptr<IPackedSet>(new OneBoxPackedSet(Ptr<IBoxPos3d>(new BoxPos3dImpl(item, 0, at)))));
    }
    s->task = task;
    s->prepare();
    for (const Ptr<IItem>& item : *s->rest->items())
        item->setQuantity(0);
    Ptr<PackResultElement> element(new PackResultElement(lorry, Ptr<IPackManager>(sets), 1));
    element->initStorage();
    s->push_back(element);
    return s;
}

void SolutionClone(benchmark::State& state) {
    const Ptr<Solution> s = largeSolution();
    for (auto _ : state) {
        Ptr<Solution> copy(cloneAs<Solution>(s.get()));
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(SolutionClone)->Unit(benchmark::kMillisecond);

std::string xmlText(const Ptr<Solution>& s) {
    std::ostringstream out;
    {
        XML doc(out, "bench", "1.4", "UTF-8");
        doc << s.get();
        doc.close();
    }
    return out.str();
}

Ptr<Solution> readXml(const std::string& text) {
    std::istringstream in(text);
    Ptr<Solution> read(new Solution);
    XML doc(in, "UTF-8");
    doc >> read.get();
    doc.close();
    return read;
}

void SolutionXmlWriteRead(benchmark::State& state) {
    const Ptr<Solution> s = largeSolution();
    // What is read back writes the same text again and holds every placed box.
    const std::string text = xmlText(s);
    const Ptr<Solution> back = readXml(text);
    uint32_t placed = 0;
    for (const Ptr<PackResultElement>& element : *back)
        for (const auto& [item, n] : element->placedItemQMap())
            placed += n;
    if (xmlText(back) != text || placed != 2000)
        state.SkipWithError("the solution read back differs from the one written");
    for (auto _ : state) {
        Ptr<Solution> read = readXml(xmlText(s));
        benchmark::DoNotOptimize(read.get());
    }
}
BENCHMARK(SolutionXmlWriteRead)->Unit(benchmark::kMillisecond);

void SolutionCheckResult(benchmark::State& state) {
    const Ptr<Solution> s = largeSolution();
    s->alg = Ptr<IdleKubrix>(new IdleKubrix);
    if (!s->checkResult())
        state.SkipWithError("the result check failed");
    for (auto _ : state)
        benchmark::DoNotOptimize(s->checkResult());
}
BENCHMARK(SolutionCheckResult)->Unit(benchmark::kMillisecond);

} // namespace

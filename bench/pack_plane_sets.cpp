// Packing one lorry by plane sets: 50 to 200 item types of three upright sides each, a few units per
// type, loaded layer by layer into a load space of 13600 x 2450 x 2700. Every step tries each eligible
// plane set on the area with the 2D layer packing and undoes the trial. Preparing the plane sets of the
// same items (collecting, scoring, ordering) is measured on its own.
#include "engine/algorithms/planesets/PackAlg3d.h"
#include "engine/model/boxes/PackedSetList.h"
#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/planes/PlaneImpl.h"
#include "framework/util/Random.h"

#include <benchmark/benchmark.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// Column by column: the floor plane first; on a plane that got boxes a plane stacked on it; when a
// stacked plane stays empty, the next floor plane continues past the column's floor plane; an empty
// floor plane ends the loading.
class StackingManager : public PackedSetList, public virtual IPackManager {
public:
    explicit StackingManager(const Ptr<IBox>& space)
        : space_(space), current_(new PlaneImpl(space, -1.0, nullptr)), column_(current_) {}
    std::string typeId() const override { return "StackingManager"; }
    Ptr<IVehicle> vehicle() const override { return nullptr; }
    Ptr<IPackArea3d> currentArea() override { return Ptr<IPackArea3d>(current_.get()); }
    void nextArea() override {
        if (!current_)
            return;
        const bool filled = !current_->ElementList::empty();
        if (filled) {
            push_back(Ptr<IPackedSet>(current_.get()));
            current_ = new PlaneImpl(Ptr<IPlane>(current_.get()), -1.0, nullptr);
        } else if (current_ == column_) {
            current_ = nullptr;
        } else {
            column_ = new PlaneImpl(space_, -1.0, Ptr<IPlane>(column_.get()));
            current_ = column_;
        }
    }
    Ptr<IBox> loadSpace() const override { return space_; }
    void nextStage() override {}
    bool rebuild() override { return true; }
    bool setup(const Ptr<IVehicle>&, double, uint16_t) override { return true; }
    void setVehicle(const Ptr<IVehicle>&) override {}
    uint32_t removeEmpty() override { return PackedSetList::removeEmpty(); }
    SetPosition removeEmptyFrom(SetPosition position) override {
        return PackedSetList::removeEmptyFrom(std::move(position));
    }
    Ptr<IPackArea3d> newArea(const Ptr<IPackArea3d>&) override { return nullptr; }
    double freeMass() const override { return -1.0; }
    void addPackedSet(const Ptr<IPackedSet>& set) override { push_back(set); }
    bool hasRows() const override { return false; }
    int32_t packPrinciple() const override { return 0; }
    void setPackPrinciple(int32_t) override {}
    Root* clone(CloneMap* map, Root* target) const override {
        auto* copy = new StackingManager(space_);
        recordClone(map, this, copy);
        return copy;
    }

private:
    Ptr<IBox> space_;
    Ptr<PlaneImpl> current_;
    Ptr<PlaneImpl> column_;
};

Ptr<IBox> lorrySpace() {
    Ptr<BoxImpl3d> box(new BoxImpl3d);
    box->size_value[0] = 13600;
    box->size_value[1] = 2450;
    box->size_value[2] = 2700;
    return Ptr<IBox>(box.get());
}

// `types` item types of sides 200 to 1200, each free to stand on any side, 2 to 6 units each.
Ptr<ItemList> cargoTypes(int64_t types) {
    randomSeed(41);
    Ptr<ItemList> items(new ItemList);
    for (int64_t t = 0; t < types; ++t) {
        const uint32_t l = 400 + static_cast<uint32_t>(randomNext() % 800);
        const uint32_t w = 300 + static_cast<uint32_t>(randomNext() % 600);
        const uint32_t h = 200 + static_cast<uint32_t>(randomNext() % 800);
        const uint32_t n = 2 + static_cast<uint32_t>(randomNext() % 5);
        items->push_back(Ptr<IItem>(new Item3dImpl("type" + std::to_string(t), l, w, h, n)));
    }
    return items;
}

void PreparePlaneSets(benchmark::State& state) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    const Ptr<ItemList> items = cargoTypes(state.range(0));
    size_t sets = 0;
    for (auto _ : state) {
        const Ptr<ListOfPlaneSet3d::DumpObject> snapshot =
            ptr_cast<ListOfPlaneSet3d::DumpObject>(alg->preparePlaneSets(items));
        sets = snapshot->size();
    }
    state.counters["sets"] = static_cast<double>(sets);
}

void PackPlaneSets(benchmark::State& state) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    int32_t packed = 0;
    size_t layers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Ptr<ItemList> items = cargoTypes(state.range(0));
        const Ptr<StackingManager> manager(new StackingManager(lorrySpace()));
        state.ResumeTiming();
        packed = alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr);
        layers = manager->size();
    }
    // What was packed tells runs apart: the units and the layers.
    state.counters["packed"] = packed;
    state.counters["layers"] = static_cast<double>(layers);
}

} // namespace

BENCHMARK(PreparePlaneSets)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(PackPlaneSets)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

// The placement check of a loaded element (quadratic in its boxes) and a walk through every step of a
// sorted step list, on a lorry loaded with a grid of 500 to 4000 boxes in planes of one layer each.
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/PackedSetList.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/model/vehicles/Vehicle.h"
#include "framework/lists/tArrPtrList.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// Holds the packed sets of a finished loading.
class HeldSets : public PackedSetList, public virtual IPackManager {
public:
    Ptr<IVehicle> vehicle() const override { return vehicle_; }
    Ptr<IPackArea3d> currentArea() override { return nullptr; }
    void nextArea() override {}
    Ptr<IBox> loadSpace() const override { return Ptr<IBox>(vehicle_); }
    void nextStage() override {}
    bool rebuild() override { return true; }
    bool setup(const Ptr<IVehicle>& v, double, uint16_t) override {
        vehicle_ = v;
        return true;
    }
    void setVehicle(const Ptr<IVehicle>& v) override { vehicle_ = v; }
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

private:
    Ptr<IVehicle> vehicle_;
};

// A layer of boxes as one packed set.
class Layer : public virtual IPackedSet, public virtual tArrPtrList<IBoxPos3d> {
public:
    int32_t nearCoord(const uint16_t& axis) const override { return positions.front()->nearCoord(axis); }
    int32_t farCoord(const uint16_t& axis) const override { return positions.back()->farCoord(axis); }
    void setBottom(const Ptr<IPackedSet>&) override {}
    Ptr<IBoxPos3d> at(int32_t i) const override { return positions[i]; }
    uint32_t size() const override { return static_cast<uint32_t>(positions.size()); }
    Root* clone(CloneMap*, Root* target) const override { return target; }

    std::vector<Ptr<IBoxPos3d>> positions;
};

// Boxes of 100 x 100 x 100 filling 40 along the length and 20 across, layer on layer.
Ptr<PackResultElement> loadedLorry(int boxes) {
    const Ptr<IVehicle> lorry(new Vehicle("lorry", 13600, 2450, 2700, 1, -1.0));
    const Ptr<IItem3d> item(new Item3dImpl("box", 100, 100, 100));
    const Ptr<HeldSets> sets(new HeldSets);
    int placedBoxes = 0;
    for (int z = 0; placedBoxes < boxes; z += 100) {
        Ptr<Layer> layer(new Layer);
        for (int y = 0; y < 2000 && placedBoxes < boxes; y += 100)
            for (int x = 0; x < 4000 && placedBoxes < boxes; x += 100, ++placedBoxes)
                layer->positions.push_back(Ptr<IBoxPos3d>(new BoxPos3dImpl(item, 0, Point3l(x, y, z))));
        sets->addPackedSet(Ptr<IPackedSet>(layer));
    }
    Ptr<PackResultElement> element(new PackResultElement(lorry, Ptr<IPackManager>(sets), 1));
    element->initStorage();
    return element;
}

void ElementIsValid(benchmark::State& state) {
    const Ptr<PackResultElement> element = loadedLorry(static_cast<int>(state.range(0)));
    bool valid = false;
    for (auto _ : state) {
        valid = element->isValid(PackAlgParam());
        benchmark::DoNotOptimize(valid);
    }
    state.counters["valid"] = valid;
}

void WalkSortedSteps(benchmark::State& state) {
    const Ptr<PackResultElement> element = loadedLorry(static_cast<int>(state.range(0)));
    const StepStyle style{0, 0};
    const uint32_t steps = static_cast<uint32_t>(element->steps(style).size());
    for (auto _ : state) {
        int32_t reach = 0;
        for (uint32_t n = 0; n < steps; ++n)
            reach += element->stepBox(n, style)->farCoord(0);
        benchmark::DoNotOptimize(reach);
    }
    state.counters["steps"] = steps;
}

} // namespace

BENCHMARK(ElementIsValid)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkSortedSteps)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

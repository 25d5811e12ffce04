// Driving the minimal-height, maximal-area and freight-car managers through a hundred planes: each plane
// handed out receives a few boxes, placed through branches as the layer packing places them, before the
// manager is asked for the next one. Every next plane costs the free mass over all sets, and the
// criteria managers rate every open support.
#include "engine/algorithms/managers/PackManagerLorryMaxSq.h"
#include "engine/algorithms/managers/PackManagerLorryMinZ.h"
#include "engine/algorithms/managers/PackManagerWagon.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/planes/PlaneImpl.h"
#include "engine/model/planes/PlaneSet3dElement.h"
#include "engine/model/vehicles/VehicleKinds.h"

#include <benchmark/benchmark.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

constexpr int planeCount = 100;

Ptr<IVehicle> lorry() {
    Ptr<VehContainer> v(new VehContainer);
    v->setSize(0, 13600);
    v->setSize(1, 2450);
    v->setSize(2, 2700);
    v->setTonnage(20000.0);
    return v;
}

Ptr<IVehicle> wagon() {
    Ptr<VehFreightCar> v(new VehFreightCar);
    v->setSize(0, 13800);
    v->setSize(1, 2750);
    v->setSize(2, 2700);
    v->door_w = 2000;
    v->setTonnage(60000.0);
    return v;
}

// Places the element on the plane at the first corner and side that take it; false when none does.
bool placeSomewhere(PlaneImpl& plane, const Ptr<IItem2d>& element) {
    const uint32_t corners = static_cast<uint32_t>(plane.lowerContour().size() + plane.upperContour().size());
    for (uint32_t corner = 0; corner < corners; ++corner)
        for (int16_t side = 0; side < 4; ++side)
            if (const Ptr<IPackArea2d> branch = plane.createSubArea(corner, element, side, 0)) {
                plane.assignFrom(*branch);
                return true;
            }
    return false;
}

// Fills up to `planeCount` planes with up to three boxes each; returns the planes handed out.
int drive(IPackManager& manager, const Ptr<IItem2d>& element) {
    int planes = 0;
    for (Ptr<IPackArea3d> area = manager.currentArea(); area && planes < planeCount;
         area = manager.currentArea(), ++planes) {
        if (auto* plane = dynamic_cast<PlaneImpl*>(area.get()))
            for (int i = 0; i < 3 && placeSomewhere(*plane, element); ++i) {
            }
        manager.nextArea();
    }
    return planes;
}

template <class Manager> void DriveManager(benchmark::State& state, Ptr<IVehicle> (*vehicle)()) {
    Ptr<Item3dImpl> item(new Item3dImpl("unit", 400, 300, 250, 100000));
    item->mass_value = 12.0;
    const Ptr<IItem2d> element(new PlaneSet3dElement(Ptr<IItem3d>(item), 2));
    int planes = 0;
    size_t sets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Ptr<Manager> manager(new Manager);
        manager->setup(vehicle(), 1.0, 0);
        state.ResumeTiming();
        planes = drive(*manager, element);
        sets = manager->size();
        benchmark::DoNotOptimize(manager->freeMass());
    }
    state.counters["planes"] = planes;
    state.counters["sets"] = static_cast<double>(sets);
}

void DriveMinZ(benchmark::State& state) {
    DriveManager<PackManagerLorryMinZ>(state, &lorry);
}
void DriveMaxSq(benchmark::State& state) {
    DriveManager<PackManagerLorryMaxSq>(state, &lorry);
}
void DriveWagon(benchmark::State& state) {
    DriveManager<PackManagerWagon>(state, &wagon);
}

} // namespace

BENCHMARK(DriveMinZ)->Unit(benchmark::kMillisecond);
BENCHMARK(DriveMaxSq)->Unit(benchmark::kMillisecond);
BENCHMARK(DriveWagon)->Unit(benchmark::kMillisecond);

// The pallets and vehicles grids at the size of an imported fleet or pallet catalogue, offscreen, each
// at 2,000 and 10,000 rows: (1) load the task's pallets and (2) vehicles (a third each lorries, freight
// cars, containers), (3) store the vehicles (every row's vehicle made anew), (4) sort the vehicles by
// length with its undo action, then (5) undo and (6) redo the sort, (7) undo and (8) redo a 1,000-row
// paste of lengths (recorded with the axle partner checks).
#include "bench/support/OffscreenBenchMain.h"
#include "engine/model/interfaces/IVehAxles.h"
#include "support/ObjectiveFixtures.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/pallets/GridMngPallets.h"
#include "ui/grids/vehicles/GridMngVehicles.h"
#include "ui/grids/vehicles/VehGridColumns.h"

#include <benchmark/benchmark.h>

namespace {

using testsupport::FakeKubrix;
using testsupport::FakeMainForm;
using ZEFA::Ptr;
using ZEFA::KBX::Objective;

// A task with `rows` pallets and vehicles, its grids in panels of their own.
struct Fleet {
    explicit Fleet(int rows) {
        task->alg = ZEFA::ptr_cast<ZEFA::KBX::IKubrix>(alg);
        for (int i = 0; i < rows; ++i) {
            auto pallet = task->newPallet();
            pallet->setQuantity(static_cast<uint32_t>(i % 7 + 1));
            task->pallets()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IVehicle>(pallet));
            static const int8_t kinds[3] = {1, 2, 0};
            auto vehicle = task->newVehicle(kinds[i % 3], "v" + std::to_string(i), nullptr);
            // Distinct lengths in no order, so that a sort moves nearly every row.
            vehicle->setSize(0, static_cast<uint32_t>(5000 + (i * 7919) % rows));
            vehicle->setQuantity(2);
            if (auto* axles = dynamic_cast<ZEFA::KBX::IVehAxles*>(vehicle.get())) {
                axles->setFrontAxlePos(1000);
                axles->setBackAxlePos(1500);
            }
            task->vehicles()->push_back(vehicle);
        }
    }
    FakeMainForm form;
    Ptr<Objective> task{new Objective};
    Ptr<FakeKubrix> alg{new FakeKubrix};
    TAdvPanel palletPanel;
    TAdvPanel vehiclePanel;
};

void BM_LoadPallets(benchmark::State& state) {
    Fleet fleet(static_cast<int>(state.range(0)));
    GridMngPallets mng(fleet.task, new TAdvStringGrid(&fleet.palletPanel));
    for (auto _ : state)
        mng.loadFromTask();
    if (mng.grid->RowCount() != state.range(0) + 3)
        state.SkipWithError("rows were lost");
}
BENCHMARK(BM_LoadPallets)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadVehicles(benchmark::State& state) {
    Fleet fleet(static_cast<int>(state.range(0)));
    GridMngVehicles mng(fleet.task, new TAdvStringGrid(&fleet.vehiclePanel));
    for (auto _ : state)
        mng.loadFromTask();
    if (mng.grid->RowCount() != state.range(0) + 3)
        state.SkipWithError("rows were lost");
}
BENCHMARK(BM_LoadVehicles)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_StoreVehicles(benchmark::State& state) {
    Fleet fleet(static_cast<int>(state.range(0)));
    GridMngVehicles mng(fleet.task, new TAdvStringGrid(&fleet.vehiclePanel));
    for (auto _ : state)
        mng.storeToTask();
    if (static_cast<int64_t>(fleet.task->vehicles()->size()) != state.range(0))
        state.SkipWithError("vehicles were lost");
}
BENCHMARK(BM_StoreVehicles)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Sorts by length, recorded; the sort is undone (untimed) before the next one.
void BM_SortVehicles(benchmark::State& state) {
    Fleet fleet(static_cast<int>(state.range(0)));
    GridMngVehicles mng(fleet.task, new TAdvStringGrid(&fleet.vehiclePanel));
    for (auto _ : state) {
        bool allow = false;
        mng.canSort(vgcLength, allow);
        mng.grid->SortByColumn(vgcLength);
        mng.sorted(vgcLength);
        state.PauseTiming();
        fleet.form.undo.undo(1);
        fleet.form.undo.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortVehicles)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Undo (range 1 = 0) or redo (1) of a recorded sort by length; the other one runs untimed.
void BM_UndoRedoSort(benchmark::State& state) {
    Fleet fleet(static_cast<int>(state.range(0)));
    GridMngVehicles mng(fleet.task, new TAdvStringGrid(&fleet.vehiclePanel));
    bool allow = false;
    mng.canSort(vgcLength, allow);
    mng.grid->SortByColumn(vgcLength);
    mng.sorted(vgcLength);
    std::string first = mng.grid->Cells(vgcName, 2);
    bool redo = state.range(1) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (redo)
            fleet.form.undo.undo(1);
        state.ResumeTiming();
        redo ? fleet.form.undo.redo(1) : fleet.form.undo.undo(1);
        state.PauseTiming();
        if (!redo)
            fleet.form.undo.redo(1);
        state.ResumeTiming();
    }
    if (mng.grid->Cells(vgcName, 2) != first)
        state.SkipWithError("the sorted order was not restored");
}
BENCHMARK(BM_UndoRedoSort)
    ->Args({2000, 0})
    ->Args({10000, 0})
    ->Args({2000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

// Undo (range 1 = 0) or redo (1) of 1,000 pasted lengths, recorded with their partner checks.
void BM_UndoRedoPaste(benchmark::State& state) {
    Fleet fleet(static_cast<int>(state.range(0)));
    GridMngVehicles mng(fleet.task, new TAdvStringGrid(&fleet.vehiclePanel));
    TAdvStringGrid& grid = *mng.grid;
    fleet.form.grids[mng.lockMask()] = &grid;
    bool redo = state.range(1) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        fleet.form.undo.clear();
        fleet.form.editOldText = "5000";
        for (int r = 2; r < 1002; ++r)
            grid.setCells(vgcLength, r, "2000");
        mng.recordEdits(TGridRect{vgcLength, 2, vgcLength, 1001});
        if (redo)
            fleet.form.undo.undo(1000);
        state.ResumeTiming();
        redo ? fleet.form.undo.redo(1000) : fleet.form.undo.undo(1000);
        if (grid.Cells(vgcLength, 2) != (redo ? "2000" : "5000"))
            state.SkipWithError("the paste was not replayed");
    }
}
BENCHMARK(BM_UndoRedoPaste)
    ->Args({2000, 0})
    ->Args({10000, 0})
    ->Args({2000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}

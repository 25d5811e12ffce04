// The rows report's default template over a freight car of 50 and of 500 simple rows (counter
// "per_row": microseconds per row), and the information report's default template over 100 vehicle
// elements holding 5,000 items against one volume quality of the same result (counter "ratio").
#include "engine/algorithms/managers/PackManagerStub.h"
#include "engine/algorithms/rows/SimpleRow.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/reports/ReportRows.h"
#include "engine/task/ReportInfo.h"
#include "engine/task/TaskSimple.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

using Clock = std::chrono::steady_clock;

// Items of equal size and quantity that differ in name and colour, so the rows report has distinct
// items to tell apart.
std::vector<Ptr<Item3dImpl>> benchTypes(int count) {
    std::vector<Ptr<Item3dImpl>> types;
    for (int i = 0; i < count; ++i)
        types.push_back(Ptr<Item3dImpl>(new Item3dImpl("type " + std::to_string(i), 400, 400, 300, 1000,
                                                       static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF)));
    return types;
}

// Simple rows one after another along the length, runs of three rows of one item.
Ptr<PackResultElement> rowsElement(int rows) {
    const std::vector<Ptr<Item3dImpl>> types = benchTypes(20);
    const Ptr<BoxImpl3d> floor(new BoxImpl3d);
    // Each row takes 400 mm, so the floor grows with the count: 50 rows need 20,000 mm and 500
    // need 200,000. The car below gets the same length.
    floor->size_value[0] = 400 * rows;
    floor->size_value[1] = 1200;
    floor->size_value[2] = 2700;
    const Ptr<PackManagerStub> sets(new PackManagerStub);
    for (int i = 0; i < rows; ++i) {
        Ptr<SimpleRow> row(new SimpleRow);
        // Integer division makes the runs of three: rows 0 to 2 take type 0, rows 3 to 5 type 1,
        // rows 57 to 59 type 19, and row 60 starts again at type 0.
        row->item_value = types[static_cast<size_t>(i / 3 % 20)];
        row->bottom_value = floor;
        row->pos_value = i * 400;
        // Three items of 400 mm fill the floor's width of 1200.
        row->items_in_layer[1] = 3;
        row->basic_height = 2;
        // Called after the item, floor, position and counts are set, and before the row joins the
        // sets.
        row->build();
        sets->addPackedSet(Ptr<IPackedSet>(row));
    }
    const Ptr<IVehicle> car(new Vehicle("car", static_cast<uint32_t>(400 * rows), 1200, 2700, 1, -1.0));
    Ptr<PackResultElement> element(new PackResultElement(car, Ptr<IPackManager>(sets), 1));
    // Comes after all sets have been added, here and in `BM_InfoReport`.
    element->initStorage();
    return element;
}

void BM_RowsReport(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const Ptr<ReportRows> report(new ReportRows);
    // Built once, outside the timed loop, so only `run()` is measured.
    report->element = rowsElement(rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(report->run());
    // The flags multiply the rows by the iterations, divide by the time and invert the result,
    // which leaves seconds per row: 5 ms for a run over 500 rows shows as 10 us.
    state.counters["per_row"] =
        benchmark::Counter(static_cast<double>(rows),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RowsReport)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_InfoReport(benchmark::State& state) {
    const std::vector<Ptr<Item3dImpl>> types = benchTypes(50);
    Ptr<Solution> solution(new Solution);
    Ptr<TaskSimple> task(new TaskSimple);
    Ptr<ItemList> items(new ItemList);
    for (const Ptr<Item3dImpl>& t : types)
        items->push_back(Ptr<IItem>(t));
    task->setItems(items);
    solution->task = Ptr<ITask>(task);
    solution->rest = Ptr<ITask>(new TaskSimple);
    for (int e = 0; e < 100; ++e) {
        const Ptr<PackManagerStub> sets(new PackManagerStub);
        for (int i = 0; i < 50; ++i) {
            // The 50 boxes stand end to end: the last starts at 19,600 and ends at 20,000, the
            // lorry's length. All 100 elements share the same item types, but each has its own
            // boxes.
            const Ptr<IBoxPos3d> box(
                new BoxPos3dImpl(types[static_cast<size_t>(i)], 0, Point3l(i * 400, 0, 0)));
            sets->addPackedSet(Ptr<IPackedSet>(new OneBoxPackedSet(box)));
        }
        const Ptr<IVehicle> lorry(new Vehicle("lorry", 20000, 2400, 2700, 1, 20000.0));
        Ptr<PackResultElement> element(new PackResultElement(lorry, Ptr<IPackManager>(sets), 1));
        element->initStorage();
        solution->push_back(element);
    }
    const Ptr<ReportInfo> report(new ReportInfo);
    report->solution = solution;
    double reportTime = 0.0, qualityTime = 0.0;
    for (auto _ : state) {
        // Both calls are timed within one iteration, so a change in machine speed tends to affect
        // both. The benchmark's own time therefore covers the report and the quality together; the
        // counter separates them.
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(report->run());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(solution->volumeQuality(false));
        const auto t2 = Clock::now();
        reportTime += std::chrono::duration<double>(t1 - t0).count();
        qualityTime += std::chrono::duration<double>(t2 - t1).count();
    }
    // Ratio of the summed times, not a mean of ratios per iteration. It stays 0 if no quality time
    // was measured, which avoids dividing by zero.
    state.counters["ratio"] = qualityTime > 0.0 ? reportTime / qualityTime : 0.0;
}
BENCHMARK(BM_InfoReport)->Unit(benchmark::kMillisecond);

} // namespace

// The items grid at the size of a big task, offscreen, at 10,000 and 2,000 rows: (1) load the task
// (a fifth of the items in groups of twenty); (2) store it back; (3) recolour the 1,000 members of one
// group (every cell checked and the summary rewritten); (4) undo, and (5) redo, a paste of lengths into
// 1,000 rows. The edits stay 1,000 at both sizes, so that the times show what the table's size costs.
#include "bench/support/OffscreenBenchMain.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/items/GridMngItems.h"

#include <benchmark/benchmark.h>

namespace {

using testsupport::FakeMainForm;
using ZEFA::Ptr;
using ZEFA::KBX::Item3dImpl;
using ZEFA::KBX::Objective;

// A task of `rows` items: `grouped` of them in groups of `groupSize`, the rest plain.
Ptr<Objective> bigTask(int rows, int grouped, int groupSize) {
    static const bool factory = [] {
        ZEFA::initZEFA();
        return true;
    }();
    (void)factory;
    Ptr<Objective> task(new Objective);
    for (int i = 0; i < rows; ++i) {
        Ptr<Item3dImpl> item(new Item3dImpl("item" + std::to_string(i), 1000 + i % 100, 800, 600, 4));
        item->mass_value = 12.5;
        if (i < grouped)
            item->group_value = static_cast<uint32_t>(1 + i / groupSize) | (2u << 16);
        task->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(item));
    }
    return task;
}

// The grid in its panel with its manager over the task.
struct ItemsTable {
    ItemsTable(FakeMainForm& form, Ptr<Objective> task) : grid(new TAdvStringGrid(&panel)) {
        manager = std::make_unique<GridMngItems>(task, grid);
        form.grids[8] = grid;
    }
    TAdvPanel panel;
    TAdvStringGrid* grid;
    std::unique_ptr<GridMngItems> manager;
};

void BM_LoadFromTask(benchmark::State& state) {
    FakeMainForm form;
    int rows = static_cast<int>(state.range(0));
    ItemsTable table(form, bigTask(rows, rows / 5, 20));
    for (auto _ : state)
        table.manager->loadFromTask();
    if (table.grid->RowCount() != rows + rows / 100 + 3)
        state.SkipWithError("rows were lost");
}
BENCHMARK(BM_LoadFromTask)->Arg(10000)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_StoreToTask(benchmark::State& state) {
    FakeMainForm form;
    int rows = static_cast<int>(state.range(0));
    ItemsTable table(form, bigTask(rows, rows / 5, 20));
    for (auto _ : state)
        table.manager->storeToTask();
    if (static_cast<int>(table.manager->task->items()->size()) != rows)
        state.SkipWithError("items were lost");
}
BENCHMARK(BM_StoreToTask)->Arg(10000)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_RecolourGroup(benchmark::State& state) {
    FakeMainForm form;
    int rows = static_cast<int>(state.range(0));
    const int members = 1000;
    ItemsTable table(form, bigTask(rows, members, members));
    TAdvStringGrid& grid = *table.grid;
    int first = grid.FixedRows() + 1;
    bool odd = false;
    for (auto _ : state) {
        state.PauseTiming();
        form.undo.clear();
        odd = !odd;
        for (int r = first; r < first + members; ++r)
            grid.setCells(igcColor, r, odd ? "#123456" : "#654321");
        state.ResumeTiming();
        table.manager->recordEdits(TGridRect{igcColor, first, igcColor, first + members - 1});
    }
    if (static_cast<int>(form.undo.actions().size()) != members)
        state.SkipWithError("edits were lost");
}
BENCHMARK(BM_RecolourGroup)->Arg(10000)->Arg(2000)->Unit(benchmark::kMillisecond);

// A table of `rows` plain items with lengths pasted into its first 1,000 rows and recorded.
struct PastedTable {
    static constexpr int pasted = 1000;
    PastedTable(FakeMainForm& form, int rows) : form(form), table(form, bigTask(rows, 0, 1)) {}
    void paste() {
        TAdvStringGrid& grid = *table.grid;
        form.undo.clear();
        for (int r = first(); r < first() + pasted; ++r)
            grid.setCells(igcLength, r, "777");
        table.manager->recordEdits(TGridRect{igcLength, first(), igcLength, first() + pasted - 1});
    }
    int first() const { return table.grid->FixedRows(); }
    bool pastedShown() const { return table.grid->Cells(igcLength, first() + pasted - 1) == "777"; }
    FakeMainForm& form;
    ItemsTable table;
};

void BM_UndoPaste(benchmark::State& state) {
    FakeMainForm form;
    PastedTable table(form, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        table.paste();
        state.ResumeTiming();
        form.undo.undo(PastedTable::pasted);
        if (table.pastedShown())
            state.SkipWithError("the paste was not undone");
    }
}
BENCHMARK(BM_UndoPaste)->Arg(10000)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_RedoPaste(benchmark::State& state) {
    FakeMainForm form;
    PastedTable table(form, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        table.paste();
        form.undo.undo(PastedTable::pasted);
        state.ResumeTiming();
        form.undo.redo(PastedTable::pasted);
        if (!table.pastedShown())
            state.SkipWithError("the paste was not redone");
    }
}
BENCHMARK(BM_RedoPaste)->Arg(10000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}

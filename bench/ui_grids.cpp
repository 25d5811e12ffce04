// The grid framework at the size of a big task, offscreen, with the tests' table manager:
// (1) fill 10,000 rows x 23 columns (row objects, texts, one refresh); (2) record a clear, clear and
// undo the clear on 10,000 rows; (3) undo a 1,000-row paste (1,000 x 5 recorded edits, one undo of
// all, the grid locked; painting stays suspended until the unlock); (4) export and (5) import 10,000
// item rows as .xlsx; (6) paint a table whose name cells hold 10 MB (a plain one and one of markup).
#include "bench/support/OffscreenBenchMain.h"
#include "support/ui/GridFixtures.h"
#include "ui/grids/spreadsheet/ExcelExchange.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using testsupport::FakeMainForm;
using testsupport::TestGridMng;

constexpr int itemColumns = 26; // 3 fixed and 23 exchanged, like the items table
constexpr int itemBasic = 7;

void BM_FillRows(benchmark::State& state) {
    FakeMainForm form;
    for (auto _ : state) {
        state.PauseTiming();
        auto table = TestGridMng::make(itemColumns, itemBasic);
        state.ResumeTiming();
        table->fill(10000);
        benchmark::DoNotOptimize(table->grid->RowCount());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillRows)->Unit(benchmark::kMillisecond);

void BM_ClearAndUndoClear(benchmark::State& state) {
    FakeMainForm form;
    auto table = TestGridMng::make(itemColumns, itemBasic);
    for (auto _ : state) {
        state.PauseTiming();
        table->clearRows();
        form.undo.clear();
        table->fill(10000);
        state.ResumeTiming();
        table->recordClear();
        table->clearRows();
        form.undo.undo(1);
    }
    if (table->grid->RowCount() != 10003)
        state.SkipWithError("the clear was not undone");
}
BENCHMARK(BM_ClearAndUndoClear)->Unit(benchmark::kMillisecond);

void BM_UndoPaste(benchmark::State& state) {
    FakeMainForm form;
    auto table = TestGridMng::make(itemColumns, itemBasic);
    table->fill(1000);
    form.grids[table->lockMask()] = table->grid;
    TAdvStringGrid& grid = *table->grid;
    for (auto _ : state) {
        state.PauseTiming();
        form.undo.clear();
        for (int r = 2; r < 1002; ++r)
            for (int c = 3; c < 8; ++c)
                grid.setCells(c, r, "pasted");
        state.ResumeTiming();
        table->recordEdits(TGridRect{3, 2, 7, 1001});
        int locked = form.LockGrids(15);
        form.undo.undo(static_cast<int>(form.undo.actions().size()));
        if (grid.Cells(3, 2) == "pasted" || grid.Cells(7, 1001) == "pasted")
            state.SkipWithError("the paste was not undone");
        if (!grid.UpdatesSuspended())
            state.SkipWithError("painting resumed before the unlock");
        form.UnlockGrids(locked, true);
    }
    if (grid.UpdatesSuspended())
        state.SkipWithError("painting stayed suspended");
}
BENCHMARK(BM_UndoPaste)->Unit(benchmark::kMillisecond);

void BM_ExportItems(benchmark::State& state) {
    FakeMainForm form;
    QTemporaryDir folder;
    std::string path = (folder.path() + "/items.xlsx").toStdString();
    auto table = TestGridMng::make(itemColumns, itemBasic);
    table->fill(10000);
    for (auto _ : state)
        if (ExportTableToExcel(path, table.get()) != 0)
            state.SkipWithError("the export failed");
}
BENCHMARK(BM_ExportItems)->Unit(benchmark::kMillisecond);

void BM_ImportItems(benchmark::State& state) {
    FakeMainForm form;
    QTemporaryDir folder;
    std::string path = (folder.path() + "/items.xlsx").toStdString();
    auto source = TestGridMng::make(itemColumns, itemBasic);
    source->fill(10000);
    // Quantities within the column's bounds (at most 1,000), which the import reads.
    for (int r = source->grid->FixedRows(); r < source->grid->RowCount() - 1; ++r)
        source->grid->setCells(TestGridMng::quantityColumn, r, std::to_string(r % 1000 + 1));
    ExportTableToExcel(path, source.get());
    auto table = TestGridMng::make(itemColumns, itemBasic);
    for (auto _ : state)
        if (ImportTableFromExcel(path, table.get(), 4) != -4)
            state.SkipWithError("the import failed");
    if (table->grid->RowCount() != 10003)
        state.SkipWithError("rows were lost");
}
BENCHMARK(BM_ImportItems)->Unit(benchmark::kMillisecond);

void BM_PaintTenMegabyteNames(benchmark::State& state) {
    FakeMainForm form;
    auto table = TestGridMng::make();
    table->fill(2);
    TAdvStringGrid& grid = *table->grid;
    std::string name;
    while (name.size() < (10u << 20))
        name += "Lorry " + std::to_string(name.size()) + " ";
    grid.setCells(TestGridMng::nameColumn, 2, name);
    grid.setCells(TestGridMng::nameColumn, 3, "<b>" + name + "</b>");
    table->panel->resize(900, 300);
    table->layout();
    for (auto _ : state) {
        QImage shot = grid.grab().toImage();
        benchmark::DoNotOptimize(shot.bits());
    }
}
BENCHMARK(BM_PaintTenMegabyteNames)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}

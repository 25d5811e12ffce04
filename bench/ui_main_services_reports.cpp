// The main window's language switch with 10,000 item rows and three result pages open, and the
// report-template list over 200 template files (offscreen).
#include "bench/support/OffscreenBenchMain.h"
#include "engine/task/InitZefa.h"
#include "support/ReportFixtures.h"
#include "support/ui/SolutionPageFixtures.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAdvStringGrid.h"

#include <QMenu>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

using namespace testsupport;

namespace {

// The window with 10,000 item types in its items table, three result pages of the lorry task, and a
// second language to switch to.
std::unique_ptr<TMainForm> busyWindow(const std::string& folder) {
    ZEFA::initZEFA();
    registerReportCreators();
    auto form = std::make_unique<TMainForm>(folder);
    form->FormCreate();
    form->timerInitTimer();
    // Only the name and the first size differ between items: item 399 is 799 long and item 400 is
    // back at 400.
    for (int i = 0; i < 10000; ++i) {
        Ptr<IItem3d> item = form->objective->newItem();
        // The fields of ItemType are reached through this cast, so the objective's newItem must
        // produce that type.
        auto* type = dynamic_cast<ItemType*>(item.get());
        type->name_value = "Box " + std::to_string(i);
        type->size_value[0] = 400 + i % 400;
        type->size_value[1] = 300;
        type->size_value[2] = 200;
        type->mass_value = 5.0;
        form->objective->items()->push_back(item);
    }
    // Has to follow the loop, since the items were added to the list without telling the tables.
    form->LoadGrids();
    // One solved task serves all three pages, which keeps the set-up short.
    const Ptr<Solution> solution = solvedLorryTask();
    for (int i = 0; i < 3; ++i)
        form->AddSolutionPage(solution, "Plan");
    LangText second;
    second.folder = "ru";
    second.name = "Russian";
    // The menu is filled after the push, so that it has a second action for the benchmark to
    // click.
    form->languages.langs.push_back(second);
    form->FillLanguageMenu();
    return form;
}

void BM_LanguageSwitch(benchmark::State& state) {
    QTemporaryDir folder;
    std::unique_ptr<TMainForm> form = busyWindow(folder.path().toStdString());
    // Index 1 comes first, then the index flips, so that every timed click asks for another
    // language than the click before.
    int next = 1;
    for (auto _ : state) {
        form->langMenuClick(form->mitmLang->actions()[next]);
        next = 1 - next;
    }
    state.counters["item_rows"] = form->gridItm->RowCount();
    state.counters["pages"] = form->pagerMain()->count();
}
// Six passes make three switches to each language, and the number is fixed because the set-up is
// far heavier than a usual benchmark's.
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_ReportTemplates(benchmark::State& state) {
    QTemporaryDir folder;
    auto form = std::make_unique<TMainForm>(folder.path().toStdString());
    // Moves the language folder into the temporary one before the path of the shipped reports is
    // asked for.
    form->languages.baseDir = folder.path().toStdString() + "/lang";
    const std::string shipped = form->ShippedReportsDir();
    std::filesystem::create_directories(shipped);
    // The path and the file name are joined as they are, which relies on the path ending in a
    // separator. The files are closed one by one, before the timing starts.
    for (int i = 0; i < 200; ++i)
        std::ofstream(shipped + "Template " + std::to_string(i) + ".r3d") << "<report/>";
    for (auto _ : state)
        benchmark::DoNotOptimize(form->ReportTemplates());
}
BENCHMARK(BM_ReportTemplates)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}

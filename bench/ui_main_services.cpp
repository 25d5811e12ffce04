// The main window's services offscreen: a language switch with 10,000 item rows and three result pages,
// the report template list over 200 files, the brief of 50 loaded lorries with 10,000 placed boxes
// (written to memory), and the hint card of a database vehicle (picture lookup and template run).
#include "bench/support/OffscreenBenchMain.h"
#include "engine/model/vehicles/VehicleInfo.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/task/InitZefa.h"
#include "support/ReportFixtures.h"
#include "support/SolutionFixtures.h"
#include "support/ui/SolutionPageFixtures.h"
#include "ui/database/TDBManager.h"
#include "ui/database/TDBThread.h"
#include "ui/main/Brief.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/HintPause.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/Views.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace testsupport;

namespace {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// The window with 10,000 item types in its items table, three result pages of the lorry task, and a
// second language to switch to.
std::unique_ptr<TMainForm> busyWindow(const std::string& folder) {
    ZEFA::initZEFA();
    registerReportCreators();
    auto form = std::make_unique<TMainForm>(folder);
    form->FormCreate();
    form->timerInitTimer();
    // Sizes are set straight on the fields: the first runs from 400 to 799 and starts again every
    // 400 items, so each length occurs 25 times while the names stay unique.
    for (int i = 0; i < 10000; ++i) {
        Ptr<IItem3d> item = form->objective->newItem();
        // newItem has to hand back an ItemType here, because the fields below are written through
        // the cast pointer.
        auto* type = dynamic_cast<ItemType*>(item.get());
        type->name_value = "Box " + std::to_string(i);
        type->size_value[0] = 400 + i % 400;
        type->size_value[1] = 300;
        type->size_value[2] = 200;
        type->mass_value = 5.0;
        form->objective->items()->push_back(item);
    }
    // The items went directly into the objective's list, so the tables are loaded once after the
    // loop instead of once per item.
    form->LoadGrids();
    // The task is solved once and the three pages share the same Solution object.
    const Ptr<Solution> solution = solvedLorryTask();
    for (int i = 0; i < 3; ++i)
        form->AddSolutionPage(solution, "Plan");
    // Only the folder and the name are filled in. The entry must be in langs before
    // FillLanguageMenu runs, because the benchmark clicks the menu action at index 1 first.
    LangText second;
    second.folder = "ru";
    second.name = "Russian";
    form->languages.langs.push_back(second);
    form->FillLanguageMenu();
    return form;
}

// The window is built before the timed loop, so a pass measures just the click handler. The
// temporary folder is declared before the form and therefore outlives it.
void BM_LanguageSwitch(benchmark::State& state) {
    QTemporaryDir folder;
    std::unique_ptr<TMainForm> form = busyWindow(folder.path().toStdString());
    int next = 1;
    // next runs 1, 0, 1, 0, 1, 0 over the six iterations, so no pass clicks the same entry as the
    // pass before it.
    for (auto _ : state) {
        form->langMenuClick(form->mitmLang->actions()[next]);
        next = 1 - next;
    }
    // Read from the widgets themselves, so the result shows how many rows and pages the window
    // really held.
    state.counters["item_rows"] = form->gridItm->RowCount();
    state.counters["pages"] = form->pagerMain()->count();
}
// The fixed, even count gives three switches in each direction, and it keeps the costly window
// from being built again while the library searches for an iteration count.
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond)->Iterations(6);

// FormCreate and the start-up timer are not run here; the constructed form is enough to ask for
// the template list.
void BM_ReportTemplates(benchmark::State& state) {
    QTemporaryDir folder;
    auto form = std::make_unique<TMainForm>(folder.path().toStdString());
    form->languages.baseDir = folder.path().toStdString() + "/lang";
    // File names are appended to this path without a separator, so it has to end in one for the
    // files to land inside the folder.
    const std::string shipped = form->ShippedReportsDir();
    std::filesystem::create_directories(shipped);
    // Each stream is a temporary that closes at the end of its statement, so all 200 files are
    // complete on disk before the first listing.
    for (int i = 0; i < 200; ++i)
        std::ofstream(shipped + "Template " + std::to_string(i) + ".r3d") << "<report/>";
    for (auto _ : state)
        benchmark::DoNotOptimize(form->ReportTemplates());
}
BENCHMARK(BM_ReportTemplates)->Unit(benchmark::kMillisecond);

// Builds the input of the brief: 20 item types shared by 50 lorries of 200 boxes each, 10,000
// placements in all. The boxes point to the shared types, so only the placements grow with the
// number of lorries.
Ptr<Solution> fiftyLorries() {
    std::vector<Ptr<IItem3d>> types;
    for (int t = 0; t < 20; ++t) {
        Ptr<Item3dImpl> item = goods(400 + 10 * t, 300, 200, 5.0 + t);
        item->setName("Box " + std::to_string(t));
        item->price_value = 1.5 * t;
        // Quantities cycle through 0, 1 and 2, so seven types have none left, seven have one and
        // six have two. The rest list below still holds all 20, those with zero included.
        item->setQuantity(t % 3);
        types.push_back(item);
    }
    Ptr<Solution> solution(new Solution(0, 0));
    Ptr<TaskSimple> rest(new TaskSimple);
    for (const Ptr<IItem3d>& type : types)
        rest->ilist->push_back(type);
    solution->rest = rest;
    // Box b of lorry v takes type (v + b) % 20, so each lorry holds ten of every type, starting
    // with a different one than the lorry before. Positions fill rows of 30 along the first axis:
    // b = 199 gives 19 * 450 = 8550 and 6 * 300 = 1800. The third coordinate stays 0, since b
    // never reaches 240.
    for (int v = 0; v < 50; ++v) {
        Ptr<IVehicle> lorry = boxVehicle("Lorry " + std::to_string(v), 13600, 2450, 2700, 1, 20000.0);
        std::vector<Ptr<IPackedSet>> sets;
        for (int b = 0; b < 200; ++b)
            sets.push_back(
                oneBox(placed(types[(v + b) % 20], b % 30 * 450, b / 30 % 8 * 300, b / 240 * 200)));
        solution->push_back(loadedElement(lorry, sets));
    }
    return solution;
}

void BM_BriefOf50LorriesWith10000Boxes(benchmark::State& state) {
    const Ptr<Solution> solution = fiftyLorries();
    // Gives the brief a plain text for a kind without any language data; the int8_t is promoted to
    // int, so 3 becomes "kind 3" and not a character.
    const BriefKindText kindText = [](int8_t kind) { return "kind " + std::to_string(kind); };
    for (auto _ : state) {
        // A new stream for each pass keeps the text from piling up over the iterations.
        std::ostringstream out;
        writeBrief(out, solution.get(), kindText);
        // str() copies the whole text, and that copy is part of the measured time.
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_BriefOf50LorriesWith10000Boxes)->Unit(benchmark::kMillisecond);

void BM_VehicleHintCard(benchmark::State& state) {
    ZEFA::initZEFA();
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    // The picture in the last marked folder, found after three misses.
    std::filesystem::create_directories(folder + "/a/bin");
    std::filesystem::create_directories(folder + "/images/veh");
    std::ofstream(folder + "/images/veh/readme.txt") << "pictures";
    std::ofstream(folder + "/images/veh/tilt.gif") << "GIF89a";
    TMainForm form(folder + "/a/bin");
    form.FormCreate();
    form.timerInitTimer();
    QElapsedTimer waited;
    waited.start();
    // Start-up work runs in threads and through the event loop, so events are pumped until it
    // settles. Both tests are needed, as an empty queue can still leave a thread running; the 20
    // seconds keep a stuck one from hanging the benchmark.
    while ((!form.dbManager->queue.empty() || TDBThread::liveCount() > 0) && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    Ptr<VehicleList> list(new VehicleList);
    Ptr<VehicleInfo> info(new VehicleInfo);
    Ptr<IVehicle> lorry(new VehLorry);
    lorry->setName("Lorry 20t tilt");
    lorry->setSize(0, 13600);
    lorry->setSize(1, 2450);
    lorry->setSize(2, 2700);
    info->vehicle_value = lorry;
    // No file is called "missing", so the lookup has to get its picture through the second name,
    // "tilt".
    info->setImage("missing");
    info->setPict("tilt");
    list->pushBack(info);
    // The list is put in place before FillBranch, which builds the tree nodes looked up below.
    form.dbManager->commonVehicles = list;
    form.dbManager->FillBranch(1);
    QTreeWidgetItem* branch = form.dbManager->FindBranch(1);
    // Both levels must be expanded, the window shown and its events handled before the position is
    // taken, because Qt gives an empty rectangle for an item that is not laid out.
    branch->setExpanded(true);
    branch->child(1)->setExpanded(true);
    form.show();
    QApplication::processEvents();
    const QPoint at = form.treeDB->visualItemRect(branch->child(1)->child(0)).center();
    for (auto _ : state) {
        std::string hint;
        bool canShow = false;
        THintInfo request{form.treeDB->viewport(), at, 0};
        form.hintMainShowHint(hint, canShow, request);
        // Checked on every pass, so a card without the picture ends the run with an error instead
        // of giving a time for less work.
        if (!canShow || hint.find("tilt.gif") == std::string::npos) {
            state.SkipWithError("no card with the picture");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        benchmark::DoNotOptimize(hint);
    }
}
BENCHMARK(BM_VehicleHintCard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}

// The main window's hint on a database vehicle, offscreen: the picture lookup over the marked folders
// and the card's template run, as every hover over a vehicle of the database tree does.
#include "bench/support/OffscreenBenchMain.h"
#include "engine/model/vehicles/VehicleInfo.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/task/InitZefa.h"
#include "ui/database/TDBManager.h"
#include "ui/database/TDBThread.h"
#include "ui/main/TMainForm.h"
#include "ui/platform/HintPause.h"
#include "ui/platform/Views.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

namespace {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// Everything up to the loop prepares a window whose database tree shows one known vehicle; the
// loop then asks for the hint at that vehicle's position, without a real mouse or hint delay.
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
    // Waits for the start-up jobs of the database, handling events so that the window can take
    // their results. It ends when the queue is empty and no thread is alive, or after 20 seconds
    // at the latest.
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
    // The first name matches no file in the folders made above, the second matches tilt.gif.
    info->setImage("missing");
    info->setPict("tilt");
    list->pushBack(info);
    form.dbManager->commonVehicles = list;
    // Needs commonVehicles to be set already; the branch's children are used right below.
    form.dbManager->FillBranch(1);
    QTreeWidgetItem* branch = form.dbManager->FindBranch(1);
    branch->setExpanded(true);
    branch->child(1)->setExpanded(true);
    // visualItemRect needs a laid-out tree with open parents, hence show and one round of events
    // first.
    form.show();
    QApplication::processEvents();
    const QPoint at = form.treeDB->visualItemRect(branch->child(1)->child(0)).center();
    for (auto _ : state) {
        std::string hint;
        bool canShow = false;
        THintInfo request{form.treeDB->viewport(), at, 0};
        form.hintMainShowHint(hint, canShow, request);
        // The file name in the hint proves that the lookup succeeded, so a pass that skipped it
        // can't count as a fast one.
        if (!canShow || hint.find("tilt.gif") == std::string::npos) {
            state.SkipWithError("no card with the picture");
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

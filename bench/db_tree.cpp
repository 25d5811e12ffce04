// The database pane, offscreen: (1) the common branch of 10,000 vehicles (five kinds, names with long
// common prefixes) filled, every group expanded and the first paint; (2) the orders branch of 10,000
// orders over 365 days and 50 group keys; (3) reading a 10,000-vehicle file; (4) a download of 200
// pages of 10 vehicles from the loopback service.
#include "bench/support/OffscreenBenchMain.h"
#include "engine/task/InitZefa.h"
#include "engine/task/StorageText.h"
#include "support/VehicleFixtures.h"
#include "support/net/LoopbackSoapServer.h"
#include "support/ui/GridFixtures.h"
#include "support/ui/RecordingAlerts.h"
#include "ui/database/TDBManager.h"
#include "ui/database/VehicleFiles.h"
#include "ui/platform/Views.h"
#include "ui/soapclient/RemouteSolutionPrm.h"
#include "ui/soapclient/SoapClient.h"

#include <QDate>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>

namespace {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

void initFactory() {
    // A function-local static is initialised on the first call only, so initZEFA() runs once from
    // here however many benchmarks ask for it.
    static const bool done = [] {
        ZEFA::initZEFA();
        return true;
    }();
    (void)done;
}

// `count` vehicles of five kinds, named alike up to their last characters, in no order.
Ptr<VehicleList> vehicles(int count) {
    initFactory();
    Ptr<VehicleList> list(new VehicleList);
    // 7919 is prime and shares no factor with 10 or 10,000, the counts used here, so the numbers
    // are a shuffle without repeats: for 10,000 they go 0, 7919, 5838 and on. The int product
    // would overflow at counts above roughly 271,000.
    for (int i = 0; i < count; ++i)
        list->pushBack(
            testsupport::vehicleOfKind(i % 5, "Semitrailer tautliner standard 13.6 m mega volume " +
                                                  std::to_string((i * 7919) % count)));
    return list;
}

// The manager is built from the tree, the form's languages, the folder and the alerts, so it must
// stay the last member: members are constructed in declaration order and destroyed in reverse.
struct Pane {
    Pane() : manager(tree, form.languages, dir.path().toStdString(), alerts) {
        form.setServerMode(true);
        tree.setItemHeight(16);
        tree.setIndentation(20);
        tree.resize(400, 800);
        tree.show();
    }
    testsupport::FakeMainForm form;
    QTemporaryDir dir;
    THTMLTreeview tree;
    testsupport::RecordingAlerts alerts;
    TDBManager manager;
};

void BM_FillVehicleBranch(benchmark::State& state) {
    Pane pane;
    pane.manager.commonVehicles = vehicles(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // From the second iteration on, this meets the branch that the previous one filled, so
        // refilling is part of the average.
        pane.manager.FillBranch(1);
        pane.tree.expandAll();
        // grab() paints the widget at once, without waiting for the event loop. At 800 pixels and
        // 16 per row, about 50 rows are drawn, however many the branch has.
        QPixmap picture = pane.tree.grab();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_FillVehicleBranch)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FillOrders(benchmark::State& state) {
    Pane pane;
    OrdersList orders;
    for (int i = 0; i < state.range(0); ++i) {
        // Spreads the orders evenly over days 0 to 364, some 27 a day: of 10,000, order 5000 falls
        // on day 182, which is 2024-07-01.
        const int day = (i * 365) / static_cast<int>(state.range(0));
        const QByteArray date = QDate(2024, 1, 1).addDays(day).toString(Qt::ISODate).toLatin1();
        char line[160];
        // Eleven fields parted by tabs. With 10,000 orders the longest line is under 80
        // characters, well within the buffer.
        std::snprintf(line, sizeof line, "K%d\t%s\t10:42:00\t%d\t0\t0\t0\tgroup %d\tsub\t%d\tOrder number %d",
                      i, date.constData(), i % 1200, i % 50, i + 1, i);
        OrderObject order(line, true);
        // The same number as the line's tenth field.
        order.serial = static_cast<uint32_t>(i + 1);
        orders.push_back(order);
    }
    for (auto _ : state) {
        // A new branch each time, put into the visible tree before it is filled, so the tree's own
        // upkeep is timed too. Deleting it also removes it and its rows from the tree, outside the
        // timing.
        auto* branch = new QTreeWidgetItem;
        pane.tree.addTopLevelItem(branch);
        pane.manager.FillOrders(branch, orders);
        state.PauseTiming();
        delete branch;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillOrders)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadVehicles(benchmark::State& state) {
    QTemporaryDir dir;
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any load.
        std::ofstream(dir.filePath("veh_com.xml").toStdString())
            << objectToXmlText(vehicles(static_cast<int>(state.range(0))).get(), "vehicle", "1.4");
    }
    const VehicleFiles files(dir.path().toStdString(), {});
    for (auto _ : state) {
        // A new list per iteration, so the size check sees this read alone.
        Ptr<VehicleList> list(new VehicleList);
        files.load("com", *list, "en");
        if (list->size() != static_cast<size_t>(state.range(0)))
            state.SkipWithError("the file was not read whole");
    }
}
BENCHMARK(BM_LoadVehicles)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DownloadPages(benchmark::State& state) {
    std::string page = objectToXmlText(vehicles(10).get(), "vehicle", "1.4");
    // Keeps only what lies between the opening and closing vehicles tags. Searching for '>' from
    // the tag's start copes with attributes: "<vehicles a='1'><x/></vehicles>" becomes "<x/>".
    page = page.substr(page.find('>', page.find("<vehicles")) + 1);
    page = page.substr(0, page.rfind("</vehicles>"));
    testsupport::net::LoopbackSoapServer server;
    // The handler ignores the request and repeats one page of vehicles, so the end of a download
    // is decided on the client's side.
    server.setHandler(
        [page](const testsupport::net::SoapCall&) { return testsupport::net::SoapAnswer::value(page); });
    server.start();
    // Stored once the server has started and before the first client is made, so that the clients
    // are directed to the loopback service.
    WriteRemouteSolutionPrm(RemouteSolutionPrm("bench", "pw", server.baseUrl() + "/soap"));
    QTemporaryDir dir;
    const VehicleFiles files(dir.path().toStdString(), {});
    for (auto _ : state) {
        // Making the client is part of the time.
        SoapClient client("");
        files.download("com", client);
    }
    server.stop();
}
BENCHMARK(BM_DownloadPages)->Unit(benchmark::kMillisecond);

} // namespace

// Widgets need a QApplication before they are made, hence this runner and not the library's plain
// main.
int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}

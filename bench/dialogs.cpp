// The dialogs as a user feels them, offscreen: (1) the alert's layout for a 2 KB message; (2) the alert
// settings filled from 1,000 stored answers; (3) the about page built and shown; (4) the examples page
// of 200 KB loaded, against Qt's viewer given the same page; (5) an update check whose server never
// answers, destroyed (closing never waits on the network).
#include "bench/support/OffscreenBenchMain.h"
#include "support/net/LoopbackHttpServer.h"
#include "ui/about_box/TAboutBox.h"
#include "ui/alert_form/TAlertForm.h"
#include "ui/alert_set_form/TAlertSetForm.h"
#include "ui/examp_form/TExampForm.h"
#include "ui/update_thread/CheckUpdateThread.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <benchmark/benchmark.h>
#include <chrono>
#include <curl/curl.h>
#include <filesystem>
#include <fstream>

namespace {

using testsupport::net::HttpResponse;
using testsupport::net::LoopbackHttpServer;

LangMulti& english() {
    static LangMulti languages;
    return languages;
}

// About 2 KB of message: bold words, a link and line feeds.
std::string longMessage() {
    std::string text;
    for (int line = 0; text.size() < 2048; ++line)
        text += "Line " + std::to_string(line) + ": the <b>vehicle</b> holds boxes of several types, see " +
                "<a href=\"https://www.quobel.example/help\">help</a>.\n";
    return text;
}

void BM_AlertLayout(benchmark::State& state) {
    TAlertForm form(english());
    std::string text = longMessage();
    int buttons = alertOk;
    for (auto _ : state) {
        form.PrepareMessage("", text + std::to_string(buttons));
        form.FitToText();
        form.SetButtons(buttons);
        form.SetIcon(buttons);
        buttons = buttons == alertOk ? alertYesNo : alertOk;
    }
}
BENCHMARK(BM_AlertLayout)->Unit(benchmark::kMillisecond);

void BM_AlertSettingsShow(benchmark::State& state) {
    {
        QSettings settings;
        settings.clear();
        for (int i = 0; i < 1000; ++i) {
            QString key = QString("Alerts/alert_%1/").arg(i, 4, 10, QChar('0'));
            settings.setValue(key + "Value", i % 2 ? 6 : 1);
            settings.setValue(key + "Flags", i % 2 ? 4 : 0);
            settings.setValue(key + "Msg", QString("Stored message number %1 with <b>some</b> words").arg(i));
            settings.setValue(key + "IsShow", i % 3 == 0 ? 1 : 0);
        }
    }
    TAlertSetForm form(english());
    for (auto _ : state)
        form.FormShow();
    state.counters["rows"] = form.gridAlertSet->RowCount() - 1;
    QSettings().clear();
}
BENCHMARK(BM_AlertSettingsShow)->Unit(benchmark::kMillisecond);

void BM_AboutPage(benchmark::State& state) {
    TAboutBox box(english());
    for (auto _ : state)
        box.FormShow();
}
BENCHMARK(BM_AboutPage)->Unit(benchmark::kMillisecond);

// A page of about 200 KB: a paragraph per example with a picture, an example link and a file link.
std::string examplesPage() {
    std::string page = "<html><head><title>Examples</title></head><body>";
    for (int i = 0; page.size() < 200 * 1024; ++i)
        page += "<p><img src=\"pic" + std::to_string(i % 7) + ".png\"> <a href=\"kbx:example" +
                std::to_string(i) + ".kbx\">Example " + std::to_string(i) +
                "</a>: a lorry with mixed boxes, pallets and " +
                "<a href=\"file:///page.htm\">notes</a></p>\n";
    return page + "</body></html>";
}

void BM_ExamplesLoadPage(benchmark::State& state) {
    QTemporaryDir program;
    std::string folder = program.path().toStdString() + "/examp/en/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "index.htm") << examplesPage();
    TExampForm form(english(), nullptr, program.path().toStdString());
    for (auto _ : state)
        form.LoadPage();
    state.counters["loaded"] = form.pageLoaded;
}
BENCHMARK(BM_ExamplesLoadPage)->Unit(benchmark::kMillisecond);

// The same page handed to Qt's own viewer as it stands: what showing the page costs without our work.
void BM_ExamplesPageInQtViewer(benchmark::State& state) {
    QTextBrowser viewer;
    QString page = QString::fromStdString(examplesPage());
    for (auto _ : state)
        viewer.setHtml(page);
}
BENCHMARK(BM_ExamplesPageInQtViewer)->Unit(benchmark::kMillisecond);

void BM_DestroyCheckerOfSilentServer(benchmark::State& state) {
    LoopbackHttpServer server;
    server.setHandler([](const auto&) { return HttpResponse::hang(); });
    server.start();
    QSettings().setValue("Update/Url", QString::fromStdString(server.baseUrl()));
    TAlertForm form(english()); // before the address: its own check asks nothing
    for (auto _ : state) {
        auto checker = std::make_unique<CheckUpdateThread>(english(), form, false);
        server.waitForRequests(server.requests().size() + 1, std::chrono::seconds(10));
        auto start = std::chrono::steady_clock::now();
        checker.reset();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    QSettings().remove("Update");
    server.stop();
}
BENCHMARK(BM_DestroyCheckerOfSilentServer)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    curl_global_init(CURL_GLOBAL_DEFAULT); // before any thread
    int result = runOffscreenBenchmarks(argc, argv);
    curl_global_cleanup();
    return result;
}

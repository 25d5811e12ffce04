// The report page offscreen over a 40-foot container with 1,000 boxes: a build by the real worker with
// ten pictures at 500 x 500, each linked twice (the frame's own share of it: keys, cache look-ups and
// decoding); showing the built HTML, also with a 1,000 x 10 table of the steps; the memory 1,000
// keystrokes typed into a 50 KB template record (one burst, one undo step); and printing a page of
// 5 MB, longer than the viewer holds, whole to a PDF file, with the memory the process holds at most.
#include "bench/support/OffscreenBenchMain.h"
#include "engine/reports/ReportPictures.h"
#include "framework/util/MemoryBudget.h"
#include "support/ui/ReportPageFixtures.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Views.h"
#include "ui/undo_redo/URManager.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>

using namespace testsupport;

namespace {

const Ptr<Solution>& container() {
    static const Ptr<Solution> shared = containerOf1000Boxes();
    return shared;
}

// The report with its result table shown.
Ptr<Report> tableReport() {
    Ptr<Report> report = reportWithPictures();
    report->tab->show = true;
    // Its step rows draw a picture each: off, so that the ten are all.
    report->tab->veh->step->show = false;
    report->tab->pal->step->show = false;
    return report;
}

// The report with a table of the container's 1,000 steps, ten columns each, and its ten pictures.
Ptr<Report> stepTableReport() {
    Ptr<Report> report = tableReport();
    const auto& step = report->tab->veh->step;
    step->show = true;
    step->header = "<table border=1 cellpadding=2 cellspacing=0>\n";
    step->report = "<tr><td><%step+1%></td><td><%name%></td><td><%size_x%></td><td><%size_y%></td>"
                   "<td><%size_z%></td><td><%min_x%></td><td><%min_y%></td><td><%min_z%></td>"
                   "<td><%max_x%></td><td><%max_y%></td></tr>\n";
    step->footer = "</table>\n";
    return report;
}

// What the frame itself does for the pictures: a key per link and request, the cache look-ups and the
// decoding of each cached picture for the viewer.
double frameShareSeconds(TFrameRep* frame) {
    const auto start = std::chrono::steady_clock::now();
    QImage image;
    for (int i = 0; i < 10; ++i) {
        const std::string source =
            "kbx:view=iso" + std::to_string(i % 2 + 1) + " step=" + std::to_string(100 * (i + 1));
        for (int link = 0; link < 2; ++link) {
            benchmark::DoNotOptimize(
                frame->pictureCache.count(makeReportImageName(source, frame->report->stepStyle(), 0, 0)));
            frame->htmlReportImageRequest(source, image);
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BuildReportWithPictures(benchmark::State& state) {
    double share = 0, total = 0;
    size_t renders = 0;
    for (auto _ : state) {
        ReportPage page(container(), true);
        TFrameRep* frame = page.make(tableReport());
        const auto start = std::chrono::steady_clock::now();
        frame->Start();
        if (!page.waitForBuild()) {
            state.SkipWithError("the build did not finish");
            return;
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        renders = frame->pictureCache.size();
        state.PauseTiming();
        share += frameShareSeconds(frame);
        state.ResumeTiming();
    }
    state.counters["renders"] = static_cast<double>(renders);
    state.counters["frame_share_pct"] = 100.0 * share / total;
}
BENCHMARK(BM_BuildReportWithPictures)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// `ShowReport` of the built report on a shown page, the viewer laying the whole page out (a hidden
// viewer lays nothing out).
void measureShowReport(benchmark::State& state, Ptr<Report> report) {
    ReportPage page(container(), true);
    TFrameRep* frame = page.make(std::move(report));
    QWidget* window = page.main.pager.window();
    window->resize(1200, 800);
    page.main.pager.setCurrentWidget(&page.page);
    window->show();
    frame->resize(1200, 800);
    frame->Start();
    if (!page.waitForBuild()) {
        state.SkipWithError("the build did not finish");
        return;
    }
    for (auto _ : state) {
        frame->ShowReport();
        benchmark::DoNotOptimize(frame->htmlReport->document()->documentLayout()->documentSize());
    }
    const std::string& html = frame->loadedHtml;
    size_t rows = 0;
    for (size_t at = html.find("<tr><td>"); at != std::string::npos; at = html.find("<tr><td>", at + 1))
        ++rows;
    state.counters["table_rows"] = static_cast<double>(rows);
    state.counters["renders"] = static_cast<double>(frame->pictureCache.size());
    state.counters["html_KB"] = static_cast<double>(html.size()) / 1024.0;
    // A page laid out to its end is as high as all its rows.
    state.counters["height_px"] = frame->htmlReport->document()->documentLayout()->documentSize().height();
    state.counters["width_px"] = frame->htmlReport->document()->textWidth();
}

void BM_ShowReport(benchmark::State& state) {
    measureShowReport(state, tableReport());
}
BENCHMARK(BM_ShowReport)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// A page whose HTML holds a 1,000 x 10 table.
void BM_ShowReportTable(benchmark::State& state) {
    measureShowReport(state, stepTableReport());
}
BENCHMARK(BM_ShowReportTable)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_EditorKeystrokes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ReportPage page;
        TFrameRep* frame = page.make();
        frame->report->report = std::string(50 * 1024, 'a');
        frame->Start();
        page.finish(psFinished);
        frame->SelectTemplate(tniMain, "report");
        state.ResumeTiming();
        // Typed as the user types: key events, one burst.
        for (int key = 0; key < 1000; ++key) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
            QCoreApplication::sendEvent(frame->memoTemplate, &press);
        }
        state.PauseTiming();
        size_t bytes = 0;
        for (const auto& action : page.main.undo.actions())
            if (auto* edit = dynamic_cast<URActRepTempl*>(action.get()))
                bytes += edit->before.text.size() + edit->after.text.size();
        state.counters["actions"] = static_cast<double>(page.main.undo.actions().size());
        state.counters["recorded_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorKeystrokes)->Unit(benchmark::kMillisecond)->Iterations(1);

// A built page of 5 MB, shown (the viewer holds its first 4 MB) and printed whole: the pages, the rows
// printed, and the most resident memory of the process, against what it held once the page was shown.
void BM_PrintLongReport(benchmark::State& state) {
    ReportPage page;
    TFrameRep* frame = page.make();
    frame->Start();
    std::string html;
    int rows = 0;
    while (html.size() < (5u << 20))
        html += "<p>Row " + std::to_string(rows++) + " of the items table</p>\n";
    page.finish(psFinished, html);
    frame->htmlReport->document()->documentLayout()->documentSize();
    const double shownMB = static_cast<double>(ZEFA::residentMemoryBytes()) / (1024.0 * 1024.0);
    QTemporaryDir folder;
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.path() + "/report.pdf");
        pages = frame->printPages(printer, 1, 1000000);
    }
    if (pages == 0)
        state.SkipWithError("nothing was printed");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["shown_MB"] = shownMB;
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PrintLongReport)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}

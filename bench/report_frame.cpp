// The report page offscreen over a 40-foot container with 1,000 boxes: a build by the real worker with
// ten pictures at 500 x 500, each linked twice (the frame's own share of it: keys, cache look-ups and
// decoding); showing the built HTML; and the memory 1,000 keystrokes in a 50 KB template record.
#include "bench/support/OffscreenBenchMain.h"
#include "engine/reports/ReportPictures.h"
#include "support/ui/ReportPageFixtures.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Views.h"
#include "ui/undo_redo/URManager.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>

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

void BM_ShowReport(benchmark::State& state) {
    ReportPage page(container(), true);
    TFrameRep* frame = page.make(tableReport());
    frame->resize(1200, 800);
    frame->Start();
    if (!page.waitForBuild()) {
        state.SkipWithError("the build did not finish");
        return;
    }
    for (auto _ : state) {
        frame->ShowReport();
        // The viewer lays the page out.
        benchmark::DoNotOptimize(frame->htmlReport->document()->documentLayout()->documentSize());
    }
    state.counters["html_KB"] = static_cast<double>(frame->loadedHtml.size()) / 1024.0;
}
BENCHMARK(BM_ShowReport)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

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
        for (int key = 0; key < 1000; ++key)
            frame->memoTemplate->insertPlainText("x");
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

} // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}

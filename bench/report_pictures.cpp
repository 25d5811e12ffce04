// The picture pass of the root report over built texts of 100 and of 1,000 image tags, each tag read
// by the report's own request and answered with a replacement source, and the cache name of one
// picture link. The counter "per_tag" is the time per tag; "ratio" (of the paired run) is the time per
// tag at 1,000 tags over that at 100, both timed in the same iteration.
//
// The default report of a plan of 200 and of 2,000 steps (as many item types of one 200 mm cube,
// planned into a 40-foot container), built on a shown report page by the real worker with its 1,000 and
// 10,000 pictures, then the page laid out and scrolled through: the build's and the scrolling's seconds,
// the memory the build and the page took at their peak and what the shown page holds, the process's
// peak. The goal for 2,000 steps: the build within 137 s and the process within 1 GB at its peak;
// "time_of_goal" and "peak_of_goal" give the build's time and the process's peak over them (at most 1
// meets it).
#include "bench/support/Container40.h"
#include "bench/support/OffscreenBenchMain.h"
#include "bench/support/ResidentMemory.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/reports/ReportPictures.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"
#include "engine/task/Report.h"
#include "support/ui/ReportPageFixtures.h"
#include "ui/platform/Views.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// A steps report's HTML: a paragraph and a picture link per step.
std::string builtText(int tags) {
    std::string text = "<center><h1>Report</h1></center>\n<table width='100%'>\n";
    for (int i = 0; i < tags; ++i) {
        const std::string n = std::to_string(i);
        text += "<tr><td>Step " + n + ": 12 boxes of type " + n +
                " placed along X, 1200 x 800 x 600 mm, 240.5 kg</td></tr>\n<tr><td><img src='kbx: step=" + n +
                " vehicle=0 view=dia1 option.cursor_type=5 option.border_type=0' width='400' height='300' "
                "alt='step " +
                n + "'></td></tr>\n";
    }
    return text + "</table>\n";
}

Ptr<Report> answeringReport() {
    Ptr<Report> report(new Report);
    report->picture_request = [](const std::string& source, int, int, double, StepStyle style) {
        return makeReportImageName(source, style, 0, 0);
    };
    return report;
}

std::string passOver(Report& report, const std::string& text) {
    return replaceImageSources(
        text, [&report](const std::string& tag) { return report.requestPicture(tag); }, [](double) {});
}

void BM_PicturePass(benchmark::State& state) {
    const int tags = static_cast<int>(state.range(0));
    const std::string text = builtText(tags);
    const Ptr<Report> report = answeringReport();
    for (auto _ : state)
        benchmark::DoNotOptimize(passOver(*report, text));
    state.counters["per_tag"] = benchmark::Counter(static_cast<double>(state.iterations()) * tags,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PicturePass)->Arg(100)->Arg(1000);

void BM_PicturePassPerTagRatio(benchmark::State& state) {
    const std::string small = builtText(100);
    const std::string large = builtText(1000);
    const Ptr<Report> report = answeringReport();
    double smallTime = 0.0;
    double largeTime = 0.0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 10; ++i)
            benchmark::DoNotOptimize(passOver(*report, small));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(passOver(*report, large));
        const auto t2 = Clock::now();
        smallTime += std::chrono::duration<double>(t1 - t0).count();
        largeTime += std::chrono::duration<double>(t2 - t1).count();
    }
    // Ten passes of 100 tags against one of 1,000: the same number of tags.
    state.counters["ratio"] = largeTime / smallTime;
}
BENCHMARK(BM_PicturePassPerTagRatio);

void BM_MakeReportImageName(benchmark::State& state) {
    const std::string source = "kbx: step=12 vehicle=3 view=dia1 option.cursor_type=5 option.border_type=0 "
                               "color.veh_border=#00FFFFFF";
    const StepStyle style{-1, 2};
    for (auto _ : state)
        benchmark::DoNotOptimize(makeReportImageName(source, style, 0, 0));
}
BENCHMARK(BM_MakeReportImageName);

// Item types of one 200 mm cube each for a 40-foot container, planned at the fastest level.
Ptr<Solution> planOfCubes(int types) {
    Ptr<Objective> o(new Objective);
    o->resetAlgorithm();
    o->setSpeed(0);
    benchsupport::addContainer40(*o, "40' container");
    for (int t = 0; t < types; ++t) {
        Ptr<IItem3d> item = o->newItem();
        auto* type = dynamic_cast<ItemType*>(item.get());
        type->setName("Cube " + std::to_string(t + 1));
        type->size_value[0] = type->size_value[1] = type->size_value[2] = 200;
        type->mass_value = 5.0;
        item->setQuantity(1);
        o->items()->push_back(item);
    }
    Ptr<Solution> s = o->newSolution("cubes");
    s->limitTime(3600);
    s->run();
    return s;
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_DefaultReportOfCubes(benchmark::State& state) {
    const Ptr<Solution> plan = planOfCubes(static_cast<int>(state.range(0)));
    size_t steps = 0;
    for (const Ptr<PackResultElement>& element : *plan)
        steps += element->steps(StepStyle{0, 0}).size();
    double build = 0, scroll = 0, peak = 0, shown = 0, height = 0;
    size_t pictures = 0;
    for (auto _ : state) {
        testsupport::ReportPage page(plan, true);
        TFrameRep* frame = page.make(Ptr<Report>(new Report));
        QWidget* window = page.main.pager.window();
        window->resize(1200, 900);
        page.main.pager.setCurrentWidget(&page.page);
        window->show();
        const double before = benchsupport::residentMB();
        benchsupport::resetPeakResident();
        const Clock::time_point start = Clock::now();
        frame->Start();
        if (!page.waitForBuild(3600 * 1000)) {
            state.SkipWithError("the build did not finish");
            return;
        }
        build = secondsSince(start);
        // Laid out to its end, then scrolled through in 200 strides, each painted.
        const Clock::time_point scrolling = Clock::now();
        height = frame->htmlReport->document()->documentLayout()->documentSize().height();
        QCoreApplication::processEvents();
        QScrollBar* bar = frame->htmlReport->verticalScrollBar();
        for (int stride = 0; stride <= 200; ++stride) {
            bar->setValue(static_cast<int>(static_cast<long long>(bar->maximum()) * stride / 200));
            frame->htmlReport->viewport()->repaint();
        }
        scroll = secondsSince(scrolling);
        peak = benchsupport::peakResidentMB() - before;
        shown = benchsupport::residentMB() - before;
        pictures = frame->pictureCache.size();
    }
    const double processPeak = benchsupport::processPeakResidentMB();
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["pictures"] = static_cast<double>(pictures);
    state.counters["build_s"] = build;
    state.counters["scroll_s"] = scroll;
    state.counters["peak_MB"] = peak;
    state.counters["shown_MB"] = shown;
    state.counters["height_px"] = height;
    state.counters["process_peak_MB"] = processPeak;
    if (state.range(0) == 2000) {
        state.counters["time_of_goal"] = build / 137.0;
        state.counters["peak_of_goal"] = processPeak / 1024.0;
    }
}
BENCHMARK(BM_DefaultReportOfCubes)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    ZEFA::initZEFA();
    return runOffscreenBenchmarks(argc, argv);
}

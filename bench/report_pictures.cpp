// The picture pass of the root report over built texts of 100 and of 1,000 image tags, each tag read
// by the report's own request and answered with a replacement source, and the cache name of one
// picture link. The counter "per_tag" is the time per tag; "ratio" (of the paired run) is the time per
// tag at 1,000 tags over that at 100, both timed in the same iteration.
#include "engine/reports/ReportPictures.h"
#include "engine/task/Report.h"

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

} // namespace

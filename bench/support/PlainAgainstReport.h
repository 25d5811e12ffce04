#pragma once
// Times a report against the plain build of the same text, both in each iteration, and gives the
// counters "plain_ms", "report_ms" and "ratio" (report time over plain time).

#include <benchmark/benchmark.h>

#include <chrono>

namespace benchsupport {

template <class Plain, class Report>
void timePlainAgainstReport(benchmark::State& state, Plain plain, Report report) {
    const auto secondsOf = [](const std::chrono::steady_clock::duration& d) {
        return std::chrono::duration<double>(d).count();
    };
    double plainSeconds = 0.0, reportSeconds = 0.0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        decltype(auto) plainText = plain();
        auto t1 = std::chrono::steady_clock::now();
        decltype(auto) text = report();
        auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(plainText);
        benchmark::DoNotOptimize(text);
        plainSeconds += secondsOf(t1 - t0);
        reportSeconds += secondsOf(t2 - t1);
    }
    state.counters["plain_ms"] = 1000.0 * plainSeconds / static_cast<double>(state.iterations());
    state.counters["report_ms"] = 1000.0 * reportSeconds / static_cast<double>(state.iterations());
    state.counters["ratio"] = reportSeconds / plainSeconds;
}

} // namespace benchsupport

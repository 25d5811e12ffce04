// Calculation runs as the user feels them, the Qt event loop on the main thread and a fixed CPU loop in
// place of the engine: (1) progress every 100 us for 2 s against the same loop without a logger, and
// how far the frame's bar lags behind; (2) 50,000 log lines through the thread's logger and log file,
// and the cost of one blocking call; (3) a confirmed remote cancel until the loopback service receives
// "cancelCalc", with a 20 ms poll.
#include "bench/support/OffscreenBenchMain.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Solution.h"
#include "support/net/LoopbackSoapServer.h"
#include "support/ui/BodyThread.h"
#include "support/ui/GridFixtures.h"
#include "support/ui/RecordingAlerts.h"
#include "ui/kbx_thread/KBXThread.h"
#include "ui/soapclient/KBXRemouteThread.h"
#include "ui/soapclient/RemouteSolutionPrm.h"
#include "ui/thr_frame/FrameThr.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;
using ZEFA::Ptr;
using ZEFA::KBX::Solution;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A fixed amount of arithmetic.
double spin(uint64_t steps) {
    double x = 1.0;
    for (uint64_t i = 0; i < steps; ++i)
        x = x * 1.0000001 + 1e-9;
    return x;
}

// The steps of `spin` that take about 100 us here.
uint64_t stepsPer100us() {
    static const uint64_t steps = [] {
        const uint64_t probe = 20'000'000;
        auto start = Clock::now();
        benchmark::DoNotOptimize(spin(probe));
        return static_cast<uint64_t>(probe * 1e-4 / seconds(start, Clock::now()));
    }();
    return steps;
}

// The owner of the runs: a name for the log file, a state, nothing else.
class QuietOwner : public KBXProcess {
public:
    std::string ProcessName() override { return "Bench run"; }
    void Cancelled(int32_t) override {}
    int32_t Progress(int32_t, int32_t) override { return 0; }
    void Depth(int32_t, int32_t) override {}
    void LogText(const std::string&, int8_t) override {}
    void SoapFailure(const SoapError&) override {}
    void SetResult(Ptr<Solution>, Ptr<ZEFA::KBX::Report>, int32_t) override {}
    void Picture(const std::string&, int32_t, int32_t, ZEFA::KBX::StepStyle, double) override {}
    int8_t State() override { return state; }
    void SetState(int8_t value) override { state = value; }
    void Start(Ptr<Solution>, Ptr<ZEFA::KBX::Report>) override {}
    void Close() override {}
    void Stop() override {}
    void Done(const std::string&) override {}
    int8_t state = 0;
};

using LoopThread = testsupport::BodyThread;

// Runs the loop in a thread reporting to the frame, the event loop turning meanwhile; `watch` is asked
// after each turn.
void runLoop(TFrameThr& frame, const std::string& folder, std::function<void(LoopThread&)> body,
             const std::function<void()>& watch = {}) {
    LoopThread thread(&frame, std::move(body));
    thread.programDir = folder;
    bool ended = false;
    thread.OnTerminate = [&](WorkerThread*) { ended = true; };
    thread.SetObjects(Ptr<Solution>(new Solution), nullptr);
    thread.resume();
    while (!ended) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (watch)
            watch();
    }
}

void BM_ProgressEvery100us(benchmark::State& state) {
    QuietOwner owner;
    TFrameThr frame(nullptr, &owner);
    QTemporaryDir folder;
    const uint64_t steps = stepsPer100us();
    const int updates = 20'000; // 2 s
    double plain = 0, reported = 0, lag = 0;
    for (auto _ : state) {
        for (bool progress : {false, true}) {
            std::atomic<int64_t> doneAt{0};
            double loop = 0;
            runLoop(frame, folder.path().toStdString(), [&](LoopThread& t) {
                auto start = Clock::now();
                for (int i = 1; i <= updates; ++i) {
                    benchmark::DoNotOptimize(spin(steps));
                    if (progress)
                        t.logger->setProgress(static_cast<double>(i) / updates);
                }
                auto end = Clock::now();
                loop = seconds(start, end);
                doneAt = end.time_since_epoch().count();
            });
            if (!progress) {
                plain = loop;
                continue;
            }
            reported = loop;
            // The bar shows the end within one timer period.
            while (frame.pbarProgress->value() != 100)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            lag = seconds(Clock::time_point(Clock::duration(doneAt.load())), Clock::now());
        }
        state.SetIterationTime(reported);
        frame.pbarProgress->setValue(0);
        frame.Progress(0, 0);
    }
    state.counters["plain_s"] = plain;
    state.counters["progress_s"] = reported;
    state.counters["ratio"] = reported / plain;
    state.counters["bar_lag_s"] = lag;
}
BENCHMARK(BM_ProgressEvery100us)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LogLines(benchmark::State& state) {
    QuietOwner owner;
    TFrameThr frame(nullptr, &owner);
    QTemporaryDir folder;
    std::filesystem::create_directory(folder.path().toStdString() + "/log");
    const int lines = 50'000;
    double elapsed = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        runLoop(frame, folder.path().toStdString(), [&](LoopThread& t) {
            for (int i = 0; i < lines; ++i)
                t.logger->message("packed the block of line " + std::to_string(i), "");
        });
        elapsed = seconds(start, Clock::now());
        state.SetIterationTime(elapsed);
    }
    state.counters["lines_per_s"] = lines / elapsed;
    state.counters["log_bytes"] =
        static_cast<double>(std::filesystem::file_size(folder.path().toStdString() + "/log/Bench run.log"));
}
BENCHMARK(BM_LogLines)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BlockingCall(benchmark::State& state) {
    QuietOwner owner;
    TFrameThr frame(nullptr, &owner);
    const int calls = 20'000;
    for (auto _ : state) {
        double spent = 0;
        runLoop(frame, std::string(), [&](LoopThread& t) {
            auto start = Clock::now();
            for (int i = 0; i < calls; ++i)
                t.synchronize([] {});
            spent = seconds(start, Clock::now());
        });
        state.SetIterationTime(spent / calls);
    }
}
BENCHMARK(BM_BlockingCall)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

void BM_RemoteCancel(benchmark::State& state) {
    using namespace testsupport::net;
    LoopbackSoapServer server;
    server.setHandler([](const SoapCall& c) {
        return SoapAnswer::value(c.method == "newCalc" ? "A17" : c.method == "getStatus" ? "0" : "");
    });
    server.start();
    WriteRemouteSolutionPrm(RemouteSolutionPrm("petrov", "pw", server.baseUrl() + "/soap"));
    testsupport::FakeMainForm main;
    main.serverAction.setCheckable(true);
    main.serverAction.setChecked(true);
    testsupport::RecordingAlerts alerts;
    alerts.defaultAnswer = answerYes;
    setProgramAlerts(&alerts);
    auto cancelled = [&server] {
        for (const SoapCall& c : server.calls())
            if (c.method == "cancelCalc")
                return true;
        return false;
    };
    for (auto _ : state) {
        QuietOwner owner;
        TFrameThr frame(nullptr, &owner);
        server.start();
        WriteRemouteSolutionPrm(RemouteSolutionPrm("petrov", "pw", server.baseUrl() + "/soap"));
        owner.state = 3; // made, not started, until the poll period is set
        frame.Start(Ptr<Solution>(new Solution), nullptr);
        static_cast<TKBXRemouteThread*>(frame.thread)->setPollPeriod(20);
        owner.state = 0;
        frame.btnPlayClick();
        while (server.calls().size() < 3)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        auto start = Clock::now();
        frame.btnCancelClick(frame.btnCancel);
        while (!cancelled())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.SetIterationTime(seconds(start, Clock::now()));
        while (frame.thread)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    setProgramAlerts(nullptr);
}
BENCHMARK(BM_RemoteCancel)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ZEFA::initZEFA();
    return runOffscreenBenchmarks(argc, argv);
}

// Calculation runs as the user feels them, the Qt event loop on the main thread and a fixed CPU loop in
// place of the engine: (1) progress every 100 us for 2 s against the same loop without a logger, and
// how far the frame's bar lags behind; (2) 50,000 log lines through the thread's logger and log file,
// and the cost of one blocking call; (3) a confirmed remote cancel until the loopback service receives
// "cancelCalc", with a 20 ms poll, at ten phases of the poll.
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
    // The user-interface thread waits for events, as in the program.
    while (!ended) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (watch)
            watch();
    }
}

// The loop of `updates` fixed steps of work in a run's thread, each followed by a progress value when
// asked; its time, and when it ended.
double timedLoop(TFrameThr& frame, uint64_t steps, int updates, bool progress, Clock::time_point& end) {
    double took = 0;
    runLoop(frame, std::string(), [&](LoopThread& t) {
        auto start = Clock::now();
        for (int i = 1; i <= updates; ++i) {
            benchmark::DoNotOptimize(spin(steps));
            if (progress)
                t.logger->setProgress(static_cast<double>(i) / updates);
        }
        end = Clock::now();
        took = seconds(start, end);
    });
    return took;
}

void BM_ProgressEvery100us(benchmark::State& state) {
    QuietOwner owner;
    TFrameThr frame(nullptr, &owner);
    const int updates = 20'000; // 2 s
    Clock::time_point end;
    // Steps of work that take 100 us in the loop itself.
    const uint64_t probe = 1000;
    const uint64_t steps = static_cast<uint64_t>(probe * 0.2 / timedLoop(frame, probe, 2000, false, end));
    // The best of each, the loops taking turns, so that the machine's other load counts least.
    double plain = 1e9, reported = 1e9, lag = 0;
    for (auto _ : state) {
        plain = std::min(plain, timedLoop(frame, steps, updates, false, end));
        const double took = timedLoop(frame, steps, updates, true, end);
        reported = std::min(reported, took);
        // The bar shows the end within one timer period.
        while (frame.pbarProgress->value() != 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        lag = std::max(lag, seconds(end, Clock::now()));
        state.SetIterationTime(took);
        frame.pbarProgress->setValue(0);
        frame.Progress(0, 0);
    }
    state.counters["plain_s"] = plain;
    state.counters["progress_s"] = reported;
    state.counters["ratio"] = reported / plain;
    state.counters["updates_per_s"] = updates / reported;
    state.counters["bar_lag_s"] = lag;
}
BENCHMARK(BM_ProgressEvery100us)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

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
    main.setServerMode(true);
    testsupport::RecordingAlerts alerts;
    alerts.defaultAnswer = answerYes;
    setProgramAlerts(&alerts);
    auto cancelled = [&server] {
        for (const SoapCall& c : server.calls())
            if (c.method == "cancelCalc")
                return true;
        return false;
    };
    // The cancel comes at a phase of the poll that moves by 2.5 ms each time.
    int phase = 0;
    double longest = 0;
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
        const auto wait = Clock::now() + std::chrono::microseconds(2500 * (phase++ % 10));
        while (Clock::now() < wait)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        auto start = Clock::now();
        frame.btnCancelClick(frame.btnCancel);
        while (!cancelled())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const double took = seconds(start, Clock::now());
        longest = std::max(longest, took);
        state.SetIterationTime(took);
        while (frame.thread)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    setProgramAlerts(nullptr);
    state.counters["longest_ms"] = longest * 1000;
}
BENCHMARK(BM_RemoteCancel)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ZEFA::initZEFA();
    return runOffscreenBenchmarks(argc, argv);
}

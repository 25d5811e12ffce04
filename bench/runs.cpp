// Calculation runs as the user feels them, the Qt event loop on the main thread: (1) a generated task of
// 20 item types for one 40' container at each speed level, planned by the engine alone (with the
// program's logger, its lines counted) and through the program's worker thread, progress frame and log
// file; (2) a fixed CPU loop in place of the engine with progress every 100 us for 2 s against the same
// loop without a logger, and how far the frame's bar lags behind; (3) 300,000 log lines of the engine's
// kind through the thread's logger, queue and log file against the same lines only counted, and the
// cost of one blocking call; (4) a confirmed remote cancel until the loopback service receives
// "cancelCalc", with a 20 ms poll, at ten phases of the poll.
#include "bench/support/Container40.h"
#include "bench/support/OffscreenBenchMain.h"
#include "bench/support/QuietOwner.h"
#include "engine/model/items/ItemType.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"
#include "engine/task/Solution.h"
#include "framework/logging/XmlLogger.h"
#include "framework/util/Random.h"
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
#include <ctime>
#include <filesystem>
#include <thread>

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

using benchsupport::QuietOwner;

using LoopThread = testsupport::BodyThread;

// The processor time of a clock (this thread's or the process's), in seconds.
double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// `pieces` items of 20 types (about 0.1 m³ each, so 700 fill a little more than the container) for one
// 40' container; the same arguments give the same task.
Ptr<ZEFA::KBX::Objective> containerTask(uint32_t pieces, int8_t speed) {
    using namespace ZEFA::KBX;
    Ptr<Objective> o(new Objective);
    o->resetAlgorithm();
    o->setSpeed(speed);
    benchsupport::addContainer40(*o, "container 40'");
    const int types = 20;
    const uint32_t saved = ZEFA::randomState();
    ZEFA::randomSeed(700);
    auto between = [](uint32_t lo, uint32_t hi) { return lo + ZEFA::randomNext() % (hi - lo + 1); };
    for (int t = 0; t < types; ++t) {
        Ptr<IItem3d> item = o->newItem();
        auto* type = dynamic_cast<ItemType*>(item.get());
        type->size_value[0] = 10 * between(40, 80);
        type->size_value[1] = 10 * between(30, 60);
        type->size_value[2] = 10 * between(25, 50);
        type->mass_value = static_cast<double>(between(5, 30));
        item->setQuantity(pieces / types + (static_cast<uint32_t>(t) < pieces % types ? 1 : 0));
        o->items()->push_back(item);
    }
    ZEFA::setRandomState(saved);
    return o;
}

// The logger the program's worker attaches, with its lines counted instead of passed on.
class CountingLogger : public ZEFA::XmlLogger {
public:
    void writeMessage(const std::string& line) override { count(line); }
    void writeWarning(const std::string& line) override { count(line); }
    void writeError(const std::string& line) override { count(line); }
    uint64_t lines = 0;
    uint64_t bytes = 0;

private:
    void count(const std::string& line) {
        ++lines;
        bytes += line.size() + 1;
    }
};

// One planned run: wall and processor seconds (the engine's thread), what was loaded.
struct PlanRun {
    double wall = 0;
    double cpu = 0;
    double uiCpu = 0;
    double volume = 0; // used, % of the container
    uint32_t loaded = 0;
    uint64_t lines = 0;
    uint64_t bytes = 0;
};

void takeResult(PlanRun& run, const Ptr<Solution>& s) {
    run.volume = s && s->vehicleVolume() > 0 ? 100.0 * s->packedVolume() / s->vehicleVolume() : 0.0;
    run.loaded = s ? s->itemsQuantity() : 0;
}

// (a) The engine alone, in a thread of its own as in the program (the engine's random numbers start
// there afresh), the solution made on the main thread.
PlanRun engineAlone(const Ptr<ZEFA::KBX::Objective>& task) {
    PlanRun run;
    Ptr<Solution> s = task->newSolution("Bench run");
    Ptr<CountingLogger> logger(new CountingLogger);
    logger->open(true, false, false);
    // Timed as the program's run: from the thread's start to its end.
    const auto start = Clock::now();
    std::thread engine([&] {
        const double cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        s->attached = logger;
        s->run();
        s->attached = nullptr;
        logger->close(true, false, false);
        run.cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu;
    });
    engine.join();
    run.wall = seconds(start, Clock::now());
    takeResult(run, s);
    run.lines = logger->lines;
    run.bytes = logger->bytes;
    return run;
}

// The owner of a planned run: keeps the result.
class PlanOwner : public QuietOwner {
public:
    void SetResult(Ptr<Solution> s, Ptr<ZEFA::KBX::Report>, int32_t) override { solution = std::move(s); }
    Ptr<Solution> solution;
};

// (b) Through the program: the progress frame shown, the program's worker thread (its engine part timed)
// with its queue and log file, the event loop waiting on the main thread.
PlanRun throughProgram(const Ptr<ZEFA::KBX::Objective>& task, const std::string& folder) {
    PlanRun run;
    std::error_code notThere;
    std::filesystem::remove(folder + "/log/Bench run.log.1", notThere);
    PlanOwner owner;
    TFrameThr frame(nullptr, &owner);
    frame.resize(800, 400);
    frame.show();
    Ptr<Solution> s = task->newSolution("Bench run");
    QCoreApplication::processEvents();
    LoopThread thread(&frame, [&run](LoopThread& t) {
        const double cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        t.solution->run();
        run.cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu;
    });
    thread.dataDir = folder;
    bool ended = false;
    thread.OnTerminate = [&](WorkerThread*) { ended = true; };
    thread.SetObjects(std::move(s), nullptr);
    const auto start = Clock::now();
    const double ui = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    thread.resume();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    run.wall = seconds(start, Clock::now());
    run.uiCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - ui;
    takeResult(run, owner.solution);
    // What the log takes on the disk: the file and the one moved aside when it passed its bound.
    for (const char* name : {"/log/Bench run.log", "/log/Bench run.log.1"}) {
        std::error_code missing;
        const auto size = std::filesystem::file_size(folder + name, missing);
        run.bytes += missing ? 0 : size;
    }
    return run;
}

// Args: speed level, pieces, rounds. Each round plans (a) then (b); the least time of each counts, so
// that the machine's other load counts least.
void BM_PlanRun(benchmark::State& state) {
    const auto speed = static_cast<int8_t>(state.range(0));
    const auto pieces = static_cast<uint32_t>(state.range(1));
    const auto rounds = static_cast<int>(state.range(2));
    const Ptr<ZEFA::KBX::Objective> task = containerTask(pieces, speed);
    QTemporaryDir folder;
    PlanRun a, b;
    a.wall = a.cpu = b.wall = b.cpu = 1e18;
    double slowestA = 0, slowestB = 0;
    bool samePlan = true;
    double uiBusy = 0;
    for (auto _ : state) {
        for (int r = 0; r < rounds; ++r) {
            const PlanRun alone = engineAlone(task);
            const PlanRun program = throughProgram(task, folder.path().toStdString());
            samePlan = samePlan && alone.loaded == program.loaded && alone.volume == program.volume;
            a.wall = std::min(a.wall, alone.wall);
            a.cpu = std::min(a.cpu, alone.cpu);
            b.wall = std::min(b.wall, program.wall);
            b.cpu = std::min(b.cpu, program.cpu);
            slowestA = std::max(slowestA, alone.wall);
            slowestB = std::max(slowestB, program.wall);
            uiBusy = std::max(uiBusy, program.uiCpu / program.wall);
            a.volume = alone.volume;
            a.loaded = alone.loaded;
            a.lines = alone.lines;
            a.bytes = alone.bytes;
            b.bytes = program.bytes;
        }
        state.SetIterationTime(b.wall);
    }
    state.counters["pieces"] = pieces;
    state.counters["engine_s"] = a.wall;
    state.counters["program_s"] = b.wall;
    state.counters["ratio"] = b.wall / a.wall;
    // How far the rounds lay apart.
    state.counters["engine_s_slowest"] = slowestA;
    state.counters["program_s_slowest"] = slowestB;
    state.counters["engine_cpu_s"] = a.cpu;
    state.counters["program_cpu_s"] = b.cpu;
    state.counters["cpu_ratio"] = b.cpu / a.cpu;
    state.counters["ui_busy_pct"] = 100.0 * uiBusy;
    state.counters["volume_pct"] = a.volume;
    state.counters["loaded"] = a.loaded;
    state.counters["same_plan"] = samePlan ? 1 : 0;
    state.counters["log_lines"] = static_cast<double>(a.lines);
    state.counters["log_MB"] = static_cast<double>(a.bytes) / 1e6;
    state.counters["log_disk_MB"] = static_cast<double>(b.bytes) / 1e6;
}
// Level 3 on a smaller task: its block search of 700 pieces takes over 20 minutes (level 2 a few). Level 2
// also on 210 pieces, a few seconds a round. One and the same run takes up to 1.7 times as long from one
// round to the next on a shared machine, either way, so the short runs take twenty rounds.
BENCHMARK(BM_PlanRun)
    ->ArgNames({"speed", "pieces", "rounds"})
    ->Args({0, 700, 10})
    ->Args({1, 700, 5})
    ->Args({2, 700, 3})
    ->Args({2, 210, 20})
    ->Args({3, 140, 20})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Runs the loop in a thread reporting to the frame, the event loop turning meanwhile; `watch` is asked
// after each turn.
void runLoop(TFrameThr& frame, const std::string& folder, std::function<void(LoopThread&)> body,
             const std::function<void()>& watch = {}) {
    static QTemporaryDir scratch;
    LoopThread thread(&frame, std::move(body));
    thread.dataDir = folder.empty() ? scratch.path().toStdString() : folder;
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

// The engine's kind of line: a process begun and ended with a message inside, and its progress.
template <class Log> void logLines(Log& logger, int lines) {
    for (int i = 0; i < lines; i += 3) {
        logger.startProc("block " + std::to_string(i), 0.5);
        logger.message("packed the block of line " + std::to_string(i), "");
        logger.finishProc();
    }
}

// Lines logged by a worker: the worker's processor time per line through the thread, its queue and log
// file, against the same lines counted by the engine's own logger in a plain thread; the best of each.
void BM_LogLines(benchmark::State& state) {
    QuietOwner owner;
    TFrameThr frame(nullptr, &owner);
    QTemporaryDir folder;
    const int lines = 300'000;
    double alone = 1e9, through = 1e9, elapsed = 0;
    for (auto _ : state) {
        std::thread plain([&] {
            CountingLogger counted;
            counted.open(true, false, false);
            const double cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            logLines(counted, lines);
            alone = std::min(alone, cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu);
        });
        plain.join();
        auto start = Clock::now();
        runLoop(frame, folder.path().toStdString(), [&](LoopThread& t) {
            const double cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            logLines(*t.logger, lines);
            through = std::min(through, cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu);
        });
        elapsed = seconds(start, Clock::now());
        state.SetIterationTime(elapsed);
    }
    state.counters["lines_per_s"] = lines / elapsed;
    state.counters["alone_ns_per_line"] = 1e9 * alone / lines;
    state.counters["thread_ns_per_line"] = 1e9 * through / lines;
    state.counters["log_MB"] =
        static_cast<double>(std::filesystem::file_size(folder.path().toStdString() + "/log/Bench run.log")) /
        1e6;
}
BENCHMARK(BM_LogLines)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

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

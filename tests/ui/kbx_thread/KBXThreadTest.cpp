// The local calculation thread against a recording callback: the calls arrive on the user-interface
// thread in the engine's order, the worker never waits for a line to be taken, progress is handed over,
// pictures are made before the build goes on, a stop and any escaping exception hand the objects back,
// and the log file in the user's data folder holds every line.
#include "ui/kbx_thread/KBXThread.h"
#include "engine/task/InitZefa.h"
#include "engine/task/KBXTerminated.h"
#include "framework/util/CalendarClock.h"
#include "support/CyrillicText.h"
#include "support/ManyKindsTask.h"
#include "support/SolutionFixtures.h"
#include "support/TempDir.h"
#include "support/ui/BodyThread.h"
#include "support/ui/RecordingProcess.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>

using testsupport::RecordingProcess;
using testsupport::waitUntil;
using ZEFA::Ptr;
using ZEFA::KBX::Report;
using ZEFA::KBX::Solution;

namespace {

using TestThread = testsupport::BodyThread;

class KBXThreadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZEFA::initZEFA(); }

    // Starts a thread of the body (null: the real engine) over the objects; the thread stays until the
    // test ends.
    TestThread& start(std::function<void(TestThread&)> body,
                      Ptr<Solution> solution = Ptr<Solution>(new Solution), Ptr<Report> report = nullptr,
                      KBXCallback* callback = nullptr) {
        thread = std::make_unique<TestThread>(callback ? callback : &process, std::move(body));
        thread->dataDir = dir.path();
        thread->OnTerminate = [this](WorkerThread*) { ended = true; };
        thread->SetObjects(std::move(solution), std::move(report));
        thread->resume();
        return *thread;
    }
    bool waitForEnd() {
        return waitUntil([this] { return ended; });
    }
    std::string logFile() const { return testsupport::TempDir::read(dir.path() + "/log/Solution 1.log"); }
    std::vector<std::string> lineTexts() const {
        std::vector<std::string> texts;
        for (const auto& c : process.of("LogText"))
            texts.push_back(c.text);
        return texts;
    }

    testsupport::TempDir dir;
    RecordingProcess process;
    std::unique_ptr<TestThread> thread;
    bool ended = false;
};

TEST_F(KBXThreadTest, ANormalRunReportsOnTheUiThreadInTheEnginesOrderAndHandsTheSolutionBack) {
    Ptr<Solution> solution(new Solution);
    Solution* given = solution.get();
    start(
        [](TestThread& t) {
            t.logger->startProc("calc", 1.0);
            for (int i = 1; i <= 10; ++i) {
                t.logger->setProgress(i / 10.0);
                t.logger->message("line " + std::to_string(i), "");
            }
            t.logger->warning("careful", "");
        },
        std::move(solution));
    ASSERT_TRUE(waitForEnd());

    EXPECT_TRUE(process.allOnUiThread());
    const std::vector<std::string> lines = lineTexts();
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_NE(lines[0].find("<p name=\"calc\""), std::string::npos);
    for (int i = 1; i <= 10; ++i)
        EXPECT_NE(lines[i].find("<![CDATA[line " + std::to_string(i) + "]]>"), std::string::npos) << lines[i];
    EXPECT_EQ(process.of("LogText")[11].value, 1);
    EXPECT_EQ(lines[12], "</p>");
    EXPECT_EQ(lines[13], "</zefa_log>");
    int32_t last = -1;
    for (const auto& c : process.of("Progress")) {
        EXPECT_GE(c.value, last);
        last = c.value;
    }
    EXPECT_EQ(last, 100);
    EXPECT_EQ(process.ops().back(), "SetResult");
    EXPECT_EQ(process.results, 1);
    EXPECT_EQ(process.solution.get(), given);
    EXPECT_EQ(thread->state, 3);
    EXPECT_FALSE(thread->solution);

    // The file: an empty line, then every line of the log document.
    std::string expected = "\n";
    for (const std::string& line : lines)
        expected += line + "\n";
    EXPECT_EQ(logFile(), expected);
}

TEST_F(KBXThreadTest, ASmallTaskIsSolvedByTheEngine) {
    using namespace testsupport;
    Ptr<Solution> solution = solutionOf(taskOf({boxVehicle("c", 3000, 1000, 1000)}, {cubes("cube", 2)}));
    Solution* given = solution.get();
    start(nullptr, std::move(solution));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(process.solution.get(), given);
    EXPECT_FALSE(process.solution->attached);
    EXPECT_EQ(thread->state, 3);
    EXPECT_LT(process.solution->status(), 7);
    EXPECT_FALSE(process.solution->empty());
    const std::string file = logFile();
    EXPECT_EQ(file.substr(0, 1), "\n");
    EXPECT_EQ(file.substr(file.size() - 12), "</zefa_log>\n");
    EXPECT_GT(std::count(file.begin(), file.end(), '\n'), 3);
}

TEST_F(KBXThreadTest, AStopWhilePausedCancelsAtTheNextLineAndStillHandsTheObjectsBack) {
    Ptr<Solution> solution(new Solution);
    Solution* given = solution.get();
    start(
        [](TestThread& t) {
            for (int i = 0;; ++i)
                t.logger->message("line " + std::to_string(i), "");
        },
        std::move(solution));
    ASSERT_TRUE(waitUntil([&] { return process.of("LogText").size() > 3; }));
    thread->suspend();
    QThread::msleep(20);
    QCoreApplication::processEvents();
    thread->requestTerminate();
    ASSERT_TRUE(waitForEnd());

    const auto ops = process.ops();
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(ops[ops.size() - 2], "Cancelled");
    EXPECT_EQ(ops.back(), "SetResult");
    EXPECT_EQ(process.solution.get(), given);
    EXPECT_EQ(process.solution->status_value, ZEFA::KBX::solCanceled);
    EXPECT_FALSE(process.solution->attached);
    EXPECT_EQ(thread->state, 4);
    // A stopped run leaves the log document open.
    EXPECT_EQ(logFile().find("</zefa_log>"), std::string::npos);
}

TEST_F(KBXThreadTest, AStoppedReportBuildLeavesTheFinishedSolutionItReportsOn) {
    Ptr<Solution> solution(new Solution);
    solution->status_value = ZEFA::KBX::solDone;
    start(
        [](TestThread& t) {
            for (int i = 0;; ++i)
                t.logger->message("line " + std::to_string(i), "");
        },
        solution, Ptr<Report>(new Report));
    ASSERT_TRUE(waitUntil([&] { return !process.of("LogText").empty(); }));
    thread->requestTerminate();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(thread->state, 4);
    EXPECT_TRUE(process.report);
    EXPECT_EQ(solution->status_value, ZEFA::KBX::solDone);
}

// What the worker hands back is all that is left of a run, finished or stopped: once the receiver lets
// the objects go, nothing of the run lives on.
TEST_F(KBXThreadTest, NothingOfARunOutlivesWhatItHandsBack) {
    using namespace testsupport;
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "finished");
        ended = false;
        process = RecordingProcess();
        const int64_t before = ZEFA::Root::liveCount();
        Ptr<Solution> solution = solutionOf(taskOf({boxVehicle("c", 3000, 1000, 1000)}, {cubes("cube", 2)}));
        Ptr<Report> report(new Report);
        report->sol = solution;
        std::function<void(TestThread&)> endless = [](TestThread& t) {
            for (;;)
                t.logger->setProgress(0.5);
        };
        start(stop ? endless : nullptr, std::move(solution), stop ? std::move(report) : nullptr);
        if (stop) {
            ASSERT_TRUE(waitUntil([&] { return !process.of("Progress").empty(); }));
            thread->requestTerminate();
        }
        ASSERT_TRUE(waitForEnd());
        ASSERT_EQ(process.results, 1);
        process.solution = nullptr;
        process.report = nullptr;
        report = nullptr;
        thread.reset();
        EXPECT_EQ(ZEFA::Root::liveCount(), before);
    }
}

// Run, Cancel while the first run prepares its plane sets, Run: the second run's engine starts only once
// the first has ended and its objects are gone, which takes well under a second after the cancel, so
// that the memory never holds the two.
TEST_F(KBXThreadTest, ARunStartedWhileACancelledOneStillEndsWaitsUntilItsObjectsAreGone) {
    using namespace testsupport;
    const Ptr<ZEFA::KBX::Objective> task = manyKindsTask(600, 1, 500, 0, 100);
    Ptr<Solution> second = task->newSolution("second");
    Ptr<Solution> first = task->newSolution("first");
    first->limitTime(3600);
    second->limitTime(3600);
    const int64_t before = ZEFA::Root::liveCount();
    start(nullptr, std::move(first));
    // The plane sets' elements are being made.
    ASSERT_TRUE(waitUntil([&] { return ZEFA::Root::liveCount() > before + 20000; }, 60000));
    thread->requestTerminate();

    RecordingProcess secondProcess;
    secondProcess.name = "Solution 2";
    std::atomic<int64_t> liveAtStart{-1};
    std::atomic<int> firstStateAtStart{-1};
    bool secondEnded = false;
    TestThread next(&secondProcess, [&](TestThread&) {
        liveAtStart = ZEFA::Root::liveCount();
        firstStateAtStart = thread->state;
    });
    next.dataDir = dir.path();
    next.OnTerminate = [&](WorkerThread*) { secondEnded = true; };
    next.SetObjects(second, nullptr);
    next.resume();
    ASSERT_TRUE(waitUntil([&] { return liveAtStart >= 0; }, 1000));
    EXPECT_EQ(firstStateAtStart, 4);
    // The first run's solution, handed back cancelled, is as it was made; the second run's logger.
    EXPECT_LT(liveAtStart, before + 100);
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(waitUntil([&] { return secondEnded; }));
    // Cancelled during the preparation.
    const std::string log = logFile();
    EXPECT_NE(log.find("Start create LOPS"), std::string::npos);
    EXPECT_EQ(log.find("plane sets of 3d-items qualified"), std::string::npos);
    EXPECT_EQ(process.solution->status_value, ZEFA::KBX::solCanceled);
}

TEST_F(KBXThreadTest, APauseHoldsTheWorkerAtItsNextLineUntilPlay) {
    std::atomic<int> logged{0};
    start([&logged](TestThread& t) {
        for (int i = 0;; ++i) {
            t.logger->message("line " + std::to_string(i), "");
            ++logged;
        }
    });
    ASSERT_TRUE(waitUntil([&] { return logged > 3; }));
    thread->suspend();
    // The line under way when the pause came may still be logged.
    QThread::msleep(20);
    const int atPause = logged;
    EXPECT_FALSE(waitUntil([&] { return logged > atPause; }, 200));
    thread->resume();
    EXPECT_TRUE(waitUntil([&] { return logged > atPause + 3; }));
    thread->requestTerminate();
    ASSERT_TRUE(waitForEnd());
}

TEST_F(KBXThreadTest, TheWorkerNeverWaitsForTheViewWhichKeepsTheNewestLinesAndTheLastError) {
    const int lines = 5000;
    std::atomic<bool> started{false};
    std::atomic<bool> logged{false};
    start([&](TestThread& t) {
        t.logger->error("early failure", "");
        started = true;
        for (int i = 0; i < lines; ++i)
            t.logger->message("line " + std::to_string(i), "");
        logged = true;
    });
    ASSERT_TRUE(waitUntil([&] { return started.load(); }));
    // The user-interface thread takes no event meanwhile: a worker that waited for it would never end.
    for (int waited = 0; !logged && waited < 30000; waited += 5)
        QThread::msleep(5);
    ASSERT_TRUE(logged);
    ASSERT_TRUE(waitForEnd());

    const auto seen = process.of("LogText");
    ASSERT_GE(seen.size(), 4u);
    // The closing line may come in a batch of its own.
    EXPECT_LE(seen.size(), TKBXThread::logQueueBound + 3);
    // How many lines gave way, the run's error in its place, then the newest lines in order; together they
    // are every line of the run.
    unsigned long skipped = 0;
    ASSERT_EQ(std::sscanf(seen[0].text.c_str(), "(%lu lines not shown here)", &skipped), 1) << seen[0].text;
    EXPECT_NE(seen[1].text.find("early failure"), std::string::npos);
    EXPECT_EQ(seen[1].value, 2);
    EXPECT_EQ(skipped + (seen.size() - 1), static_cast<unsigned long>(lines + 2));
    EXPECT_EQ(seen.back().text, "</zefa_log>");
    for (size_t k = 2; k + 1 < seen.size(); ++k) {
        const std::string expected = "line " + std::to_string(lines - static_cast<int>(seen.size() - 1 - k));
        EXPECT_NE(seen[k].text.find("[" + expected + "]"), std::string::npos) << seen[k].text;
    }
    // The file has every line, in order.
    const std::string file = logFile();
    size_t at = file.find("early failure");
    ASSERT_NE(at, std::string::npos);
    for (int i = 0; i < lines; i += 499) {
        const size_t next = file.find("[line " + std::to_string(i) + "]", at);
        ASSERT_NE(next, std::string::npos) << i;
        at = next;
    }
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), lines + 3);
}

// The frame's entry: the text of the first entry logged since it last asked, as logged and cut to its
// bytes; lines that are no entry, and entries while none is asked for, leave nothing.
TEST_F(KBXThreadTest, TheFrameTakesTheTextOfTheFirstEntrySinceItAsked) {
    const std::string marked = "a ]]> b & <c> \"d\"";
    const std::string longText(TKBXThread::entryBytes + 100, 'w');
    std::atomic<int> step{0};
    // The worker waits for the test's step without the event loop, ten seconds at most.
    auto waitForStep = [&](int wanted) {
        for (int waited = 0; step != wanted && waited < 10000; ++waited)
            QThread::msleep(1);
    };
    start([&](TestThread& t) {
        t.logger->message(marked, "");
        t.logger->error("not asked for", "");
        step = 1;
        waitForStep(2);
        t.logger->startProc("no entry", 0.5);
        t.logger->finishProc();
        step = 3;
        waitForStep(4);
        t.logger->warning(longText, "");
        step = 5;
    });
    ASSERT_TRUE(waitUntil([&] { return step == 1; }));
    EXPECT_EQ(thread->TakeEntry(), marked);
    EXPECT_EQ(thread->TakeEntry(), std::nullopt);
    step = 2;
    ASSERT_TRUE(waitUntil([&] { return step == 3; }));
    EXPECT_EQ(thread->TakeEntry(), std::nullopt);
    step = 4;
    ASSERT_TRUE(waitUntil([&] { return step == 5; }));
    EXPECT_EQ(thread->TakeEntry(), longText.substr(0, TKBXThread::entryBytes));
    ASSERT_TRUE(waitForEnd());
}

TEST_F(KBXThreadTest, EachPictureIsMadeBeforeTheBuildGoesOn) {
    Ptr<Report> report(new Report);
    report->steps_level = 2;
    report->steps_dir = 1;
    start(
        [](TestThread& t) {
            EXPECT_EQ(t.report->attached.get(), t.logger.get());
            for (const char* name : {"kbx:view1", "", "kbx:view2", "logo.png", "kbx:view3"}) {
                t.report->picture_request(name, 300, 200, 1.5, ZEFA::KBX::StepStyle{-1, 0});
                t.logger->message(std::string("after ") + name, "");
            }
        },
        Ptr<Solution>(new Solution), report);
    ASSERT_TRUE(waitForEnd());
    std::vector<std::string> order;
    for (const auto& c : process.calls)
        if (c.op == "Picture")
            order.push_back(c.text);
        else if (c.op == "LogText" && c.text.find("after") != std::string::npos)
            order.push_back(c.text.substr(c.text.find("after")));
    EXPECT_EQ(order, (std::vector<std::string>{"kbx:view1", "after kbx:view1]]></l>", "after ]]></l>",
                                               "kbx:view2", "after kbx:view2]]></l>", "after logo.png]]></l>",
                                               "kbx:view3", "after kbx:view3]]></l>"}));
    ASSERT_EQ(process.pictureStyles.size(), 3u);
    EXPECT_EQ(process.pictureStyles[0], (ZEFA::KBX::StepStyle{2, 1}));
    EXPECT_EQ(process.pictureScales[0], 1.5);
    EXPECT_EQ(process.of("Picture")[0].value, 300);
    // The report comes back with its solution and without the thread's hook.
    ASSERT_TRUE(process.report);
    EXPECT_EQ(process.report->sol, process.solution);
    EXPECT_FALSE(process.report->picture_request);
    EXPECT_FALSE(process.report->attached);
}

TEST_F(KBXThreadTest, NothingReachesTheCallbackOnceTheRunHasEnded) {
    // The frame may go as soon as it hears of the end, while the thread object waits to be deleted:
    // a progress update still on its way (at most one each 20 ms) must not reach it then.
    start([](TestThread& t) {
        for (int k = 0; k <= 100; ++k)
            t.logger->setProgress(k / 100.0);
    });
    ASSERT_TRUE(waitForEnd());
    const size_t atEnd = process.calls.size();
    const auto later = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (std::chrono::steady_clock::now() < later)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(process.calls.size(), atEnd) << process.calls.back().op;
}

TEST_F(KBXThreadTest, WithoutACallbackTheRunEndsNormallyAndReportsNothing) {
    thread = std::make_unique<TestThread>(nullptr, [](TestThread& t) {
        t.logger->setProgress(0.5);
        t.logger->message("unseen", "");
    });
    thread->dataDir = dir.path();
    thread->OnTerminate = [this](WorkerThread*) { ended = true; };
    thread->SetObjects(Ptr<Solution>(new Solution), nullptr);
    thread->resume();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(thread->state, 3);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/log"));
}

TEST_F(KBXThreadTest, AnEscapingExceptionBecomesAnErrorLineAndTheRunEndsFinished) {
    struct Case {
        std::function<void(TestThread&)> body;
        const char* line;
    };
    const Case cases[] = {
        {[](TestThread&) { throw std::runtime_error("boom"); }, "boom"},
        {[](TestThread&) { throw 42; }, "Unhandled exception."},
    };
    for (const Case& c : cases) {
        process = RecordingProcess();
        ended = false;
        Ptr<Solution> solution(new Solution);
        Solution* given = solution.get();
        start(c.body, std::move(solution));
        ASSERT_TRUE(waitForEnd()) << c.line;
        const auto lines = process.of("LogText");
        ASSERT_FALSE(lines.empty()) << c.line;
        EXPECT_EQ(lines.back().text, c.line);
        EXPECT_EQ(lines.back().value, 2);
        EXPECT_EQ(process.ops().back(), "SetResult") << c.line;
        EXPECT_EQ(process.solution.get(), given) << c.line;
        EXPECT_FALSE(process.solution->attached) << c.line;
        EXPECT_EQ(thread->state, 3) << c.line;
        EXPECT_EQ(logFile(), std::string("\n") + c.line + "\n") << c.line;
    }
}

TEST_F(KBXThreadTest, ARunWithoutASolutionOnlyHandsBackNothing) {
    start([](TestThread& t) { t.logger->message("unseen", ""); }, nullptr);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(process.ops(), (std::vector<std::string>{"SetResult"}));
    EXPECT_FALSE(process.solution);
    EXPECT_EQ(thread->state, 3);
}

TEST_F(KBXThreadTest, TheCallbackClearedMidRunGetsNothingMore) {
    auto frame = std::make_unique<RecordingProcess>();
    start(
        [](TestThread& t) {
            for (int i = 0;; ++i) {
                t.logger->setProgress((i % 100) / 100.0);
                t.logger->message("line", "");
            }
        },
        Ptr<Solution>(new Solution), nullptr, frame.get());
    ASSERT_TRUE(waitUntil([&] { return frame->of("LogText").size() > 3; }));
    // As the progress frame's destructor does: the thread is let go before the frame goes.
    TestThread* running = thread.release();
    QPointer<TestThread> watch(running);
    running->abandon();
    frame.reset();
    ASSERT_TRUE(waitUntil([&] { return watch.isNull(); }));
}

TEST_F(KBXThreadTest, TheLogFileLivesInTheUsersDataFolderAndStaysInItsLogFolder) {
    TKBXThread t(&process, 0);
    const std::string data =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).toStdString();
    EXPECT_EQ(t.dataDir, data);
    EXPECT_EQ(TKBXThread::DataFolder(), data);
    // Under the test run's XDG data home, never the program's folder.
    EXPECT_EQ(data.rfind(qgetenv("XDG_DATA_HOME").toStdString(), 0), 0u) << data;
    t.dataDir = "/opt/q";
    EXPECT_EQ(t.LogFileName("a/b\\c:d*e?f\"g<h>i|j"), "/opt/q/log/a_b_c_d_e_f_g_h_i_j.log");
    EXPECT_EQ(t.LogFileName(testsupport::cyrCp1251), "/opt/q/log/" + testsupport::cyrUtf8 + ".log");
}

TEST_F(KBXThreadTest, TheLogFolderIsMadeWhenMissingAndAnEmptyProcessNameWritesNoFile) {
    start([](TestThread& t) { t.logger->message("line", ""); });
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/log"));
    EXPECT_NE(logFile().find("[line]"), std::string::npos);
    EXPECT_EQ(process.of("ProcessName").size(), 1u);

    process = RecordingProcess();
    process.name = "";
    ended = false;
    std::filesystem::remove_all(dir.path() + "/log");
    start([](TestThread& t) { t.logger->message("line", ""); });
    ASSERT_TRUE(waitForEnd());
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/log"));
    EXPECT_EQ(process.of("LogText").size(), 2u);
    EXPECT_EQ(thread->state, 3);
}

TEST_F(KBXThreadTest, ALogFileThatCannotBeOpenedOrWrittenIsReportedOnceAsAWarningAndTheRunGoesOn) {
    struct Case {
        const char* name;
        std::function<std::string()> prepare; // the data folder
        const char* failure;
    };
    const Case cases[] = {
        {"a file for a folder",
         [this] {
             // No log folder can be made in a file.
             testsupport::TempDir::write(dir.file("plain"), "");
             return dir.file("plain");
         },
         "\" cannot be opened: "},
        {"a full disk",
         [this] {
             std::filesystem::create_directories(dir.file("full/log"));
             std::filesystem::create_symlink("/dev/full", dir.file("full/log/Solution 1.log"));
             return dir.file("full");
         },
         "\" cannot be written: "},
        {"a FIFO in its place",
         [this] {
             std::filesystem::create_directories(dir.file("fifo/log"));
             EXPECT_EQ(::mkfifo(dir.file("fifo/log/Solution 1.log").c_str(), 0600), 0);
             return dir.file("fifo");
         },
         "\" cannot be opened: No such device or address."},
        {"no thread for its writer",
         [this] {
             RunLogFile::startWriter = [](std::function<void()>) -> std::thread {
                 throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
             };
             return dir.path();
         },
         "\" cannot be opened: its writer thread cannot start: Resource temporarily unavailable."},
    };
    const auto startWriter = RunLogFile::startWriter;
    for (const Case& c : cases) {
        process = RecordingProcess();
        ended = false;
        const std::string data = c.prepare();
        thread = std::make_unique<TestThread>(&process, [](TestThread& t) {
            for (int i = 0; i < 20; ++i)
                t.logger->message("line " + std::to_string(i), "");
        });
        thread->dataDir = data;
        thread->OnTerminate = [this](WorkerThread*) { ended = true; };
        thread->SetObjects(Ptr<Solution>(new Solution), nullptr);
        thread->resume();
        ASSERT_TRUE(waitForEnd()) << c.name;
        std::vector<RecordingProcess::Call> failures;
        for (const auto& line : process.of("LogText"))
            if (line.text.find("The log file") == 0)
                failures.push_back(line);
        ASSERT_EQ(failures.size(), 1u) << c.name;
        EXPECT_EQ(failures[0].text.rfind("The log file \"" + data + "/log/Solution 1.log" + c.failure, 0), 0u)
            << failures[0].text;
        EXPECT_EQ(failures[0].value, 1) << c.name;
        // Every line still reaches the view.
        EXPECT_EQ(process.of("LogText").size(), 22u) << c.name;
        EXPECT_EQ(thread->state, 3) << c.name;
        EXPECT_EQ(process.ops().back(), "SetResult") << c.name;
        RunLogFile::startWriter = startWriter;
    }
}

// A report to the frame that throws where no one waits for it (the drained lines, the progress and the
// depth, from queued calls and timers) ends the run as an exception of a synchronised call does: an
// error line, the objects handed back; the event loop goes on.
TEST_F(KBXThreadTest, AReportToTheFrameThatThrowsEndsTheRunWithItsErrorAndTheEventLoopGoesOn) {
    // Throws once, at the first call of the named report.
    class ThrowingProcess : public RecordingProcess {
    public:
        explicit ThrowingProcess(std::string op) : op_(std::move(op)) {}
        int32_t Progress(int32_t value, int32_t run) override {
            RecordingProcess::Progress(value, run);
            throwOnce("Progress");
            return 0;
        }
        void Depth(int32_t value, int32_t run) override {
            RecordingProcess::Depth(value, run);
            throwOnce("Depth");
        }
        void LogText(const std::string& text, int8_t level) override {
            RecordingProcess::LogText(text, level);
            throwOnce("LogText");
        }

    private:
        void throwOnce(const char* op) {
            if (op_ != op)
                return;
            op_.clear();
            throw std::runtime_error(std::string("the frame failed at ") + op);
        }
        std::string op_;
    };
    for (const char* op : {"LogText", "Progress", "Depth"}) {
        SCOPED_TRACE(op);
        ThrowingProcess frame(op);
        ended = false;
        Ptr<Solution> solution(new Solution);
        Solution* given = solution.get();
        // Lines and progress until the failure ends the run.
        start(
            [](TestThread& t) {
                for (int i = 0;; ++i) {
                    t.logger->setProgress((i % 100) / 100.0);
                    t.logger->message("line", "");
                }
            },
            std::move(solution), nullptr, &frame);
        ASSERT_TRUE(waitForEnd());
        const auto lines = frame.of("LogText");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().text, std::string("the frame failed at ") + op);
        EXPECT_EQ(lines.back().value, 2);
        EXPECT_EQ(frame.ops().back(), "SetResult");
        EXPECT_EQ(frame.solution.get(), given);
        EXPECT_EQ(thread->state, 3);
        thread.reset();
    }
    // The event loop still runs.
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_TRUE(waitUntil([&] { return ran; }));
}

} // namespace

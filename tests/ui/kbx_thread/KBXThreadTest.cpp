// The local calculation thread against a recording callback: the calls arrive on the user-interface
// thread in the engine's order, progress is handed over, pictures are made before the build goes on,
// a stop and any escaping exception hand the objects back, and the log file holds every line.
#include "ui/kbx_thread/KBXThread.h"
#include "engine/task/InitZefa.h"
#include "engine/task/KBXTerminated.h"
#include "support/CyrillicText.h"
#include "support/SolutionFixtures.h"
#include "support/TempDir.h"
#include "support/ui/BodyThread.h"
#include "support/ui/RecordingProcess.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <filesystem>
#include <stdexcept>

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
    void SetUp() override { std::filesystem::create_directory(dir.path() + "/log"); }

    // Starts a thread of the body (null: the real engine) over the objects; the thread stays until the
    // test ends.
    TestThread& start(std::function<void(TestThread&)> body,
                      Ptr<Solution> solution = Ptr<Solution>(new Solution), Ptr<Report> report = nullptr,
                      KBXCallback* callback = nullptr) {
        thread = std::make_unique<TestThread>(callback ? callback : &process, std::move(body));
        thread->programDir = dir.path();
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
    // One line, one synchronised call: its depth first.
    const auto ops = process.ops({"Progress", "ProcessName"});
    EXPECT_EQ(ops[0], "Depth");
    EXPECT_EQ(ops[1], "LogText");
    EXPECT_EQ(process.of("Depth")[1].value, 1);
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

TEST_F(KBXThreadTest, APauseHoldsTheLinesUntilPlay) {
    start([](TestThread& t) {
        for (int i = 0;; ++i)
            t.logger->message("line " + std::to_string(i), "");
    });
    ASSERT_TRUE(waitUntil([&] { return process.of("LogText").size() > 3; }));
    thread->suspend();
    // A line already on its way may still arrive.
    QThread::msleep(20);
    QCoreApplication::processEvents();
    const size_t atPause = process.of("LogText").size();
    EXPECT_FALSE(waitUntil([&] { return process.of("LogText").size() > atPause; }, 200));
    thread->resume();
    EXPECT_TRUE(waitUntil([&] { return process.of("LogText").size() > atPause + 3; }));
    thread->requestTerminate();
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

TEST_F(KBXThreadTest, WithoutACallbackTheRunEndsNormallyAndReportsNothing) {
    thread = std::make_unique<TestThread>(nullptr, [](TestThread& t) {
        t.logger->setProgress(0.5);
        t.logger->message("unseen", "");
    });
    thread->programDir = dir.path();
    thread->OnTerminate = [this](WorkerThread*) { ended = true; };
    thread->SetObjects(Ptr<Solution>(new Solution), nullptr);
    thread->resume();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(thread->state, 3);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() + "/log"));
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

TEST_F(KBXThreadTest, TheLogFileNameStaysInTheLogFolder) {
    TKBXThread t(&process, 0);
    t.programDir = "/opt/q";
    EXPECT_EQ(t.LogFileName("a/b\\c:d*e?f\"g<h>i|j"), "/opt/q/log/a_b_c_d_e_f_g_h_i_j.log");
    EXPECT_EQ(t.LogFileName(testsupport::cyrCp1251), "/opt/q/log/" + testsupport::cyrUtf8 + ".log");
    // The program's folder is the executable's, whatever the first argument says.
    EXPECT_EQ(TKBXThread::ProgramFolder(),
              QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    EXPECT_FALSE(TKBXThread::ProgramFolder().empty());
}

TEST_F(KBXThreadTest, AnEmptyProcessNameOrAMissingFolderWritesNoFile) {
    process.name = "";
    start([](TestThread& t) { t.logger->message("line", ""); });
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() + "/log"));
    EXPECT_EQ(process.of("LogText").size(), 2u);

    process = RecordingProcess();
    ended = false;
    std::filesystem::remove(dir.path() + "/log");
    start([](TestThread& t) { t.logger->message("line", ""); });
    ASSERT_TRUE(waitForEnd());
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/log"));
    EXPECT_EQ(thread->state, 3);
}

} // namespace

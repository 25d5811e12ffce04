/*
 * Drives the logger through a subclass that collects its lines, and checks nested processes,
 * overall progress, error counts, line headers and message filtering. startProc pushes an entry
 * that remembers the current progress as its base and multiplies the scale by the part of the new
 * process. setProgress maps a local value from 0 to 1 onto the overall progress using both, and
 * finishProc pops the entry and returns whether it was free of errors. Most tests set the mode
 * fields directly, so that only the header parts they look at appear. The last test covers
 * ProgLogger, which stops following progress when processes nest too deep.
 */
#include "framework/logging/BaseLogger.h"
#include "framework/logging/ProgLogger.h"
#include "support/FixedClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace ZEFA;
using testsupport::FixedClock;
using testsupport::ScopedTimeZone;

namespace {

// Records every line handed to the sinks, tagged with its kind.
class LinesLogger : public BaseLogger {
public:
    void writeMessage(const std::string& line) override { lines.push_back("M:" + line); }
    void writeWarning(const std::string& line) override { lines.push_back("W:" + line); }
    // With throwOnError set, the sink fails before it stores the line.
    void writeError(const std::string& line) override {
        if (throwOnError)
            throw std::runtime_error("sink stopped");
        lines.push_back("E:" + line);
    }
    std::vector<std::string> lines;
    bool throwOnError = false;
};

class Observer : public ProgressObserver {
public:
    void onProgress(int32_t arg, double progress) override { seen.push_back({arg, progress}); }
    std::vector<std::pair<int32_t, double>> seen;
};

} // namespace

TEST(BaseLoggerTest, NestedProcessesShareTheOverallProgress) {
    Ptr<LinesLogger> l(new LinesLogger);
    l->startProc("a", 0.5);
    l->setProgress(0.5);
    // The base is 0 and the scale 0.5, so local progress 0.5 becomes 0.25 overall.
    EXPECT_DOUBLE_EQ(l->progress, 0.25);
    l->startProc("b", 0.2);
    // The parts multiply, 0.5 * 0.2, and the base of b is the 0.25 reached when it started. Full
    // progress in b is therefore 0.25 + 0.1 = 0.35.
    EXPECT_DOUBLE_EQ(l->scale, 0.1);
    EXPECT_DOUBLE_EQ(l->procs.back().base, 0.25);
    EXPECT_DOUBLE_EQ(l->progress, 0.25);
    l->setProgress(1.0);
    EXPECT_DOUBLE_EQ(l->progress, 0.35);
    EXPECT_TRUE(l->finishProc());
    EXPECT_DOUBLE_EQ(l->progress, 0.35);
    EXPECT_DOUBLE_EQ(l->scale, 0.5);
    // Back in a, progress counts from the base of a again: 0 + 1.0 * 0.5, not added to the 0.35
    // left by b.
    l->setProgress(1.0);
    EXPECT_DOUBLE_EQ(l->progress, 0.5);
    EXPECT_TRUE(l->finishProc());
    EXPECT_DOUBLE_EQ(l->scale, 1.0);
    EXPECT_EQ(l->procDepth(), 0u);
    EXPECT_TRUE(l->finishProc()); // nothing open
    EXPECT_DOUBLE_EQ(l->progress, 0.5);
}

TEST(BaseLoggerTest, ProcessWithoutShareKeepsTheParentSpan) {
    Ptr<LinesLogger> l(new LinesLogger);
    l->startProc("a", 0.5);
    // A part of 0 makes the scale 0, so all progress inside collapses onto the base. Dividing the
    // part back out on finish would be 0 / 0, yet the parent's scale of 0.5 must return.
    l->startProc("empty", 0.0);
    l->setProgress(0.7);
    EXPECT_DOUBLE_EQ(l->progress, 0.0);
    l->finishProc();
    EXPECT_DOUBLE_EQ(l->scale, 0.5);
    l->setProgress(0.5);
    EXPECT_DOUBLE_EQ(l->progress, 0.25);
}

TEST(BaseLoggerTest, ErrorsCountInTheInnermostProcessOnly) {
    Ptr<LinesLogger> l(new LinesLogger);
    l->procMode = 0x10; // START/FINISH lines, no process part in the header
    l->progressMode = 0;
    l->error("outside", "k"); // counts nowhere
    l->startProc("a", 0.5);
    l->startProc("b", 0.2);
    l->error("bad", "k");
    EXPECT_FALSE(l->finishProc());
    // The failure of b is not passed up, so a needs an error of its own to fail. The clean run of
    // c in between must not clear it.
    l->countError();
    l->startProc("c", 0.5);
    EXPECT_TRUE(l->finishProc());
    EXPECT_FALSE(l->finishProc());
    l->startProc("d", 1.0);
    EXPECT_TRUE(l->finishProc());
    EXPECT_EQ(l->lines, (std::vector<std::string>{
                            "E:|ERROR> outside",
                            "M:> PROC a START with part of progress = 0.500000",
                            "M:> PROC b START with part of progress = 0.200000",
                            "E:|ERROR> bad",
                            "M:> PROC b FINISH with result = false",
                            "M:> PROC c START with part of progress = 0.500000",
                            "M:> PROC c FINISH with result = true",
                            "M:> PROC a FINISH with result = false",
                            "M:> PROC d START with part of progress = 1.000000",
                            "M:> PROC d FINISH with result = true",
                        }));
}

TEST(BaseLoggerTest, SinkFailurePassesOutAfterTheCount) {
    Ptr<LinesLogger> l(new LinesLogger);
    l->throwOnError = true;
    l->startProc("a", 1.0);
    EXPECT_THROW(l->error("x", "k"), std::runtime_error);
    // The error is counted before the line goes to the sink, so the exception does not lose it.
    EXPECT_EQ(l->procs.back().errors, 1);
}

TEST(BaseLoggerTest, LineHeadersFollowTheSettings) {
    struct Case {
        uint8_t procMode, progressMode;
        std::string message, warning, error;
    };
    // In these cases a low digit of 1 in procMode prints the process names, each followed by a
    // brace, 2 prints the depth in two digits, and 0 and 3 print neither. Only progressMode 2 puts
    // the percentage in the header, so 0.45 shows as 45.00%.
    const Case cases[] = {
        {2, 2, "M:  45.00% 02> m", "W:  45.00% 02|WARNING> w", "E:  45.00% 02|ERROR> e"},
        {0x11, 0, "M:a}b}> m", "W:a}b}|WARNING> w", "E:a}b}|ERROR> e"},
        {0x03, 2, "M:  45.00% > m", "W:  45.00% |WARNING> w", "E:  45.00% |ERROR> e"},
        {0, 1, "M:> m", "W:|WARNING> w", "E:|ERROR> e"},
    };
    for (const Case& c : cases) {
        Ptr<LinesLogger> l(new LinesLogger);
        // This opens two unnamed processes without START lines, so just the three lines under test
        // are collected.
        l->setProcDepth(2);
        l->procs[0].name = "a";
        l->procs[1].name = "b";
        l->progress = 0.45;
        l->procMode = c.procMode;
        l->progressMode = c.progressMode;
        l->message("m", "k");
        l->warning("w", "k");
        l->error("e", "k");
        EXPECT_EQ(l->lines, (std::vector<std::string>{c.message, c.warning, c.error}))
            << "procMode " << int(c.procMode) << " progressMode " << int(c.progressMode);
    }
}

TEST(BaseLoggerTest, ProcessLinesHaveTheParentsDepthAndObeyMsgDepth) {
    Ptr<LinesLogger> l(new LinesLogger);
    l->procMode = 0x11;
    l->progressMode = 0;
    // Process a is announced at depth 0 and passes this limit. The inner message is at depth 2 and
    // is dropped like the lines of b.
    l->msgDepth = 0;
    l->startProc("a", 0.5);
    l->startProc("b", 0.5); // written at depth 1: suppressed
    l->message("inner", "k");
    l->finishProc();
    l->finishProc();
    EXPECT_EQ(l->lines, (std::vector<std::string>{"M:> PROC a START with part of progress = 0.500000",
                                                  "M:> PROC a FINISH with result = true"}));

    Ptr<LinesLogger> quiet(new LinesLogger);
    // The 0x10 bit is not set, so no START or FINISH lines are written.
    quiet->procMode = 0x02;
    quiet->startProc("a", 0.5);
    quiet->finishProc();
    EXPECT_TRUE(quiet->lines.empty());
}

TEST(BaseLoggerTest, MsgDepthLimitsMessagesOnly) {
    struct Case {
        int32_t msgDepth;
        unsigned depth;
        bool written;
    };
    // A msgDepth of -2 lets every depth through and -1 none. From 0 up it is the greatest depth
    // still written, so 1 admits depth 1 but not 2.
    const Case cases[] = {{-2, 0, true}, {-2, 7, true}, {-1, 0, false}, {-1, 3, false}, {0, 0, true},
                          {0, 1, false}, {1, 1, true},  {1, 2, false},  {5, 5, true}};
    for (const Case& c : cases) {
        Ptr<LinesLogger> l(new LinesLogger);
        l->procMode = 0;
        l->progressMode = 0;
        l->msgDepth = c.msgDepth;
        l->setProcDepth(c.depth);
        l->message("m", "k");
        l->warning("w", "k");
        l->error("e", "k");
        std::vector<std::string> expected;
        if (c.written)
            expected.push_back("M:> m");
        expected.push_back("W:|WARNING> w");
        expected.push_back("E:|ERROR> e");
        EXPECT_EQ(l->lines, expected) << "msgDepth " << c.msgDepth << " depth " << c.depth;
    }
}

TEST(BaseLoggerTest, ProgressModeOneWritesAProgressLineWhateverMsgDepth) {
    Ptr<LinesLogger> l(new LinesLogger);
    Observer observer;
    l->progressMode = 1;
    l->msgDepth = -1;
    l->observer = &observer;
    l->observerArg = 42;
    l->setProgress(0.5);
    // Starting a process sets its local progress to 0, which writes a line and calls the observer
    // too. That is why 50.0% appears twice, the second time at depth 01.
    l->startProc("a", 0.5);
    l->setProgress(0.25);
    EXPECT_EQ(l->lines,
              (std::vector<std::string>{"M:00>   50.0% of porccess done.", "M:01>   50.0% of porccess done.",
                                        "M:01>   62.5% of porccess done."}));
    ASSERT_EQ(observer.seen.size(), 3u);
    EXPECT_EQ(observer.seen[2].first, 42);
    // The base is 0.5 and the scale 0.5, so 0.25 gives 0.5 + 0.125.
    EXPECT_DOUBLE_EQ(observer.seen[2].second, 0.625);
}

TEST(BaseLoggerTest, DateAndTimeAreLocalAndReadFromTheClock) {
    FixedClock clock(1700000000); // 2023-11-14 22:13:20 UTC
    Ptr<LinesLogger> l(new LinesLogger);
    l->showDate = 1;
    l->showTime = 1;
    l->progressMode = 0;
    {
        ScopedTimeZone utc("UTC");
        l->message("m", "k");
    }
    {
        // Moscow is three hours ahead of UTC at this moment, which also moves the date to the next
        // day.
        ScopedTimeZone moscow("Europe/Moscow");
        l->message("m", "k");
    }
    l->showDate = 0;
    l->message("m", "k");
    EXPECT_EQ(l->lines[0], "M:2023/11/14 22:13:20 00> m");
    EXPECT_EQ(l->lines[1], "M:2023/11/15 01:13:20 00> m");
    // Outside the scoped zones the hour depends on the machine, so only the length of the line is
    // compared.
    EXPECT_EQ(l->lines[2].size(), std::string("M:HH:MM:SS 00> m").size());
}

TEST(BaseLoggerTest, StackOperations) {
    Ptr<LinesLogger> l(new LinesLogger);
    l->startProc("a", 0.5);
    // With a process open, reset must change nothing: depth and scale both stay.
    l->reset(); // a process is open
    EXPECT_EQ(l->procDepth(), 1u);
    EXPECT_DOUBLE_EQ(l->scale, 0.5);

    l->startProc("b", 0.5);
    l->startProc("a", 0.5);
    l->startProc("c", 0.5);
    // The stack is a, b, a, c. The call removes c and the inner a, the named process included, and
    // leaves a and b.
    l->finishProcsTo("a"); // stops at the innermost a
    ASSERT_EQ(l->procDepth(), 2u);
    EXPECT_EQ(l->procs.back().name, "b");
    // Four starts with part 0.5 gave 0.5 * 0.5 * 0.5 * 0.5.
    EXPECT_DOUBLE_EQ(l->scale, 0.0625); // parts are not divided back out
    // A name that is not on the stack closes everything.
    l->finishProcsTo("none");
    EXPECT_EQ(l->procDepth(), 0u);

    l->setProcDepth(3);
    ASSERT_EQ(l->procDepth(), 3u);
    for (const auto& p : l->procs) {
        EXPECT_EQ(p.name, "");
        EXPECT_DOUBLE_EQ(p.part, 1.0);
        EXPECT_DOUBLE_EQ(p.base, 0.0);
        EXPECT_EQ(p.errors, 0);
    }
    l->setProcDepth(0);
    EXPECT_EQ(l->procDepth(), 0u);
    EXPECT_TRUE(l->lines.empty());

    // With nothing open, reset takes effect and clears the scale left over from above.
    l->reset();
    EXPECT_DOUBLE_EQ(l->scale, 1.0);
    EXPECT_DOUBLE_EQ(l->progress, 0.0);
}

TEST(ProgLoggerTest, IgnoresProgressBeyondFiveProcesses) {
    Ptr<ProgLogger> l(new ProgLogger);
    // Five open processes are still within the limit, so the next call takes effect.
    l->setProcDepth(5);
    l->setProgress(0.4);
    EXPECT_DOUBLE_EQ(l->progress, 0.4);
    l->startProc("sixth", 0.5);
    EXPECT_DOUBLE_EQ(l->progress, 0.4); // the start's progress 0 is ignored too
    l->setProgress(0.9);
    EXPECT_DOUBLE_EQ(l->progress, 0.4);
    l->error("e", "k");
    // Unlike in BaseLogger, the error reported inside does not turn the result to false.
    EXPECT_TRUE(l->finishProc());
    EXPECT_EQ(l->procDepth(), 5u);
}

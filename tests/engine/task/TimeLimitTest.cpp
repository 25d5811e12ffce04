// A run under a time limit: the calculation has the first half of it to the millisecond, a plan made
// without blocks in the second half is kept with the status its options end with and the run's whole
// time, a stop in either half ends the run as a stop, a limit is refused only when the clock cannot
// hold it, and the longest limits and a clock past 2038 plan as without a limit.

#include "engine/task/InitZefa.h"
#include "support/FixedClock.h"
#include "support/LayerFixtures.h"
#include "support/PlanScenarios.h"
#include "support/SolutionFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace testsupport;

namespace {

// The task planned by a block search without limits of its own (the stub's search fault).
Ptr<Solution> searchingPlan(const Ptr<TaskSimple>& task, const std::string& options = std::string()) {
    const Ptr<Solution> s = solutionOf(task, options);
    packerOf(s)->fault = StubPacker::Fault::search;
    return s;
}

// Two cubes of 1000 mm in a container that holds five.
Ptr<TaskSimple> twoCubes() {
    return taskOf({boxVehicle("v", 5000, 1000, 1000)}, {cubes("a", 2)});
}

} // namespace

// Limits of 1, 2, 3 and 5 s started at 0, 400 and 900 ms into a second: the search stops half the limit
// after the start, to a few milliseconds, and the plan without blocks is kept with the whole time from
// the start to the end of the run. The clock moves a millisecond a read.
TEST(TimeLimitTest, TheCalculationHasHalfTheLimitToTheMillisecond) {
    for (const int64_t limit : {1, 2, 3, 5})
        for (const int32_t into : {0, 400, 900}) {
            SCOPED_TRACE("a limit of " + std::to_string(limit) + " s started " + std::to_string(into) +
                         " ms into a second");
            const WorkClock clock(1000000, 1000, into);
            std::vector<int64_t> stops;
            const Ptr<Solution> s = searchingPlan(twoCubes());
            packerOf(s)->stops = &stops;
            const int64_t start = ZEFA::calendarMillis();
            ASSERT_TRUE(s->limitTime(limit));
            s->run();
            const int64_t end = ZEFA::calendarMillis();
            ASSERT_EQ(stops.size(), 1u);
            EXPECT_GE(stops[0] - start, limit * 500);
            EXPECT_LE(stops[0] - start, limit * 500 + 5);
            EXPECT_EQ(s->status(), solDone);
            EXPECT_EQ(s->itemsQuantity(), 2u);
            EXPECT_EQ(s->workTime(), static_cast<double>(end / 1000 - start / 1000));
        }
}

// Whatever the options, the plan without blocks is kept when it finishes: its status, pieces and
// recommendations are those of the same calculation without a limit.
TEST(TimeLimitTest, APlanWithoutBlocksEndsWithTheStatusOfItsOptions) {
    struct Case {
        const char* options;
        Ptr<TaskSimple> (*task)();
        int32_t status;
    };
    const Case cases[] = {
        {"", twoCubes, solDone},
        {"-r", twoCubes, solUnderload},
        {"-r",
         [] {
             return taskOf({boxVehicle("v", 1000, 1000, 1000)}, {cubes("a", 3), cubes("b", 4, 500)});
         },
         solOverload},
        {"-s -r",
         [] {
             return taskOf({boxVehicle("long", 5000, 1000, 1000), boxVehicle("short", 2000, 1000, 1000)},
                           {cubes("a", 2)});
         },
         solUnderload},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("options \"") + c.options + "\"");
        const Ptr<Solution> unlimited = searchingPlan(c.task(), c.options);
        unlimited->run();
        ASSERT_EQ(unlimited->status(), c.status);

        const WorkClock clock(1000000, 1000);
        const Ptr<Solution> s = searchingPlan(c.task(), c.options);
        const Ptr<RecordingLogger> log(new RecordingLogger);
        s->attached = log;
        ASSERT_TRUE(s->limitTime(2));
        s->run();
        EXPECT_EQ(s->status(), c.status);
        EXPECT_EQ(s->itemsQuantity(), unlimited->itemsQuantity());
        EXPECT_EQ(s->getRecommend(), unlimited->getRecommend());
        EXPECT_EQ(log->lines.back().rfind("W|Solution_timeoutPlan|", 0), 0u) << log->lines.back();
    }
}

// A stop in the calculation and one in the plan without blocks both leave the run as the thread's stop,
// and the solution keeps the whole limit.
TEST(TimeLimitTest, AStopInEitherHalfEndsTheRunAsAStop) {
    for (const bool secondHalf : {false, true}) {
        SCOPED_TRACE(secondHalf ? "a stop in the plan without blocks" : "a stop in the calculation");
        const WorkClock clock(1000000, 1000);
        const Ptr<Solution> s = searchingPlan(twoCubes());
        const Ptr<StoppingLogger> log(new StoppingLogger);
        s->attached = log;
        packerOf(s)->stopper = log.get();
        if (!secondHalf)
            packerOf(s)->fault = StubPacker::Fault::stop;
        ASSERT_TRUE(s->limitTime(4));
        const int64_t whole = s->deadline;
        EXPECT_THROW(s->run(), KBXTerminated);
        EXPECT_EQ(s->deadline, whole);
        EXPECT_FALSE(finishedStatus(s->status_value));
    }
}

// A limit is refused, and nothing set, only when negative or when the clock cannot add it to now in its
// milliseconds; any other limit ends that many seconds on.
TEST(TimeLimitTest, ALimitIsHeldUnlessNegativeOrBeyondTheClock) {
    const FixedClock clock(1000000);
    constexpr int64_t now = 1000000000;
    constexpr int64_t longest = (std::numeric_limits<int64_t>::max() - now) / 1000;
    struct Case {
        int64_t seconds;
        bool held;
    };
    const Case cases[] = {
        {-1, false},
        {0, true},
        {1, true},
        {2147483647, true},
        {4294967295, true},
        {longest, true},
        {longest + 1, false},
        {std::numeric_limits<int64_t>::max(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s");
        const Ptr<Solution> s(new Solution);
        EXPECT_EQ(s->limitTime(c.seconds), c.held);
        EXPECT_EQ(s->startTime, c.held ? now : 0);
        EXPECT_EQ(s->deadline, c.held ? now + c.seconds * 1000 : 0);
    }
}

// The longest limit a 32-bit count of seconds gives, and a limit under a clock past 19 January 2038,
// plan a generated task as a run without a limit does.
TEST(TimeLimitTest, TheLongestLimitAndAClockPast2038PlanAsWithoutALimit) {
    ZEFA::initZEFA();
    constexpr int64_t in2001 = 1000000000, in2100 = 4102444800;
    const auto planned = [](const PlanScenario& scenario, int64_t clockSeconds, int64_t limit) {
        const FixedClock clock(clockSeconds);
        const Ptr<Objective> o = scenarioTask(scenario, 0, QUOBEL_DEFAULT_ALG_FILE);
        const Ptr<Solution> plan = newPlan(*o);
        if (limit >= 0) {
            EXPECT_TRUE(plan->limitTime(limit));
        }
        plan->run();
        EXPECT_EQ(plan->status(), solDone);
        return planText(*plan);
    };
    const PlanScenario scenario = sweepScenario(5);
    SCOPED_TRACE(planScenarioName(scenario));
    const std::string unlimited = planned(scenario, in2001, -1);
    EXPECT_FALSE(unlimited.empty());
    EXPECT_EQ(planned(scenario, in2001, 2147483647), unlimited);
    EXPECT_EQ(planned(scenario, in2100, 3600), unlimited);
    EXPECT_EQ(planned(scenario, in2100, 2147483647), unlimited);
}

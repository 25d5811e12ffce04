// A stop asked for while a calculation is in one of its long stages ends it at that stage's next stop
// check, before the stage ends, and leaves nothing of the run behind: the stages that log nothing for a
// long time (the combining of blocks, the plane sets' preparation, a plane's placement search) ask for
// the stop between their steps.

#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"
#include "framework/util/CalendarClock.h"
#include "framework/util/StopCheck.h"
#include "support/ManyKindsTask.h"
#include "support/SolutionFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Arms the stop as the named stage begins and notes whether that stage ended; once the stop is raised,
// every line raises it again, as the calculation thread's logger does.
class StageLogger : public StoppingLogger {
public:
    explicit StageLogger(std::string stage) : stage_(std::move(stage)) {}
    void startProc(const std::string& name, double part) override {
        StoppingLogger::startProc(name, part);
        open_.push_back(name);
        if (name == stage_)
            armed = true;
    }
    bool finishProc() override {
        const bool closed = StoppingLogger::finishProc();
        if (!open_.empty()) {
            stageEnded = stageEnded || open_.back() == stage_;
            open_.pop_back();
        }
        return closed;
    }
    bool armed = false;
    bool stageEnded = false;

private:
    std::string stage_;
    std::vector<std::string> open_;
};

// Raises the stop at its first call once the stage has begun, as the calculation thread's check does.
class StageStop : public ZEFA::StopCheck {
public:
    explicit StageStop(StageLogger& logger) : logger_(logger) {}
    void check() override {
        if (!logger_.armed || logger_.stopped)
            return;
        logger_.stopped = true;
        raised = true;
        throw KBXTerminated();
    }
    bool raised = false;

private:
    StageLogger& logger_;
};

struct StageCase {
    const char* stage;
    uint32_t types;
    uint32_t pieces;
    uint32_t heights;
    int8_t speed;
    uint32_t heightTolerance;
};

} // namespace

TEST(RunStopChecksTest, AStopInALongStageEndsTheRunAtItsNextCheckBeforeTheStageEnds) {
    ZEFA::initZEFA();
    // The combining of blocks, the plane sets' preparation (with shorter items joining each set) and the
    // filling of the first area.
    const StageCase cases[] = {
        {"CMB", 300, 4, 500, 3, 0},
        {"PLN-Q", 300, 1, 500, 0, 100},
        {"A3", 600, 1, 500, 0, 0},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.stage);
        const Ptr<Objective> task = manyKindsTask(c.types, c.pieces, c.heights, c.speed, c.heightTolerance);
        const int64_t before = ZEFA::Root::liveCount();
        {
            Ptr<Solution> s = task->newSolution("plan");
            s->limitTime(3600);
            const Ptr<StageLogger> logger(new StageLogger(c.stage));
            StageStop stop(*logger);
            s->attached = logger;
            {
                const ZEFA::ScopedStopCheck checks(&stop);
                try {
                    s->run();
                } catch (const KBXTerminated&) {
                    s->markCanceled();
                }
            }
            s->attached = nullptr;
            EXPECT_TRUE(logger->armed);
            EXPECT_TRUE(stop.raised);
            EXPECT_FALSE(logger->stageEnded);
            EXPECT_EQ(s->status(), solCanceled);
        }
        EXPECT_EQ(ZEFA::Root::liveCount(), before);
    }
}

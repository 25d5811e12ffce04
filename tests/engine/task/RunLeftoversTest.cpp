// What a calculation leaves of itself once it has ended, finished or stopped: the solution's result and
// nothing more, neither in its packer nor anywhere else.

#include "engine/algorithms/facade/AlgParam.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"
#include "framework/util/CalendarClock.h"
#include "support/SolutionFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Stops the calculation as it begins to fill its first area, once the run's plane sets are made.
class StopAtFirstArea : public StoppingLogger {
public:
    void startProc(const std::string& name, double part) override {
        if (name == "A3")
            stopped = true;
        StoppingLogger::startProc(name, part);
    }
};

// Twelve kinds of carton, four of each, for one lorry, with the built-in algorithm.
Ptr<Objective> cartonTask() {
    Ptr<Objective> task(new Objective);
    task->newTask();
    Ptr<IVehicle> lorry = createVehicle(1, nullptr);
    lorry->setName("lorry");
    lorry->setQuantity(1);
    for (uint16_t axis = 0; axis < 3; ++axis)
        lorry->setSize(axis, std::array<uint32_t, 3>{13600, 2450, 2700}[axis]);
    lorry->setTonnage(24000.0);
    task->vehicles()->push_back(lorry);
    for (uint32_t kind = 0; kind < 12; ++kind) {
        Ptr<IItem3d> item = task->newItem();
        auto* type = dynamic_cast<ItemType*>(item.get());
        type->name_value = "carton " + std::to_string(kind);
        type->size_value[0] = 300 + 10 * kind;
        type->size_value[1] = 200 + 7 * kind;
        type->size_value[2] = 150 + 5 * kind;
        type->mass_value = 5.0;
        item->setQuantity(4);
        task->items()->push_back(item);
    }
    return task;
}

// The objects the solution's packer holds beyond those of a fresh copy of it (which takes its settings
// and parts only); the packer is dropped.
int64_t keptByPacker(Solution& s) {
    const int64_t withPacker = ZEFA::Root::liveCount();
    int64_t copied = 0;
    {
        const Ptr<IKubrix> copy(ZEFA::cloneAs<IKubrix>(s.alg.get()));
        copied = ZEFA::Root::liveCount() - withPacker;
    }
    s.alg = nullptr;
    return withPacker - ZEFA::Root::liveCount() - copied;
}

} // namespace

TEST(RunLeftoversTest, AFinishedOrStoppedRunLeavesNothingOfItsOwnBehind) {
    ZEFA::initZEFA();
    const Ptr<Objective> task = cartonTask();
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "finished");
        const int64_t before = ZEFA::Root::liveCount();
        {
            Ptr<Solution> s = task->newSolution("plan");
            s->limitTime(600);
            const Ptr<StopAtFirstArea> logger(new StopAtFirstArea);
            const int64_t made = ZEFA::Root::liveCount();
            if (stop)
                s->attached = logger;
            try {
                s->run();
            } catch (const KBXTerminated&) {
                s->markCanceled();
            }
            s->attached = nullptr;
            if (stop) {
                EXPECT_EQ(s->status(), solCanceled);
                // Stopped before any vehicle was loaded: the solution is as it was made.
                EXPECT_TRUE(s->empty());
                EXPECT_EQ(ZEFA::Root::liveCount(), made);
            } else {
                EXPECT_EQ(s->status(), solDone);
                EXPECT_EQ(s->itemsQuantity(), 48u);
            }
            EXPECT_EQ(keptByPacker(*s), 0);
        }
        // Nothing refers to itself in what is left.
        EXPECT_EQ(ZEFA::Root::liveCount(), before);
    }
}

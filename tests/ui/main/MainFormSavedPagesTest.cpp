// Result pages that no run has just ended (read from a task file) show their state without the alerts
// of a run's end; a result of pallets that share the pallets they carry opens and shows at once.
#include "ui/main/MainFormFixture.h"

#include "engine/task/Solution.h"
#include "support/NestedPallets.h"
#include "support/PlanScenarios.h"
#include "support/TempDir.h"
#include "ui/sol_frame/FrameSol.h"

namespace mainform {
namespace {

TEST_F(MainFormTest, AnEmptyResultPageFromAFileOpensWithoutTheAlertsOfARunsEnd) {
    TMainForm& f = make();
    // A run that ended as planned and placed nothing, saved with the task.
    ZEFA::Ptr<ZEFA::KBX::Solution> empty = f.objective->newSolution("Plan");
    ASSERT_TRUE(empty);
    empty->status_value = ZEFA::KBX::solDone;
    ASSERT_TRUE(empty->empty());
    ASSERT_TRUE(f.AddSolutionPage(empty, ""));
    f.StoreResultPages();
    const std::string file = writeTask("empty.kbx");
    alerts.calls.clear();

    ASSERT_EQ(f.OpenFile(file, 0), 0);
    EXPECT_TRUE(alerts.calls.empty()) << alerts.calls.front().key;
    ASSERT_EQ(f.pagerMain_->count(), 2);
    TFrameSol* frame = f.SolFrameOfPage(f.pagerMain_->widget(1));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->State(), psFinished);
    EXPECT_TRUE(frame->isVisibleTo(f.pagerMain_->widget(1)));
    ASSERT_TRUE(frame->solution);
    EXPECT_TRUE(frame->solution->empty());
}

// Pallets on pallets eight levels deep, each level's twelve boxes sharing the one loaded pallet below
// (12^8 cartons; measured along every path to each level, showing it took over ten minutes), in a
// results file and in a task file: Open reads the result and its page shows it, its tables and its 3D
// view, each loaded pallet's height worked out once.
TEST_F(MainFormTest, AResultOfSharedNestedPalletsOpensAndShowsAtOnce) {
    TMainForm& f = make();
    const Ptr<Objective> planned = testsupport::planObjective(nullptr);
    testsupport::planPallet(*planned, "EUR", 1200, 800, 4294967295u)->setTonnage(1000.0);
    testsupport::addPlanGoods(*planned, {"Carton", 600, 400, 400, 4, 12.0});
    const Ptr<Solution> plan = testsupport::newPlan(*planned);
    testsupport::runPlan(*plan);
    ASSERT_EQ(plan->status(), ZEFA::KBX::solDone);
    const std::string results = path("nested.kbr"), task = path("nested.kbx");
    ASSERT_EQ(planned->saveFile(results.c_str(), ZEFA::KBX::dataSolution, plan, 1), 0);
    planned->addSolution(plan);
    ASSERT_EQ(planned->saveFile(task.c_str(), ZEFA::KBX::dataWhole, nullptr, 1), 0);
    for (const std::string& file : {results, task})
        testsupport::TempDir::write(file,
                                    testsupport::nestedPallets(testsupport::TempDir::read(file), 8, 12, 1));
    for (const std::string& file : {results, task}) {
        SCOPED_TRACE(file);
        alerts.calls.clear();
        ASSERT_LE(f.OpenFile(file, 0), 0);
        // Only the warning that the planes, whose boxes overlap, were read otherwise.
        ASSERT_EQ(alerts.calls.size(), 1u);
        EXPECT_EQ(alerts.calls.front().key, "read_warnings");
        TFrameSol* frame = f.SolFrameOfPage(f.pagerMain_->widget(f.pagerMain_->count() - 1));
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisibleTo(f.pagerMain_->widget(f.pagerMain_->count() - 1)));
        ASSERT_TRUE(frame->solution);
        ASSERT_EQ(frame->solution->size(), 1u);
        // The top pallet: the pan and seven pallets of pans and cartons below it.
        EXPECT_EQ(frame->solution->front()->size(2), 7u * 144 + 400);
    }
}

} // namespace
} // namespace mainform

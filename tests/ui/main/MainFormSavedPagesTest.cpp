// Result pages that no run has just ended (read from a task file) show their state without the alerts
// of a run's end.
#include "ui/main/MainFormFixture.h"

#include "engine/task/Solution.h"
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

} // namespace
} // namespace mainform

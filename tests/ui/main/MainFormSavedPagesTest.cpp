// Result pages that no run has just ended (read from a task file) show their state without the alerts
// of a run's end; a result of pallets that share the pallets they carry opens and shows at once, or is
// refused at once when its boxes lie on one another.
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

const std::string resultCheckFault =
    "The result does not pass the result check: its boxes or its pieces do not agree with its task.";

// Pallets on pallets eight levels deep, each level's twelve boxes sharing the one loaded pallet below,
// all at its corner (12^8 cartons of a task of 4): Open refuses the result of a results file and leaves
// it out of a task file, saying why, and no result page opens. The check measures each loaded pallet's
// height once on its way (worked out along every path, the open ran past 25 minutes).
TEST_F(MainFormTest, AResultOfSharedNestedPalletsLaidOnOneAnotherIsRefusedAtOnce) {
    TMainForm& f = make();
    const std::vector<std::string> files =
        testsupport::nestedPalletFiles(folder.path().toStdString(), {"Carton", 600, 400, 400, 4, 12.0}, 1800,
                                       1000.0, 8, 12, 4, testsupport::NestedLayout::atCorner);
    ASSERT_EQ(files.size(), 2u);
    alerts.calls.clear();
    EXPECT_EQ(f.OpenFile(files[0], 0), 8);
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "io008");
    EXPECT_EQ(alerts.calls[0].details, files[0] + ": " + resultCheckFault);
    EXPECT_EQ(f.pagerMain_->count(), 1);

    alerts.calls.clear();
    EXPECT_EQ(f.OpenFile(files[1], 0), 0);
    // Then the warning that the planes, whose boxes overlap, were read otherwise.
    ASSERT_EQ(alerts.calls.size(), 2u);
    EXPECT_EQ(alerts.calls[0].key, "results_left_out");
    EXPECT_EQ(alerts.calls[0].details, files[1] + ", stored result 1 &quot;plan&quot;: " + resultCheckFault);
    EXPECT_EQ(alerts.calls[1].key, "read_warnings");
    EXPECT_EQ(f.pagerMain_->count(), 1);
}

// Pallets on pallets nine levels deep, each level's four boxes standing one on another, each the one
// loaded pallet of the level below, on cartons of the pan's size (4^9 cartons, as many as the task
// holds, on pallets of no tonnage limit): in a results file and in a task file, Open reads the result without
// a word, and its page shows it, its tables and its 3D view, each loaded pallet's height worked out once
// (along every path, the open ran past 25 minutes).
TEST_F(MainFormTest, AResultOfSharedNestedPalletsOpensAndShowsAtOnce) {
    TMainForm& f = make();
    const std::vector<std::string> files =
        testsupport::nestedPalletFiles(folder.path().toStdString(), {"Carton", 1200, 800, 400, 4, 12.0}, 0,
                                       -1.0, 9, 4, 262144, testsupport::NestedLayout::stacked);
    ASSERT_EQ(files.size(), 2u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        alerts.calls.clear();
        ASSERT_LE(f.OpenFile(file, 0), 0);
        EXPECT_TRUE(alerts.calls.empty()) << alerts.calls.front().details;
        QWidget* page = f.pagerMain_->widget(f.pagerMain_->count() - 1);
        TFrameSol* frame = f.SolFrameOfPage(page);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisibleTo(page));
        ASSERT_TRUE(frame->solution);
        ASSERT_EQ(frame->solution->size(), 1u);
        // The top pallet's load: four pallets, each its pan and four of the level below, 400 mm
        // cartons at the bottom (1,600, 1,744, 6,976, 7,120, ..., 29,360,080 a pallet).
        EXPECT_EQ(frame->solution->front()->size(2), 117440320u);
        EXPECT_EQ(frame->gridSolTable->Cells(8, 1), "117440320"); // max-z
        EXPECT_EQ(frame->gridSolTable->Cells(8, 5), "117440320"); // the fourth pallet's
        EXPECT_EQ(frame->gridSolResume->Cells(4, 1), "262144");   // all items
        ASSERT_TRUE(frame->glViewMain);
        // The 3D view holds the result.
        EXPECT_EQ(frame->glViewMain->packResult.get(),
                  static_cast<ZEFA::KBX::PackResult*>(frame->solution.get()));
    }
}

} // namespace
} // namespace mainform

// The main window's pages of results kept on the remote service, opened from the database pane.
#include "ui/main/MainFormFixture.h"

#include "ui/platform/Panels.h"
#include "ui/soapclient/RemouteSolutionPrm.h"
#include "ui/sol_frame/FrameSol.h"
#include "ui/undo_redo/URAction.h"
#include "ui/undo_redo/URManager.h"

namespace mainform {
namespace {

TEST_F(MainFormTest, RemoteResultsOpenNumberedPagesWithAnUndoStepEach) {
    // A service that refuses at once.
    WriteRemouteSolutionPrm(RemouteSolutionPrm("petrov", "pw", "http://127.0.0.1:1/soap"));
    TMainForm& f = make();
    f.AddRemoteResultPage("key-1", "Order A");
    EXPECT_EQ(f.modified, 5);
    f.AddRemoteResultPage("key-2", "Order B");
    ASSERT_EQ(f.pagerMain_->count(), 3);
    EXPECT_EQ(f.pagerMain_->tabText(1), "Order A 1");
    EXPECT_EQ(f.pagerMain_->tabText(2), "Order B 2");
    EXPECT_EQ(f.pagerMain_->currentIndex(), 2);
    for (int index : {1, 2}) {
        TFrameSol* frame = f.SolFrameOfPage(f.pagerMain_->widget(index));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->number, index - 1);
        EXPECT_EQ(frame->resultKey, index == 1 ? "key-1" : "key-2");
    }
    EXPECT_EQ(f.pageCounter, 2);
    EXPECT_EQ(f.undoManager().latest()->description(), "Open/close page \"Order B 2\"");

    // Replayed, no undo step is recorded.
    f.undoManager().clear();
    f.setReplaying(true);
    f.AddRemoteResultPage("key-3", "Order C");
    f.setReplaying(false);
    EXPECT_EQ(f.undoManager().latest(), nullptr);
    EXPECT_EQ(f.pagerMain_->tabText(3), "Order C 3");
}

} // namespace
} // namespace mainform

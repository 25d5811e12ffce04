// The main window's pages of results kept on the remote service, opened from the database pane, and
// of runs on the service.
#include "ui/main/MainFormFixture.h"

#include "engine/task/StorageText.h"
#include "support/net/LoopbackSoapServer.h"
#include "support/net/ScopedEnv.h"
#include "support/ui/SolutionPageFixtures.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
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

// A run on the service that fails without a result, its reason shown, leaves no page, no undo step and
// the task's mark as it was unless the task changed meanwhile: the service refused the calculation, or
// its result is one no calculation leaves. A run that brings a result keeps its page.
TEST_F(MainFormTest, ARemoteRunThatFailsWithoutAResultLeavesNoPage) {
    testsupport::net::ScopedEnv noProxy("no_proxy", "127.0.0.1");
    testsupport::net::LoopbackSoapServer server;
    server.start();
    WriteRemouteSolutionPrm(RemouteSolutionPrm("petrov", "pw", server.baseUrl() + "/soap"));
    const std::string sound =
        ZEFA::KBX::objectToXmlText(testsupport::solvedLorryTask().get(), "solution", "1.4");
    std::string outside = sound;
    const size_t box = outside.find(
        "<element>0<", outside.find("name=\"pos_value\"", outside.find("storage=\"BoxPos3dImpl\"")));
    ASSERT_NE(box, std::string::npos);
    outside.replace(box, 11, "<element>2000000000<");
    struct Case {
        const char* what;
        bool calculated;
        std::string result;
        std::string reason;   // what the alert says; empty for none
        bool editedMeanwhile; // the items table changed while the run went on
    };
    const Case cases[] = {
        {"refused calculation", false, sound, "no calculation", false},
        {"a box outside its vehicle", true, outside, "Unreadable result of calculation. ", false},
        {"the task edited during a refused calculation", false, sound, "no calculation", true},
        {"a sound result", true, sound, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setHandler([&c](const testsupport::net::SoapCall& call) {
            if (call.method == "newCalc")
                return c.calculated
                           ? testsupport::net::SoapAnswer::value("A17")
                           : testsupport::net::SoapAnswer::fault("SOAP-ENV:Server", "no calculation");
            if (call.method == "getStatus")
                return testsupport::net::SoapAnswer::value("100");
            return testsupport::net::SoapAnswer::value(c.result);
        });
        TMainForm& f = make();
        f.objective->vehicles()->push_back(testsupport::axleLorry());
        testsupport::addGoods(*f.objective, {{"Box A", 800, 600, 500, 6, 0, 20.0}});
        f.LoadGrids();
        f.SetModified(0);
        f.undoManager().clear();
        alerts.calls.clear();
        alerts.defaultAnswer = answerYes;
        f.actServer_->setChecked(true);
        f.actRun->trigger();
        // The run's end comes through the event loop, which runs only below.
        if (c.editedMeanwhile)
            f.SetTaskModified(4);
        ASSERT_EQ(f.pagerMain_->count(), 2);
        QPointer<QWidget> page = f.pagerMain_->widget(1);
        TFrameSol* frame = f.SolFrameOfPage(page);
        ASSERT_TRUE(frame);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page || frame->State() == psFinished; }, 30000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (c.reason.empty()) {
            EXPECT_TRUE(page);
            EXPECT_NE(f.modified, 0);
            EXPECT_EQ(f.undoManager().actions().size(), 1u);
            continue;
        }
        EXPECT_FALSE(page);
        EXPECT_EQ(f.pagerMain_->count(), 1);
        EXPECT_EQ(f.pagerMain_->currentWidget(), f.pageTask);
        EXPECT_EQ(f.modified, c.editedMeanwhile ? 7 : 0);
        EXPECT_TRUE(f.undoManager().actions().empty());
        ASSERT_FALSE(alerts.calls.empty());
        EXPECT_NE(alerts.calls.back().text.find(c.reason), std::string::npos) << alerts.calls.back().text;
    }
    server.stop();
}

} // namespace
} // namespace mainform

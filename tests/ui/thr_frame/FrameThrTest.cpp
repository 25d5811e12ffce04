// The progress frame: its relays to the owner, layout, buttons, queue text, end-of-run alerts, and
// local runs driven end to end through it.
#include "ui/thr_frame/FrameThr.h"
#include "engine/task/InitZefa.h"
#include "support/SolutionFixtures.h"
#include "support/ui/GridFixtures.h"
#include "support/ui/RecordingAlerts.h"
#include "support/ui/RecordingProcess.h"
#include "support/ui/UiTest.h"
#include "ui/kbx_thread/KBXThread.h"
#include "ui/platform/QtText.h"
#include "ui/soapclient/KBXRemouteThread.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QThread>
#include <stdexcept>
#include <utility>

using testsupport::RecordingProcess;
using testsupport::waitUntil;
using ZEFA::Ptr;
using ZEFA::KBX::Report;
using ZEFA::KBX::Solution;

namespace {

// Packs nothing: reports progress until the thread stops it.
class EndlessPacker : public testsupport::StubPacker {
public:
    // The loop has no exit of its own, so a stop has to break out through setProgress. The
    // reported value runs from 0 to 0.99 and starts over.
    Ptr<ZEFA::Root> pack(const Ptr<ZEFA::KBX::PackResult>&, const Ptr<ZEFA::KBX::ItemList>&,
                         const Ptr<ZEFA::KBX::IListVehicle>&, const Ptr<ZEFA::Root>&) override {
        for (int i = 0;; ++i) {
            setProgress((i % 100) / 100.0);
            // A pause of 100 microseconds keeps the loop from taking a whole core while the test
            // waits.
            QThread::usleep(100);
        }
    }
};

// Begins and ends a step over and over, as the block search does, with an entry now and then, until the
// thread stops it.
class SteppingPacker : public testsupport::StubPacker {
public:
    // Like the endless packer it never returns by itself, so a test that uses it has to stop the
    // run.
    Ptr<ZEFA::Root> pack(const Ptr<ZEFA::KBX::PackResult>&, const Ptr<ZEFA::KBX::ItemList>&,
                         const Ptr<ZEFA::KBX::IListVehicle>&, const Ptr<ZEFA::Root>&) override {
        for (int i = 0;; ++i) {
            // True at 0, 20000, 40000 and so on, which gives "group 0", "group 1", "group 2".
            // Between two entries the log gets nothing but begun and ended steps.
            if (i % 20000 == 0)
                message("group " + std::to_string(i / 20000), "");
            startProc("pair", 0.001);
            // Each step is closed before the next begins, so the nesting stays one deep however
            // long the run lasts.
            finishProc();
        }
    }
};

// The default packer is made anew at each call, so no two solutions share one. A test passes its
// own packer to get an endless or a failing run.
Ptr<Solution> smallSolution(
    Ptr<testsupport::StubPacker> packer = Ptr<testsupport::StubPacker>(new testsupport::StubPacker)) {
    using namespace testsupport;
    return solutionOf(taskOf({boxVehicle("c", 3000, 1000, 1000)}, {cubes("cube", 2)}), "", packer);
}

class FrameThrTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZEFA::initZEFA(); }
    // Puts a recorder in place of the program's alerts, so that none waits for a user, and builds
    // the frame on a page of the fake main form.
    void SetUp() override {
        main = std::make_unique<testsupport::FakeMainForm>();
        setProgramAlerts(&alerts);
        page = new TAdvOfficePage;
        // This page only takes the first place, which makes the frame's page tab 1, the index the
        // tests ask for.
        main->pager.AddSheet(new TAdvOfficePage);
        main->pager.AddSheet(page);
        frame = new TFrameThr(page, &owner);
    }
    // The frame goes first, while its page and owner still exist. The alerts are reset before the
    // recorder they point to is destroyed. Deleting a null frame, as one test leaves it, does
    // nothing.
    void TearDown() override {
        delete frame;
        setProgramAlerts(nullptr);
        main.reset();
    }
    // Waits for the owner's end: Done, or state 4.
    bool waitForEnd() {
        // A run that was stopped sends no Done, so state 4 is accepted instead, but only once the
        // frame has let go of its thread.
        return waitUntil(
            [this] { return !owner.of("Done").empty() || (owner.state == 4 && !frame->thread); });
    }
    std::vector<std::string> alertTexts() const {
        std::vector<std::string> texts;
        for (const auto& c : alerts.calls)
            texts.push_back(c.key + ":" + c.text);
        return texts;
    }

    std::unique_ptr<testsupport::FakeMainForm> main;
    testsupport::RecordingAlerts alerts;
    RecordingProcess owner;
    TAdvOfficePage* page = nullptr;
    // A plain pointer because some tests delete the frame and make another. It must be null or
    // valid when TearDown runs.
    TFrameThr* frame = nullptr;
};

// With no owner there is nobody to keep a state or a name, so SetState has no effect and the name
// is empty. Progress still returns its value and reaches the bar.
TEST_F(FrameThrTest, WithoutAnOwnerTheFrameAnswersForItself) {
    TFrameThr alone(nullptr, nullptr);
    EXPECT_EQ(alone.State(), 0);
    alone.SetState(2);
    EXPECT_EQ(alone.State(), 0);
    EXPECT_EQ(alone.ProcessName(), "");
    EXPECT_EQ(alone.Progress(40, 0), 40);
    alone.SetResult(nullptr, nullptr, 0);
    // Called by hand because the bar takes a new value on the timer's tick, not in Progress
    // itself.
    alone.timerUpdateTimer();
    EXPECT_EQ(alone.pbarProgress->value(), 40);
    alone.Done("");
    EXPECT_TRUE(alerts.calls.empty());
}

TEST_F(FrameThrTest, CallsPassToTheOwnerAndTheTimerSamplesProgressAndDepth) {
    owner.name = "Solution 3";
    EXPECT_EQ(frame->ProcessName(), "Solution 3");
    frame->SetState(2);
    EXPECT_EQ(frame->State(), 2);
    frame->LogText("first", 2);
    frame->LogText("note", 0);
    frame->LogText("last", 2);
    // An entry of kind 2 replaces the error text, so "first" is gone, and the entry of kind 0 is
    // not in it.
    EXPECT_EQ(frame->errorText, "last\n");
    Ptr<Solution> solution(new Solution);
    frame->SetResult(solution, nullptr, 0);
    EXPECT_EQ(owner.solution, solution);
    // A null result is passed on like any other and clears the one the owner held.
    frame->SetResult(nullptr, nullptr, 0);
    EXPECT_FALSE(owner.solution);
    frame->Picture("kbx:view", 10, 20, ZEFA::KBX::StepStyle{1, 2}, 2.0);
    frame->Cancelled(0);
    frame->SoapFailure(SoapError("busy", "Busy", "http://x", "u", "soapclient", 1));
    EXPECT_EQ(frame->remoteError.code, "busy");
    // Cancelled and SoapFailure are missing from this list: the frame does not relay them, and
    // keeps the failure in remoteError.
    EXPECT_EQ(owner.ops(), (std::vector<std::string>{"ProcessName", "LogText", "LogText", "LogText",
                                                     "SetResult", "SetResult", "Picture"}));
    EXPECT_EQ(owner.pictureStyles[0], (ZEFA::KBX::StepStyle{1, 2}));

    // Progress and Depth only store their values. The tick below moves both bars and hands the
    // numbers to the owner, so a fast run does not flood either.
    frame->Progress(57, 0);
    frame->Depth(3, 0);
    EXPECT_EQ(frame->pbarProgress->value(), 0);
    frame->timerUpdateTimer();
    EXPECT_EQ(frame->pbarProgress->value(), 57);
    EXPECT_EQ(frame->pbarDeep->value(), 3);
    EXPECT_EQ(owner.of("Progress").back().value, 57);
    EXPECT_EQ(owner.of("Depth").back().value, 3);
    EXPECT_EQ(frame->timerUpdate->interval(), 1000);
    EXPECT_TRUE(frame->timerUpdate->isActive());
}

TEST_F(FrameThrTest, FrameResizeCentresThePanelAndPlacesTheButtons) {
    struct Case {
        int width, height;
        bool remote;
        QRect panel;
        // The x of each button within the panel; -1 means that Play is not checked in that case.
        int cancel, play;
    };
    // The panel keeps 10 pixels on both sides and a height of 129, so 800 x 600 gives a width of
    // 780 and a top of (600 - 129) / 2 = 235. A window lower than the panel gives top 0, not a
    // negative one. Two buttons of 161 stand 5 pixels either side of the middle at 390, at 224 and
    // 395. A single one is centred, at 390 - 80 = 310.
    const Case cases[] = {
        {800, 600, false, QRect(10, 235, 780, 129), 395, 224},
        {800, 600, true, QRect(10, 235, 780, 129), 310, -1},
        {800, 100, false, QRect(10, 0, 780, 129), 395, 224},
        {801, 130, false, QRect(10, 0, 781, 129), 395, 224},
    };
    for (const Case& c : cases) {
        // The depth bar's visibility is what tells the frame whether the run is local or remote,
        // so the test sets the mode through it.
        frame->pbarDeep->setVisible(!c.remote);
        frame->resize(c.width, c.height);
        // Called directly, since Qt holds back the resize event of a widget that is not shown.
        frame->FrameResize();
        EXPECT_EQ(frame->pnlProgress->geometry(), c.panel) << c.width << "x" << c.height;
        EXPECT_EQ(frame->btnCancel->x(), c.cancel) << c.width << "x" << c.height;
        EXPECT_EQ(frame->btnCancel->size(), QSize(161, 42));
        // The run's time stands beside the bar, its last line below the panel.
        EXPECT_EQ(frame->pbarProgress->geometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(frame->labElapsed->geometry(),
                  QRect(frame->pbarProgress->width(), 0, c.panel.width() - frame->pbarProgress->width(), 41));
        // The label has to be wider than its text, or the time would be cut off.
        EXPECT_GT(frame->labElapsed->width(), frame->labElapsed->fontMetrics().horizontalAdvance("0:00:00"));
        EXPECT_EQ(frame->labLine->geometry().left(), 10);
        EXPECT_GT(frame->labLine->geometry().top(), c.panel.bottom());
        if (c.play >= 0) {
            EXPECT_EQ(frame->btnPlay->x(), c.play);
            // Pause and Play share one place because they take turns: one is hidden while the
            // other is shown.
            EXPECT_EQ(frame->btnPause->x(), c.play);
        }
    }
}

TEST_F(FrameThrTest, TheLevelColoursFollowTheProgress) {
    struct Case {
        int value;
        int level;
    };
    // The values stand on both sides of the limits: 39 and 40 part levels 0 and 1, 79 and 80 part
    // levels 1 and 2, and 100 has a level of its own.
    for (const Case& c : {Case{0, 0}, Case{39, 0}, Case{40, 1}, Case{79, 1}, Case{80, 2}, Case{100, 3}}) {
        frame->pbarProgress->setValue(c.value);
        EXPECT_EQ(frame->pbarProgress->Level(), c.level) << c.value;
    }
    // Red at the start: the VCL colour 0x0000FF is RGB red.
    frame->pbarProgress->setValue(0);
    EXPECT_NE(frame->pbarProgress->styleSheet().indexOf("#ff0000"), -1);
    frame->pbarDeep->setValue(11);
    // The depth bar stays at level 0 even at 11 of 12, so its colour does not follow its value.
    EXPECT_EQ(frame->pbarDeep->Level(), 0);
    EXPECT_EQ(frame->pbarDeep->maximum(), 12);
    EXPECT_EQ(frame->pbarDeep->format(), "deep");
}

// The owner's state goes from 1, running, to 3, finished. The other tests show 2 for a paused run
// and 4 for one that was stopped.
TEST_F(FrameThrTest, ALocalRunEndsWithTheResultAndDone) {
    Ptr<Solution> solution = smallSolution();
    // Taken before the handle is moved into Start, to prove later that the very same object comes
    // back.
    Solution* given = solution.get();
    frame->Start(std::move(solution), nullptr);
    EXPECT_EQ(owner.state, 1);
    EXPECT_TRUE(frame->btnPlay->isHidden());
    EXPECT_FALSE(frame->btnPause->isHidden());
    EXPECT_TRUE(frame->labOnServer->isHidden());
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(owner.state, 3);
    EXPECT_EQ(owner.solution.get(), given);
    EXPECT_EQ(owner.of("Done").size(), 1u);
    EXPECT_EQ(owner.of("Done")[0].text, "");
    // The names given are left out because they come any number of times. What remains fixes the
    // order: the owner has the result before it hears Done.
    EXPECT_EQ(owner.ops({"Progress", "Depth", "LogText", "ProcessName"}),
              (std::vector<std::string>{"SetResult", "Done"}));
    EXPECT_FALSE(frame->thread);
    EXPECT_TRUE(alerts.calls.empty());
}

TEST_F(FrameThrTest, PlayAndPauseDoNothingWhereTheyDoNotApply) {
    // In both end states Start makes a thread but does not start it, and Play must not start it
    // either.
    for (int8_t state : {3, 4}) {
        owner.state = state;
        frame->Start(smallSolution(), nullptr);
        EXPECT_EQ(owner.state, state);
        EXPECT_FALSE(frame->thread->started());
        frame->btnPlayClick();
        EXPECT_FALSE(frame->thread->started());
        // Each state gets a new frame, since the one just used still holds its unstarted thread.
        delete frame;
        frame = new TFrameThr(page, &owner);
    }
    // Pause in a remote run.
    owner.state = 1;
    // Hiding the depth bar is enough to make the frame treat the run as remote, whatever the
    // thread's type.
    frame->pbarDeep->hide();
    frame->thread = new TKBXThread(frame, 0);
    frame->btnPauseClick();
    EXPECT_EQ(owner.state, 1);
    EXPECT_FALSE(frame->thread->paused());
}

// Closing does not end the run: it pauses it, hides the tab, shows the task page and leaves the
// page in the restore list.
TEST_F(FrameThrTest, ClosingThePagePausesALocalRunAndStartResumesIt) {
    frame->Start(smallSolution(Ptr<testsupport::StubPacker>(new EndlessPacker)), nullptr);
    // Waits for a sign that the packer is working, from the owner or from the frame's own status,
    // so that the close meets a run under way.
    ASSERT_TRUE(waitUntil([&] { return !owner.of("Progress").empty() || frame->Status() > 0; }));
    frame->Close();
    EXPECT_EQ(owner.state, 2);
    EXPECT_TRUE(frame->thread->paused());
    EXPECT_FALSE(frame->btnPlay->isHidden());
    EXPECT_TRUE(frame->btnPause->isHidden());
    EXPECT_FALSE(main->pager.isTabVisible(1));
    EXPECT_EQ(main->taskPageShown, 1);
    EXPECT_EQ(main->restoreItems, (std::vector<QWidget*>{page}));
    EXPECT_TRUE(alerts.calls.empty());

    // The restore menu: Start with two null handles resumes.
    TKBXThread* running = frame->thread;
    frame->Start(nullptr, nullptr);
    // The same thread goes on, so the work done before the pause is kept.
    EXPECT_EQ(frame->thread, running);
    EXPECT_EQ(owner.state, 1);
    EXPECT_FALSE(frame->thread->paused());
}

// Cancel ends the run, running or paused: the solution comes back cancelled, and the page goes to the
// restore menu as a closed one does; shown again, it offers nothing to pause or go on with and says
// that the run was cancelled.
TEST_F(FrameThrTest, CancelEndsALocalRunAndHidesThePage) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        // The recorder, the restore list and the tab are set back for each pass. The first pass
        // ends in state 4, and Start would not begin a run from there.
        owner = RecordingProcess();
        main->restoreItems.clear();
        main->pager.setTabVisible(1, true);
        frame->Start(smallSolution(Ptr<testsupport::StubPacker>(new EndlessPacker)), nullptr);
        // Cancelling is tried only after the packer has reported, so that a working run is
        // interrupted.
        ASSERT_TRUE(waitUntil([&] { return !owner.of("Progress").empty() || frame->Status() > 0; }));
        if (paused)
            frame->btnPause->click();
        frame->btnCancel->click();
        EXPECT_FALSE(main->pager.isTabVisible(1));
        EXPECT_EQ(main->restoreItems, (std::vector<QWidget*>{page}));
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(owner.state, 4);
        EXPECT_TRUE(owner.of("Done").empty());
        ASSERT_EQ(owner.of("SetResult").size(), 1u);
        EXPECT_EQ(owner.solution->status_value, ZEFA::KBX::solCanceled);
        EXPECT_TRUE(alerts.calls.empty());
        EXPECT_TRUE(frame->btnPause->isHidden());
        EXPECT_TRUE(frame->btnPlay->isHidden());
        // The tick writes the closing words to the label, so it is called here instead of waiting
        // a second for the timer.
        frame->timerUpdateTimer();
        EXPECT_EQ(frame->labLine->toolTip(), "The run was cancelled.");
        delete frame;
        frame = new TFrameThr(page, &owner);
    }
}

// A paused thread reports nothing, so Stop has to wake it as well as end it; otherwise the wait
// below would run out.
TEST_F(FrameThrTest, StopOnAPausedLocalRunEndsItTerminatedWithoutDone) {
    Ptr<Solution> solution = smallSolution(Ptr<testsupport::StubPacker>(new EndlessPacker));
    Solution* given = solution.get();
    frame->Start(std::move(solution), nullptr);
    QThread::msleep(20);
    frame->btnPauseClick();
    EXPECT_EQ(owner.state, 2);
    frame->Stop();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(owner.state, 4);
    EXPECT_TRUE(owner.of("Done").empty());
    EXPECT_TRUE(owner.of("Cancelled").empty());
    // The objects come back, the solution marked cancelled.
    ASSERT_EQ(owner.of("SetResult").size(), 1u);
    EXPECT_EQ(owner.solution.get(), given);
    EXPECT_EQ(owner.solution->status_value, ZEFA::KBX::solCanceled);
    EXPECT_TRUE(alerts.calls.empty());
    // A later Stop or Play has no thread to reach.
    frame->Stop();
    frame->btnPlayClick();
}

TEST_F(FrameThrTest, TheQueueTextStandsForTheBarBelowOneInServerMode) {
    // Outside server mode a value of 0 is ordinary progress and the bar stays.
    frame->Progress(0, 0);
    EXPECT_TRUE(frame->labProgress->isHidden());
    main->setServerMode(true);
    for (int32_t value : {0, -2}) {
        // The swap of bar and text happens inside Progress, without waiting for the timer as the
        // bar's value does.
        frame->Progress(value, 0);
        EXPECT_FALSE(frame->labProgress->isHidden());
        EXPECT_TRUE(frame->pbarProgress->isHidden());
        EXPECT_EQ(frame->labProgress->Caption(), "task in queue of calculations ...");
    }
    frame->Progress(1, 0);
    EXPECT_TRUE(frame->labProgress->isHidden());
    EXPECT_FALSE(frame->pbarProgress->isHidden());
    // The language keeps the default, and a translation replaces it.
    TextContainer& online = main->languages.currentLanguage().others["online"];
    EXPECT_EQ(online["in_queue"].name, "task in queue of calculations ...");
    online["in_queue"].name = "in der Warteschlange";
    frame->Progress(0, 0);
    EXPECT_EQ(frame->labProgress->Caption(), "in der Warteschlange");

    // A report build in server mode runs here, and shows the queue text at 0 too.
    frame->Start(smallSolution(), Ptr<Report>(new Report));
    // The visible depth bar and the failed cast below both show a local run: a report is built
    // here even when solutions are calculated on the server.
    EXPECT_FALSE(frame->pbarDeep->isHidden());
    EXPECT_FALSE(dynamic_cast<TKBXRemouteThread*>(frame->thread));
    ASSERT_TRUE(waitForEnd());
    frame->Progress(0, 0);
    EXPECT_FALSE(frame->labProgress->isHidden());
}

// Done shows the logged error first and the remote failure second, then passes its text to the
// owner.
TEST_F(FrameThrTest, DoneShowsTheRunsAlertsInOrderAndPassesOn) {
    frame->LogText("bad <line>", 2);
    frame->SoapFailure(SoapError("busy", "Busy", "http://calc.example", "petrov", "soapclient", 7));
    frame->Done("A17");
    ASSERT_EQ(alerts.calls.size(), 2u);
    EXPECT_EQ(alerts.calls[0].key, "");
    // The log's text is escaped because an alert reads its text as markup, where <line> would
    // vanish as a tag.
    EXPECT_EQ(alerts.calls[0].text, "bad &lt;line&gt;\n");
    EXPECT_EQ(alerts.calls[0].buttons, alertOk);
    EXPECT_EQ(alerts.calls[1].key, "");
    EXPECT_EQ(alerts.calls[1].text, frame->remoteError.what());
    // Reporting an error leaves the status at 1000, which is above 999 and brings the extra alert
    // at the next Done.
    EXPECT_EQ(frame->Status(), 1000);
    EXPECT_EQ(owner.of("Done")[0].text, "A17");

    // A status above 999 adds "calc_error" first.
    frame->Done("");
    // The first Done left two alerts, so index 2 is the first one of the second call.
    EXPECT_EQ(alerts.calls[2].key, "calc_error");
    EXPECT_EQ(alerts.calls[2].text, "Incorrect result of calculation.");
}

TEST_F(FrameThrTest, AnErrorOfTheBuildIsShownAsItsTextWithoutTheLogsMarkup) {
    Ptr<Report> report(new Report);
    std::string nested;
    // 300 blocks pass the limit of 256 by 44. Each condition is true, so nothing but the limit can
    // leave a block out.
    for (int i = 0; i < 300; ++i)
        nested += "<%if:1=1%>";
    nested += "x";
    for (int i = 0; i < 300; ++i)
        nested += "<%fi%>";
    report->report = nested;
    frame->Start(smallSolution(), report);
    ASSERT_TRUE(waitForEnd());
    // One alert for all 44 blocks that are too deep, and the run still comes to its end.
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].text, "The report template nests if-blocks deeper than 256 levels; the deeper "
                                    "blocks are left out.\n");
}

TEST_F(FrameThrTest, ASecondRunShowsNoAlertOfTheFirst) {
    auto failing = Ptr<testsupport::StubPacker>(new testsupport::StubPacker);
    // Makes the packer throw, so the run ends with an error whose text reaches the alert.
    failing->fault = testsupport::StubPacker::Fault::standard;
    frame->Start(smallSolution(failing), nullptr);
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_NE(alerts.calls[0].text.find("packer broke"), std::string::npos);
    EXPECT_EQ(frame->Status(), 1000);

    // As a report page builds again: state 0, then Start.
    owner = RecordingProcess();
    // Start has to clear the error text and the status of 1000 from the first run, or this Done
    // would show them again.
    frame->Start(smallSolution(), nullptr);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(owner.state, 3);
    EXPECT_TRUE(frame->errorText.empty());
}

TEST_F(FrameThrTest, TheFrameDestroyedMidRunHearsNothingMore) {
    frame->Start(smallSolution(Ptr<testsupport::StubPacker>(new EndlessPacker)), nullptr);
    // Becomes null when the thread object is destroyed, so the test can watch the thread after the
    // frame that held it is gone.
    QPointer<TKBXThread> running(frame->thread);
    ASSERT_TRUE(waitUntil([&] { return frame->Status() > 0; }));
    delete frame;
    // TearDown deletes the frame too, so the pointer must not keep the old address.
    frame = nullptr;
    ASSERT_TRUE(waitUntil([&] { return running.isNull(); }));
    // The thread outlives the frame for a while, and nothing it still does may reach the owner.
    EXPECT_TRUE(owner.of("Done").empty());
    EXPECT_TRUE(owner.of("SetResult").empty());
}

TEST_F(FrameThrTest, TheLastLineShowsItsTextOrTheStepItBegins) {
    struct Case {
        const char* line;
        const char* shown;
    };
    // A line that begins a step shows its name attribute with the entities decoded, and an entry
    // shows its CDATA text. Text holding ]]> is split over two sections and joined again. A
    // section cut off before its end shows what is there, a plain line shows as it is, and an
    // ending tag or an empty line gives nothing.
    const Case cases[] = {
        {"\t\t<p name=\"Blocks &amp; &quot;rows&quot;\" p=\"0.500000\" prg=\"  12.50%\" >",
         "Blocks & \"rows\""},
        {"\t<l prg=\"  40.00%\" ><![CDATA[packed 12 boxes]]></l>", "packed 12 boxes"},
        {"<w prg=\"   1.00%\" ><![CDATA[a ]]]]><![CDATA[> b]]></w>", "a ]]> b"},
        {"<e><![CDATA[]]></e>", ""},
        {"\t<l prg=\"  40.00%\" ><![CDATA[a line cut sho", "a line cut sho"},
        {"Unhandled exception.", "Unhandled exception."},
        {"\t\t</p>", ""},
        {"</zefa_log>", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFrameThr::LineDisplayText(c.line), c.shown) << c.line;

    // A line that ends an element leaves the line before it shown.
    frame->resize(800, 300);
    frame->LogText("\t<p name=\"Combine\" p=\"1.000000\">", 0);
    // Its display text is empty, and an empty text does not replace the one before.
    frame->LogText("\t</p>", 0);
    frame->timerUpdateTimer();
    EXPECT_EQ(frame->labLine->text(), "Combine");
    // Both lines still go to the owner; only the label passes over the second.
    EXPECT_EQ(owner.of("LogText").size(), 2u);
}

// Where every newest line begins or ends the same step, the label shows the newest entry, which moves.
TEST_F(FrameThrTest, TheNewestEntryStandsBelowThePanelWhileTheSameStepRepeats) {
    frame->resize(800, 300);
    frame->Start(smallSolution(Ptr<testsupport::StubPacker>(new SteppingPacker)), nullptr);
    // Ticks the timer by hand, so each look at the label is fresh and the wait need not last for
    // the one-second interval.
    auto shown = [&] {
        frame->timerUpdateTimer();
        return fromQString(frame->labLine->text());
    };
    std::string first;
    // rfind with position 0 tests only the beginning of the text. The assignment inside keeps the
    // last text seen for the message.
    ASSERT_TRUE(waitUntil([&] { return (first = shown()).rfind("group ", 0) == 0; })) << first;
    std::string later;
    EXPECT_TRUE(waitUntil([&] {
        later = shown();
        // Being an entry is not enough: it has to differ from the first, or a label that stood
        // still would pass.
        return later != first && later.rfind("group ", 0) == 0;
    })) << later;
    frame->Stop();
    ASSERT_TRUE(waitForEnd());
}

TEST_F(FrameThrTest, TheRunsTimeGoesWhileItRunsAndStandsWhilePaused) {
    // The hours are not padded, and the milliseconds are cut off, not rounded: 999 still gives
    // 0:00:00, and 59999 on top of twelve hours gives 12:00:59.
    for (const auto& [ms, text] : std::initializer_list<std::pair<int64_t, const char*>>{
             {0, "0:00:00"}, {999, "0:00:00"}, {61000, "0:01:01"}, {3600000 * 12 + 59999, "12:00:59"}})
        EXPECT_EQ(TFrameThr::ElapsedText(ms), text) << ms;

    // Before a run there is no time to show, so the label is empty and not 0:00:00.
    frame->timerUpdateTimer();
    EXPECT_EQ(frame->labElapsed->text(), "");
    frame->Start(smallSolution(Ptr<testsupport::StubPacker>(new EndlessPacker)), nullptr);
    EXPECT_EQ(frame->labElapsed->text(), "0:00:00");
    // A full second is needed, as anything less is shown as 0:00:00.
    ASSERT_TRUE(waitUntil([&] { return frame->ElapsedMs() >= 1000; }));
    frame->timerUpdateTimer();
    EXPECT_NE(frame->labElapsed->text(), "0:00:00");
    frame->btnPauseClick();
    // Read after the pause, so the clock must already stand and give the same number 30 ms later.
    const int64_t atPause = frame->ElapsedMs();
    QThread::msleep(30);
    EXPECT_EQ(frame->ElapsedMs(), atPause);
    frame->btnPlayClick();
    // The time goes on from where it stood at the pause and does not begin again at zero.
    EXPECT_TRUE(waitUntil([&] { return frame->ElapsedMs() > atPause; }));
    frame->Stop();
    ASSERT_TRUE(waitForEnd());
    // The clock stops with the run as well, so the page keeps showing how long it took.
    const int64_t atEnd = frame->ElapsedMs();
    QThread::msleep(30);
    EXPECT_EQ(frame->ElapsedMs(), atEnd);
}

TEST_F(FrameThrTest, TheLanguageStepNamesTheSection) {
    // A reference into the language itself. The test writes only the character set, so the name
    // and the button's text were there from the set-up.
    TextContainer& section = main->languages.currentLanguage().forms["FrameThr"];
    EXPECT_EQ(section.name, FormatHint(29));
    EXPECT_FALSE(section.name.empty());
    section.charset = 204;
    frame->ApplyTexts(section);
    // The section's character set is handed on to the controls, the bars as well as the buttons.
    EXPECT_EQ(frame->btnPause->fontCharset, 204);
    EXPECT_EQ(frame->pbarDeep->fontCharset, 204);
    EXPECT_EQ(section["btnCancel"].name, "Cancel");
}

} // namespace

// Remote runs end to end: a progress frame in server mode drives the remote thread against the
// loopback service; what the service receives, what the frame and its owner see, and how the run ends.
#include "ui/soapclient/KBXRemouteThread.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Solution.h"
#include "engine/task/StorageText.h"
#include "support/TempDir.h"
#include "support/net/LoopbackFixtures.h"
#include "support/ui/GridFixtures.h"
#include "support/ui/RecordingAlerts.h"
#include "support/ui/RecordingProcess.h"
#include "support/ui/UiTest.h"
#include "ui/soapclient/RemouteSolutionPrm.h"
#include "ui/thr_frame/FrameThr.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <filesystem>
#include <mutex>

using namespace testsupport::net;
using testsupport::RecordingProcess;
using testsupport::waitUntil;
using ZEFA::Ptr;
using ZEFA::KBX::Solution;

namespace {

// A frame that records each status it is given and whether it then shows the queue text.
class WatchedFrame : public TFrameThr {
public:
    using TFrameThr::TFrameThr;
    int32_t Progress(int32_t value, int32_t run) override {
        int32_t answer = TFrameThr::Progress(value, run);
        seen.push_back({value, !labProgress->isHidden()});
        return answer;
    }
    std::vector<std::pair<int32_t, bool>> seen;
};

// The text of a result whose task has this name.
std::string remoteResultText(const std::string& taskName) {
    Ptr<Solution> s(new Solution);
    s->status_value = ZEFA::KBX::solReady;
    s->alg = nullptr;
    s->task->setName(taskName);
    return ZEFA::KBX::objectToXmlText(s.get(), "solution", "1.4");
}

class KBXRemouteThreadTest : public LoopbackSoapFixture {
protected:
    static void SetUpTestSuite() { ZEFA::initZEFA(); }
    void SetUp() override {
        LoopbackSoapFixture::SetUp();
        testsupport::clearProgramSettings();
        storeParameters();
        main = std::make_unique<testsupport::FakeMainForm>();
        main->setServerMode(true);
        setProgramAlerts(&alerts);
        frame = new WatchedFrame(nullptr, &owner);
    }
    void TearDown() override {
        delete frame;
        setProgramAlerts(nullptr);
        main.reset();
        LoopbackSoapFixture::TearDown();
    }
    void storeParameters() {
        WriteRemouteSolutionPrm(RemouteSolutionPrm("petrov", "pw", server.baseUrl() + "/soap"));
    }

    // The service: "newCalc" answers "A17", "getStatus" the statuses in turn (the last one repeated),
    // "getRes" the result, anything else an empty value.
    void serve(std::vector<std::string> statuses, std::string result = remoteResultText("remote result")) {
        auto next = std::make_shared<size_t>(0);
        auto mutex = std::make_shared<std::mutex>();
        server.setHandler([=](const SoapCall& c) {
            if (c.method == "newCalc")
                return SoapAnswer::value("A17");
            if (c.method == "getStatus") {
                std::lock_guard lock(*mutex);
                return SoapAnswer::value(statuses[std::min((*next)++, statuses.size() - 1)]);
            }
            if (c.method == "getRes")
                return SoapAnswer::value(result);
            return SoapAnswer::value("");
        });
    }
    // Starts the frame's remote run with the poll period (attached to `id` when one is given).
    void start(int32_t pollPeriod = 20, const std::string& id = std::string()) {
        // Created in state 3, so that nothing runs before the period is set.
        owner.state = 3;
        if (id.empty())
            frame->Start(Ptr<Solution>(new Solution), nullptr);
        else
            frame->StartRemote(id);
        auto* remote = dynamic_cast<TKBXRemouteThread*>(frame->thread);
        ASSERT_TRUE(remote);
        remote->setPollPeriod(pollPeriod);
        owner.state = 0;
        frame->btnPlayClick();
        ASSERT_EQ(owner.state, 1);
    }
    bool waitForEnd(int milliseconds = 10000) {
        return waitUntil([this] { return !frame->thread; }, milliseconds);
    }
    std::vector<std::string> methods() const {
        std::vector<std::string> names;
        for (const SoapCall& c : server.calls())
            names.push_back(c.method);
        return names;
    }

    std::unique_ptr<testsupport::FakeMainForm> main;
    testsupport::RecordingAlerts alerts;
    RecordingProcess owner;
    WatchedFrame* frame = nullptr;
};

TEST_F(KBXRemouteThreadTest, ARemoteRunSendsPollsAndFetchesTheResult) {
    main->userList.setText("anna");
    serve({"0", "0", "40", "100"});
    start();
    EXPECT_TRUE(frame->pbarDeep->isHidden());
    EXPECT_TRUE(frame->btnPlay->isHidden());
    EXPECT_TRUE(frame->btnPause->isHidden());
    EXPECT_FALSE(frame->labOnServer->isHidden());
    ASSERT_TRUE(waitForEnd());

    EXPECT_EQ(methods(), (std::vector<std::string>{"newCalc", "getStatus", "getStatus", "getStatus",
                                                   "getStatus", "getRes"}));
    EXPECT_EQ(server.calls()[0].value("user"), "petrov,anna");
    EXPECT_EQ(server.calls()[1].value("xmlFileOrUUID"), "A17");
    EXPECT_EQ(frame->seen, (std::vector<std::pair<int32_t, bool>>{{0, true}, {0, true}, {40, false}}));
    ASSERT_TRUE(owner.solution);
    EXPECT_EQ(owner.solution->task->name(), "remote result");
    EXPECT_FALSE(owner.report);
    EXPECT_EQ(owner.of("Done").size(), 1u);
    EXPECT_EQ(owner.of("Done")[0].text, "A17");
    EXPECT_EQ(owner.state, 3);
    EXPECT_TRUE(alerts.calls.empty());
}

// A result whose recommendations outrun the requests one result may make: the run ends with the result
// and one alert that says how many recommendations stayed empty.
TEST_F(KBXRemouteThreadTest, RecommendationsLeftUnfetchedAreCountedInAnAlert) {
    Ptr<Solution> s(new Solution);
    s->status_value = ZEFA::KBX::solReady;
    s->alg = nullptr;
    s->task->setName("remote result");
    s->recommendations = {Solution::Recom("1\tbox a\t2"), Solution::Recom("2\tbox b\t2")};
    serve({"100"}, ZEFA::KBX::objectToXmlText(s.get(), "solution", "1.4"));
    start();
    ASSERT_TRUE(waitForEnd(60000));

    EXPECT_EQ(methods().size(), 1002u); // newCalc, getStatus and 1,000 getRes
    ASSERT_TRUE(owner.solution);
    EXPECT_NE(frame->Status(), 1000);
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].text.rfind("The result fetched 1000 solutions; ", 0), 0u)
        << alerts.calls[0].text;
    EXPECT_NE(alerts.calls[0].text.find(" further recommendations stay empty."), std::string::npos)
        << alerts.calls[0].text;

    // A run whose result names none shows nothing.
    owner = RecordingProcess();
    alerts.calls.clear();
    serve({"100"});
    start();
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(owner.solution);
    EXPECT_TRUE(alerts.calls.empty());
}

TEST_F(KBXRemouteThreadTest, StatusesOutsideThePollingRangeEndTheRun) {
    struct Case {
        std::vector<std::string> statuses;
        bool result;
        size_t progressCalls;
        // The alert shown at the end, none when empty.
        std::string alert;
    };
    const Case cases[] = {
        {{"100"}, true, 0, ""},      // finished at once: no status reaches the frame
        {{"998"}, true, 0, ""},      // the last finished status
        {{"0", "-5"}, false, 1, ""}, // below -3: no result, no error
        // An empty reply (1600): no result and no error, but the user is told.
        {{"0", ""},
         false,
         1,
         "The service gave an empty status for the calculation: the run ends without a result.\n"},
        {{"-3"}, false, 0, ""}, // cancelled by the service
    };
    for (const Case& c : cases) {
        const std::string label = c.statuses.back();
        owner = RecordingProcess();
        frame->seen.clear();
        server.start();
        storeParameters();
        serve(c.statuses);
        start();
        ASSERT_TRUE(waitForEnd()) << label;
        EXPECT_EQ(frame->seen.size(), c.progressCalls) << label;
        EXPECT_EQ(static_cast<bool>(owner.solution), c.result) << label;
        EXPECT_EQ(methods().back(), c.result ? "getRes" : "getStatus") << label;
        EXPECT_EQ(owner.state, 3) << label;
        EXPECT_EQ(owner.of("Done").size(), 1u) << label;
        if (c.alert.empty()) {
            EXPECT_TRUE(alerts.calls.empty()) << label;
        } else {
            ASSERT_EQ(alerts.calls.size(), 1u) << label;
            EXPECT_EQ(alerts.calls[0].text, c.alert);
            // A warning, not a failure: the page is not closed as after a service error.
            EXPECT_NE(frame->Status(), 1000);
        }
        alerts.calls.clear();
    }
}

TEST_F(KBXRemouteThreadTest, AConfirmedCancelIsSentOnceAndTheRunEndsWithoutAResult) {
    main->pager.AddSheet(new TAdvOfficePage);
    auto* page = new TAdvOfficePage;
    main->pager.AddSheet(page);
    frame->setParent(page);
    serve({"0"});
    start();
    ASSERT_TRUE(waitUntil([&] { return frame->seen.size() >= 2; }));

    // No: the page is hidden and the run goes on.
    alerts.answers = {answerNo};
    frame->btnCancel->click();
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "cancel_remote");
    EXPECT_EQ(alerts.calls[0].text, "Cancel remote calculation on server?");
    EXPECT_EQ(alerts.calls[0].buttons, alertYesNo);
    EXPECT_FALSE(main->pager.isTabVisible(1));
    EXPECT_EQ(main->restoreItems.size(), 1u);
    EXPECT_EQ(owner.state, 1);
    const size_t seen = frame->seen.size();
    ASSERT_TRUE(waitUntil([&] { return frame->seen.size() > seen + 1; }));

    // Yes: the next exchange answers -3.
    alerts.answers = {answerYes};
    frame->btnCancel->click();
    EXPECT_EQ(frame->Status(), -3);
    EXPECT_EQ(frame->Progress(50, 0), -3);
    EXPECT_EQ(frame->Status(), -3);
    ASSERT_TRUE(waitForEnd());
    const std::vector<std::string> calls = methods();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "cancelCalc"), 1);
    EXPECT_EQ(calls.back(), "cancelCalc");
    EXPECT_EQ(server.calls().back().value("xmlFileOrUUID"), "A17");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "getRes"), 0);
    EXPECT_EQ(owner.of("SetResult").size(), 1u);
    EXPECT_FALSE(owner.solution);
    EXPECT_EQ(owner.state, 3);
    EXPECT_EQ(alerts.calls.size(), 2u);
    frame->setParent(nullptr);
}

TEST_F(KBXRemouteThreadTest, AttachingByIdentifierStartsWithTheStatus) {
    serve({"55", "100"});
    start(20, "B5");
    EXPECT_TRUE(frame->labOnServer->isHidden());
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(methods(), (std::vector<std::string>{"getStatus", "getStatus", "getRes"}));
    EXPECT_EQ(server.calls()[0].value("xmlFileOrUUID"), "B5");
    EXPECT_EQ(owner.of("Done")[0].text, "B5");
    EXPECT_TRUE(owner.solution);
}

TEST_F(KBXRemouteThreadTest, ServiceFailuresEndTheRunWithTheErrorsAlert) {
    {
        ScopedEnv stall("LUMTRA_STALL_TIMEOUT", "1");
        server.setHandler([](const SoapCall& c) {
            return c.method == "getStatus" ? SoapAnswer::hang() : SoapAnswer::value("A17");
        });
        QElapsedTimer clock;
        clock.start();
        start();
        ASSERT_TRUE(waitForEnd());
        EXPECT_LT(clock.elapsed(), 5000);
    }
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "");
    EXPECT_EQ(alerts.calls[0].text, frame->remoteError.what());
    EXPECT_EQ(frame->remoteError.code, "exception");
    EXPECT_EQ(frame->Status(), 1000);
    EXPECT_EQ(owner.state, 3);
    EXPECT_EQ(owner.of("Done").size(), 1u);

    // A calculation the service refuses: the solution sent is no result.
    owner = RecordingProcess();
    alerts.calls.clear();
    server.setHandler([](const SoapCall& c) {
        return c.method == "newCalc" ? SoapAnswer::fault("SOAP-ENV:Server", "no calculation")
                                     : SoapAnswer::value("100");
    });
    start();
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_NE(alerts.calls[0].text.find("no calculation"), std::string::npos) << alerts.calls[0].text;
    EXPECT_EQ(owner.of("SetResult").size(), 1u);
    EXPECT_FALSE(owner.solution);
    EXPECT_EQ(frame->Status(), 1000);

    // A calculation the service names by no identifier cannot be asked about: no status is asked for.
    owner = RecordingProcess();
    alerts.calls.clear();
    server.start();
    storeParameters();
    server.setHandler(
        [](const SoapCall& c) { return SoapAnswer::value(c.method == "newCalc" ? "" : "100"); });
    start();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(methods(), std::vector<std::string>{"newCalc"});
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(frame->remoteError.message, "The service named no identifier for the calculation.");
    EXPECT_EQ(frame->remoteError.line, 252);
    EXPECT_FALSE(owner.solution);
    EXPECT_EQ(frame->Status(), 1000);

    // A malformed result.
    owner = RecordingProcess();
    alerts.calls.clear();
    serve({"100"}, "<zefa object=\"solution\" version=\"1.4\">");
    start();
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(
        frame->remoteError.message.rfind("Unreadable result of calculation. \"getRes A17\": XMLError", 0), 0u)
        << frame->remoteError.message;
    EXPECT_FALSE(owner.solution);
    EXPECT_EQ(frame->Status(), 1000);

    // A server whose certificate is not trusted.
    owner = RecordingProcess();
    alerts.calls.clear();
    startTls(keys().selfSigned());
    ScopedEnv ca("CURL_CA_BUNDLE", keys().caFile());
    storeParameters();
    start(20, "A17");
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_NE(frame->remoteError.message.find("certificate"), std::string::npos)
        << frame->remoteError.message;
    EXPECT_FALSE(owner.solution);
    EXPECT_EQ(owner.state, 3);
}

TEST_F(KBXRemouteThreadTest, AStopDuringThePollSleepEndsTheRunAtOnceWithoutTellingTheService) {
    serve({"0"});
    start(1000);
    ASSERT_TRUE(waitUntil([&] { return !frame->seen.empty(); }));
    QThread::msleep(50);
    QElapsedTimer clock;
    clock.start();
    frame->Stop();
    ASSERT_TRUE(waitUntil([&] { return owner.state == 4; }, 2000));
    EXPECT_LT(clock.elapsed(), 100);
    EXPECT_TRUE(owner.of("Done").empty());
    EXPECT_EQ(methods(), (std::vector<std::string>{"newCalc", "getStatus"}));
    EXPECT_TRUE(alerts.calls.empty());
}

// A call under way is not held open until its time-out: a stop ends it at once without telling the
// service, and a confirmed cancel ends it at once and sends "cancelCalc".
TEST_F(KBXRemouteThreadTest, AStopOrACancelEndsTheCallUnderWayAtOnce) {
    auto page = std::make_unique<TAdvOfficePage>();
    frame->setParent(page.get());
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancel" : "stop");
        owner = RecordingProcess();
        alerts.calls.clear();
        const size_t before = server.calls().size();
        server.setHandler([](const SoapCall& c) {
            return c.method == "getStatus" ? SoapAnswer::hang() : SoapAnswer::value("A17");
        });
        start();
        ASSERT_TRUE(waitUntil([&] { return server.calls().size() == before + 2; }));
        QThread::msleep(100);
        QElapsedTimer clock;
        clock.start();
        if (cancel) {
            alerts.answers = {answerYes};
            frame->btnCancel->click();
        } else {
            frame->Stop();
        }
        ASSERT_TRUE(waitForEnd(5000));
        EXPECT_LT(clock.elapsed(), 1500);
        std::vector<std::string> calls = methods();
        calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(before));
        std::vector<std::string> expected = {"newCalc", "getStatus"};
        if (cancel)
            expected.push_back("cancelCalc");
        EXPECT_EQ(calls, expected);
        EXPECT_FALSE(owner.solution);
        EXPECT_EQ(alerts.calls.size(), cancel ? 1u : 0u); // the question alone, no error
    }
    frame->setParent(nullptr);
}

TEST_F(KBXRemouteThreadTest, TheServerLabelShowsTheParametersAsPlainText) {
    WriteRemouteSolutionPrm(RemouteSolutionPrm("<i>petrov</i>", "pw", "<b>x"));
    TextContainer& online = main->languages.currentLanguage().others["online"];
    online["on_server"].name = "%d %s";
    // A thread made in state 3 does not run.
    owner.state = 3;
    frame->Start(Ptr<Solution>(new Solution), nullptr);
    EXPECT_EQ(frame->labOnServer->Caption(), "calculation on server <b>x for user <i>petrov</i>");
    EXPECT_EQ(frame->labOnServer->textFormat(), Qt::PlainText);

    // A translation that takes the same arguments is used.
    delete frame;
    frame = new WatchedFrame(nullptr, &owner);
    online["on_server"].name = "Server %s, Benutzer %s";
    frame->Start(Ptr<Solution>(new Solution), nullptr);
    EXPECT_EQ(frame->labOnServer->Caption(), "Server <b>x, Benutzer <i>petrov</i>");
}

// A remote thread whose status exchange fails on the user-interface thread.
class FailingExchange : public TKBXRemouteThread {
public:
    FailingExchange(KBXCallback* callback, std::function<void()> failure)
        : TKBXRemouteThread(callback, "A17", ""), failure(std::move(failure)) {}
    void SyncProgress() override { failure(); }
    std::function<void()> failure;
};

TEST_F(KBXRemouteThreadTest, OtherFailuresBecomeErrorLinesAppendedToTheLog) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.file("log"));
    testsupport::TempDir::write(dir.file("log/Solution 1.log"), "earlier\n");
    serve({"0"});
    struct Case {
        std::function<void()> failure;
        const char* line;
    };
    const Case cases[] = {
        {[] { throw std::runtime_error("lost"); }, "lost"},
        {[] { throw 7; }, "Unhandled SOAP exception. "},
    };
    std::string expected = "earlier\n";
    for (const Case& c : cases) {
        RecordingProcess callback;
        FailingExchange thread(&callback, c.failure);
        thread.dataDir = dir.path();
        bool ended = false;
        thread.OnTerminate = [&](WorkerThread*) { ended = true; };
        thread.resume();
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        ASSERT_EQ(callback.of("LogText").size(), 1u);
        EXPECT_EQ(callback.of("LogText")[0].text, c.line);
        EXPECT_EQ(callback.of("LogText")[0].value, 2);
        EXPECT_EQ(callback.ops().back(), "SetResult");
        EXPECT_EQ(thread.state, 3);
        expected += std::string(c.line) + "\n";
        EXPECT_EQ(testsupport::TempDir::read(dir.file("log/Solution 1.log")), expected);
    }
}

} // namespace

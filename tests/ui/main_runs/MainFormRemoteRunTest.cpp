// Runs on the remote service as a user makes them: the connection typed into its dialog, a task with
// pallets, groups and orders sent by Run and by Run Add Pack, the pages of the service's results saved
// with the task and opened again, and the runs the service fails.
#include "support/PlanScenarios.h"
#include "support/net/LoopbackSoapServer.h"
#include "support/net/ScopedEnv.h"
#include "ui/main/MainFormFixture.h"

#include "engine/task/StorageText.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
#include "ui/soap_form/TSoapForm.h"
#include "ui/soapclient/RemouteSolutionPrm.h"
#include "ui/sol_frame/FrameSol.h"
#include "ui/thr_frame/FrameThr.h"

#include <QTest>
#include <QTimer>
#include <fstream>
#include <mutex>
#include <sstream>

namespace mainform {
namespace {

using testsupport::Ptr;
using testsupport::Solution;
using testsupport::net::LoopbackSoapServer;
using testsupport::net::SoapAnswer;
using testsupport::net::SoapCall;

constexpr const char* typedPassword = "Secret-Pw-4711";

std::string solutionText(const Solution& solution) {
    return ZEFA::KBX::objectToXmlText(const_cast<Solution*>(&solution), "solution", "1.4");
}

std::string wholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A reply cut off inside its envelope.
SoapAnswer damagedEnvelope() {
    testsupport::net::HttpResponse response;
    response.contentType = "text/xml";
    response.body = "<SOAP-ENV:Envelope><SOAP-ENV:Bo";
    return SoapAnswer::raw(response);
}

class MainFormRemoteRunTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        server.start();
    }
    void TearDown() override {
        server.stop();
        MainFormTest::TearDown();
    }

    // The window whose connection dialog the user fills by keys and closes by OK.
    TMainForm& withTypedConnection() {
        TMainForm& f = make();
        alerts.defaultAnswer = answerYes;
        f.showSoapForm = [this, &f] {
            TSoapForm dialog(f.languages);
            QTimer::singleShot(0, &dialog, [this, &dialog] {
                dialog.edtUser->clear();
                QTest::keyClicks(dialog.edtUser, "petrov");
                dialog.edtPass->clear();
                QTest::keyClicks(dialog.edtPass, typedPassword);
                dialog.edtURL->clear();
                QTest::keyClicks(dialog.edtURL, QString::fromStdString(server.baseUrl() + "/soap"));
                QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
            });
            return dialog.ShowModal();
        };
        return f;
    }
    // The task of the day opened from its file.
    void openDayTask(TMainForm& f) {
        const Ptr<ZEFA::KBX::Objective> day = testsupport::firstDayTask(nullptr, true);
        const std::string file = path("day.kbx");
        ASSERT_EQ(day->saveFile(file.c_str(), 0, nullptr, 1), 0);
        ASSERT_EQ(f.OpenFile(file, 0), 0);
    }
    // The frame of the page once its run has ended, or null when the page went.
    TFrameSol* endedFrame(TMainForm& f, int index) {
        QPointer<QWidget> page = f.pagerMain_->widget(index);
        TFrameSol* frame = f.SolFrameOfPage(page);
        if (!frame)
            return nullptr;
        EXPECT_TRUE(testsupport::waitUntil([&] { return !page || frame->State() == psFinished; }, 60000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return page ? frame : nullptr;
    }
    // Answers each newCalc with its own identifier and each getRes with the result given for it.
    void serveResults(std::vector<std::string> results) {
        server.setHandler([this, results](const SoapCall& call) {
            std::lock_guard<std::mutex> lock(sentMutex);
            if (call.method == "newCalc") {
                sent.push_back(call.value("xmlFileOrUUID"));
                return SoapAnswer::value("calc-" + std::to_string(sent.size()));
            }
            if (call.method == "getStatus")
                return SoapAnswer::value("100");
            if (call.method == "getRes") {
                const size_t n = std::stoul(call.value("xmlFileOrUUID").substr(5));
                return SoapAnswer::value(n <= results.size() ? results[n - 1] : std::string());
            }
            return SoapAnswer::value("");
        });
    }

    LoopbackSoapServer server;
    testsupport::net::ScopedEnv noProxy{"no_proxy", "127.0.0.1"};
    std::mutex sentMutex;
    std::vector<std::string> sent;
};

// The service's plan of the task and its Run Add Pack of two more pieces: each page holds the plan of
// its reply, saved with the task and opened again unchanged; what the user typed went to the service,
// and the password reached no file in the clear.
TEST_F(MainFormRemoteRunTest, ThePagesOfTheServicesResultsHoldTheirPlansThroughSaveAndOpen) {
    const Ptr<ZEFA::KBX::Objective> day = testsupport::firstDayTask(nullptr, true);
    const Ptr<Solution> plan = testsupport::newPlan(*day);
    plan->task->setName("Day plan");
    testsupport::runPlan(*plan);
    const Ptr<ZEFA::KBX::Objective> more = testsupport::firstDayTask(nullptr, true);
    more->items()->front()->setQuantity(2);
    const Ptr<Solution> added = testsupport::newAddPack(plan, *more);
    // Stored values are read without their outer blanks.
    added->options = "-a";
    testsupport::runPlan(*added);
    const std::vector<std::string> replies = {solutionText(*plan), solutionText(*added)};
    ASSERT_FALSE(plan->empty());
    serveResults(replies);

    TMainForm& f = withTypedConnection();
    openDayTask(f);
    f.show();
    f.edtSolName->clear();
    QTest::keyClicks(f.edtSolName, "Day plan");
    f.actServer()->trigger();
    f.actRun->trigger();
    ASSERT_EQ(f.pagerMain_->count(), 2);
    TFrameSol* first = endedFrame(f, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->solution);
    EXPECT_EQ(solutionText(*first->solution), replies[0]);
    EXPECT_EQ(first->resultKey, "calc-1");
    EXPECT_EQ(f.pagerMain_->tabText(1), "Day plan 1");

    f.pagerMain_->setCurrentIndex(1);
    f.actRunAddPackUpdate();
    ASSERT_TRUE(f.actRunAddPack->isEnabled());
    f.actRunAddPack->trigger();
    ASSERT_EQ(f.pagerMain_->count(), 3);
    TFrameSol* second = endedFrame(f, 2);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->solution);
    EXPECT_EQ(solutionText(*second->solution), replies[1]);

    {
        std::lock_guard<std::mutex> lock(sentMutex);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_NE(sent[0].find("Day plan"), std::string::npos);
        EXPECT_NE(sent[1].find("-a"), std::string::npos);
    }
    for (const SoapCall& call : server.calls())
        EXPECT_EQ(call.value("password"), typedPassword) << call.method;

    const std::string saved = path("saved.kbx");
    dialogAnswers = {saved};
    f.actSaveAs->trigger();
    ASSERT_TRUE(std::filesystem::exists(saved));
    TMainForm& g = reopen();
    alerts.defaultAnswer = answerYes;
    ASSERT_EQ(g.OpenFile(saved, 0), 0);
    ASSERT_EQ(g.pagerMain_->count(), 3);
    for (int index : {1, 2}) {
        TFrameSol* frame = g.SolFrameOfPage(g.pagerMain_->widget(index));
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->solution);
        EXPECT_EQ(solutionText(*frame->solution), replies[index - 1]) << index;
    }

    g.close();
    form.reset();
    std::vector<std::filesystem::path> files;
    for (const char* root : {std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_DATA_HOME")})
        if (root && std::filesystem::is_directory(root))
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
                files.push_back(entry.path());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path().toStdString()))
        files.push_back(entry.path());
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& file : files)
        if (std::filesystem::is_regular_file(file)) {
            EXPECT_EQ(wholeFile(file).find(typedPassword), std::string::npos) << file;
        }
}

// A run the service fails is said and leaves no page: a wrong password, a damaged reply, an error of
// the service, no answer in time; one that answers late still brings its result. While the service
// keeps silent the window goes on answering the user.
TEST_F(MainFormRemoteRunTest, FailedRemoteRunsAreSaidAndLeaveNoPage) {
    testsupport::net::ScopedEnv stall("LUMTRA_STALL_TIMEOUT", "2");
    const Ptr<ZEFA::KBX::Objective> day = testsupport::firstDayTask(nullptr, true);
    const Ptr<Solution> plan = testsupport::newPlan(*day);
    testsupport::runPlan(*plan);
    const std::string sound = solutionText(*plan);
    struct Case {
        const char* what;
        std::string method; // the call answered as below; the others answer soundly
        SoapAnswer answer;
        std::string said; // in the alert; empty for a sound result
    };
    const Case cases[] = {
        {"wrong password", "newCalc", SoapAnswer::value("<error id='auth'>Wrong password</error>"),
         "Wrong password"},
        {"a fault", "getStatus", SoapAnswer::fault("SOAP-ENV:Server", "database down"), "database down"},
        {"a damaged result", "getRes", SoapAnswer::value(sound.substr(0, sound.size() / 2)),
         "Unreadable result"},
        {"a damaged envelope", "getRes", damagedEnvelope(), "not XML"},
        {"no answer", "getRes", SoapAnswer::hang(), "too slow"},
        {"a late answer", "getRes", SoapAnswer::value(sound).delayed(std::chrono::milliseconds(1500)), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setHandler([&](const SoapCall& call) {
            if (call.method == c.method)
                return c.answer;
            if (call.method == "newCalc")
                return SoapAnswer::value("calc-1");
            if (call.method == "getStatus")
                return SoapAnswer::value("100");
            return SoapAnswer::value(sound);
        });
        WriteRemouteSolutionPrm(RemouteSolutionPrm("petrov", "pw", server.baseUrl() + "/soap"));
        TMainForm& f = make();
        alerts.defaultAnswer = answerYes;
        openDayTask(f);
        f.show();
        alerts.calls.clear();
        f.actServer()->trigger();
        f.actRun->trigger();
        ASSERT_EQ(f.pagerMain_->count(), 2);
        // The user turns to the task tab and types while the service is asked.
        f.pagerMain_->setCurrentWidget(f.pageTask);
        f.edtSolName->clear();
        QTest::keyClicks(f.edtSolName, "typed meanwhile");
        EXPECT_EQ(f.edtSolName->text(), "typed meanwhile");
        TFrameSol* frame = endedFrame(f, 1);
        if (c.said.empty()) {
            ASSERT_NE(frame, nullptr);
            ASSERT_TRUE(frame->solution);
            EXPECT_EQ(solutionText(*frame->solution), sound);
            continue;
        }
        EXPECT_EQ(frame, nullptr);
        EXPECT_EQ(f.pagerMain_->count(), 1);
        EXPECT_EQ(f.edtSolName->text(), "typed meanwhile");
        ASSERT_FALSE(alerts.calls.empty());
        EXPECT_NE(alerts.calls.back().text.find(c.said), std::string::npos) << alerts.calls.back().text;
    }
}

// The user cancels while the service is still calculating: the service is told once, nothing is
// fetched, and the page goes.
TEST_F(MainFormRemoteRunTest, ACancelWhileWaitingTellsTheServiceOnceAndClosesThePage) {
    server.setHandler([](const SoapCall& call) {
        if (call.method == "newCalc")
            return SoapAnswer::value("calc-1");
        if (call.method == "getStatus")
            return SoapAnswer::value("20");
        return SoapAnswer::value("");
    });
    WriteRemouteSolutionPrm(RemouteSolutionPrm("petrov", "pw", server.baseUrl() + "/soap"));
    TMainForm& f = make();
    alerts.defaultAnswer = answerYes;
    openDayTask(f);
    f.show();
    f.actServer()->trigger();
    f.actRun->trigger();
    ASSERT_EQ(f.pagerMain_->count(), 2);
    QPointer<QWidget> page = f.pagerMain_->widget(1);
    TFrameSol* frame = f.SolFrameOfPage(page);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (const SoapCall& call : server.calls())
            if (call.method == "getStatus")
                return true;
        return false;
    }));
    alerts.calls.clear();
    QTest::mouseClick(frame->frameThr->btnCancel, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page || frame->State() == psFinished; }, 30000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(page && page->isVisible());
    int cancels = 0;
    for (const SoapCall& call : server.calls()) {
        cancels += call.method == "cancelCalc";
        EXPECT_NE(call.method, "getRes");
    }
    EXPECT_EQ(cancels, 1);
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_EQ(alerts.calls[0].key, "cancel_remote");
}

} // namespace
} // namespace mainform

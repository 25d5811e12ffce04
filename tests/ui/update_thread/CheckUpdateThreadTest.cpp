// The update check against the loopback server: what it reads, what it shows, and how it ends.
#include "ui/update_thread/CheckUpdateThread.h"
#include "support/net/LoopbackFixtures.h"
#include "support/ui/OneLanguage.h"
#include "support/ui/RecordingAlerts.h"
#include "support/ui/UiTest.h"
#include "ui/alert_form/TAlertForm.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using testsupport::waitUntil;
using testsupport::net::HttpRequest;
using testsupport::net::HttpResponse;

namespace {

class CheckUpdateThreadTest : public testsupport::net::LoopbackHttpFixture {
protected:
    void SetUp() override {
        testsupport::net::LoopbackHttpFixture::SetUp();
        testsupport::clearProgramSettings();
        testsupport::useOneLanguage(languages);
        form = std::make_unique<TAlertForm>(languages); // its own check finds no address
    }
    void TearDown() override {
        form.reset();
        testsupport::net::LoopbackHttpFixture::TearDown();
    }

    // The server answers the version file with this response, anything else with 404.
    void serve(HttpResponse version) {
        server.setHandler([version](const HttpRequest& r) {
            return r.path() == "/upd/version.h" ? version : HttpResponse::text(404, "no");
        });
    }
    std::string updateUrl() const { return server.baseUrl() + "/upd"; }
    static void setUpdate(const char* name, const std::string& value) {
        QSettings().setValue(QString("Update/") + name, QString::fromStdString(value));
    }

    // A checker that reports to `alerts`, run to its end with its hand-over delivered.
    std::unique_ptr<CheckUpdateThread> runChecker() {
        auto checker = std::make_unique<CheckUpdateThread>(languages, *form, true);
        checker->alerts = &alerts;
        checker->Start();
        EXPECT_TRUE(waitUntil([&] { return checker->Finished(); }));
        QApplication::processEvents();
        return checker;
    }

    std::string newUpdate() { return languages.currentLanguage().others["alert"]["new-update"].name; }

    LangMulti languages;
    std::unique_ptr<TAlertForm> form;
    testsupport::RecordingAlerts alerts;
};

TEST_F(CheckUpdateThreadTest, VersionFilesAsTheyRead) {
    std::string big = "#define KBX_BUILD 2000 " + std::string(70 * 1024, 'x');
    struct Case {
        const char* name;
        HttpResponse answer;
        int offered; // 0: no alert
    } cases[] = {
        {"next line's define", HttpResponse::text(200, "#define KBX_BUILD 2000\n#define X 1"), 2000},
        {"one above", HttpResponse::text(200, "// v\n#define KBX_BUILD 111 \n"), 111},
        {"own build", HttpResponse::text(200, "#define KBX_BUILD 110 "), 0},
        {"older", HttpResponse::text(200, "#define KBX_BUILD 42 "), 0},
        {"no blank after the number", HttpResponse::text(200, "#define KBX_BUILD 2000"), 0},
        {"no marker", HttpResponse::text(200, "#define OTHER_BUILD 2000 "), 0},
        {"not found", HttpResponse::text(404, "#define KBX_BUILD 2000 "), 0},
        {"over 64 KB", HttpResponse::text(200, big), 0},
        {"server error", HttpResponse::text(500, "#define KBX_BUILD 2000 "), 0},
    };
    setUpdate("Url", updateUrl());
    for (const Case& c : cases) {
        alerts.calls.clear();
        serve(c.answer);
        std::unique_ptr<CheckUpdateThread> checker = runChecker();
        if (c.offered == 0) {
            EXPECT_TRUE(alerts.calls.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(alerts.calls.size(), 1u) << c.name;
        const auto& call = alerts.calls[0];
        EXPECT_EQ(call.key, "new_update");
        EXPECT_EQ(call.buttons, alertOk);
        std::string installer = updateUrl() + "/setup-zent";
        EXPECT_NE(call.text.find("<a href=\"" + installer + "\">" + installer + "</a>"), std::string::npos)
            << call.text;
        char builds[64];
        std::snprintf(builds, sizeof builds, "Current build: 0110<br/>Update  build: %04d", c.offered);
        EXPECT_NE(call.text.find(builds), std::string::npos) << c.name << ": " << call.text;
        EXPECT_EQ(checker->message, call.text);
    }
}

TEST_F(CheckUpdateThreadTest, RedirectsAreFollowedThreeTimesAtMost) {
    setUpdate("Url", updateUrl());
    auto redirectTo = [](std::string target) {
        HttpResponse r = HttpResponse::text(302, "");
        r.headers = {{"Location", target}};
        return r;
    };
    struct Case {
        int hops;
        bool shown;
    } cases[] = {{1, true}, {3, true}, {4, false}};
    for (const Case& c : cases) {
        alerts.calls.clear();
        server.setHandler([&, c](const HttpRequest& r) {
            if (r.path() == "/upd/version.h")
                return redirectTo("/hop1");
            int hop = std::atoi(r.path().c_str() + 4);
            if (r.path().rfind("/hop", 0) == 0 && hop < c.hops)
                return redirectTo("/hop" + std::to_string(hop + 1));
            return HttpResponse::text(200, "#define KBX_BUILD 2000 ");
        });
        runChecker();
        EXPECT_EQ(alerts.calls.size(), c.shown ? 1u : 0u) << c.hops << " hops";
    }
}

TEST_F(CheckUpdateThreadTest, TemplatesOfTheLanguage) {
    setUpdate("Url", updateUrl());
    serve(HttpResponse::text(200, "#define KBX_BUILD 2000 "));
    std::string builtIn = CheckUpdateThread::builtInTemplate(updateUrl());
    // "Новая версия" in windows-1251.
    const std::string cyrillic = "\xCD\xEE\xE2\xE0\xFF \xE2\xE5\xF0\xF1\xE8\xFF %s/%s: %04d &rarr; %04d";
    struct Case {
        const char* name;
        std::string pattern;
        std::string message;
        std::string storedAfter;
    } cases[] = {
        {"empty takes the built-in", "", "", builtIn},
        {"four strings fall back", "%s %s %s %s", "", "%s %s %s %s"},
        {"too few fall back", "%s only", "", "%s only"},
        {"cyrillic with the right placeholders", cyrillic,
         "\xCD\xEE\xE2\xE0\xFF \xE2\xE5\xF0\xF1\xE8\xFF zent/zent: 0110 &rarr; 2000", cyrillic},
    };
    char formatted[1024];
    std::snprintf(formatted, sizeof formatted, builtIn.c_str(), "zent", "zent", 110, 2000);
    for (Case& c : cases) {
        alerts.calls.clear();
        languages.currentLanguage().others["alert"]["new-update"].name = c.pattern;
        runChecker();
        ASSERT_EQ(alerts.calls.size(), 1u) << c.name;
        EXPECT_EQ(alerts.calls[0].text, c.message.empty() ? std::string(formatted) : c.message) << c.name;
        EXPECT_EQ(newUpdate(), c.storedAfter) << c.name;
    }
}

TEST_F(CheckUpdateThreadTest, StoredAnswerKeepsTheAlertAway) {
    setUpdate("Url", updateUrl());
    serve(HttpResponse::text(200, "#define KBX_BUILD 2000 "));
    QSettings().setValue("Alerts/new_update/IsShow", 1);
    QSettings().setValue("Alerts/new_update/Value", 1);
    int shows = 0;
    QObject::connect(form.get(), &QDialog::finished, [&] { ++shows; });
    auto checker = std::make_unique<CheckUpdateThread>(languages, *form, true);
    checker->Start();
    ASSERT_TRUE(waitUntil([&] { return checker->Finished(); }));
    ASSERT_TRUE(waitUntil([&] { return !checker->message.empty(); }));
    QApplication::processEvents();
    EXPECT_EQ(shows, 0);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->HTMLLabelMsg->HTMLText(), std::vector<std::string>{checker->message});
}

TEST_F(CheckUpdateThreadTest, CertificatesAreVerified) {
    startTls(keys().leaf());
    setUpdate("Url", updateUrl());
    serve(HttpResponse::text(200, "#define KBX_BUILD 2000 "));
    runChecker();
    EXPECT_TRUE(alerts.calls.empty());
    // The server counts the refused handshake on its own thread.
    EXPECT_TRUE(waitUntil([&] { return server.handshakeFailures() >= 1u; }, 5000));

    setUpdate("CaFile", keys().caFile());
    runChecker();
    ASSERT_EQ(alerts.calls.size(), 1u);
    EXPECT_NE(alerts.calls[0].text.find("https://127.0.0.1:"), std::string::npos);
}

TEST_F(CheckUpdateThreadTest, NoAddressOrAnotherSchemeAsksNothing) {
    for (std::string url : {std::string(), "ftp://127.0.0.1:" + std::to_string(server.port()) + "/upd",
                            std::string("file:///etc"), "127.0.0.1:" + std::to_string(server.port())}) {
        setUpdate("Url", url);
        runChecker();
        EXPECT_TRUE(alerts.calls.empty()) << url;
    }
    EXPECT_EQ(server.connections(), 0u);
}

TEST_F(CheckUpdateThreadTest, DestroyingDuringAFetchThatNeverEndsReturnsAndShowsNothing) {
    setUpdate("Url", updateUrl());
    serve(HttpResponse::hang());
    auto checker = std::make_unique<CheckUpdateThread>(languages, *form, true);
    checker->alerts = &alerts;
    checker->Start();
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(10)));
    QElapsedTimer timer;
    timer.start();
    checker.reset();
    EXPECT_LT(timer.elapsed(), 5000); // far below the fetch's own 30 s limit: cancelled, not timed out
    QApplication::processEvents();
    EXPECT_TRUE(alerts.calls.empty());
}

TEST_F(CheckUpdateThreadTest, HandOverIsDroppedWithTheForm) {
    setUpdate("Url", updateUrl());
    serve(HttpResponse::text(200, "#define KBX_BUILD 2000 "));
    auto own = std::make_unique<TAlertForm>(languages); // its own check finds the newer build
    // Waits without handling events, so the queued hand-over is still undelivered.
    QElapsedTimer waited;
    waited.start();
    while (!own->updateThread->Finished() && waited.elapsed() < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(own->updateThread->Finished());
    EXPECT_EQ(server.requests().size(), 1u);
    own.reset(); // before the hand-over is delivered
    QApplication::processEvents();
    EXPECT_EQ(languages.currentLanguage().others["alert"].count("new-update"), 0u);
}

TEST_F(CheckUpdateThreadTest, HandOverWaitsForTheMessageOnScreen) {
    setUpdate("Url", updateUrl());
    serve(HttpResponse::text(200, "#define KBX_BUILD 2000 "));
    std::vector<std::string> shown;
    std::unique_ptr<CheckUpdateThread> checker;
    auto labelText = [&] { return form->HTMLLabelMsg->HTMLText().front(); };
    QTimer answerUpdate;
    QTimer::singleShot(0, form.get(), [&] {
        shown.push_back(labelText());
        checker = std::make_unique<CheckUpdateThread>(languages, *form, true);
        checker->Start();
        EXPECT_TRUE(waitUntil([&] { return checker->Finished(); }));
        waitUntil([] { return false; }, 100); // the hand-over arrives while the message is on screen
        EXPECT_EQ(labelText(), "first");
        QObject::connect(&answerUpdate, &QTimer::timeout, [&] {
            if (form->isVisible() && labelText().find("2000") != std::string::npos) {
                shown.push_back(labelText());
                form->ButtonOk->click();
            }
        });
        answerUpdate.start(10);
        form->ButtonOk->click();
    });
    EXPECT_EQ(form->Execute("", "first", alertOk), answerOk);
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 2; }));
    answerUpdate.stop();
    EXPECT_EQ(shown[0], "first");
    EXPECT_NE(shown[1].find("Update  build: 2000"), std::string::npos);
    EXPECT_EQ(QSettings().value("Alerts/new_update/Value").toInt(), 1);
}

TEST(CheckUpdateThreadBuild, BuildNumberReadLikeAtol) {
    struct Case {
        const char* data;
        int32_t build;
    } cases[] = {
        {"2000\n#define", 2000}, {"  \t111", 111}, {"12ab", 12}, {"abc", 0}, {"", 0}, {"-5", -5}, {"+7", 7},
        {"99999999999", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CheckUpdateThread::buildOf(c.data), c.build) << c.data;
}

} // namespace

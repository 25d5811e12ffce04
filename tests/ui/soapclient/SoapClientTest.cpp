// The client of the remote service end to end: parameters from the settings, the calls the loopback
// service receives, the replies and every failure as a SoapError.
#include "ui/soapclient/SoapClient.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Solution.h"
#include "engine/task/StorageText.h"
#include "engine/task/TaskSimple.h"
#include "engine/task/XMLAdapterKBX.h"
#include "support/CyrillicText.h"
#include "support/FixedClock.h"
#include "support/RecordingLogger.h"
#include "support/TempDir.h"
#include "support/net/LoopbackFixtures.h"
#include "support/ui/UiTest.h"
#include "ui/soapclient/RemouteSolutionPrm.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

using namespace testsupport::net;
using ZEFA::Ptr;
using ZEFA::KBX::Solution;
using ZEFA::KBX::TaskSimple;

namespace {

const char* const soapFault = "SOAP-ENV:Server";

class SoapClientTest : public LoopbackSoapFixture {
protected:
    static void SetUpTestSuite() { ZEFA::initZEFA(); }
    void SetUp() override {
        LoopbackSoapFixture::SetUp();
        testsupport::clearProgramSettings();
        storeParameters("petrov", "pw-4711", server.baseUrl() + "/soap");
    }

    static void storeParameters(const std::string& login, const std::string& password,
                                const std::string& url) {
        WriteRemouteSolutionPrm(RemouteSolutionPrm(login, password, url));
    }
    // Answers each method by a table; other methods get an empty value.
    void answerByMethod(std::map<std::string, SoapAnswer> answers) {
        server.setHandler([answers](const SoapCall& c) {
            auto it = answers.find(c.method);
            return it != answers.end() ? it->second : SoapAnswer::value("");
        });
    }
    std::vector<std::string> sent(const std::string& parameter) const {
        std::vector<std::string> values;
        for (const SoapCall& c : server.calls())
            values.push_back(c.value(parameter));
        return values;
    }
};

// The SoapError the call raises; a test failure when it raises none.
SoapError errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const SoapError& e) {
        return e;
    }
    ADD_FAILURE() << "no SoapError";
    return SoapError();
}

// The storage text of a result whose recommendations are the given item names (without algorithm and
// task, to keep it short).
std::string resultText(const std::vector<std::string>& recommended) {
    Ptr<Solution> s(new Solution);
    s->status_value = ZEFA::KBX::solReady;
    s->alg = nullptr;
    s->task = nullptr;
    int n = 0;
    for (const std::string& name : recommended)
        s->recommendations.push_back(Solution::Recom(std::to_string(++n) + "\t" + name + "\t2"));
    return ZEFA::KBX::objectToXmlText(s.get(), "solution", "1.4");
}

// Every service operation of the client, with the lines of its reply check and its caught exception.
struct Operation {
    const char* name;
    const char* method;
    std::function<void(SoapClient&)> call;
    int checkLine;
    int exceptionLine;
    bool retried;
};

const std::vector<Operation>& operations() {
    static const std::vector<Operation> all = {
        {"newCalc", "newCalc", [](SoapClient& c) { c.newCalc(Ptr<Solution>(new Solution)); }, 252, 259,
         false},
        {"getStatus", "getStatus", [](SoapClient& c) { c.getStatus("A17"); }, 186, 199, true},
        {"cancelCalc", "cancelCalc", [](SoapClient& c) { c.cancelCalc("A17"); }, 209, 213, false},
        {"getRes", "getRes", [](SoapClient& c) { c.getRes("A17"); }, 141, 163, true},
        {"getOrders", "getOrders", [](SoapClient& c) { c.getOrders(""); }, 268, 272, true},
        {"getOrdersFromAdmin", "getOrders", [](SoapClient& c) { c.getOrdersFromAdmin(""); }, 281, 285, true},
        {"getVehicles", "getVehicles", [](SoapClient& c) { c.getVehicles("com0-10"); }, 294, 298, true},
    };
    return all;
}

TEST_F(SoapClientTest, TheStoredAddressBecomesTheEndpoint) {
    struct Case {
        const char* stored;
        const char* endpoint;
    };
    const Case cases[] = {
        {"https://www.quobel.example", "https://soap.quobel.example/soap/server.php"},
        {"https://quobel.example/any/path", "https://soap.quobel.example/soap/server.php"},
        {"https://WWW.quobel.example", "https://WWW.quobel.example/server.php"},
        {"https://calc.example.org/soap/server.php", "https://calc.example.org/soap/server.php/server.php"},
        {"", "/server.php"},
    };
    for (const Case& c : cases) {
        storeParameters("petrov", "pw", c.stored);
        SoapClient client("anna");
        EXPECT_EQ(client.server_url, c.endpoint) << c.stored;
        EXPECT_EQ(client.login, "petrov");
        EXPECT_EQ(client.password, "pw");
        EXPECT_EQ(client.userList, "anna");
    }
    // An empty address names no server: the call fails as a SoapError.
    SoapClient client("");
    SoapError error = errorOf([&] { client.cancelCalc("A17"); });
    EXPECT_EQ(error.code, "exception");
    EXPECT_EQ(error.server, "/server.php");
}

TEST_F(SoapClientTest, TheClearPasswordTravelsWhileTheSettingsHoldNoneOfIt) {
    const std::string password = "Zq8-" + testsupport::cyrCp1251 + "-unique";
    storeParameters("petrov", password, server.baseUrl() + "/soap");
    const std::string settings = testsupport::TempDir::read(testsupport::programSettingsFile());
    EXPECT_EQ(settings.find("Zq8-"), std::string::npos);
    EXPECT_EQ(settings.find(testsupport::cyrUtf8), std::string::npos);
    EXPECT_EQ(settings.find(testsupport::cyrCp1251), std::string::npos);

    SoapClient client("");
    client.cancelCalc("A17");
    ASSERT_EQ(server.calls().size(), 1u);
    EXPECT_EQ(server.calls()[0].value("password"), "Zq8-" + testsupport::cyrUtf8 + "-unique");
}

TEST_F(SoapClientTest, ErrorRepliesAreRecognised) {
    struct Case {
        std::string reply;
        bool error;
        std::string code;
        std::string message;
    };
    const Case cases[] = {
        {"<error>user_pass</error>", true, "user_pass", "<error>user_pass</error>"},
        {"<error>no end", true, "error", "<error>no end"},
        {"<error id='user_pass'>Wrong password</error>", true, "user_pass", "Wrong password"},
        {"<error class='x'>Busy</error>", true, "error", "Busy"},
        {"<error id='user_pass'>no end", true, "error", "<error id='user_pass'>no end"},
        {"<errors>1</errors>", true, "error", "<errors>1</errors>"},
        {"<error id='open>text</error>", true, "error", "text"},
        {" <error>x</error>", false, "", ""},
        {"<?xml version=\"1.0\"?><error>x</error>", false, "", ""},
        {"42", false, "", ""},
        {"", false, "", ""},
    };
    SoapClient client("");
    for (const Case& c : cases) {
        if (!c.error) {
            EXPECT_NO_THROW(client.checkReply(c.reply, "soapclient", 186)) << c.reply;
            continue;
        }
        SoapError e = errorOf([&] { client.checkReply(c.reply, "soapclient", 186); });
        EXPECT_EQ(e.code, c.code) << c.reply;
        EXPECT_EQ(e.message, c.message) << c.reply;
        EXPECT_EQ(e.server, server.baseUrl() + "/soap") << c.reply;
        EXPECT_EQ(e.user, "petrov");
        EXPECT_EQ(e.file, "soapclient");
        EXPECT_EQ(e.line, 186);
    }
}

TEST_F(SoapClientTest, FailedCallsBecomeSoapErrorsAndReadsAreTriedTwice) {
    server.setHandler([](const SoapCall&) { return SoapAnswer::fault(soapFault, "boom"); });
    for (const Operation& op : operations()) {
        server.start();
        storeParameters("petrov", "pw", server.baseUrl() + "/soap");
        SoapClient client("");
        SoapError e = errorOf([&] { op.call(client); });
        EXPECT_EQ(e.code, "exception") << op.name;
        EXPECT_EQ(e.message, std::string(soapFault) + ": boom") << op.name;
        EXPECT_EQ(e.line, op.exceptionLine) << op.name;
        EXPECT_EQ(e.user, "petrov") << op.name;
        EXPECT_EQ(server.calls().size(), op.retried ? 2u : 1u) << op.name;
        for (const SoapCall& c : server.calls())
            EXPECT_EQ(c.method, op.method) << op.name;
        // The client stays usable and the error reply of its method raises with the check's line.
        server.setHandler([](const SoapCall&) { return SoapAnswer::value("<error id='busy'>Busy</error>"); });
        SoapError check = errorOf([&] { op.call(client); });
        EXPECT_EQ(check.code, "busy") << op.name;
        EXPECT_EQ(check.line, op.checkLine) << op.name;
        server.setHandler([](const SoapCall&) { return SoapAnswer::fault(soapFault, "boom"); });
    }
    // A read whose first attempt fails and whose second succeeds reports nothing.
    int attempts = 0;
    server.setHandler([&attempts](const SoapCall&) {
        return ++attempts == 1 ? SoapAnswer::fault(soapFault, "once") : SoapAnswer::value("42");
    });
    SoapClient client("");
    EXPECT_EQ(client.getStatus("A17"), 42);
    EXPECT_EQ(attempts, 2);
}

TEST_F(SoapClientTest, StatusRepliesAreReadAsNumbers) {
    struct Case {
        const char* reply;
        int32_t status;
    };
    const Case cases[] = {{"42", 42},   {"-2", -2}, {"0", 0},
                          {"998", 998}, {"", 1600}, {"abc", 0},
                          {" 7x", 7},   {"+5", 5},  {"-99999999999", INT32_MIN}};
    SoapClient client("");
    for (const Case& c : cases) {
        std::string reply = c.reply;
        server.setHandler([reply](const SoapCall&) { return SoapAnswer::value(reply); });
        EXPECT_EQ(client.getStatus("A17"), c.status) << c.reply;
    }
    struct Failure {
        const char* reply;
        const char* message;
    };
    const Failure failures[] = {{"999", "srv0999"}, {"1203", "srv1203"}, {"99999999999", "srv2147483647"}};
    for (const Failure& f : failures) {
        std::string reply = f.reply;
        server.setHandler([reply](const SoapCall&) { return SoapAnswer::value(reply); });
        SoapError e = errorOf([&] { client.getStatus("A17"); });
        EXPECT_EQ(e.code, "status") << f.reply;
        EXPECT_EQ(e.message, f.message) << f.reply;
        EXPECT_EQ(e.line, 193) << f.reply;
    }
    // An error reply is the reply check's error; no number is read.
    server.setHandler([](const SoapCall&) { return SoapAnswer::value("<error>1203</error>"); });
    SoapError e = errorOf([&] { client.getStatus("A17"); });
    EXPECT_EQ(e.code, "1203");
    EXPECT_EQ(e.line, 186);
}

TEST_F(SoapClientTest, NewCalcSendsTheStampedSolutionAndReturnsTheReplyExactly) {
    testsupport::FixedClock clock(1700000000);
    Ptr<Solution> solution(new Solution);
    Ptr<TaskSimple> task(new TaskSimple);
    task->setName("remote task");
    task->setCreateTime(ZEFA::DateTime(1000));
    solution->task = task;
    for (const char* reply : {"  id-4711\r\n", ""}) {
        std::string text = reply;
        server.setHandler([text](const SoapCall&) { return SoapAnswer::value(text); });
        SoapClient client("anna,boris");
        EXPECT_EQ(client.newCalc(solution), reply);
    }
    ASSERT_EQ(server.calls().size(), 2u);
    const SoapCall call = server.calls()[0];
    EXPECT_EQ(call.value("user"), "petrov,anna,boris");
    Ptr<Solution> sent(new Solution);
    ASSERT_TRUE(ZEFA::KBX::objectFromXmlText(call.value("xmlFileOrUUID"), sent.get()));
    ASSERT_TRUE(sent->task);
    EXPECT_EQ(sent->task->name(), "remote task");
    EXPECT_EQ(sent->task->createTime(), ZEFA::DateTime(1700000000));
    EXPECT_NE(call.value("xmlFileOrUUID").find("object=\"solution\""), std::string::npos);
    EXPECT_NE(call.value("xmlFileOrUUID").find("version=\"1.4\""), std::string::npos);

    // Without a task the solution is sent as it stands.
    Ptr<Solution> bare(new Solution);
    SoapClient client("");
    client.newCalc(bare);
    EXPECT_EQ(server.calls().back().value("xmlFileOrUUID"),
              ZEFA::KBX::objectToXmlText(bare.get(), "solution", "1.4"));
    EXPECT_EQ(server.calls().back().value("user"), "petrov");
}

TEST_F(SoapClientTest, OrderAndVehicleRequestsSendTheirArguments) {
    answerByMethod({{"getOrders", SoapAnswer::value("admin\n1\tA17\t\n")},
                    {"getVehicles", SoapAnswer::value("<vehicle name=\"x\"/>")}});
    SoapClient client("anna");
    EXPECT_EQ(client.getOrdersFromAdmin(""), "admin\n1\tA17\t\n");
    EXPECT_EQ(client.getOrders("key=A17"), "admin\n1\tA17\t\n");
    EXPECT_EQ(client.getVehicles("com10-20"), "<vehicle name=\"x\"/>");
    EXPECT_EQ(client.cancelCalc("A17"), "");
    EXPECT_EQ(sent("user"), (std::vector<std::string>{"petrov*", "petrov", "petrov", "petrov"}));
    EXPECT_EQ(sent("xmlFileOrUUID"), (std::vector<std::string>{"", "key=A17", "com10-20", "A17"}));

    answerByMethod({{"getVehicles", SoapAnswer::value("<error id='user_pass'>Denied</error>")}});
    SoapError e = errorOf([&] { client.getVehicles("own0-10"); });
    EXPECT_EQ(e.code, "user_pass");
    EXPECT_EQ(e.message, "Denied");
    EXPECT_EQ(e.line, 294);
}

TEST_F(SoapClientTest, ServiceTextsTravelAsUtf8AndComeBackInTheProgramsCodePage) {
    storeParameters(testsupport::cyrCp1251, "pw", server.baseUrl() + "/soap");
    server.setHandler([](const SoapCall&) { return SoapAnswer::fault(soapFault, testsupport::cyrUtf8); });
    SoapClient client("");
    SoapError fault = errorOf([&] { client.cancelCalc("A17"); });
    EXPECT_EQ(server.calls()[0].value("user"), testsupport::cyrUtf8);
    EXPECT_EQ(fault.user, testsupport::cyrCp1251);
    EXPECT_EQ(fault.message, std::string(soapFault) + ": " + testsupport::cyrCp1251);

    server.setHandler([](const SoapCall&) {
        return SoapAnswer::value("<error id='" + testsupport::cyrUtf8 + "'>" + testsupport::cyrUtf8 +
                                 "</error>");
    });
    SoapError reply = errorOf([&] { client.cancelCalc("A17"); });
    EXPECT_EQ(reply.code, testsupport::cyrCp1251);
    EXPECT_EQ(reply.message, testsupport::cyrCp1251);
    EXPECT_EQ(reply.user, testsupport::cyrCp1251);

    // A message is only shown: a letter windows-1251 lacks shows as itself, not as "?".
    server.setHandler([](const SoapCall&) {
        return SoapAnswer::value("<error id='denied'>Gr\xC3\xBC\xC3\x9F <b></error>");
    });
    SoapError shown = errorOf([&] { client.cancelCalc("A17"); });
    EXPECT_EQ(shown.message, "Gr&#252;&#223; <b>");
    EXPECT_NE(std::string(shown.what()).find("Gr&#252;&#223; &lt;b&gt;"), std::string::npos) << shown.what();
}

TEST_F(SoapClientTest, TransportFailuresReachTheCallerWithTheLibrarysText) {
    {
        ScopedEnv stall("LUMTRA_STALL_TIMEOUT", "1");
        server.setHandler([](const SoapCall&) { return SoapAnswer::hang(); });
        SoapClient client("");
        SoapError e = errorOf([&] { client.cancelCalc("A17"); });
        EXPECT_EQ(e.code, "exception");
        EXPECT_NE(e.message.find("Operation too slow"), std::string::npos) << e.message;
        EXPECT_EQ(e.line, 213);
    }
    {
        server.setHandler(
            [](const SoapCall&) { return SoapAnswer::raw(HttpResponse::text(200, "not xml")); });
        SoapClient client("");
        SoapError e = errorOf([&] { client.newCalc(Ptr<Solution>(new Solution)); });
        EXPECT_EQ(e.code, "exception");
        EXPECT_EQ(e.message, "the reply is not XML");
        EXPECT_EQ(e.line, 259);
    }
    {
        startTls(keys().selfSigned());
        ScopedEnv ca("CURL_CA_BUNDLE", keys().caFile());
        storeParameters("petrov", "pw", server.baseUrl() + "/soap");
        SoapClient client("");
        SoapError e = errorOf([&] { client.getOrders(""); });
        EXPECT_EQ(e.code, "exception");
        EXPECT_NE(e.message.find("certificate"), std::string::npos) << e.message;
        EXPECT_EQ(e.line, 272);
        EXPECT_TRUE(server.http().requests().empty());
    }
}

TEST_F(SoapClientTest, ResultsFetchTheSolutionsOfTheirRecommendations) {
    const std::map<std::string, std::string> replies = {
        {"A17", resultText({"box a", "box b"})},
        {"A17-001", "<error>gone</error>"},
        {"A17-002", resultText({"box c"})},
        {"A17-002-001", ""},
    };
    server.setHandler([replies](const SoapCall& c) {
        auto it = replies.find(c.value("xmlFileOrUUID"));
        return SoapAnswer::value(it != replies.end() ? it->second : "");
    });
    SoapClient client("");
    Ptr<Solution> result = client.getRes("A17");
    ASSERT_TRUE(result);
    EXPECT_EQ(sent("xmlFileOrUUID"), (std::vector<std::string>{"A17", "A17-001", "A17-002", "A17-002-001"}));
    ASSERT_EQ(result->recommendations.size(), 2u);
    EXPECT_FALSE(result->recommendations.front().solution);
    Ptr<Solution> second = result->recommendations.back().solution;
    ASSERT_TRUE(second);
    ASSERT_EQ(second->recommendations.size(), 1u);
    EXPECT_EQ(second->recommendations.front().name, "box c");
    EXPECT_FALSE(second->recommendations.front().solution);

    // An empty reply is no result and asks for nothing more.
    EXPECT_FALSE(client.getRes("nothing"));
    EXPECT_EQ(server.calls().size(), 5u);
}

// An unreadable reply, or a result that no calculation leaves behind, is an error that says why; a
// result whose text windows-1251 cannot hold is refused naming the text and the character, never
// taken with "?".
TEST_F(SoapClientTest, AnUnreadableResultIsAnErrorWithItsReason) {
    Ptr<Solution> unchecked(new Solution);
    unchecked->status_value = ZEFA::KBX::solDone; // finished, but without the task the check needs
    std::string unheld = resultText({"box a"});
    unheld.replace(unheld.find("box a"), 5, "K\xC3\xBChlschrank");
    const std::string prefix = "Unreadable result of calculation. ";
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"not a storage document", "\"getRes A17\"", ""},
        {"<zefa object=\"solution\" version=\"1.4\">", "\"getRes A17\": XMLError: line 1: ", ""},
        {ZEFA::KBX::objectToXmlText(unchecked.get(), "solution", "1.4"),
         "The result does not pass the result check", ""},
        {ZEFA::KBX::objectToXmlText(Ptr<Solution>(new Solution).get(), "solution", "1.4"),
         "The result has the status 0, which no calculation leaves.", ""},
        {unheld, "\"getRes A17\"", "K&#252;hlschrank"},
        {unheld, "\"getRes A17\"", "\" holds \"&#252;\" (U+00FC), which windows-1251 cannot hold."},
    };
    for (const auto& [reply, reason, fault] : cases) {
        std::string text = reply;
        server.setHandler([text](const SoapCall&) { return SoapAnswer::value(text); });
        SoapClient client("");
        SoapError e = errorOf([&] { client.getRes("A17"); });
        EXPECT_EQ(e.code, "exception") << reply;
        EXPECT_EQ(e.message.rfind(prefix + reason, 0), 0u) << e.message;
        EXPECT_NE(e.message.find(fault), std::string::npos) << e.message;
        EXPECT_EQ(e.line, 163) << reply;
    }
}

TEST_F(SoapClientTest, RecommendationRequestsAreBounded) {
    // Every reply names two recommendations: one result makes at most 1,000 requests.
    const std::string text = resultText({"box a", "box b"});
    server.setHandler([text](const SoapCall&) { return SoapAnswer::value(text); });
    Ptr<testsupport::RecordingLogger> log(new testsupport::RecordingLogger);
    SoapClient client("");
    client.logger = log;
    Ptr<Solution> result = client.getRes("R");
    ASSERT_TRUE(result);
    EXPECT_EQ(server.calls().size(), 1000u);
    // Keys grow by four characters a level and stop at 127, so the walk is a tree 31 levels deep: 25 of
    // its recommendations were left for want of requests.
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"W|SoapClient_requests|The result fetched 1000 solutions; "
                                        "25 further recommendations stay empty."}));
    EXPECT_FALSE(result->recommendations.back().solution);

    // Keys over 127 characters are not asked for.
    const std::string longId(124, 'x');
    server.start();
    storeParameters("petrov", "pw", server.baseUrl() + "/soap");
    SoapClient again("");
    result = again.getRes(longId);
    ASSERT_TRUE(result);
    EXPECT_EQ(server.calls().size(), 1u);
    for (const Solution::Recom& r : result->recommendations)
        EXPECT_FALSE(r.solution);
}

} // namespace

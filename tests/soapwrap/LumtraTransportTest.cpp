// Where the library connects, how it checks its peer, and when it gives up.
#include "soapwrap/SoapTransport.h"
#include "support/net/LoopbackFixtures.h"

#include "LumtraCall.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace testsupport::net;
using lumtratest::soapCall;
using Clock = std::chrono::steady_clock;

namespace {

// Address checks, certificate checks, time limits and cancellation are watched from both ends: the
// code and text the caller gets, and the connections and requests the loopback server counts.
// Settings reach the library through environment variables, so a ScopedEnv has to be in place
// before the call it is to affect. No connection means a refusal before the network was used; a
// connection without a request means a refusal during the TLS handshake. The timed tests use a
// steady clock and leave slack in their bounds.
class LumtraTransport : public LoopbackSoapFixture {};

const std::string plainRefusal = "plain http is accepted for loopback addresses only; use https";

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST_F(LumtraTransport, HttpsSucceedsWithTheTestAuthorityAsCaBundle) {
    startTls(keys().leaf());
    ScopedEnv ca("CURL_CA_BUNDLE", keys().caFile());
    server.setHandler(
        [](const SoapCall& c) { return SoapAnswer::value("over tls: " + c.value("password")); });
    for (std::string host : {"127.0.0.1", "localhost"}) {
        std::string url = "https://" + host + ":" + std::to_string(server.http().port()) + "/soap/server.php";
        auto reply = soapCall(url, "getStatus");
        EXPECT_EQ(reply.code, 1) << host << ": " << reply.text;
        EXPECT_EQ(reply.text, "over tls: secret");
    }
}

TEST_F(LumtraTransport, UntrustedOrMisnamedCertificatesAreRefusedBeforeTheRequest) {
    ScopedEnv ca("CURL_CA_BUNDLE", keys().caFile());
    struct Case {
        const char* name;
        const TlsIdentity& identity;
        // No value means that no bundle is named, which leaves the default trust store to judge
        // the leaf.
        std::optional<std::string> bundle;
    };
    const Case cases[] = {{"self-signed leaf", keys().selfSigned(), keys().caFile()},
                          {"leaf for another host", keys().otherHost(), keys().caFile()},
                          {"test authority unknown to the system store", keys().leaf(), std::nullopt}};
    for (const Case& c : cases) {
        startTls(c.identity);
        ScopedEnv bundle("CURL_CA_BUNDLE", c.bundle);
        auto reply = soapCall(server.url(), "newCalc", "task");
        EXPECT_EQ(reply.code, 0) << c.name;
        EXPECT_NE(reply.text.find("certificate"), std::string::npos) << c.name << ": " << reply.text;
        EXPECT_GE(server.http().connections(), 1u) << c.name;
        // A connection but no request: the peer was rejected in the handshake, before the envelope
        // with the password could be written.
        EXPECT_TRUE(server.http().requests().empty()) << c.name << ": the password was sent";
    }
}

TEST_F(LumtraTransport, PlainHttpReachesLoopbackAddressesOnly) {
    // Refused before any connection.
    for (const char* url : {"http://192.0.2.1/x", "http://10.0.0.1:80/soap", "http://localhost.example/",
                            "http://127.0.0.1.example/", "http://[::2]/", "HTTP://192.0.2.1/x"}) {
        auto start = Clock::now();
        auto reply = soapCall(url, "getStatus");
        EXPECT_EQ(reply.code, 0) << url;
        EXPECT_EQ(reply.text, plainRefusal) << url;
        EXPECT_LT(secondsSince(start), 1.0) << url;
    }
    for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "gopher://127.0.0.1/"}) {
        auto reply = soapCall(url, "getStatus");
        EXPECT_EQ(reply.code, 0) << url;
        EXPECT_TRUE(reply.text == "only http and https addresses are accepted" ||
                    reply.text.rfind("malformed address", 0) == 0)
            << url << ": " << reply.text;
    }
    EXPECT_EQ(soapCall("127.0.0.1/soap", "getStatus").text.rfind("malformed address", 0), 0u);
    // Loopback names pass the check and fail only at connecting (nothing listens on port 1).
    for (const char* url :
         {"http://127.0.0.2:1/", "http://localhost:1/", "http://LocalHost:1/", "http://[::1]:1/"}) {
        auto reply = soapCall(url, "getStatus");
        EXPECT_EQ(reply.code, 0) << url;
        EXPECT_NE(reply.text, plainRefusal) << url;
    }
    EXPECT_EQ(server.http().connections(), 0u);
}

TEST_F(LumtraTransport, PlainLoopbackRequestsBypassProxies) {
    // A no_proxy setting on the machine could exempt loopback and hide the use of a proxy, so both
    // spellings are cleared first.
    ScopedEnv proxy;
    for (const char* name : {"no_proxy", "NO_PROXY"})
        proxy.set(name, std::nullopt);
    // No proxy answers at this address, so a reply can only have come directly.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        proxy.set(name, "http://192.0.2.1:9");
    server.setHandler([](const SoapCall&) { return SoapAnswer::value("direct"); });
    auto reply = soapCall(server.url(), "getStatus");
    EXPECT_EQ(reply.code, 1) << reply.text;
    EXPECT_EQ(reply.text, "direct");
}

TEST_F(LumtraTransport, RedirectsAreNotFollowed) {
    server.setHandler([this](const SoapCall& call) {
        // Following the redirect would land here and give code 1 with the text "redirected".
        if (call.http.path() != "/soap/server.php")
            return SoapAnswer::value("redirected");
        HttpResponse moved = HttpResponse::text(302, "");
        moved.headers.emplace_back("Location", server.baseUrl() + "/elsewhere");
        return SoapAnswer::raw(moved);
    });
    auto reply = soapCall(server.url(), "getStatus");
    EXPECT_EQ(reply.code, 0);
    EXPECT_EQ(reply.text, "HTTP status 302 without a SOAP Fault");
    EXPECT_EQ(server.http().requests().size(), 1u);
}

TEST_F(LumtraTransport, StalledAndTricklingServersAreLeftAfterTheirTimeouts) {
    struct Case {
        const char* variable;
        const char* seconds;
        SoapAnswer answer;
        const char* text;
        // Somewhat under the limit itself, so that a failure for another reason is caught but
        // small timer differences are not.
        double atLeast;
    };
    const Case cases[] = {
        {"LUMTRA_STALL_TIMEOUT", "1", SoapAnswer::hang(), "too slow", 0.9},
        // One byte a second keeps the stall watch quiet; the total time-out cuts it.
        {"LUMTRA_TOTAL_TIMEOUT", "2", SoapAnswer::value("slow").trickled(), "timed out", 1.5},
    };
    for (const Case& c : cases) {
        // One limit is shortened per round, and the expected text tells which of the two ended the
        // call.
        ScopedEnv timeout(c.variable, c.seconds);
        server.setHandler([&](const SoapCall&) { return c.answer; });
        auto start = Clock::now();
        auto reply = soapCall(server.url(), "getStatus");
        double took = secondsSince(start);
        EXPECT_EQ(reply.code, 0) << c.variable;
        EXPECT_NE(reply.text.find(c.text), std::string::npos) << c.variable << ": " << reply.text;
        EXPECT_GE(took, c.atLeast) << c.variable;
        // Far below the defaults of 60 and 900 seconds, so the variable must have taken effect.
        EXPECT_LT(took, 5.0) << c.variable;
    }
}

// The caller's cancel, asked while the transfer runs, closes the connection at once, whether the server
// is silent or trickles; a call nobody cancels is not affected by the function.
TEST_F(LumtraTransport, ACancelledCallEndsAtOnce) {
    std::atomic<bool> cancel{false};
    // It captures nothing, so it converts to the plain function pointer the call takes; the flag
    // arrives through context.
    auto cancelled = [](void* context) { return static_cast<std::atomic<bool>*>(context)->load() ? 1 : 0; };
    for (const SoapAnswer& answer : {SoapAnswer::hang(), SoapAnswer::value("slow").trickled()}) {
        server.setHandler([&](const SoapCall&) { return answer; });
        // The first round leaves the flag true. It is reset before the thread starts, so that the
        // reset cannot overwrite the thread's own true.
        cancel = false;
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            cancel = true;
        });
        auto start = Clock::now();
        char* result = nullptr;
        const std::string url = server.url();
        const int code = SoapRequestCancellable(url.c_str(), "user", "secret", "getStatus", "", &result,
                                                cancelled, &cancel);
        const double took = secondsSince(start);
        canceller.join();
        EXPECT_EQ(code, 0);
        EXPECT_STREQ(result, "the call was cancelled");
        SoapFreeMemory(&result);
        // Less than the 300 ms sleep, because the clock starts after the thread does.
        EXPECT_GE(took, 0.25);
        EXPECT_LT(took, 1.5);
    }
    server.setHandler([](const SoapCall&) { return SoapAnswer::value("42"); });
    char* result = nullptr;
    const std::string url = server.url();
    // Still true from the loop; left so, it would cancel this call.
    cancel = false;
    EXPECT_EQ(
        SoapRequestCancellable(url.c_str(), "user", "secret", "getStatus", "", &result, cancelled, &cancel),
        1);
    EXPECT_STREQ(result, "42");
    SoapFreeMemory(&result);
}

TEST(LumtraTimeouts, EnvironmentValuesAreWholePositiveSecondsElseTheDefault) {
    // A sign, a fraction, a unit or zero gives the default. The upper edge matches a limit kept in
    // 32-bit milliseconds: 2147483 seconds is 2147483000 ms, under the maximum of 2147483647,
    // while 2147484 seconds would be past it.
    const std::pair<const char*, long> cases[] = {{nullptr, 60},   {"", 60},
                                                  {"abc", 60},     {"0", 60},
                                                  {"-5", 60},      {"12s", 60},
                                                  {"1.5", 60},     {"12", 12},
                                                  {"1", 1},        {"2147483", 2147483},
                                                  {"2147484", 60}, {"99999999999999999999", 60}};
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(lumtra::timeoutSeconds(text, 60), seconds) << (text ? text : "null");

    ScopedEnv env;
    env.set("LUMTRA_CONNECT_TIMEOUT", "7");
    env.set("LUMTRA_STALL_TIMEOUT", "x");
    env.set("LUMTRA_TOTAL_TIMEOUT", std::nullopt);
    // The three variables are judged separately: 7 is taken, x falls back to 60, and the total
    // without a value gives 900.
    auto t = lumtra::TimeoutSettings::fromEnvironment();
    EXPECT_EQ(t.connect, 7);
    EXPECT_EQ(t.stall, 60);
    EXPECT_EQ(t.total, 900);
}

} // namespace

// Calls share nothing: a failure leaves nothing behind, and threads may call at once.
#include "support/net/LoopbackFixtures.h"

#include "LumtraCall.h"

#include <atomic>
#include <thread>

using namespace testsupport::net;
using lumtratest::soapCall;

namespace {

// Repeated, concurrent and failing calls are checked for effects on one another. soapCall goes
// through the exported functions and frees the buffer each time, while the server behind the
// fixture counts connections and requests, so a call refused locally can be told from one the
// server answered. Code 1 means a value came back and 0 a failure.
class LumtraIndependence : public LoopbackSoapFixture {};

TEST_F(LumtraIndependence, ACallAfterAFailureSucceedsWithNothingCarriedOver) {
    // Cuts the wait for the hanging second answer to one second.
    ScopedEnv stall("LUMTRA_STALL_TIMEOUT", "1");
    int call = 0;
    server.setHandler([&](const SoapCall& c) {
        switch (call++) {
        case 0:
            return SoapAnswer::fault("Server", "first");
        case 1:
            return SoapAnswer::hang();
        case 2:
            return SoapAnswer::raw(HttpResponse::text(200, "<broken"));
        default:
            return SoapAnswer::value("fresh " + c.value("xmlFileOrUUID"));
        }
    });
    EXPECT_EQ(soapCall(server.url(), "getStatus", "1").code, 0);
    EXPECT_EQ(soapCall(server.url(), "getStatus", "2").code, 0);
    EXPECT_EQ(soapCall(server.url(), "getStatus", "3").code, 0);
    // Plain http to a host outside loopback is refused before connecting, so this call neither
    // advances the handler's counter nor adds a connection.
    EXPECT_EQ(soapCall("http://192.0.2.1/", "getStatus", "4").code, 0);
    auto reply = soapCall(server.url(), "getStatus", "5");
    EXPECT_EQ(reply.code, 1);
    EXPECT_EQ(reply.text, "fresh 5");
    // Each call opened its own connection.
    EXPECT_EQ(server.http().connections(), 4u);
}

TEST_F(LumtraIndependence, ThreadsCallingAtOnceEachGetTheirOwnReply) {
    server.setHandler([](const SoapCall& c) {
        return SoapAnswer::value(c.value("user") + "/" + c.value("xmlFileOrUUID") + " done");
    });
    constexpr int threads = 8, callsEach = 50;
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < callsEach; ++i) {
                std::string user = "thread" + std::to_string(t), argument = "call" + std::to_string(i);
                auto reply = soapCall(server.url(), "getStatus", argument, user);
                if (reply.code != 1 || reply.text != user + "/" + argument + " done")
                    ++wrong;
            }
        });
    for (std::thread& w : workers)
        w.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(server.http().requests().size(), size_t(threads * callsEach));
}

TEST_F(LumtraIndependence, ManyFailingCallsLeakNothing) {
    server.setHandler([](const SoapCall&) { return SoapAnswer::fault("Server", "no"); });
    std::string closedPort;
    {
        // Starting and destroying a server yields a port that has just become free, so connecting
        // to it should fail.
        LoopbackHttpServer gone;
        gone.start();
        closedPort = gone.baseUrl() + "/";
    }
    const std::string urls[] = {server.url(), closedPort, "http://192.0.2.1/", server.url()};
    // The index modulo 4 rotates four failures, 250 times each: a fault, a closed port, a refused
    // address and, for remainder 3, an argument that is not UTF-8.
    for (int i = 0; i < 1000; ++i) {
        std::string argument = i % 4 == 3 ? std::string("bad \xFF") : std::string("ok");
        EXPECT_EQ(soapCall(urls[i % 4], "getStatus", argument).code, 0) << i;
    }
    // LeakSanitizer checks the rest when the program ends.
}

} // namespace

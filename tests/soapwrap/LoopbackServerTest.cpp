// The loopback HTTP server keeps its promises: what it records, how it answers, and that it stops.
#include "support/net/LoopbackFixtures.h"

#include <curl/curl.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

using namespace testsupport::net;
using Clock = std::chrono::steady_clock;

namespace {

// Each test scripts a handler on the loopback server, sends real requests through fetch, and
// compares what the client received with what the server recorded. fetch uses a new libcurl handle
// per request and fills a Fetched: its code is the outcome of the transfer and its status the HTTP
// answer, so a timeout and a 404 can be told apart. A handler has to be set before the request it
// is to answer, and the stop test joins its client thread before reading the result they share.
// The last test needs no server and checks the key files on disk.
struct Fetched {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    std::string contentType;
};

// libcurl may call this several times for one body, so it appends; returning fewer bytes than were
// offered would end the transfer with a write error.
size_t appendTo(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// A plain libcurl request; a POST when `post` is given.
Fetched fetch(const std::string& url, const std::string* post = nullptr, const std::string& caFile = "",
              long timeoutMs = 10000) {
    static std::once_flag once;
    // The stop test calls fetch from a second thread, so the global set-up goes through call_once,
    // whichever thread comes first.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Fetched f;
    CURL* c = curl_easy_init();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Without this libcurl may use signals for its timeouts, which does not suit a process with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendTo);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &f.body);
    if (!caFile.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
    if (post) {
        // libcurl keeps this pointer without copying, so the caller's string must live until
        // curl_easy_perform returns.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, post->data());
        // The explicit size lets the body hold zero bytes; the cast gives the variadic call the
        // exact type this option reads.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(post->size()));
    }
    f.code = curl_easy_perform(c);
    // Stays 0 when no response arrived, as after a timeout or an early close.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &f.status);
    char* type = nullptr;
    curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type);
    // The string belongs to the handle and is null without a Content-Type header, so it is copied
    // before the cleanup.
    f.contentType = type ? type : "";
    curl_easy_cleanup(c);
    return f;
}

class LoopbackHttp : public LoopbackHttpFixture {};

TEST_F(LoopbackHttp, RecordsRequestsAndAnswersWithTheScriptedResponse) {
    server.setHandler([](const HttpRequest& r) {
        if (r.path() == "/missing")
            return HttpResponse::text(404, "no such page");
        HttpResponse ok = HttpResponse::text(200, "got " + std::to_string(r.body.size()), "text/x-test");
        ok.headers.emplace_back("X-Extra", "1");
        return ok;
    });
    std::string big(2 * 1024 * 1024 + 7, 'b'); // large enough for curl to ask "Expect: 100-continue"
    Fetched posted = fetch(server.baseUrl() + "/upload?x=1", &big);
    EXPECT_EQ(posted.code, CURLE_OK);
    EXPECT_EQ(posted.status, 200);
    EXPECT_EQ(posted.body, "got " + std::to_string(big.size()));
    EXPECT_EQ(posted.contentType, "text/x-test");
    Fetched missing = fetch(server.baseUrl() + "/missing");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "no such page");

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/upload?x=1");
    EXPECT_EQ(requests[0].path(), "/upload");
    EXPECT_EQ(requests[0].version, "HTTP/1.1");
    EXPECT_TRUE(requests[0].body == big);
    EXPECT_EQ(requests[0].header("host"), "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_TRUE(requests[1].body.empty());
    // fetch closes its handle each time, so no connection is reused: two requests, two
    // connections.
    EXPECT_EQ(server.connections(), 2u);
}

TEST_F(LoopbackHttp, BehavioursDelayHangCloseTrickleRawAndThrow) {
    server.setHandler([](const HttpRequest& r) -> HttpResponse {
        std::string p = r.path();
        if (p == "/delay")
            return HttpResponse::text(200, "late").delayed(std::chrono::milliseconds(300));
        if (p == "/hang")
            return HttpResponse::hang();
        if (p == "/close")
            return HttpResponse::close();
        if (p == "/trickle")
            return HttpResponse::text(200, "slowly").trickled(std::chrono::milliseconds(5));
        if (p == "/raw")
            return HttpResponse::raw("HTTP/1.1 201 Made\r\nContent-Length: 3\r\n\r\nabc");
        throw std::runtime_error("handler failed");
    });
    auto start = Clock::now();
    Fetched late = fetch(server.baseUrl() + "/delay");
    EXPECT_EQ(late.body, "late");
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));

    // A hanging answer sends nothing, so the client's own limit of 300 ms has to end this request.
    EXPECT_EQ(fetch(server.baseUrl() + "/hang", nullptr, "", 300).code, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(fetch(server.baseUrl() + "/close").code, CURLE_GOT_NOTHING);
    Fetched trickled = fetch(server.baseUrl() + "/trickle");
    EXPECT_EQ(trickled.status, 200);
    EXPECT_EQ(trickled.body, "slowly");
    Fetched raw = fetch(server.baseUrl() + "/raw");
    EXPECT_EQ(raw.status, 201);
    EXPECT_EQ(raw.body, "abc");
    Fetched failed = fetch(server.baseUrl() + "/other");
    // An exception in the handler becomes a 500 whose body is the exception's what() text.
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.body, "handler failed");
    // /delay, /hang, /close, /trickle, /raw and /other: a request counts even when its answer
    // never arrived.
    EXPECT_EQ(server.requests().size(), 6u);
}

TEST_F(LoopbackHttp, StopEndsAHangingAnswerAtOnce) {
    server.setHandler([](const HttpRequest&) { return HttpResponse::hang(); });
    Fetched result;
    std::thread client([&] { result = fetch(server.baseUrl() + "/", nullptr, "", 20000); });
    // Stopping earlier could find no pending answer, so the test first waits until the request is
    // recorded.
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(10)));
    auto start = Clock::now();
    server.stop();
    // The client would wait up to 20 seconds, so returning within one shows that stop does not
    // wait for it.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    client.join();
    EXPECT_NE(result.code, CURLE_OK);
    EXPECT_FALSE(server.running());

    // A new start listens afresh and forgets the old requests.
    server.setHandler([](const HttpRequest&) { return HttpResponse::text(200, "again"); });
    server.start();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(fetch(server.baseUrl() + "/").body, "again");
}

TEST_F(LoopbackHttp, TlsWithASelfSignedCertificateTrustedOnlyWhenNamed) {
    startTls(keys().selfSigned());
    EXPECT_EQ(server.baseUrl().rfind("https://127.0.0.1:", 0), 0u);
    server.setHandler([](const HttpRequest&) { return HttpResponse::text(200, "secure"); });
    Fetched untrusted = fetch(server.baseUrl() + "/");
    EXPECT_EQ(untrusted.code, CURLE_PEER_FAILED_VERIFICATION);
    Fetched trusted = fetch(server.baseUrl() + "/", nullptr, keys().selfSigned().certFile);
    EXPECT_EQ(trusted.code, CURLE_OK);
    EXPECT_EQ(trusted.body, "secure");
    // The refused handshake carried no HTTP request, so it appears among the failures and not
    // among the requests.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.handshakeFailures(), 1u);
}

TEST(TlsTestKeysFolder, IsPrivateAndRemovedWithTheKeys) {
    std::string folder;
    {
        TlsTestKeys keys;
        folder = keys.folder();
        for (const std::string& file : {keys.caFile(), keys.leaf().keyFile, keys.selfSigned().certFile}) {
            auto perms = std::filesystem::status(file).permissions();
            // Exactly 0600: a missing owner bit fails as well as an extra one.
            EXPECT_EQ(perms & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << file;
        }
        auto dirPerms = std::filesystem::status(folder).permissions() & std::filesystem::perms::all;
        EXPECT_EQ(dirPerms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

} // namespace

#pragma once
// An HTTP/1.1 server on 127.0.0.1 for tests, plain or over TLS, answering each request as a scripted
// handler says. No test needs a network or a process of its own.
//
// Use:
//     LoopbackHttpServer server;
//     server.setHandler([](const HttpRequest& r) { return HttpResponse::text(200, "hello"); });
//     server.start();                     // or start(keys.leaf()) for https
//     ... call server.baseUrl() + "/path" ...
//     server.requests();                  // what arrived, in order
//     server.stop();                      // also done by the destructor
//
// The server listens on an ephemeral port and serves one connection at a time on its one thread:
// it reads one request (headers and a Content-Length body; "Expect: 100-continue" is honoured),
// records it, asks the handler, answers with Content-Length and "Connection: close", and closes.
// A handler can delay its answer, hang (never answer until the server stops), close without a byte,
// trickle the answer one byte at a time, or write raw bytes. `stop` shuts the sockets down, ends any
// wait and joins the thread, so a hanging answer never outlives the test. The handler runs on the
// server's thread. Starting the server ignores SIGPIPE in the process.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

struct ssl_ctx_st;

namespace testsupport::net {

using Headers = std::vector<std::pair<std::string, std::string>>;

// One request as it arrived.
struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string target;  // the request target as sent, e.g. "/soap/server.php?x=1"
    std::string version; // "HTTP/1.1"
    Headers headers;     // in the order sent, names as sent
    std::string body;

    // The target without its query.
    std::string path() const;
    // The value of the first header of this name in any case; empty when there is none.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
};

// How the server answers one request.
struct HttpResponse {
    enum class Behaviour {
        Answer,  // status line, headers and body at once
        Hang,    // no answer; the connection stays open until the server stops
        Close,   // the connection closes without a byte
        Trickle, // the whole answer, one byte every `tricklePause`
        Raw,     // `body` is written as it stands (status line and headers included), then the close
    };
    Behaviour behaviour = Behaviour::Answer;
    int status = 200;
    std::string contentType = "text/plain"; // no Content-Type header when empty
    Headers headers;                        // further headers
    std::string body;
    std::chrono::milliseconds delay{0}; // waited before the first byte of the answer
    std::chrono::milliseconds tricklePause{1000};

    static HttpResponse text(int status, std::string body, std::string contentType = "text/plain");
    static HttpResponse hang();
    static HttpResponse close();
    static HttpResponse raw(std::string bytes);
    // This answer, sent one byte every `pause`.
    HttpResponse trickled(std::chrono::milliseconds pause = std::chrono::seconds(1)) const;
    // This answer, after `wait`.
    HttpResponse delayed(std::chrono::milliseconds wait) const;
};

// A certificate chain and its private key as PEM files.
struct TlsIdentity {
    std::string certFile;
    std::string keyFile;
};

class LoopbackHttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // The handler of the next requests; the default answers 200 with an empty body. A handler that
    // throws answers 500 with the exception's text.
    void setHandler(Handler handler);

    // Listens on a new ephemeral port, plain or with this identity; forgets earlier requests. Throws
    // std::runtime_error when it cannot.
    void start();
    void start(const TlsIdentity& identity);
    void stop();
    bool running() const { return thread_.joinable(); }

    uint16_t port() const { return port_; }
    bool tls() const { return tls_; }
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
    std::string baseUrl() const;

    // Requests read in full, in the order they arrived.
    std::vector<HttpRequest> requests() const;
    // Accepted connections, those that never got a request through included (a refused TLS handshake).
    size_t connections() const;
    // Connections whose TLS handshake failed.
    size_t handshakeFailures() const;
    // Waits until `count` requests have arrived; false when `timeout` passed first.
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;

private:
    class Channel;

    void startListening(const TlsIdentity* identity);
    void serve();
    void serveConnection(int fd);
    bool readRequest(Channel& channel, HttpRequest& request);
    void answer(Channel& channel, const HttpResponse& response);
    HttpResponse respond(const HttpRequest& request);
    // Waits for `time` unless the server stops first; false when it stops.
    bool pause(std::chrono::milliseconds time);
    bool stopping() const;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    Handler handler_;
    std::vector<HttpRequest> requests_;
    size_t connections_ = 0;
    size_t handshakeFailures_ = 0;
    bool stopping_ = false;
    int listenFd_ = -1;
    int connectionFd_ = -1;
    uint16_t port_ = 0;
    bool tls_ = false;
    ssl_ctx_st* tlsContext_ = nullptr;
    std::thread thread_;
};

} // namespace testsupport::net

#include "support/net/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <charconv>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <strings.h>

namespace testsupport::net {

namespace {

constexpr size_t maxHeaderBytes = 64 * 1024;

const char* reasonPhrase(int status) {
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

std::string trimmed(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t\r");
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

// The status line and headers of an answer, without its body.
std::string answerHead(const HttpResponse& r) {
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + " " + reasonPhrase(r.status) + "\r\n";
    if (!r.contentType.empty())
        head += "Content-Type: " + r.contentType + "\r\n";
    head += "Content-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : r.headers)
        head += name + ": " + value + "\r\n";
    return head + "\r\n";
}

HttpResponse behaving(HttpResponse::Behaviour behaviour, std::string body = {}) {
    HttpResponse r;
    r.behaviour = behaviour;
    r.body = std::move(body);
    return r;
}

} // namespace

std::string HttpRequest::path() const {
    return target.substr(0, target.find('?'));
}

std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (n.size() == name.size() && strncasecmp(n.data(), name.data(), n.size()) == 0)
            return v;
    return {};
}

bool HttpRequest::hasHeader(std::string_view name) const {
    for (const auto& h : headers)
        if (h.first.size() == name.size() && strncasecmp(h.first.data(), name.data(), name.size()) == 0)
            return true;
    return false;
}

HttpResponse HttpResponse::text(int status, std::string body, std::string contentType) {
    HttpResponse r = behaving(Behaviour::Answer, std::move(body));
    r.status = status;
    r.contentType = std::move(contentType);
    return r;
}

HttpResponse HttpResponse::hang() {
    return behaving(Behaviour::Hang);
}

HttpResponse HttpResponse::close() {
    return behaving(Behaviour::Close);
}

HttpResponse HttpResponse::raw(std::string bytes) {
    return behaving(Behaviour::Raw, std::move(bytes));
}

HttpResponse HttpResponse::trickled(std::chrono::milliseconds pause) const {
    HttpResponse r = *this;
    r.behaviour = Behaviour::Trickle;
    r.tricklePause = pause;
    return r;
}

HttpResponse HttpResponse::delayed(std::chrono::milliseconds wait) const {
    HttpResponse r = *this;
    r.delay = wait;
    return r;
}

// One accepted connection, read and written plainly or through TLS.
class LoopbackHttpServer::Channel {
public:
    Channel(int fd, SSL_CTX* context) : fd_(fd) {
        if (context) {
            ssl_ = SSL_new(context);
            if (ssl_)
                SSL_set_fd(ssl_, fd);
        }
    }
    ~Channel() {
        if (ssl_) {
            if (handshaken_)
                SSL_shutdown(ssl_);
            SSL_free(ssl_);
        }
        ERR_clear_error();
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    bool tls() const { return ssl_ != nullptr; }
    // Whether the client has closed its side or the connection broke.
    bool peerGone() const {
        pollfd p{fd_, POLLIN | POLLRDHUP, 0};
        return poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
    }
    bool handshake() {
        handshaken_ = ssl_ && SSL_accept(ssl_) == 1;
        return handshaken_;
    }
    // Some bytes into `buffer`; 0 at the end of the stream or on an error.
    size_t read(char* buffer, size_t size) {
        if (ssl_) {
            int n = SSL_read(ssl_, buffer, int(size));
            return n > 0 ? size_t(n) : 0;
        }
        ssize_t n;
        do {
            n = recv(fd_, buffer, size, 0);
        } while (n < 0 && errno == EINTR);
        return n > 0 ? size_t(n) : 0;
    }
    bool write(std::string_view data) {
        while (!data.empty()) {
            ssize_t n;
            if (ssl_) {
                n = SSL_write(ssl_, data.data(), int(data.size()));
            } else {
                do {
                    n = send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
                } while (n < 0 && errno == EINTR);
            }
            if (n <= 0)
                return false;
            data.remove_prefix(size_t(n));
        }
        return true;
    }

private:
    int fd_;
    SSL* ssl_ = nullptr;
    bool handshaken_ = false;
};

LoopbackHttpServer::LoopbackHttpServer() : handler_([](const HttpRequest&) { return HttpResponse(); }) {}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop();
}

void LoopbackHttpServer::setHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void LoopbackHttpServer::start() {
    startListening(nullptr);
}

void LoopbackHttpServer::start(const TlsIdentity& identity) {
    startListening(&identity);
}

void LoopbackHttpServer::startListening(const TlsIdentity* identity) {
    stop();
    std::signal(SIGPIPE, SIG_IGN);
    if (identity) {
        tlsContext_ = SSL_CTX_new(TLS_server_method());
        if (!tlsContext_ ||
            SSL_CTX_use_certificate_chain_file(tlsContext_, identity->certFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(tlsContext_, identity->keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
            SSL_CTX_free(tlsContext_);
            tlsContext_ = nullptr;
            ERR_clear_error();
            throw std::runtime_error("loopback server: cannot load " + identity->certFile);
        }
    }
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(fd, 64) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        SSL_CTX_free(tlsContext_);
        tlsContext_ = nullptr;
        throw std::runtime_error(std::string("loopback server: cannot listen: ") + std::strerror(errno));
    }
    {
        std::lock_guard lock(mutex_);
        requests_.clear();
        connections_ = handshakeFailures_ = 0;
        stopping_ = false;
        listenFd_ = fd;
        port_ = ntohs(address.sin_port);
        tls_ = identity != nullptr;
    }
    thread_ = std::thread([this] { serve(); });
}

void LoopbackHttpServer::stop() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        shutdown(listenFd_, SHUT_RDWR);
        if (connectionFd_ >= 0)
            shutdown(connectionFd_, SHUT_RDWR);
    }
    changed_.notify_all();
    thread_.join();
    ::close(listenFd_);
    listenFd_ = -1;
    SSL_CTX_free(tlsContext_);
    tlsContext_ = nullptr;
}

std::string LoopbackHttpServer::baseUrl() const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::vector<HttpRequest> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t LoopbackHttpServer::connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

size_t LoopbackHttpServer::handshakeFailures() const {
    std::lock_guard lock(mutex_);
    return handshakeFailures_;
}

bool LoopbackHttpServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

bool LoopbackHttpServer::stopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

bool LoopbackHttpServer::pause(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, time, [&] { return stopping_; });
}

void LoopbackHttpServer::serve() {
    for (;;) {
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (stopping())
                return;
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                ::close(fd);
                return;
            }
            connectionFd_ = fd;
            ++connections_;
        }
        int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        serveConnection(fd);
        {
            std::lock_guard lock(mutex_);
            connectionFd_ = -1;
        }
        ::close(fd);
    }
}

void LoopbackHttpServer::serveConnection(int fd) {
    Channel channel(fd, tlsContext_);
    if (channel.tls() && !channel.handshake()) {
        std::lock_guard lock(mutex_);
        ++handshakeFailures_;
        return;
    }
    HttpRequest request;
    if (!readRequest(channel, request))
        return;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    changed_.notify_all();
    answer(channel, respond(request));
}

bool LoopbackHttpServer::readRequest(Channel& channel, HttpRequest& request) {
    std::string data;
    char buffer[16384];
    size_t headEnd;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (data.size() > maxHeaderBytes)
            return false;
        size_t n = channel.read(buffer, sizeof(buffer));
        if (n == 0)
            return false;
        data.append(buffer, n);
    }
    std::string_view head(data.data(), headEnd);
    size_t lineEnd = head.find("\r\n");
    std::string_view line = head.substr(0, lineEnd);
    size_t s1 = line.find(' '), s2 = line.rfind(' ');
    if (s1 == std::string_view::npos || s2 == s1)
        return false;
    request.method = line.substr(0, s1);
    request.target = line.substr(s1 + 1, s2 - s1 - 1);
    request.version = line.substr(s2 + 1);
    while (lineEnd != std::string_view::npos) {
        size_t next = head.find("\r\n", lineEnd + 2);
        std::string_view field =
            head.substr(lineEnd + 2, next == std::string_view::npos ? head.npos : next - lineEnd - 2);
        size_t colon = field.find(':');
        if (colon != std::string_view::npos)
            request.headers.emplace_back(std::string(field.substr(0, colon)),
                                         trimmed(field.substr(colon + 1)));
        lineEnd = next;
    }
    size_t length = 0;
    if (std::string value = request.header("Content-Length"); !value.empty()) {
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
        if (error != std::errc() || end != value.data() + value.size())
            return false;
    }
    if (strcasecmp(request.header("Expect").c_str(), "100-continue") == 0 &&
        data.size() - headEnd - 4 < length && !channel.write("HTTP/1.1 100 Continue\r\n\r\n"))
        return false;
    request.body = data.substr(headEnd + 4);
    while (request.body.size() < length) {
        size_t n = channel.read(buffer, std::min(sizeof(buffer), length - request.body.size()));
        if (n == 0)
            return false;
        request.body.append(buffer, n);
    }
    request.body.resize(length);
    return true;
}

HttpResponse LoopbackHttpServer::respond(const HttpRequest& request) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        handler = handler_;
    }
    try {
        return handler(request);
    } catch (const std::exception& e) {
        return HttpResponse::text(500, e.what());
    }
}

void LoopbackHttpServer::answer(Channel& channel, const HttpResponse& response) {
    if (response.delay.count() > 0 && !pause(response.delay))
        return;
    switch (response.behaviour) {
    case HttpResponse::Behaviour::Answer:
        channel.write(answerHead(response) + response.body);
        return;
    case HttpResponse::Behaviour::Hang:
        // Until the server stops or the client goes away, so that the next connection is served.
        while (pause(std::chrono::milliseconds(20)) && !channel.peerGone()) {
        }
        return;
    case HttpResponse::Behaviour::Close:
        return;
    case HttpResponse::Behaviour::Raw:
        channel.write(response.body);
        return;
    case HttpResponse::Behaviour::Trickle: {
        std::string bytes = answerHead(response) + response.body;
        for (size_t i = 0; i < bytes.size(); ++i)
            if (!channel.write(std::string_view(bytes).substr(i, 1)) ||
                (i + 1 < bytes.size() && !pause(response.tricklePause)))
                return;
        return;
    }
    }
}

} // namespace testsupport::net

/*
 * Sends one SOAP envelope by HTTP POST and reports either the status and body or the reason there
 * are none. postSoapRequest first parses the address and refuses an unfit one before any
 * connection, then fills a libcurl handle and runs the transfer. While it runs, libcurl calls back
 * into collectReply and watchStall, which can only stop it by their return values, so they leave
 * the cause as flags in ReplySink and StallWatch for postSoapRequest to read afterwards. Running
 * out of memory is thrown as std::bad_alloc; other failures become the error text.
 */
#include "soapwrap/SoapTransport.h"

#include "soapwrap/Handles.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>

namespace lumtra {

namespace {

// Whether `host` (as the URL parser gives it, IPv6 in brackets) names this machine's loopback.
bool isLoopbackHost(const std::string& host) {
    if (strcasecmp(host.c_str(), "localhost") == 0)
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr v6{};
        std::string inner = host.substr(1, host.size() - 2);
        return inet_pton(AF_INET6, inner.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
    }
    return false;
}

std::string urlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK)
        return {};
    CurlText owned(text);
    return text;
}

// Why the parsed address may not be used; empty when it may.
std::string endpointRefusal(CURLU* url, bool& plain) {
    std::string scheme = urlPart(url, CURLUPART_SCHEME);
    plain = strcasecmp(scheme.c_str(), "http") == 0;
    if (!plain && strcasecmp(scheme.c_str(), "https") != 0)
        return "only http and https addresses are accepted";
    if (plain && !isLoopbackHost(urlPart(url, CURLUPART_HOST)))
        return "plain http is accepted for loopback addresses only; use https";
    return {};
}

struct ReplySink {
    std::string body;
    bool tooLarge = false;
    bool noMemory = false;
};

size_t collectReply(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<ReplySink*>(user);
    size_t n = size * count;
    // Subtracting avoids an overflowing sum and cannot go below zero, as the body never exceeds
    // the limit. With 10 bytes of room left, a piece of 10 is taken and one of 11 ends the
    // transfer, since libcurl takes a return value other than n as a write error.
    if (n > maxReplyBytes - sink->body.size()) {
        sink->tooLarge = true;
        return 0;
    }
    // An exception must not pass through libcurl's C code, so it becomes a flag that
    // postSoapRequest turns back into a throw.
    try {
        sink->body.append(data, n);
    } catch (const std::bad_alloc&) {
        sink->noMemory = true;
        return 0;
    }
    return n;
}

// Ends a transfer once no byte has moved either way for `limit` seconds, or once the caller cancels.
// libcurl's own low-speed check averages over several seconds, so it notices a stall after a burst only
// seconds late.
struct StallWatch {
    // limit and cancel stand first because postSoapRequest fills them by position; lastMove starts
    // at creation, so time spent connecting counts as quiet time too.
    std::chrono::seconds limit;
    CallCancel cancel;
    std::chrono::steady_clock::time_point lastMove = std::chrono::steady_clock::now();
    curl_off_t moved = 0;
    bool stalled = false;
    bool cancelled = false;
};

// libcurl calls this regularly, also while nothing moves, and a non-zero return aborts the
// transfer. With a limit of 60 s and the last byte seen at second 5, the first call at or after
// second 65 ends it.
int watchStall(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
    auto* watch = static_cast<StallWatch*>(user);
    if (watch->cancel.asked()) {
        watch->cancelled = true;
        return 1;
    }
    auto now = std::chrono::steady_clock::now();
    if (received + sent != watch->moved) {
        watch->moved = received + sent;
        watch->lastMove = now;
    } else if (now - watch->lastMove >= watch->limit) {
        watch->stalled = true;
        return 1;
    }
    return 0;
}

void check(CURLcode rc) {
    if (rc == CURLE_OUT_OF_MEMORY)
        throw std::bad_alloc();
}

} // namespace

long timeoutSeconds(const char* text, long fallback) {
    if (!text || !*text)
        return fallback;
    // strtol sets errno on overflow but does not clear it on success. "60" gives 60, while "60s",
    // "0" and "2147484" give the fallback.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < 1 || value > maxTimeoutSeconds)
        return fallback;
    return value;
}

TimeoutSettings TimeoutSettings::fromEnvironment() {
    TimeoutSettings t;
    t.connect = timeoutSeconds(std::getenv("LUMTRA_CONNECT_TIMEOUT"), t.connect);
    t.stall = timeoutSeconds(std::getenv("LUMTRA_STALL_TIMEOUT"), t.stall);
    t.total = timeoutSeconds(std::getenv("LUMTRA_TOTAL_TIMEOUT"), t.total);
    return t;
}

HttpExchange postSoapRequest(const std::string& url, const std::string& soapAction,
                             const std::string& envelope, const CallCancel& cancel) {
    HttpExchange exchange;
    CurlUrl address(curl_url());
    if (!address)
        throw std::bad_alloc();
    CURLUcode parsed = curl_url_set(address.get(), CURLUPART_URL, url.c_str(), 0);
    if (parsed == CURLUE_OUT_OF_MEMORY)
        throw std::bad_alloc();
    if (parsed != CURLUE_OK) {
        exchange.error = std::string("malformed address: ") + curl_url_strerror(parsed);
        return exchange;
    }
    bool plain = false;
    exchange.error = endpointRefusal(address.get(), plain);
    if (!exchange.error.empty())
        return exchange;

    CurlEasy curl(curl_easy_init());
    if (!curl)
        throw std::bad_alloc();
    CURL* c = curl.get();
    CurlList headers;
    // A bare "Expect:" removes the header that libcurl may add to larger posts, which would make
    // it wait for a go-ahead before sending the body.
    for (std::string line : {std::string("Content-Type: text/xml; charset=utf-8"),
                             "SOAPAction: " + soapAction, std::string("Expect:")}) {
        // curl_slist_append returns the head of the same list, so the old pointer is released
        // before reset; otherwise reset would free the list just extended.
        curl_slist* longer = curl_slist_append(headers.get(), line.c_str());
        if (!longer)
            throw std::bad_alloc();
        headers.release();
        headers.reset(longer);
    }
    TimeoutSettings timeouts = TimeoutSettings::fromEnvironment();
    ReplySink sink;
    StallWatch watch{std::chrono::seconds(timeouts.stall), cancel};
    char errorText[CURL_ERROR_SIZE] = "";

    // Every option must take: a safety option that libcurl refused would otherwise go unnoticed.
    CURLcode refused = CURLE_OK;
    // The first refusal is kept and later options are skipped. curl_easy_setopt is variadic, so
    // each value must already have the type libcurl reads, hence 0L and curl_off_t.
    auto set = [&](CURLoption option, auto value) {
        if (refused == CURLE_OK)
            refused = curl_easy_setopt(c, option, value);
    };
    set(CURLOPT_CURLU, address.get());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (const char* bundle = std::getenv("CURL_CA_BUNDLE"); bundle && *bundle)
        set(CURLOPT_CAINFO, bundle);
    // A plain request goes straight to the loopback host, never through a proxy elsewhere.
    if (plain)
        set(CURLOPT_PROXY, "");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_FORBID_REUSE, 1L);
    set(CURLOPT_CONNECTTIMEOUT, timeouts.connect);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, timeouts.stall);
    set(CURLOPT_TIMEOUT, timeouts.total);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, watchStall);
    set(CURLOPT_XFERINFODATA, &watch);
    set(CURLOPT_HTTPHEADER, headers.get());
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(envelope.size()));
    set(CURLOPT_POSTFIELDS, envelope.data());
    set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxReplyBytes));
    set(CURLOPT_WRITEFUNCTION, collectReply);
    set(CURLOPT_WRITEDATA, &sink);
    set(CURLOPT_ERRORBUFFER, errorText);

    check(refused);
    if (refused != CURLE_OK) {
        exchange.error = std::string("libcurl refused an option: ") + curl_easy_strerror(refused);
        return exchange;
    }

    CURLcode rc = curl_easy_perform(c);
    // The flags come before rc, which would only say that a callback aborted or a write failed.
    if (sink.noMemory)
        throw std::bad_alloc();
    if (watch.cancelled) {
        exchange.error = "the call was cancelled";
    } else if (watch.stalled) {
        exchange.error = "Operation too slow: no byte moved in " + std::to_string(timeouts.stall) + " s";
    } else if (sink.tooLarge) {
        exchange.error = "the reply is larger than 256 MiB";
    } else if (rc != CURLE_OK) {
        check(rc);
        exchange.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    } else {
        // Any status lands here, 500 included, as a SOAP Fault comes in such a reply's body.
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &exchange.status);
        exchange.body = std::move(sink.body);
    }
    return exchange;
}

} // namespace lumtra

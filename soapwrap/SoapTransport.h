#pragma once
// The HTTP side of one SOAP call: the endpoint checks, the time-outs and one POST over libcurl.

#include <cstddef>
#include <string>

namespace lumtra {

// Replies larger than this are cut off as a failure.
inline constexpr size_t maxReplyBytes = size_t(256) << 20;

// Time-outs of one call in seconds, each from its environment variable when that holds a whole number
// from 1 up to `maxTimeoutSeconds`, else the default.
struct TimeoutSettings {
    long connect = 15;
    long stall = 60;
    long total = 900;

    static TimeoutSettings fromEnvironment();
};
inline constexpr long maxTimeoutSeconds = 2147483; // milliseconds still fit 32 bits

// `text` read as a time-out: its whole number of seconds, or `fallback` when it is empty, not a number
// or out of range.
long timeoutSeconds(const char* text, long fallback);

// What the caller gives to cancel a call: `cancelled(context)`, asked while the transfer runs, answers
// non-zero to end it; a null function never cancels.
struct CallCancel {
    int (*cancelled)(void*) = nullptr;
    void* context = nullptr;

    bool asked() const { return cancelled && cancelled(context) != 0; }
};

// What came back from the POST: `error` is empty when a reply arrived (of any status).
struct HttpExchange {
    std::string error;
    long status = 0;
    std::string body;
};

// Posts the envelope as a SOAP 1.1 request. Refuses, before any connection, an address that is not
// http or https, and plain http to a host that is not a loopback address; a cancel closes the
// connection at once.
HttpExchange postSoapRequest(const std::string& url, const std::string& soapAction,
                             const std::string& envelope, const CallCancel& cancel = {});

} // namespace lumtra

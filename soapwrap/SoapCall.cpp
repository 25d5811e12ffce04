/*
 * Runs one call as a chain of stages: copy the arguments, check them, set up the libraries, build
 * the envelope, post it, read the reply. The first stage that fails ends the chain, and its text
 * becomes the outcome.
 */
#include "soapwrap/SoapCall.h"

#include "soapwrap/SoapEnvelope.h"
#include "soapwrap/SoapTransport.h"

#include <curl/curl.h>
#include <libxml/parser.h>

#include <mutex>

namespace lumtra {

namespace {

// Constructing a std::string from a null pointer is undefined, hence the test.
std::string text(const char* s) {
    return s ? s : "";
}

// libcurl and libxml2 are set up once per process, before the first call uses them.
bool librariesReady() {
    // Concurrent first calls wait here until the set-up is done. A failed set-up is remembered and
    // not tried again.
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        xmlInitParser();
        ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    });
    return ready;
}

} // namespace

SoapOutcome performSoapCall(const SoapCallTexts& call, const CallCancel& cancel) {
    std::string method = text(call.method);
    SoapParameters parameters{text(call.user), text(call.password), text(call.xmlFileOrUUID)};
    if (std::string refusal = requestRefusal(method, parameters); !refusal.empty())
        return {false, refusal};
    if (!librariesReady())
        return {false, "libcurl could not be initialised"};
    std::string envelope = buildSoapEnvelope(method, parameters);
    HttpExchange exchange = postSoapRequest(text(call.url), soapAction(method), envelope, cancel);
    // Only a failed exchange ends here; the HTTP status is passed on for readSoapReply to judge.
    if (!exchange.error.empty())
        return {false, exchange.error};
    return readSoapReply(exchange.status, exchange.body);
}

} // namespace lumtra

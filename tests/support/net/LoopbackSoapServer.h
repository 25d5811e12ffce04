#pragma once
// A SOAP 1.1 service on 127.0.0.1 for tests, over `LoopbackHttpServer`: it records each call (HTTP
// request, method, its namespace and parameters) and answers as a scripted handler says.
//
// Use:
//     LoopbackSoapServer server;
//     server.setHandler([](const SoapCall& c) { return SoapAnswer::value("id-" + c.value("user")); });
//     server.start();                       // or start(keys.leaf()) for https
//     SoapRequest(server.url().c_str(), ...);
//     server.calls()[0].method;             // "newCalc"
//
// Answers: a return value, nil, a Fault (HTTP 500), or any `HttpResponse` (raw status and body, hang,
// close, trickle); `trickled` and `delayed` apply to the envelope answers too.

#include "support/net/LoopbackHttpServer.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport::net {

struct SoapParam {
    std::string name;
    std::string type; // the xsi:type attribute as written, e.g. "xsd:string"; empty when absent
    std::string value;
};

// One request as the service understood it.
struct SoapCall {
    HttpRequest http;
    bool envelope = false;       // the body was a SOAP envelope with a method element in its Body
    std::string method;          // the method element's local name
    std::string methodNamespace; // its namespace URI
    std::vector<SoapParam> params;

    const SoapParam* param(std::string_view name) const;
    // The parameter's value; empty when there is no such parameter.
    std::string value(std::string_view name) const;
};

// How the service answers one call.
struct SoapAnswer {
    enum class Kind { Value, Nil, Fault, Http };
    Kind kind = Kind::Value;
    std::string text;      // the return value, or the fault string
    std::string faultCode; // for a Fault
    HttpResponse http;     // for Http the whole answer; otherwise its behaviour and timing

    static SoapAnswer value(std::string text);
    static SoapAnswer nil();
    static SoapAnswer fault(std::string code, std::string string);
    static SoapAnswer raw(HttpResponse response);
    static SoapAnswer hang() { return raw(HttpResponse::hang()); }
    static SoapAnswer close() { return raw(HttpResponse::close()); }
    SoapAnswer trickled(std::chrono::milliseconds pause = std::chrono::seconds(1)) const;
    SoapAnswer delayed(std::chrono::milliseconds wait) const;
};

class LoopbackSoapServer {
public:
    using Handler = std::function<SoapAnswer(const SoapCall&)>;

    // The envelope of a reply to `method` whose return value ("return", xsd:string) holds `text`.
    static std::string responseEnvelope(const std::string& method, const std::string& text);
    // The same with xsi:nil="true".
    static std::string nilEnvelope(const std::string& method);
    static std::string faultEnvelope(const std::string& code, const std::string& string);
    // The request body read as a SOAP call (`envelope` false when it is none).
    static SoapCall parseCall(const HttpRequest& request);

    LoopbackSoapServer();
    // The default handler returns an empty value.
    void setHandler(Handler handler);
    void start() { http_.start(); }
    void start(const TlsIdentity& identity) { http_.start(identity); }
    void stop() { http_.stop(); }

    // The service address: baseUrl() + "/soap/server.php".
    std::string url() const;
    std::string baseUrl() const { return http_.baseUrl(); }
    std::vector<SoapCall> calls() const;
    LoopbackHttpServer& http() { return http_; }
    const LoopbackHttpServer& http() const { return http_; }

private:
    LoopbackHttpServer http_;
};

} // namespace testsupport::net

/*
 * Turns each HTTP request into a SoapCall, hands it to a scripted handler and turns the SoapAnswer
 * into an HTTP response, with libxml2 reading and building the XML. setHandler joins the two
 * directions: parseCall on the way in, an envelope builder and xmlResponse on the way out. calls()
 * keeps no list of its own but parses the requests held by the HTTP server again. Nodes travel as
 * plain pointers owned by their document, so they are valid only while its Doc lives.
 */
#include "support/net/LoopbackSoapServer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlsave.h>

#include <memory>
#include <stdexcept>

namespace testsupport::net {

namespace {

const char* const envelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const xsiNs = "http://www.w3.org/2001/XMLSchema-instance";
const char* const xsdNs = "http://www.w3.org/2001/XMLSchema";
const char* const serviceNs = "urn:xmethods-delayed-quotes";

const xmlChar* x(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}
// The result points into `s`. A temporary such as method + "Response" lasts to the end of the call
// it is passed to, which is enough because libxml2 copies names and content.
const xmlChar* x(const std::string& s) {
    return x(s.c_str());
}

struct DocRelease {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocRelease>;

std::string text(const xmlChar* s) {
    return s ? reinterpret_cast<const char*>(s) : "";
}

// Takes over a string allocated by libxml2: copies it, then releases it. Null, as for an absent
// attribute, gives an empty string.
std::string taken(xmlChar* s) {
    std::string t = text(s);
    xmlFree(s);
    return t;
}

// A new envelope document; `body` receives its Body element.
Doc newEnvelope(xmlNodePtr& body, xmlNsPtr& xsi) {
    Doc doc(xmlNewDoc(x("1.0")));
    xmlNodePtr root = xmlNewDocNode(doc.get(), nullptr, x("Envelope"), nullptr);
    xmlDocSetRootElement(doc.get(), root);
    xmlNsPtr soap = xmlNewNs(root, x(envelopeNs), x("SOAP-ENV"));
    xmlSetNs(root, soap);
    xsi = xmlNewNs(root, x(xsiNs), x("xsi"));
    xmlNewNs(root, x(xsdNs), x("xsd"));
    body = xmlNewChild(root, soap, x("Body"), nullptr);
    return doc;
}

std::string serialised(xmlDocPtr doc) {
    xmlOutputBufferPtr out = xmlAllocOutputBuffer(nullptr);
    if (!out)
        throw std::runtime_error("loopback SOAP server: cannot write an envelope");
    // Dumping a node writes no XML declaration, so it goes in first by hand; format 0 below adds
    // no indentation to the envelope.
    xmlOutputBufferWriteString(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    xmlNodeDumpOutput(out, doc, xmlDocGetRootElement(doc), 0, 0, "UTF-8");
    xmlOutputBufferFlush(out);
    std::string s(reinterpret_cast<const char*>(xmlOutputBufferGetContent(out)), xmlOutputBufferGetSize(out));
    xmlOutputBufferClose(out);
    return s;
}

std::string returnEnvelope(const std::string& method, const std::string* value) {
    xmlNodePtr body;
    xmlNsPtr xsi;
    Doc doc = newEnvelope(body, xsi);
    xmlNodePtr response = xmlNewChild(body, nullptr, x(method + "Response"), nullptr);
    // Given no namespace, xmlNewChild takes the parent's, so the response starts in the SOAP one
    // and is moved here. `return` is made afterwards and so inherits ns1.
    xmlSetNs(response, xmlNewNs(response, x(serviceNs), x("ns1")));
    // xmlNewTextChild escapes its content, so an ampersand or a less-than sign in the value
    // arrives as text and cannot break the envelope.
    xmlNodePtr ret = xmlNewTextChild(response, nullptr, x("return"), value ? x(*value) : nullptr);
    if (value)
        xmlNewNsProp(ret, xsi, x("type"), x("xsd:string"));
    else
        xmlNewNsProp(ret, xsi, x("nil"), x("true"));
    return serialised(doc.get());
}

// Skips text and comments, so white space between elements does not matter. A null parent gives
// null, which parseCall relies on; nextElement needs a real node.
xmlNodePtr firstElement(xmlNodePtr parent) {
    for (xmlNodePtr n = parent ? parent->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            return n;
    return nullptr;
}

xmlNodePtr nextElement(xmlNodePtr node) {
    for (xmlNodePtr n = node->next; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            return n;
    return nullptr;
}

// Compares the local name only, so the prefix and namespace of an element play no part.
bool isElement(xmlNodePtr n, const char* name) {
    return n && xmlStrEqual(n->name, x(name));
}

// Starts from a copy of `manner` and overwrites status, content type and body; what is left
// carries the effect of trickled() and delayed() over to an envelope.
HttpResponse xmlResponse(int status, std::string body, const HttpResponse& manner) {
    HttpResponse r = manner;
    r.status = status;
    r.contentType = "text/xml; charset=utf-8";
    r.body = std::move(body);
    return r;
}

SoapAnswer answerOf(SoapAnswer::Kind kind, std::string text = {}) {
    SoapAnswer a;
    a.kind = kind;
    a.text = std::move(text);
    return a;
}

} // namespace

// The first match wins when a name is repeated. The pointer leads into `params`, so it ends with
// this call object or a change to that vector.
const SoapParam* SoapCall::param(std::string_view name) const {
    for (const SoapParam& p : params)
        if (p.name == name)
            return &p;
    return nullptr;
}

std::string SoapCall::value(std::string_view name) const {
    const SoapParam* p = param(name);
    return p ? p->value : std::string();
}

SoapAnswer SoapAnswer::value(std::string text) {
    return answerOf(Kind::Value, std::move(text));
}

SoapAnswer SoapAnswer::nil() {
    return answerOf(Kind::Nil);
}

SoapAnswer SoapAnswer::fault(std::string code, std::string string) {
    SoapAnswer a = answerOf(Kind::Fault, std::move(string));
    a.faultCode = std::move(code);
    return a;
}

SoapAnswer SoapAnswer::raw(HttpResponse response) {
    SoapAnswer a = answerOf(Kind::Http);
    a.http = std::move(response);
    return a;
}

SoapAnswer SoapAnswer::trickled(std::chrono::milliseconds pause) const {
    SoapAnswer a = *this;
    a.http = http.trickled(pause);
    return a;
}

SoapAnswer SoapAnswer::delayed(std::chrono::milliseconds wait) const {
    SoapAnswer a = *this;
    a.http = http.delayed(wait);
    return a;
}

std::string LoopbackSoapServer::responseEnvelope(const std::string& method, const std::string& text) {
    return returnEnvelope(method, &text);
}

std::string LoopbackSoapServer::nilEnvelope(const std::string& method) {
    return returnEnvelope(method, nullptr);
}

std::string LoopbackSoapServer::faultEnvelope(const std::string& code, const std::string& string) {
    xmlNodePtr body;
    xmlNsPtr xsi;
    Doc doc = newEnvelope(body, xsi);
    xmlNodePtr fault = xmlNewChild(body, xmlDocGetRootElement(doc.get())->ns, x("Fault"), nullptr);
    xmlNewTextChild(fault, nullptr, x("faultcode"), x(code));
    xmlNewTextChild(fault, nullptr, x("faultstring"), x(string));
    return serialised(doc.get());
}

SoapCall LoopbackSoapServer::parseCall(const HttpRequest& request) {
    SoapCall call;
    call.http = request;
    Doc doc(xmlReadMemory(request.body.data(), int(request.body.size()), nullptr, nullptr,
                          XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    xmlNodePtr root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!isElement(root, "Envelope"))
        return call;
    xmlNodePtr body = firstElement(root);
    while (body && !isElement(body, "Body"))
        body = nextElement(body);
    // Without a Body, `body` is null here and so is `method`; the call then goes back with
    // `envelope` false and just the HTTP request filled in.
    xmlNodePtr method = firstElement(body);
    if (!method)
        return call;
    call.envelope = true;
    call.method = text(method->name);
    call.methodNamespace = method->ns ? text(method->ns->href) : "";
    for (xmlNodePtr p = firstElement(method); p; p = nextElement(p))
        call.params.push_back(
            {text(p->name), taken(xmlGetNsProp(p, x("type"), x(xsiNs))), taken(xmlNodeGetContent(p))});
    return call;
}

LoopbackSoapServer::LoopbackSoapServer() {
    // libxml2's global state is set up before any request is parsed, since its first
    // initialisation should not happen in several threads at once.
    xmlInitParser();
    setHandler([](const SoapCall&) { return SoapAnswer::value(""); });
}

void LoopbackSoapServer::setHandler(Handler handler) {
    http_.setHandler([handler = std::move(handler)](const HttpRequest& request) {
        SoapCall call = parseCall(request);
        // The handler also runs for a body that is no envelope. `method` is empty then, so a Value
        // answer is wrapped in an element named just "Response"; for "newCalc" it is
        // "newCalcResponse".
        SoapAnswer answer = handler(call);
        switch (answer.kind) {
        case SoapAnswer::Kind::Value:
            return xmlResponse(200, responseEnvelope(call.method, answer.text), answer.http);
        case SoapAnswer::Kind::Nil:
            return xmlResponse(200, nilEnvelope(call.method), answer.http);
        case SoapAnswer::Kind::Fault:
            return xmlResponse(500, faultEnvelope(answer.faultCode, answer.text), answer.http);
        case SoapAnswer::Kind::Http:
            break;
        }
        return answer.http;
    });
}

std::string LoopbackSoapServer::url() const {
    return http_.baseUrl() + "/soap/server.php";
}

// Each call builds a new vector, so keep the result in a variable before holding a pointer from
// param(). Requests that did not parse are listed too, with `envelope` false.
std::vector<SoapCall> LoopbackSoapServer::calls() const {
    std::vector<SoapCall> calls;
    for (const HttpRequest& r : http_.requests())
        calls.push_back(parseCall(r));
    return calls;
}

} // namespace testsupport::net

/*
 * Builds the request's XML as a libxml2 tree and writes it out as one string. requestRefusal has
 * to pass the same texts first, since buildSoapEnvelope checks none of them and libxml2 would cut
 * a text at its first NUL. Failed allocations surface as std::bad_alloc, and the handles release
 * the tree on the way out.
 */
#include "soapwrap/SoapEnvelope.h"

#include "soapwrap/Handles.h"
#include "soapwrap/XmlText.h"

#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlstring.h>

#include <new>

namespace lumtra {

namespace {

// libxml2 reports a failed allocation by returning null; this turns it into an exception.
template <typename T> T* required(T* p) {
    if (!p)
        throw std::bad_alloc();
    return p;
}

// xmlNewTextChild escapes characters such as & in the value, where xmlNewChild would take them for
// entity references. With a null namespace the new element inherits the one of `method`.
void addStringParameter(xmlNodePtr method, xmlNsPtr xsi, const char* name, const std::string& value) {
    xmlNodePtr p = required(xmlNewTextChild(method, nullptr, xmlText(name), xmlText(value)));
    required(xmlNewNsProp(p, xsi, xmlText("type"), xmlText("xsd:string")));
}

} // namespace

std::string soapAction(const std::string& method) {
    return std::string(methodNamespace) + "#" + method;
}

std::string requestRefusal(const std::string& method, const SoapParameters& parameters) {
    // The NUL test comes first because the validator stops at a NUL and would accept the part
    // before it. An NCName holds no colon, so the method cannot bring a prefix of its own.
    if (method.empty() || method.find('\0') != std::string::npos ||
        xmlValidateNCName(xmlText(method), 0) != 0)
        return "the method name is not a valid XML name";
    const std::pair<const char*, const std::string*> texts[] = {{"user", &parameters.user},
                                                                {"password", &parameters.password},
                                                                {"xmlFileOrUUID", &parameters.xmlFileOrUUID}};
    // The first unfit parameter is reported by name only; its value, perhaps a password, stays out
    // of the text.
    for (const auto& [name, value] : texts)
        if (value->find('\0') != std::string::npos || !isXmlText(*value))
            return std::string("the parameter ") + name + " is not valid UTF-8 text of XML characters";
    return {};
}

std::string buildSoapEnvelope(const std::string& method, const SoapParameters& parameters) {
    XmlDoc doc(required(xmlNewDoc(xmlText("1.0"))));
    xmlNodePtr envelope = required(xmlNewDocNode(doc.get(), nullptr, xmlText("Envelope"), nullptr));
    // From here the document owns the envelope, so a throw further down frees the whole tree.
    xmlDocSetRootElement(doc.get(), envelope);
    xmlNsPtr soapEnv = required(
        xmlNewNs(envelope, xmlText("http://schemas.xmlsoap.org/soap/envelope/"), xmlText("SOAP-ENV")));
    xmlSetNs(envelope, soapEnv);
    xmlNsPtr xsi =
        required(xmlNewNs(envelope, xmlText("http://www.w3.org/2001/XMLSchema-instance"), xmlText("xsi")));
    // No node refers to this declaration, but the "xsd:string" type values need the prefix to be
    // bound.
    required(xmlNewNs(envelope, xmlText("http://www.w3.org/2001/XMLSchema"), xmlText("xsd")));
    required(xmlNewNsProp(envelope, soapEnv, xmlText("encodingStyle"),
                          xmlText("http://schemas.xmlsoap.org/soap/encoding/")));
    xmlNodePtr body = required(xmlNewChild(envelope, soapEnv, xmlText("Body"), nullptr));
    xmlNodePtr call = required(xmlNewChild(body, nullptr, xmlText(method), nullptr));
    // Until this line the element carries the SOAP-ENV namespace inherited from Body. It must be
    // replaced before the parameters are added, as they inherit whatever is set here.
    xmlSetNs(call, required(xmlNewNs(call, xmlText(methodNamespace), xmlText("ns1"))));
    addStringParameter(call, xsi, "user", parameters.user);
    addStringParameter(call, xsi, "password", parameters.password);
    addStringParameter(call, xsi, "xmlFileOrUUID", parameters.xmlFileOrUUID);

    // Written without an output encoder: the tree holds UTF-8 already, and libxml2's encoding path
    // copies the text many times over.
    XmlOutput out(required(xmlAllocOutputBuffer(nullptr)));
    // Written by hand because xmlNodeDumpOutput writes only the node, without an XML declaration.
    xmlOutputBufferWriteString(out.get(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    xmlNodeDumpOutput(out.get(), doc.get(), envelope, 0, 0, "UTF-8");
    // The buffer lives in memory with no file or socket behind it, so an error here is treated as
    // lack of memory.
    if (xmlOutputBufferFlush(out.get()) < 0 || out->error != 0)
        throw std::bad_alloc();
    // The content belongs to `out`, so it is copied before the handle releases it.
    return std::string(reinterpret_cast<const char*>(xmlOutputBufferGetContent(out.get())),
                       xmlOutputBufferGetSize(out.get()));
}

} // namespace lumtra

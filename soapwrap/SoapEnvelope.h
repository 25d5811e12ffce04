#pragma once
// The request of one SOAP 1.1 call: the SOAPAction text and the envelope around the method element.

#include <string>

namespace lumtra {

// The service's method namespace; SOAPAction is this text, "#" and the method name.
inline constexpr const char* methodNamespace = "urn:xmethods-delayed-quotes";

// The three parameters every method takes, in the order they are sent.
struct SoapParameters {
    std::string user;
    std::string password;
    std::string xmlFileOrUUID;
};

std::string soapAction(const std::string& method);

// Why the method name or a parameter cannot be sent (naming it, never quoting its value); empty when
// all can be.
std::string requestRefusal(const std::string& method, const SoapParameters& parameters);

// The envelope in UTF-8, built as an XML tree so that the parameter texts are escaped by the writer.
// The texts must have passed `requestRefusal`.
std::string buildSoapEnvelope(const std::string& method, const SoapParameters& parameters);

} // namespace lumtra

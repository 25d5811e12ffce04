#pragma once
// Reads the reply of one SOAP call: the return value, a Fault, or what is wrong with the reply.

#include <string>

namespace lumtra {

// What a call hands to its caller: the reply text when `ok`, else a text saying what failed.
struct SoapOutcome {
    bool ok = false;
    std::string text;
};

// The outcome of a reply with this HTTP status and body. The body is parsed without network access,
// entity substitution or DTD loading; a reply with a document type declaration is refused.
SoapOutcome readSoapReply(long status, const std::string& body);

} // namespace lumtra

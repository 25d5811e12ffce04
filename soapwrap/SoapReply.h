#pragma once
// Reads the reply of one SOAP call: the return value, a Fault, or what is wrong with the reply.

#include <cstddef>
#include <string>

namespace lumtra {

// What a call hands to its caller: the reply text when `ok`, else a text saying what failed.
struct SoapOutcome {
    bool ok = false;
    std::string text;
};

// A reply's tree holds at most this many elements, attributes, namespace declarations, comments,
// processing instructions and CDATA sections together.
inline constexpr size_t maxReplyNodes = 100000;

// The outcome of a reply with this HTTP status and body. The body is parsed without network access,
// entity substitution or DTD loading; a reply with a document type declaration is refused, and so is
// one of more nodes than `maxReplyNodes`.
SoapOutcome readSoapReply(long status, const std::string& body);

} // namespace lumtra

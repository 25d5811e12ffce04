#pragma once
// One SOAP call from its texts to its outcome: checks, envelope, POST and reply.

#include "soapwrap/SoapReply.h"
#include "soapwrap/SoapTransport.h"

namespace lumtra {

// The arguments of `SoapRequest`; a null text stands for an empty one.
struct SoapCallTexts {
    const char* url;
    const char* user;
    const char* password;
    const char* method;
    const char* xmlFileOrUUID;
};

// Runs the call, ended early when the cancel says so; throws only std::bad_alloc.
SoapOutcome performSoapCall(const SoapCallTexts& call, const CallCancel& cancel = {});

} // namespace lumtra

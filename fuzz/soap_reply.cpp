// Fuzz harness of the SOAP library's reply reader (no network): the first byte picks the HTTP status
// (below 0xC0: 200, else 100 more than the byte, 292 to 355), the rest is the reply's body. A reply read
// as a return value must have been a well-formed envelope of status 2xx.
#include "soapwrap/SoapReply.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const long status = data[0] < 0xC0 ? 200 : 100 + long(data[0]);
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    const lumtra::SoapOutcome outcome = lumtra::readSoapReply(status, body);
    if (outcome.ok && (status < 200 || status > 299 || body.find("Envelope") == std::string::npos))
        abort();
    return 0;
}

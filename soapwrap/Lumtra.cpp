// The library's two exports; nothing thrown inside passes them.
#include "soapwrap/Lumtra.h"

#include "soapwrap/SoapCall.h"

#include <cstdlib>
#include <cstring>

namespace {

const char outOfMemory[] = "out of memory";

// A new buffer with the text and its terminating zero, or null.
char* copyOut(const char* text, size_t length) {
    auto* buffer = static_cast<char*>(std::malloc(length + 1));
    if (buffer) {
        std::memcpy(buffer, text, length);
        buffer[length] = '\0';
    }
    return buffer;
}

int handOutOutOfMemory(char** result) {
    *result = copyOut(outOfMemory, sizeof(outOfMemory) - 1);
    return 0;
}

} // namespace

extern "C" int SoapRequest(const char* url, const char* user, const char* password, const char* method,
                           const char* xmlFileOrUUID, char** result) {
    if (!result)
        return 0;
    try {
        lumtra::SoapOutcome outcome = lumtra::performSoapCall({url, user, password, method, xmlFileOrUUID});
        *result = copyOut(outcome.text.data(), outcome.text.size());
        if (!*result)
            return handOutOutOfMemory(result);
        return outcome.ok ? 1 : 0;
    } catch (...) {
        return handOutOutOfMemory(result);
    }
}

extern "C" void SoapFreeMemory(char** p) {
    if (!p || !*p)
        return;
    std::free(*p);
    *p = nullptr;
}

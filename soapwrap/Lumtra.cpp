// The library's exports; nothing thrown inside passes them.
#include "soapwrap/Lumtra.h"

#include "soapwrap/SoapCall.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Arrays rather than pointers, so that handOutFailure can take their length from the type.
const char outOfMemory[] = "out of memory";
const char internalError[] = "internal error of the SOAP library";

// A new buffer with the text and its terminating zero, or null.
char* copyOut(const char* text, size_t length) {
    // From malloc, because the buffer leaves the library and SoapFreeMemory releases it with free.
    auto* buffer = static_cast<char*>(std::malloc(length + 1));
    if (buffer) {
        std::memcpy(buffer, text, length);
        buffer[length] = '\0';
    }
    return buffer;
}

// A fixed failure text, or NULL when not even that can be allocated.
template <size_t N> int handOutFailure(const char (&text)[N], char** result) {
    *result = copyOut(text, N - 1);
    // Returns the export's failure code, so callers can return this call directly. N counts the
    // terminating zero: "out of memory" has N = 14, of which 13 characters are copied.
    return 0;
}

} // namespace

extern "C" int SoapRequest(const char* url, const char* user, const char* password, const char* method,
                           const char* xmlFileOrUUID, char** result) {
    return SoapRequestCancellable(url, user, password, method, xmlFileOrUUID, result, nullptr, nullptr);
}

extern "C" int SoapRequestCancellable(const char* url, const char* user, const char* password,
                                      const char* method, const char* xmlFileOrUUID, char** result,
                                      int (*cancelled)(void*), void* context) {
    // Without a place for the text the call is refused before anything is sent.
    if (!result)
        return 0;
    try {
        lumtra::SoapOutcome outcome =
            lumtra::performSoapCall({url, user, password, method, xmlFileOrUUID}, {cancelled, context});
        *result = copyOut(outcome.text.data(), outcome.text.size());
        // The call itself may have succeeded by now; a reply that cannot be copied is still
        // reported as a failure, with the much shorter fixed text.
        if (!*result)
            return handOutFailure(outOfMemory, result);
        return outcome.ok ? 1 : 0;
    } catch (const std::bad_alloc&) {
        // The handlers allocate only through malloc, which reports failure by null, so nothing new
        // is thrown from here into a C caller.
        return handOutFailure(outOfMemory, result);
    } catch (...) {
        return handOutFailure(internalError, result);
    }
}

extern "C" void SoapFreeMemory(char** p) {
    if (!p || !*p)
        return;
    std::free(*p);
    *p = nullptr;
}

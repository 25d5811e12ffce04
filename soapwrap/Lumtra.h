#pragma once
// The SOAP call library: one SOAP call to the remote calculation service per request, no state kept
// between calls. These three functions are the library's only exports.

#ifdef __cplusplus
extern "C" {
#endif

#define LUMTRA_EXPORT __attribute__((visibility("default")))

// Posts the method `method` with the parameters "user", "password" and "xmlFileOrUUID" (UTF-8 texts)
// to `url` and waits for the reply. Returns 1 with the reply's return value in `*result`, or 0 with a
// text that says what failed. Either way `*result` is a new buffer that the caller gives back through
// `SoapFreeMemory`; its previous value is overwritten, not released. `*result` is NULL only when not
// even the failure text could be allocated.
//
// Only https reaches other hosts; plain http is accepted for loopback addresses alone. The CA store is
// the system's, or the file named by the environment variable CURL_CA_BUNDLE. Time-outs, in seconds,
// come from LUMTRA_CONNECT_TIMEOUT (15), LUMTRA_STALL_TIMEOUT (60, no byte moving) and
// LUMTRA_TOTAL_TIMEOUT (900), read per call.
LUMTRA_EXPORT int SoapRequest(const char* url, const char* user, const char* password, const char* method,
                              const char* xmlFileOrUUID, char** result);

// `SoapRequest` that its caller can cancel from the calling thread's side: while the transfer runs,
// `cancelled(context)` is asked again and again (at least about once a second); once it answers non-zero
// the connection is closed at once and the call returns 0 with "the call was cancelled". A null
// `cancelled` is never asked.
LUMTRA_EXPORT int SoapRequestCancellable(const char* url, const char* user, const char* password,
                                         const char* method, const char* xmlFileOrUUID, char** result,
                                         int (*cancelled)(void*), void* context);

// Releases a buffer that `SoapRequest` handed out and sets the pointer to NULL; a null address or a
// null pointer is left alone.
LUMTRA_EXPORT void SoapFreeMemory(char** p);

#ifdef __cplusplus
}
#endif

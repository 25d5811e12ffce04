#include "ui/soapclient/SoapWrapper.h"

#include "soapwrap/Lumtra.h"

#include <stdexcept>

namespace ZEFA::KBX {

SoapWrapper::~SoapWrapper() {
    releaseReply();
}

void SoapWrapper::releaseReply() {
    if (reply)
        SoapFreeMemory(&reply);
}

bool SoapWrapper::call(const std::string& method, const std::string& argument) {
    releaseReply();
    return SoapRequest(url.c_str(), user.c_str(), password.c_str(), method.c_str(), argument.c_str(),
                       &reply) == 1;
}

const char* SoapWrapper::request(const std::string& method, const std::string& argument) {
    if (call(method, argument))
        return reply;
    if (method.compare(0, 3, "get") == 0 && call(method, argument))
        return reply;
    // A library that could not even allocate its fault text leaves no buffer.
    throw std::runtime_error(reply ? reply : "");
}

} // namespace ZEFA::KBX

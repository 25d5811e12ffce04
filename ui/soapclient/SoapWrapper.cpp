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

namespace {

int askCancelled(void* context) {
    const auto& cancelled = *static_cast<const std::function<bool()>*>(context);
    return cancelled() ? 1 : 0;
}

} // namespace

bool SoapWrapper::call(const std::string& method, const std::string& argument) {
    releaseReply();
    return SoapRequestCancellable(url.c_str(), user.c_str(), password.c_str(), method.c_str(),
                                  argument.c_str(), &reply, cancelled ? askCancelled : nullptr,
                                  &cancelled) == 1;
}

const char* SoapWrapper::request(const std::string& method, const std::string& argument) {
    if (call(method, argument))
        return reply;
    // A cancelled call is not tried again.
    if (method.compare(0, 3, "get") == 0 && !(cancelled && cancelled()) && call(method, argument))
        return reply;
    // A library that could not even allocate its fault text leaves no buffer.
    throw std::runtime_error(reply ? reply : "");
}

} // namespace ZEFA::KBX

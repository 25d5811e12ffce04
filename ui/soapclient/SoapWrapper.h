#pragma once
// One call of the remote service through `SoapRequestCancellable` of the library Lumtra, holding the last
// reply buffer; a failed read ("get...") is tried once more.

#include <functional>
#include <string>

namespace ZEFA::KBX {

class SoapWrapper {
public:
    SoapWrapper() = default;
    ~SoapWrapper();
    SoapWrapper(const SoapWrapper&) = delete;
    SoapWrapper& operator=(const SoapWrapper&) = delete;

    // Calls `method` with the argument as "xmlFileOrUUID" and returns the reply, which the wrapper owns
    // until its next request or its end. A method named "get..." is called a second time when the
    // first fails. Throws std::runtime_error with the library's fault text when the call fails.
    const char* request(const std::string& method, const std::string& argument);
    // Gives the held reply buffer back to the library.
    void releaseReply();

    // The raw calls of the service's methods.
    const char* newCalc(const std::string& xml) { return request("newCalc", xml); }
    const char* getStatus(const std::string& id) { return request("getStatus", id); }
    const char* cancelCalc(const std::string& id) { return request("cancelCalc", id); }
    const char* getRes(const std::string& id) { return request("getRes", id); }
    const char* getOrders(const std::string& argument) { return request("getOrders", argument); }
    const char* getVehicles(const std::string& page) { return request("getVehicles", page); }

    std::string url;      // the endpoint of the next call
    std::string user;     // UTF-8
    std::string password; // UTF-8
    char* reply = nullptr;
    // Asked on the calling thread while a call runs; true ends it at once (as a failed call). Empty:
    // calls are never cut short.
    std::function<bool()> cancelled;

private:
    bool call(const std::string& method, const std::string& argument);
};

} // namespace ZEFA::KBX

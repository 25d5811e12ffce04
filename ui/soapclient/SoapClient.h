#pragma once
// The program's client of the remote calculation service: signs each call with the user's stored login
// and password, recognises error replies and turns every failure into a `SoapError`. One thread at a
// time; each thread that talks to the service makes its own.

#include "framework/logging/ILogger.h"
#include "framework/object/Ptr.h"
#include "ui/soapclient/SoapError.h"
#include "ui/soapclient/SoapWrapper.h"

#include <cstdint>
#include <string>

namespace ZEFA::KBX {
class Solution;
}

class SoapClient {
public:
    // Reads the stored connection parameters; an address on the service's web site stands for its
    // SOAP base, and "/server.php" is appended to every address.
    explicit SoapClient(const std::string& userList);

    // Sends the solution (its task stamped with the current time) for calculation; the reply, the
    // calculation's identifier, as received.
    std::string newCalc(const ZEFA::Ptr<ZEFA::KBX::Solution>& solution);
    // The calculation's status: -2 to 99 running, 100 to 998 finished, 1600 for an empty reply; 999 and
    // above raise the error "status".
    int32_t getStatus(const std::string& id);
    std::string cancelCalc(const std::string& id);
    // The result with the solutions of its recommendations (keys "<id>-001", ...); null for an empty
    // reply. One call fetches at most `resultRequestLimit` solutions.
    ZEFA::Ptr<ZEFA::KBX::Solution> getRes(const std::string& id);
    // The user's orders ("" for the list, "key=<key>" for one), the administrator's list, and a page of
    // a vehicle database ("com0-10"): the reply text unchanged.
    std::string getOrders(const std::string& argument);
    std::string getOrdersFromAdmin(const std::string& argument);
    std::string getVehicles(const std::string& page);

    // Throws the `SoapError` of an error reply ("<error>code</error>", "<error id='code'>text</error>").
    void checkReply(const std::string& reply, const char* file, int line) const;

    // The source lines that tell a method's errors apart: its reply check, a caught std::exception, and
    // any other exception.
    struct CallSite {
        int check;
        int exception;
        int other;
    };

    // Where a reply of "newCalc" is refused.
    static constexpr int newCalcCheckLine = 252;
    static constexpr size_t resultKeyLimit = 127;
    static constexpr int resultRequestLimit = 1000;
    // The status of an empty reply to "getStatus".
    static constexpr int32_t emptyStatus = 1600;

    ZEFA::KBX::SoapWrapper wrapper;
    std::string server_url;
    std::string login;
    std::string password;
    std::string userList;
    // Where warnings go (the using thread's log); may stay null.
    ZEFA::Ptr<ZEFA::ILogger> logger;

private:
    struct ResultWalk;

    // Sets the wrapper's address, user and password and releases the last reply.
    void prepare(const std::string& userText);
    // Runs one service method's work; every failure leaves it as a `SoapError` of this site.
    template <class Work> auto guarded(const CallSite& site, Work&& work);
    std::string readCall(const CallSite& site, const std::string& userText,
                         const char* (ZEFA::KBX::SoapWrapper::*raw)(const std::string&),
                         const std::string& argument);
    ZEFA::Ptr<ZEFA::KBX::Solution> fetchResult(const std::string& id, ResultWalk& walk);
    void fetchRecommendations(const std::string& id, ZEFA::KBX::Solution& solution, ResultWalk& walk);
    [[noreturn]] void raise(const std::string& code, const std::string& message, int line) const;
};

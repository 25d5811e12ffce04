#include "ui/soapclient/SoapClient.h"

#include "engine/task/Solution.h"
#include "engine/task/StorageText.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/ReadReport.h"
#include "framework/documents/ValueText.h"
#include "framework/logging/LogFunctions.h"
#include "framework/util/DateTime.h"
#include "framework/util/TextConverter.h"
#include "framework/util/TimeUtils.h"
#include "framework/util/UnheldText.h"
#include "ui/soapclient/RemouteSolutionPrm.h"
#include "ui/soapclient/ServiceSite.h"

#include <cstdio>

using ZEFA::Ptr;
using ZEFA::KBX::SoapWrapper;
using ZEFA::KBX::Solution;

namespace {

constexpr const char* clientFile = "soapclient";

// Where each method's errors arise.
constexpr SoapClient::CallSite getResSite{141, 163, 164};
constexpr SoapClient::CallSite getStatusSite{186, 199, 201};
constexpr int statusErrorLine = 193;
constexpr SoapClient::CallSite cancelCalcSite{209, 213, 214};
constexpr SoapClient::CallSite newCalcSite{SoapClient::newCalcCheckLine, 259, 260};
constexpr SoapClient::CallSite getOrdersSite{268, 272, 273};
constexpr SoapClient::CallSite getOrdersFromAdminSite{281, 285, 286};
constexpr SoapClient::CallSite getVehiclesSite{294, 298, 299};

// Status numbers from here on are errors of the service.
constexpr int32_t firstErrorStatus = 999;

std::string copyReply(const char* reply) {
    return reply ? std::string(reply) : std::string();
}

// The service speaks UTF-8; texts in memory are windows-1251. A message of the service is only shown:
// what windows-1251 lacks is kept as numeric references, which the message shows as the characters.
std::string fromService(const std::string& text) {
    return ZEFA::cp1251WithReferences(text);
}

// What a read of the reply refused first; a reply that is no storage document says nothing itself.
std::string firstError(const ZEFA::ReadReport& report) {
    for (const ZEFA::ReadReport::Entry& entry : report.entries())
        if (entry.error)
            return entry.reason;
    return "The reply holds no result.";
}

std::string numbered(const char* format, const std::string& text, int32_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, format, int(number));
    return text + digits;
}

} // namespace

// The requests left to one top-level `getRes`, and the recommendations left empty for want of them.
struct SoapClient::ResultWalk {
    int budget = resultRequestLimit;
    int dropped = 0;
};

SoapClient::SoapClient(const std::string& userList) : userList(userList) {
    RemouteSolutionPrm parameters = ReadRemouteSolutionPrm();
    server_url = parameters.server_url;
    if (server_url.starts_with(ServiceSite::webSite) || server_url.starts_with(ServiceSite::webSiteBare))
        server_url = ServiceSite::soapBase;
    server_url += "/server.php";
    login = parameters.login;
    password = parameters.password;
}

void SoapClient::prepare(const std::string& userText) {
    wrapper.password = ZEFA::cp1251ToUtf8(password).text;
    wrapper.user = ZEFA::cp1251ToUtf8(userText).text;
    wrapper.url = server_url;
    wrapper.releaseReply();
}

void SoapClient::raise(const std::string& code, const std::string& message, int line) const {
    throw SoapError(code, message, server_url, login, clientFile, line);
}

template <class Work> auto SoapClient::guarded(const CallSite& site, Work&& work) {
    try {
        return work();
    } catch (const SoapError&) {
        throw;
    } catch (const std::exception& e) {
        raise("exception", fromService(e.what()), site.exception);
    } catch (...) {
        raise("unhandled", "Unhandled exception.", site.other);
    }
}

void SoapClient::checkReply(const std::string& reply, const char* file, int line) const {
    std::string code = "error";
    std::string message = reply;
    if (reply.starts_with("<error>")) {
        size_t end = reply.find("</error>", 7);
        if (end != std::string::npos)
            code = reply.substr(7, end - 7);
    } else if (reply.starts_with("<error")) {
        size_t open = reply.find('>', 6);
        size_t end = reply.find("</error>", 7);
        if (open != std::string::npos && end != std::string::npos && end > open) {
            message = reply.substr(open + 1, end - open - 1);
            size_t id = reply.find("id='", 6);
            size_t quote = id == std::string::npos ? id : reply.find('\'', id + 4);
            if (quote != std::string::npos)
                code = reply.substr(id + 4, quote - id - 4);
        }
    } else {
        return;
    }
    throw SoapError(fromService(code), fromService(message), server_url, login, file, line);
}

std::string SoapClient::readCall(const CallSite& site, const std::string& userText,
                                 const char* (SoapWrapper::*raw)(const std::string&),
                                 const std::string& argument) {
    prepare(userText);
    return guarded(site, [&] {
        std::string reply = copyReply((wrapper.*raw)(argument));
        checkReply(reply, clientFile, site.check);
        return reply;
    });
}

std::string SoapClient::newCalc(const Ptr<Solution>& solution) {
    if (solution->task)
        solution->task->setCreateTime(ZEFA::DateTime::fromTime(ZEFA::currentLocalTime()));
    const std::string xml = ZEFA::KBX::objectToXmlText(solution.get(), ZEFA::KBX::dataKindName(6), "1.4");
    return readCall(newCalcSite, userList.empty() ? login : login + "," + userList, &SoapWrapper::newCalc,
                    xml);
}

int32_t SoapClient::getStatus(const std::string& id) {
    prepare(login);
    return guarded(getStatusSite, [&]() -> int32_t {
        std::string reply = copyReply(wrapper.getStatus(id));
        checkReply(reply, clientFile, getStatusSite.check);
        if (reply.empty())
            return SoapClient::emptyStatus;
        // Read as a 32-bit atol reads it.
        int32_t status = ZEFA::parseClampedLong(reply.c_str(), 10);
        if (status < firstErrorStatus)
            return status;
        raise("status", numbered("%04d", "srv", status), statusErrorLine);
    });
}

std::string SoapClient::cancelCalc(const std::string& id) {
    return readCall(cancelCalcSite, login, &SoapWrapper::cancelCalc, id);
}

Ptr<Solution> SoapClient::getRes(const std::string& id) {
    ResultWalk walk;
    Ptr<Solution> result = fetchResult(id, walk);
    if (walk.dropped > 0)
        ZEFA::logWarning(logger.get(), "SoapClient_requests",
                         "The result fetched %d solutions; %d further recommendations stay empty.",
                         resultRequestLimit, walk.dropped);
    return result;
}

Ptr<Solution> SoapClient::fetchResult(const std::string& id, ResultWalk& walk) {
    --walk.budget;
    prepare(login);
    return guarded(getResSite, [&]() -> Ptr<Solution> {
        std::string reply = copyReply(wrapper.getRes(id));
        if (reply.empty())
            return {};
        checkReply(reply, clientFile, getResSite.check);
        Ptr<Solution> solution(new Solution);
        // A half-read result is no result, nor one that no calculation leaves behind.
        const ZEFA::Ptr<ZEFA::ReadReport> report(new ZEFA::ReadReport("getRes " + id, logger));
        std::string fault;
        if (!ZEFA::KBX::objectFromXmlText(reply, solution.get(), "getRes " + id, report.get()))
            fault = firstError(*report);
        else
            fault = solution->readFault();
        if (!fault.empty())
            raise("exception", "Unreadable result of calculation. " + fault, getResSite.exception);
        fetchRecommendations(id, *solution, walk);
        return solution;
    });
}

void SoapClient::fetchRecommendations(const std::string& id, Solution& solution, ResultWalk& walk) {
    int32_t k = 0;
    for (Solution::Recom& recom : solution.recommendations) {
        const std::string key = numbered("-%03d", id, ++k);
        recom.solution = Ptr<Solution>();
        if (key.size() > resultKeyLimit)
            continue;
        if (walk.budget <= 0) {
            ++walk.dropped;
            continue;
        }
        try {
            recom.solution = fetchResult(key, walk);
        } catch (const SoapError&) {
            recom.solution = Ptr<Solution>();
        }
    }
}

std::string SoapClient::getOrders(const std::string& argument) {
    return readCall(getOrdersSite, login, &SoapWrapper::getOrders, argument);
}

std::string SoapClient::getOrdersFromAdmin(const std::string& argument) {
    return readCall(getOrdersFromAdminSite, login + "*", &SoapWrapper::getOrders, argument);
}

std::string SoapClient::getVehicles(const std::string& page) {
    return readCall(getVehiclesSite, login, &SoapWrapper::getVehicles, page);
}

#include "ui/soapclient/KBXRemouteThread.h"

#include "engine/task/KBXTerminated.h"
#include "framework/logging/LineLogger.h"

namespace {

constexpr const char* emptyStatusText =
    "The service gave an empty status for the calculation: the run ends without a result.";

} // namespace

TKBXRemouteThread::TKBXRemouteThread(KBXCallback* callback, const std::string& userList)
    : TKBXThread(callback, 0, QThread::LowestPriority), client(userList) {
    // The client's own warnings (the recommendations left for want of requests) reach the frame; what
    // the reads of its replies report is in the client's error when it matters.
    client.logger = ZEFA::Ptr<ZEFA::ILogger>(
        new ZEFA::LineLogger([this](bool failed, const std::string& text, const std::string& key) {
            if (!failed && key.starts_with("SoapClient_"))
                ReportLine(text, 1);
        }));
}

TKBXRemouteThread::TKBXRemouteThread(KBXCallback* callback, const std::string& id,
                                     const std::string& userList)
    : TKBXRemouteThread(callback, userList) {
    calcId = id;
}

void TKBXRemouteThread::cancelOnService() {
    client.wrapper.cancelled = [this] { return terminateRequested(); };
    client.cancelCalc(calcId);
}

void TKBXRemouteThread::Run() {
    try {
        if (!solution && calcId.empty())
            return;
        client.wrapper.cancelled = [this] { return terminateRequested() || cancelRequested_; };
        try {
            if (calcId.empty()) {
                // The solution goes to the service: one that the service does not take is no result.
                const ZEFA::Ptr<ZEFA::KBX::Solution> sent = std::move(solution);
                calcId = client.newCalc(sent);
                // Without its identifier the calculation cannot be asked about.
                if (calcId.empty())
                    throw SoapError("exception", "The service named no identifier for the calculation.",
                                    client.server_url, client.login, "soapclient",
                                    SoapClient::newCalcCheckLine);
            }
            solution = nullptr;
            int32_t c = client.getStatus(calcId);
            while (c >= -2 && c <= 99) {
                if (terminateRequested())
                    throw ZEFA::KBX::KBXTerminated();
                status = c;
                synchronize([this] { SyncProgress(); });
                if (status == -3) {
                    cancelOnService();
                    c = -3;
                    break;
                }
                if (!sleepFor(pollPeriod))
                    throw ZEFA::KBX::KBXTerminated();
                checkStop();
                c = client.getStatus(calcId);
            }
            if (c >= 100 && c <= 999)
                solution = client.getRes(calcId);
            else if (c == SoapClient::emptyStatus)
                // No error of the service, but the run ends with nothing to show: the user is told why.
                ReportLine(emptyStatusText, 1);
        } catch (const SoapError&) {
            // A call ended by a terminate request or by the user's cancel is no failure of the service.
            if (terminateRequested())
                throw ZEFA::KBX::KBXTerminated();
            if (!cancelRequested_)
                throw;
            solution = nullptr;
            status = -3;
            if (!calcId.empty())
                cancelOnService();
        }
    } catch (const ZEFA::KBX::KBXTerminated&) {
        throw;
    } catch (const SoapError& e) {
        error = e;
        synchronize([this] { SyncSoapError(); });
    } catch (const std::exception& e) {
        ReportLine(e.what(), 2);
    } catch (...) {
        ReportLine("Unhandled SOAP exception. ", 2);
    }
}

void TKBXRemouteThread::SyncDepth() {}

void TKBXRemouteThread::SyncProgress() {
    if (callback)
        status = callback->Progress(status, number);
}

void TKBXRemouteThread::SyncSoapError() {
    if (callback)
        callback->SoapFailure(error);
}

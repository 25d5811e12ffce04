#pragma once
// The worker of a calculation on the remote service: sends the solution ("newCalc") unless it attaches
// to a known calculation, polls its status every `pollPeriod` ms and hands each status to the progress
// frame (whose answer -3 is the user's cancel, sent once as "cancelCalc"), and fetches the result
// ("getRes") once the calculation has finished; the solution sent is not handed back, also when the
// service does not take it. An empty status reply ends the run without a result, with a warning line
// saying so. A service error is handed to the frame; a terminate
// request ends the polling, and the call under way, at once without telling the service. The user's
// cancel (`requestCancel`) also ends the call under way at once; the service is then told.

#include "ui/kbx_thread/KBXThread.h"
#include "ui/soapclient/SoapClient.h"
#include "ui/soapclient/SoapError.h"

#include <atomic>
#include <cstdint>
#include <string>

class TKBXRemouteThread : public TKBXThread {
    Q_OBJECT
public:
    // Created suspended, with the priority one step above idle; the client reads the stored connection
    // parameters now.
    TKBXRemouteThread(KBXCallback* callback, const std::string& userList);
    // Attaches to the calculation of this identifier.
    TKBXRemouteThread(KBXCallback* callback, const std::string& id, const std::string& userList);

    void Run() override;
    // A remote run has no logger: no depth.
    void SyncDepth() override;
    // The status to the callback; its answer replaces the status (-3: cancel).
    void SyncProgress() override;
    void SyncSoapError();

    // For the tests: the pause between two status queries.
    void setPollPeriod(int32_t milliseconds) { pollPeriod = milliseconds; }
    // The user cancelled the calculation (any thread): the call under way ends at once and
    // "cancelCalc" is sent, as for the status -3 the progress frame answers.
    void requestCancel() { cancelRequested_ = true; }

    int32_t pollPeriod = 1000;
    SoapClient client;
    std::string calcId;
    int32_t status = 0;
    SoapError error;

private:
    // Tells the service to cancel the calculation; only a terminate request cuts this call short.
    void cancelOnService();

    std::atomic<bool> cancelRequested_{false};
};

// Fuzz harness of the remote service's replies as the program reads them: the SOAP client's methods
// (newCalc, getStatus, cancelCalc, getRes with its recommendations, getOrders, getVehicles) and the
// database pane's worker (the orders lists, one order, a stored solution, a vehicle download), with the
// manager taking the worker's result into its tree. The first byte picks the reader; the rest holds the
// service's replies in the order of the calls, separated by NUL bytes (a reply starting with byte 1 is a
// failed call with the rest as its fault text; past the last one the service answers empty).
#include "FuzzQt.h"
#include "engine/task/Solution.h"
#include "ui/alert_form/AlertService.h"
#include "ui/database/TDBManager.h"
#include "ui/database/TDBThread.h"
#include "ui/lang/LangMulti.h"
#include "ui/platform/Views.h"
#include "ui/soapclient/RemouteSolutionPrm.h"
#include "ui/soapclient/ServerErrorText.h"
#include "ui/soapclient/SoapClient.h"

#include <QElapsedTimer>
#include <QThread>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>

namespace {

std::mutex repliesMutex;
std::deque<std::string> replies;

// Shows nothing, answers OK.
class QuietAlerts : public AlertService {
public:
    int Execute(const std::string&, const std::string& text, int, const std::string& details) override {
        seen += text.size() + details.size();
        return answerOk;
    }
    size_t seen = 0;
};

LangMulti& languages() {
    static LangMulti* set = [] {
        auto* made = new LangMulti;
        made->loadLanguages(""); // the one built-in language
        setServiceErrorLanguages(made);
        return made;
    }();
    return *set;
}

void readThroughClient(uint8_t method) {
    SoapClient client("");
    try {
        switch (method) {
        case 0:
            (void)client.newCalc(ZEFA::Ptr<ZEFA::KBX::Solution>(new ZEFA::KBX::Solution));
            break;
        case 1: {
            const int32_t status = client.getStatus("id");
            if (status >= 999 && status != 1600)
                abort(); // an error status must be raised
            break;
        }
        case 2:
            (void)client.cancelCalc("id");
            break;
        case 3:
            (void)client.getRes("id");
            break;
        case 4:
            (void)client.getOrders("");
            break;
        default:
            (void)client.getVehicles("com0-10");
            break;
        }
    } catch (const SoapError& error) {
        (void)error.what();
    }
}

// One action of the database pane, run by a worker and taken over by the manager.
void readThroughWorker(uint8_t kind) {
    const std::string dataDir = fuzzing::scratchFolder() + "/db";
    THTMLTreeview tree;
    QuietAlerts alerts;
    {
        TDBManager manager(tree, languages(), dataDir, alerts);
        manager.queue.push_back({kind, "K1"});
        new TDBThread(manager);
        QElapsedTimer timer;
        timer.start();
        while (!manager.queue.empty() || TDBThread::liveCount() != 0) {
            if (timer.elapsed() > 20000)
                abort(); // the worker hangs
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (TDBThread::liveCount() != 0)
                QThread::usleep(50);
        }
        if (!manager.hasError() && (kind == 5 || kind == 6))
            for (const OrderObject& order : kind == 5 ? manager.orders : manager.adminOrders)
                if (order.key.find('\n') != std::string::npos)
                    abort(); // an order spans lines
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

} // namespace

extern "C" int SoapRequest(const char*, const char*, const char*, const char*, const char*, char** result) {
    std::string reply;
    {
        std::lock_guard<std::mutex> lock(repliesMutex);
        if (!replies.empty()) {
            reply = std::move(replies.front());
            replies.pop_front();
        }
    }
    const bool failed = !reply.empty() && reply[0] == 1;
    if (failed)
        reply.erase(0, 1);
    *result = strdup(reply.c_str());
    return failed ? 0 : 1;
}

extern "C" int SoapRequestCancellable(const char* url, const char* user, const char* password,
                                      const char* method, const char* argument, char** result, int (*)(void*),
                                      void*) {
    return SoapRequest(url, user, password, method, argument, result);
}

extern "C" void SoapFreeMemory(char** p) {
    if (p && *p) {
        free(*p);
        *p = nullptr;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    fuzzing::application();
    fuzzing::registerTypes();
    static const bool connection = [] {
        WriteRemouteSolutionPrm(RemouteSolutionPrm("user", "", "http://127.0.0.1:9/soap"));
        return true;
    }();
    (void)connection;
    std::vector<std::string> pieces = fuzzing::splitAtNul(data + 1, size - 1);
    {
        std::lock_guard<std::mutex> lock(repliesMutex);
        replies.assign(pieces.begin(), pieces.end());
    }
    const uint8_t selector = data[0] % 12;
    // Kinds of the worker: 5 and 6 the orders lists, 8 one order, 7 a stored solution, 3 and 4 the
    // vehicle downloads.
    static const uint8_t workerKinds[] = {5, 6, 8, 7, 3, 4};
    if (selector < 6)
        readThroughClient(selector);
    else
        readThroughWorker(workerKinds[selector - 6]);
    return 0;
}

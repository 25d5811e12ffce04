/*
 * Carries out one database action: reading or downloading a vehicle list, fetching orders or a
 * single order, or fetching a solution. The constructor copies the action, folders, language name
 * and order flag from the manager before it starts the thread, and the work then uses these copies
 * alone. Execute picks the step by the action's kind, and each step leaves its outcome in
 * `result`. Failures travel as exceptions up to Execute, which turns them into the error record.
 */
#include "ui/database/TDBThread.h"

#include "engine/task/Solution.h"
#include "framework/util/TimeUtils.h"
#include "framework/util/UnheldText.h"
#include "ui/database/TDBManager.h"
#include "ui/database/VehicleFiles.h"
#include "ui/lang/LangMulti.h"
#include "ui/soapclient/RemouteSolutionPrm.h"
#include "ui/soapclient/SoapClient.h"

#include <stdexcept>
#include <vector>

namespace {

// Atomic, so it can be read from a thread other than the one that builds or destroys a worker.
std::atomic<int> liveWorkers{0};

// Everything but 1 and 3 gives "own", so it is meant for kinds 1 to 4 only, as Execute uses it.
const char* kindText(uint8_t kind) {
    return kind == 1 || kind == 3 ? "com" : "own";
}

// The reply's lines and whether the first one marks the administrator layout.
std::vector<std::string> replyLines(const std::string& reply, bool& admin) {
    std::vector<std::string> lines = ZEFA::splitString(reply, "\n");
    // The marker line stays in the result, so callers start at index 1 when `admin` is set.
    admin = !lines.empty() && lines.front() == "admin";
    return lines;
}

} // namespace

std::function<void(const DBAct&)> TDBThread::actionHook;

TDBThread::TDBThread(TDBManager& manager)
    : fromUtf8_(ZEFA::TextDirection::Utf8ToCp1251), langName_(manager.lang.currentLangName()),
      dataDir_(manager.programDir), shippedDir_(manager.shippedDir) {
    ++liveWorkers;
    // The queue must not be empty here. The action is copied and stays at the front.
    action = manager.queue.front();
    // The flag the matching list has now; fetchOrders puts it into the result before it asks the
    // service, so a failed fetch still reports the former layout.
    ordersAdmin_ = action.kind == 6 ? manager.adminOrders.admin : manager.orders.admin;
    // Connected before deleteLater, so the manager's call is posted first and can still read
    // `result`. With the manager as context object, Qt drops the call if the manager is gone by
    // then.
    connect(
        this, &QThread::finished, &manager, [this, &manager] { manager.ThreadTerminated(this); },
        Qt::QueuedConnection);
    connect(this, &QThread::finished, this, &QObject::deleteLater, Qt::QueuedConnection);
    // Comes last, because the new thread reads the members set above.
    start();
}

// Waits for the thread to end, since Execute still uses the members this destructor is about to
// release.
TDBThread::~TDBThread() {
    wait();
    --liveWorkers;
}

int TDBThread::liveCount() {
    return liveWorkers.load();
}

void TDBThread::Execute() {
    result.hasError = false;
    result.error = SoapError();
    try {
        if (actionHook)
            actionHook(action);
        switch (action.kind) {
        case 1:
        case 2:
            LoadVehicles(kindText(action.kind));
            break;
        case 3:
        case 4:
            try {
                DownloadVehicles(kindText(action.kind));
            } catch (...) {
                // After a failed download the file already there is loaded, so the manager gets a
                // list as well as the error; the rethrow passes the download's failure on to the
                // handlers below.
                LoadVehicles(kindText(action.kind));
                throw;
            }
            LoadVehicles(kindText(action.kind));
            break;
        case 5:
        case 6:
            fetchOrders(action.kind == 6);
            break;
        case 7: {
            SoapClient client("");
            result.solution = client.getRes(action.key);
            break;
        }
        case 8:
            fetchOrder();
            break;
        // An unknown kind ends without an error and with an empty result.
        default:
            break;
        }
    } catch (const SoapError& e) {
        result.error = e;
        result.hasError = true;
    } catch (const std::runtime_error& e) {
        // Has to stand before the std::exception handler, which would otherwise catch these too
        // and record them under "exception".
        recordError("runtime_error", e.what(), 621);
    } catch (const std::exception& e) {
        recordError("exception", e.what(), 624);
    } catch (...) {
        recordError("unhandled", "Unhandled exception.", 627);
    }
}

void TDBThread::recordError(const char* code, const std::string& message, int line) {
    const RemouteSolutionPrm prm = ReadRemouteSolutionPrm();
    result.error = SoapError(code, message, prm.server_url, prm.login, "db_thread", line);
    result.hasError = true;
}

std::string TDBThread::FromUtf8(const std::string& text) {
    ZEFA::CheckedText checked = fromUtf8_.convertChecked(text);
    // The service's text would come in with "?" in place of what windows-1251 lacks: the reply is refused.
    if (!checked.held())
        throw std::runtime_error("The service's reply holds a text that cannot be taken: " +
                                 ZEFA::unheldReason(text, *checked.unheld) + ".");
    return std::move(checked.text);
}

// Each load fills a new list, which enters `result` only after reading has returned; an exception
// or an unknown kind leaves `result.vehicles` null.
void TDBThread::LoadVehicles(const std::string& kind) {
    if (!VehicleFiles::isKind(kind))
        return;
    ZEFA::Ptr<ZEFA::KBX::VehicleList> list(new ZEFA::KBX::VehicleList);
    VehicleFiles(dataDir_, shippedDir_).load(kind, *list, langName_);
    result.vehicles = list;
}

void TDBThread::DownloadVehicles(const std::string& kind) {
    SoapClient client("");
    // A stop request surfaces as a runtime_error, so it is recorded like any other failure.
    VehicleFiles(dataDir_, shippedDir_).download(kind, client, &stopRequested);
}

void TDBThread::fetchOrders(bool fromAdmin) {
    result.orders.admin = ordersAdmin_;
    SoapClient client("");
    const std::string reply = fromAdmin ? client.getOrdersFromAdmin("") : client.getOrders("");
    bool admin = false;
    const std::vector<std::string> lines = replyLines(reply, admin);
    OrdersList read; // taken whole, or not at all when an order is refused
    for (size_t i = admin ? 1 : 0; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        read.push_back(readOrder(lines[i], admin));
    }
    result.orders.assign(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    result.orders.admin = admin;
}

// A reply without an order line is no error: hasOrder simply stays false.
void TDBThread::fetchOrder() {
    SoapClient client("");
    const std::string reply = client.getOrders("key=" + action.key);
    bool admin = false;
    const std::vector<std::string> lines = replyLines(reply, admin);
    const size_t at = admin ? 1 : 0;
    if (lines.size() <= at)
        return;
    result.order = readOrder(lines[at], admin);
    result.hasOrder = true;
}

// Only the name and the two groups are converted. One text that cannot be held makes the whole
// order throw, and with it the fetch that asked for it.
OrderObject TDBThread::readOrder(const std::string& line, bool admin) {
    OrderObject order(line, admin);
    order.name = FromUtf8(order.name);
    order.group1 = FromUtf8(order.group1);
    order.group2 = FromUtf8(order.group2);
    return order;
}

#pragma once
// The database browser's worker: runs the manager's front action in a thread of its own. It copies
// what it needs on the user-interface thread when built, fills objects of its own (a vehicle list,
// orders, one order, a solution, the error record) and hands them over when it ends: `finished` reaches
// the manager's `ThreadTerminated` queued, then the worker frees itself.

#include "engine/model/vehicles/VehicleList.h"
#include "framework/object/Ptr.h"
#include "framework/util/TextConverter.h"
#include "ui/database/DBAct.h"
#include "ui/database/OrderObject.h"
#include "ui/soapclient/SoapError.h"

#include <QThread>
#include <atomic>
#include <functional>
#include <string>

class TDBManager;

namespace ZEFA::KBX {
class Solution;
}

// What one action leaves for the manager.
struct DBResult {
    ZEFA::Ptr<ZEFA::KBX::VehicleList> vehicles; // kinds 1 to 4
    OrdersList orders;                          // kinds 5 and 6
    bool hasOrder = false;                      // kind 8
    OrderObject order;
    ZEFA::Ptr<ZEFA::KBX::Solution> solution; // kind 7
    bool hasError = false;
    SoapError error;
};

class TDBThread : public QThread {
    Q_OBJECT
public:
    // Takes the manager's front action and starts.
    explicit TDBThread(TDBManager& manager);
    ~TDBThread() override;

    void run() override { Execute(); }
    // Runs the action; every failure is recorded, none leaves.
    void Execute();

    // UTF-8 to windows-1251, the whole text ("?" for a character windows-1251 lacks).
    std::string FromUtf8(const std::string& text);
    // The kind's ("com", "own") file into `result.vehicles`, with the copied language name.
    void LoadVehicles(const std::string& kind);
    // The kind's pages from the service into its file; throws on failure and keeps the old file.
    void DownloadVehicles(const std::string& kind);

    // Set only by the manager's destructor: a download stops between pages.
    std::atomic<bool> stopRequested{false};
    // Workers not yet destroyed.
    static int liveCount();
    // Tests: runs first inside the action's protected block.
    static std::function<void(const DBAct&)> actionHook;

    DBAct action;
    DBResult result;

private:
    void recordError(const char* code, const std::string& message, int line);
    void fetchOrders(bool fromAdmin);
    void fetchOrder();
    // An order of a reply line, its texts converted to windows-1251.
    OrderObject readOrder(const std::string& line, bool admin);

    ZEFA::TextConverter fromUtf8_;
    std::string langName_;
    std::string dataDir_;
    std::string shippedDir_;
    bool ordersAdmin_ = false;
};

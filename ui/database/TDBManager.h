#pragma once
// The database pane's controller: the common and own vehicle lists, the user's orders and the orders
// from the administrator, shown in the tree `treeDB`; a queue of actions that one worker carries out
// one after the other, whose results it takes over on the user-interface thread when the worker ends.
// It reaches the main window through `mainForm()`.

#include "engine/model/interfaces/IVehInfo.h"
#include "engine/model/vehicles/VehicleList.h"
#include "framework/object/Ptr.h"
#include "ui/database/DBAct.h"
#include "ui/database/OrderObject.h"
#include "ui/soapclient/SoapError.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

class AlertService;
class LangMulti;
class QMimeData;
class QTreeWidgetItem;
class TDBThread;
class THTMLTreeview;

namespace ZEFA::KBX {
class Solution;
}

class TDBManager : public QObject {
    Q_OBJECT
public:
    // `programDir` is the folder of the vehicle files (the user's data folder); a file missing there is
    // read from `shippedDir` when that holds it.
    TDBManager(THTMLTreeview& tree, LangMulti& lang, const std::string& programDir, AlertService& alerts,
               const std::string& shippedDir = {});
    // Leaves a running worker to end on its own (it waits for it up to 2 s): the worker then touches
    // only what it owns and frees itself.
    ~TDBManager() override;

    // The per-user folder of the vehicle files.
    static std::string defaultDataDir();

    // A link of the tree ("veh_com", "veh_own", "orders", "orders_from_admin", an order's "tsk" or
    // "res"), after making sure the connection parameters are complete.
    void Request(const std::string& anchor);
    // A calculation of the service finished under that key: the order is fetched unless a list has it.
    void RequestOrders(const std::string& key);
    void LanguageChanged();
    // Rebuilds every branch from the lists as they are.
    void Retranslate();
    // The worker's end: takes its results, shows its error, rebuilds the branch, starts the next one.
    void ThreadTerminated(TDBThread* sender);
    QTreeWidgetItem* FindOrderNode(const std::string& key) const;

    // The tree: lays it out and starts the first worker (always true).
    bool Init();
    // Rebuilds branch 1 (common), 2 (own), 4 (orders), 5 (orders from admin) or all (0).
    void FillBranch(uint8_t kind);
    // The top-level node whose data is the kind; null when there is none.
    QTreeWidgetItem* FindBranch(uint8_t kind) const;
    void FillVehicleGroups(QTreeWidgetItem* branch, const ZEFA::Ptr<ZEFA::KBX::VehicleList>& list);
    // Appends a node for a vehicle of the list to a group (the caller adds them in name order).
    QTreeWidgetItem* InsertVehicleNode(QTreeWidgetItem* group, ZEFA::KBX::IVehInfo* info,
                                       const ZEFA::KBX::VehicleList* list);
    void FillOrders(QTreeWidgetItem* branch, const OrdersList& list);

    // A node's data: 0 to 9 structural; a vehicle or order node holds its tag and serial.
    static uint64_t nodeData(const QTreeWidgetItem* node);
    // A vehicle of a vehicle branch: data outside 0 to 9, no children, parent's data 3.
    static bool isVehicleNode(const QTreeWidgetItem* node);
    // The vehicle or order a node stands for; nothing once its list is gone.
    ZEFA::Ptr<ZEFA::KBX::IVehInfo> vehicleOfNode(const QTreeWidgetItem* node) const;
    const OrderObject* orderOfNode(const QTreeWidgetItem* node) const;
    // A drag of a vehicle node carries its serial (never an address) in this type.
    static constexpr const char* vehicleMimeType = "application/x-quobel-db-vehicle";
    QMimeData* vehicleDragData(const QTreeWidgetItem* node) const;
    ZEFA::Ptr<ZEFA::KBX::IVehInfo> vehicleOfDragData(const QMimeData* data) const;

    // The "db" text of the current language, its default stored when it is empty.
    std::string dbText(const std::string& key, const char* defaultText);
    const std::deque<DBAct>& actions() const { return queue; }
    bool hasError() const { return hasError_; }

signals:
    // The last action of the queue ended, or a failure ended them all.
    void queueEmptied();

public:
    LangMulti& lang;
    std::string programDir;
    THTMLTreeview& tree;
    std::deque<DBAct> queue;
    ZEFA::Ptr<ZEFA::KBX::VehicleList> commonVehicles;
    ZEFA::Ptr<ZEFA::KBX::VehicleList> ownVehicles;
    OrdersList orders;
    OrdersList adminOrders;
    SoapError error;
    ZEFA::Ptr<ZEFA::KBX::Solution> solution;
    std::string shippedDir;

private:
    enum NodeTag : uint64_t { vehicleTag = 1, orderTag = 2 };

    // Whether the connection parameters are complete, after the connection dialog if needed.
    bool connectionReady();
    // Appends the action unless an equal one waits or runs; starts a worker when the queue was empty.
    void queueAction(uint8_t kind, const std::string& key);
    void startWorker();
    // The branch of the kind with its caption: the existing node, else a new one at its place.
    QTreeWidgetItem* placeBranch(uint8_t kind, const std::string& caption);
    void showBranchLoading(uint8_t kind, const std::string& textKey, const char* defaultText, int image);
    void setVehicles(ZEFA::Ptr<ZEFA::KBX::VehicleList>& slot, const ZEFA::Ptr<ZEFA::KBX::VehicleList>& list);
    void takeOrders(OrdersList& slot, OrdersList&& list);
    void putOrderFirst(OrderObject order);
    void indexOrders();
    void dropVehicleNodes(const ZEFA::Ptr<ZEFA::KBX::VehicleList>& list);
    void completeAction(const DBAct& action);
    // The alert of an order result that cannot be loaded.
    void showIncompleteResult();
    static uint8_t branchOfKind(uint8_t kind);
    QTreeWidgetItem* makeVehicleNode(ZEFA::KBX::IVehInfo* info, const ZEFA::KBX::VehicleList* list);
    QTreeWidgetItem* makeOrderNode(const OrderObject& order, const std::string& taskText,
                                   const std::string& resultText);

    AlertService& alerts_;
    QPointer<TDBThread> worker_;
    bool hasError_ = false;
    uint32_t serials_ = 0;
    struct VehicleRef {
        const ZEFA::KBX::VehicleList* list;
        ZEFA::KBX::IVehInfo* info;
    };
    std::unordered_map<uint32_t, VehicleRef> vehicleIndex_;
    std::unordered_map<uint32_t, const OrderObject*> orderIndex_;
};

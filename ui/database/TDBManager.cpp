/*
 * Turns clicked tree links into queued actions and carries them out one at a time. The front
 * action stays in the queue while its worker runs; ThreadTerminated then takes the results, has
 * the branch rebuilt, removes the action and starts the next. Tree nodes refer to vehicles and
 * orders by serial through two indexes of raw pointers, so each change of a list must also update
 * its index.
 */
#include "ui/database/TDBManager.h"

#include "engine/task/Solution.h"
#include "ui/alert_form/ShowAlert.h"
#include "ui/common/IMainFormServices.h"
#include "ui/database/TDBThread.h"
#include "ui/lang/LangMulti.h"
#include "ui/platform/QtText.h"
#include "ui/platform/Views.h"
#include "ui/soapclient/RemouteSolutionPrm.h"

#include <QFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <algorithm>

using ZEFA::Ptr;
using ZEFA::KBX::VehicleList;

// Both vehicle lists start empty rather than null, because Retranslate calls into the common one
// without a check.
TDBManager::TDBManager(THTMLTreeview& tree, LangMulti& lang, const std::string& programDir,
                       AlertService& alerts, const std::string& shippedDir)
    : lang(lang), programDir(programDir), tree(tree), commonVehicles(new VehicleList),
      ownVehicles(new VehicleList), shippedDir(shippedDir), alerts_(alerts) {}

TDBManager::~TDBManager() {
    if (TDBThread* worker = worker_.data()) {
        // Disconnected before the wait, so that a worker ending during or after it no longer
        // signals this object.
        disconnect(worker, nullptr, this, nullptr);
        worker->stopRequested = true;
        worker->wait(2000);
    }
}

std::string TDBManager::defaultDataDir() {
    // A path is the file system's bytes, not text: a folder named "J\u00FCrgen" stays that folder.
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).toStdString();
}

std::string TDBManager::dbText(const std::string& key, const char* defaultText) {
    std::string& text = lang.currentLanguage().others["db"][key].name;
    if (text.empty())
        text = defaultText;
    return text;
}

bool TDBManager::connectionReady() {
    // The parameters are read anew each round: confirming the dialog with incomplete ones shows it
    // again, and only cancelling or having no main window gives up.
    while (ReadRemouteSolutionPrm().isIncomplete()) {
        if (!mainForm() || mainForm()->showConnectionDialog() == 2)
            return false;
    }
    return true;
}

void TDBManager::queueAction(uint8_t kind, const std::string& key) {
    const DBAct action{kind, key};
    // The running action is still at the front, so this also drops a repeat of what is being
    // loaded now.
    if (std::find(queue.begin(), queue.end(), action) != queue.end())
        return;
    queue.push_back(action);
    // Size 1 means nothing was running; otherwise ThreadTerminated starts this action when its
    // turn comes.
    if (queue.size() == 1)
        startWorker();
}

void TDBManager::startWorker() {
    worker_ = new TDBThread(*this);
}

void TDBManager::showBranchLoading(uint8_t kind, const std::string& textKey, const char* defaultText,
                                   int image) {
    const std::string caption = "<img src=\"idx:" + std::to_string(image) + "\"> <b>" +
                                dbText(textKey, defaultText) + "</b> (<i>" + dbText("loading", "loading") +
                                "...</i>)";
    QTreeWidgetItem* branch = placeBranch(kind, caption);
    // takeChildren only detaches the nodes and hands them over, so they must be deleted here.
    qDeleteAll(branch->takeChildren());
}

void TDBManager::Request(const std::string& anchor) {
    QTreeWidgetItem* selected = tree.currentItem();
    if (!connectionReady())
        return;
    if (anchor == "orders" || anchor == "orders_from_admin") {
        const bool admin = anchor == "orders_from_admin";
        showBranchLoading(admin ? 5 : 4, anchor, admin ? "Orders From Admin" : "Orders", 114);
        // Emptied, keeping the flag of the last fill.
        (admin ? adminOrders : orders).clear();
        // Clearing destroyed orders that orderIndex_ still points to, so it is rebuilt before a
        // node is looked up again.
        indexOrders();
        queueAction(admin ? 6 : 5, {});
    } else if (anchor == "veh_com" || anchor == "veh_own") {
        const bool own = anchor == "veh_own";
        if (!FindBranch(own ? 2 : 1))
            return;
        showBranchLoading(own ? 2 : 1, anchor, own ? "Own Vehicles" : "Common Vehicles", 2);
        setVehicles(own ? ownVehicles : commonVehicles, Ptr<VehicleList>(new VehicleList));
        queueAction(own ? 4 : 3, {});
    } else if (anchor == "res") {
        const OrderObject* order = orderOfNode(selected);
        if (!order)
            return;
        // Status -3 and everything from 1000 up count as incomplete; 999 still goes on to the key
        // check.
        if (order->status == -3 || order->status > 999) {
            showIncompleteResult();
            return;
        }
        if (order->key.empty())
            return;
        if (mainForm())
            mainForm()->AddRemoteResultPage(order->key, order->name.empty() ? order->key : order->name);
    } else if (anchor == "tsk") {
        const OrderObject* order = orderOfNode(selected);
        if (!order || order->key.empty())
            return;
        // A copy, because the order belongs to a list that may change while the question is open.
        const std::string key = order->key;
        if (ShowAlert(lang, alerts_, "load_remote_task", "Load task from remote order instead current task?",
                      alertYesNo) != answerYes)
            return;
        if (mainForm())
            mainForm()->setTaskPageLoading(true);
        queueAction(7, key);
    }
}

void TDBManager::RequestOrders(const std::string& key) {
    auto hasKey = [&key](const OrdersList& list) {
        return std::any_of(list.begin(), list.end(), [&key](const OrderObject& o) { return o.key == key; });
    };
    if (hasKey(orders) || hasKey(adminOrders))
        return;
    showBranchLoading(4, "orders", "Orders", 114);
    queueAction(8, key);
}

void TDBManager::LanguageChanged() {
    Retranslate();
}

void TDBManager::Retranslate() {
    commonVehicles->setLanguage(lang.currentLangName());
    tree.clear();
    // Vehicle serials belong to the nodes just cleared and go with them. Order serials belong to
    // the orders in the lists, so orderIndex_ stays valid.
    vehicleIndex_.clear();
    FillBranch(0);
}

uint8_t TDBManager::branchOfKind(uint8_t kind) {
    switch (kind) {
    case 1:
    case 3:
        return 1;
    case 2:
    case 4:
        return 2;
    case 5:
    case 8:
        return 4;
    case 6:
        return 5;
    // Kind 7 has no branch. Callers must test for 0 before calling FillBranch, where 0 would
    // rebuild every branch.
    default:
        return 0;
    }
}

void TDBManager::ThreadTerminated(TDBThread* sender) {
    worker_ = nullptr;
    if (!sender || queue.empty())
        return;
    DBResult& result = sender->result;
    const DBAct action = queue.front();
    switch (action.kind) {
    case 1:
    case 3:
        // Without a list in the result the present one stays, and the branch is filled from it
        // again.
        if (result.vehicles)
            setVehicles(commonVehicles, result.vehicles);
        break;
    case 2:
    case 4:
        if (result.vehicles)
            setVehicles(ownVehicles, result.vehicles);
        break;
    case 5:
        takeOrders(orders, std::move(result.orders));
        break;
    case 6:
        takeOrders(adminOrders, std::move(result.orders));
        break;
    case 7:
        solution = result.solution;
        break;
    case 8:
        if (result.hasOrder)
            putOrderFirst(std::move(result.order));
        break;
    default:
        break;
    }
    result.vehicles = nullptr;
    result.solution = nullptr;
    // Looked at only after the results were taken over, so the rebuilt branches show the lists as
    // they are now, even after a failure.
    error = result.error;
    hasError_ = result.hasError;
    if (hasError_) {
        // The failed action and every waiting one end here; their branches get their links back.
        const std::deque<DBAct> dropped = std::move(queue);
        // A moved-from deque has no guaranteed content, so it is emptied explicitly. This comes
        // before the alert: a request made while that is open finds an empty queue and starts its
        // own worker.
        queue.clear();
        solution = nullptr;
        ShowAlert(lang, alerts_, "", error.what(), alertOk);
        for (const DBAct& ended : dropped) {
            if (ended.kind == 7) {
                if (mainForm())
                    mainForm()->setTaskPageLoading(false);
                continue;
            }
            const uint8_t branch = branchOfKind(ended.kind);
            // A branch requested again during the alert keeps its loading caption; filling it now
            // would show it as finished.
            const bool requestedAgain = std::any_of(queue.begin(), queue.end(), [branch](const DBAct& a) {
                return branchOfKind(a.kind) == branch;
            });
            if (branch != 0 && !requestedAgain)
                FillBranch(branch);
        }
        emit queueEmptied();
        return;
    }
    completeAction(action);
    // Removed only after completeAction, so a request made in there finds the queue occupied and
    // cannot start a second worker beside the one started below.
    queue.pop_front();
    if (!queue.empty())
        startWorker();
    else
        emit queueEmptied();
}

void TDBManager::completeAction(const DBAct& action) {
    switch (action.kind) {
    case 7:
        // An order whose result the service does not give leaves the task as it is, saying so.
        if (!solution)
            showIncompleteResult();
        else if (mainForm())
            mainForm()->RestoreTaskFrom(solution, action.key);
        // Released once handed over, so the next kind 7 action cannot mistake it for its own
        // result.
        solution = nullptr;
        if (mainForm())
            mainForm()->setTaskPageLoading(false);
        break;
    case 8:
        // The branch must be filled first, since the search below walks the tree and needs the new
        // order's node.
        FillBranch(4);
        if (QTreeWidgetItem* node = FindOrderNode(action.key)) {
            tree.scrollToItem(node);
            tree.setCurrentItem(node);
            // Bringing the node into view can shift the tree sideways; this returns it to the left
            // edge.
            tree.horizontalScrollBar()->setValue(0);
            tree.setFocus();
        }
        break;
    default:
        if (const uint8_t branch = branchOfKind(action.kind))
            FillBranch(branch);
        break;
    }
}

void TDBManager::showIncompleteResult() {
    ShowAlert(lang, alerts_, "cant_load_remote_result", "Remote result is imcomplete for loading.",
              alertOk | alertErrorIcon);
}

QTreeWidgetItem* TDBManager::FindOrderNode(const std::string& key) const {
    for (uint8_t kind : {uint8_t(4), uint8_t(5)}) {
        QTreeWidgetItem* branch = FindBranch(kind);
        if (!branch)
            continue;
        std::vector<QTreeWidgetItem*> stack{branch};
        while (!stack.empty()) {
            QTreeWidgetItem* node = stack.back();
            stack.pop_back();
            if (const OrderObject* order = orderOfNode(node); order && order->key == key)
                return node;
            // Pushed last to first, so the first child is popped first and nodes are visited from
            // top to bottom. An order in both branches is found in branch 4.
            for (int i = node->childCount() - 1; i >= 0; --i)
                stack.push_back(node->child(i));
        }
    }
    return nullptr;
}

void TDBManager::setVehicles(Ptr<VehicleList>& slot, const Ptr<VehicleList>& list) {
    // The index holds raw pointers into the old list, so its entries go before the assignment that
    // may free that list.
    dropVehicleNodes(slot);
    slot = list;
}

void TDBManager::dropVehicleNodes(const Ptr<VehicleList>& list) {
    for (auto it = vehicleIndex_.begin(); it != vehicleIndex_.end();)
        it = it->second.list == list.get() ? vehicleIndex_.erase(it) : std::next(it);
}

void TDBManager::takeOrders(OrdersList& slot, OrdersList&& list) {
    // Each reply gets fresh serials, starting at 1, so a node left from an earlier list finds no
    // order instead of a wrong one.
    for (OrderObject& order : list)
        order.serial = ++serials_;
    const bool admin = list.admin;
    slot = std::move(list);
    slot.admin = admin;
    indexOrders();
}

void TDBManager::putOrderFirst(OrderObject order) {
    // A fetched order replaces the one with its key: a, b, c with a new b becomes b, a, c. Without
    // a key nothing is removed, as orders lacking one cannot be told apart.
    if (!order.key.empty())
        std::erase_if(orders, [&order](const OrderObject& o) { return o.key == order.key; });
    order.serial = ++serials_;
    orders.push_front(std::move(order));
    indexOrders();
}

void TDBManager::indexOrders() {
    // Must run after every change to either list, because the entries point at the list elements
    // themselves. One counter numbers both lists, so their serials do not collide here.
    orderIndex_.clear();
    for (const OrdersList* list : {&orders, &adminOrders})
        for (const OrderObject& order : *list)
            orderIndex_[order.serial] = &order;
}

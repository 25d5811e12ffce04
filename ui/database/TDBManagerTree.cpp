// The database tree: its four branches, the vehicle kind groups and the orders by month, day and group.
#include "framework/util/Escape.h"
#include "ui/common/HintTexts.h"
#include "ui/common/IMainFormServices.h"
#include "ui/database/TDBManager.h"
#include "ui/database/VehicleFiles.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/QtText.h"
#include "ui/platform/Views.h"

#include <QMimeData>
#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

using ZEFA::Ptr;
using ZEFA::KBX::IVehInfo;
using ZEFA::KBX::VehicleList;

namespace {

// Numbers as the captions' "%d".
std::string number(uint32_t value) {
    // The signed cast makes values from 2147483648 up come out negative: 4294967295 is shown as
    // "-1".
    return std::to_string(static_cast<int32_t>(value));
}

// A count of 3 with numbers from 12 to 40 gives "[3:<i>12-40</i>]".
std::string statText(const OrdersStat& stat) {
    return "[" + number(stat.count) + ":<i>" + number(stat.smallest) + "-" + number(stat.largest) + "</i>]";
}

// The caption is markup, so callers escape any plain text they put into it. The node has no parent
// yet and belongs to the caller until it is added to one. The number stored under Qt::UserRole is
// what nodeData reads back.
QTreeWidgetItem* newNode(const std::string& caption, uint64_t data) {
    auto* node = new QTreeWidgetItem;
    node->setText(0, toQString(caption));
    node->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(data));
    return node;
}

// The tests run from the lowest status up, so each needs only its upper bound: -5 gives "#999999",
// -1 "#006666", 0 to 99 "#009999", 100 to 999 "#000000", and 1000 already falls through to
// "#FF0000".
const char* statusColour(int32_t status) {
    if (status < -2)
        return "#999999";
    if (status == -2)
        return "#004444";
    if (status == -1)
        return "#006666";
    if (status < 100)
        return "#009999";
    if (status < 1000)
        return "#000000";
    return "#FF0000";
}

// Indexed by vehicle kind. FillVehicleGroups reads it with the indexes of its own five-element
// array, so the two sizes must stay equal.
constexpr std::array<int, 5> kindImages{5, 6, 7, 202, 203};

} // namespace

// The index is emptied together with the tree, because its serials belong to the nodes just
// deleted. The vehicle branches get a "loading" caption first, which FillBranch later replaces
// through placeBranch.
bool TDBManager::Init() {
    tree.clear();
    vehicleIndex_.clear();
    auto startCaption = [this](const std::string& key, const char* defaultText) {
        return "<img src=\"idx:2\"> <b>" + dbText(key, defaultText) + "</b> (<i>" +
               dbText("loading", "loading") + "</i>)";
    };
    placeBranch(1, startCaption("veh_com", "Common Vehicles"));
    std::vector<uint8_t> kinds{1};
    // In server mode the own branch appears even without a file; otherwise it needs one that can
    // be read. The branch and its load action are added together, so no branch is left waiting for
    // a load nobody queued.
    if (serverMode() || !VehicleFiles(programDir, shippedDir).readablePath("own").empty()) {
        placeBranch(2, startCaption("veh_own", "Own Vehicles"));
        kinds.push_back(2);
    }
    // The order branches are filled at once from the lists the manager already holds; no fetch is
    // queued here.
    if (serverMode()) {
        FillBranch(4);
        FillBranch(5);
    }
    // The branch kinds 1 and 2 are also the numbers of the worker's actions that read the vehicle
    // files, so they can be queued unchanged.
    for (uint8_t kind : kinds)
        queueAction(kind, {});
    return true;
}

// Kinds that are no branch are turned away first, among them 3, which marks a vehicle group. Only
// top-level items are searched.
QTreeWidgetItem* TDBManager::FindBranch(uint8_t kind) const {
    if (kind != 1 && kind != 2 && kind != 4 && kind != 5)
        return nullptr;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (nodeData(tree.topLevelItem(i)) == kind)
            return tree.topLevelItem(i);
    return nullptr;
}

// An existing branch only gets a new caption and keeps its children, so refilling is left to the
// caller. A new one goes before the first branch of an equal or higher kind: with 1 and 5 in the
// tree, kind 4 lands at index 1.
QTreeWidgetItem* TDBManager::placeBranch(uint8_t kind, const std::string& caption) {
    if (QTreeWidgetItem* branch = FindBranch(kind)) {
        branch->setText(0, toQString(caption));
        return branch;
    }
    int at = 0;
    while (at < tree.topLevelItemCount() && nodeData(tree.topLevelItem(at)) < kind)
        ++at;
    QTreeWidgetItem* branch = newNode(caption, kind);
    tree.insertTopLevelItem(at, branch);
    return branch;
}

// Kind 0 fills all four branches by calling itself. A branch missing from the tree is created on
// the way, and the order kinds do nothing outside server mode.
void TDBManager::FillBranch(uint8_t kind) {
    switch (kind) {
    case 0:
        for (uint8_t each : {1, 2, 4, 5})
            FillBranch(each);
        return;
    case 1:
    case 2: {
        const bool own = kind == 2;
        const char* key = own ? "veh_own" : "veh_com";
        // A list not loaded yet may be null; the caption then counts 0 and the groups are built
        // empty.
        const Ptr<VehicleList>& list = own ? ownVehicles : commonVehicles;
        std::string caption = "<img src=\"idx:2\"> <b>" +
                              dbText(key, own ? "Own Vehicles" : "Common Vehicles") + "</b> [" +
                              std::to_string(list ? list->size() : 0) + "]";
        if (serverMode())
            caption +=
                std::string(" (<a href=\"") + key + "\"><i>" + dbText("update", "update") + "</i></a>)";
        FillVehicleGroups(placeBranch(kind, caption), list);
        return;
    }
    case 4:
    case 5: {
        if (!serverMode())
            return;
        const bool admin = kind == 5;
        const char* key = admin ? "orders_from_admin" : "orders";
        const OrdersList& list = admin ? adminOrders : orders;
        const std::string caption = "<img src=\"idx:114\"> <b>" +
                                    dbText(key, admin ? "Orders From Admin" : "Orders") + "</b> " +
                                    statText(listStat(list)) + " (<a href=\"" + key + "\"><i>" +
                                    dbText("download", "download") + "</i></a>)";
        QTreeWidgetItem* branch = placeBranch(kind, caption);
        // The branch is filled anew: orders already shown would stand twice.
        qDeleteAll(branch->takeChildren());
        FillOrders(branch, list);
        // Only kind 4 touches the user list field, since its visibility follows the flag of
        // `orders` and not that of `adminOrders`.
        if (!admin && mainForm())
            if (TEdit* userList = mainForm()->edtUserList())
                userList->setVisible(orders.admin);
        return;
    }
    default:
        return;
    }
}

// Builds the branch anew. Five groups are added in kind order even for a null or empty list, so a
// kind without vehicles still shows "[0]".
void TDBManager::FillVehicleGroups(QTreeWidgetItem* branch, const Ptr<VehicleList>& list) {
    if (!branch)
        return;
    qDeleteAll(branch->takeChildren());
    dropVehicleNodes(list);
    struct Entry {
        std::string name;
        // A plain pointer is enough: it points at the list's own entry, which the list holds while
        // the nodes are built.
        IVehInfo* info;
    };
    std::array<std::vector<Entry>, 5> byKind;
    if (list)
        for (const Ptr<ZEFA::KBX::IVehicle>& entry : *list) {
            // Entries that offer no IVehInfo, or hold no vehicle, get no node. The branch caption
            // counts the whole list, so the group counts may add up to less.
            auto* info = dynamic_cast<IVehInfo*>(entry.get());
            if (!info)
                continue;
            const Ptr<ZEFA::KBX::IVehicle> vehicle = info->vehicle();
            if (!vehicle)
                continue;
            // The unsigned cast lets one comparison guard both ends: a kind of -1 becomes 255 and
            // is skipped just like 5.
            const auto kind = static_cast<uint8_t>(vehicle->kind());
            if (kind < byKind.size())
                byKind[kind].push_back({vehicle->name(), info});
        }
    QList<QTreeWidgetItem*> groups;
    for (size_t kind = 0; kind < byKind.size(); ++kind) {
        std::vector<Entry>& entries = byKind[kind];
        // Byte order of the names (unsigned), equal names in list order.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.name < b.name; });
        const std::string caption = "<img src=\"idx:" + std::to_string(kindImages[kind]) + "\"> <i><b>" +
                                    VehicleKindText(static_cast<int8_t>(kind), true) + "</b></i>";
        // The 3 marks a group, and isVehicleNode looks for it in a node's parent.
        QTreeWidgetItem* group = newNode(caption + " [" + std::to_string(entries.size()) + "]", 3);
        QList<QTreeWidgetItem*> nodes;
        nodes.reserve(static_cast<qsizetype>(entries.size()));
        for (const Entry& entry : entries)
            nodes.append(makeVehicleNode(entry.info, list.get()));
        group->addChildren(nodes);
        groups.append(group);
    }
    // The groups join the branch complete, so the view takes in one insertion instead of one for
    // each vehicle.
    branch->addChildren(groups);
}

// Gives the node a fresh serial and records it in vehicleIndex_, which leads from the node back to
// the vehicle. The tag fills the upper 32 bits of the node's number and the serial the lower 32,
// so vehicle and order serials may coincide without being confused. An entry without a vehicle
// gets an empty caption but is indexed all the same.
QTreeWidgetItem* TDBManager::makeVehicleNode(IVehInfo* info, const VehicleList* list) {
    const uint32_t serial = ++serials_;
    vehicleIndex_[serial] = {list, info};
    const Ptr<ZEFA::KBX::IVehicle> vehicle = info->vehicle();
    return newNode(ZEFA::htmlEscape(vehicle ? vehicle->name() : std::string()), (vehicleTag << 32) | serial);
}

// The node goes last in the group. Neither the sort order nor the count in the group's caption is
// brought up to date here.
QTreeWidgetItem* TDBManager::InsertVehicleNode(QTreeWidgetItem* group, IVehInfo* info,
                                               const VehicleList* list) {
    QTreeWidgetItem* node = makeVehicleNode(info, list);
    group->addChild(node);
    return node;
}

// An order without a name is shown by its key. The time is cut to five characters, "12:34:56" to
// "12:34", and a shorter one is taken whole. The two link texts are passed in so that they are
// looked up once per fill and not once per order.
QTreeWidgetItem* TDBManager::makeOrderNode(const OrderObject& order, const std::string& taskText,
                                           const std::string& resultText) {
    const std::string shown = order.name.empty() ? order.key : order.name;
    const std::string caption =
        "<b>" + std::to_string(order.number) + "</b> <i>" + ZEFA::htmlEscape(order.time.substr(0, 5)) +
        "</i>: <font color=\"" + statusColour(order.status) + "\">" + ZEFA::htmlEscape(shown) +
        "</font> (<a href=\"tsk\">" + taskText + "</a> , <a href=\"res\">" + resultText + "</a>)";
    // The serial is the order's own, not one from serials_; orderOfNode looks it up in
    // orderIndex_.
    return newNode(caption, (orderTag << 32) | order.serial);
}

// Works in two passes, because a caption with its totals is written when the first order below it
// is met. A new month or day node starts whenever the value differs from the previous order's, so
// the list must come with equal months and days side by side; otherwise a month would appear
// twice, each time with its full count.
void TDBManager::FillOrders(QTreeWidgetItem* branch, const OrdersList& list) {
    if (!branch)
        return;
    // The counts of every month, day and group in one pass.
    std::unordered_map<std::string, OrdersStat> months, days, groups;
    for (const OrderObject& order : list) {
        const std::string month = orderMonth(order);
        // The newline keeps the joined parts apart: without it "1" with "12" and "11" with "2"
        // would share one key.
        const std::string day = month + '\n' + orderDay(order);
        months[month].add(order);
        days[day].add(order);
        groups[day + '\n' + orderGroupKey(order)].add(order);
    }
    const std::string taskText = dbText("tsk", "task");
    const std::string resultText = dbText("res", "result");
    QList<QTreeWidgetItem*> monthNodes;
    QTreeWidgetItem* monthNode = nullptr;
    QTreeWidgetItem* dayNode = nullptr;
    std::string currentMonth, currentDay;
    std::unordered_map<std::string, QTreeWidgetItem*> groupNodes;
    for (const OrderObject& order : list) {
        // An order without a key gets no node, though the first pass has counted it.
        if (order.key.empty())
            continue;
        const std::string month = orderMonth(order);
        const std::string day = orderDay(order);
        // The null test matters for the first order: an empty month would equal the initial
        // currentMonth, and no node would be made.
        if (!monthNode || month != currentMonth) {
            monthNode = newNode(
                "<img src=\"idx:193\"> <b>" + ZEFA::htmlEscape(month) + "</b> " + statText(months[month]), 6);
            monthNodes.append(monthNode);
            currentMonth = month;
            // Forces a new day node even when the new month begins with the same day text the old
            // one ended with.
            dayNode = nullptr;
            groupNodes.clear();
        }
        if (!dayNode || day != currentDay) {
            dayNode = newNode("<img src=\"idx:194\"> <b>-" + ZEFA::htmlEscape(day) + "</b> " +
                                  statText(days[month + '\n' + day]),
                              7);
            monthNode->addChild(dayNode);
            currentDay = day;
            // Group nodes belong to one day; an entry left over would hang this day's orders below
            // the previous day.
            groupNodes.clear();
        }
        QTreeWidgetItem* parent = dayNode;
        if (const std::string group = orderGroupKey(order); !group.empty()) {
            // The reference points into the map, where a group seen for the first time is entered
            // as null, so the assignment below also stores the node. Orders of one group therefore
            // need not be neighbours within the day.
            QTreeWidgetItem*& groupNode = groupNodes[group];
            if (!groupNode) {
                groupNode = newNode("<img src=\"idx:197\"> <b>" + ZEFA::htmlEscape(group) + "</b> " +
                                        statText(groups[month + '\n' + day + '\n' + group]),
                                    8);
                dayNode->addChild(groupNode);
            }
            parent = groupNode;
        }
        parent->addChild(makeOrderNode(order, taskText, resultText));
    }
    branch->addChildren(monthNodes);
    // Expansion is set only after the nodes are attached, since Qt ignores it on an item outside a
    // tree widget. Just the first month and its first day are opened.
    branch->setExpanded(true);
    if (QTreeWidgetItem* first = branch->child(0)) {
        first->setExpanded(true);
        if (QTreeWidgetItem* firstDay = first->child(0))
            firstDay->setExpanded(true);
    }
}

// Null gives 0, a number no node built here carries, so callers can compare without a null test of
// their own.
uint64_t TDBManager::nodeData(const QTreeWidgetItem* node) {
    return node ? node->data(0, Qt::UserRole).toULongLong() : 0;
}

// Branches, groups, months and days carry 1 to 8, so a number above 9 leaves the tagged nodes. The
// parent then decides: vehicles hang below a 3, orders below a day (7) or an order group (8).
bool TDBManager::isVehicleNode(const QTreeWidgetItem* node) {
    return node && nodeData(node) > 9 && node->childCount() == 0 && node->parent() &&
           nodeData(node->parent()) == 3;
}

// The upper half must be the vehicle tag; the cast then keeps the lower 32 bits, the serial. A
// serial no longer in the index gives null.
Ptr<IVehInfo> TDBManager::vehicleOfNode(const QTreeWidgetItem* node) const {
    const uint64_t data = nodeData(node);
    if (data >> 32 != vehicleTag)
        return nullptr;
    auto found = vehicleIndex_.find(static_cast<uint32_t>(data));
    return found == vehicleIndex_.end() ? nullptr : Ptr<IVehInfo>(found->second.info);
}

// Hands out the indexed pointer and not a copy, so it is good only as long as the order behind it.
const OrderObject* TDBManager::orderOfNode(const QTreeWidgetItem* node) const {
    const uint64_t data = nodeData(node);
    if (data >> 32 != orderTag)
        return nullptr;
    auto found = orderIndex_.find(static_cast<uint32_t>(data));
    return found == orderIndex_.end() ? nullptr : found->second;
}

// Only the serial travels, as decimal digits; the tag can be dropped because the MIME type already
// says what is dragged. The caller takes over the new object.
QMimeData* TDBManager::vehicleDragData(const QTreeWidgetItem* node) const {
    if (!isVehicleNode(node) || !vehicleOfNode(node))
        return nullptr;
    auto* data = new QMimeData;
    data->setData(vehicleMimeType, QByteArray::number(static_cast<uint32_t>(nodeData(node))));
    return data;
}

// The serial is looked up afresh at the drop, so a vehicle that left the index during the drag
// gives null.
Ptr<IVehInfo> TDBManager::vehicleOfDragData(const QMimeData* data) const {
    if (!data || !data->hasFormat(vehicleMimeType))
        return nullptr;
    bool ok = false;
    // A text that is no number, or is above 4294967295, also comes back as 0; only `ok` tells it
    // from a real serial.
    const uint32_t serial = data->data(vehicleMimeType).toUInt(&ok);
    if (!ok)
        return nullptr;
    auto found = vehicleIndex_.find(serial);
    return found == vehicleIndex_.end() ? nullptr : Ptr<IVehInfo>(found->second.info);
}

// The database tree over a real tree view: branches, kind groups, vehicle order, escaping, links and
// the orders laid out by month, day and group.
#include "DatabaseFixtures.h"

#include <QMimeData>

using namespace testsupport;
using ZEFA::Ptr;
using ZEFA::KBX::IVehicle;
using ZEFA::KBX::VehicleInfo;
using ZEFA::KBX::VehicleList;

namespace {

// A vehicle of no known kind (code 156).
class OddVehicle : public StubVehicle {
public:
    // The kind is a signed byte, which ends at 127, so code 156 has to be written as 156 - 256 =
    // -100.
    int8_t kind() const override { return -100; }
};

// Only direct children are read, in display order. The texts come back as Windows-1251 bytes,
// which is why expected values can be written as single bytes such as B8.
std::vector<std::string> childTexts(const QTreeWidgetItem* node) {
    std::vector<std::string> texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts.push_back(fromQString(node->child(i)->text(0)));
    return texts;
}

class TreeTest : public DatabaseTest {};

TEST_F(TreeTest, InitInServerModeLaysOutFourBranches) {
    // Server mode has to be on before Init, which lays out the branches by it; without it only the
    // common branch appears.
    form.setServerMode(true);
    EXPECT_TRUE(manager->Init());
    EXPECT_EQ(branchKinds(), (std::vector<uint64_t>{1, 2, 4, 5}));
    // These captions are read before the worker's results arrive, so the vehicle branch still says
    // it is loading. After the wait below, the same node shows a count and a link.
    EXPECT_EQ(caption(tree.topLevelItem(0)), "<img src=\"idx:2\"> <b>Common Vehicles</b> (<i>loading</i>)");
    EXPECT_EQ(caption(tree.topLevelItem(2)),
              "<img src=\"idx:114\"> <b>Orders</b> [0:<i>0-0</i>] (<a href=\"orders\"><i>download</i></a>)");
    ASSERT_EQ(manager->queue.size(), 2u);
    EXPECT_EQ(manager->queue[0].kind, 1);
    EXPECT_EQ(manager->queue[1].kind, 2);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(caption(tree.topLevelItem(0)),
              "<img src=\"idx:2\"> <b>Common Vehicles</b> [0] (<a href=\"veh_com\"><i>update</i></a>)");
    EXPECT_EQ(linksOf(tree.topLevelItem(0)), std::vector<std::string>{"veh_com"});
    EXPECT_EQ(linksOf(tree.topLevelItem(3)), std::vector<std::string>{"orders_from_admin"});
    // A click on the link requests the download.
    std::vector<std::string> clicked;
    tree.OnAnchorClick = [&clicked](const std::string& anchor) { clicked.push_back(anchor); };
    // The click helper may hit the same link at several points of the row, so one anchor can
    // arrive many times in a row. Dropping adjacent repeats leaves one entry, while a different
    // anchor among them would remain and fail the test.
    clickAlong(tree.topLevelItem(0));
    clicked.erase(std::unique(clicked.begin(), clicked.end()), clicked.end());
    EXPECT_EQ(clicked, std::vector<std::string>{"veh_com"});
}

TEST_F(TreeTest, PlainStartWithoutOwnFileShowsTheCommonBranchOnly) {
    EXPECT_TRUE(manager->Init());
    EXPECT_EQ(branchKinds(), std::vector<uint64_t>{1});
    ASSERT_TRUE(waitIdle());
    // Outside server mode a request to fill the order branch creates nothing.
    manager->FillBranch(4);
    EXPECT_EQ(branchKinds(), std::vector<uint64_t>{1});
    // Every branch rebuilt: the own branch too, no order branch.
    tree.clear();
    manager->FillBranch(0);
    EXPECT_EQ(branchKinds(), (std::vector<uint64_t>{1, 2}));
}

TEST_F(TreeTest, VehicleGroupsCountEveryEntryAndSortByBytes) {
    // The names come unsorted on purpose, and kind 1 has six of the seven entries. Kind 0 has
    // none, so its group must still appear, empty.
    Ptr<VehicleList> list =
        makeList({{1, "b"}, {1, "B"}, {1, "a"}, {1, "Ab"}, {3, "t"}, {1, "Van 2"}, {1, "Van"}});
    list->pushBack(Ptr<IVehicle>(new StubVehicle)); // no information
    Ptr<VehicleInfo> odd(new VehicleInfo);
    odd->vehicle_value = new OddVehicle;
    list->pushBack(odd);
    // Windows-1251: "\xB8" (yo) before "\xE0" (a), unlike their Unicode order.
    list->pushBack(vehicleOfKind(2, "\xE0"));
    list->pushBack(vehicleOfKind(2, "\xB8"));
    Ptr<IVehicle> same1 = vehicleOfKind(4, "same");
    Ptr<IVehicle> same2 = vehicleOfKind(4, "same");
    list->pushBack(same1);
    list->pushBack(same2);
    manager->commonVehicles = list;
    manager->FillBranch(1);
    QTreeWidgetItem* branch = manager->FindBranch(1);
    ASSERT_TRUE(branch);
    // The total is 7 + 1 + 1 + 2 + 2 = 13. It includes the entry without information and the one
    // of unknown kind, although groups 0 to 3 have no node for either.
    EXPECT_EQ(caption(branch), "<img src=\"idx:2\"> <b>Common Vehicles</b> [13]");
    ASSERT_EQ(branch->childCount(), 5);
    EXPECT_EQ(caption(branch->child(1)),
              "<img src=\"idx:6\"> <i><b>" + VehicleKindText(1, true) + "</b></i> [6]");
    // Byte order puts capitals before small letters, so B comes before a, and a name before a
    // longer one that starts with it, so Van comes before Van 2.
    EXPECT_EQ(childTexts(branch->child(1)), (std::vector<std::string>{"Ab", "B", "Van", "Van 2", "a", "b"}));
    EXPECT_EQ(childTexts(branch->child(2)), (std::vector<std::string>{"\xB8", "\xE0"}));
    EXPECT_EQ(branch->child(3)->childCount(), 1);
    EXPECT_EQ(branch->child(0)->childCount(), 0);
    // Both names are equal, so only the objects can show that ties keep their list order. The cast
    // is needed because the node gives back another interface of the object, whose address may
    // differ from that of IVehicle.
    EXPECT_EQ(manager->vehicleOfNode(branch->child(4)->child(0)).get(),
              dynamic_cast<ZEFA::KBX::IVehInfo*>(same1.get()));
    EXPECT_EQ(manager->vehicleOfNode(branch->child(4)->child(1)).get(),
              dynamic_cast<ZEFA::KBX::IVehInfo*>(same2.get()));

    // A rebuilt branch keeps its node; its groups are new.
    QTreeWidgetItem* firstGroup = branch->child(0);
    manager->FillBranch(1);
    // Code may hold on to a branch across a refill but not to the groups below it. The old group
    // pointer is only compared here, never followed.
    EXPECT_EQ(manager->FindBranch(1), branch);
    EXPECT_NE(branch->child(0), firstGroup);
}

TEST_F(TreeTest, VehicleNodesResolveByTheirSerialOnly) {
    manager->commonVehicles = makeList({{1, "lorry"}});
    manager->FillBranch(1);
    QTreeWidgetItem* node = manager->FindBranch(1)->child(1)->child(0);
    // Only the third level counts as a vehicle node; the kind group and the branch above it do
    // not.
    EXPECT_TRUE(TDBManager::isVehicleNode(node));
    EXPECT_FALSE(TDBManager::isVehicleNode(node->parent()));
    EXPECT_FALSE(TDBManager::isVehicleNode(manager->FindBranch(1)));
    Ptr<ZEFA::KBX::IVehInfo> info = manager->vehicleOfNode(node);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->vehicle()->name(), "lorry");

    // A drag carries the serial in the browser's own type.
    std::unique_ptr<QMimeData> drag(manager->vehicleDragData(node));
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->formats(), QStringList{TDBManager::vehicleMimeType});
    EXPECT_EQ(manager->vehicleOfDragData(drag.get()).get(), info.get());
    // A group has no vehicle to drag, so the result is a null pointer and not an empty drag.
    EXPECT_FALSE(manager->vehicleDragData(node->parent()));

    // Once the list is gone, neither the node nor the drag finds it.
    form.setServerMode(true);
    // The request itself drops the list, so the lookup fails at once, before the worker is done.
    // The local info pointer still keeps the vehicle alive, which shows that the drag is resolved
    // through the manager's list and not through the object.
    manager->Request("veh_com");
    EXPECT_FALSE(manager->vehicleOfDragData(drag.get()));
    ASSERT_TRUE(waitIdle());
}

TEST_F(TreeTest, DataTextsShowAsText) {
    form.setServerMode(true);
    // The name has the form of a real task link. If it reached the caption as markup, the click
    // below would send tsk to the manager.
    const std::string name = "<a href=\"tsk\">x</a>";
    manager->commonVehicles = makeList({{0, name}});
    manager->FillBranch(1);
    QTreeWidgetItem* node = manager->FindBranch(1)->child(0)->child(0);
    EXPECT_EQ(caption(node), "&lt;a href=&quot;tsk&quot;&gt;x&lt;/a&gt;");
    EXPECT_TRUE(linksOf(node).empty());
    tree.OnAnchorClick = [this](const std::string& anchor) { manager->Request(anchor); };
    // A task request works on the selected node, so the node is made current to give a wrongly
    // live link its full effect.
    tree.setCurrentItem(node);
    clickAlong(node);
    EXPECT_TRUE(manager->queue.empty());
    EXPECT_TRUE(alerts.calls.empty());
}

TEST_F(TreeTest, BranchesKeepTheirKindWhenServerModeComesLate) {
    manager->Init();
    ASSERT_TRUE(waitIdle());
    form.setServerMode(true);
    manager->Request("orders");
    manager->Request("orders_from_admin");
    // The own branch does not exist yet, so kind 4 is at index 1 here. Positions do not tell
    // kinds, and code has to look a branch up with FindBranch.
    EXPECT_EQ(branchKinds(), (std::vector<uint64_t>{1, 4, 5}));
    ASSERT_TRUE(waitIdle());
    // The late branch goes between kinds 1 and 4 instead of at the end, and the branches after it
    // keep their kind and caption.
    manager->FillBranch(2);
    EXPECT_EQ(branchKinds(), (std::vector<uint64_t>{1, 2, 4, 5}));
    EXPECT_NE(caption(manager->FindBranch(4)).find("<b>Orders</b>"), std::string::npos);
    EXPECT_NE(caption(manager->FindBranch(2)).find("<b>Own Vehicles</b>"), std::string::npos);
}

TEST_F(TreeTest, UserListFollowsTheOrdersFlag) {
    form.setServerMode(true);
    // Hiding the list first makes the check below prove that filling branch 4 shows it.
    form.userList.hide();
    manager->orders.admin = true;
    manager->FillBranch(4);
    EXPECT_FALSE(form.userList.isHidden());
    manager->orders.admin = false;
    manager->adminOrders.admin = true;
    manager->FillBranch(5);
    EXPECT_FALSE(form.userList.isHidden());
    // Filling branch 4 hides the list although adminOrders.admin is still true, so only the flag
    // of the user's own orders decides here.
    manager->FillBranch(4);
    EXPECT_TRUE(form.userList.isHidden());
}

// The defaults give a finished caption: status 100 is drawn black and the name is the key with n
// in front, so key D shows as nD. With both groups left empty, the order goes directly under its
// day.
OrderObject order(const std::string& key, const std::string& date, int32_t number,
                  const std::string& group1 = {}, const std::string& group2 = {}) {
    OrderObject o;
    o.key = key;
    o.date = date;
    o.time = "12:34:56";
    o.number = number;
    o.status = 100;
    o.name = "n" + key;
    o.group1 = group1;
    o.group2 = group2;
    return o;
}

TEST_F(TreeTest, OrdersByMonthDayAndGroup) {
    auto* branch = new QTreeWidgetItem;
    tree.addTopLevelItem(branch);
    // An empty list adds no month, but the branch is expanded all the same.
    manager->FillOrders(branch, OrdersList());
    EXPECT_EQ(branch->childCount(), 0);
    EXPECT_TRUE(branch->isExpanded());

    OrdersList list;
    // A month node is made for each unbroken run of a month. The June order F splits May in two,
    // so the result is May, June and May again, with G alone under the last.
    list.push_back(order("A", "2024-05-17", 5, "g", "A"));
    list.push_back(order("", "2024-05-17", 1)); // counted, no node
    list.push_back(order("B", "2024-05-17", 9, "g", "B"));
    list.push_back(order("C", "2024-05-17", 3, "g", "A"));
    list.push_back(order("D", "2024-05-17", 4)); // under the day
    list.push_back(order("E", "2024-05-18", 6, "g", "A"));
    list.push_back(order("F", "2024-06-01", 7));
    list.push_back(order("G", "2024-05-18", 8));
    auto* orders = new QTreeWidgetItem;
    tree.addTopLevelItem(orders);
    manager->FillOrders(orders, list);
    ASSERT_EQ(orders->childCount(), 3);
    // Both May nodes show the figures of the whole list, not of their own run: A, B, C, D, E, G
    // and the order without a key make 7, with numbers from 1 to 9.
    const std::string may = "<img src=\"idx:193\"> <b>2024-05</b> [7:<i>1-9</i>]";
    EXPECT_EQ(caption(orders->child(0)), may);
    EXPECT_EQ(caption(orders->child(2)), may);
    QTreeWidgetItem* day17 = orders->child(0)->child(0);
    // The order without a key supplies the smallest number, 1, and is one of the five counted,
    // although no node stands for it.
    EXPECT_EQ(caption(day17), "<img src=\"idx:194\"> <b>-17</b> [5:<i>1-9</i>]");
    ASSERT_EQ(day17->childCount(), 3);
    // A and C share this group although B lies between them: within a day a group is found again,
    // unlike a month in the branch. Numbers 5 and 3 give the range 3-5.
    EXPECT_EQ(caption(day17->child(0)), "<img src=\"idx:197\"> <b>g : A</b> [2:<i>3-5</i>]");
    EXPECT_EQ(day17->child(0)->childCount(), 2);
    EXPECT_EQ(day17->child(1)->childCount(), 1);
    EXPECT_EQ(caption(day17->child(2)),
              "<b>4</b> <i>12:34</i>: <font color=\"#000000\">nD</font> (<a href=\"tsk\">task</a> , "
              "<a href=\"res\">result</a>)");
    QTreeWidgetItem* day18 = orders->child(0)->child(1);
    // The same group key on another day gets a node and figures of its own.
    EXPECT_EQ(caption(day18->child(0)), "<img src=\"idx:197\"> <b>g : A</b> [1:<i>6-6</i>]");
    EXPECT_TRUE(orders->isExpanded());
    // Of the nodes checked, the first month and its first day are open, while a group and the
    // second day stay closed.
    EXPECT_TRUE(orders->child(0)->isExpanded());
    EXPECT_TRUE(day17->isExpanded());
    EXPECT_FALSE(day17->child(0)->isExpanded());
    EXPECT_FALSE(day18->isExpanded());
    // The link texts are stored in the language.
    EXPECT_EQ(form.languages.currentLanguage().others["db"]["tsk"].name, "task");
    EXPECT_EQ(form.languages.currentLanguage().others["db"]["res"].name, "result");
}

TEST_F(TreeTest, OrderCaptions) {
    struct Case {
        int32_t status;
        const char* time;
        const char* name;
        const char* expected;
    };
    // The statuses lie on the edges of the colour ranges: 99 and 1000 are just outside the black
    // range, 999 is its upper end. A time is cut to five characters, so 12:34:56 becomes 12:34 and
    // 9:5 stays. An empty name is replaced by the key, escaped like a name.
    const Case cases[] = {
        {999, "12:34:56", "job", "<b>1</b> <i>12:34</i>: <font color=\"#000000\">job</font>"},
        {-7, "9:5", "job", "<b>1</b> <i>9:5</i>: <font color=\"#999999\">job</font>"},
        {-2, "", "", "<b>1</b> <i></i>: <font color=\"#004444\">K&lt;1&gt;</font>"},
        {-1, "", "a&b", "<b>1</b> <i></i>: <font color=\"#006666\">a&amp;b</font>"},
        {99, "", "j", "<b>1</b> <i></i>: <font color=\"#009999\">j</font>"},
        {1000, "", "j", "<b>1</b> <i></i>: <font color=\"#FF0000\">j</font>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        OrdersList list;
        OrderObject o = order("K<1>", "2024-05-17", 1);
        o.status = c.status;
        o.time = c.time;
        o.name = c.name;
        list.push_back(o);
        auto* branch = new QTreeWidgetItem;
        tree.addTopLevelItem(branch);
        manager->FillOrders(branch, list);
        // The path is month, day, order, because these orders have no group level.
        const std::string text = caption(branch->child(0)->child(0)->child(0));
        // The text is cut where the links begin, so the cases compare only number, time, colour
        // and name.
        EXPECT_EQ(text.substr(0, text.find(" (<a")), c.expected);
    }
}

} // namespace

// The database pane in server mode: the common vehicles by kind (one group open), the own vehicles,
// the user's orders by month, day and group in their status colours, and the orders from the
// administrator.
#include "support/VehicleFixtures.h"
#include "support/ui/GridFixtures.h"
#include "support/ui/RecordingAlerts.h"
#include "ui/database/TDBManager.h"
#include "ui/platform/TImageList.h"
#include "ui/platform/Views.h"
#include "ui/screenshots/Screenshots.h"

#include <QVBoxLayout>

namespace {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// Fills a database manager with fixed vehicles and orders, lets it build its branches in the tree
// and opens some of them. The constructor does all of this in a set order: pictures and server
// mode first, then the lists, then the fill, and last the expanding, which needs the items the
// fill made. The window owns the tree, the manager and what they refer to.
class DatabaseReview : public QWidget {
public:
    DatabaseReview() : manager(tree, form.languages, std::string(), alerts) {
        pictures.loadFolder(programImages());
        tree.HTMLImages = &pictures;
        tree.setItemHeight(16);
        tree.setIndentation(20);
        form.setServerMode(true);
        resize(380, 560);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(&tree);

        // The number is the kind handed to the fixture: two vehicles of kind 0, three of kind 1,
        // one each of kinds 2 and 3, and two of kind 4.
        const std::pair<int, const char*> common[] = {
            {0, "Container 20'"},   {0, "Container 40' HC"},     {1, "MAN TGL 8.180"},
            {1, "Iveco Daily 35S"}, {1, "Mercedes Actros 1845"}, {2, "Boxcar 11-280"},
            {3, "Trailer 2-axle"},  {4, "Tautliner 13.6 m"},     {4, "Mega 3 m"}};
        for (const auto& [kind, name] : common)
            manager.commonVehicles->pushBack(testsupport::vehicleOfKind(kind, name));
        // The angle brackets in the name show how the tree draws a text that looks like markup.
        manager.ownVehicles->pushBack(testsupport::vehicleOfKind(1, "My van <small>"));
        manager.ownVehicles->pushBack(testsupport::vehicleOfKind(4, "Fleet reefer 13.6"));

        // Each line has eleven fields parted by tabs. The dates span two months and three days,
        // and the fourth field differs in every line. c4 and c6 leave both fields after the zeros
        // empty, and c6 ends in a tab, so its last field is empty too.
        const char* const lines[] = {
            "c1\t2024-05-17\t09:12:40\t120\t0\t0\t0\tNorth\tfood\t41\tDairy to Kazan",
            "c2\t2024-05-17\t10:03:11\t35\t0\t0\t0\tNorth\tfood\t42\tBakery mix",
            "c3\t2024-05-17\t11:45:02\t1200\t0\t0\t0\tSouth\ttools\t43\tPallets A",
            "c4\t2024-05-17\t12:00:00\t-3\t0\t0\t0\t\t\t44\tCancelled run",
            "c5\t2024-05-18\t08:30:00\t-1\t0\t0\t0\tNorth\tfood\t45\tMorning load",
            "c6\t2024-06-02\t14:22:19\t999\t0\t0\t0\t\t\t46\t"};
        // Runs on over both lists, so no two orders share a serial: the user's six get 1 to 6 and
        // the administrator's gets 7.
        uint32_t serial = 0;
        for (const char* line : lines) {
            OrderObject order(line, true);
            order.serial = ++serial;
            manager.orders.push_back(order);
        }
        manager.orders.admin = true;
        // With false the line is shorter: nine fields, without the two that hold "North" and
        // "food" above.
        OrderObject fromAdmin("a1\t2024-04-30\t16:05:00\t100\t0\t0\t0\t7\tTemplate: mixed cargo", false);
        fromAdmin.serial = ++serial;
        manager.adminOrders.push_back(fromAdmin);
        // Has to come before the lookups below, which use the items found without a check.
        manager.FillBranch(0);
        QTreeWidgetItem* commonBranch = manager.FindBranch(1);
        commonBranch->setExpanded(true);
        commonBranch->child(1)->setExpanded(true);
        manager.FindBranch(2)->setExpanded(true);
        manager.FindBranch(2)->child(1)->setExpanded(true);
        // Takes the first child on three levels. child() gives null past the end, so the orders
        // above must leave an entry on each level.
        manager.FindBranch(4)->child(0)->child(0)->child(0)->setExpanded(true);
        manager.FindBranch(5)->setExpanded(true);
    }

    testsupport::FakeMainForm form;
    TImageList pictures;
    THTMLTreeview tree;
    testsupport::RecordingAlerts alerts;
    // Declared last, so it is built after the tree, the texts and the alerts it is given, and
    // destroyed before them.
    TDBManager manager;
};

} // namespace

QUOBEL_SCREENSHOT(Database) {
    auto review = std::make_unique<DatabaseReview>();
    review->show();
    return review;
}

// The main window's database pane: what double click, Enter and drags take into the vehicles table,
// the drag data a drop must match, the pane's close button and command, and the tree's expansion
// state in the registry.
#include "MainFormFixture.h"

#include "engine/model/vehicles/VehicleList.h"
#include "support/VehicleFixtures.h"
#include "ui/database/TDBManager.h"
#include "ui/database/TDBThread.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/TRegistry.h"
#include "ui/platform/Views.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QSplitter>
#include <QToolButton>

namespace mainform {
namespace {

using ZEFA::Ptr;

// Drives the main window's handlers, mostly over a small tree made by hand, and checks the effect
// on the vehicles table, the window's state or the stored settings. withTree lets the window's own
// loading end first, then swaps in its list and refills the common branch, so a load still running
// does not mix with the new nodes. vehicleNode then finds the node that stands for a vehicle.
// Settings outlive a window within a test, which the tests that build a second window rely on.
class MainFormDBTest : public MainFormTest {
protected:
    // The window with the database tree idle and the common branch holding the vehicles; a second
    // top-level branch holds an order by hand.
    TMainForm& withTree(const std::vector<std::pair<int, std::string>>& vehicles = {{1, "Lorry 20t"}}) {
        TMainForm& f = make();
        // An empty queue alone is not enough: a thread may still be at work on the last job, so
        // the live count must be zero too.
        EXPECT_TRUE(testsupport::waitUntil(
            [&f] { return f.dbManager->queue.empty() && TDBThread::liveCount() == 0; }, 20000));
        Ptr<ZEFA::KBX::VehicleList> list(new ZEFA::KBX::VehicleList);
        for (const auto& [kind, name] : vehicles)
            list->pushBack(testsupport::vehicleOfKind(kind, name));
        // The list must be in place before FillBranch, which builds the group nodes and their
        // vehicles from it.
        f.dbManager->commonVehicles = list;
        f.dbManager->FillBranch(1);
        auto* orders = new QTreeWidgetItem;
        orders->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(4));
        auto* order = new QTreeWidgetItem(orders);
        // The value needs 64 bits: 2 in the upper half and 1 in the lower half give 8589934593,
        // hence qulonglong and not int.
        order->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>((2ull << 32) | 1));
        f.treeDB->addTopLevelItem(orders);
        return f;
    }
    // The lorry node under the common branch's lorry group.
    QTreeWidgetItem* vehicleNode(TMainForm& f) { return f.dbManager->FindBranch(1)->child(1)->child(0); }
    int vehicleRows(TMainForm& f) { return f.gridVeh->RowCount(); }
    // Drag data naming a process and a serial.
    static QMimeData* dragData(qint64 pid, uint32_t serial) {
        auto* data = new QMimeData;
        // Both numbers are written in decimal with a colon between them: process 4711 and serial 3
        // give "4711:3".
        data->setData(TDragForGridObject::mimeType,
                      QByteArray::number(pid) + ':' + QByteArray::number(serial));
        return data;
    }
};

TEST_F(MainFormDBTest, OnlyADatabaseVehicleIsTakenByDoubleClickOrEnter) {
    TMainForm& f = withTree();
    const int rows = vehicleRows(f);
    QTreeWidgetItem* vehicle = vehicleNode(f);
    // One node of each other sort: a top-level branch, a vehicle group, an order below the second
    // branch, and no current node at all.
    QTreeWidgetItem* others[] = {f.dbManager->FindBranch(1), vehicle->parent(),
                                 f.treeDB->topLevelItem(1)->child(0), nullptr};
    for (QTreeWidgetItem* node : others) {
        f.treeDB->setCurrentItem(node);
        f.treeDBDblClick();
        f.treeDBKeyPress(13);
        EXPECT_EQ(vehicleRows(f), rows) << (node ? node->text(0).toStdString() : "no node");
    }
    f.treeDB->setCurrentItem(vehicle);
    f.treeDBKeyPress(' ');
    EXPECT_EQ(vehicleRows(f), rows);
    f.treeDBDblClick();
    EXPECT_EQ(vehicleRows(f), rows + 1);
    // The Enter key on the tree itself.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // Sent through the tree's own event handling, which has to lead to the same result as the
    // direct handler call with 13.
    QCoreApplication::sendEvent(f.treeDB, &enter);
    EXPECT_EQ(vehicleRows(f), rows + 2);
    EXPECT_NE(f.modified, 0);
}

TEST_F(MainFormDBTest, ADropIsTakenOnlyWithTheDataOfTheCurrentDragObject) {
    TMainForm& f = withTree();
    const int rows = vehicleRows(f);
    f.treeDB->setCurrentItem(vehicleNode(f)->parent());
    EXPECT_EQ(f.treeDB_StartDrag(), nullptr);
    EXPECT_FALSE(f.dragObject());

    f.treeDB->setCurrentItem(vehicleNode(f));
    std::unique_ptr<QMimeData> data(f.treeDB_StartDrag());
    ASSERT_TRUE(data);
    ASSERT_TRUE(f.dragObject_);
    EXPECT_EQ(data->formats(), QStringList{TDragForGridObject::mimeType});
    EXPECT_EQ(f.dragObject().get(), dynamic_cast<ZEFA::Root*>(f.DBVehicleOfNode(vehicleNode(f)).get()));
    bool accept = false;
    f.gridDragOver(f.gridVeh, data.get(), accept);
    EXPECT_TRUE(accept);
    // Only the vehicles table takes it.
    for (TAdvStringGrid* grid : {f.gridPal, f.gridItm, f.gridAlg}) {
        // accept comes in as true from the vehicles table, so gridDragOver has to clear it itself.
        f.gridDragOver(grid, data.get(), accept);
        EXPECT_FALSE(accept) << grid->objectName().toStdString();
    }

    // Another process, another serial, or data that is no number.
    const qint64 pid = QCoreApplication::applicationPid();
    const uint32_t serial = f.dragObject_->serial;
    // The first two differ from the valid data in one number each, so process and serial are both
    // shown to count.
    std::unique_ptr<QMimeData> foreign[] = {std::unique_ptr<QMimeData>(dragData(pid + 1, serial)),
                                            std::unique_ptr<QMimeData>(dragData(pid, serial + 1)),
                                            std::make_unique<QMimeData>()};
    foreign[2]->setData(TDragForGridObject::mimeType, "0x7ffd1234");
    for (const auto& other : foreign) {
        f.gridDragOver(f.gridVeh, other.get(), accept);
        EXPECT_FALSE(accept);
        // The drop is called although the drag was refused: it has to check the data by itself.
        f.gridVehDragDrop(other.get());
    }
    EXPECT_EQ(vehicleRows(f), rows);
    f.gridVehDragDrop(data.get());
    EXPECT_EQ(vehicleRows(f), rows + 1);

    // The next drag frees the object: the old data names nothing.
    f.treeDB->setCurrentItem(vehicleNode(f));
    // The same vehicle is dragged again in the same process, so only a new serial can tell the old
    // data apart.
    std::unique_ptr<QMimeData> next(f.treeDB_StartDrag());
    f.gridDragOver(f.gridVeh, data.get(), accept);
    EXPECT_FALSE(accept);
    f.gridVehDragDrop(data.get());
    EXPECT_EQ(vehicleRows(f), rows + 1);
}

TEST_F(MainFormDBTest, CloseButtonUnchecksTheCommandWhichShowsPaneAndSplitterAgain) {
    TMainForm& f = make();
    EXPECT_EQ(f.actViewDB->text(), "Show/Hide &DB");
    EXPECT_TRUE(f.pnlDB->CloseButton());
    QToolButton* close = nullptr;
    for (QToolButton* button : f.pnlDB->findChildren<QToolButton*>())
        if (button->text() == QString(QChar(0x00D7)))
            close = button;
    ASSERT_TRUE(close);
    close->click();
    // isHidden is asked because the window is never shown here; isVisible would be false in either
    // state.
    EXPECT_TRUE(f.pnlDB->isHidden());
    EXPECT_FALSE(f.actViewDB->isChecked());
    // Handle 1 is the one between the two sides; Qt keeps handle 0 hidden at all times.
    EXPECT_TRUE(f.splitterDB->handle(1)->isHidden());
    f.actViewDB->trigger();
    EXPECT_FALSE(f.pnlDB->isHidden());
    EXPECT_TRUE(f.actViewDB->isChecked());
    EXPECT_FALSE(f.splitterDB->handle(1)->isHidden());
    f.actViewDB->trigger();
    EXPECT_TRUE(f.pnlDB->isHidden());
    EXPECT_FALSE(f.actViewDB->isChecked());
    EXPECT_TRUE(f.splitterDB->handle(1)->isHidden());
}

TEST_F(MainFormDBTest, AStoredPaneWidthLeavesTheTaskSideItsRoomAtTheNextStart) {
    make();
    form->setDBWidth(200);
    // Closing stores the width and the new window reads it back; reopen does not run the start-up
    // timer.
    TMainForm& g = reopen();
    g.show();
    ASSERT_TRUE(testsupport::waitUntil([&g] { return g.isVisible(); }));
    QCoreApplication::processEvents();
    const QList<int> sizes = g.splitterDB->sizes();
    EXPECT_NEAR(sizes[0], 200, 10);
    EXPECT_GT(sizes[1], 500);
}

TEST_F(MainFormDBTest, TreeStateNumbersEachLevelOverTheWholeTreeAndIsWrittenAtEveryCloseRequest) {
    TMainForm& f = withTree({{1, "Lorry"}, {2, "Car"}});
    // Level 0: common, orders; level 1: the common branch's five groups, then the order.
    f.dbManager->FindBranch(1)->setExpanded(false);
    f.dbManager->FindBranch(1)->child(2)->setExpanded(true);
    f.treeDB->topLevelItem(1)->setExpanded(true);
    f.SetModified(1);
    alerts.defaultAnswer = answerYes; // to save, then the file dialog is cancelled
    // No dialog answer is scripted, so the save is cancelled and the close refused; the tree state
    // must be written all the same.
    EXPECT_FALSE(f.FormCloseQuery());
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\kubrix-zent\\TreeDB", false));
    // Numbers run on across branches: the common branch's groups take Level1_0 to Level1_4, so the
    // order under the second branch is Level1_5.
    const std::pair<const char*, int> values[] = {{"Level0_0", 0}, {"Level0_1", 1}, {"Level1_0", 0},
                                                  {"Level1_2", 1}, {"Level1_4", 0}, {"Level1_5", 0}};
    for (const auto& [name, value] : values)
        EXPECT_EQ(registry.ReadInteger(name), value) << name;
    EXPECT_FALSE(registry.ValueExists("Level1_6"));
    EXPECT_FALSE(registry.ValueExists("Level2_0"));
    registry.DeleteValue("Level1_1");
    registry.CloseKey();

    // Reading applies the values; a missing one expands.
    f.dbManager->FindBranch(1)->setExpanded(true);
    // Both nodes are set to the opposite of their stored values, so a match afterwards can come
    // only from the reading.
    f.dbManager->FindBranch(1)->child(2)->setExpanded(false);
    f.StoreTreeDBState(false);
    EXPECT_FALSE(f.dbManager->FindBranch(1)->isExpanded());
    EXPECT_TRUE(f.dbManager->FindBranch(1)->child(1)->isExpanded());
    EXPECT_TRUE(f.dbManager->FindBranch(1)->child(2)->isExpanded());
    EXPECT_FALSE(f.dbManager->FindBranch(1)->child(3)->isExpanded());
}

} // namespace
} // namespace mainform

namespace mainform {
namespace {

TEST_F(MainFormDBTest, TheExpansionLeftAtCloseComesBackOnceTheTreeIsFirstFilled) {
    const auto filled = [](TMainForm& f) {
        return testsupport::waitUntil(
            [&f] { return f.dbManager->queue.empty() && TDBThread::liveCount() == 0; }, 20000);
    };
    TMainForm& f = make();
    ASSERT_TRUE(filled(f));
    f.dbManager->FindBranch(1)->setExpanded(true);
    f.dbManager->FindBranch(1)->child(1)->setExpanded(true);
    EXPECT_TRUE(f.FormCloseQuery());
    // The window is destroyed here, so f must not be used any more; the settings stay.
    form.reset();

    // A window closed while its tree still loads keeps what was left before.
    TMainForm& loading = make();
    // Without a wait the branch has no groups yet; writing this state would lose the one from the
    // first window.
    ASSERT_EQ(loading.dbManager->FindBranch(1)->childCount(), 0);
    EXPECT_TRUE(loading.FormCloseQuery());
    form.reset();

    TMainForm& g = make();
    ASSERT_TRUE(filled(g));
    QTreeWidgetItem* common = g.dbManager->FindBranch(1);
    EXPECT_TRUE(common->isExpanded());
    ASSERT_EQ(common->childCount(), 5);
    // Missing values would expand their groups, so four collapsed ones show that the stored state
    // was read.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(common->child(i)->isExpanded(), i == 1) << i;
}

} // namespace
} // namespace mainform

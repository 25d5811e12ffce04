// The database pane as the user meets it on a display: the common vehicles of the user's vehicle file
// under hard names, taken into the task by a double click and by Enter, edited there, and found again
// after a restart.
#include "support/HardNames.h"
#include "support/VehicleFixtures.h"
#include "support/ui/UserInput.h"
#include "ui/main/MainFormFixture.h"

#include "engine/model/vehicles/VehicleList.h"
#include "engine/task/StorageText.h"
#include "ui/database/TDBManager.h"
#include "ui/database/TDBThread.h"
#include "ui/grids/vehicles/VehGridColumns.h"
#include "ui/platform/TAdvStringGrid.h"
#include "ui/platform/TRegistry.h"
#include "ui/platform/Views.h"

#include <QTest>
#include <fstream>

namespace mainform {
namespace {

using ZEFA::Ptr;

class MainFormDBPaneTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        std::filesystem::create_directories(TDBManager::defaultDataDir());
        Ptr<ZEFA::KBX::VehicleList> list(new ZEFA::KBX::VehicleList);
        for (size_t i = 1; i <= 2; ++i)
            list->pushBack(testsupport::vehicleOfKind(1, testsupport::hardName("v", i)));
        std::ofstream(file()) << ZEFA::KBX::objectToXmlText(list.get(), "vehicle", "1.4");
    }
    void TearDown() override {
        MainFormTest::TearDown();
        std::filesystem::remove(file());
    }
    static std::string file() { return TDBManager::defaultDataDir() + "/veh_com.xml"; }

    // The started window, shown, with its tree filled.
    TMainForm& shown() {
        TMainForm& f = make();
        EXPECT_TRUE(testsupport::waitUntil(
            [&f] { return f.dbManager->queue.empty() && TDBThread::liveCount() == 0; }, 20000));
        f.resize(1280, 900);
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        QApplication::processEvents();
        return f;
    }
    // The vehicle node of that name under the common branch, brought into view.
    static QTreeWidgetItem* node(TMainForm& f, const std::string& name) {
        QTreeWidgetItem* common = f.dbManager->FindBranch(1);
        for (int g = 0; common && g < common->childCount(); ++g)
            for (int v = 0; v < common->child(g)->childCount(); ++v)
                if (Ptr<ZEFA::KBX::IVehInfo> info = f.DBVehicleOfNode(common->child(g)->child(v));
                    info && info->vehicle() && info->vehicle()->name() == name) {
                    common->setExpanded(true);
                    common->child(g)->setExpanded(true);
                    f.treeDB->scrollToItem(common->child(g)->child(v));
                    QApplication::processEvents();
                    return common->child(g)->child(v);
                }
        return nullptr;
    }
    static QPoint centre(TMainForm& f, QTreeWidgetItem* item) {
        return f.treeDB->visualItemRect(item).center();
    }
    // The names of the vehicles table's rows.
    static std::vector<std::string> rowNames(TMainForm& f) {
        std::vector<std::string> names;
        for (int r = f.gridVeh->FixedRows(); r < f.gridVeh->RowCount() - 1; ++r)
            names.push_back(f.gridVeh->Cells(vgcName, r));
        return names;
    }
};

TEST_F(MainFormDBPaneTest, AVehicleTakenByMouseOrKeyKeepsItsNameAndItsEntryStaysAsItWas) {
    const std::string first = testsupport::hardName("v", 1);
    const std::string second = testsupport::hardName("v", 2);
    TMainForm& f = shown();
    const size_t rows = rowNames(f).size();
    QTreeWidgetItem* one = node(f, first);
    ASSERT_NE(one, nullptr);
    QTest::mouseClick(f.treeDB->viewport(), Qt::LeftButton, {}, centre(f, one));
    QTest::mouseDClick(f.treeDB->viewport(), Qt::LeftButton, {}, centre(f, one));
    QApplication::processEvents();
    QTreeWidgetItem* two = node(f, second);
    ASSERT_NE(two, nullptr);
    QTest::mouseClick(f.treeDB->viewport(), Qt::LeftButton, {}, centre(f, two));
    QTest::keyClick(f.treeDB, Qt::Key_Return);
    QApplication::processEvents();
    std::vector<std::string> names = rowNames(f);
    ASSERT_EQ(names.size(), rows + 2);
    EXPECT_EQ(names[rows], first);
    EXPECT_EQ(names[rows + 1], second);

    // The task's copy is renamed; the database entry keeps its name.
    const int row = f.gridVeh->FixedRows() + static_cast<int>(rows);
    testsupport::clickCell(*f.gridVeh, vgcName, row);
    testsupport::key(Qt::Key_F2);
    testsupport::key(Qt::Key_A, Qt::ControlModifier);
    testsupport::typeText("\xd0\x9a\xd0\xb0\xd0\xbc\xd0\xb0\xd0\x97"); // КамаЗ
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(f.gridVeh->Cells(vgcName, row), "\xca\xe0\xec\xe0\xc7");
    EXPECT_NE(node(f, first), nullptr);

    // After a restart the pane shows both entries again, by their names.
    alerts.defaultAnswer = answerNo;
    EXPECT_TRUE(f.close());
    form.reset();
    TMainForm& g = shown();
    EXPECT_NE(node(g, first), nullptr);
    EXPECT_NE(node(g, second), nullptr);
}

} // namespace
} // namespace mainform

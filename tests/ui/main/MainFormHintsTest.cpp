// The main window's hints: a database vehicle's card with its picture on the database tree, HTML
// line breaks elsewhere, and where a vehicle's picture is looked up.
#include "MainFormFixture.h"

#include "engine/model/vehicles/VehicleInfo.h"
#include "engine/model/vehicles/VehicleList.h"
#include "support/VehicleFixtures.h"
#include "ui/database/TDBManager.h"
#include "ui/database/TDBThread.h"
#include "ui/platform/DesignWidths.h"
#include "ui/platform/HintPause.h"
#include "ui/platform/Inputs.h"
#include "ui/platform/Views.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

namespace mainform {
namespace {

using ZEFA::Ptr;
using ZEFA::KBX::VehicleInfo;

class MainFormHintsTest : public MainFormTest {
protected:
    // Creates the files (folders as needed) below the root.
    static void touch(const std::string& root, const std::vector<std::string>& files) {
        for (const std::string& file : files) {
            std::filesystem::path path = root + file;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << "x";
        }
    }
    static Ptr<VehicleInfo> info(const std::string& image, const std::string& pict) {
        Ptr<VehicleInfo> vehicle(new VehicleInfo);
        vehicle->vehicle_value = testsupport::vehicleOfKind(1, "Lorry 20t");
        vehicle->setImage(image);
        vehicle->setPict(pict);
        return vehicle;
    }
    // Shows the window with the common vehicles' branch holding the one vehicle, expanded down to it;
    // answers the branch.
    static QTreeWidgetItem* showCommonVehicle(TMainForm& f, const Ptr<VehicleInfo>& vehicle) {
        Ptr<ZEFA::KBX::VehicleList> list(new ZEFA::KBX::VehicleList);
        list->pushBack(vehicle);
        f.dbManager->commonVehicles = list;
        f.dbManager->FillBranch(1);
        QTreeWidgetItem* branch = f.dbManager->FindBranch(1);
        branch->setExpanded(true);
        branch->child(1)->setExpanded(true);
        f.resize(1005, 810);
        f.show();
        EXPECT_TRUE(testsupport::waitUntil([&f] { return f.treeDB->isVisible(); }));
        return branch;
    }
};

TEST_F(MainFormHintsTest, VehiclePictureTriesTheMarkedFolderThenTheNoPhotoPicture) {
    TMainForm& f = make();
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::string image, pict;
        std::string expected; // below the case's program folder; "" for none
    };
    const Case cases[] = {
        {"image jpg first",
         {"/veh/readme.txt", "/veh/big.jpg", "/veh/big.gif", "/veh/small.jpg"},
         "big",
         "small",
         "/veh/big.jpg"},
        {"image gif before picture",
         {"/veh/readme.txt", "/veh/big.gif", "/veh/small.jpg"},
         "big",
         "small",
         "/veh/big.gif"},
        {"empty image, picture gif",
         {"/veh/readme.txt", "/veh/.gif", "/veh/small.gif"},
         "",
         "small",
         "/veh/small.gif"},
        {"the first marked folder only",
         {"/images/veh/readme.txt", "/veh/small.jpg", "/lang/en/no_photo.gif"},
         "",
         "small",
         "/lang/en/no_photo.gif"},
        {"second folder",
         {"/images/veh/readme.txt", "/images/veh/small.jpg"},
         "",
         "small",
         "/images/veh/small.jpg"},
        {"no folder", {"/veh/small.jpg", "/lang/en/no_photo.gif"}, "", "small", "/lang/en/no_photo.gif"},
        {"nothing at all", {"/veh/small.jpg"}, "", "small", ""},
        {"names leaving the folder",
         {"/veh/readme.txt", "/x.jpg", "/veh/sub/x.jpg", "/veh/small.gif"},
         "../x",
         "small",
         "/veh/small.gif"},
        {"backslash and subfolder", {"/veh/readme.txt", "/veh/sub/x.jpg"}, "sub/x", "sub\\x", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Every case is a program folder one level below the temporary folder.
        const std::string root = path("case" + std::to_string(n++) + "/bin");
        touch(root, c.files);
        f.programFolder = root;
        f.languages.baseDir = root + "/lang";
        EXPECT_EQ(f.VehiclePicture(info(c.image, c.pict)), c.expected.empty() ? "" : root + c.expected)
            << c.what;
    }
    // The third and fourth folders lie above the program folder.
    const std::string root = path("up/a/bin");
    std::filesystem::create_directories(root);
    touch(path("up"), {"/images/veh/readme.txt", "/images/veh/car.gif"});
    f.programFolder = root;
    EXPECT_EQ(f.VehiclePicture(info("car", "")), root + "/../../images/veh/car.gif");
}

TEST_F(MainFormHintsTest, HintEventMakesLineBreaksAndTheCardOfADatabaseVehicleOnly) {
    TMainForm& f = make();
    ASSERT_TRUE(testsupport::waitUntil(
        [&f] { return f.dbManager->queue.empty() && TDBThread::liveCount() == 0; }, 20000));
    touch(folder.path().toStdString(), {"/veh/readme.txt", "/veh/lorry.jpg"});
    QTreeWidgetItem* branch = showCommonVehicle(f, info("lorry", ""));

    // Any other control: line feeds become HTML breaks, carriage returns stay.
    std::string hint = "first\r\nsecond\nthird";
    bool canShow = false;
    THintInfo other{f.edtSolName, QPoint(1, 1), 0};
    f.hintMainShowHint(hint, canShow, other);
    EXPECT_TRUE(canShow);
    EXPECT_EQ(hint, "first\r<br/>second<br/>third");

    const auto hintAt = [&f](QTreeWidgetItem* node, std::string& text) {
        text = "tree hint";
        bool show = true;
        THintInfo at{f.treeDB->viewport(), f.treeDB->visualItemRect(node).center(), 0};
        f.hintMainShowHint(text, show, at);
        return std::make_pair(show, at.HintMaxWidth);
    };
    for (QTreeWidgetItem* node : {branch, branch->child(1)})
        EXPECT_FALSE(hintAt(node, hint).first) << node->text(0).toStdString();
    const auto [shown, width] = hintAt(branch->child(1)->child(0), hint);
    EXPECT_TRUE(shown);
    EXPECT_GE(width, designWidth(210)); // at least the card's designed width in the running font
    EXPECT_NE(hint.find("Lorry 20t"), std::string::npos) << hint;
    EXPECT_NE(hint.find("file://" + path("veh/lorry.jpg")), std::string::npos) << hint;

    // Through the application's hint window: shown as rich text for a minute.
    f.edtSolName->setToolTip("one\ntwo");
    QHelpEvent request(QEvent::ToolTip, QPoint(2, 2), f.edtSolName->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(f.edtSolName, &request);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "one<br/>two");
    const QPoint point = f.treeDB->visualItemRect(branch).center();
    QHelpEvent onBranch(QEvent::ToolTip, point, f.treeDB->viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(f.treeDB->viewport(), &onBranch);
    EXPECT_TRUE(testsupport::waitUntil([] { return !QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(f.hintMain->milliseconds, 60000);
}

// The card shown as a hint is wide enough for its table: no name, figure or unit is broken over lines.
TEST_F(MainFormHintsTest, TheCardShowsEachLineOfItsTableWhole) {
    TMainForm& f = make();
    ASSERT_TRUE(testsupport::waitUntil(
        [&f] { return f.dbManager->queue.empty() && TDBThread::liveCount() == 0; }, 20000));
    touch(folder.path().toStdString(), {"/veh/readme.txt"});
    Ptr<VehicleInfo> reefer = info("", "");
    reefer->vehicle_value->setName("40' Reefer High Cube");
    reefer->vehicle_value->setSize(0, 11580);
    reefer->vehicle_value->setSize(1, 2290);
    reefer->vehicle_value->setSize(2, 2500);
    reefer->vehicle_value->setTonnage(29500.0);
    QTreeWidgetItem* branch = showCommonVehicle(f, reefer);

    const QPoint at = f.treeDB->visualItemRect(branch->child(1)->child(0)).center();
    QHelpEvent request(QEvent::ToolTip, at, f.treeDB->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(f.treeDB->viewport(), &request);
    ASSERT_TRUE(QToolTip::isVisible());
    QLabel* tip = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible())
            tip = qobject_cast<QLabel*>(window);
    ASSERT_NE(tip, nullptr);
    // The card laid out as the hint window lays it out.
    QTextDocument card;
    card.setDefaultFont(tip->font());
    card.setDocumentMargin(0);
    card.setHtml(tip->text());
    card.setTextWidth(tip->contentsRect().width() - 2 * tip->margin());
    ASSERT_GT(card.size().height(), 0.0); // lays the whole card out
    int cells = 0;
    for (QTextBlock block = card.begin(); block.isValid(); block = block.next()) {
        if (block.text().trimmed().isEmpty())
            continue;
        ++cells;
        EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
    }
    EXPECT_GE(cells, 13); // the caption and six rows of two cells
    EXPECT_LE(tip->width(), tip->screen()->availableGeometry().width());
    QToolTip::hideText();
}

} // namespace
} // namespace mainform

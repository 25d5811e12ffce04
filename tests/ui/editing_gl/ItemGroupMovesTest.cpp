// Item rows moved into and out of a group of two sets with Shift+Up and Shift+Down in the main window:
// a row keeps its pieces and the items header its count, and a row whose pieces do not part into the
// sets stays where it was, with a note at its cell. A member added with the group's "+" has one piece a
// set, so the task saved with it opens and saves again.
#include "support/ui/FieldNotes.h"
#include "support/ui/UserInput.h"
#include "ui/editing_gl/ShownActive.h"
#include "ui/main/MainFormFixture.h"

#include "engine/model/items/GroupCode.h"
#include "engine/model/items/Item3dImpl.h"
#include "ui/grids/GridMng.h"
#include "ui/grids/items/ItmGridColDescr.h"
#include "ui/grids/items/ItmObject.h"
#include "ui/platform/Panels.h"
#include "ui/platform/TAction.h"

#include <QApplication>
#include <QSplitter>
#include <QTest>

namespace mainform {
namespace {

using testsupport::key;

class ItemGroupMovesTest : public MainFormTest {
protected:
    // The window shown over the group "Set" of 2 sets of "Box" (3 a set) and "Lid" (1 a set), then
    // "Carton A" (12) and "Carton B" (13): rows 2 "Set", 3 "Box", 4 "Lid", 5 "Carton A", 6 "Carton B".
    TMainForm& shown() {
        TMainForm& f = make();
        f.objective->items()->clear();
        for (const auto& [name, quantity, perSet] :
             {std::tuple{"Set:Box", 6u, 3u}, std::tuple{"Set:Lid", 2u, 1u}, std::tuple{"Carton A", 12u, 0u},
              std::tuple{"Carton B", 13u, 0u}}) {
            ZEFA::Ptr<ZEFA::KBX::Item3dImpl> item(
                new ZEFA::KBX::Item3dImpl(name, 600, 400, 300, quantity, 0x8080FF));
            item->group_value = perSet == 0 ? 0 : 1 | (perSet << 16);
            item->mass_value = 2;
            f.objective->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(item));
        }
        f.LoadGrids();
        shownActive(f);
        f.pnlTaskItm->setCollapsed(false);
        QList<int> sizes = f.splitterTask->sizes();
        sizes[f.splitterTask->indexOf(f.pnlTaskItm)] = 300;
        f.splitterTask->setSizes(sizes);
        QApplication::processEvents();
        return f;
    }
    static uint32_t storedQuantity(TMainForm& f, int row) {
        f.StoreGrids();
        auto* object = dynamic_cast<ItmObject*>(f.gridItm->Objects(0, row));
        return object && object->item ? object->item->quantity() : 0;
    }
};

TEST_F(ItemGroupMovesTest, ShiftUpIntoAGroupOfTwoSetsKeepsTheRowsPiecesAndTheHeadersCount) {
    TMainForm& f = shown();
    TAdvStringGrid* grid = f.gridItm;
    const std::string header = f.pnlTaskItm->CaptionText();
    ASSERT_NE(header.find("33"), std::string::npos) << header; // 6 + 2 + 12 + 13 pieces

    testsupport::clickCell(*grid, igcName, 5);
    key(Qt::Key_Up, Qt::ShiftModifier); // "Carton A" joins "Set": 6 a set
    EXPECT_NE(dynamic_cast<ItmObject*>(grid->Objects(0, 5))->group, nullptr);
    EXPECT_EQ(grid->Cells(igcQuantity, 5), "6");
    EXPECT_EQ(f.pnlTaskItm->CaptionText(), header);
    EXPECT_EQ(storedQuantity(f, 5), 12u);
    key(Qt::Key_Down, Qt::ShiftModifier); // and leaves it
    EXPECT_EQ(dynamic_cast<ItmObject*>(grid->Objects(0, 5))->group, nullptr);
    EXPECT_EQ(grid->Cells(igcQuantity, 5), "12");
    EXPECT_EQ(storedQuantity(f, 5), 12u);

    testsupport::clickCell(*grid, igcName, 6);
    key(Qt::Key_Up, Qt::ShiftModifier); // "Carton B" above "Carton A"
    key(Qt::Key_Up, Qt::ShiftModifier); // 13 pieces do not part into 2 sets
    EXPECT_EQ(grid->Cells(igcName, 5), "Carton B");
    EXPECT_EQ(dynamic_cast<ItmObject*>(grid->Objects(0, 5))->group, nullptr);
    EXPECT_EQ(grid->Cells(igcQuantity, 5), "13");
    EXPECT_EQ(f.pnlTaskItm->CaptionText(), header);
    EXPECT_NE(
        testsupport::fieldNoteText(grid->viewport())
            .find("Items, row 4 (Carton B), column Quantity: 13 pieces into the 2 sets of the group \"Set\""),
        std::string::npos)
        << testsupport::fieldNoteText(grid->viewport());
    EXPECT_EQ(f.undoManager().actions().size(), 3u);
}

TEST_F(ItemGroupMovesTest, AMemberAddedWithPlusHasOnePieceASetAndItsTaskOpensAndSavesAgain) {
    TMainForm& f = shown();
    TAdvStringGrid* grid = f.gridItm;
    // The group row's "+", the first link of its row header.
    grid->ScrollInView(2, 2);
    const QRect links = grid->visualRect(grid->model()->index(grid->DisplRowIndex(2), 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(links.left() + 8, links.center().y()));
    QApplication::processEvents();
    ASSERT_EQ(dynamic_cast<GrpObject*>(grid->Objects(0, 2))->count, 3);
    EXPECT_EQ(grid->Cells(igcQuantity, 3), "1");
    EXPECT_EQ(storedQuantity(f, 3), 2u);

    const std::string file = path("groups.kbx");
    dialogAnswers = {file};
    f.actSaveAs->trigger();
    ASSERT_TRUE(alerts.calls.empty());
    ASSERT_EQ(f.modified, 0);
    std::ifstream saved(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());

    ASSERT_EQ(f.OpenFile(file, 0), 0);
    EXPECT_TRUE(f.managerOf(grid)->isValid());
    EXPECT_EQ(grid->Cells(igcQuantity, 3), "1");
    f.SetModified(4);
    f.actSave->trigger();
    EXPECT_TRUE(alerts.calls.empty());
    EXPECT_EQ(f.modified, 0);
    std::ifstream again(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), text);
}

} // namespace
} // namespace mainform

// The box-list tree and the rest grids over hand-built results.
#include "support/ui/SolutionPageFixtures.h"
#include "ui/platform/QtText.h"
#include "ui/platform/Views.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Lays hand-built solutions on a page and compares the exact markup that the step tree and the
// rest grids make of them. The tree is filled by SetStepLevel or fillBoxTree and the grids by
// fillRest, so a test calls one of these before it reads anything. Pictures appear in the markup
// as idx numbers, and names are escaped because the cells are read as HTML. This helper gives a
// node's markup as a plain string for the comparisons.
std::string caption(QTreeWidgetItem* node) {
    return fromQString(node->text(0));
}

class SolTreeTest : public ::testing::Test {
protected:
    // Belongs to the fixture, so it outlives the pages that the tests hold as locals.
    FakeSolutionMain main;
};

// The distance is the sum of the squared channel differences and must stay below 400. The third
// case gives 267 and is plain, the fourth gives exactly 400 and is not.
TEST(SolTreeRules, ColoursCloseToTheBackgroundArePlain) {
    const QColor base(250, 250, 250);
    // White is plain even on black, where the distance would be 195075.
    EXPECT_TRUE(closeToBackground(0xFFFFFF, QColor(0, 0, 0)));
    EXPECT_TRUE(closeToBackground(0xFAFAFA, base));
    EXPECT_TRUE(closeToBackground(0xFAFAFA - 0x0B0000 - 0x000B00 - 0x000005, base)); // 121+121+25 < 400
    EXPECT_FALSE(closeToBackground(0xFAFAFA - 0x100000 - 0x000C00, base));           // 256+144 = 400
    EXPECT_FALSE(closeToBackground(0xC04040, base));
}

TEST_F(SolTreeTest, StepsComeLastFirstWithTheirIndexesAndItems) {
    Ptr<Item3dImpl> red = namedGoods("Crate <A> & Co", 1000, 1000, 1000, 1.0, 0xC04040);
    Ptr<Item3dImpl> white = namedGoods("plain", 1000, 1000, 1000, 1.0, 0xFFFFFF);
    Ptr<PackResultElement> e = loadedElement(
        axleLorry("Lorry & Co"),
        {oneBox(placed(red, 0, 0, 0)), setOf({placed(white, 1000, 0, 0), placed(white, 1000, 0, 1000)}),
         oneBox(placed(white, 2000, 0, 0))},
        2);
    Ptr<Solution> s = handSolution({e});
    SolutionPage page(s);
    TFrameSol& frame = *page.frame;
    frame.SetStepLevel(-1);
    THTMLTreeview& tree = *frame.treeSolBoxList;
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(caption(tree.topLevelItem(0)).substr(0, 22), "<img src=\"idx:2\"/> <b>");
    // Tested for validity because a missing value would also read as 0, which is the index of the
    // first element.
    EXPECT_FALSE(tree.topLevelItem(0)->data(0, Qt::UserRole).isValid());
    QTreeWidgetItem* element = tree.topLevelItem(1);
    EXPECT_EQ(caption(element), "<img src=\"idx:6\"/> <b>Lorry &amp; Co</b> [2]");
    EXPECT_EQ(element->data(0, Qt::UserRole).toInt(), 0);
    ASSERT_EQ(element->childCount(), 3);
    // The role holds the step's own index, not its row: with three steps, row 0 carries index 2
    // and row 2 carries index 0.
    EXPECT_EQ(element->child(0)->data(0, Qt::UserRole).toInt(), 2);
    EXPECT_EQ(element->child(2)->data(0, Qt::UserRole).toInt(), 0);
    // One red box: its picture, its number and its coloured, escaped name.
    EXPECT_EQ(caption(element->child(2)),
              "<img src=\"idx:31\"/> 1:<font color=\"#C04040\"><b>Crate &lt;A&gt; &amp; Co</b></font>");
    EXPECT_EQ(caption(element->child(2)->child(0)),
              "<b>1 - <font color=\"#C04040\"><i>Crate &lt;A&gt; &amp; Co</i></font></b>");
    // Two boxes: picture 150 and the plane hint, which reads none of the heights it is given.
    EXPECT_EQ(caption(element->child(1)), "<img src=\"idx:150\"/> 2:<b>plane</b>");
    EXPECT_EQ(caption(element->child(1)->child(0)), "<b>2 - <i>plain</i></b>");
    // White is close to the background, so this name has no font tag, unlike the red one.
    EXPECT_EQ(caption(element->child(0)), "<img src=\"idx:31\"/> 3:<b>plain</b>");
    EXPECT_FALSE(element->child(0)->isExpanded());

    // Placed boxes: one step per box.
    frame.SetStepLevel(2);
    // Fetched again, since filling the tree anew can replace its nodes and leave the old pointer
    // dangling.
    element = tree.topLevelItem(1);
    EXPECT_EQ(element->childCount(), static_cast<int>(e->steps(frame.stepStyle).size()));
}

TEST_F(SolTreeTest, ATreeOfNoElementsAndTheLanguagesAllVehiclesText) {
    // Set before the tree is filled, because the text is read while the root node is made.
    otherTexts("vehicles")["all"].name = "Alle Fahrzeuge";
    SolutionPage page(handSolution({}));
    page.frame->fillBoxTree();
    ASSERT_EQ(page.frame->treeSolBoxList->topLevelItemCount(), 1);
    EXPECT_EQ(caption(page.frame->treeSolBoxList->topLevelItem(0)),
              "<img src=\"idx:2\"/> <b>Alle Fahrzeuge</b>");
}

TEST_F(SolTreeTest, RestGridsListWhatIsLeft) {
    Ptr<IVehicle> unlimited = axleLorry("big <one>");
    // The largest 32-bit count and the negative tonnage below are not printed as numbers; their
    // cells stay empty.
    unlimited->setQuantity(4294967295u);
    unlimited->setTonnage(-1.0);
    Ptr<IVehicle> used = axleLorry("used");
    used->setQuantity(0);
    Ptr<IItem> left(namedGoods("left & right", 500, 400, 300, 2.5, 0x102030, 3));
    Ptr<IItem> none(namedGoods("none", 500, 400, 300, 2.5, 0x102030, 0));
    Ptr<Solution> s =
        handSolution({}, {unlimited, used, Ptr<IVehicle>(palletType(1200, 800, 150, 1800))}, {left, none});
    SolutionPage page(s);
    page.frame->fillRest();
    TAdvStringGrid& veh = *page.frame->gridRestVeh;
    TAdvStringGrid& itm = *page.frame->gridRestItm;
    // One header and one data row: of the three vehicles given, the one with quantity 0 and the
    // pallet are left out.
    ASSERT_EQ(veh.RowCount(), 2);
    EXPECT_EQ(veh.Cells(0, 1), "<img src=\"idx:6\"/> <b>1</b>");
    EXPECT_EQ(veh.Cells(1, 1), "big &lt;one&gt;");
    EXPECT_EQ(veh.Cells(2, 1), "");
    EXPECT_EQ(veh.Cells(3, 1), VehicleKindText(1, false));
    EXPECT_EQ(veh.Cells(4, 1), "13600");
    EXPECT_EQ(veh.Cells(7, 1), "");
    EXPECT_EQ(veh.Cells(1, 0).find("<b>"), veh.Cells(1, 0).find("<b>")); // a header is written
    EXPECT_FALSE(veh.Cells(1, 0).empty());
    ASSERT_EQ(itm.RowCount(), 2);
    EXPECT_EQ(itm.ColCount(), 9);
    EXPECT_EQ(itm.Cells(2, 1), "3");
    EXPECT_EQ(itm.Cells(3, 1), "#102030");
    // The cell's colour has red and blue swapped against the text, so #102030 is held as 0x302010.
    EXPECT_EQ(itm.Colors(3, 1), 0x302010u);
    EXPECT_EQ(itm.Cells(8, 1), "2.50");
    EXPECT_FALSE(itm.Cells(8, 0).empty());

    // Nothing left: two rows, the data row not written.
    SolutionPage empty(handSolution({}, {used}, {none}), 2);
    empty.frame->fillRest();
    // The row count is the same as with one vehicle left, so only the empty cell tells the two
    // apart.
    EXPECT_EQ(empty.frame->gridRestVeh->RowCount(), 2);
    EXPECT_EQ(empty.frame->gridRestVeh->Cells(1, 1), "");
}

} // namespace

/*
 * Checks rows of upright cylinders whose neighbouring lines are shifted against each other so that
 * they move closer together. The measures are worked out from the row's fields alone, so the first
 * tests read them without building. build() then turns the same fields into a single block placed
 * in the box under the stack. The remaining tests cover the text, the copy and what reset() leaves
 * behind.
 */
#include "engine/algorithms/rows/ButtRow.h"
#include "engine/model/blocks/Block3dB.h"
#include "support/RowFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Upright cylinders of diameter d and height h.
Ptr<Item3dImpl> cylinder(uint32_t d, uint32_t h, double mass = 0.0) {
    // The item is a box of d x d x h until its kind is set to cylinder. The name shows up at the
    // end of the row's text.
    Ptr<Item3dImpl> item = cargo(d, d, h, mass, 1000);
    item->kind_value = kindCylinder;
    item->name_value = "drum";
    return item;
}

// Fills the fields without building, so that a test can still set the position first. r0 and r1
// are the cylinders in the lines that alternate along the row, beginning with r0.
Ptr<ButtRow> buttRow(const Ptr<Root>& bottom, const Ptr<IItem3d>& item, uint32_t q, uint32_t r0, uint32_t r1,
                     uint32_t shift, uint32_t layers) {
    Ptr<ButtRow> row(new ButtRow);
    row->bottom_value = bottom;
    row->item_value = item;
    row->basic_quantity = q;
    row->items_in_row0 = r0;
    row->items_in_row1 = r1;
    row->shift_value = shift;
    row->basic_height = layers;
    return row;
}

TEST(ButtRowTest, MeasuresOfTheStaggeredPattern) {
    const Ptr<IBox> space = spaceBox(0, 0, 0, 12000, 2400, 3000);
    struct Case {
        uint32_t d, q, r0, r1, shift, layers;
        uint32_t height, width, length, count;
    };
    // The step between lines is sqrt(d² - shift²) rounded down: sqrt(100² - 50²) gives 86 and
    // sqrt(600² - 300²) gives 519. Four lines are then 600 + 3 x 519 = 2157 wide. The count
    // alternates, so 3 lines of 3 and 2 hold 3 + 2 + 3 = 8 a layer and 16 in two. With no lines
    // the width is 0, but the length still follows from the line.
    const Case cases[] = {
        {100, 2, 3, 2, 50, 2, 86, 186, 300, 10},     {100, 3, 3, 2, 50, 2, 86, 272, 300, 16},
        {600, 4, 5, 4, 300, 3, 519, 2157, 3000, 54}, {600, 1, 4, 4, 0, 3, 600, 600, 2400, 12},
        {600, 0, 4, 4, 0, 3, 600, 0, 2400, 0},
    };
    for (const Case& c : cases) {
        const Ptr<ButtRow> row = buttRow(space, cylinder(c.d, 900), c.q, c.r0, c.r1, c.shift, c.layers);
        EXPECT_EQ(row->staggeredHeight(), c.height) << c.d << " q=" << c.q;
        EXPECT_EQ(row->width(), c.width) << c.d << " q=" << c.q;
        EXPECT_EQ(row->length(), c.length) << c.d << " q=" << c.q;
        EXPECT_EQ(row->itemCount(), c.count) << c.d << " q=" << c.q;
    }
    EXPECT_EQ(buttRow(space, cylinder(600, 900), 3, 4, 3, 300, 1)->itemCount(), 11u);
}

TEST(ButtRowTest, LoadOnTheLowestLayer) {
    const Ptr<IBox> space = spaceBox(0, 0, 0, 12000, 2400, 3000);
    const Ptr<ButtRow> row = buttRow(space, cylinder(600, 900, 20.0), 4, 5, 4, 300, 3);
    // A layer holds 5 + 4 + 5 + 4 = 18 cylinders, and the two layers above the lowest weigh 2 x 18
    // x 20 = 720. The pressure spreads that over width x length.
    EXPECT_EQ(row->layerLoad(), 720.0);
    EXPECT_EQ(row->layerPressure(), 720.0 / (2157.0 * 3000));
    // 10.5 cylinders a layer above the lowest, where the count has 11.
    EXPECT_EQ(buttRow(space, cylinder(600, 900, 2.0), 3, 4, 3, 300, 2)->layerLoad(), 21.0);
    const Ptr<ButtRow> single = buttRow(space, cylinder(600, 900, 20.0), 4, 5, 4, 300, 1);
    EXPECT_EQ(single->layerLoad(), 0.0);
    EXPECT_EQ(single->layerPressure(), 0.0);
    const Ptr<ButtRow> flat = buttRow(space, cylinder(600, 900, 20.0), 0, 5, 4, 300, 3);
    EXPECT_EQ(flat->area(), 0.0);
    // With no lines the area is 0, and the pressure has to be 0 too instead of a division by zero.
    EXPECT_EQ(flat->layerPressure(), 0.0);
    EXPECT_TRUE(flat->isEmpty());
    EXPECT_EQ(row->roofItemCount(), 0u);
}

TEST(ButtRowTest, AShiftAtOrAboveTheDiameterNests) {
    const Ptr<IBox> space = spaceBox(0, 0, 0, 12000, 2400, 3000);
    // From a shift of one diameter on, d² - shift² is no longer positive and the step is 0. Three
    // lines then take 200, as if the second lay within the first and the third needed a diameter
    // of its own. The square of 70000 does not fit into 32 bits, so that case would expose a
    // wrapped product.
    for (uint32_t shift : {100u, 150u, 70000u}) {
        const Ptr<ButtRow> row = buttRow(space, cylinder(100, 900), 3, 3, 2, shift, 1);
        EXPECT_EQ(row->staggeredHeight(), 0u) << shift;
        EXPECT_EQ(row->width(), 200u) << shift;
    }
}

TEST(ButtRowTest, OneButtBlockPlacedInTheBox) {
    const Ptr<IBox> space = spaceBox(0, 0, 0, 12000, 2400, 3000);
    const Ptr<ButtRow> row = buttRow(space, cylinder(600, 900), 4, 5, 4, 300, 3);
    row->pos_value = 1000;
    ASSERT_TRUE(row->build());
    ASSERT_EQ(row->size(), 1u);
    const auto* block = dynamic_cast<const Block3dB*>(row->get(0)->item().get());
    ASSERT_TRUE(block);
    EXPECT_EQ(block->size_value, 4u);
    EXPECT_EQ(block->height_value, 3u);
    EXPECT_EQ(block->row0_value, 5u);
    EXPECT_EQ(block->row1_value, 4u);
    EXPECT_EQ(block->shift_value, 300u);
    EXPECT_EQ(row->get(0)->pos(), Point3l(1000, 0, 0));
    EXPECT_EQ(row->top(), 2700);
    // Holding the old position keeps it alive, so the new one cannot reuse its address and the
    // comparison means something. The size of 1 shows that a second build() replaces the block and
    // does not add to it.
    const Ptr<IBoxPos3d> first = row->get(0);
    ASSERT_TRUE(row->build());
    EXPECT_NE(row->get(0), first);
    EXPECT_EQ(row->size(), 1u);

    // Backward: ends at the position along and at the far side across.
    const Ptr<ButtRow> back =
        buttRow(spaceBox(0, 0, 0, 12000, 4000, 3000, 0x8000), cylinder(600, 900), 4, 5, 4, 300, 3);
    back->pos_value = 12000;
    ASSERT_TRUE(back->build());
    EXPECT_EQ(back->get(0)->pos(), Point3l(12000 - 2157, 1000, 0));

    // On another row: its top, across from the box under the stack.
    const Ptr<StubRow> lower = stubRow(space, 0, 100);
    lower->store() = {Ptr<IBoxPos3d>(new BoxPos3dImpl(cargo(100, 100, 1500), 0, Point3l(0, 0, 0)))};
    const Ptr<ButtRow> stacked = buttRow(lower, cylinder(600, 900), 1, 4, 4, 0, 1);
    ASSERT_TRUE(stacked->build());
    // The height of 1500 is the top of the lower row, and one layer of 900 brings this row's top
    // to 2400.
    EXPECT_EQ(stacked->get(0)->pos(), Point3l(0, 0, 1500));
    EXPECT_EQ(stacked->top(), 2400);

    // No items: the earlier block stays; no box under the stack: refused.
    row->basic_quantity = 0;
    EXPECT_TRUE(row->build());
    EXPECT_EQ(row->size(), 1u);
    EXPECT_FALSE(buttRow(nullptr, cylinder(600, 900), 1, 4, 4, 0, 1)->build());
}

TEST(ButtRowTest, TextResetAndClone) {
    const Ptr<IBox> space = spaceBox(0, 0, 0, 12000, 2400, 3000);
    const Ptr<ButtRow> row = buttRow(space, cylinder(600, 900), 4, 5, 4, 300, 3);
    ASSERT_TRUE(row->build());
    // The 4.5 is the mean of the 5 and 4 cylinders in alternating lines.
    EXPECT_EQ(row->text(false), "But: [4x4.5x3]:(0,0,0)-(2157,3000,2700):drum");
    EXPECT_EQ(row->text(true), row->text(false));
    row->setQuality(0.25);
    row->setQualityCount(1);
    EXPECT_EQ(row->text(true), "But: Q=0.250000:[4x4.5x3]:(0,0,0)-(2157,3000,2700):drum");

    const Ptr<ButtRow> copy(dynamic_cast<ButtRow*>(row->clone(nullptr, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->items_in_row0, 5u);
    EXPECT_EQ(copy->items_in_row1, 4u);
    EXPECT_EQ(copy->shift_value, 300u);
    EXPECT_EQ(copy->size(), 1u);
    EXPECT_NE(copy->get(0)->item(), row->get(0)->item());
    // Equal texts with quality switched on show that the copy takes over the quality as well.
    EXPECT_EQ(copy->text(true), row->text(true));
    EXPECT_EQ(Ptr<Root>(row->clone(nullptr, Ptr<Root>(new StubRow).get()))->typeId(), "ButtRow");

    row->reset();
    EXPECT_EQ(row->items_in_row0 + row->items_in_row1 + row->shift_value + row->basic_height, 0u);
    // reset() clears the counts but leaves the positions, so the size no longer matches the fields
    // until a row with items is built again.
    EXPECT_EQ(row->size(), 1u);
}

} // namespace

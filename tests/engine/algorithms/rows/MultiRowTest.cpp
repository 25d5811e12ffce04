/*
 * Checks rows made up of other rows: what the composite takes in, how it answers from its members,
 * and how they follow it when it is moved or copied. addRow() decides what becomes a member, and
 * later questions go to the first member, the last one or all of them, depending on the measure.
 * Stub rows with a box of known extent stand in for real ones, so an expected value can be added
 * up by hand. FlackyRow shares most of this but stays whole inside another composite and answers
 * some questions differently.
 */
#include "engine/algorithms/rows/MultiRow.h"
#include "engine/algorithms/rows/ButtRow.h"
#include "engine/algorithms/rows/SimpleRow.h"
#include "support/RowFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// A stub row at `pos` of width `w` along X holding one box of that extent (2400 across, `h` high).
Ptr<StubRow> member(const Ptr<Root>& bottom, int32_t pos, uint32_t w, uint32_t h = 1000,
                    const Ptr<Item3dImpl>& item = cargo(100, 100, 100)) {
    // A default argument is evaluated at each call, so members made without an item get separate
    // ones and count as different item types. Pass the same item to make them share it.
    Ptr<StubRow> row = stubRow(bottom, pos, w, item);
    row->store() = {Ptr<IBoxPos3d>(new BoxPos3dImpl(cargo(w, 2400, h), 0, Point3l(pos, 0, 0)))};
    // The top is set beside the box, so that the row's own answer agrees with the extent of what
    // it holds.
    row->topValue = static_cast<int32_t>(h);
    return row;
}

// Makes a second pointer to the same row, not a copy, so results can be compared by identity with
// the row a test created.
Ptr<IRow> asRow(const Ptr<StubRow>& row) {
    return Ptr<IRow>(row.get());
}

// An empty composite has no member to ask, so each answer must be a fixed one: null for objects, 0
// for most measures, -1 for freezable and free load, and 1 for the basic quantity. build() still
// succeeds, having nothing to lay.
TEST(MultiRowTest, EmptyComposite) {
    const Ptr<MultiRow> m(new MultiRow);
    EXPECT_EQ(m->typeId(), "MultiRow");
    EXPECT_EQ(m->size(), 0u);
    EXPECT_FALSE(m->get(0));
    EXPECT_FALSE(m->get(5));
    EXPECT_TRUE(m->isEmpty());
    EXPECT_EQ(m->volume(), 0.0);
    EXPECT_EQ(m->width(), 0u);
    EXPECT_EQ(m->stackWidth(), 0u);
    for (uint16_t axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(m->nearCoord(axis), 0);
        EXPECT_EQ(m->farCoord(axis), 0);
    }
    EXPECT_EQ(m->area(), 0.0);
    EXPECT_EQ(m->itemTypeCount(), 0u);
    EXPECT_EQ(m->pos(), 0);
    EXPECT_EQ(m->packLevel(nullptr), 0);
    EXPECT_EQ(m->freezable(nullptr), -1);
    EXPECT_EQ(m->freeLoad(nullptr), -1.0);
    EXPECT_FALSE(m->canStackOnTop(true));
    EXPECT_EQ(m->basicQuantity(), 1u);
    EXPECT_FALSE(m->topRow());
    EXPECT_FALSE(m->bottomBox());
    EXPECT_EQ(m->frontEdge(), 0);
    EXPECT_EQ(m->top(), 0);
    EXPECT_FALSE(m->topReached());
    EXPECT_EQ(m->layersOf(Ptr<IItem>(cargo(1, 1, 1).get())), 0u);
    EXPECT_EQ(m->text(true), "Mlt: (0,0,0)-(0,0,0):");
    EXPECT_TRUE(m->build());
}

TEST(MultiRowTest, AddRowFlattensPlainCompositesAndKeepsFlackyOnes) {
    const Ptr<IBox> space = spaceBox(0, 0, 0, 6000, 2400, 3000);
    const Ptr<StubRow> a = member(space, 0, 400), b = member(space, 400, 300), c = member(space, 700, 500);
    const Ptr<StubRow> hollow = member(space, 1200, 100);
    hollow->empty = true;

    const Ptr<MultiRow> inner(new MultiRow), middle(new MultiRow), m(new MultiRow);
    inner->addRow(asRow(b));
    middle->addRow(asRow(a));
    middle->addRow(Ptr<IRow>(inner.get()));
    m->addRow(nullptr);
    m->addRow(asRow(hollow));
    // Neither a null pointer nor a row that holds nothing becomes a member.
    EXPECT_TRUE(m->rows.empty());
    m->addRow(Ptr<IRow>(middle.get()));
    // middle took in b from inner, and m takes a and b from middle, so nesting of plain composites
    // is gone and the order is kept.
    ASSERT_EQ(m->rows.size(), 2u);
    EXPECT_EQ(m->rows.front(), asRow(a));
    EXPECT_EQ(m->rows.back(), asRow(b));

    const Ptr<FlackyRow> flacky(new FlackyRow);
    flacky->addRow(asRow(c));
    m->addRow(Ptr<IRow>(flacky.get()));
    ASSERT_EQ(m->rows.size(), 3u);
    EXPECT_EQ(m->rows.back(), Ptr<IRow>(flacky.get()));

    // A composite never takes itself, nor a row that holds it or stands on it.
    m->addRow(Ptr<IRow>(m.get()));
    const Ptr<FlackyRow> holder(new FlackyRow);
    // Written straight into the list to set up the case. Were m to accept holder, each would
    // contain the other, and a question passed on to members would never end.
    holder->rows.push_back(Ptr<IRow>(m.get()));
    m->addRow(Ptr<IRow>(holder.get()));
    const Ptr<StubRow> onTop = member(m, 0, 100);
    m->addRow(asRow(onTop));
    EXPECT_EQ(m->rows.size(), 3u);
}

TEST(MultiRowTest, AnswersFromFirstLastAndAllMembers) {
    const Ptr<IBox> space = spaceBox(0, 0, 0, 6000, 2400, 3000);
    const Ptr<StubRow> first = member(space, 0, 400, 1000);
    const Ptr<StubRow> second = member(space, 400, 300, 1800);
    const Ptr<StubRow> lower = member(space, 700, 300, 500);
    // This row stands on lower, which is not a member of the composite. The step between the two
    // still counts in the break size below.
    const Ptr<StubRow> third = member(lower, 700, 500, 2000, cargo(1, 2, 3));
    // The position differs from the box, which begins at 0. This tells pos(), taken from the first
    // member's field, apart from nearCoord(), taken from the boxes.
    first->pos_value = 10;
    const Ptr<FlackyRow> flacky(new FlackyRow);
    flacky->addRow(asRow(first));
    flacky->addRow(asRow(second));
    const Ptr<MultiRow> m(new MultiRow);
    m->addRow(Ptr<IRow>(flacky.get()));
    m->addRow(asRow(third));

    // Positions are numbered through nested composites: two from the flacky row, then one from the
    // third.
    EXPECT_EQ(m->size(), 3u);
    EXPECT_EQ(m->get(0), first->get(0));
    EXPECT_EQ(m->get(1), second->get(0));
    EXPECT_EQ(m->get(2), third->get(0));
    EXPECT_FALSE(m->get(3));
    EXPECT_EQ(m->topRow(), asRow(third));
    EXPECT_EQ(m->bottomBox(), space);
    EXPECT_EQ(m->pos(), 10);
    EXPECT_EQ(m->top(), 2000);
    // The flacky spread (400 - 300) against the third row's step over the row it stands on (200).
    EXPECT_EQ(flacky->breakSize(), 100u);
    EXPECT_EQ(m->breakSize(), 200u);
    lower->unitWidth = 50;
    // The third row is 500 wide; against a unit width of 50 below it the step grows to 450, where
    // it was 500 - 300 = 200. The largest step wins over the flacky row's 100.
    EXPECT_EQ(m->breakSize(), 450u);
    EXPECT_EQ(m->nearCoord(0), 0);
    EXPECT_EQ(m->farCoord(0), 1200);
    EXPECT_EQ(m->farCoord(2), 2000);
    EXPECT_EQ(m->width(), 1200u);
    EXPECT_EQ(m->area(), 1200.0 * 2400);
    EXPECT_EQ(m->itemTypeCount(), 3u);
    EXPECT_EQ(m->reach(), 1200);
    EXPECT_EQ(m->frontEdge(), third->frontEdge());
    // The volume adds up the boxes, unlike the area, which is that of the enclosing rectangle.
    EXPECT_EQ(m->volume(), 400.0 * 2400 * 1000 + 300.0 * 2400 * 1800 + 500.0 * 2400 * 2000);
    EXPECT_EQ(m->text(false), "Mlt: (0,0,0)-(1200,2400,2000):>[" + flacky->text(false) + "]>[]");
    EXPECT_EQ(flacky->text(false), "Flk: Mlt: (0,0,0)-(700,2400,1800):>[]>[]");

    // Members that hold nothing count nowhere in the extents.
    second->empty = true;
    // The empty row is still in the list, yet the height falls from 1800 to 1000 at once: the
    // extents are worked out when asked for.
    EXPECT_EQ(flacky->farCoord(2), 1000);
    EXPECT_EQ(flacky->volume(), 400.0 * 2400 * 1000);
}

TEST(MultiRowTest, FlackyRowsCarryNothingAndReachTheFarthestFront) {
    const Ptr<IBox> forward = spaceBox(0, 0, 0, 6000, 2400, 3000);
    const Ptr<FlackyRow> single(new FlackyRow);
    const Ptr<StubRow> row = member(forward, 0, 400);
    single->addRow(asRow(row));
    EXPECT_EQ(single->breakSize(), 0u);
    EXPECT_TRUE(row->canStackOnTop(true));
    // The member itself would accept a stack; the flacky row refuses on its behalf.
    EXPECT_FALSE(single->canStackOnTop(true));
    EXPECT_EQ(single->chinkSize(), 0u);
    EXPECT_EQ(single->overfallSize(), 0u);

    const Ptr<FlackyRow> pair(new FlackyRow);
    pair->addRow(asRow(member(forward, 0, 400)));
    pair->addRow(asRow(member(forward, 0, 900)));
    EXPECT_EQ(pair->frontEdge(), 900);
    const Ptr<IBox> backward = spaceBox(0, 0, 0, 6000, 2400, 3000, 3);
    const Ptr<FlackyRow> back(new FlackyRow);
    back->addRow(asRow(stubRow(backward, 6000, 900)));
    back->addRow(asRow(stubRow(backward, 6000, 400)));
    // Loading runs backward from 6000, so the fronts lie at 5100 and 5600 and the farthest is the
    // smaller number. The qualified call below reaches the base version, which goes by the last
    // member and gives 5600.
    EXPECT_EQ(back->frontEdge(), 5100);
    EXPECT_EQ(back->MultiRow::frontEdge(), 5600);
}

TEST(MultiRowTest, StackWidthCountsSimpleRowsOnly) {
    const Ptr<IBox> space = spaceBox(0, 0, 0, 6000, 2400, 3000);
    const Ptr<Item3dImpl> drum = cargo(600, 600, 900);
    drum->kind_value = kindCylinder;
    const Ptr<ButtRow> butt(new ButtRow);
    butt->bottom_value = space;
    butt->item_value = drum;
    butt->items_in_row0 = butt->items_in_row1 = 4;
    butt->basic_height = 1;
    ASSERT_TRUE(butt->build());
    const Ptr<MultiRow> m(new MultiRow);
    m->addRow(Ptr<IRow>(butt.get()));
    // The built row of cylinders is a member but adds nothing to the stack width.
    EXPECT_EQ(m->stackWidth(), 0u);

    const Ptr<Item3dImpl> crate = cargo(1200, 800, 500);
    auto simple = [&](const Ptr<Root>& bottom, int32_t pos, uint32_t q) {
        Ptr<SimpleRow> row(new SimpleRow);
        row->bottom_value = bottom;
        row->item_value = crate;
        row->pos_value = pos;
        row->basic_quantity = q;
        row->items_in_layer[1] = 3;
        row->basic_height = 1;
        EXPECT_TRUE(row->build());
        return row;
    };
    // base covers 1000 to 3400 and upper, standing on it, 1500 to 2700. The stack width is base's
    // 2400 although base is not a member, while the composite's width runs from the cylinders at 0
    // to the end of upper at 2700.
    const Ptr<SimpleRow> base = simple(space, 1000, 2);
    const Ptr<SimpleRow> upper = simple(base, 1500, 1);
    m->addRow(Ptr<IRow>(upper.get()));
    EXPECT_EQ(m->stackWidth(), 2400u);
    EXPECT_EQ(m->width(), 2700u);
}

TEST(MultiRowTest, MembersFollowTheCompositeAndCopies) {
    const Ptr<IBox> first = spaceBox(0, 0, 0, 6000, 2400, 3000);
    const Ptr<IBox> second = spaceBox(100, 0, 0, 6000, 2400, 3000);
    const Ptr<Item3dImpl> item = cargo(100, 100, 100, 0.0, 10);
    const Ptr<StubRow> a = member(first, 0, 400, 1000, item);
    const Ptr<StubRow> b = member(a, 0, 400, 1000, item);
    const Ptr<FlackyRow> flacky(new FlackyRow);
    flacky->addRow(asRow(a));
    flacky->addRow(asRow(b));
    // Only a moves to the new space. b stands on another member and must stay on it, or the stack
    // would come apart.
    flacky->setBottom(second);
    EXPECT_EQ(a->bottomBox(), second);
    EXPECT_EQ(b->bottom_value, Ptr<Root>(a.get()));
    flacky->takeItems();
    // Both members hold the same item, and each takes one from its quantity of 10.
    EXPECT_EQ(item->quantity(), 8u);

    flacky->setQuality(3.0);
    flacky->setQualityCount(1);
    CloneMap map;
    // a is copied first through the same map, so the composite's copy has to pick up that copy
    // instead of making another. The copy of b must stand on it too.
    const Ptr<Root> copiedA(a->clone(&map, nullptr));
    const Ptr<FlackyRow> copy(dynamic_cast<FlackyRow*>(flacky->clone(&map, nullptr)));
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->rows.size(), 2u);
    EXPECT_EQ(copy->rows.front().get(), dynamic_cast<IRow*>(copiedA.get()));
    EXPECT_EQ(dynamic_cast<StubRow&>(*copy->rows.back()).bottom_value, copiedA);
    // The quality is not carried over, in contrast to a copied ButtRow.
    EXPECT_FALSE(copy->isQualified());
    EXPECT_EQ(map[flacky.get()], static_cast<Root*>(copy.get()));
    // A plain composite target takes the members as they are, without flattening; a target of
    // another class gives a new composite.
    const Ptr<MultiRow> target(new MultiRow);
    // This member is there to be replaced: the size of 2 below is that of the flacky row's own
    // members, where appending would give 3.
    target->rows.push_back(asRow(member(first, 0, 1)));
    EXPECT_EQ(flacky->MultiRow::clone(nullptr, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(target->rows.size(), 2u);
    // Called virtually, the same target is of the wrong class, since a plain MultiRow is no
    // FlackyRow.
    EXPECT_EQ(Ptr<Root>(flacky->clone(nullptr, target.get()))->typeId(), "FlackyRow");
}

} // namespace

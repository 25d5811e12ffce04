/*
 * Checks how a row of one item is laid out from its counts: a fill layer beside the unfinished
 * layer below, a body of full layers, an unfinished top layer and centred roof layers. The fixture
 * sets the counts without building; tests that look at positions call build() first, while
 * emptiness and trimming work from the counts alone. The box is 2400 wide and a copy 800, so three
 * copies make a full layer, and most expected coordinates follow from multiples of 800 across and
 * 500 upward.
 */
#include "engine/algorithms/rows/SimpleRow.h"
#include "engine/model/blocks/Block3dU.h"
#include "support/FakePackAlg.h"
#include "support/RowFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

struct Extent {
    int32_t lo[3];
    int32_t hi[3];
    bool operator==(const Extent& o) const {
        return std::equal(lo, lo + 3, o.lo) && std::equal(hi, hi + 3, o.hi);
    }
};

// gtest prints failed comparisons through this operator, so a wrong layout shows as ranges along
// the three axes.
std::ostream& operator<<(std::ostream& out, const Extent& e) {
    return out << "[" << e.lo[0] << "," << e.hi[0] << "]x[" << e.lo[1] << "," << e.hi[1] << "]x[" << e.lo[2]
               << "," << e.hi[2] << "]";
}

Extent extentOf(const Ptr<IBoxPos3d>& p) {
    return Extent{{p->nearCoord(0), p->nearCoord(1), p->nearCoord(2)},
                  {p->farCoord(0), p->farCoord(1), p->farCoord(2)}};
}

// All rows of a test share the one item, so a change to its fragility or load limit also applies
// to rows made earlier.
class SimpleRowTest : public ::testing::Test {
protected:
    SimpleRowTest() : space(spaceBox(0, 0, 0, 6000, 2400, 3000)), item(cargo(1200, 800, 500, 10.0)) {
        item->name_value = "crate";
    }

    // A row of the test item with the counts of its parts, standing on `bottom`.
    Ptr<SimpleRow> row(const Ptr<Root>& bottom, uint32_t fill, uint32_t body, uint32_t layers, uint32_t top,
                       std::list<uint32_t> roof = {}) {
        // The arguments follow the stack from the bottom up, so the number of layers sits between
        // the body and the top count. The row is returned unbuilt.
        Ptr<SimpleRow> r(new SimpleRow);
        r->item_value = item;
        r->bottom_value = bottom;
        r->items_in_layer[0] = fill;
        r->items_in_layer[1] = body;
        r->items_in_layer[2] = top;
        r->basic_height = layers;
        r->roof = std::move(roof);
        return r;
    }

    Ptr<BoxImpl3d> space;
    Ptr<Item3dImpl> item;
};

TEST_F(SimpleRowTest, BodyAndTopLayerOnTheBox) {
    const Ptr<SimpleRow> s = row(space, 0, 3, 4, 2);
    // 3 copies in 4 body layers and 2 on top make 14.
    EXPECT_EQ(s->itemCount(), 14u);
    // fitsOnBox() asks whether one more copy would fit beside the body. Three copies use up all
    // 2400, so it is false.
    EXPECT_FALSE(s->fitsOnBox());
    ASSERT_TRUE(s->build());
    EXPECT_FALSE(s->fillPos());
    // The fill layer has no position and is skipped by the index, so get(0) is the body and get(1)
    // the top layer.
    ASSERT_EQ(s->size(), 2u);
    EXPECT_EQ(extentOf(s->bodyPos()), (Extent{{0, 0, 0}, {1200, 2400, 2000}}));
    const auto* body = dynamic_cast<const Block3dU*>(s->bodyPos()->item().get());
    ASSERT_TRUE(body);
    EXPECT_EQ(body->amount_value[0], 1u);
    EXPECT_EQ(body->amount_value[1], 3u);
    EXPECT_EQ(body->amount_value[2], 4u);
    EXPECT_EQ(extentOf(s->get(1)), (Extent{{0, 0, 2000}, {1200, 1600, 2500}}));
    EXPECT_EQ(s->width(), 1200u);
    EXPECT_EQ(s->length(), 2400u);
    // top() is the height of the finished part. The unfinished top layer ends at 2500 and is
    // reported by extraTop().
    EXPECT_EQ(s->top(), 2000);
    EXPECT_EQ(s->extraPos(), s->get(1));
    // The top layer covers 2 x 800 = 1600, so a fill layer of the next row starts there and has
    // 800 left.
    EXPECT_EQ(s->fillStart(), 1600);
    EXPECT_EQ(s->freeStart(), 1600);
    EXPECT_EQ(s->extraTop(), 2500);
    EXPECT_EQ(s->widthBesideExtra(), 800);
    EXPECT_EQ(s->chinkSize(), 0u);
    EXPECT_EQ(s->area(), 2400.0 * 1200);
    EXPECT_EQ(s->layerArea(), 1200.0 * 800 * 3);
    // The load is what rests on the lowest layer: 14 copies weigh 140 kg, less the 30 kg of that
    // layer itself.
    EXPECT_EQ(s->layerLoad(), 110.0);
    EXPECT_EQ(s->layerPressure(), 110.0 / (1200.0 * 800 * 3));
    EXPECT_EQ(s->layersOf(Ptr<IItem>(item.get())), 5u);
    EXPECT_EQ(s->layersOf(Ptr<IItem>(cargo(1, 1, 1).get())), 0u);
    EXPECT_EQ(s->text(false), "Smp: (0,0,0)-(1200,2400,2500):crate");
    // The long form adds the quality only after one has been set, so at first both forms are
    // equal.
    EXPECT_EQ(s->text(true), "Smp: (0,0,0)-(1200,2400,2500):crate");
    s->setQuality(1.5);
    s->setQualityCount(1);
    EXPECT_EQ(s->text(true), "Smp: Q=1.500000:(0,0,0)-(1200,2400,2500):crate");
    EXPECT_EQ(rowStackTop(*s), 2000);
}

TEST_F(SimpleRowTest, RoofLayersAreCentredBlocks) {
    const Ptr<SimpleRow> s = row(space, 0, 3, 4, 2, {1});
    EXPECT_EQ(s->itemCount(), 15u);
    ASSERT_TRUE(s->build());
    ASSERT_EQ(s->size(), 3u);
    // One copy centred in the width: (2400 - 800) / 2 = 800. It lies on the top layer, from 2500
    // to 3000.
    EXPECT_EQ(extentOf(s->get(2)), (Extent{{0, 800, 2500}, {1200, 1600, 3000}}));
    EXPECT_TRUE(dynamic_cast<const Block3dU*>(s->get(2)->item().get()));
    EXPECT_EQ(s->stackTopLayers(), 1);
    EXPECT_EQ(s->roofItemCount(), 1u);
    EXPECT_EQ(s->layersOf(Ptr<IItem>(item.get())), 6u);
    EXPECT_EQ(s->top(), 2000);
    // A roof layer raises this by its height of 500, while top() ignores it: the same row without
    // a roof gives 2000.
    EXPECT_EQ(rowStackTop(*s), 2500);

    // A roof entry of 0 still adds an (empty) block; the halving of the middle truncates toward zero.
    const Ptr<SimpleRow> odd = row(spaceBox(0, -2401, 0, 6000, 2401, 3000), 0, 3, 1, 0, {0, 1});
    ASSERT_TRUE(odd->build());
    ASSERT_EQ(odd->size(), 3u);
    // The box runs from -2401 to 0 across. Its middle is -2401 / 2 = -1200, less half a copy gives
    // -1600; rounding down would give -1601.
    EXPECT_EQ(odd->get(2)->nearCoord(1), -1600);
}

TEST_F(SimpleRowTest, FillLayerBesideTheUnfinishedLayerBelow) {
    const Ptr<SimpleRow> s = row(space, 0, 3, 4, 2);
    ASSERT_TRUE(s->build());
    // The row below leaves 800 of its top layer free. One fill copy closes it, so the body can
    // start on a level surface at 2500.
    const Ptr<SimpleRow> u = row(s, 1, 3, 1, 0);
    EXPECT_EQ(u->fitsOnBox(), s->fitsOnBox());
    ASSERT_TRUE(u->build());
    EXPECT_EQ(extentOf(u->fillPos()), (Extent{{0, 1600, 2000}, {1200, 2400, 2500}}));
    EXPECT_EQ(u->fillPos()->item(), Ptr<IItem>(item.get()));
    EXPECT_EQ(extentOf(u->bodyPos()), (Extent{{0, 0, 2500}, {1200, 2400, 3000}}));
    EXPECT_EQ(u->top(), 3000);
    EXPECT_EQ(u->overfallSize(), 0u);
    EXPECT_FALSE(u->extraPos());
    // The lowest layer of this row is the fill layer, so only its single copy counts and not the
    // three of the body.
    EXPECT_EQ(u->layerArea(), 1200.0 * 800);
    // The row below has 5 layers, and fill and body add one each. The fill counts as a layer of
    // its own although it lies level with the top layer beside it.
    EXPECT_EQ(u->layersOf(Ptr<IItem>(item.get())), 7u);
    EXPECT_EQ(u->chinkSize(), 0u);
}

TEST_F(SimpleRowTest, FillLayerAloneIsUnfinishedWhileOneMoreCopyFits) {
    for (uint32_t copies : {1u, 2u, 3u}) {
        const Ptr<SimpleRow> s = row(space, copies, 0, 0, 0);
        ASSERT_TRUE(s->build());
        EXPECT_EQ(bool(s->extraPos()), copies < 3) << copies;
        // An unfinished fill layer still reports the full width of 2400. Three copies fill that
        // width, so nothing is left over and the layer counts as finished.
        EXPECT_EQ(s->length(), copies < 3 ? 2400u : 800u * copies) << copies;
    }
    const Ptr<SimpleRow> one = row(space, 1, 0, 0, 0);
    ASSERT_TRUE(one->build());
    EXPECT_EQ(one->chinkSize(), 0u);
    EXPECT_EQ(one->fillStart(), 800);
}

TEST_F(SimpleRowTest, BackwardRowsFillFromTheFarSide) {
    const Ptr<SimpleRow> s = row(spaceBox(0, 0, 0, 6000, 2400, 3000, 4), 0, 3, 4, 2);
    // Backward, the position is the high edge, so the row covers 6000 - 1200 = 4800 to 6000.
    s->pos_value = 6000;
    ASSERT_TRUE(s->build());
    EXPECT_EQ(extentOf(s->bodyPos()), (Extent{{4800, 0, 0}, {6000, 2400, 2000}}));
    EXPECT_EQ(extentOf(s->get(1)), (Extent{{4800, 800, 2000}, {6000, 2400, 2500}}));
    // The top layer starts at the far side and covers 800 to 2400. The free part lies below 800,
    // so this is the end of the gap and not its beginning.
    EXPECT_EQ(s->fillStart(), 800);
    EXPECT_EQ(s->freeStart(), 800);
    EXPECT_EQ(s->widthBesideExtra(), 800);
    EXPECT_EQ(rowLowEdge(*s), 4800);
}

TEST_F(SimpleRowTest, BuildRefusals) {
    const Ptr<SimpleRow> narrow = row(space, 0, 2, 4, 0);
    // Two copies take 1600 and leave exactly one copy's width, and build() refuses a body that
    // could be wider.
    EXPECT_TRUE(narrow->fitsOnBox());
    EXPECT_FALSE(narrow->build());
    EXPECT_EQ(narrow->size(), 0u);
    EXPECT_FALSE(narrow->extraPos());
    // No item counts: the earlier layout stays.
    const Ptr<SimpleRow> s = row(space, 0, 3, 4, 2);
    ASSERT_TRUE(s->build());
    s->items_in_layer[1] = s->items_in_layer[2] = 0;
    // With no copies to lay, build() reports success without touching the boxes, so the old layout
    // remains readable.
    EXPECT_TRUE(s->build());
    EXPECT_EQ(s->size(), 2u);
    // No box under the stack, no item.
    EXPECT_FALSE(row(nullptr, 0, 3, 1, 0)->build());
    const Ptr<SimpleRow> bare = row(space, 0, 3, 1, 0);
    bare->item_value = nullptr;
    EXPECT_FALSE(bare->build());
}

TEST_F(SimpleRowTest, SingleCopiesAreThePlainItem) {
    const Ptr<SimpleRow> s = row(space, 0, 1, 1, 1, {1});
    // The box is narrowed to one copy, since a body of one in 2400 would be refused for leaving
    // room.
    s->bottom_value = spaceBox(0, 0, 0, 6000, 800, 3000);
    ASSERT_TRUE(s->build());
    EXPECT_EQ(s->bodyPos()->item(), Ptr<IItem>(item.get()));
    EXPECT_EQ(s->get(1)->item(), Ptr<IItem>(item.get()));
    // Unlike body and top layer, a roof layer is wrapped in a block even when it holds one copy.
    EXPECT_NE(s->get(2)->item(), Ptr<IItem>(item.get()));
    // A depth of 2 puts two copies behind each other, so the body needs a block and the row
    // becomes 2 x 1200 wide.
    s->basic_quantity = 2;
    ASSERT_TRUE(s->build());
    EXPECT_NE(s->bodyPos()->item(), Ptr<IItem>(item.get()));
    EXPECT_EQ(s->width(), 2400u);
}

TEST_F(SimpleRowTest, Emptiness) {
    struct Case {
        uint32_t q, fill, body, layers, top;
        std::list<uint32_t> roof;
        bool empty;
    };
    // A quantity of 0 makes the row empty whatever it counts. A body needs both copies and layers,
    // and a roof needs at least one entry above 0, so {0, 0} is empty and {0, 2} is not.
    const Case cases[] = {
        {0, 1, 1, 1, 1, {1}, true},     {1, 0, 3, 0, 0, {}, true},  {1, 0, 0, 4, 0, {0, 0}, true},
        {1, 1, 0, 0, 0, {}, false},     {1, 0, 3, 1, 0, {}, false}, {1, 0, 0, 0, 2, {}, false},
        {1, 0, 0, 0, 0, {0, 2}, false},
    };
    for (const Case& c : cases) {
        const Ptr<SimpleRow> s = row(space, c.fill, c.body, c.layers, c.top, c.roof);
        s->basic_quantity = c.q;
        EXPECT_EQ(s->isEmpty(), c.empty) << c.q << c.fill << c.body << c.layers << c.top;
    }
}

TEST_F(SimpleRowTest, TrimLayersLowersRoofThenTopThenBody) {
    struct Case {
        uint32_t fragility;
        size_t roofAfter;
        uint32_t topAfter, layersAfter;
    };
    // The row starts with 4 + 1 + 1 = 6 layers. A limit of 5 costs the roof, 4 also the top layer,
    // and 3 one body layer as well; 0 sets no limit.
    for (const Case& c : {Case{5, 0, 2, 4}, Case{4, 0, 0, 4}, Case{3, 0, 0, 3}, Case{0, 1, 2, 4}}) {
        const Ptr<SimpleRow> s = row(space, 0, 3, 4, 2, {1});
        item->fragility_value[2] = c.fragility;
        s->trimLayers(algWithOff({18}));
        EXPECT_EQ(s->roof.size(), c.roofAfter) << c.fragility;
        EXPECT_EQ(s->items_in_layer[2], c.topAfter) << c.fragility;
        EXPECT_EQ(s->basic_height, c.layersAfter) << c.fragility;
    }
    const Ptr<SimpleRow> s = row(space, 0, 3, 4, 2, {1});
    EXPECT_EQ(s->trimLayers(nullptr), 0u);
    EXPECT_EQ(s->roof.size(), 1u);
}

// A fill layer and a body layer on a stack of five layers of the same item: the body goes first, and
// the fill layer goes when the stack still holds more layers of the item than its fragility allows.
TEST_F(SimpleRowTest, TrimLayersTakesTheFillLayerLastForFragility) {
    struct Case {
        uint32_t fragility;
        uint32_t fillAfter, layersAfter;
    };
    // Together there are 5 + 1 + 1 = 7 layers. A limit of 6 takes the body, 5 the fill layer too.
    // With 2 the row below is already too high, but this row can give up only its own layers and
    // ends up empty.
    for (const Case& c : {Case{7, 1, 1}, Case{6, 1, 0}, Case{5, 0, 0}, Case{2, 0, 0}, Case{0, 1, 1}}) {
        item->fragility_value[2] = c.fragility;
        const Ptr<SimpleRow> below = row(space, 0, 3, 4, 2);
        const Ptr<SimpleRow> s = row(below, 1, 3, 1, 0);
        s->trimLayers(algWithOff({18}));
        EXPECT_EQ(s->items_in_layer[0], c.fillAfter) << c.fragility;
        EXPECT_EQ(s->basic_height, c.layersAfter) << c.fragility;
        EXPECT_EQ(s->isEmpty(), c.fillAfter == 0) << c.fragility;
    }
}

TEST_F(SimpleRowTest, TrimLayersForTheLoadOnTheLowestLayer) {
    // 10 kg copies, one across: 4 body layers, a top layer and two roof layers press 60 kg on the lowest
    // copy, 10 kg less for each layer taken away.
    struct Case {
        double allowedKg;
        size_t roofAfter;
        uint32_t topAfter, layersAfter, removed;
    };
    // Allowing 45 kg removes both roof layers, as one would still leave 50. 35 costs the top layer
    // too, and 15 leaves two body layers, with 10 kg on the lowest.
    for (const Case& c :
         {Case{45, 0, 1, 4, 0}, Case{35, 0, 0, 4, 0}, Case{15, 0, 0, 2, 2}, Case{60, 2, 1, 4, 0}}) {
        item->press_value[5] = c.allowedKg;
        const Ptr<SimpleRow> s = row(spaceBox(0, 0, 0, 6000, 800, 3000), 0, 1, 4, 1, {1, 1});
        // The result counts body layers only: with 45 kg allowed two roof layers go, yet 0 is
        // returned. A caller cannot tell from 0 that nothing changed.
        EXPECT_EQ(s->trimLayers(algWithOff({})), c.removed) << c.allowedKg;
        EXPECT_EQ(s->roof.size(), c.roofAfter) << c.allowedKg;
        EXPECT_EQ(s->items_in_layer[2], c.topAfter) << c.allowedKg;
        EXPECT_EQ(s->basic_height, c.layersAfter) << c.allowedKg;
    }
}

TEST_F(SimpleRowTest, ResetAndClone) {
    const Ptr<SimpleRow> s = row(space, 0, 3, 4, 2, {1, 2});
    s->pos_value = 5;
    ASSERT_TRUE(s->build());
    const Ptr<SimpleRow> copy(dynamic_cast<SimpleRow*>(s->clone(nullptr, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->roof, s->roof);
    EXPECT_EQ(copy->items_in_layer[1], 3u);
    EXPECT_EQ(copy->pos_value, 5);
    ASSERT_EQ(copy->size(), s->size());
    // The copy has placed boxes of its own at the same coordinates, so changing one row's
    // positions leaves the other's alone.
    EXPECT_NE(copy->get(0), s->get(0));
    EXPECT_EQ(extentOf(copy->get(3)), extentOf(s->get(3)));
    // A target of another kind is not used: the call makes a new SimpleRow, where RowImpl::clone
    // alone would fill the target or return null.
    const Ptr<Root> fromOther(s->clone(nullptr, Ptr<Root>(new StubRow).get()));
    EXPECT_EQ(fromOther->typeId(), "SimpleRow");

    s->reset();
    EXPECT_EQ(s->items_in_layer[1], 0u);
    EXPECT_TRUE(s->roof.empty());
    EXPECT_EQ(s->basic_quantity, 0u);
    // The body, the top layer and two roof layers stay placed after the reset, although every
    // count is now cleared.
    EXPECT_EQ(s->size(), 4u);
}

} // namespace

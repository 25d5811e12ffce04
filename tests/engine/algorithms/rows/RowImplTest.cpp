/*
 * Checks what rows have in common, whatever their kind: edges, widths, loads, growth, trimming and
 * copying of a row that stands on a box or on another row. Most tests chain stub rows through
 * their bottoms, set by hand the values that a real row would compute, and read back what the
 * shared code derives by walking down the chain. The stub also counts its builds, which tells the
 * operations that lay boxes from those that change parameters alone. The last test uses real rows
 * instead, because it sets fields through their storage entries.
 */
#include "engine/algorithms/rows/MultiRow.h"
#include "engine/algorithms/rows/SimpleRow.h"
#include "support/FakePackAlg.h"
#include "support/RowFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// An item whose load face under code 0 (face 5, across its axis 2) allows `press` per mm².
Ptr<Item3dImpl> pressedItem(double press, double mass = 0.0, uint32_t quantity = 10) {
    Ptr<Item3dImpl> item = cargo(100, 100, 100, mass, quantity);
    // The limit is stored for the whole face, not per mm²: 0.5 on a face of 100 x 100 becomes
    // 5000. Any negative argument is stored as -1, which freeLoad() reports as no limit.
    item->press_value[5] = press < 0 ? -1.0 : press * 100 * 100;
    return item;
}

TEST(RowImplTest, NewRow) {
    const Ptr<StubRow> row(new StubRow);
    EXPECT_EQ(row->typeId(), "StubRow");
    EXPECT_EQ(row->pos(), 0);
    // A new row is one unit deep. That differs from a row after reset(), whose quantity is 0.
    EXPECT_EQ(row->basicQuantity(), 1u);
    EXPECT_EQ(row->size(), 0u);
    EXPECT_FALSE(row->get(0));
    for (uint16_t axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(row->nearCoord(axis), 0);
        EXPECT_EQ(row->farCoord(axis), 0);
    }
    EXPECT_EQ(row->volume(), 0.0);
    EXPECT_EQ(row->itemTypeCount(), 1u);
    EXPECT_EQ(row->overfallSize(), 0u);
    EXPECT_EQ(row->text(true), "");
    EXPECT_FALSE(row->isQualified());
    EXPECT_EQ(row->topRow(), Ptr<IRow>(row.get()));
    EXPECT_EQ(row->packLevel(nullptr), 0);
    EXPECT_EQ(row->freezable(nullptr), -1);
    EXPECT_EQ(row->mass(), 0.0);
}

TEST(RowImplTest, EmptyEntriesOfTheStoreAreInvisible) {
    const Ptr<StubRow> row(new StubRow);
    const Ptr<BoxPos3dImpl> a(new BoxPos3dImpl(cargo(100, 200, 300), 0, Point3l(-50, 10, 0)));
    const Ptr<BoxPos3dImpl> b(new BoxPos3dImpl(cargo(100, 100, 100), 0, Point3l(400, 20, 0)));
    // The null entry takes a slot in the store but no index, so get(1) has to step over it to
    // reach b.
    row->store() = {Ptr<IBoxPos3d>(a.get()), nullptr, Ptr<IBoxPos3d>(b.get())};
    EXPECT_EQ(row->size(), 2u);
    EXPECT_EQ(row->get(0), Ptr<IBoxPos3d>(a.get()));
    EXPECT_EQ(row->get(1), Ptr<IBoxPos3d>(b.get()));
    EXPECT_FALSE(row->get(2));
    // The row's bounds span its boxes: a lies at -50 to 50 and b at 400 to 500 along axis 0, which
    // gives -50 to 500.
    EXPECT_EQ(row->nearCoord(0), -50);
    EXPECT_EQ(row->farCoord(0), 500);
    EXPECT_EQ(row->farCoord(2), 300);
    // Volume is the sum over the boxes, 6,000,000 + 1,000,000, and leaves out the gap between
    // them.
    EXPECT_EQ(row->volume(), 100.0 * 200 * 300 + 100.0 * 100 * 100);
    int walked = 0;
    for (auto it = row->begin(); it != row->end(); ++it)
        walked += *it ? 1 : 0;
    EXPECT_EQ(walked, 2);

    row->item_value = cargo(1, 1, 1);
    row->bottom_value = spaceBox(0, 0, 0, 10, 10, 10);
    row->store().push_back(Ptr<IBoxPos3d>(a.get()));
    // The store has four slots by now, three of them filled. dispose() empties slots without
    // removing them, so the store keeps its length of 4 while size() drops to 1.
    row->dispose();
    EXPECT_FALSE(row->item_value);
    EXPECT_FALSE(row->bottom_value);
    EXPECT_EQ(row->store().size(), 4u);
    EXPECT_EQ(row->size(), 1u);
}

TEST(RowImplTest, EdgesReachAndFrontForwardAndBackward) {
    struct Case {
        uint16_t dir;
        int32_t low, high, front, reach;
    };
    // Forward, pos is the low edge: 1000 + 400 = 1400 is both the front and the reach. Backward,
    // pos is the high edge: the front is 1000 - 400 = 600, and the reach is measured from the far
    // end, 6000 - 600 = 5400. The box is as wide as it is long, so the reach does not depend on
    // which horizontal axis the row runs along.
    for (const Case& c : {Case{0, 1000, 1400, 1400, 1400}, Case{0x8000, 600, 1000, 600, 5400},
                          Case{4, 600, 1000, 600, 5400}, Case{0x8001, 600, 1000, 600, 5400}}) {
        const Ptr<StubRow> row = stubRow(spaceBox(0, 0, 0, 6000, 6000, 3000, c.dir), 1000, 400);
        EXPECT_EQ(rowLowEdge(*row), c.low) << c.dir;
        EXPECT_EQ(rowHighEdge(*row), c.high) << c.dir;
        EXPECT_EQ(row->frontEdge(), c.front) << c.dir;
        EXPECT_EQ(row->reach(), c.reach) << c.dir;
    }
    // The front of a stack is the farthest front of its rows.
    const Ptr<StubRow> lower = stubRow(spaceBox(0, 0, 0, 6000, 2400, 3000), 1000, 800);
    const Ptr<StubRow> upper = stubRow(lower, 1000, 400);
    // The lower row ends at 1000 + 800 = 1800 and the upper one at 1400, so the lower row decides
    // the front.
    EXPECT_EQ(upper->frontEdge(), 1800);
    const Ptr<StubRow> back = stubRow(spaceBox(0, 0, 0, 6000, 2400, 3000, 0x8000), 5000, 800);
    // Backward, the farthest front is the smallest coordinate: 5000 - 800 = 4200 for the lower row
    // against 4600 for the upper one.
    EXPECT_EQ(stubRow(back, 5000, 400)->frontEdge(), 4200);
    // Without a box under the stack: forward along the length, no reach.
    const Ptr<StubRow> loose = stubRow(nullptr, 1000, 400);
    EXPECT_EQ(rowHighEdge(*loose), 1400);
    EXPECT_EQ(loose->reach(), 0);
    EXPECT_FALSE(loose->bottomBox());
}

TEST(RowImplTest, StackWidthBreakAndChink) {
    const Ptr<StubRow> lower = stubRow(spaceBox(0, 0, 0, 6000, 2400, 3000), 0, 300);
    const Ptr<StubRow> upper = stubRow(lower, 0, 500);
    // The width of a stack is that of its widest row, here 500 over 300.
    EXPECT_EQ(upper->stackWidth(), 500u);
    EXPECT_EQ(upper->breakSize(), 200u);
    EXPECT_EQ(lower->breakSize(), 0u);
    const Ptr<StubRow> narrow = stubRow(upper, 0, 300);
    // The break has no sign: a row of 300 on one of 500 gives 200, just as 500 on 300 does. The
    // values are unsigned, so a plain 300 - 500 would wrap round.
    EXPECT_EQ(narrow->breakSize(), 200u);
    EXPECT_EQ(narrow->stackWidth(), 500u);
    lower->reachAcross = 1600;
    upper->reachAcross = 2000;
    EXPECT_EQ(upper->chinkSize(), 400u);
    // A row that stands directly on the box reports no chink, even though its reach of 1600 ends
    // 800 short of the box's 2400.
    EXPECT_EQ(lower->chinkSize(), 0u);
}

TEST(RowImplTest, StackTopIsTheHighestTopDownTheStack) {
    const Ptr<StubRow> lower = stubRow(spaceBox(0, 0, 0, 6000, 2400, 3000), 0, 300);
    const Ptr<StubRow> upper = stubRow(lower, 0, 300);
    lower->topValue = 1200;
    upper->topValue = 800;
    EXPECT_EQ(rowStackTop(*upper), 1200);
    // Both tops are negative here, so a search for the maximum that started from 0 would wrongly
    // give 0 instead of -3.
    lower->topValue = -5;
    upper->topValue = -3;
    EXPECT_EQ(rowStackTop(*upper), -3);
}

TEST(RowImplTest, FreeLoadPassesTheLowestLimitUp) {
    const Ptr<IBox> space = spaceBox(0, 0, 0, 6000, 2400, 3000);
    const Ptr<StubRow> first = stubRow(space, 0, 100, pressedItem(0.5));
    first->reachAcross = 100;
    first->pressure = 0.25;
    // The item allows 0.5 and 0.25 is already pressing on it, which leaves 0.25.
    EXPECT_DOUBLE_EQ(first->freeLoad(nullptr), 0.25);
    first->pressure = 0.75;
    // An overloaded row gives 0, not 0.5 - 0.75 = -0.25, because a negative result stands for no
    // limit.
    EXPECT_EQ(first->freeLoad(nullptr), 0.0);
    EXPECT_EQ(stubRow(space, 0, 100, pressedItem(-1))->freeLoad(nullptr), -1.0);
    first->pressure = 0.25;

    // Own press 10 kg on 10 x 8 mm: 0.125, whatever its own item allows.
    const Ptr<StubRow> second = stubRow(first, 0, 10, pressedItem(0.01, 10.0));
    second->reachAcross = 8;
    // The first row has 0.25 left and the second takes 0.125 of it by its own weight. The 0.01
    // that the second row's item allows plays no part in the result.
    EXPECT_DOUBLE_EQ(second->freeLoad(nullptr), 0.125);
    // The first row now has 0.5 - 0.375 = 0.125 left, which the second row's own weight uses up
    // exactly. These fractions have exact binary forms, so comparing with 0.0 is sound.
    first->pressure = 0.375;
    EXPECT_EQ(second->freeLoad(nullptr), 0.0);
    // A row without footprint on a limited row: nothing more may go on it.
    second->reachAcross = 0;
    EXPECT_EQ(second->freeLoad(nullptr), 0.0);
    // Item pressure switched off: no limit anywhere.
    EXPECT_EQ(first->freeLoad(algWithOff({18})), -1.0);
}

TEST(RowImplTest, GrowFillsTheBoxWithinTheQuantity) {
    const Ptr<IBox> space = spaceBox(0, 0, 0, 2000, 2400, 3000);
    const Ptr<StubRow> row = stubRow(space, 0, 400, cargo(400, 800, 500, 0.0, 7));
    row->perUnit = 2;
    // The length has room for four more units, (2000 - 400) / 400, but the item's quantity of 7
    // caps the request. Units hold 2 items and are not split, so three units with 6 items are
    // added and the row becomes four units deep.
    EXPECT_EQ(row->grow(4294967295u), 6u);
    EXPECT_EQ(row->basicQuantity(), 4u);
    EXPECT_EQ(row->builds, 1);
    // The row is more than one unit deep after the first call, and grow() extends only a row of a
    // single unit.
    EXPECT_EQ(row->grow(4294967295u), 0u);
    EXPECT_EQ(row->basicQuantity(), 4u);

    struct Case {
        int32_t pos;
        uint16_t dir;
        uint32_t unit;
        uint32_t n;
        uint32_t added;
    };
    const Case cases[] = {
        {0, 0, 400, 100, 8},         // four more units
        {0, 0, 400, 5, 4},           // two units within the quantity
        {1600, 0, 400, 100, 0},      // reaches the end already
        {1800, 0, 400, 100, 0},      // less than one unit to the end
        {2500, 0, 400, 100, 0},      // past the end
        {0, 0, 0, 100, 0},           // no width
        {2000, 0x8000, 400, 100, 8}, // backward from the far end
        {-100, 0x8000, 400, 100, 0}, // backward past the start
    };
    for (const Case& c : cases) {
        const Ptr<StubRow> r =
            stubRow(spaceBox(0, 0, 0, 2000, 2400, 3000, c.dir), c.pos, c.unit, cargo(1, 1, 1));
        r->perUnit = 2;
        EXPECT_EQ(r->grow(c.n), c.added) << c.pos << " " << c.dir << " " << c.unit;
        // The depth rises by one for each added unit of 2 items and stays at 1 when nothing was
        // added.
        EXPECT_EQ(r->basicQuantity(), 1 + c.added / 2) << c.pos;
    }
    // The items of the units that fit are counted in 64 bits.
    const Ptr<StubRow> big = stubRow(space, 0, 400, cargo(1, 1, 1));
    // Four more units of 0x80000000 items make 0x200000000, whose lower 32 bits are all 0. Counted
    // in full, a single unit already exceeds the 7 items asked for, so the row stays as it is.
    big->perUnit = 0x80000000u;
    EXPECT_EQ(big->grow(7), 0u);
    EXPECT_EQ(big->basicQuantity(), 1u);
    // Two units deep or empty: no growth.
    row->basic_quantity = 2;
    EXPECT_EQ(row->grow(100), 0u);
    const Ptr<StubRow> empty = stubRow(space, 0, 400, cargo(1, 1, 1));
    // An empty row has room and a quantity of one unit, yet it is not grown.
    empty->empty = true;
    EXPECT_EQ(empty->grow(100), 0u);
}

TEST(RowImplTest, TrimLayersForFragility) {
    const Ptr<IBox> space = spaceBox(0, 0, 0, 6000, 2400, 3000);
    const Ptr<Item3dImpl> item = cargo(100, 100, 100);
    // The fragility of 3 is the number of layers of this item that may lie on each other, counted
    // over the whole stack and not per row.
    item->fragility_value[2] = 3;
    // Switching off the item pressure leaves fragility as the only rule that can take layers away
    // here.
    const PackAlgParam pressOff = algWithOff({18});
    struct Case {
        uint32_t below, own, ownAfter, removed;
    };
    // With one layer below, 4 own layers make 5, so 2 go. With 4 below the limit is already
    // passed: the row gives up its only layer and stops at 0. 1 + 2 = 3 just meets the limit.
    for (const Case& c : {Case{1, 4, 2, 2}, Case{4, 1, 0, 1}, Case{1, 2, 2, 0}}) {
        const Ptr<StubRow> lower = stubRow(space, 0, 100, item);
        lower->basic_height = c.below;
        const Ptr<StubRow> row = stubRow(lower, 0, 100, item);
        row->basic_height = c.own;
        EXPECT_EQ(row->trimLayers(pressOff), c.removed) << c.below << "+" << c.own;
        EXPECT_EQ(row->basic_height, c.ownAfter);
        // Trimming changes the layer count without laying the boxes again.
        EXPECT_EQ(row->builds, 0);
    }
    const Ptr<StubRow> row = stubRow(space, 0, 100, item);
    row->basic_height = 5;
    // Without options nothing is trimmed, although 5 layers exceed the fragility of 3. freeLoad()
    // differs in this: it applies the limits with null options too.
    EXPECT_EQ(row->trimLayers(nullptr), 0u);
    // A fragility of 0 means no limit, not that no layer is allowed.
    item->fragility_value[2] = 0;
    EXPECT_EQ(row->trimLayers(pressOff), 0u);
    EXPECT_EQ(row->basic_height, 5u);
}

// A row laid on a row of a copy of its item's row (a Run Add Pack's piece on the plan's) counts the
// layers below as its own: fragility 3 over two layers leaves it one.
TEST(RowImplTest, TrimLayersCountsTheLayersOfACopyOfTheRowBelow) {
    const Ptr<IBox> space = spaceBox(0, 0, 0, 6000, 2400, 3000);
    const Ptr<Item3dImpl> item = cargo(100, 100, 100);
    item->fragility_value[2] = 3;
    // The copy is a different object. If layers were matched by pointer alone, the 2 below would
    // not count and the row would keep both of its own.
    const Ptr<StubRow> lower = stubRow(space, 0, 100, deepCopy(item));
    lower->basic_height = 2;
    const Ptr<StubRow> row = stubRow(lower, 0, 100, item);
    row->basic_height = 2;
    EXPECT_EQ(row->trimLayers(algWithOff({18})), 1u);
    EXPECT_EQ(row->basic_height, 1u);
}

TEST(RowImplTest, TrimLayersForLoads) {
    const Ptr<IBox> space = spaceBox(0, 0, 0, 6000, 2400, 3000);
    const PackAlgParam opts = algWithOff({});
    // The row beneath allows 0.25 kg/mm² on 100 x 100: 2500 kg; 1000 kg a layer fits twice.
    const Ptr<StubRow> lower = stubRow(space, 0, 100, pressedItem(0.5));
    lower->reachAcross = 100;
    lower->pressure = 0.25;
    // With no limit on its own item, the row can be trimmed only for what the row beneath allows.
    const Ptr<StubRow> row = stubRow(lower, 0, 100, pressedItem(-1, 1000.0));
    row->basic_height = 5;
    EXPECT_EQ(row->trimLayers(opts), 3u);
    EXPECT_EQ(row->basic_height, 2u);
    EXPECT_EQ(row->trimLayers(algWithOff({18})), 0u);

    // Its own load face: each layer above the lowest presses 0.1; 0.25 allowed leaves 3 layers.
    const Ptr<StubRow> own = stubRow(space, 0, 100, pressedItem(0.25, 1.0));
    own->pressPerLayer = 0.1;
    own->basic_height = 6;
    EXPECT_EQ(own->trimLayers(opts), 3u);
    EXPECT_EQ(own->basic_height, 3u);
}

TEST(RowImplTest, StackingOnTopAndTopReached) {
    const Ptr<IBox> space = spaceBox(0, 0, 0, 6000, 2400, 3000);
    const Ptr<StubRow> row = stubRow(space, 0, 400, cargo(400, 800, 500));
    // The box ends at 3000 and the item is 500 high, so 2500 is the highest top that still takes
    // another one. At 2501 the item would stick out by 1.
    row->topValue = 2500;
    EXPECT_TRUE(row->canStackOnTop(false));
    row->topValue = 2501;
    EXPECT_FALSE(row->canStackOnTop(false));
    // Passing true waives the height check, but not the rule that the row must be one unit deep,
    // which fails below even with true.
    EXPECT_TRUE(row->canStackOnTop(true));
    row->basic_quantity = 2;
    EXPECT_FALSE(row->canStackOnTop(true));
    EXPECT_FALSE(stubRow(nullptr, 0, 400, cargo(1, 1, 1))->canStackOnTop(false));

    row->store() = {Ptr<IBoxPos3d>(new BoxPos3dImpl(cargo(400, 800, 2400), 0, Point3l(0, 0, 0)))};
    // topValue is still 2501 at this point, yet the answer is false: topReached() goes by the
    // boxes in the store. A box ending at 2400 leaves room for another 500, one ending at 2501
    // does not.
    EXPECT_FALSE(row->topReached());
    row->store() = {Ptr<IBoxPos3d>(new BoxPos3dImpl(cargo(400, 800, 2501), 0, Point3l(0, 0, 0)))};
    EXPECT_TRUE(row->topReached());
    EXPECT_FALSE(stubRow(nullptr, 0, 400)->topReached());
}

TEST(RowImplTest, SetBottomMovesOnlyRowsStandingOnABox) {
    const Ptr<IBox> first = spaceBox(0, 0, 0, 10, 10, 10);
    const Ptr<IBox> second = spaceBox(5, 0, 0, 10, 10, 10);
    const Ptr<StubRow> lower = stubRow(first, 0, 1);
    const Ptr<StubRow> upper = stubRow(lower, 0, 1);
    lower->setBottom(second);
    // The upper row stands on a row, so the call leaves it there. Its bottomBox() is found through
    // the lower row and therefore follows that row to the second box.
    upper->setBottom(first);
    EXPECT_EQ(lower->bottomBox(), second);
    EXPECT_EQ(upper->bottomBox(), second);
    const Ptr<StubRow> loose = stubRow(nullptr, 0, 1);
    // The qualified name selects the overload of IRow that takes a packed set. A null set leaves a
    // loose row loose.
    loose->IRow::setBottom(Ptr<IPackedSet>(nullptr));
    EXPECT_FALSE(loose->bottom_value);
    loose->setBottom(first);
    EXPECT_EQ(loose->bottomBox(), first);
    loose->setBottom(Ptr<IBox>());
    EXPECT_FALSE(loose->bottom_value);
}

TEST(RowImplTest, ResetClearsTheParameters) {
    const Ptr<StubRow> row = stubRow(spaceBox(0, 0, 0, 10, 10, 10), 7, 1, cargo(1, 1, 1));
    row->crank_value = 3;
    row->chink_value = 4;
    row->store() = {Ptr<IBoxPos3d>(new BoxPos3dImpl)};
    row->reset();
    EXPECT_EQ(row->pos_value, 0);
    EXPECT_EQ(row->crank_value, 0);
    EXPECT_EQ(row->chink_value, 0u);
    EXPECT_EQ(row->basic_height, 0u);
    // The quantity goes to 0, not back to the 1 of a new row, so it has to be set again before the
    // row is used.
    EXPECT_EQ(row->basic_quantity, 0u);
    EXPECT_FALSE(row->item_value);
    EXPECT_FALSE(row->bottom_value);
    // Boxes already placed outlive a reset, which clears the parameters only.
    EXPECT_EQ(row->size(), 1u);
}

TEST(RowImplTest, CopiesShareWhatTheSourcesShared) {
    const Ptr<IBox> space = spaceBox(0, 0, 0, 6000, 2400, 3000);
    const Ptr<Item3dImpl> item = cargo(400, 800, 500);
    const Ptr<StubRow> a = stubRow(space, 100, 400, item);
    const Ptr<StubRow> b = stubRow(space, 500, 400, item);
    a->crank_value = 9;
    a->chink_value = 11;
    a->basic_quantity = 3;
    a->setQuality(2.5);
    a->setQualityCount(2);
    // The map links each source to its copy. Passing the same one to both calls is what makes the
    // two copies share one copied box and one copied item, as the sources did.
    CloneMap map;
    const Ptr<StubRow> ca(dynamic_cast<StubRow*>(a->clone(&map, nullptr)));
    const Ptr<StubRow> cb(dynamic_cast<StubRow*>(b->clone(&map, nullptr)));
    ASSERT_TRUE(ca && cb);
    EXPECT_EQ(ca->bottom_value, cb->bottom_value);
    EXPECT_NE(ca->bottom_value, Ptr<Root>(space.get()));
    EXPECT_EQ(ca->item_value, cb->item_value);
    EXPECT_NE(ca->item_value, Ptr<IItem3d>(item.get()));
    EXPECT_EQ(ca->pos_value, 100);
    EXPECT_EQ(ca->crank_value, 9);
    EXPECT_EQ(ca->chink_value, 11u);
    EXPECT_EQ(ca->basic_quantity, 3u);
    EXPECT_EQ(ca->quality(), 2.5);
    // The stub's build counter shows that the copy was built once while being cloned.
    EXPECT_EQ(ca->builds, 1);
    EXPECT_EQ(map[a.get()], static_cast<Root*>(ca.get()));

    // Onto a row of another kind: the shared part only.
    const Ptr<SimpleRow> simple(new SimpleRow);
    // RowImpl::clone fills the row it is handed and returns it. It creates none of its own, so a
    // target that is no row, or no target at all, gives null.
    EXPECT_EQ(a->RowImpl::clone(&map, simple.get()), static_cast<Root*>(simple.get()));
    EXPECT_EQ(simple->pos_value, 100);
    EXPECT_EQ(simple->bottom_value, ca->bottom_value);
    EXPECT_FALSE(a->RowImpl::clone(&map, Ptr<Root>(new Item3dImpl).get()));
    EXPECT_FALSE(a->RowImpl::clone(&map, nullptr));
}

TEST(RowImplTest, StoredReferencesRefuseLoops) {
    const Ptr<SimpleRow> row(new SimpleRow);
    const Ptr<StorageData> bottom = row->findStorageData("bottom_value");
    const Ptr<StorageData> item = row->findStorageData("item_value");
    // The row itself, a row on it, a row on that, and a composite holding it.
    EXPECT_FALSE(bottom->setRootRef(Ptr<Root>(row.get())));
    const Ptr<SimpleRow> onTop(new SimpleRow);
    onTop->bottom_value = row;
    const Ptr<SimpleRow> higher(new SimpleRow);
    higher->bottom_value = onTop;
    // The chain runs higher, onTop, row. Taking higher as the bottom would close a ring, and a
    // walk down the stack would not end.
    EXPECT_FALSE(bottom->setRootRef(Ptr<Root>(higher.get())));
    const Ptr<MultiRow> holder(new MultiRow);
    holder->rows.push_back(Ptr<IRow>(higher.get()));
    EXPECT_FALSE(bottom->setRootRef(Ptr<Root>(holder.get())));
    // A refused reference leaves the field as it was, here still empty.
    EXPECT_FALSE(row->bottom_value);
    // Anything else is taken, also an object that is neither box nor row.
    const Ptr<SimpleRow> other(new SimpleRow);
    EXPECT_TRUE(bottom->setRootRef(Ptr<Root>(other.get())));
    EXPECT_TRUE(bottom->setRootRef(Ptr<Root>(new ItemType)));
    EXPECT_TRUE(bottom->setRootRef(nullptr));
    EXPECT_FALSE(row->bottom_value);

    // The item field is stricter than the bottom: it takes an item or null and refuses the
    // ItemType that the bottom accepted.
    EXPECT_FALSE(item->setRootRef(Ptr<Root>(new ItemType)));
    EXPECT_TRUE(item->setRootRef(Ptr<Root>(cargo(1, 1, 1).get())));
    EXPECT_TRUE(row->item_value);
    EXPECT_TRUE(item->setRootRef(nullptr));
    EXPECT_FALSE(row->item_value);
}

} // namespace

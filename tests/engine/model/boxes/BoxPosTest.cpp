/*
 * Pins how placed boxes behave: a position joins an item, a turn code and a near corner, and
 * sides, corners, pressure, centre of mass, stacking and overlap are all read off those three. The
 * tests then follow a position as it is broken down into elements and leaves, where the result
 * depends on call order, because leaves are worked out on the first request and kept. Later tests
 * cover the fit into a space, copying through a shared map, and access by attribute name. Most
 * expected numbers are small enough to check by hand from the item's sides and the turn code.
 */
#include "engine/model/boxes/BoxPos2dImpl.h"
#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/creator/KbxCreator.h"
#include "support/BoxFixtures.h"
#include "support/ChainText.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// An item whose centre of mass lies off its middle.
class OffsetItem : public Item3dImpl {
public:
    // The offset is kept apart from the sides, so a test can see how a turn moves it without the
    // box itself changing.
    OffsetItem(uint32_t l, uint32_t w, uint32_t h, const Point3d& o)
        : ItemType("off", l, w, h, 0.0), offset(o) {}
    Point3d massCenter() const override { return offset; }
    Point3d offset;
};

// The diameter serves as both item side 0 and side 1, so the round axis is item side 2 and the
// stated sides describe the enclosing box.
Ptr<Item3dImpl> cylinder(uint32_t diameter, uint32_t height) {
    Ptr<Item3dImpl> item = makeItem(diameter, diameter, height);
    item->setKind(kindCylinder);
    return item;
}

// Corner 0 is the near corner, so the result gives the placement points in list order, and a wrong
// order fails a comparison just as a wrong point does.
std::vector<Point3l> origins(const BoxPosList& list) {
    std::vector<Point3l> out;
    for (const auto& p : list)
        out.push_back(p->corner3d(0));
    return out;
}

TEST(BoxPos3dTest, ExtentsAndCornersForEveryCode) {
    const Ptr<Item3dImpl> item = makeItem(100, 200, 300);
    // One row for each group of four turn codes, giving the sides along world X, Y and Z. Code 9,
    // for example, belongs to row 9 / 4 = 2, so an item of 100 x 200 x 300 measures 200 x 300 x
    // 100 there. The four codes within a group differ in orientation but not in extents.
    const std::array<std::array<uint32_t, 3>, 6> extents = {{{100, 200, 300},
                                                             {100, 300, 200},
                                                             {200, 300, 100},
                                                             {200, 100, 300},
                                                             {300, 100, 200},
                                                             {300, 200, 100}}};
    for (uint16_t c = 0; c < 24; ++c) {
        const Ptr<BoxPos3dImpl> p = place(item, c, 10, 20, 30);
        const auto& e = extents[c / 4];
        SCOPED_TRACE(c);
        for (uint16_t a = 0; a < 3; ++a) {
            EXPECT_EQ(p->extent(a), e[a]);
            EXPECT_EQ(p->farCoord(a), p->nearCoord(a) + static_cast<int32_t>(e[a]));
        }
        EXPECT_EQ(p->farCorner(), Point3l(10 + e[0], 20 + e[1], 30 + e[2]));
    }
    const Ptr<BoxPos3dImpl> p = place(item, 0, 10, 20, 30);
    EXPECT_EQ(p->nearCoord(1), 20);
    EXPECT_EQ(p->farCoord(1), 220);
    // The corner number is a bit set: bit 0 picks the far X, bit 1 the far Y, bit 2 the far Z.
    // Corner 6 therefore has near X 10, far Y 20 + 200 and far Z 30 + 300. Bit 3 has no effect on
    // corner3d, and corner2d drops Z.
    EXPECT_EQ(p->corner(6), Point3l(10, 220, 330));
    EXPECT_EQ(p->corner3d(6 | 8), Point3l(10, 220, 330));
    EXPECT_EQ(p->corner2d(7), Point2l(110, 220));
    EXPECT_EQ(p->crank3d(), 0);
    EXPECT_EQ(p->crank2d(), 0);
    p->setCrank(13);
    EXPECT_EQ(p->crank3d(), 13);
    // A position without an item must still answer, with sides of zero length.
    EXPECT_EQ(Ptr<BoxPos3dImpl>(new BoxPos3dImpl)->extent(0), 0u);
}

TEST(BoxPos2dTest, TurnCodeSwapsTheSides) {
    Ptr<TestFlat> flat(new TestFlat(40, 60));
    Ptr<BoxPos2dImpl> p(new BoxPos2dImpl(flat, 0, Point2l(5, 5)));
    // With code 0 the far corner is 5 + 40 and 5 + 60. Code 1 exchanges the sides, which gives 5 +
    // 60 and 5 + 40 from the same near corner.
    EXPECT_EQ(p->farCorner(), Point2l(45, 65));
    p->setCrank(1);
    EXPECT_EQ(p->farCorner(), Point2l(65, 45));
    EXPECT_EQ(p->crank2d(), 1);
    EXPECT_EQ(p->crank3d(), 0);
    EXPECT_EQ(p->corner(2), Point2l(5, 45));
    // Seen as a 3D corner, a flat position lies at Z = 0. Its turn shows up only in crank2d, while
    // crank3d stays 0.
    EXPECT_EQ(p->corner3d(3), Point3l(65, 45, 0));
    EXPECT_EQ(p->farCoord(0), 65);
    BoxPosList list;
    // A flat position takes no part in the breakdown: expand adds nothing and reports 0, even when
    // several levels are allowed.
    EXPECT_EQ(p->expand(list, 3), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(p->leaves().empty());
    // A 3D item does not fit a flat position.
    p->setItem(makeItem(1, 2, 3));
    EXPECT_FALSE(p->item());
}

TEST(BoxPos3dTest, TopPressureFollowsTheFaceOnTop) {
    // Unit faces, so that the pressure is the stored load.
    Ptr<Item3dImpl> item = makeItem(1, 1, 1);
    // Each face gets its own load, 10 to 15, so the value that comes back tells which face was
    // found on top.
    for (uint16_t f = 0; f < 6; ++f)
        item->press_value[f] = 10.0 + f;
    // Pairs of turn code and the face expected on top. Codes 0 and 2 share the same extents yet
    // show faces 5 and 4, so the face can't be derived from the extents alone.
    const std::vector<std::pair<uint16_t, uint16_t>> topFaces = {{0, 5}, {2, 4}, {8, 1}, {4, 2}, {23, 1}};
    for (auto [code, face] : topFaces)
        EXPECT_EQ(place(item, code, 0, 0, 0)->topPressure(PackAlgParam()), 10.0L + face) << code;
}

TEST(BoxPos3dTest, MassCentreTurnsTheItemsOffset) {
    // Code 8 gives sides 200 x 300 x 100. Half of each, 100, 150 and 50, added to the near corner
    // (10, 20, 30) makes (110, 170, 80).
    EXPECT_EQ(place(makeItem(100, 200, 300), 8, 10, 20, 30)->massCentre(), Point3d(110, 170, 80));
    // Code 9 lays item axis 1 along -X, item axis 2 along -Y and item axis 0 along +Z, so an offset
    // (1, 2, 3) in the item's axes lies at (-2, -3, 1) in the world.
    Ptr<OffsetItem> item(new OffsetItem(100, 200, 300, Point3d(1, 2, 3)));
    EXPECT_EQ(place(item, 9, 0, 0, 0)->massCentre(), Point3d(100 - 2, 150 - 3, 50 + 1));
    // Unturned, the offset is added as it stands to the middle (50, 100, 150).
    EXPECT_EQ(place(item, 0, 0, 0, 0)->massCentre(), Point3d(51, 102, 153));
}

TEST(BoxPos3dTest, StackCountAlongTheVerticalSide) {
    const Ptr<Item3dImpl> piece = makeItem(100, 200, 300);
    // The three pieces stand side by side along the block's own X axis, so how many lie above one
    // another depends only on how the block is turned.
    Ptr<RowBlock> block(new RowBlock(piece, 3));
    // Code 8 stands the block's X axis upright.
    EXPECT_EQ(place(block, 8, 0, 0, 0)->stackCount(piece), 3);
    EXPECT_EQ(place(block, 0, 0, 0, 0)->stackCount(piece), 1);
    EXPECT_EQ(place(piece, 0, 0, 0, 0)->stackCount(piece), 1);
    // A copy of the piece's row counts as the piece; an item of another name does not.
    EXPECT_EQ(place(piece, 0, 0, 0, 0)->stackCount(deepCopy(piece)), 1);
    // Same sides as the piece, so only the name can tell the two apart.
    const Ptr<Item3dImpl> other = makeItem(100, 200, 300);
    other->name_value = "crate";
    EXPECT_EQ(place(piece, 0, 0, 0, 0)->stackCount(other), 0);
}

TEST(BoxPos3dTest, ExpandElementsAndLeaves) {
    const Ptr<Item3dImpl> piece = makeItem(100, 200, 300);
    Ptr<RowBlock> block(new RowBlock(piece, 3));
    const Ptr<BoxPos3dImpl> placed = place(block, 0, 1000, 0, 0);

    BoxPosList list;
    // With 0 levels the position hands out itself, not a copy. The call appends to the list and
    // returns how many entries it added, so the second call brings the length to 1 + 3 = 4.
    EXPECT_EQ(placed->expand(list, 0), 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().get(), static_cast<IBoxPos*>(placed.get()));
    EXPECT_EQ(placed->expand(list, 3), 3);
    EXPECT_EQ(list.size(), 4u);

    // The row starts at the block's near corner, X = 1000, and advances by the piece's side of
    // 100.
    const std::vector<Point3l> expected = {Point3l(1000, 0, 0), Point3l(1100, 0, 0), Point3l(1200, 0, 0)};
    EXPECT_EQ(origins(placed->elements()), expected);
    // Read after elements(), which may expand the block itself, so that the difference counts the
    // leaves() calls alone.
    const int before = block->expansions;
    EXPECT_EQ(origins(placed->leaves()), expected);
    // Moving the position does not recompute its leaves: the second call returns the origins from
    // before the move, and the block was expanded just once for both calls. Code that needs leaves
    // for a new place must set the place before the first leaves() call.
    placed->setPos(Point3l(0, 0, 0));
    EXPECT_EQ(origins(placed->leaves()), expected);
    EXPECT_EQ(block->expansions, before + 1);

    // A plain item's leaf is an equal copy, never the position itself.
    const Ptr<BoxPos3dImpl> plain = place(piece, 5, 1, 2, 3);
    const BoxPosList leaves = plain->leaves();
    ASSERT_EQ(leaves.size(), 1u);
    auto* leaf = dynamic_cast<BoxPos3dImpl*>(leaves.front().get());
    ASSERT_TRUE(leaf);
    EXPECT_NE(leaf, plain.get());
    EXPECT_EQ(leaf->item_value, plain->item_value);
    EXPECT_EQ(leaf->crank_value, 5);
    EXPECT_EQ(leaf->pos_value, Point3l(1, 2, 3));

    // Blocks inside blocks break down to their pieces.
    Ptr<RowBlock> outer(new RowBlock(block, 2));
    EXPECT_EQ(place(outer, 0, 0, 0, 0)->leaves().size(), 6u);
    EXPECT_EQ(place(outer, 0, 0, 0, 0)->elements().size(), 2u);
}

TEST(BoxPos3dTest, ReplacementMapAppliesWhenLeavesAreComputed) {
    const Ptr<Item3dImpl> piece = makeItem(100, 200, 300);
    Ptr<RowBlock> block(new RowBlock(piece, 3));
    const Ptr<BoxPos3dImpl> substitute = boxAt(7, 7, 7, 1, 1, 1);
    BoxPosReplacementMap map;
    // The key is the near corner of the leaf to be replaced. Here (100, 0, 0) is the second of the
    // three pieces.
    map[Point3l(100, 0, 0).key64()] = substitute;

    const Ptr<BoxPos3dImpl> early = place(block, 0, 0, 0, 0);
    early->setReplacementMap(&map);
    const BoxPosList leaves = early->leaves();
    ASSERT_EQ(leaves.size(), 3u);
    // The substitute itself takes the second place in the list, although its own corner is (7, 7,
    // 7). The number of leaves stays three.
    EXPECT_EQ(std::next(leaves.begin())->get(), static_cast<IBoxPos*>(substitute.get()));

    const Ptr<BoxPos3dImpl> late = place(block, 0, 0, 0, 0);
    // This call fixes the leaves, so the map set afterwards finds nothing left to replace.
    late->leaves();
    late->setReplacementMap(&map);
    for (const auto& p : late->leaves())
        EXPECT_NE(p.get(), static_cast<IBoxPos*>(substitute.get()));
}

TEST(BoxPos3dTest, OverlapAlongEachAxis) {
    const Ptr<BoxPos3dImpl> a = boxAt(0, 0, 0, 100, 100, 100);
    for (uint16_t axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        EXPECT_TRUE(a->overlapsAlong(boxAt(0, 0, 0, 100, 100, 100), axis));
        // Stacked along the axis: the faces touch only.
        Point3l q(0, 0, 0);
        // At 100 the second box starts exactly where the first one ends and they share no length;
        // at 99 they share one unit. The other two axes coincide in both cases, so only the tested
        // axis decides.
        q[axis] = 100;
        EXPECT_FALSE(a->overlapsAlong(boxAt(q[0], q[1], q[2], 100, 100, 100), axis));
        q[axis] = 99;
        EXPECT_TRUE(a->overlapsAlong(boxAt(q[0], q[1], q[2], 100, 100, 100), axis));
    }
    // The other box inside this one: no corner of this box lies in it, yet they share a stretch.
    EXPECT_FALSE(a->overlapsAlong(boxAt(10, 10, 10, 50, 50, 50), 0));
    // Asked the other way round, the answer changes. The relation isn't symmetric, so it matters
    // which box is the caller and which the argument.
    EXPECT_TRUE(boxAt(10, 10, 10, 50, 50, 50)->overlapsAlong(a, 0));

    // Upright cylinders whose enclosing boxes overlap across their axis.
    const Ptr<BoxPos3dImpl> c1 = place(cylinder(100, 200), 0, 0, 0, 0);
    const Ptr<BoxPos3dImpl> c2 = place(cylinder(100, 200), 0, 90, 90, 0);
    EXPECT_FALSE(c1->overlapsAlong(c2, 0));
    EXPECT_FALSE(c1->overlapsAlong(c2, 1));
    EXPECT_TRUE(c1->overlapsAlong(c2, 2));
    // Lying on its side the cylinder counts by its box.
    EXPECT_TRUE(c2->overlapsAlong(place(cylinder(100, 200), 4, 0, 0, 0), 0));
}

TEST(BoxPos3dTest, BoxContainsPlacedBox) {
    Ptr<BoxImpl3d> space(new BoxImpl3d);
    space->size_value[0] = 10;
    space->size_value[1] = 20;
    space->size_value[2] = 30;
    // Touching all the walls counts as inside. The next case ends at exactly the same far corner:
    // 5 + 5, 5 + 15 and 5 + 25.
    EXPECT_TRUE(space->containsPos(boxAt(0, 0, 0, 10, 20, 30)));
    EXPECT_TRUE(space->containsPos(boxAt(5, 5, 5, 5, 15, 25)));
    EXPECT_FALSE(space->containsPos(boxAt(1, 0, 0, 10, 20, 30)));
    EXPECT_FALSE(space->containsPos(boxAt(0, 0, 0, 10, 21, 30)));
    EXPECT_FALSE(space->containsPos(boxAt(0, 0, 0, 10, 20, 31)));
    EXPECT_FALSE(space->containsPos(boxAt(0, 0, -1, 1, 1, 1)));
    // A far corner beyond the largest coordinate does not come round into the box.
    EXPECT_FALSE(space->containsPos(boxAt(5, 0, 0, 4294967295u, 1, 1)));
    EXPECT_FALSE(space->containsPos(boxAt(0, 0, 2147483647, 1, 1, 1)));
    // A turned item counts by its turned sides.
    EXPECT_TRUE(space->containsPos(place(makeItem(30, 20, 10), 20, 0, 0, 0)));
    EXPECT_FALSE(space->containsPos(place(makeItem(30, 20, 10), 0, 0, 0, 0)));
}

TEST(BoxPos3dTest, CloneSharesItemsThroughTheMap) {
    const Ptr<Item3dImpl> item = makeItem(100, 200, 300);
    const Ptr<BoxPos3dImpl> a = place(item, 4, 1, 2, 3), b = place(item, 0, 0, 0, 0);
    BoxPosReplacementMap replacements;
    a->setReplacementMap(&replacements);
    // The source has its leaves worked out before it is copied, so leaves carried over into a copy
    // would be noticed below.
    a->leaves();
    CloneMap map;
    Ptr<BoxPos3dImpl> ca(cloneAs<BoxPos3dImpl>(a.get(), &map));
    // Both positions are copied with one map, so the item they share is copied once and the two
    // copies share it again.
    Ptr<BoxPos3dImpl> cb(cloneAs<BoxPos3dImpl>(b.get(), &map));
    ASSERT_TRUE(ca && cb);
    EXPECT_NE(ca->item_value, a->item_value);
    EXPECT_EQ(ca->item_value, cb->item_value);
    EXPECT_EQ(ca->crank_value, 4);
    EXPECT_EQ(ca->pos_value, Point3l(1, 2, 3));
    EXPECT_EQ(map[a.get()], static_cast<Root*>(ca.get()));

    // Into a target; the copy computes its own leaves from its own state.
    Ptr<BoxPos3dImpl> target(new BoxPos3dImpl);
    a->clone(nullptr, target.get());
    target->setPos(Point3l(9, 9, 9));
    // Had the leaves of the source come along, the corner would be (1, 2, 3).
    EXPECT_EQ(target->leaves().front()->corner3d(0), Point3l(9, 9, 9));

    // A flat copy keeps its item type.
    Ptr<BoxPos2dImpl> flat(new BoxPos2dImpl(Ptr<IItem2d>(new TestFlat(4, 5)), 1, Point2l(2, 3)));
    Ptr<BoxPos2dImpl> flatCopy(cloneAs<BoxPos2dImpl>(flat.get()));
    ASSERT_TRUE(flatCopy && flatCopy->item_value);
    EXPECT_NE(flatCopy->item_value, flat->item_value);
    // Turn code 1 lays the 4 x 5 item as 5 x 4, so the far corner is 2 + 5 and 3 + 4.
    EXPECT_EQ(flatCopy->farCorner(), Point2l(7, 7));
}

TEST(BoxPosStorageTest, ChainsCountsAndItemChecks) {
    Ptr<BoxPos3dImpl> p(new BoxPos3dImpl);
    Ptr<BoxPos2dImpl> flat(new BoxPos2dImpl);
    const std::vector<std::string> chain = {"item_value:RootRef", "crank_value:UShort", "pos_value:Block"};
    EXPECT_EQ(chainText(*p), chain);
    EXPECT_EQ(chainText(*flat), chain);

    auto pos = p->findStorageData("pos_value");
    // The block's number is its count of coordinates, which is fixed: 3 here and 2 for the flat
    // position. Writing that same number succeeds, any other is refused.
    EXPECT_EQ(pos->getULong(), 3u);
    EXPECT_TRUE(pos->setULong(3));
    EXPECT_FALSE(pos->setULong(2));
    EXPECT_FALSE(pos->setULong(4));
    EXPECT_FALSE(pos->next());
    // The coordinates are nameless and reached by order, so two steps from the first lead to Z.
    // Writing there changes the position directly.
    auto z = pos->elements()->next()->next();
    EXPECT_EQ(z->name(), "");
    EXPECT_EQ(z->typeCode(), dtLong);
    EXPECT_TRUE(z->setLong(-70));
    EXPECT_EQ(p->pos_value, Point3l(0, 0, -70));
    EXPECT_FALSE(z->next());
    EXPECT_EQ(flat->findStorageData("pos_value")->getULong(), 2u);
    EXPECT_FALSE(flat->findStorageData("pos_value")->setULong(3));

    auto item = p->findStorageData("item_value");
    EXPECT_FALSE(item->getRootRef());
    const Ptr<Item3dImpl> box = makeItem(1, 2, 3);
    EXPECT_TRUE(item->setRootRef(Ptr<Root>(box)));
    // An item of the wrong dimension is refused and the item set before stays in place. An empty
    // reference is accepted and clears the item.
    EXPECT_FALSE(item->setRootRef(Ptr<Root>(new TestFlat(1, 2))));
    EXPECT_TRUE(sameObject(p->item_value, box));
    EXPECT_EQ(item->getRootRef(), Ptr<Root>(box));
    EXPECT_TRUE(item->setRootRef(nullptr));
    EXPECT_FALSE(p->item_value);
    auto flatItem = flat->findStorageData("item_value");
    EXPECT_FALSE(flatItem->setRootRef(Ptr<Root>(box)));
    EXPECT_TRUE(flatItem->setRootRef(Ptr<Root>(new TestFlat(1, 2))));

    auto crank = p->findStorageData("crank_value");
    // The attribute stores any 16-bit value and does not limit it to the 24 turn codes.
    EXPECT_TRUE(crank->setUShort(65535));
    EXPECT_EQ(crank->getUShort(), 65535);
    Ptr<RecordingLogger> log(new RecordingLogger);
    crank->attached = log;
    int32_t wrong = 0;
    // Reading under another type fails and leaves one error line, which names the requested type
    // and the attribute.
    EXPECT_FALSE(crank->readLong(wrong));
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0],
              "E|StorageData_R|Incorrect type (\"Long\") of StorageData \"crank_value\" for read.");
}

TEST(BoxPosStorageTest, CreatedByTypeName) {
    for (const char* name : {"BoxPos3dImpl", "BoxPos2dImpl"}) {
        Ptr<Root> made = createKbxObject(name);
        ASSERT_TRUE(made) << name;
        // The name that creates an object must also be the one it reports, so that a stored type
        // name leads back to the same class.
        EXPECT_EQ(made->typeId(), name);
    }
    EXPECT_TRUE(ptr_cast<IBoxPos3d>(createKbxObject("BoxPos3dImpl")));
    EXPECT_TRUE(ptr_cast<IBoxPos2d>(createKbxObject("BoxPos2dImpl")));
}

} // namespace

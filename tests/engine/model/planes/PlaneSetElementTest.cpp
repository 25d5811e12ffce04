#include "engine/model/blocks/Block3dMulti.h"
#include "engine/model/geometry/Crank3d.h"
#include "engine/model/planes/Item2dImpl.h"
#include "support/PlaneFixtures.h"

#include <gtest/gtest.h>

#include <set>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

TEST(OrientationCodeTest, StandsTheUprightSideVertical) {
    std::set<uint16_t> seen;
    for (uint16_t upright = 0; upright < 6; ++upright) {
        for (uint16_t turn = 0; turn < 4; ++turn) {
            const uint16_t code = Crank3d::orientationCode(upright, turn);
            ASSERT_LT(code, 24) << upright << "/" << turn;
            seen.insert(code);
            const uint16_t v = upright % 3;
            EXPECT_EQ(Crank3d::itemAxis(code, 2), v);
            // Right way up the item rests on face 2v, turned over on face 2v + 1.
            EXPECT_EQ(Crank3d::bottomFace(code), 2 * v + (upright < 3 ? 0 : 1)) << upright << "/" << turn;
        }
    }
    EXPECT_EQ(seen.size(), 24u);
    EXPECT_EQ(Crank3d::orientationCode(4, 3), 5);
    EXPECT_EQ(Crank3d::orientationCode(2, 0), 0);
    EXPECT_EQ(Crank3d::orientationCode(6, 0), 6);
    EXPECT_EQ(Crank3d::orientationCode(0, 4), 6);
}

TEST(PlaneSetElementTest, FootprintAndNameFollowTheUprightCode) {
    const Ptr<Item3dImpl> item = cargo(1200, 800, 500, 40.0, 6);
    item->name_value = "Box A";
    item->press_value[2] = 5000.0;
    const Ptr<PlaneSet3dElement> over = standing(item, 4);
    EXPECT_EQ(over->size(0), 500u);
    EXPECT_EQ(over->size(1), 1200u);
    EXPECT_EQ(over->size(2), 800u);
    EXPECT_EQ(over->dim(), 2);
    EXPECT_EQ(over->square(), 500.0L * 1200);
    EXPECT_EQ(over->name(), "{Box A|-1}");
    // Turned over, face 2 is on top.
    EXPECT_DOUBLE_EQ(over->pressPerArea(0, none), 5000.0 / (1200.0 * 500.0));
    item->fragility_value[1] = 2;
    EXPECT_EQ(over->pressPerArea(0, none), 0.0);

    const Ptr<PlaneSet3dElement> upright = standing(item, 2);
    EXPECT_EQ(upright->size(0), 1200u);
    EXPECT_EQ(upright->size(1), 800u);
    EXPECT_EQ(upright->name(), "{Box A|+2}");
    const Ptr<PlaneSet3dElement> onSide = standing(item, 0);
    EXPECT_EQ(onSide->size(0), 800u);
    EXPECT_EQ(onSide->size(1), 500u);
}

TEST(PlaneSetElementTest, CountsBelongToTheItem) {
    const Ptr<Item3dImpl> item = cargo(1200, 800, 500, 40.0, 6);
    item->pack_level_value = 3;
    const Ptr<PlaneSet3dElement> a = standing(item, 2), b = standing(item, 5);
    a->takeQuantity(2);
    EXPECT_EQ(b->quantity(), 4u);
    EXPECT_EQ(a->mass(), 40.0);
    EXPECT_EQ(a->packLevel(none), 3u);
    EXPECT_EQ(a->fragility(0, none), 3u);
    EXPECT_FALSE(a->isElementary());
    a->setColor(1);
    EXPECT_EQ(item->color(), colorWhite);

    // Equivalent: elements of the same item with the same footprint, in either order.
    EXPECT_TRUE(a->isEquivalent(Ptr<IItem>(b.get()), none));
    EXPECT_FALSE(a->isEquivalent(Ptr<IItem>(standing(item, 0).get()), none));
    EXPECT_FALSE(a->isEquivalent(Ptr<IItem>(standing(cargo(1200, 800, 500), 2).get()), none));
    EXPECT_FALSE(a->isEquivalent(Ptr<IItem>(new Item2dImpl("x", 1200, 800, 0, 0.0)), none));
}

TEST(PlaneSetElementTest, ValidWhenSomeTurnIsAllowed) {
    const Ptr<Item3dImpl> item = cargo(1200, 800, 500);
    item->bottom_value = 0x30; // stands on faces 4 and 5 only
    EXPECT_TRUE(standing(item, 2)->isValid(none));
    EXPECT_TRUE(standing(item, 5)->isValid(none));
    EXPECT_FALSE(standing(item, 0)->isValid(none));
    EXPECT_FALSE(PlaneSet3dElement().isValid(none));
}

// An element stands its item on the face its upright code names, not on either end of the upright
// side: a two-part block whose lower part cannot carry the upper one stands only the other way up.
TEST(PlaneSetElementTest, StandsOnlyOnAFaceItsItemStandsOn) {
    const Ptr<Item3dImpl> item = cargo(1200, 800, 500);
    item->bottom_value = 0x10; // stands on face 4 only
    EXPECT_TRUE(standing(item, 2)->isValid(none));
    EXPECT_FALSE(standing(item, 5)->isValid(none));

    // Cartons of 2 kg that bear 1 kg on each face, and cartons of 9 kg.
    const Ptr<Item3dImpl> weak = cargo(400, 300, 200, 2.0), heavy = cargo(400, 300, 200, 9.0);
    for (double& load : weak->press_value)
        load = 1.0;
    const Ptr<IItem3d> block(new Block3dMulti(weak, 0, heavy, 0));
    ASSERT_FALSE(block->isBottomFace(0, none));
    ASSERT_TRUE(block->isBottomFace(1, none));
    EXPECT_FALSE(standing(block, 0)->isValid(none));
    EXPECT_TRUE(standing(block, 3)->isValid(none));
}

TEST(PlaneSetElementTest, CopiesShareTheCopiedItem) {
    const Ptr<Item3dImpl> item = cargo(1200, 800, 500);
    const Ptr<PlaneSet3dElement> a = standing(item, 1), b = standing(item, 2);
    CloneMap map;
    const Ptr<PlaneSet3dElement> ca(cloneAs<PlaneSet3dElement>(a.get(), &map));
    const Ptr<PlaneSet3dElement> cb(cloneAs<PlaneSet3dElement>(b.get(), &map));
    ASSERT_TRUE(ca && cb && ca->item_value);
    EXPECT_EQ(ca->z_value, 1);
    EXPECT_TRUE(ca->item_value == cb->item_value);
    EXPECT_FALSE(ca->item_value == a->item_value);
    const Ptr<PlaneSet3dElement> empty(new PlaneSet3dElement);
    const Ptr<PlaneSet3dElement> bare(cloneAs<PlaneSet3dElement>(empty.get()));
    EXPECT_FALSE(bare->item_value);
    EXPECT_EQ(bare->name(), "{|+0}");
}

} // namespace

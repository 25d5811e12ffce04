/*
 * Checks a flat item's counters, sides, stored layout and cloning, then a fake box that takes its
 * extents from an item of its own. Each test changes one object step by step, so later
 * expectations build on the state left by earlier calls. Clones go through a map from source to
 * copy, which is read back to see what was registered.
 */
#include "engine/model/creator/KbxCreator.h"
#include "engine/model/planes/BoxPos2dFake.h"
#include "engine/model/planes/Item2dImpl.h"
#include "support/ChainText.h"
#include "support/PlaneFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

TEST(Item2dTest, CountsAndSides) {
    const Ptr<Item2dImpl> item(new Item2dImpl("sheet", 800, 1200, 100, 0.0));
    EXPECT_EQ(item->quantity(), 1u);
    EXPECT_EQ(item->color(), 0xFFFFFFu);
    EXPECT_EQ(item->dim(), 2);
    EXPECT_EQ(item->minSide(), 800u);
    EXPECT_EQ(item->square(), 800.0L * 1200);
    EXPECT_TRUE(item->isElementary());
    EXPECT_EQ(item->pieceCount(), 1u);

    struct Take {
        uint32_t have, take, left;
    };
    // Taking more than there is stops at 0 instead of wrapping the unsigned count: 3 - 5 leaves 0,
    // while 7 - 2 leaves 5.
    for (const Take& t : {Take{3, 5, 0}, Take{3, 3, 0}, Take{3, 0, 3}, Take{7, 2, 5}}) {
        item->setQuantity(t.have);
        item->takeQuantity(t.take);
        EXPECT_EQ(item->quantity(), t.left) << t.have << " - " << t.take;
    }

    ItemQMap map;
    // Both calls meet under one key, so the amounts add up: 2 + 3 = 5 in a single entry.
    item->addToItemQMap(map, 2);
    item->addToItemQMap(map, 3);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->second, 5u);
}

TEST(Item2dTest, StoredWithTwoSides) {
    const Ptr<Item2dImpl> item(new Item2dImpl("sheet", 800, 1200, 100, 2.5));
    const auto chain = chainText(*item);
    ASSERT_GE(chain.size(), 4u);
    EXPECT_EQ(chain[0], "quantity_value:ULong");
    EXPECT_EQ(chain[1], "color_value:ULong");
    EXPECT_EQ(chain[2], "kind_value:UShort");
    const auto lengthOf = [&](const char* name) { return item->findStorageData(name)->getULong(); };
    EXPECT_EQ(lengthOf("size_value"), 2u);
    EXPECT_EQ(lengthOf("press_value"), 1u);
    EXPECT_EQ(lengthOf("dir_restrict_value"), 2u);
    EXPECT_EQ(lengthOf("fragility_value"), 1u);
    // Never made from a file.
    EXPECT_FALSE(createKbxObject("Item2dImpl"));
}

TEST(Item2dTest, CopiesAreWholeAndIndependent) {
    const Ptr<Item2dImpl> item(new Item2dImpl("sheet", 800, 1200, 0, 2.5));
    item->setColor(0x123456);
    item->setQuantity(9);
    item->addQuality(4.0);
    CloneMap map;
    const Ptr<Item2dImpl> copy(cloneAs<Item2dImpl>(item.get(), &map));
    EXPECT_EQ(copy->name(), "sheet");
    EXPECT_EQ(copy->size(0), 800u);
    EXPECT_EQ(copy->size(1), 1200u);
    EXPECT_EQ(copy->mass(), 2.5);
    EXPECT_EQ(copy->color(), 0x123456u);
    EXPECT_EQ(copy->quantity(), 9u);
    EXPECT_EQ(copy->quality(), 4.0);
    copy->setName("other");
    EXPECT_EQ(item->name(), "sheet");
    // Cloning the source again through the same map must leave its entry pointing at the latest
    // result.
    const Ptr<Item2dImpl> second(cloneAs<Item2dImpl>(item.get(), &map));
    EXPECT_EQ(map.at(item.get()), second.get());
    EXPECT_EQ(item->clone(nullptr, item.get()), item.get());
    EXPECT_EQ(item->quantity(), 9u);
}

TEST(BoxPos2dFakeTest, AnswersFromItsProbe) {
    // `held` owns the fake; the raw pointer serves to reach setRect() and `probe`, and is valid no
    // longer than `held`.
    BoxPos2dFake* fake = new BoxPos2dFake;
    const Ptr<IBoxPos2d> held(fake);
    fake->setRect(Point2l(100, 50), 600, 400);
    EXPECT_EQ(held->farCoord(0), 700);
    EXPECT_EQ(held->farCoord(1), 450);
    // Bit 0 of the corner number picks the far X and bit 1 the far Y: corner 1 is (700, 50),
    // corner 3 is (700, 450).
    EXPECT_EQ(held->corner(3), Point2l(700, 450));
    EXPECT_EQ(held->corner(1), Point2l(700, 50));
    EXPECT_EQ(held->corner3d(2), Point3l(100, 450, 0));

    // Turning is ignored: swapped sides would move the far X from 700 to 100 + 400 = 500.
    held->setCrank(1);
    EXPECT_EQ(held->crank(), 0);
    EXPECT_EQ(held->farCoord(0), 700);
    held->setItem(Ptr<IItem>(new Item2dImpl("other", 5, 5, 0, 0.0)));
    EXPECT_EQ(held->item().get(), static_cast<IItem*>(fake->probe.get()));
    held->setCoord(1, 20);
    EXPECT_EQ(held->pos(), Point2l(100, 20));
    EXPECT_TRUE(held->elements().empty());
    EXPECT_TRUE(held->leaves().empty());
    EXPECT_EQ(held->clone(nullptr, nullptr), nullptr);
}

} // namespace

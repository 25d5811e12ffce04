/*
 * Checks single items: quantities, count containers, copies and clones, the fragility count, the
 * order of stored fields, equivalence, allowed orientations and default colours. Fixtures build
 * plain items, and the tests then set a few fields directly and ask the item's methods again.
 * Where a rule can be switched off, the method takes an algorithm argument, and the tests pass
 * either none or one with a single switch turned off.
 */
#include "support/ChainText.h"
#include "support/FakePackAlg.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

TEST(PlainItemTest, DefaultsAndQuantity) {
    Ptr<Item3dImpl> item(new Item3dImpl);
    EXPECT_EQ(item->color(), colorWhite);
    EXPECT_EQ(item->name(), "");
    EXPECT_EQ(item->quantity(), 1u);
    struct Case {
        uint32_t have, take, left;
    };
    // Taking more than there is leaves 0 and does not wrap the unsigned count: 5 - 7 gives 0, and
    // so does 0 - 1.
    for (const Case& c : {Case{5, 7, 0}, Case{5, 2, 3}, Case{5, 5, 0}, Case{0, 1, 0}}) {
        item->setQuantity(c.have);
        item->takeQuantity(c.take);
        EXPECT_EQ(item->quantity(), c.left);
    }
    Ptr<Item3dImpl> sized = plainItem("a", 300, 200, 500);
    EXPECT_EQ(sized->minSide(), 200u);
    EXPECT_TRUE(sized->isElementary());
    EXPECT_EQ(sized->pieceCount() + sized->elementCount() + sized->baseItemCount(), 3u);
}

TEST(PlainItemTest, CountContainers) {
    Ptr<Item3dImpl> item = plainItem("a", 1, 1, 1);
    const ItemQMap own = item->itemQMap();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own.begin()->first.get(), static_cast<IItem*>(item.get()));
    EXPECT_EQ(own.begin()->second, 1u);

    ItemQMap map;
    item->addToItemQMap(map, 3);
    item->addToItemQMap(map, 3);
    EXPECT_EQ(map[item], 6u);
    // Contents keep an unlimited count; the item's own entry does not.
    map[item] = countUnlimited;
    item->addContentsToItemQMap(map, 2);
    EXPECT_EQ(map[item], countUnlimited);
    item->addToItemQMap(map, 1);
    // This path adds without regard to the limit, so countUnlimited + 1 goes past the largest
    // 32-bit number and becomes 0.
    EXPECT_EQ(map[item], 0u);

    // Pairs are found by identity, not by equal data.
    Ptr<Item3dImpl> twin = plainItem("a", 1, 1, 1);
    ItemQList list;
    item->addContentsToItemQList(list, 2);
    twin->addContentsToItemQList(list, 1);
    item->addContentsToItemQList(list, 5);
    ASSERT_EQ(list.size(), 2u);
    // The two calls for item meet in one pair, 2 + 5 = 7, while twin gets its own. Pairs stand in
    // the order of first use.
    EXPECT_EQ(list.front().second, 7u);
    EXPECT_EQ(list.back().second, 1u);
}

TEST(CountContainerTest, ListAddAndAddAll) {
    Ptr<Item3dImpl> a = plainItem("a", 1, 1, 1), b = plainItem("b", 1, 1, 1);
    ItemQList target;
    ItemQList::add(target, a, 1);
    ItemQList::add(target, b, 5);
    ItemQList other;
    ItemQList::add(other, a, 2);
    // The counts of other are multiplied before they are added: 1 + 2 * 3 = 7 for a. b is not in
    // other and keeps its 5.
    ItemQList::addAll(target, other, 3);
    ASSERT_EQ(target.size(), 2u);
    EXPECT_EQ(target.front().first, a);
    EXPECT_EQ(target.front().second, 7u);
    EXPECT_EQ(target.back().second, 5u);
}

TEST(CountContainerTest, MapOrderIsCreationOrder) {
    std::vector<Ptr<IItem>> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(Ptr<IItem>(plainItem("i", 1, 1, 1)));
    ItemQMap map;
    // The items go in newest first, so a map that kept insertion order would come out reversed.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        (*it)->addToItemQMap(map, 1);
    std::vector<IItem*> order;
    for (const auto& entry : map)
        order.push_back(entry.first.get());
    std::vector<IItem*> created;
    for (const auto& item : items)
        created.push_back(item.get());
    EXPECT_EQ(order, created);
}

TEST(PlainItemTest, CopiesFromAnotherItemAndClones) {
    Ptr<Item3dImpl> item = plainItem("crate", 600, 400, 200, 4, 12.5);
    item->setColor(0x123456);
    item->bottom_value = 255;
    item->addQuality(2.0);
    // The cast selects the constructor that takes the item interface; without it overload
    // resolution would pick the copy constructor.
    Ptr<Item3dImpl> copy(new Item3dImpl(static_cast<const IItem&>(*item)));
    EXPECT_EQ(copy->name(), "crate");
    EXPECT_EQ(copy->quantity(), 4u);
    EXPECT_EQ(copy->color(), 0x123456u);
    // Through the interface just the low six bits arrive, one for each face, so 255 becomes 63.
    // The clone further down copies the field as it is and keeps 255.
    EXPECT_EQ(copy->bottom_value, 63);
    EXPECT_EQ(copy->mass(), 12.5);

    Ptr<Item3dImpl> target(new Item3dImpl);
    Ptr<Item3dImpl> keep = target;
    // Counted while both local pointers hold the target. clone returns the target without adding a
    // reference, so the number has to be the same afterwards.
    const int32_t refs = target->refCount();
    CloneMap map;
    EXPECT_EQ(item->clone(&map, target.get()), target.get());
    EXPECT_EQ(target->refCount(), refs);
    EXPECT_EQ(target->bottom_value, 255);
    EXPECT_EQ(target->quantity(), 4u);
    EXPECT_EQ(target->quality(), 2.0);
    EXPECT_EQ(target->qualityCount(), 1u);
    EXPECT_EQ(map[item.get()], target.get());
}

// The fragility rule counts pieces of one kind: the item itself or any item of its name and shape, as a Run
// Add Pack's task brings copies of the plan's rows (a group renumbered among them); an item of another name
// or shape is another kind.
TEST(PlainItemTest, FragilityCountsEveryPieceOfItsNameAndShape) {
    const Ptr<Item3dImpl> item = plainItem("Tool box", 500, 400, 300, 45, 18.0);
    item->fragility_value[2] = 2;
    const Ptr<Item3dImpl> copy = deepCopy(item);
    copy->setQuantity(7);
    const Ptr<Item3dImpl> regrouped = deepCopy(item);
    regrouped->setGroupLow(3);
    regrouped->order_value = 2;
    const Ptr<Item3dImpl> renamed = deepCopy(item);
    renamed->name_value = "Tool case";
    const Ptr<Item3dImpl> taller = deepCopy(item);
    taller->size_value[2] = 350;
    struct Case {
        const char* what;
        Ptr<Item3dImpl> other;
        uint32_t count, fragility;
    };
    // Counting gives the same answer from either side: 1 for the same kind, 0 for another. The
    // limit of 2 is returned for the same kind and 0 otherwise.
    for (const Case& c :
         {Case{"itself", item, 1, 2}, Case{"a copy", copy, 1, 2}, Case{"regrouped", regrouped, 1, 2},
          Case{"renamed", renamed, 0, 0}, Case{"taller", taller, 0, 0}}) {
        EXPECT_EQ(item->countAlong(Ptr<IItem>(c.other), 2), c.count) << c.what;
        EXPECT_EQ(c.other->countAlong(Ptr<IItem>(item), 2), c.count) << c.what;
        EXPECT_EQ(item->fragilityOf(Ptr<IItem>(c.other), 2, nullptr), c.fragility) << c.what;
    }
}

TEST(PlainItemTest, StoredChain) {
    Ptr<Item3dImpl> item(new Item3dImpl);
    const std::vector<std::string> chain = chainText(*item);
    // Position matters here: the item's quantity and colour come first, followed by the 14 fields
    // from kind_value to only4bottom_value.
    ASSERT_EQ(chain.size(), 16u);
    EXPECT_EQ(chain[0], "quantity_value:ULong");
    EXPECT_EQ(chain[1], "color_value:ULong");
    EXPECT_EQ(chain[2], "kind_value:UShort");
    EXPECT_EQ(chain[15], "only4bottom_value:ULong");
}

Ptr<Item3dImpl> free3d(uint32_t l, uint32_t w, uint32_t h) {
    return plainItem("x", l, w, h);
}

TEST(ItemEquivalenceTest, ThreeDimensionalUnderTurning) {
    Ptr<Item3dImpl> item = free3d(400, 300, 200);
    EXPECT_TRUE(item->isEquivalent(Ptr<IItem>(free3d(200, 400, 300)), none));
    EXPECT_TRUE(item->isEquivalent(Ptr<IItem>(free3d(300, 200, 400)), none));
    EXPECT_FALSE(item->isEquivalent(Ptr<IItem>(free3d(400, 300, 250)), none));
    EXPECT_FALSE(item->isEquivalent(nullptr, none));
    EXPECT_FALSE(item->isEquivalent(Ptr<IItem>(new TestFlat(400, 300)), none));
    // Loads across the 400 side of the other only.
    Ptr<Item3dImpl> loaded = free3d(200, 400, 300);
    // Loads come in pairs for each axis, so entries 2 and 3 belong to axis 1, which is the 400
    // side here. item has its 400 side on axis 0 and matches once its entries 0 and 1 hold the
    // same loads.
    loaded->press_value[2] = 10.0;
    loaded->press_value[3] = 10.0;
    EXPECT_FALSE(item->isEquivalent(Ptr<IItem>(loaded), none));
    // With the loads turned along, they are equivalent again; switched off, loads do not count.
    item->press_value[0] = 10.0;
    item->press_value[1] = 10.0;
    EXPECT_TRUE(item->isEquivalent(Ptr<IItem>(loaded), none));
    EXPECT_TRUE(free3d(400, 300, 200)->isEquivalent(Ptr<IItem>(loaded), algWithOff({swItemPress})));
}

TEST(ItemEquivalenceTest, TwoDimensional) {
    Ptr<TestFlat> flat(new TestFlat(300, 500));
    EXPECT_TRUE(flat->isEquivalent(Ptr<IItem>(new TestFlat(500, 300)), none));
    EXPECT_TRUE(flat->isEquivalent(Ptr<IItem>(new TestFlat(300, 500)), none));
    EXPECT_FALSE(flat->isEquivalent(Ptr<IItem>(new TestFlat(300, 400)), none));
    EXPECT_FALSE(flat->isEquivalent(Ptr<IItem>(free3d(300, 500, 1)), none));
}

TEST(OrientationTest, RestrictionsAndBottoms) {
    struct Case {
        uint16_t r0, r1, r2;
        bool allowed;
    };
    for (const Case& c : {Case{2, 2, 3, false}, Case{3, 3, 3, true}, Case{3, 4, 3, false},
                          Case{0, 1, 2, true}, Case{0, 0, 3, false}, Case{3, 3, 2, true}}) {
        Ptr<Item3dImpl> item = free3d(600, 400, 200);
        item->dir_restrict_value[0] = c.r0;
        item->dir_restrict_value[1] = c.r1;
        item->dir_restrict_value[2] = c.r2;
        EXPECT_EQ(item->hasAllowedCrank(none), c.allowed) << c.r0 << c.r1 << c.r2;
    }
    Ptr<Item3dImpl> item = free3d(600, 400, 200);
    for (uint16_t c = 0; c < 24; ++c)
        EXPECT_TRUE(item->isCrankAllowed(c, none));
    // A 2 on axis 1 claims the vertical for that axis, so axis 0 can no longer stand upright. In
    // the table above, 2, 2, 3 claims it for two axes at once, which no orientation can meet.
    item->dir_restrict_value[1] = 2;
    EXPECT_FALSE(item->axisCanBeVertical(0, none));
    EXPECT_TRUE(item->axisCanBeVertical(1, none));
    // Restrictions switched off leave every axis free.
    EXPECT_TRUE(item->axisCanBeVertical(0, algWithOff({swDirRestrict})));

    // Standing only on face 4: the codes that keep item axis 2 vertical.
    Ptr<Item3dImpl> upright = free3d(600, 400, 200);
    upright->bottom_value = 1u << 4;
    // c / 4 sorts the 24 codes into blocks of four. Blocks 0 and 3 pass, that is codes 0 to 3 and
    // 12 to 15. With no bottom face set, as tested after the loop, no code is left.
    for (uint16_t c = 0; c < 24; ++c)
        EXPECT_EQ(upright->isCrankAllowed(c, none), (c / 4) == 0 || (c / 4) == 3) << c;
    upright->bottom_value = 0;
    EXPECT_FALSE(upright->hasAllowedCrank(none));
}

TEST(ItemTypeColourTest, DefaultColours) {
    EXPECT_EQ(defaultItemColor(0), 0xBF0000u);
    EXPECT_EQ(defaultItemColor(1), 0x00BF00u);
    // Number 30 is pure red like number 0, but darker by 30: 0xBF is 191 and 0xA1 is 161.
    EXPECT_EQ(defaultItemColor(30), 0xA10000u);
    EXPECT_EQ(defaultItemColor(12), 0xBF5F2Fu);
    for (int n : {150, 151, 400}) {
        const uint32_t c = defaultItemColor(n);
        // The shift has no mask, so a bit set above the 24 colour bits would fail here too. For
        // high numbers the test fixes no exact colour, just that each channel stays below 64.
        EXPECT_LT(c >> 16, 64u);
        EXPECT_LT((c >> 8) & 0xFF, 64u);
        EXPECT_LT(c & 0xFF, 64u);
    }
}

} // namespace

/*
 * Exercises the questions and bulk changes an item list offers: its price, groups that mix orders,
 * finding and taking out items, counting what was used since a snapshot, and the order for
 * building rows. Items are built small, and only the fields a test depends on are set. Lists share
 * their items with the test, so changes a list makes to quantities are read back from the items
 * themselves. Several lists hold null entries, which the calls have to tolerate.
 */
#include "engine/model/items/TareItem.h"
#include "support/FakePackAlg.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

#include <set>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// By default an item belongs to no group and has no order, so a test names only what it needs.
Ptr<Item3dImpl> item(uint32_t quantity, uint32_t group = 0, uint32_t order = noOrder) {
    Ptr<Item3dImpl> i = plainItem("i", 100, 100, 100, quantity);
    i->group_value = group;
    i->order_value = order;
    return i;
}

TEST(ItemListChecksTest, TotalPrice) {
    Ptr<Item3dImpl> a = item(3), b = item(2);
    a->price_value = 10.0;
    b->price_value = 0.5;
    Ptr<ItemList> list(new ItemList);
    EXPECT_EQ(list->totalPrice(none), 0.0);
    list->push_back(a);
    list->push_back(b);
    // The block adds nothing to the price: 3 * 10.0 + 2 * 0.5 is already the expected 31.
    list->push_back(Ptr<IItem>(new TestBlock({{a, 4}}, 5)));
    EXPECT_DOUBLE_EQ(list->totalPrice(none), 31.0);
    EXPECT_DOUBLE_EQ(list->totalPrice(algWithOff({})), 31.0);
    // With prices switched off the total is 0 whatever the items carry.
    EXPECT_EQ(list->totalPrice(algWithOff({swPrice})), 0.0);
}

TEST(ItemListChecksTest, MixedOrdersInAPlainGroup) {
    struct Case {
        std::vector<std::pair<uint32_t, uint32_t>> groupAndOrder;
        std::set<uint16_t> mixed;
    };
    // Only groups of kind 0 with a number other than 0 can be reported, and the result holds bare
    // group numbers, so 0x10005 appears as 5. A missing order counts as different from any real
    // one. Members need not be neighbours: in the longest case group 5 has orders 1 and 2, while
    // group 6 has 2 and none, so both are reported.
    const Case cases[] = {
        {{{0x10005, 1}, {0x10005, 2}}, {5}},
        {{{0x10005, 1}, {0x10005, noOrder}}, {5}},
        {{{0x11005, 1}, {0x11005, 2}}, {}},
        {{{0x12005, 1}, {0x12005, 2}}, {}},
        {{{0, 1}, {0, 2}}, {}},
        {{{0x10005, 1}, {0x10006, 2}, {0x10006, 3}}, {6}},
        {{{0x10005, 1}, {0x10006, 2}, {0x10005, 1}}, {}},
        {{{0x10005, 1}, {0x10006, 2}, {0x10005, 2}, {0x10006, noOrder}, {0x10006, 2}}, {5, 6}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        Ptr<ItemList> list(new ItemList);
        for (auto [g, o] : c.groupAndOrder)
            list->push_back(item(1, g, o));
        EXPECT_EQ(list->mixedOrderGroups(none), c.mixed);
        EXPECT_EQ(list->hasMixedOrdersInGroup(none), !c.mixed.empty());
        // Mixing needs both groups and orders, so switching off either one ends the report.
        EXPECT_FALSE(list->hasMixedOrdersInGroup(algWithOff({swGroup})));
        EXPECT_FALSE(list->hasMixedOrdersInGroup(algWithOff({swOrder})));
    }
}

TEST(ItemListChecksTest, FindSameTypeAndExtractKind) {
    Ptr<Item3dImpl> box1 = plainItem("b1", 600, 400, 200), box2 = plainItem("b2", 600, 400, 200);
    Ptr<Item3dImpl> tare1 = plainItem("t1", 1000, 1000, 1000), tare2 = plainItem("t2", 1000, 1000, 1000);
    tare1->setKind(kindTare);
    tare2->setKind(kindTare);
    // The wrapped tare does not count as kindTare when items are taken out, so it stays in the
    // list below.
    Ptr<IItem> filled(new TareItem(tare1));
    Ptr<ItemList> list(new ItemList);
    for (Ptr<IItem> i : {Ptr<IItem>(box1), Ptr<IItem>(tare1), Ptr<IItem>(nullptr), Ptr<IItem>(box2),
                         Ptr<IItem>(tare2), filled})
        list->push_back(i);
    Ptr<ItemType> wanted(new ItemType("x", 600, 400, 200, 3.0));
    // The name plays no part in the match: "x" finds "b1". Of two matching items the first in the
    // list is returned.
    EXPECT_EQ(list->findSameType(wanted).get(), static_cast<IItem*>(box1.get()));
    EXPECT_FALSE(list->findSameType(Ptr<ItemType>(new ItemType("y", 1, 2, 3, 0.0))));
    EXPECT_FALSE(Ptr<ItemList>(new ItemList)->findSameType(wanted));

    // Matching items move out of the list into the new one, and both keep their relative order.
    // Null entries stay where they were.
    Ptr<ItemList> tares = list->extractKind(kindTare);
    EXPECT_EQ(entries(*tares), (std::vector<const IItem*>{tare1.get(), tare2.get()}));
    EXPECT_EQ(entries(*list), (std::vector<const IItem*>{box1.get(), nullptr, box2.get(), filled.get()}));
    // When nothing matches, the result is an empty list rather than null, and the source is left
    // as it was.
    EXPECT_TRUE(list->extractKind(kindBulk)->empty());
    EXPECT_EQ(list->size(), 4u);

    // Two kinds at once, each in its order.
    Ptr<Item3dImpl> bulk1 = plainItem("k1", 100, 100, 100), bulk2 = plainItem("k2", 100, 100, 100);
    bulk1->setKind(kindBulk);
    bulk2->setKind(kindBulk);
    Ptr<ItemList> mixed(new ItemList);
    for (Ptr<IItem> i : {Ptr<IItem>(bulk1), Ptr<IItem>(tare1), Ptr<IItem>(box1), Ptr<IItem>(nullptr),
                         Ptr<IItem>(tare2), Ptr<IItem>(bulk2)})
        mixed->push_back(i);
    // The pair follows the order of the arguments, not that of the list, where a bulk item comes
    // first.
    const auto [tareKind, bulkKind] = mixed->extractKinds(kindTare, kindBulk);
    EXPECT_EQ(entries(*tareKind), (std::vector<const IItem*>{tare1.get(), tare2.get()}));
    EXPECT_EQ(entries(*bulkKind), (std::vector<const IItem*>{bulk1.get(), bulk2.get()}));
    EXPECT_EQ(entries(*mixed), (std::vector<const IItem*>{box1.get(), nullptr}));
}

TEST(ItemListChecksTest, TakenSince) {
    Ptr<Item3dImpl> a = item(10), b = item(5), c = item(3), d = item(7), e = item(2);
    // Each quantity becomes the snapshot's count less what is left: a gives 10 - 4 = 6. An item
    // that has left the list, like c, is appended with its full count. An item missing from the
    // snapshot, like d, becomes 0. So does e, whose 2 pieces exceed the snapshot's 1, instead of
    // wrapping below zero. The null pair is skipped, while the null entry keeps its place.
    ItemQList snapshot{{a, 10}, {b, 5}, {c, 3}, {e, 1}, {nullptr, 4}};
    a->setQuantity(4);
    Ptr<ItemList> list(new ItemList);
    for (auto& i : {a, b, d, e})
        list->push_back(i);
    list->push_back(nullptr);
    list->takenSince(snapshot);
    EXPECT_EQ(entries(*list),
              (std::vector<const IItem*>{a.get(), b.get(), d.get(), e.get(), nullptr, c.get()}));
    EXPECT_EQ(a->quantity(), 6u);
    EXPECT_EQ(b->quantity(), 0u);
    EXPECT_EQ(c->quantity(), 3u);
    EXPECT_EQ(d->quantity(), 0u);
    EXPECT_EQ(e->quantity(), 0u);
}

TEST(ItemListChecksTest, TakenSinceTakesTheFirstPairOfAnItem) {
    Ptr<Item3dImpl> a = item(8), c = item(0);
    // For a the first pair gives 8 - 3 = 5, where the later one would give 17.
    ItemQList snapshot{{a, 8}, {c, 6}, {a, 20}, {c, 9}};
    a->setQuantity(3);
    Ptr<ItemList> list(new ItemList);
    list->push_back(a);
    list->takenSince(snapshot);
    // The used-up item comes back once, with the count of its first pair.
    EXPECT_EQ(entries(*list), (std::vector<const IItem*>{a.get(), c.get()}));
    EXPECT_EQ(a->quantity(), 5u);
    EXPECT_EQ(c->quantity(), 6u);
}

TEST(ItemListChecksTest, TakenSinceOfTheSnapshotsOwnEntries) {
    // The list holds the snapshot's items in its order: each is paired with its own count.
    Ptr<Item3dImpl> a = item(4), b = item(5), c = item(0);
    ItemQList snapshot{{a, 10}, {nullptr, 7}, {b, 5}, {c, 2}};
    Ptr<ItemList> list(new ItemList);
    for (const Ptr<IItem>& i : {Ptr<IItem>(a), Ptr<IItem>(nullptr), Ptr<IItem>(b), Ptr<IItem>(c)})
        list->push_back(i);
    list->takenSince(snapshot);
    EXPECT_EQ(entries(*list), (std::vector<const IItem*>{a.get(), nullptr, b.get(), c.get()}));
    EXPECT_EQ(a->quantity(), 6u);
    EXPECT_EQ(b->quantity(), 0u);
    EXPECT_EQ(c->quantity(), 2u);

    // An item held twice takes the count of its first pair at each of its entries, in turn.
    Ptr<Item3dImpl> twice = item(3);
    // The first entry sets the quantity to 8 - 3 = 5. The second starts from that 5 and sets 8 - 5
    // = 3, so the final value depends on how often the item is listed.
    ItemQList doubled{{twice, 8}, {twice, 20}};
    Ptr<ItemList> both(new ItemList);
    both->push_back(twice);
    both->push_back(twice);
    both->takenSince(doubled);
    EXPECT_EQ(entries(*both), (std::vector<const IItem*>{twice.get(), twice.get()}));
    EXPECT_EQ(twice->quantity(), 3u);
}

TEST(ItemListChecksTest, RowOrder) {
    auto make = [](const char* name, uint32_t q, uint32_t h, double mass) {
        return plainItem(name, 100, 100, h, q, mass);
    };
    // The smaller quantity goes with the greater height, the greater mass and the later name,
    // which shows that quantity decides before all of them.
    Ptr<Item3dImpl> few = make("z", 2, 900, 99), many = make("a", 5, 100, 1);
    EXPECT_TRUE(rowOrderLess(many, few));
    EXPECT_FALSE(rowOrderLess(few, many));
    Ptr<Item3dImpl> tall = make("a", 5, 200, 1), heavy = make("a", 5, 100, 2);
    // At equal quantity, the item that is taller or heavier but otherwise the same comes first.
    EXPECT_TRUE(rowOrderLess(tall, many));
    EXPECT_TRUE(rowOrderLess(heavy, many));
    Ptr<Item3dImpl> named_b = make("B", 5, 100, 1), named_a = make("A", 5, 100, 1),
                    named_ab = make("AB", 5, 100, 1);
    // Names run backwards: B comes before A, and a longer name comes before its own beginning.
    EXPECT_TRUE(rowOrderLess(named_b, named_a));
    EXPECT_TRUE(rowOrderLess(named_ab, named_a));
    EXPECT_TRUE(rowOrderLess(many, nullptr));
    EXPECT_FALSE(rowOrderLess(nullptr, many));

    Ptr<Item3dImpl> twin1 = make("t", 1, 100, 1), twin2 = make("t", 1, 100, 1);
    Ptr<ItemList> list(new ItemList);
    for (Ptr<IItem> i : {Ptr<IItem>(twin1), Ptr<IItem>(nullptr), Ptr<IItem>(few), Ptr<IItem>(twin2),
                         Ptr<IItem>(many), Ptr<IItem>(tall)})
        list->push_back(i);
    // The twins compare as equal, so only a stable sort keeps twin1 ahead of twin2. Null goes to
    // the end.
    list->sortForRows();
    EXPECT_EQ(entries(*list), (std::vector<const IItem*>{tall.get(), many.get(), few.get(), twin1.get(),
                                                         twin2.get(), nullptr}));
}

} // namespace

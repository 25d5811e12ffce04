/*
 * Tests how a list is saved and restored, how another list's orders are moved behind its own when
 * appended, and how items are divided by order. Snapshots hold the items themselves with their
 * counts, so restoring changes the same objects. Appending works on clones and leaves the source
 * list's orders as they were, while splitting only spreads the existing items over new lists.
 */
#include "engine/model/items/TareItem.h"
#include "engine/model/items/TypedItem.h"
#include "support/FakePackAlg.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

Ptr<Item3dImpl> ordered(uint32_t order, uint32_t quantity = 1) {
    Ptr<Item3dImpl> item = plainItem("o", 100, 100, 100, quantity);
    item->order_value = order;
    return item;
}

TEST(SnapshotTest, TakeAndRestore) {
    Ptr<Item3dImpl> a = ordered(1, 3), b = ordered(1, 5), c = ordered(1, 2);
    Ptr<ItemList> list(new ItemList);
    list->push_back(a);
    list->push_back(a);
    list->push_back(nullptr);
    list->push_back(b);
    const ItemQList snapshot = itemQListOf(*list);
    // The null entry is left out, but the item listed twice keeps both of its places.
    ASSERT_EQ(snapshot.size(), 3u);
    EXPECT_EQ(snapshot.front().second, 3u);
    a->setQuantity(0);
    b->setQuantity(1);
    list->pop_back();
    list->push_back(c);
    // Restoring replaces the whole content: c goes, b returns, and the quantities are set back to
    // 3 and 5. An empty snapshot therefore empties the list.
    copyItemsFrom(*list, snapshot);
    EXPECT_EQ(entries(*list), (std::vector<const IItem*>{a.get(), a.get(), b.get()}));
    EXPECT_EQ(a->quantity(), 3u);
    EXPECT_EQ(b->quantity(), 5u);
    copyItemsFrom(*list, ItemQList{});
    EXPECT_TRUE(list->empty());
}

TEST(AppendShiftedTest, OrdersMovePastTheLargestOrder) {
    Ptr<ItemList> mine(new ItemList), other(new ItemList);
    mine->push_back(ordered(2));
    mine->push_back(ordered(5));
    mine->push_back(ordered(noOrder));
    for (uint32_t o : {0u, 1u, noOrder})
        other->push_back(ordered(o));
    CloneMap map;
    mine->appendWithShiftedOrders(other, &map);
    ASSERT_EQ(mine->size(), 6u);
    std::vector<uint32_t> orders;
    for (const auto& item : *mine)
        orders.push_back(item->order(none));
    // The shift is the largest real order plus one, 5 + 1 = 6, so 0 and 1 become 6 and 7. Items
    // without an order neither count towards the largest nor move.
    EXPECT_EQ(orders, (std::vector<uint32_t>{2, 5, noOrder, 6, 7, noOrder}));
    EXPECT_EQ(other->front()->order(none), 0u);

    Ptr<ItemList> fresh(new ItemList);
    fresh->appendWithShiftedOrders(other, nullptr);
    // An empty list still shifts by 1, so order 0 becomes 1. The map may be null.
    EXPECT_EQ(fresh->front()->order(none), 1u);
}

TEST(AppendShiftedTest, ASharedTypeIsShiftedOnce) {
    Ptr<ItemType> type(new ItemType("t", 1, 1, 1, 0.0));
    type->order_value = 1;
    Ptr<ItemList> mine(new ItemList), other(new ItemList);
    mine->push_back(ordered(4));
    for (int i = 0; i < 3; ++i)
        other->push_back(Ptr<IItem>(new Item3dElem(type, "e")));
    other->push_back(Ptr<IItem>(new Item3dUniv(type)));
    CloneMap map;
    mine->appendWithShiftedOrders(other, &map);
    ASSERT_EQ(mine->size(), 5u);
    // The shift is 4 + 1 = 5, so the type's order 1 becomes 6. Shifting once for every item that
    // uses the copied type would have driven it to 21.
    for (const auto& item : *mine)
        EXPECT_EQ(item->order(none), item == mine->front() ? 4u : 6u);
    EXPECT_EQ(type->order_value, 1u);
}

TEST(SplitByOrderTest, OneListPerOrder) {
    Ptr<Item3dImpl> a = ordered(1), b = ordered(noOrder), c = ordered(2), d = ordered(1);
    Ptr<ItemList> list(new ItemList);
    for (auto& i : {a, b, c, d})
        list->push_back(i);
    ItemListOrderMap split = splitByOrder(list->begin(), list->end(), none);
    ASSERT_EQ(split.size(), 2u);
    // An item without an order joins the list of every order, after the items that have that
    // order.
    EXPECT_EQ(entries(*split[1]), (std::vector<const IItem*>{a.get(), d.get(), b.get()}));
    EXPECT_EQ(entries(*split[2]), (std::vector<const IItem*>{c.get(), b.get()}));
    EXPECT_EQ(list->orderCount(none), 2u);
    EXPECT_EQ(list->orderCount(algWithOff({swOrder})), 1u);

    Ptr<ItemList> empty(new ItemList);
    ItemListOrderMap none1 = splitByOrder(empty->begin(), empty->end(), none);
    // Even without items there is one list, filed under noOrder, and the count of orders is 1 to
    // match.
    ASSERT_EQ(none1.size(), 1u);
    EXPECT_TRUE(none1[noOrder]->empty());
    EXPECT_EQ(empty->orderCount(none), 1u);

    // Tares have no order.
    Ptr<Item3dImpl> tare = ordered(7);
    tare->setKind(kindTare);
    Ptr<ItemList> tares(new ItemList);
    tares->push_back(tare);
    tares->push_back(b);
    ItemListOrderMap unordered = splitByOrder(tares->begin(), tares->end(), none);
    // The tare's 7 is ignored, so no real order remains and both items share the single noOrder
    // list.
    ASSERT_EQ(unordered.size(), 1u);
    EXPECT_EQ(unordered.begin()->first, noOrder);
    EXPECT_EQ(unordered.begin()->second->size(), 2u);
}

} // namespace

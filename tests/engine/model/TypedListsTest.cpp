/*
 * Checks typifyItemList, which turns plain items into elements that share type objects, and
 * makeItemList, which turns elements back into plain items. The type list travels by reference: it
 * starts as a null handle, the first call creates it, and a later call reuses the types already
 * there. Size and mass belong to the shared type, while name, colour and starting quantity stay
 * with the element.
 */
#include "engine/model/items/TypedLists.h"
#include "engine/model/items/TypedItem.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

TEST(TypedListsTest, TypifySharesEqualTypes) {
    Ptr<Item3dImpl> a = plainItem("first", 600, 400, 200, 3, 5.0),
                    b = plainItem("second", 600, 400, 200, 0, 9.0);
    a->setColor(0x111111);
    b->setColor(0x222222);
    Ptr<Item3dImpl> c = plainItem("third", 300, 300, 300, 2);
    Ptr<ItemList> source(new ItemList);
    for (auto& i : {a, b, c})
        source->push_back(i);
    Ptr<ItemTypeList> types;
    Ptr<ItemList> typed = typifyItemList(*source, types);
    ASSERT_TRUE(types);
    EXPECT_EQ(types->size(), 2u);
    ASSERT_EQ(typed->size(), 3u);
    auto* ea = dynamic_cast<Item3dElem*>(typed->itemAt(0).get());
    auto* eb = dynamic_cast<Item3dElem*>(typed->itemAt(1).get());
    ASSERT_TRUE(ea && eb);
    EXPECT_EQ(ea->type(), eb->type());
    EXPECT_EQ(ea->name(), "first");
    EXPECT_EQ(eb->name(), "second");
    EXPECT_EQ(eb->color(), 0x222222u);
    EXPECT_EQ(eb->initial_quantity, 0u);
    EXPECT_EQ(ea->initial_quantity, 3u);
    // b was built with mass 9.0, yet a differing mass does not keep it from matching: it joins the
    // type made from a, the first item met, and so reports 5.0.
    EXPECT_EQ(eb->mass(), 5.0);
    EXPECT_EQ(ea->type()->name(), "first");
    // The source is unchanged.
    EXPECT_EQ(source->front(), a);

    // Typifying again reuses the types and the elements themselves.
    source->push_back(typed->front());
    source->push_back(typed->front());
    // The source now holds a, b, c and the same element twice, so indexes 3 and 4 must hand back
    // that very object.
    Ptr<ItemList> again = typifyItemList(*source, types);
    EXPECT_EQ(types->size(), 2u);
    EXPECT_EQ(again->itemAt(3), typed->front());
    EXPECT_EQ(again->itemAt(4), typed->front());
}

TEST(TypedListsTest, EmptySourceStillCreatesTheTypeList) {
    Ptr<ItemTypeList> types;
    Ptr<ItemList> empty(new ItemList);
    EXPECT_TRUE(typifyItemList(*empty, types)->empty());
    EXPECT_TRUE(types);
    EXPECT_TRUE(makeItemList(*empty)->empty());
}

TEST(TypedListsTest, RoundTripToPlainItems) {
    Ptr<Item3dImpl> a = plainItem("first", 600, 400, 200, 3, 5.0);
    a->order_value = 4;
    a->press_value[4] = 30.0;
    a->setColor(0x123456);
    Ptr<ItemList> source(new ItemList);
    source->push_back(a);
    Ptr<ItemTypeList> types;
    Ptr<ItemList> plain = makeItemList(*typifyItemList(*source, types));
    ASSERT_EQ(plain->size(), 1u);
    auto* p = dynamic_cast<Item3dImpl*>(plain->front().get());
    ASSERT_TRUE(p);
    // The plain item is a new object, so the match with a is judged by type and by values, not by
    // address.
    EXPECT_NE(p, a.get());
    EXPECT_TRUE(a->isSameType(plain->front()));
    EXPECT_EQ(p->name(), "first");
    EXPECT_EQ(p->mass(), 5.0);
    EXPECT_EQ(p->quantity(), 3u);
    EXPECT_EQ(p->color(), 0x123456u);

    // An element without a name gives a plain item without a name.
    Ptr<Item3dElem> unnamed(new Item3dElem(types->front(), "", 2));
    Ptr<ItemList> elements(new ItemList);
    elements->push_back(unnamed);
    EXPECT_EQ(makeItemList(*elements)->front()->name(), "");
}

} // namespace

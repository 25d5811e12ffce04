/*
 * Checks items that take their sizes, kind, order and other properties from a separate type
 * object, which several items can share. Item3dUniv stores a quantity beside the type reference;
 * Item3dElem adds a name, a colour, a mass and a starting quantity; TypedItem is the base of both.
 * Because the type is shared, a change made through one item shows in the others, and copies must
 * go through one CloneMap to keep on sharing.
 */
#include "engine/model/items/TypedItem.h"
#include "support/ChainText.h"
#include "support/FakePackAlg.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

Ptr<ItemType> crateType() {
    Ptr<ItemType> t(new ItemType("crate", 600, 400, 200, 8.0));
    t->order_value = 3;
    t->group_value = 0x20005;
    return t;
}

TEST(UniversalItemTest, ForwardsToItsTypeAndKeepsOnlyAQuantity) {
    Ptr<ItemType> type = crateType();
    Ptr<Item3dUniv> a(new Item3dUniv(type)), b(new Item3dUniv(type));
    a->setColor(0x00FF00);
    EXPECT_EQ(a->color(), colorWhite);
    EXPECT_EQ(a->name(), "crate");
    EXPECT_EQ(a->size(1), 400u);
    EXPECT_EQ(a->minSide(), 200u);
    EXPECT_EQ(a->group(none), 0x20005u);
    EXPECT_FALSE(a->setKind(kindBulk));
    EXPECT_EQ(a->kind(), kindBox);
    a->addOrder(4);
    // addOrder works on the shared type, so 3 + 4 = 7 is seen through b as well.
    EXPECT_EQ(b->order(none), 7u);
    a->setQuantity(3);
    a->takeQuantity(2);
    EXPECT_EQ(a->quantity(), 1u);
    // Taking 5 from 1 stops at 0; a plain unsigned difference would wrap to a huge number.
    a->takeQuantity(5);
    EXPECT_EQ(a->quantity(), 0u);
    ItemQMap map;
    a->addToItemQMap(map, 4);
    a->addToItemQMap(map, 1);
    EXPECT_EQ(map[a], 5u);
    EXPECT_EQ(chainText(*a), (std::vector<std::string>{"quantity_value:ULong", "type_value:RootRef"}));
}

TEST(UniversalItemTest, CopiesShareOneTypeCopyPerMap) {
    Ptr<ItemType> type = crateType();
    Ptr<Item3dUniv> a(new Item3dUniv(type)), b(new Item3dUniv(type));
    a->setQuantity(9);
    // The map remembers the type's copy made for a, and b's clone finds it there. Without a map,
    // as for fa and fb below, each clone gets a type of its own.
    CloneMap map;
    Ptr<Item3dUniv> ca(cloneAs<Item3dUniv>(a.get(), &map)), cb(cloneAs<Item3dUniv>(b.get(), &map));
    EXPECT_EQ(ca->quantity(), 9u);
    EXPECT_NE(ca->type(), a->type());
    EXPECT_EQ(ca->type(), cb->type());
    Ptr<Item3dUniv> fa(cloneAs<Item3dUniv>(a.get())), fb(cloneAs<Item3dUniv>(b.get()));
    EXPECT_NE(fa->type(), fb->type());
    // A target of another class is left alone.
    Ptr<Item3dImpl> other = plainItem("p", 1, 1, 1, 6);
    // The result is a new item and not the target, so it needs an owner of its own.
    Ptr<Root> copy(a->clone(nullptr, other.get()));
    EXPECT_TRUE(dynamic_cast<Item3dUniv*>(copy.get()));
    EXPECT_EQ(other->quantity(), 6u);
    // The base copies only into a typed item.
    EXPECT_EQ(a->TypedItem::clone(nullptr, other.get()), nullptr);
}

TEST(ItemElementTest, OwnNameMassColourAndQuantities) {
    Ptr<ItemType> type = crateType();
    Ptr<Item3dElem> e(new Item3dElem(type, "", 10));
    EXPECT_EQ(e->name(), "");
    EXPECT_EQ(e->color(), colorWhite);
    EXPECT_EQ(e->mass(), 8.0);
    // An own mass other than 0 goes before the type's. With 0 the type is asked at the call, so
    // its later change to 9.0 shows at once.
    e->mass_value = 12.5;
    EXPECT_EQ(e->mass(), 12.5);
    e->mass_value = 0.0;
    type->mass_value = 9.0;
    EXPECT_EQ(e->mass(), 9.0);
    // The quantity falls to 10 - 4 = 6, and taking 7 from that stops at 0. initial_quantity keeps
    // the 10 throughout, as neither takeQuantity nor setQuantity touches it.
    e->takeQuantity(4);
    EXPECT_EQ(e->quantity(), 6u);
    EXPECT_EQ(e->initial_quantity, 10u);
    e->takeQuantity(7);
    EXPECT_EQ(e->quantity(), 0u);
    e->setQuantity(3);
    EXPECT_EQ(e->initial_quantity, 10u);
    e->setColor(0x112233);
    EXPECT_EQ(e->color(), 0x112233u);
    Ptr<Item3dElem> bare(new Item3dElem);
    EXPECT_EQ(bare->mass(), 0.0);
    EXPECT_EQ(chainText(*e), (std::vector<std::string>{"name_value:String", "mass_value:Real",
                                                       "color_value:ULong", "quantity_value:ULong",
                                                       "initial_quantity:ULong", "type_value:RootRef"}));
}

TEST(ItemElementTest, CloneFollowsTheCopiedTypesMass) {
    Ptr<ItemType> type = crateType();
    Ptr<Item3dElem> a(new Item3dElem(type, "left", 2, 0xFF)), b(new Item3dElem(type, "right"));
    a->initial_quantity = 5;
    CloneMap map;
    Ptr<Item3dElem> ca(cloneAs<Item3dElem>(a.get(), &map)), cb(cloneAs<Item3dElem>(b.get(), &map));
    EXPECT_EQ(ca->name(), "left");
    EXPECT_EQ(ca->color(), 0xFFu);
    EXPECT_EQ(ca->quantity(), 2u);
    EXPECT_EQ(ca->initial_quantity, 5u);
    // The copy must keep the 0 and not the 8.0 that mass() answers, or it would not follow its own
    // type's change to 3.0.
    EXPECT_EQ(ca->mass_value, 0.0);
    EXPECT_EQ(ca->type(), cb->type());
    ptr_cast<ItemType>(ca->type())->mass_value = 3.0;
    EXPECT_EQ(ca->mass(), 3.0);
    EXPECT_EQ(a->mass(), 8.0);
}

TEST(TypedItemTest, CopiesKeepTheQuality) {
    Ptr<ItemType> type = crateType();
    Ptr<Item3dUniv> u(new Item3dUniv(type));
    Ptr<Item3dElem> e(new Item3dElem(type, "e"));
    for (TypedItem* item : {static_cast<TypedItem*>(u.get()), static_cast<TypedItem*>(e.get())}) {
        item->addQuality(2.0);
        item->addQuality(4.0);
        Ptr<Root> fresh(item->clone(nullptr, nullptr));
        auto* copy = dynamic_cast<TypedItem*>(fresh.get());
        ASSERT_TRUE(copy);
        // The quality is a mean, (2 + 4) / 2 = 3, and the count must be copied with it, or a later
        // addition would be weighted wrongly.
        EXPECT_EQ(copy->quality(), 3.0);
        EXPECT_EQ(copy->qualityCount(), 2u);
    }
    Ptr<Item3dElem> target(new Item3dElem);
    // The target's 9.0 is replaced, not merged: merging would give 15 / 3 = 5 over 3 entries.
    target->addQuality(9.0);
    EXPECT_EQ(e->clone(nullptr, target.get()), target.get());
    EXPECT_EQ(target->quality(), 3.0);
    EXPECT_EQ(target->qualityCount(), 2u);
}

TEST(TypedItemTest, MissingTypeAnswersNeutrallyAndIsReported) {
    Ptr<Item3dElem> e(new Item3dElem(nullptr, "lost", 2));
    Ptr<Item3dUniv> u(new Item3dUniv);
    for (TypedItem* item : {static_cast<TypedItem*>(e.get()), static_cast<TypedItem*>(u.get())}) {
        EXPECT_FALSE(item->initStorage());
        EXPECT_EQ(item->size(0), 0u);
        EXPECT_EQ(item->volume(), 0.0L);
        EXPECT_EQ(item->order(none), noOrder);
        EXPECT_EQ(item->group(none), 0u);
        EXPECT_EQ(item->pressPerArea(4, none), -1.0);
        EXPECT_EQ(item->dirRestrict(0, none), 3);
        EXPECT_TRUE(item->hasAllowedCrank(none));
        // With no type there is nothing to hold an order, so the call must pass without effect.
        item->addOrder(5);
        EXPECT_EQ(item->order(none), noOrder);
    }
    EXPECT_EQ(e->name(), "lost");
    e->setType(crateType());
    EXPECT_TRUE(e->initStorage());
}

TEST(TypedItemTest, TypeReferenceRefusesOtherObjects) {
    Ptr<ItemType> type = crateType();
    Ptr<Item3dUniv> u(new Item3dUniv(type));
    auto ref = u->findStorageData("type_value");
    ASSERT_TRUE(ref);
    // A refused object leaves the old type in place, while a null one is accepted further down and
    // clears it.
    EXPECT_FALSE(ref->setRootRef(Ptr<Root>(new ItemList)));
    EXPECT_EQ(u->type().get(), static_cast<IItemType*>(type.get()));
    Ptr<ItemType> other = crateType();
    EXPECT_TRUE(ref->setRootRef(Ptr<Root>(other)));
    EXPECT_EQ(u->type().get(), static_cast<IItemType*>(other.get()));
    EXPECT_EQ(ref->getRootRef().get(), static_cast<Root*>(other.get()));
    EXPECT_TRUE(ref->setRootRef(nullptr));
    EXPECT_FALSE(u->type());
}

} // namespace

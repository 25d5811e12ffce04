/*
 * Checks a tare filled with items that acts as one item. Its sizes come from the tare, its mass
 * from tare and contents, and its order, group and freezing class from the contents, a list of
 * items with the number packed in one tare. Its own quantity counts equal filled tares; replicate
 * raises it and lowers the stock of the packed items, which the tests hold by shared pointer and
 * read afterwards.
 */
#include "engine/model/items/TareItem.h"
#include "support/ChainText.h"
#include "support/FakePackAlg.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

Ptr<Item3dImpl> tareBox(uint32_t quantity = 4) {
    Ptr<Item3dImpl> tare = plainItem("crate", 1000, 500, 400, quantity, 10.0);
    tare->setKind(kindTare);
    tare->setColor(0x804020);
    return tare;
}

TEST(TareItemTest, NameFromTareAndIndex) {
    Ptr<TareItem> empty(new TareItem);
    empty->index_value = 7;
    // The index is padded to two digits, and a longer one is kept whole.
    EXPECT_EQ(empty->name(), "tare:07");
    empty->index_value = 123;
    EXPECT_EQ(empty->name(), "tare:123");
    Ptr<TareItem> filled(new TareItem(tareBox()));
    EXPECT_EQ(filled->name(), "crate:00");
    EXPECT_EQ(filled->kind(), kindFilledTare);
    EXPECT_FALSE(filled->setKind(kindBox));
}

TEST(TareItemTest, NeutralAnswersWithoutATare) {
    Ptr<TareItem> t(new TareItem);
    EXPECT_EQ(t->size(0), 0u);
    EXPECT_EQ(t->color(), 0xEEEEEEu);
    EXPECT_EQ(t->dirRestrict(1, none), 3);
    EXPECT_TRUE(t->isBottomFace(3, none));
    EXPECT_EQ(t->fillRatio(), 0.0);
    EXPECT_EQ(t->minSide(), 0u);
    EXPECT_EQ(t->mass(), 0.0);
    EXPECT_EQ(t->quantity(), 1u);
}

TEST(TareItemTest, ContentsMakeMassPriceOrderGroupAndFreezing) {
    Ptr<TareItem> t(new TareItem(tareBox()));
    Ptr<Item3dImpl> a = plainItem("a", 100, 100, 100, 10, 2.5), b = plainItem("b", 100, 100, 100, 10, 1.0);
    Ptr<Item3dImpl> c = plainItem("c", 100, 100, 100, 10, 0.0);
    a->order_value = 5;
    c->order_value = 3;
    a->price_value = 2.0;
    a->group_value = 0x10009;
    t->contents = {{a, 4}, {b, 0}, {c, 1}};
    t->setQuantity(3);
    // One filled tare weighs 10 + 4 * 2.5 + 1 * 0 = 20 and costs 4 * 2 = 8. The quantity of 3
    // multiplies neither, and b with a count of 0 adds nothing.
    EXPECT_DOUBLE_EQ(t->mass(), 20.0);
    EXPECT_DOUBLE_EQ(t->price(none), 8.0);
    EXPECT_EQ(t->price(algWithOff({swPrice})), 0.0);
    EXPECT_EQ(t->order(none), 5u);
    EXPECT_EQ(t->group(none), 0x10009u);
    EXPECT_EQ(t->pieceCount(), 5u);
    EXPECT_EQ(t->elementCount(), 3u);
    // Five pieces of 100 x 100 x 100 take 5e6 of the tare's 1000 x 500 x 400 = 2e8, a ratio of
    // 0.025.
    EXPECT_DOUBLE_EQ(t->fillRatio(), 5e6 / 2e8);
    EXPECT_DOUBLE_EQ(t->freeVolume(), 2e8 - 5e6);
    t->contents = {{b, 1}};
    EXPECT_EQ(t->order(none), 0u);

    struct Case {
        std::vector<int32_t> values;
        int32_t common;
    };
    // Items with -1 are passed over, so the first row still agrees on 2. Two different classes, or
    // no contents, give -1.
    for (const Case& cs : {Case{{-1, 2, -1, 2}, 2}, Case{{1, 2}, -1}, Case{{}, -1}}) {
        t->contents.clear();
        for (int32_t v : cs.values) {
            Ptr<Item3dImpl> i = plainItem("f", 1, 1, 1);
            i->freezable_value = v;
            t->contents.emplace_back(i, 1);
        }
        EXPECT_EQ(t->freezable(none), cs.common);
    }
}

TEST(TareItemTest, FreeVolumeIsNeverNegative) {
    Ptr<TareItem> t(new TareItem(tareBox()));
    // The contents take 2e9 against the crate's 2e8, and the negative difference is cut to 0.
    t->contents = {{plainItem("big", 1000, 1000, 1000), 2}};
    EXPECT_EQ(t->freeVolume(), 0.0);
}

TEST(TareItemTest, ReplicateMakesMoreFilledTares) {
    Ptr<Item3dImpl> a = plainItem("a", 1, 1, 1, 10), b = plainItem("b", 1, 1, 1, 3);
    Ptr<TareItem> t(new TareItem(tareBox(4)));
    t->contents = {{a, 3}, {b, 2}};
    // The scarcest stock decides: 10 / 3 allows 3 more and 3 / 2 allows 1, so one tare is added,
    // using 3 of a and 2 of b. The 1 left of b is then too few, and the second call adds none.
    t->replicate();
    EXPECT_EQ(a->quantity(), 7u);
    EXPECT_EQ(b->quantity(), 1u);
    EXPECT_EQ(t->quantity(), 2u);
    t->replicate();
    EXPECT_EQ(t->quantity(), 2u);

    // Unlimited tares: the items alone limit; no tares left: nothing.
    Ptr<Item3dImpl> c = plainItem("c", 1, 1, 1, 9);
    Ptr<TareItem> u(new TareItem(tareBox(countUnlimited)));
    u->contents = {{c, 2}};
    // The stock gives 9 / 2 = 4 more tares, which with the first make 5 and use 8 of c.
    u->replicate();
    EXPECT_EQ(u->quantity(), 5u);
    EXPECT_EQ(c->quantity(), 1u);
    Ptr<TareItem> none0(new TareItem(tareBox(0)));
    none0->contents = {{c, 1}};
    none0->replicate();
    EXPECT_EQ(none0->quantity(), 1u);
    EXPECT_EQ(c->quantity(), 1u);
    Ptr<TareItem> hollow(new TareItem(tareBox(countUnlimited)));
    // Neither stock nor contents limit an empty tare here, so it must be left at 1 or the number
    // would have no bound.
    hollow->replicate();
    EXPECT_EQ(hollow->quantity(), 1u);
}

TEST(TareItemTest, EquivalenceAndCounts) {
    Ptr<Item3dImpl> crate = tareBox();
    Ptr<TareItem> t1(new TareItem(crate)), t2(new TareItem(crate)), t3(new TareItem(tareBox()));
    Ptr<Item3dImpl> a = plainItem("a", 1, 1, 1);
    t1->contents = {{a, 2}};
    // The contents do not count but the tare does: t3 has a like crate made separately and is not
    // equivalent.
    EXPECT_TRUE(t1->isEquivalent(t2, none));
    EXPECT_FALSE(t1->isEquivalent(t3, none));
    EXPECT_TRUE(Ptr<TareItem>(new TareItem)->isEquivalent(Ptr<IItem>(new TareItem), none));
    EXPECT_FALSE(t1->isEquivalent(a, none));

    ItemQMap map;
    t1->addContentsToItemQMap(map, 3);
    EXPECT_EQ(map[crate], 3u);
    EXPECT_EQ(map[a], 6u);
    ItemQMap own;
    t1->addToItemQMap(own, 2);
    EXPECT_EQ(own.size(), 1u);
    EXPECT_EQ(own[t1], 2u);
}

TEST(TareItemTest, DeepCopyKeepsTareAndContentsThroughTheMap) {
    Ptr<Item3dImpl> crate = tareBox(), a = plainItem("a", 1, 1, 1, 6);
    Ptr<TareItem> t(new TareItem(crate));
    t->contents = {{a, 2}, {nullptr, 1}};
    t->setQuantity(3);
    t->index_value = 4;
    t->addQuality(1.5);
    Ptr<ItemList> list(new ItemList);
    list->push_back(a);
    list->push_back(crate);
    list->push_back(t);
    // One map serves the whole copy, so the tare and contents of the third entry point to the
    // copied entries of this list, not to the originals or to further duplicates.
    CloneMap map;
    Ptr<ItemList> copy(cloneAs<ItemList>(list.get(), &map));
    auto c = entries(*copy);
    ASSERT_EQ(c.size(), 3u);
    const auto* ct = dynamic_cast<const TareItem*>(c[2]);
    ASSERT_TRUE(ct);
    EXPECT_EQ(ct->quantity(), 3u);
    EXPECT_EQ(ct->index_value, 4u);
    EXPECT_EQ(ct->quality(), 1.5);
    EXPECT_EQ(ct->qualityCount(), 1u);
    EXPECT_EQ(static_cast<const IItem*>(ct->tare_value.get()), c[1]);
    ASSERT_EQ(ct->contents.size(), 2u);
    EXPECT_EQ(ct->contents.front().first.get(), c[0]);
    EXPECT_EQ(ct->contents.front().second, 2u);
    EXPECT_FALSE(ct->contents.back().first);
    // The contents are not part of the stored chain, though clone copies them.
    EXPECT_EQ(chainText(*t),
              (std::vector<std::string>{"tare_value:RootRef", "quantity_value:ULong", "index_value:ULong"}));
    EXPECT_FALSE(t->findStorageData("tare_value")->setRootRef(Ptr<Root>(new ItemList)));
    EXPECT_EQ(t->tare_value, crate);
}

} // namespace

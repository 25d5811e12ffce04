/*
 * Covers the list of shared item types: finding or adding the type for an item, deep copies
 * through a clone map, sorting by score, dropping empty elements and resizing through the storage
 * node. Most comparisons go by pointer, because what counts is whether two places share one
 * object, not whether they hold equal data.
 */
#include "engine/model/items/ItemTypeList.h"
#include "engine/model/items/TypedItem.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Empty elements come out as nullptr at their place. The pointers are borrowed, so the types must
// stay held elsewhere while the result is used.
std::vector<const ItemType*> types(const ItemTypeList& list) {
    std::vector<const ItemType*> out;
    for (const auto& t : list.container())
        out.push_back(t.get());
    return out;
}

TEST(FindOrAddItemTypeTest, SharesEqualTypesAndKeepsElementTypes) {
    Ptr<ItemTypeList> list(new ItemTypeList);
    EXPECT_FALSE(findOrAddItemType(*list, nullptr));
    Ptr<Item3dImpl> a = plainItem("a", 600, 400, 200, 1, 5.0), b = plainItem("b", 600, 400, 200, 3, 9.0);
    Ptr<ItemType> ta = findOrAddItemType(*list, a);
    Ptr<ItemType> tb = findOrAddItemType(*list, b);
    // The sizes agree while name, quantity and mass differ, so b gets the type made for a, and
    // that type keeps the name a.
    EXPECT_EQ(ta, tb);
    EXPECT_EQ(list->size(), 1u);
    EXPECT_EQ(ta->name(), "a");

    // A cylinder stored without a width, loaded across its length, is the same type as its own copy (which
    // holds the diameter as its width): the type is shared.
    Ptr<Item3dImpl> cyl = plainItem("c", 400, 0, 900);
    cyl->setKind(kindCylinder);
    cyl->press_value[0] = 10.0;
    Ptr<ItemType> t1 = findOrAddItemType(*list, cyl);
    Ptr<ItemType> t2 = findOrAddItemType(*list, cyl);
    EXPECT_EQ(t1, t2);
    EXPECT_EQ(list->size(), 2u);

    // An element brings its own type, appended once.
    Ptr<ItemType> own(new ItemType("own", 1, 2, 3, 0.0));
    Ptr<Item3dElem> e(new Item3dElem(own));
    // The element's own type object goes into the list, not a copy, and the second call finds it
    // there.
    EXPECT_EQ(findOrAddItemType(*list, e), own);
    EXPECT_EQ(findOrAddItemType(*list, e), own);
    EXPECT_EQ(list->size(), 3u);
    EXPECT_EQ(list->back(), own);
    // An element without a type is matched by its answers; no empty entry is added.
    Ptr<Item3dElem> lost(new Item3dElem);
    EXPECT_TRUE(findOrAddItemType(*list, lost));
    // Nothing to remove shows that no null was added for the element without a type.
    EXPECT_EQ(list->removeEmpty(), 0u);
}

TEST(ItemTypeListTest, DeepCopiesShareRepeatedTypes) {
    Ptr<ItemType> a(new ItemType("a", 1, 1, 1, 0.0)), b(new ItemType("b", 2, 2, 2, 0.0));
    Ptr<ItemTypeList> list(new ItemTypeList);
    list->pushBack(a);
    list->pushBack(b);
    list->pushBack(a);
    list->pushBack(nullptr);
    CloneMap map;
    Ptr<ItemTypeList> copy(cloneAs<ItemTypeList>(list.get(), &map));
    auto c = types(*copy);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0], c[2]);
    EXPECT_NE(c[0], a.get());
    EXPECT_EQ(c[1]->name(), "b");
    EXPECT_EQ(c[3], nullptr);
    EXPECT_EQ(map[list.get()], copy.get());

    // An earlier copy in the map is reused; a list target keeps its elements in front.
    Ptr<ItemType> prior(new ItemType("a*", 1, 1, 1, 0.0)), kept(new ItemType("c", 3, 3, 3, 0.0));
    // With a already mapped to prior, prior fills both places of a and no new copy is made. The
    // target then holds its own element plus four: 1 + 4 = 5.
    CloneMap seeded{{a.get(), prior.get()}};
    Ptr<ItemTypeList> target(new ItemTypeList);
    target->pushBack(kept);
    EXPECT_EQ(list->clone(&seeded, target.get()), target.get());
    auto t = types(*target);
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0], kept.get());
    EXPECT_EQ(t[1], prior.get());
    EXPECT_EQ(t[3], prior.get());

    // A target of another class gets nothing.
    Ptr<ItemList> other(new ItemList);
    // A list of another class cannot be filled, so clone makes a new object and returns that;
    // fresh takes hold of it.
    Ptr<Root> fresh(list->clone(nullptr, other.get()));
    EXPECT_TRUE(dynamic_cast<ItemTypeList*>(fresh.get()));
    EXPECT_TRUE(other->empty());
}

TEST(ItemTypeListTest, QualitiesSortsAndEmptyElements) {
    Ptr<ItemTypeList> list(new ItemTypeList);
    std::vector<Ptr<Item3dImpl>> items;
    for (double q : {1.0, 3.0, 2.0, 3.0}) {
        items.push_back(plainItem("q", 1, 1, 1));
        items.back()->addQuality(q);
        list->pushBack(items.back());
    }
    list->sortInPlace(true);
    EXPECT_EQ(types(*list),
              (std::vector<const ItemType*>{items[1].get(), items[3].get(), items[2].get(), items[0].get()}));
    list->sortByQuality(false);
    EXPECT_EQ(types(*list),
              (std::vector<const ItemType*>{items[0].get(), items[2].get(), items[1].get(), items[3].get()}));
    list->pushBack(nullptr);
    list->pushFront(nullptr);
    // The element at begin is itself empty and gets dropped, so the returned iterator is the one
    // to go on with. It stands at the first element left.
    auto from = list->removeEmptyFrom(list->begin());
    EXPECT_EQ((*from).get(), items[0].get());
    EXPECT_EQ(list->size(), 4u);
}

TEST(ItemTypeListTest, StoredListResizesFromTheBack) {
    Ptr<ItemTypeList> list(new ItemTypeList);
    for (int i = 0; i < 5; ++i)
        list->pushBack(Ptr<ItemType>(new ItemType));
    auto node = list->storageData();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->name(), "item_list");
    EXPECT_EQ(node->getULong(), 5u);
    // The node's number is the list's length, so writing 3 cuts the list from 5 elements to 3.
    EXPECT_TRUE(node->setULong(3));
    EXPECT_EQ(list->size(), 3u);
    auto element = node->elements();
    // The slot accepts a reference to an object of another class but leaves the element empty.
    EXPECT_TRUE(element->setRootRef(Ptr<Root>(new ItemList)));
    EXPECT_FALSE(list->front());
    EXPECT_FALSE(node->next());
}

} // namespace

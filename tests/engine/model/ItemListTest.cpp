/*
 * Checks how a list of shared items counts, sums, scores, sorts, groups, clones and clears, and
 * how a block answers from its contents. Tests build items with fixtures, put them in a list
 * through listOf and keep their own pointers, so a change made through the list can be read on the
 * item itself. Many lists hold empty entries, which the operations have to skip or keep in place.
 * Counts pass between lists and items in ItemQMap and ItemQList, multiplied by a factor given in
 * the call.
 */
#include "engine/model/items/TypedItem.h"
#include "engine/model/results/PalletItem.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Null pointers are pushed like items, so a list can hold empty entries at chosen places.
Ptr<ItemList> listOf(std::initializer_list<Ptr<IItem>> items) {
    Ptr<ItemList> list(new ItemList);
    for (const auto& item : items)
        list->push_back(item);
    return list;
}

// In the hex group values used here, the digits before the last four give the pieces per set, the
// fourth from the right the kind, and the rest the group number. So 0x21003 is 2 pieces per set,
// kind 1, group 3.
Ptr<IItem> grouped(uint32_t quantity, uint32_t group, uint32_t l = 100, uint32_t w = 100, uint32_t h = 100) {
    Ptr<Item3dImpl> item = plainItem("g", l, w, h, quantity);
    item->group_value = group;
    return item;
}

// Quality scores taken from a table by item name.
class NameScore : public tIQualificator<double> {
public:
    // The name has to start with a number, or std::stod throws. The list must pass over its empty
    // entries, as the name is read straight through the cast pointer.
    double qualify(const tIQualified<double>* object) const override {
        return std::stod(dynamic_cast<const IItem*>(object)->name());
    }
};

TEST(ItemListTest, RemoveEmptyDropsHolesAndUsedUpItems) {
    Ptr<IItem> a = plainItem("a", 1, 1, 1, 2), b = plainItem("b", 1, 1, 1, 0), c = plainItem("c", 1, 1, 1, 5);
    Ptr<ItemList> list = listOf({nullptr, a, b, nullptr, c});
    EXPECT_EQ(list->removeEmpty(), 3u);
    EXPECT_EQ(entries(*list), (std::vector<const IItem*>{a.get(), c.get()}));
}

TEST(ItemListTest, SumsSkipBlocksTaresAndBulk) {
    Ptr<Item3dImpl> box = plainItem("box", 300, 200, 100, 2, 4.0);
    Ptr<Item3dImpl> tare = plainItem("tare", 1000, 1000, 1000, 1, 50.0);
    tare->setKind(kindTare);
    Ptr<Item3dImpl> bulk = plainItem("bulk", 10, 0, 0, 3, 1.0);
    bulk->setKind(kindBulk);
    Ptr<TestBlock> block(new TestBlock({{box, 2}}, 4));
    block->mass_value = 100.0;
    Ptr<ItemList> list = listOf({box, tare, bulk, block, nullptr});
    EXPECT_EQ(list->availableQuantity(), 6u);
    EXPECT_TRUE(list->anyAvailable());
    EXPECT_FALSE(listOf({block, nullptr})->anyAvailable());
    EXPECT_EQ(list->totalQuantity(), 10u);
    EXPECT_EQ(list->countItems(false), 3u);
    // Mass leaves out the tare's 50 and the block's 100: 8 + 3 = 11. Volume does the same, with
    // 300 * 200 * 100 = 6e6 for one box and 1000 for one bulk piece.
    EXPECT_DOUBLE_EQ(list->totalMass(), 2 * 4.0 + 3 * 1.0);
    EXPECT_DOUBLE_EQ(list->totalVolume(), 2 * 6e6 + 3 * 1000.0);
    // The box decides the smallest side, not the bulk item with its 10 and its zeros. A list with
    // just a block has no side to report and answers 0.
    EXPECT_EQ(list->minItemSide(), 100u);
    EXPECT_EQ(listOf({block})->minItemSide(), 0u);
    box->setQuantity(0);
    EXPECT_EQ(list->countItems(true), 2u);
    EXPECT_EQ(list->itemAt(3).get(), static_cast<IItem*>(block.get()));
    EXPECT_FALSE(list->itemAt(5));
}

TEST(ItemListTest, CountExchangeWithMapsAndLists) {
    Ptr<IItem> a = plainItem("a", 1, 1, 1, 3), b = plainItem("b", 1, 1, 1, 4), c = plainItem("c", 1, 1, 1, 1);
    Ptr<ItemList> list = listOf({a, b, nullptr});
    ItemQMap map{{a, 2}, {c, 9}};
    // The factor multiplies the map's counts: 2 * 2 = 4 pieces are taken from a, which has 3, so
    // it stops at 0 instead of wrapping. b is not in the map and keeps its 4.
    list->takeItemQMap(map, 2);
    EXPECT_EQ(a->quantity(), 0u);
    EXPECT_EQ(b->quantity(), 4u);
    list->addItemQMap(map, 3);
    EXPECT_EQ(a->quantity(), 6u);
    EXPECT_EQ(c->quantity(), 1u);
    ItemQList pairs;
    ItemQList::add(pairs, b, 1);
    list->addItemQList(pairs, -1);
    EXPECT_EQ(b->quantity(), 3u);

    ItemQMap elementary;
    Ptr<TestBlock> block(new TestBlock({{c, 5}}));
    list->push_back(block);
    // a counts 6 * 2 = 12 and the block is left out. The contents calls further down open the
    // block and find its 5 pieces of c.
    list->addElementaryToItemQMap(elementary, 2);
    EXPECT_EQ(elementary.size(), 2u);
    EXPECT_EQ(elementary[a], 12u);
    ItemQMap contents;
    list->addContentsToItemQMap(contents, 1);
    EXPECT_EQ(contents[c], 5u);
    ItemQList contentList;
    list->addContentsToItemQList(contentList, 1);
    EXPECT_EQ(contentList.size(), 3u);
}

TEST(ItemListTest, ApplyItemQMapMakesTheListAgree) {
    Ptr<IItem> a = plainItem("a", 1, 1, 1, 3), b = plainItem("b", 1, 1, 1, 4);
    Ptr<IItem> c = plainItem("c", 1, 1, 1, 1), d = plainItem("d", 1, 1, 1, 1);
    Ptr<ItemList> list = listOf({a, b});
    applyItemQMap(*list, ItemQMap{});
    EXPECT_EQ(a->quantity() + b->quantity(), 0u);
    // An item the list lacks is appended if its count is above 0, so c joins and d does not. b is
    // missing from the map but keeps its place.
    applyItemQMap(*list, ItemQMap{{a, 7}, {c, 2}, {d, 0}});
    EXPECT_EQ(entries(*list), (std::vector<const IItem*>{a.get(), b.get(), c.get()}));
    EXPECT_EQ(a->quantity(), 7u);
    EXPECT_EQ(c->quantity(), 2u);
}

TEST(ItemListTest, QualitiesSortStably) {
    std::vector<Ptr<IItem>> items;
    for (const char* q : {"1", "3", "2", "3"})
        items.push_back(plainItem(q, 1, 1, 1));
    Ptr<ItemList> list(new ItemList);
    for (const auto& i : items)
        list->push_back(i);
    list->push_front(nullptr);
    list->qualify(NameScore());
    // Equal scores keep their list order in both directions, so items[1] stays ahead of items[3].
    // The empty entry moves from the front to the end either way.
    list->sortByQuality(true);
    EXPECT_EQ(entries(*list), (std::vector<const IItem*>{items[1].get(), items[3].get(), items[2].get(),
                                                         items[0].get(), nullptr}));
    list->sortByQuality(false);
    EXPECT_EQ(entries(*list), (std::vector<const IItem*>{items[0].get(), items[2].get(), items[1].get(),
                                                         items[3].get(), nullptr}));
    // A second score averages with the first.
    list->qualify(NameScore());
    EXPECT_EQ(items[1]->quality(), 3.0);
    EXPECT_EQ(items[1]->qualityCount(), 2u);
}

TEST(ItemListTest, PalletItems) {
    Ptr<IItem> pallet(new PalletItem);
    EXPECT_FALSE(listOf({})->hasPalletItems());
    EXPECT_FALSE(listOf({})->allPalletItems());
    EXPECT_FALSE(listOf({nullptr})->allPalletItems());
    EXPECT_TRUE(listOf({pallet, nullptr})->allPalletItems());
    Ptr<ItemList> mixed = listOf({pallet, plainItem("a", 1, 1, 1)});
    EXPECT_TRUE(mixed->hasPalletItems());
    EXPECT_FALSE(mixed->allPalletItems());
}

TEST(ItemListTest, GroupSetTable) {
    // Group 1 (kind 0): 2 and 3 pieces per set, 9 and 10 pieces: 3 sets. Group 2: too few pieces.
    Ptr<ItemList> list = listOf({grouped(9, 0x20001), grouped(10, 0x30001, 200), grouped(1, 0x20002),
                                 grouped(50, 0x21003), grouped(50, 0x00004), grouped(50, 0)});
    // The scarcest item limits the sets: 9 / 2 gives 4 and 10 / 3 gives 3, so 3. Group 2 has 1
    // piece where 2 are needed and still gets a row. A value without pieces per set, or without a
    // group, gets none.
    auto rows = list->groupQuantities(0, true, none);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.front().group, 1);
    EXPECT_EQ(rows.front().quantity, 3u);
    EXPECT_DOUBLE_EQ(rows.front().volume, 2 * 1e6 + 3 * 2e6);
    EXPECT_EQ(rows.back().group, 2);
    EXPECT_EQ(rows.back().quantity, 0u);
    EXPECT_EQ(list->groupQuantities(1, true, none).front().group, 3);
    // Equal set volumes stay in ascending group number either way.
    Ptr<ItemList> equal = listOf({grouped(4, 0x10007), grouped(4, 0x10005)});
    for (bool descending : {true, false}) {
        auto r = equal->groupQuantities(0, descending, none);
        EXPECT_EQ(r.front().group, 5);
        EXPECT_EQ(r.back().group, 7);
    }
}

TEST(ItemListTest, CloneCopiesASharedItemOnceAndAppendShares) {
    Ptr<IItem> a = plainItem("a", 1, 1, 1, 2), b = plainItem("b", 1, 1, 1, 3);
    Ptr<ItemList> list = listOf({a, b, a, nullptr});
    CloneMap map;
    Ptr<ItemList> copy(cloneAs<ItemList>(list.get(), &map));
    auto c = entries(*copy);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0], c[2]);
    EXPECT_NE(c[0], a.get());
    EXPECT_EQ(c[3], nullptr);
    EXPECT_EQ(map[list.get()], copy.get());

    Ptr<ItemList> other = listOf({b});
    appendItemList(other->container(), list);
    // Appending a list to itself must stop at the entries it had at the start: 1 + 4 = 5, then 5 +
    // 5 = 10.
    appendItemList(other->container(), other);
    EXPECT_EQ(other->size(), 10u);
    other->front()->setQuantity(8);
    EXPECT_EQ(b->quantity(), 8u);
    other->dispose();
    EXPECT_TRUE(other->empty());
}

TEST(ItemListTest, AnElementThatIsNoItemIsAnEmptyEntryAndClearKeepsOtherHolders) {
    Ptr<IItem> a = plainItem("a", 1, 1, 1, 2), b = plainItem("b", 1, 1, 1, 3);
    Ptr<ItemList> list = listOf({a, b});
    Ptr<StorageData> elements = list->storageData()->elements();
    ASSERT_TRUE(elements);
    Ptr<Root> notAnItem(new ItemType("type", 1, 1, 1, 1.0));
    // The write succeeds although an ItemType is no item. The slot then reads as empty and the
    // list keeps its length.
    EXPECT_TRUE(elements->writeRootRef(notAnItem));
    EXPECT_FALSE(list->front());
    EXPECT_EQ(entries(*list), (std::vector<const IItem*>{nullptr, b.get()}));

    int32_t held = b->refCount();
    list->clear();
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(b->refCount(), held - 1); // only the list's reference went
    EXPECT_EQ(b->name(), "b");
}

TEST(BlockInterfaceTest, DefaultsAnswerFromTheContents) {
    Ptr<IItem> a = plainItem("a", 300, 200, 100), b = plainItem("b", 50, 500, 500);
    Ptr<TestBlock> block(new TestBlock({{a, 4}, {b, 2}}));
    EXPECT_EQ(block->kind(), kindBlock);
    EXPECT_FALSE(block->setKind(kindBox));
    EXPECT_FALSE(block->isElementary());
    EXPECT_EQ(block->pieceCount(), 6u);
    EXPECT_EQ(block->elementCount(), 2u);
    EXPECT_EQ(block->minSide(), 50u);
    // The qualified call runs the interface's own comparison even if TestBlock overrides it.
    // Contents match by item identity and count, so another item b with equal data makes the
    // blocks differ.
    EXPECT_TRUE(block->IBlock::isEquivalent(Ptr<IItem>(new TestBlock({{a, 4}, {b, 2}})), none));
    EXPECT_FALSE(block->IBlock::isEquivalent(Ptr<IItem>(new TestBlock({{a, 4}, {b, 1}})), none));
    EXPECT_FALSE(block->IBlock::isEquivalent(
        Ptr<IItem>(new TestBlock({{a, 4}, {plainItem("b", 50, 500, 500), 2}})), none));
    // Contents of a block are expanded, a count at the limit stays.
    ItemQMap map{{a, countUnlimited}};
    // b gets 2 * 3 = 6, while a is already at the limit and must not move by its 4 * 3.
    block->addContentsToItemQMap(map, 3);
    EXPECT_EQ(map[a], countUnlimited);
    EXPECT_EQ(map[b], 6u);
    EXPECT_EQ(Ptr<TestBlock>(new TestBlock)->minSide(), 0u);
}

} // namespace

// The tare routines: filling tares from bulk, giving back what was not loaded, numbering.

#include "engine/algorithms/packer/TareRoutines.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// Stock of an unlimited type: the largest uint32_t, which the routines must leave as it is instead
// of counting it up or down.
constexpr uint32_t unlimitedStock = 4294967295u;

// A tare type of the sides l x w x h with a stock.
Ptr<Item3dImpl> tareType(const std::string& name, uint32_t l, uint32_t w, uint32_t h, uint32_t stock) {
    Ptr<Item3dImpl> item = plainItem(name, l, w, h, stock);
    item->setKind(kindTare);
    return item;
}

// A bulk item: a cube of the side.
Ptr<Item3dImpl> bulkItem(const std::string& name, uint32_t side, uint32_t stock) {
    Ptr<Item3dImpl> item = plainItem(name, side, side, side, stock);
    item->setKind(kindBulk);
    return item;
}

Ptr<ItemList> tareListOf(std::initializer_list<Ptr<IItem>> items) {
    Ptr<ItemList> list(new ItemList);
    for (const Ptr<IItem>& item : items)
        list->push_back(item);
    return list;
}

std::vector<std::string> tareNames(const ItemList& list) {
    std::vector<std::string> names;
    for (const Ptr<IItem>& item : list)
        names.push_back(item ? item->name() : "-");
    return names;
}

// Bulk pieces the filled tares of the list hold, each tare counted with its quantity.
uint32_t piecesHeld(const ItemList& tares) {
    // Pieces per tare times the tare's quantity, so one item standing for three identical tares
    // counts three times. Null entries and items of another class fail the cast and are skipped.
    uint32_t sum = 0;
    for (const Ptr<IItem>& item : tares)
        if (const auto* tare = dynamic_cast<const TareItem*>(item.get()))
            for (const ItemQPair& pair : tare->contents)
                sum += tare->quantity_value * pair.second;
    return sum;
}

TEST(TareFilling, NoTareTypeOrNoBulkChangesNoStockAndSortsBothLists) {
    TareNumbering numbering;
    const Ptr<Item3dImpl> small = bulkItem("small", 2, 4), big = bulkItem("big", 3, 5);
    const Ptr<ItemList> bulk = tareListOf({small, big});
    // The sorting takes place even though nothing can be filled: big (27 mm3) moves ahead of small
    // (8 mm3).
    EXPECT_TRUE(numbering.fillTares(tareListOf({}), bulk)->empty());
    EXPECT_EQ(tareNames(*bulk), (std::vector<std::string>{"big", "small"}));
    EXPECT_EQ(small->quantity(), 4u);
    EXPECT_EQ(big->quantity(), 5u);

    const Ptr<Item3dImpl> crate = tareType("crate", 5, 5, 5, 3), box = tareType("box", 9, 9, 9, 2);
    const Ptr<ItemList> tares = tareListOf({crate, box});
    // A bulk item with stock 0 counts as no bulk. The tare list is still put in order of falling
    // volume, box (729 mm3) before crate (125 mm3).
    EXPECT_TRUE(numbering.fillTares(tares, tareListOf({bulkItem("none", 2, 0)}))->empty());
    EXPECT_EQ(tareNames(*tares), (std::vector<std::string>{"box", "crate"}));
    EXPECT_EQ(crate->quantity(), 3u);
    EXPECT_EQ(box->quantity(), 2u);
    // No tare was produced, so no number may be used up either.
    EXPECT_TRUE(numbering.tareCounts.empty());
}

TEST(TareFilling, IdenticalFullTaresOfAnUnlimitedTypeBecomeOneTareAndTheStockStays) {
    TareNumbering numbering;
    // 1000 mm3 per tare, 125 mm3 per piece: 8 pieces a tare, 24 pieces in all.
    const Ptr<Item3dImpl> crate = tareType("crate", 10, 10, 10, unlimitedStock);
    const Ptr<Item3dImpl> grain = bulkItem("grain", 5, 24);
    // The three tares have the same contents and are merged into one item of quantity 3, which
    // takes a single number.
    const Ptr<ItemList> result = numbering.fillTares(tareListOf({crate}), tareListOf({grain}));
    ASSERT_EQ(result->size(), 1u);
    const auto* tare = dynamic_cast<const TareItem*>(result->front().get());
    ASSERT_NE(tare, nullptr);
    EXPECT_EQ(tare->quantity_value, 3u);
    EXPECT_EQ(piecesHeld(*result), 24u);
    EXPECT_EQ(tare->index_value, 1u);
    EXPECT_EQ(crate->quantity(), unlimitedStock);
    EXPECT_EQ(grain->quantity(), 0u);

    // Given back, an unlimited type stays unlimited and the pieces come back.
    returnUnpacked(*result, tareListOf({crate}), tareListOf({grain}));
    EXPECT_TRUE(result->empty());
    EXPECT_EQ(crate->quantity(), unlimitedStock);
    EXPECT_EQ(grain->quantity(), 24u);
}

TEST(TareFilling, TheLastLoadGoesIntoTheSmallestTypeThatHoldsItAll) {
    TareNumbering numbering;
    // Three pieces of 27 mm3 (81 in all) left for one tare.
    const Ptr<Item3dImpl> sand = bulkItem("sand", 3, 3);
    const Ptr<Item3dImpl> large = tareType("large", 10, 10, 10, 5);
    const Ptr<Item3dImpl> empty = tareType("empty", 8, 8, 8, 0);
    const Ptr<Item3dImpl> medium = tareType("medium", 5, 5, 5, 1);
    const Ptr<Item3dImpl> fits = tareType("fits", 5, 5, 4, 2);
    const Ptr<Item3dImpl> tooSmall = tareType("tooSmall", 5, 4, 4, 1);
    // With 81 mm3 to hold, tooSmall (80) fails and empty (512) has no stock; of large (1000),
    // medium (125) and fits (100) the smallest wins. The list starts out of order so that the
    // sorting by volume shows at the end.
    const Ptr<ItemList> tares = tareListOf({tooSmall, medium, large, fits, empty});
    const Ptr<ItemList> result = numbering.fillTares(tares, tareListOf({sand}));
    ASSERT_EQ(result->size(), 1u);
    const auto* tare = dynamic_cast<const TareItem*>(result->front().get());
    ASSERT_NE(tare, nullptr);
    EXPECT_EQ(tare->tare_value, Ptr<IItem3d>(fits));
    EXPECT_EQ(tare->quantity_value, 1u);
    EXPECT_EQ(piecesHeld(*result), 3u);
    EXPECT_EQ(sand->quantity(), 0u);
    // Only the kept tare's type gives up a tare.
    EXPECT_EQ(large->quantity(), 5u);
    EXPECT_EQ(medium->quantity(), 1u);
    EXPECT_EQ(fits->quantity(), 1u);
    EXPECT_EQ(tooSmall->quantity(), 1u);
    EXPECT_EQ(tareNames(*tares), (std::vector<std::string>{"large", "empty", "medium", "fits", "tooSmall"}));
}

TEST(TareFilling, AReplicatedTareThatTookTheLastBulkKeepsEveryPiece) {
    TareNumbering numbering;
    // Ten pieces of 64 mm3; the large type (343 mm3) takes 5 a tare and has stock for three, the
    // small one (320 mm3) takes 5 too.
    const Ptr<Item3dImpl> bulk = bulkItem("bag", 4, 10);
    const Ptr<Item3dImpl> large = tareType("large", 7, 7, 7, 3);
    const Ptr<Item3dImpl> small = tareType("small", 5, 8, 8, 4);
    const Ptr<ItemList> bulkList = tareListOf({bulk});
    // 343 / 64 gives 5 whole pieces, so two large tares take all ten and the large stock falls
    // from 3 to 1. The small type could hold the last five in less volume, yet it stays at 4: the
    // one item stands for both loads, and its contents times its quantity must still make 10.
    const Ptr<ItemList> result = numbering.fillTares(tareListOf({large, small}), bulkList);
    EXPECT_EQ(piecesHeld(*result), 10u);
    EXPECT_EQ(bulk->quantity(), 0u);
    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ(dynamic_cast<const TareItem*>(result->front().get())->quantity_value, 2u);
    EXPECT_EQ(large->quantity(), 1u);
    EXPECT_EQ(small->quantity(), 4u);
}

TEST(TareFilling, BulkTooLargeForEveryTareEndsWithAnUnlimitedType) {
    TareNumbering numbering;
    const Ptr<Item3dImpl> rock = bulkItem("rock", 20, 2);
    const Ptr<Item3dImpl> crate = tareType("crate", 10, 10, 10, unlimitedStock);
    // A piece of 8000 mm3 does not go into 1000 mm3. An unlimited stock cannot end the filling by
    // running out, so it has to stop when a tare takes nothing, or this call would not return.
    const Ptr<ItemList> result = numbering.fillTares(tareListOf({crate}), tareListOf({rock}));
    EXPECT_TRUE(result->empty());
    EXPECT_EQ(rock->quantity(), 2u);
    EXPECT_EQ(crate->quantity(), unlimitedStock);
    EXPECT_EQ(fillTare(crate, *tareListOf({rock})), nullptr);
}

// Tares leave the list whether or not they give something back: `loaded` returns its stock, while
// `used` (quantity 0), `typeless` (no tare type) and `inBlock` (inside a block) go without
// changing a stock. The null entry and the block of ordinary goods stay.
TEST(TareGiveBack, EveryFilledTareAndEveryBlockOfOneLeavesTheList) {
    const Ptr<Item3dImpl> crate = tareType("crate", 10, 10, 10, 1);
    const Ptr<Item3dImpl> sand = bulkItem("sand", 2, 0), salt = bulkItem("salt", 1, 1);
    Ptr<TareItem> loaded(new TareItem(crate));
    loaded->quantity_value = 2;
    loaded->contents = {{sand, 3}, {salt, 1}};
    Ptr<TareItem> used(new TareItem(crate));
    used->quantity_value = 0;
    used->contents = {{sand, 5}};
    Ptr<TareItem> typeless(new TareItem);
    typeless->contents = {{sand, 7}};
    Ptr<TareItem> inBlock(new TareItem(crate));
    inBlock->contents = {{sand, 9}};
    const Ptr<IItem> block(new TestBlock({{inBlock, 2}}));
    const Ptr<Item3dImpl> other = plainItem("other", 1, 1, 1, 4);
    const Ptr<IItem> plainBlock(new TestBlock({{other, 2}}));
    const Ptr<ItemList> items = tareListOf({other, loaded, used, nullptr, typeless, block, plainBlock});

    // Without tare and bulk lists nothing happens.
    returnUnpacked(*items, tareListOf({}), nullptr);
    EXPECT_EQ(items->size(), 7u);

    returnUnpacked(*items, tareListOf({crate}), tareListOf({sand, salt}));
    ASSERT_EQ(items->size(), 3u);
    EXPECT_EQ(items->front(), Ptr<IItem>(other));
    EXPECT_EQ(*std::next(items->begin()), nullptr);
    EXPECT_EQ(items->back(), plainBlock);
    // Only `loaded` counts: crate 1 + 2 = 3, sand 0 + 2 * 3 = 6, salt 1 + 2 * 1 = 3. The 5, 7 and
    // 9 pieces of the other tares do not reach the sand stock.
    EXPECT_EQ(crate->quantity(), 3u);
    EXPECT_EQ(sand->quantity(), 6u);
    EXPECT_EQ(salt->quantity(), 3u);
    // The quantity is cleared on the tare itself, so whoever still holds the pointer sees that
    // none of it remains.
    EXPECT_EQ(loaded->quantity_value, 0u);
    EXPECT_EQ(other->quantity(), 4u);
}

TEST(TareNumbers, EachTareTypeCountsOnItsOwnAndANumberedTareKeepsItsNumber) {
    TareNumbering numbering;
    const Ptr<Item3dImpl> a = tareType("a", 5, 5, 5, 9), b = tareType("b", 6, 6, 6, 9);
    const Ptr<TareItem> a1(new TareItem(a)), b1(new TareItem(b)), a2(new TareItem(a));
    // a1 comes twice: its second entry must neither renumber it nor move the counter, so a2 gets
    // 2. The ordinary item is passed over.
    const ItemQList loaded{{plainItem("other", 1, 1, 1), 3}, {a1, 4}, {b1, 1}, {a2, 1}, {a1, 2}};
    numbering.numberTares(loaded);
    EXPECT_EQ(a1->index_value, 1u);
    EXPECT_EQ(b1->index_value, 1u);
    EXPECT_EQ(a2->index_value, 2u);
    EXPECT_EQ(a2->name(), "a:02");
    // A later pack of the same run goes on counting.
    const Ptr<TareItem> a3(new TareItem(a));
    // The counters live in the numbering object, so a3 gets 3 although it stands before a2 in this
    // list.
    numbering.numberTares({{a3, 1}, {a2, 1}});
    EXPECT_EQ(a3->index_value, 3u);
    EXPECT_EQ(a2->index_value, 2u);
}

TEST(TareHelpers, StockVolumeOrderAndKindFilter) {
    const Ptr<Item3dImpl> a = tareType("a", 2, 2, 2, 3), b = tareType("b", 3, 3, 3, 4);
    const Ptr<Item3dImpl> box = plainItem("box", 4, 4, 4, 100);
    // Only tares count, 3 + 4 = 7; the box's 100 and the null entry are left out.
    EXPECT_EQ(totalTareStock(*tareListOf({a, box, nullptr, b})), 7u);
    // One unlimited type makes the total unlimited; a plain uint32_t sum would wrap to 6.
    EXPECT_EQ(totalTareStock(*tareListOf({a, tareType("u", 1, 1, 1, unlimitedStock), b})), unlimitedStock);
    EXPECT_EQ(totalTareStock(*tareListOf({box})), 0u);
    EXPECT_TRUE(isLargerVolume(b, a));
    EXPECT_FALSE(isLargerVolume(a, b));
    // Equal volumes answer false, as a comparison used for sorting must be strict.
    EXPECT_FALSE(isLargerVolume(a, plainItem("same", 2, 2, 2)));
    EXPECT_FALSE(isLargerVolume(b, nullptr));
    const Ptr<TareItem> filled(new TareItem(a));
    // A filled tare has a kind of its own, so its type a (kindTare) is dropped and the TareItem
    // remains with its count of 2.
    const ItemQMap kept = itemQMapOfKind({{a, 1}, {filled, 2}, {box, 3}}, kindFilledTare);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.begin()->second, 2u);
}

} // namespace

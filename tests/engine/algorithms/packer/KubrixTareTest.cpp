// The tare layer: the per-vehicle pack with and without its switch, the start of a run, the task
// entry's numbering, copies and an interrupted pack.

#include "support/PackerFixtures.h"
#include "support/UpperLayerFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// Runs the tare layer on a single vehicle, on the start of a run and on a clone, and reads the
// outcome from the caller's list, the item quantities and the log. A test fills the rig's list,
// may change the van or the switch, and then calls run(), which goes straight to packVehicle. The
// item objects stay in the test's hands, so stock taken or given back shows in their quantity()
// afterwards. The new order of the shared list is checked too.
struct TareRig {
    Ptr<BudgetTare> layer{new BudgetTare};
    Ptr<RecordingLogger> log{new RecordingLogger};
    Ptr<ItemList> items{new ItemList};
    // 1000 x 1000 x 100 mm: 10^8 mm3.
    Ptr<VehLorry> van = lorry(1000, 1000, 100);

    TareRig() {
        // A combiner would add block entries to the run's list, as the start test below shows;
        // without one the offered strings name just the goods and filled tares.
        layer->block_combiner = nullptr;
        layer->attached = log;
    }
    Ptr<PackResultElement> run(const Ptr<ZEFA::Root>& prepared = nullptr) {
        return layer->packVehicle(items, van, prepared);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Ptr<IItem>& item : *items)
            out.push_back(item ? item->name() : "-");
        return out;
    }
    std::vector<std::string> tareLines() const { return linesStarting(*log, "PACK-TARE"); }
};

// What the element's placed sets hold, one level (filled tares as themselves).
uint32_t placedOf(const Ptr<PackResultElement>& element, const Ptr<IItem>& item) {
    // Bulk inside a filled tare is not found here, because the tare itself is the key; itemQMap()
    // is the call that resolves it to pieces.
    const ItemQMap placed = element->placedItemQMap();
    const auto found = placed.find(item);
    return found == placed.end() ? 0 : found->second;
}

TEST(KubrixTarePack, WithoutTaresTheRunStartsOnAnEmptyListAndThePreparedDataStaysUp) {
    TareRig rig;
    rig.items->push_back(plainItem("a", 10, 10, 10, 2));
    rig.items->push_back(plainItem("b", 10, 10, 10, 1));
    // A real object is passed so that the null seen in prepares[0] proves the layer held it back.
    const Ptr<ZEFA::Root> prepared(new KubrixImpl::PreprocImpl);
    const Ptr<PackResultElement> element = rig.run(prepared);
    // The start line counts list entries, not pieces: two entries here, though they hold 2 + 1 = 3
    // pieces.
    EXPECT_EQ(rig.tareLines(), (std::vector<std::string>{"PACK-TARE: --> start (veh: lorry, items: 2)",
                                                         "PACK-TARE: --> finish"}));
    EXPECT_EQ(rig.log->count("M", "KubrixImpl_start"), 1u);
    EXPECT_EQ(linesStarting(*rig.log, "PCK: start pack"),
              (std::vector<std::string>{"PCK: start pack 0 items of 0 types."}));
    ASSERT_EQ(rig.layer->prepares.size(), 1u);
    EXPECT_EQ(rig.layer->prepares[0], nullptr);
    EXPECT_EQ(element->placedItemQMap().size(), 2u);
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"a", "b"}));
}

TEST(KubrixTarePack, TareTypesWithoutBulkStayOutAndComeBackAtTheEnd) {
    TareRig rig;
    const Ptr<Item3dImpl> crate = tareItem("crate", 10, 3);
    rig.items->push_back(crate);
    rig.items->push_back(plainItem("a", 10, 10, 10, 1));
    // Quantity 0: the bulk entry exists but has nothing to put into the three crates, so no filled
    // tare is made.
    rig.items->push_back(bulkPiece("sand", 2, 0));
    const Ptr<PackResultElement> element = rig.run();
    EXPECT_EQ(rig.layer->offered, (std::vector<std::string>{"ax1"}));
    EXPECT_EQ(placedOf(element, crate), 0u);
    EXPECT_EQ(crate->quantity(), 3u);
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"a", "crate", "sand"}));
    // Only a is counted, since the crate and the sand have left the list before this line is
    // logged.
    EXPECT_EQ(rig.tareLines().front(), "PACK-TARE: --> start (veh: lorry, items: 1)");
}

TEST(KubrixTarePack, FilledTaresAreLoadedAndWhatStaysOutGoesBackToStock) {
    TareRig rig;
    // Tares of 10^6 mm3 holding 8 cubes of 125000 mm3 each; room in the van for 100 tares but the
    // other goods take all but two.
    rig.van = lorry(1000, 1000, 1000);
    const Ptr<Item3dImpl> crate = tareItem("crate", 100, 10);
    const Ptr<Item3dImpl> sand = bulkPiece("sand", 50, 40);
    // The van has 10^9 mm3, which is 1000 cubes of 100 mm, so 998 of these leave space for exactly
    // two filled crates.
    const Ptr<Item3dImpl> other = plainItem("other", 100, 100, 100, 998);
    rig.items->push_back(sand);
    rig.items->push_back(other);
    rig.items->push_back(crate);
    const Ptr<PackResultElement> element = rig.run();
    // 40 pieces make five full tares of one filled tare with quantity 5; two of them fit.
    ASSERT_EQ(rig.layer->loads, 1);
    EXPECT_EQ(rig.layer->offered[0], "otherx998 crate:01x5");
    EXPECT_EQ(placedOf(element, other), 998u);
    uint32_t tares = 0;
    for (const auto& [item, count] : element->placedItemQMap())
        if (const auto* tare = dynamic_cast<const TareItem*>(item.get())) {
            tares += count;
            // tare_value leads back to the caller's crate, the object whose stock the unused tares
            // return to.
            EXPECT_EQ(tare->tare_value, Ptr<IItem3d>(crate));
        }
    EXPECT_EQ(tares, 2u);
    // Three filled tares stayed out: their tares and 24 pieces are back.
    EXPECT_EQ(crate->quantity(), 8u);
    // Stock after the run: crates 10 - 5 + 3 = 8, sand 40 - 40 + 3 * 8 = 24. With the 16 pieces
    // loaded, the 40 add up again.
    EXPECT_EQ(sand->quantity(), 24u);
    EXPECT_EQ(element->itemQMap().at(Ptr<IItem>(sand)), 16u);
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"other", "crate", "sand"}));
}

TEST(KubrixTarePack, SwitchedOffTaresAndBulkTakeNoPart) {
    TareRig rig;
    const Ptr<Item3dImpl> crate = tareItem("crate", 10, 3), sand = bulkPiece("sand", 2, 5);
    rig.items->push_back(sand);
    rig.items->push_back(crate);
    rig.items->push_back(plainItem("a", 10, 10, 10, 1));
    rig.layer->setParam(19, false, 1);
    EXPECT_FALSE(rig.layer->packTares);
    rig.run(Ptr<ZEFA::Root>(new KubrixImpl::PreprocImpl));
    EXPECT_EQ(rig.tareLines(), (std::vector<std::string>{"PACK-TARE: SKIP!"}));
    EXPECT_EQ(rig.layer->prepares.at(0), nullptr);
    EXPECT_EQ(rig.layer->offered, (std::vector<std::string>{"ax1"}));
    // Even when skipped, the layer reorders the caller's list: sand, crate, a becomes goods,
    // tares, bulk.
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"a", "crate", "sand"}));
    EXPECT_EQ(crate->quantity(), 3u);
    EXPECT_EQ(sand->quantity(), 5u);
}

TEST(KubrixTarePack, AnInterruptedLoadGivesTaresAndBulkBack) {
    TareRig rig;
    rig.van = lorry(1000, 1000, 1000);
    const Ptr<Item3dImpl> crate = tareItem("crate", 100, 10), sand = bulkPiece("sand", 50, 40);
    rig.items->push_back(sand);
    rig.items->push_back(plainItem("a", 10, 10, 10, 1));
    rig.items->push_back(crate);
    // The exception comes out of the load, when the 40 pieces are already due to five crates of 8
    // each. It must reach the caller, but not before quantities and list are restored.
    rig.layer->throwOnLoad = 1;
    EXPECT_THROW(rig.run(), ZEFA::DeadLineException);
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"a", "crate", "sand"}));
    EXPECT_EQ(crate->quantity(), 10u);
    EXPECT_EQ(sand->quantity(), 40u);
}

TEST(KubrixTareStart, TaresAndBulkFollowTheCombinedListUncombined) {
    const Ptr<KubrixImpl4> layer(new KubrixImpl4);
    Ptr<BlockMaker> maker(new BlockMaker);
    maker->blocks = 1;
    layer->block_combiner = Ptr<IBlockCombiner>(maker);
    const Ptr<ItemList> items(new ItemList);
    const Ptr<Item3dImpl> crate = tareItem("crate", 10, 3), sand = bulkPiece("sand", 2, 5);
    const Ptr<Item3dImpl> a = plainItem("a", 100, 100, 100, 4), b = plainItem("b", 100, 100, 100, 4);
    for (const Ptr<IItem>& item : {Ptr<IItem>(sand), Ptr<IItem>(a), Ptr<IItem>(crate), Ptr<IItem>(b)})
        items->push_back(item);
    // The returned list is the run's own; the caller's list is reordered as well but gets no
    // block, which the last check shows.
    const Ptr<ItemList> run = layer->startPack(items, nullptr, nullptr);
    ASSERT_EQ(run->size(), 5u);
    EXPECT_EQ(run->front(), Ptr<IItem>(a));
    EXPECT_EQ(*std::next(run->begin()), Ptr<IItem>(b));
    EXPECT_EQ(*std::prev(run->end(), 2), Ptr<IItem>(crate));
    EXPECT_EQ(run->back(), Ptr<IItem>(sand));
    // Between the two goods at the front and the two entries at the back lies just the block, so
    // this loop runs once.
    for (auto it = std::next(run->begin(), 2); it != std::prev(run->end(), 2); ++it)
        EXPECT_EQ((*it)->kind(), kindBlock);
    EXPECT_EQ(entries(*items), (std::vector<const IItem*>{a.get(), b.get(), crate.get(), sand.get()}));
}

TEST(KubrixTareCopy, TheSwitchIsCopiedTheNumbersAreNot) {
    const Ptr<KubrixImpl4> layer(new KubrixImpl4);
    layer->packTares = false;
    const Ptr<TareItem> tare(new TareItem(tareItem("crate", 10, 1)));
    // Leaves one number in the original; the copy must start with none, and cloning must not clear
    // the original's.
    layer->numberTares({{tare, 1}});
    const Ptr<KubrixImpl4> copy(dynamic_cast<KubrixImpl4*>(layer->clone(nullptr, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->packTares);
    EXPECT_TRUE(copy->numbering.tareNumbers.empty());
    EXPECT_EQ(copy->typeId(), "KubrixTare");
    EXPECT_EQ(layer->numbering.tareNumbers.size(), 1u);
}

} // namespace

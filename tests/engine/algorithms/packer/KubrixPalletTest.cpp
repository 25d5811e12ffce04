// The pallet layer: its switch and hooks, the pallet pack of one vehicle, the spreading of a task over
// vehicles and pallets, the pallet stock, and the height of the pallets it builds.

#include "engine/algorithms/packer/KubrixPallet.h"
#include "support/ItemFixtures.h"
#include "support/LayerFixtures.h"
#include "support/LoadingCheck.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// One lorry type, one pallet type and a placer that sets pieces in a line, which makes the
// expected counts simple sums of lengths. The lists and the result live as long as the rig, so a
// second run works on what the first one left behind.
struct PalletRig {
    Ptr<WithScaledManagers<KubrixImpl3>> packer{new WithScaledManagers<KubrixImpl3>};
    // The packer takes ownership of the placer in the constructor. The raw pointer is kept to read
    // its pack counters and stays good while the packer holds the algorithm.
    LineUpAlg3d* alg = new LineUpAlg3d;
    Ptr<RecordingLogger> log{new RecordingLogger};
    Ptr<ItemList> items{new ItemList};
    Ptr<VehicleList> vehicles{new VehicleList};
    Ptr<PackResult> result{new PackResult};
    Ptr<VehLorry> truck;
    Ptr<PalletVehicle> pallet = palletType(1200, 800, 150, 0);

    // A lorry of the given length and height and a pallet type of 1200 x 800 with a pan of 150 mm, both
    // taking any mass, as the line-up placer weighs nothing; no blocks are combined.
    PalletRig(uint32_t length, uint32_t height = 2400) : truck(lorry(length, 2400, height)) {
        pallet->setTonnage(-1.0);
        packer->pack_alg3d = Ptr<IPackAlg3d>(alg);
        packer->rows_alg3d = nullptr;
        packer->block_combiner = nullptr;
        packer->attached = log;
        vehicles->push_back(truck);
        vehicles->push_back(pallet);
    }
    // Keep the returned item: its quantity falls as pieces are loaded, so after a run it tells how
    // many are left over.
    Ptr<Item3dImpl> add(uint32_t l, uint32_t w, uint32_t h, uint32_t quantity) {
        const Ptr<Item3dImpl> item = plainItem("goods", l, w, h, quantity, 10.0);
        items->push_back(item);
        return item;
    }
    // Packs, and asks the independent judge about every loading.
    void run() {
        packer->pack(result, items, Ptr<IListVehicle>(vehicles), nullptr);
        EXPECT_EQ(loadingFaults(*result), noFaults);
    }
    std::vector<std::string> lines(const std::string& text) const { return linesStarting(*log, text); }
    std::vector<Ptr<PackResultElement>> palletElements() const {
        std::vector<Ptr<PackResultElement>> out;
        for (const Ptr<PackResultElement>& e : *result)
            if (e && e->isPallet())
                out.push_back(e);
        return out;
    }
    // Counts pieces lying directly in vehicles. The map gives the pieces of one loading, so they
    // are multiplied by the number of times the element is repeated. Null elements are skipped,
    // and an element without the item adds 0.
    uint32_t loosePlaced(const Ptr<Item3dImpl>& item) const {
        uint32_t n = 0;
        for (const Ptr<PackResultElement>& e : *result)
            if (e && !e->isPallet()) {
                const ItemQMap placed = e->placedItemQMap();
                const auto it = placed.find(Ptr<IItem>(item));
                n += it == placed.end() ? 0 : it->second * e->quantity_value;
            }
        return n;
    }
    // Pieces on pallets that travel in vehicles.
    uint32_t onPallets(const Ptr<Item3dImpl>& item) const {
        // The multiplier is the pallet element's quantity: 3 pieces on a pallet that counts 2 give
        // 6.
        uint32_t n = 0;
        for (const Ptr<PackResultElement>& e : palletElements()) {
            const ItemQMap placed = e->placedItemQMap();
            const auto it = placed.find(Ptr<IItem>(item));
            n += it == placed.end() ? 0 : it->second * e->quantity_value;
        }
        return n;
    }
};

// Index 6 carries the switch and its value together. Turned off, it reads 0 even though 2 was
// passed along. The pallet size is 0 until a vehicle is set and then equals that vehicle's height.
TEST(KubrixPalletFrame, SwitchStagesAndHeight) {
    const Ptr<KubrixImpl3> packer(new KubrixImpl3);
    uint32_t out = 0;
    EXPECT_TRUE(packer->getParam(6, &out));
    EXPECT_EQ(out, 1u);
    packer->setParam(6, true, 2);
    EXPECT_EQ(packer->use_pallet, 2u);
    packer->setParam(6, false, 2);
    EXPECT_FALSE(packer->getParam(6, &out));
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(packer->palletSize(), 0u);
    packer->load_vehicle = lorry(5000, 2400, 2100);
    EXPECT_EQ(packer->palletSize(), 2100u);

    // With compaction off, pallets are still built compacted in height.
    packer->setParam(5, false, 0);
    struct Case {
        int32_t stage;
        double coef;
        uint16_t dir;
    };
    // Only stage 1 overrides the compaction that was turned off, with coefficient 8.0 along
    // direction 2. The other three stages show the plain values 1.0 and 3.
    for (const Case c : {Case{0, 1.0, 3}, Case{1, 8.0, 2}, Case{2, 1.0, 3}, Case{3, 1.0, 3}}) {
        packer->pallet_stage = c.stage;
        EXPECT_EQ(packer->compactCoef(), c.coef) << c.stage;
        EXPECT_EQ(packer->compactDir(), c.dir) << c.stage;
    }
    packer->pallet_stage = 2;
    // An axle part changes the answer for stage 2 from 1.0 and 3 to 5.0 and 2, although compaction
    // is still off.
    packer->axle_part = 1;
    EXPECT_EQ(packer->compactCoef(), 5.0);
    EXPECT_EQ(packer->compactDir(), 2);
}

// The same pallet is tried both ways round: 1200 x 800 must set up the manager with axis 1, 800 x
// 1200 with axis 0, each with factor 1.0. Without a vehicle or without a manager nothing is
// attached and the call returns false.
TEST(KubrixPalletFrame, APalletLoadSpaceIsFilledAlongItsLongerSide) {
    const Ptr<KubrixImpl3> packer(new KubrixImpl3);
    std::vector<ManagerSetup> setups;
    for (const auto& [l, w, axis] : {std::tuple{1200u, 800u, 1}, std::tuple{800u, 1200u, 0}}) {
        const Ptr<IPackManager> manager(new ScaledManager(&setups));
        EXPECT_TRUE(packer->attachVehicle(palletType(l, w, 150, 0), manager));
        EXPECT_EQ(setups.back().axis, axis);
        EXPECT_EQ(setups.back().factor, 1.0);
    }
    EXPECT_FALSE(packer->attachVehicle(nullptr, Ptr<IPackManager>(new ScaledManager)));
    EXPECT_FALSE(packer->attachVehicle(palletType(1200, 800, 150, 0), nullptr));
}

// Taking moves the pallet type out of the vehicle list, from two entries to one, and gives it pack
// settings. A return without a list has nowhere to put the type, so the vehicle list stays at one
// entry.
TEST(KubrixPalletLists, PalletTypesAreTakenAndReturned) {
    PalletRig rig(5000);
    rig.packer->takePallets(Ptr<IListVehicle>(rig.vehicles));
    ASSERT_TRUE(rig.packer->m_plist);
    EXPECT_EQ(rig.packer->m_plist->size(), 1u);
    EXPECT_EQ(rig.vehicles->size(), 1u);
    EXPECT_TRUE(rig.pallet->packSettings());
    // Without a vehicle list the pallet list is only dropped.
    rig.packer->returnPallets(nullptr);
    EXPECT_FALSE(rig.packer->m_plist);
    EXPECT_EQ(rig.vehicles->size(), 1u);
    rig.pallet->setPackSettings(nullptr);
}

// Three pieces of 400 mm fill the 1200 mm of a pallet, so nine pieces make three pallets. The
// lorry of 3200 mm takes two of them, 2400 mm, since a third would need 3600. The remaining 800 mm
// have room for two loose pieces of 400, which are loaded with use_pallet 2 and left behind with
// use_pallet 1.
TEST(KubrixPalletPack, LoosePiecesStayOrGoAroundThePallets) {
    struct Case {
        uint32_t use;
        uint32_t loosePacked;
    };
    for (const Case c : {Case{1, 0}, Case{2, 2}}) {
        // Three pallets of three pieces are built; two fit the lorry, whose rest takes two loose pieces.
        PalletRig rig(3200);
        rig.packer->use_pallet = c.use;
        rig.pallet->setQuantity(10);
        const Ptr<Item3dImpl> small = rig.add(400, 400, 400, 9);
        const Ptr<Item3dImpl> big = rig.add(400, 1000, 1000, 3);
        rig.run();

        ASSERT_EQ(rig.palletElements().size(), 1u) << c.use;
        const Ptr<PackResultElement> palletElement = rig.palletElements().front();
        // Each pallet element counts the pallets the vehicles took; the stock lost exactly those.
        EXPECT_EQ(palletElement->quantity_value, 2u) << c.use;
        EXPECT_EQ(rig.pallet->quantity(), 8u) << c.use;
        EXPECT_EQ(rig.onPallets(small), 6u) << c.use;
        EXPECT_EQ(rig.loosePlaced(small) + rig.loosePlaced(big), c.loosePacked) << c.use;
        // Accounts for all 9 + 3 pieces as left over, on pallets or loose. Pieces of the pallet
        // that was built but not taken must be back in the quantity. There is no term for big
        // pieces on pallets, so the sum holds only if none went there.
        EXPECT_EQ(small->quantity() + big->quantity() + rig.onPallets(small) + rig.loosePlaced(small) +
                      rig.loosePlaced(big),
                  12u)
            << c.use;
        // The pallets' own packing, then one compaction pack for the pallets and one for the loose pieces.
        EXPECT_GT(rig.alg->palletPacks, 0);
        // Packs made while building pallets are subtracted first. What remains may be at most 28,
        // 14 for each of the two compaction packs.
        EXPECT_LE(rig.alg->packs - rig.alg->palletPacks, 2 * (1 + 7 + 5 + 1));
        for (const char* process : {"start|PAL1", "start|PAL2", "start|PAL3", "start|PAL4"})
            EXPECT_EQ(countLines(*rig.log, process), 1u) << process;
        EXPECT_EQ(rig.lines("PACK-PLT: --> finish").size(), 1u);
        // The pallet types are back in the vehicle list, without the layer.
        EXPECT_EQ(rig.vehicles->size(), 2u);
        EXPECT_FALSE(rig.pallet->packSettings());
        EXPECT_FALSE(rig.packer->m_plist);
        EXPECT_FALSE(rig.packer->load_vehicle);
        EXPECT_EQ(rig.packer->pallet_stage, 0);
        EXPECT_TRUE(rig.result->isValid(nullptr));
    }
}

TEST(KubrixPalletPack, WhenThePalletsGiveNoLoadingTheLoosePiecesGoIntoTheVehicle) {
    PalletRig rig(3200);
    rig.packer->use_pallet = 2;
    rig.pallet->setQuantity(10);
    // The condition is stored inside the packer, so it captures a plain pointer. A counted pointer
    // would make the packer hold itself and never be released.
    KubrixImpl3* layer = rig.packer.get();
    rig.packer->refuse = [layer] { return layer->pallet_stage == 2; };
    const Ptr<Item3dImpl> small = rig.add(400, 400, 400, 9);
    rig.run();
    EXPECT_TRUE(rig.palletElements().empty());
    // The pallets are refused in stage 2, so the lorry is filled with loose pieces: 3200 / 400 =
    // 8, and one of the nine is left. The pallets that were built must not cost any stock, which
    // stays at 10.
    EXPECT_EQ(rig.loosePlaced(small), 8u);
    EXPECT_EQ(small->quantity(), 1u);
    EXPECT_EQ(rig.pallet->quantity(), 10u);
}

// The pallet pack needs both the switch and at least one pallet type. One case lacks the types,
// the other has the switch off. The log line names the reason, and no pallet process may start.
TEST(KubrixPalletPack, SkipsWithoutPalletTypesOrWithTheSwitchOff) {
    struct Case {
        uint32_t use;
        bool pallets;
        const char* line;
    };
    for (const Case c : {Case{1, false, "PACK-PLT: SKIP! (use=1, m_plist="},
                         Case{0, true, "PACK-PLT: SKIP! (use=0, m_plist="}}) {
        PalletRig rig(3200);
        rig.packer->use_pallet = c.use;
        if (!c.pallets)
            rig.vehicles->pop_back();
        rig.add(400, 400, 400, 9);
        rig.run();
        const std::vector<std::string> skips = rig.lines(c.line);
        ASSERT_EQ(skips.size(), 1u) << c.line;
        EXPECT_NE(skips.front().find(c.pallets ? "pl-size=1, is-pal=0, princ=0000)" : "pl-size=0, is-pal=0"),
                  std::string::npos)
            << skips.front();
        EXPECT_TRUE(rig.palletElements().empty());
        EXPECT_EQ(countLines(*rig.log, "start|PAL1"), 0u);
    }
}

// With no lorry in the list the pallet types are treated as the vehicles, so the items are packed
// onto them even with use_pallet 0. Nine pieces at three per pallet give one element with quantity
// 3.
TEST(KubrixPalletPack, PalletsOnlyLoadsTheItemsOntoThePalletTypes) {
    PalletRig rig(3200);
    rig.vehicles->pop_front();
    rig.packer->use_pallet = 0;
    rig.pallet->setQuantity(10);
    const Ptr<Item3dImpl> small = rig.add(400, 400, 400, 9);
    rig.run();
    ASSERT_EQ(rig.result->size(), 1u);
    EXPECT_TRUE(rig.result->front()->isPallet());
    EXPECT_EQ(rig.result->front()->quantity_value, 3u);
    EXPECT_EQ(small->quantity(), 0u);
    EXPECT_EQ(rig.lines("PALLETS: only pallets: veh: 0, pal: 1").size(), 1u);
    EXPECT_EQ(rig.vehicles->size(), 1u);
    EXPECT_FALSE(rig.pallet->packSettings());
}

TEST(KubrixPalletPack, ALoadedPalletIsNoHigherThanItsVehicleOrItsMaximum) {
    struct Case {
        uint32_t truckHeight, maxHeight, pieceHeight;
        bool onPallets;
    };
    // The pan of 150 mm counts towards the height. A piece of 900 makes 1050, which fits a lorry
    // of 2400 but not one of 1000; a piece of 800 makes 950 and fits the latter. In the last case
    // the pallet's own maximum of 1000 refuses the 1050. A maximum of 0 sets no limit.
    for (const Case c : {Case{2400, 0, 900, true}, Case{1000, 0, 900, false}, Case{1000, 0, 800, true},
                         Case{2400, 1000, 900, false}}) {
        PalletRig rig(5000, c.truckHeight);
        rig.pallet->setMaxHeight(c.maxHeight);
        const Ptr<Item3dImpl> piece = rig.add(400, 400, c.pieceHeight, 3);
        rig.run();
        EXPECT_EQ(rig.onPallets(piece) > 0, c.onPallets) << c.truckHeight << " " << c.maxHeight;
        for (const Ptr<PackResultElement>& e : rig.palletElements()) {
            // loadHeight is the height of the goods alone, so the pan is added before the
            // comparison.
            EXPECT_LE(e->loadHeight() + 150, c.truckHeight);
            if (c.maxHeight) {
                EXPECT_LE(e->loadHeight() + 150, c.maxHeight);
            }
        }
    }
}

TEST(KubrixPalletPack, PalletElementsCountThePalletsInVehiclesAndTheStockLosesThem) {
    // Lorries for one pallet each and a stock of three: the pallets not taken go back each time.
    PalletRig rig(1300);
    rig.truck->setQuantity(5);
    rig.pallet->setQuantity(3);
    const Ptr<Item3dImpl> small = rig.add(400, 400, 400, 30);
    rig.run();
    // Counts the pallets from the vehicles' side, where a pallet appears as a PalletItem among the
    // placed items. The sum over the pallet elements below must agree with it.
    uint32_t inVehicles = 0;
    for (const Ptr<PackResultElement>& e : *rig.result)
        if (e && !e->isPallet())
            for (const auto& [item, n] : e->placedItemQMap())
                if (dynamic_cast<PalletItem*>(item.get()))
                    inVehicles += n * e->quantity_value;
    uint32_t counted = 0;
    for (const Ptr<PackResultElement>& e : rig.palletElements())
        counted += e->quantity_value;
    // A lorry of 1300 mm has room for one pallet of 1200. Five lorries are available, but the
    // stock of three pallets is the limit and is used up completely.
    EXPECT_EQ(inVehicles, 3u);
    EXPECT_EQ(counted, inVehicles);
    EXPECT_EQ(rig.pallet->quantity(), 0u);
    EXPECT_EQ(small->quantity() + rig.onPallets(small), 30u);
}

TEST(KubrixPalletPack, PackingIntoTheResultAgainListsItsPalletsOnce) {
    PalletRig rig(1300);
    rig.truck->setQuantity(5);
    rig.pallet->setQuantity(3);
    rig.add(400, 400, 400, 30);
    rig.run();
    // Holding the elements by counted pointer keeps them alive through the second run. An equal
    // address afterwards therefore means the same element, not a new one in reused memory.
    const std::vector<Ptr<PackResultElement>> before = rig.palletElements();
    ASSERT_FALSE(before.empty());
    std::vector<uint32_t> counts;
    for (const Ptr<PackResultElement>& e : before)
        counts.push_back(e->quantity_value);
    const size_t elements = rig.result->size();

    // Packed again (as an add-pack does) with no vehicle and no pallet left: nothing new, nothing twice.
    rig.truck->setQuantity(0);
    rig.pallet->setQuantity(0);
    rig.run();
    EXPECT_EQ(rig.result->size(), elements);
    ASSERT_EQ(rig.palletElements().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(rig.palletElements()[i], before[i]) << i;
        EXPECT_EQ(before[i]->quantity_value, counts[i]) << i;
    }
}

// A vehicle loading that carries pallets can be repeated only if the pallet stock covers another
// whole set. The loading holds two pallets and the stock is 3, so one repeat is possible, although
// the lorry quantity of 5 would allow more.
TEST(KubrixPalletRepeat, AVehicleLoadingRepeatsOnlyAsTheStockAllows) {
    const Ptr<KubrixImpl3> packer(new KubrixImpl3);
    const Ptr<PalletVehicle> type = palletType(1200, 800, 150, 0);
    type->setQuantity(3);
    const Ptr<PackResultElement> palletLoad =
        loadedElement(type, {oneBox(placed(goods(400, 400, 400), 0, 0, 0))}, 2);
    const Ptr<PalletItem> pallet(new PalletItem(palletLoad));
    pallet->setQuantity(10);
    const Ptr<VehLorry> truck = lorry(5000, 2400, 2400, -1.0, 5);
    const Ptr<PackResultElement> vehicleLoad =
        loadedElement(truck, {oneBox(placed(pallet, 0, 0, 0)), oneBox(placed(pallet, 1200, 0, 0))});

    EXPECT_EQ(packer->repeatCount(vehicleLoad, truck, 0), 1u);
    EXPECT_EQ(packer->repeatCount(vehicleLoad, truck, 2), 0u);
    // One repeat moves all counters together: the pallet stock goes from 3 to 1, the pallet
    // element from 2 to 4, the vehicle element from 1 to 2, the pallet item from 10 to 8 and the
    // lorries from 5 to 4.
    EXPECT_EQ(packer->repeatElement(vehicleLoad, truck, 0), 1u);
    EXPECT_EQ(type->quantity(), 1u);
    EXPECT_EQ(palletLoad->quantity_value, 4u);
    EXPECT_EQ(vehicleLoad->quantity_value, 2u);
    EXPECT_EQ(pallet->quantity(), 8u);
    EXPECT_EQ(truck->quantity(), 4u);

    // Unlimited stock sets no limit; a pallet element repeats as the driver counts.
    type->setQuantity(4294967295u);
    // With the stock out of the way, the 4 lorries left and the 8 pallets at two per loading both
    // allow four repeats.
    EXPECT_EQ(packer->repeatCount(vehicleLoad, truck, 0), 4u);
    EXPECT_EQ(packer->repeatCount(palletLoad, type, 0), 1u);
}

} // namespace

// The pallet layer's own routines: pallet types out of a vehicle list and back, pallet items of a
// pallet result, unloading the pallets a vehicle left, and the pallet stock in repeated loadings.

#include "engine/algorithms/packer/PalletRoutines.h"
#include "engine/model/vehicles/VehicleList.h"
#include "support/ResultFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// Only the identity of this object matters here: the tests check which settings a pallet type
// holds, not the 1200 it answers.
class FixedPalletSize : public IPalletPackSettings {
public:
    uint32_t palletSize() const override { return 1200; }
};

// Lists are compared by object, not by interface pointer: dynamic_cast to const void* yields the
// address of the complete object, so a vehicle seen through Ptr<IVehicle> or Ptr<PalletVehicle>
// gives the same value. The order of the list is kept.
std::vector<const void*> vehiclesOf(const VehicleList& list) {
    std::vector<const void*> out;
    for (const Ptr<IVehicle>& v : list)
        out.push_back(dynamic_cast<const void*>(v.get()));
    return out;
}

const void* objectOf(const Ptr<IVehicle>& v) {
    return dynamic_cast<const void*>(v.get());
}

TEST(PalletTypes, LeaveTheVehicleListForTheRunAndComeBackBehindIt) {
    const Ptr<IVehicle> a(new StubVehicle), b(new StubVehicle);
    const Ptr<PalletVehicle> p = palletType(1200, 800, 150, 0), q = palletType(1200, 1000, 150, 0);
    Ptr<VehicleList> vehicles(new VehicleList);
    for (const Ptr<IVehicle>& v : {a, Ptr<IVehicle>(p), b, Ptr<IVehicle>(q)})
        vehicles->push_back(v);
    const Ptr<IPalletPackSettings> settings(new FixedPalletSize);

    const Ptr<VehicleList> pallets = takePalletTypes(Ptr<IListVehicle>(vehicles), settings);
    ASSERT_TRUE(pallets);
    EXPECT_EQ(vehiclesOf(*vehicles), (std::vector<const void*>{objectOf(a), objectOf(b)}));
    EXPECT_EQ(vehiclesOf(*pallets), (std::vector<const void*>{objectOf(p), objectOf(q)}));
    EXPECT_EQ(p->packSettings(), settings);
    EXPECT_EQ(q->packSettings(), settings);

    // The types go to the end, not back to their old places: a, p, b, q has become a, b, p, q.
    returnPalletTypes(pallets, Ptr<IListVehicle>(vehicles));
    EXPECT_EQ(vehiclesOf(*vehicles),
              (std::vector<const void*>{objectOf(a), objectOf(b), objectOf(p), objectOf(q)}));
    // Returning also detaches the run's settings, so the types do not carry them back into the
    // vehicle list.
    EXPECT_FALSE(p->packSettings());
    EXPECT_FALSE(q->packSettings());

    // Without a vehicle list there is no pallet list, and nothing is handed back.
    EXPECT_FALSE(takePalletTypes(nullptr, settings));
    returnPalletTypes(pallets, nullptr);
    EXPECT_EQ(vehicles->size(), 4u);
}

// Members are initialised in the order they are declared, so x and type exist before the
// constructor body builds the element and the pallet from them.
struct PalletLoad {
    Ptr<Item3dImpl> x = goods(100, 100, 100, 5.0);
    Ptr<PalletVehicle> type = palletType(1200, 800, 150, 0);
    Ptr<PackResultElement> element;
    Ptr<PalletItem> pallet;

    // A pallet of three pieces of x, `built` such pallets of which `left` stayed out of the vehicle.
    PalletLoad(uint32_t built, uint32_t left, uint32_t stock) {
        type->setQuantity(stock);
        element = loadedElement(
            type, {oneBox(placed(x, 0, 0, 0)), oneBox(placed(x, 100, 0, 0)), oneBox(placed(x, 200, 0, 0))},
            built);
        pallet = new PalletItem(element);
        pallet->setQuantity(left);
    }
};

TEST(PalletUnload, GivesBackTheGoodsAndTheStockOfPalletsLeftOver) {
    struct Case {
        uint32_t stock, expectedStock;
    };
    // Two pallets left with three pieces each give back 2 * 3 = 6 pieces on top of the 1 set
    // below, so 7. The type's stock grows by pallets, 7 + 2 = 9, while the unlimited 4294967295
    // has to stay, as adding 2 would wrap it to 1. The five pallets built do not enter these sums.
    for (const Case c : {Case{7, 9}, Case{4294967295u, 4294967295u}}) {
        PalletLoad load(5, 2, c.stock);
        load.x->setQuantity(1);
        const Ptr<Item3dImpl> other = goods(10, 10, 10);
        Ptr<ItemList> pallets(new ItemList), items(new ItemList);
        pallets->push_back(other);
        pallets->push_back(load.pallet);
        items->push_back(load.x);
        unloadPalletItems(*pallets, *items);
        EXPECT_EQ(load.x->quantity(), 7u);
        EXPECT_EQ(load.type->quantity(), c.expectedStock);
        EXPECT_EQ(load.pallet->quantity(), 0u);
        EXPECT_EQ(other->quantity(), 1u);
    }
}

// x is not in the goods list, so its three pieces are not added as a new entry; the pallet itself
// still returns to stock, 3 + 1 = 4.
TEST(PalletUnload, GoodsTheListLacksAreLeftOut) {
    PalletLoad load(1, 1, 3);
    Ptr<ItemList> pallets(new ItemList), items(new ItemList);
    pallets->push_back(load.pallet);
    unloadPalletItems(*pallets, *items);
    EXPECT_TRUE(items->empty());
    EXPECT_EQ(load.type->quantity(), 4u);
}

// Built less left over: 6 - 2 = 4, but 3 - 5 stops at 0, because the quantities are unsigned and
// would wrap to a huge number.
TEST(PalletResults, ReducedByThePalletsLeftOverToZeroAtLeast) {
    PalletLoad load(3, 5, 10);
    PalletLoad taken(6, 2, 10);
    Ptr<ItemList> pallets(new ItemList);
    pallets->push_back(load.pallet);
    pallets->push_back(taken.pallet);
    reducePalletResults(*pallets);
    EXPECT_EQ(load.element->quantity_value, 0u);
    EXPECT_EQ(taken.element->quantity_value, 4u);
}

// The null element yields no item, so three entries give two items. Their quantities are the
// pallets built, 2 and 3; the fixtures' own pallet items hold 0 and play no part.
TEST(PalletResults, PalletItemsOfAResultFollowItsElements) {
    PackResult result;
    PalletLoad a(2, 0, 10), b(3, 0, 10);
    result.push_back(a.element);
    result.push_back(nullptr);
    result.push_back(b.element);
    const Ptr<ItemList> items = palletItemsOf(result);
    ASSERT_EQ(items->size(), 2u);
    const auto* first = dynamic_cast<PalletItem*>(items->front().get());
    const auto* second = dynamic_cast<PalletItem*>(items->back().get());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->res_value, a.element);
    EXPECT_EQ(first->quantity(), 2u);
    EXPECT_EQ(second->quantity(), 3u);
}

TEST(PalletKinds, ItemsOfKindKeepOrderAndCounts) {
    PalletLoad a(1, 0, 10), b(1, 0, 10);
    const Ptr<Item3dImpl> loose = goods(10, 10, 10);
    // The counts checked are those of the pairs, not the items' own quantities; b stands before a
    // so that a reordering would show.
    ItemQList list{{b.pallet, 4}, {loose, 9}, {a.pallet, 2}};
    const ItemQList pallets = itemsOfKind(list, kindPallet);
    ASSERT_EQ(pallets.size(), 2u);
    EXPECT_EQ(pallets.front().first.get(), static_cast<IItem*>(b.pallet.get()));
    EXPECT_EQ(pallets.front().second, 4u);
    EXPECT_EQ(pallets.back().second, 2u);
}

TEST(PalletStock, LimitsAndTakesRepeatedVehicleLoadings) {
    // A vehicle loading of two pallets of one loaded-pallet item whose type has three left.
    PalletLoad load(1, 0, 3);
    const Ptr<StubVehicle> lorry(new StubVehicle);
    const Ptr<PackResultElement> vehicleLoad =
        loadedElement(lorry, {oneBox(placed(load.pallet, 0, 0, 0)), oneBox(placed(load.pallet, 1200, 0, 0))});
    const ItemQMap placed = placedItemsFrom(*vehicleLoad, 0);
    // Each loading needs two pallets, so three in stock allow 3 / 2 = 1 repeat of the ten asked
    // for.
    EXPECT_EQ(limitByPalletStock(10, placed), 1u);
    EXPECT_EQ(limitByPalletStock(0, placed), 0u);
    // One repeat uses two pallets: the stock falls from 3 to 1 and the quantity of the pallet
    // result rises from 1 to 3, which keeps the two in step.
    takeRepeatedPallets(placed, 1);
    EXPECT_EQ(load.type->quantity(), 1u);
    EXPECT_EQ(load.element->quantity_value, 3u);

    // Unlimited stock sets no limit.
    load.type->setQuantity(4294967295u);
    EXPECT_EQ(limitByPalletStock(10, placed), 10u);
    takeRepeatedPallets(placed, 2);
    EXPECT_EQ(load.type->quantity(), 4294967295u);

    // From a set past the end nothing is placed.
    EXPECT_TRUE(placedItemsFrom(*vehicleLoad, 2).empty());
    EXPECT_EQ(placedItemsFrom(*vehicleLoad, 1).at(Ptr<IItem>(load.pallet)), 1u);
    EXPECT_EQ(packedSetCount(*vehicleLoad), 2u);
}

// The stocks as they were, less the pallets a kept loading carries beyond its base; an unlimited
// type and a dropped loading (none kept) leave nothing taken.
TEST(PalletStock, ADroppedLoadingGivesItsPalletsBack) {
    PalletLoad eur(1, 0, 5), other(1, 0, 4294967295u);
    const Ptr<StubVehicle> lorry(new StubVehicle);
    const Ptr<PackResultElement> base = loadedElement(lorry, {oneBox(placed(eur.pallet, 0, 0, 0))});
    const Ptr<PackResultElement> kept = loadedElement(
        lorry, {oneBox(placed(eur.pallet, 0, 0, 0)), oneBox(placed(eur.pallet, 1200, 0, 0)),
                oneBox(placed(eur.pallet, 2400, 0, 0)), oneBox(placed(other.pallet, 3600, 0, 0))});
    Ptr<VehicleList> types(new VehicleList);
    types->push_back(Ptr<IVehicle>(eur.type));
    types->push_back(Ptr<IVehicle>(other.type));
    // The stocks are recorded here, before the loop changes them.
    const PalletStocks stocks(types.get());
    struct Case {
        const char* label;
        const PackResultElement* element;
        const PackResultElement* base;
        uint32_t left;
    };
    // From a stock of 5: the kept loading carries three eur pallets, 5 - 3 = 2; against a base
    // that already carries one, 5 - (3 - 1) = 3; a null loading takes nothing, and a loading equal
    // to its base adds nothing, so 5 remains.
    for (const Case c :
         {Case{"kept", kept.get(), nullptr, 2}, Case{"kept beyond its base", kept.get(), base.get(), 3},
          Case{"dropped", nullptr, nullptr, 5}, Case{"the base alone", base.get(), base.get(), 5}}) {
        // Starting from 0 shows that settle sets the stock from the record instead of adjusting
        // the value it finds.
        eur.type->setQuantity(0);
        stocks.settle(c.element, c.base);
        EXPECT_EQ(eur.type->quantity(), c.left) << c.label;
        EXPECT_EQ(other.type->quantity(), 4294967295u) << c.label;
    }
}

} // namespace

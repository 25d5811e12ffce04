// The tare, group and order layers over the real lower chain: a task with tares, bulk and groups packed
// end to end, the loaded tares numbered per tare type in every task pack, and a group of whole sets
// whose members carry different orders.

#include "engine/algorithms/packer/KubrixOrder.h"
#include "support/LoadingCheck.h"
#include "support/UpperLayerFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

template <class Layer = KubrixImpl5> struct ChainRig {
    Ptr<WithScaledManagers<Layer>> packer{new WithScaledManagers<Layer>};
    Ptr<RecordingLogger> log{new RecordingLogger};
    Ptr<ItemList> items{new ItemList};
    Ptr<VehicleList> vehicles{new VehicleList};
    Ptr<PackResult> result{new PackResult};

    ChainRig() {
        packer->pack_alg3d = Ptr<IPackAlg3d>(new LineUpAlg3d);
        packer->rows_alg3d = nullptr;
        packer->block_combiner = nullptr;
        packer->attached = log;
        vehicles->push_back(lorry(3000, 2400, 2400));
    }
    template <class T> Ptr<T> add(const Ptr<T>& item) {
        items->push_back(item);
        return item;
    }
    // Packs, and asks the independent judge about every loading.
    void run() {
        packer->pack(result, items, Ptr<IListVehicle>(vehicles), nullptr);
        EXPECT_EQ(loadingFaults(*result), noFaults);
    }
    // Loaded pieces of the item over the result's vehicles (goods: filled tares resolved).
    uint32_t loaded(const Ptr<IItem>& item) const {
        const ItemQMap goods = result->vehicleItemQMap();
        const auto found = goods.find(item);
        return found == goods.end() ? 0 : found->second;
    }
    std::vector<const TareItem*> tares() const {
        std::vector<const TareItem*> out;
        for (const ItemQPair& pair : result->vehicleItemQList())
            if (const auto* tare = dynamic_cast<const TareItem*>(pair.first.get()))
                out.push_back(tare);
        return out;
    }
};

TEST(KubrixUpperChain, ATaskWithTaresBulkAndGroupsIsPackedAndItsTaresNumbered) {
    ChainRig<> rig;
    // Two crates hold 16 of the 19 pieces of sand; the rest goes into one box.
    const Ptr<Item3dImpl> crate = rig.add(tareItem("crate", 200, 2));
    const Ptr<Item3dImpl> box = rig.add(tareItem("box", 150, 5));
    const Ptr<Item3dImpl> sand = rig.add(bulkPiece("sand", 100, 19));
    const Ptr<Item3dImpl> a = rig.add(groupMember("a", 300, 5, 1, 0, 2));
    const Ptr<Item3dImpl> b = rig.add(groupMember("b", 300, 4, 1, 0, 1));
    const Ptr<Item3dImpl> plain = rig.add(plainItem("plain", 200, 200, 200, 3));
    rig.run();
    ASSERT_FALSE(rig.result->empty());
    EXPECT_EQ(rig.loaded(sand), 19u);
    EXPECT_EQ(sand->quantity(), 0u);
    EXPECT_EQ(rig.loaded(plain), 3u);
    // Kind 0: whole sets of two a and one b.
    EXPECT_EQ(rig.loaded(a) + a->quantity(), 5u);
    EXPECT_EQ(rig.loaded(a), 2 * rig.loaded(b));
    EXPECT_GT(rig.loaded(b), 0u);
    std::map<std::string, std::vector<uint32_t>> numbers;
    for (const TareItem* tare : rig.tares())
        numbers[tare->tare_value->name()].push_back(tare->index_value);
    EXPECT_EQ(numbers, (std::map<std::string, std::vector<uint32_t>>{{"box", {1}}, {"crate", {1}}}));
    EXPECT_EQ(crate->quantity() + box->quantity(), 4u);
    EXPECT_EQ(linesStarting(*rig.log, "PACK-GRP: --> start").size(), 1u);

    // Numbered again from 1 by the next task pack, whatever the tare switch says.
    for (const TareItem* tare : rig.tares())
        const_cast<TareItem*>(tare)->index_value = 7;
    rig.packer->setParam(19, false, 0);
    rig.run();
    for (const TareItem* tare : rig.tares())
        EXPECT_EQ(tare->index_value, 1u);
}

// While orders are on, a group of whole sets whose members carry different orders (a member without
// an order counts as one) is packed as ungrouped items, each under its own order, and its members keep
// their group values; with orders off, or of one order, it loads in whole sets of two a and one b.
TEST(KubrixUpperChain, AGroupOfWholeSetsOfMixedOrdersIsPackedUngroupedWhileOrdersAreOn) {
    struct Case {
        const char* label;
        uint32_t orderOfB;
        bool orders;
        uint32_t loadedA, loadedB;
    };
    const Case cases[] = {
        {"orders 1 and 2", 2, true, 5, 4},
        {"order 1 and none", noOrder, true, 5, 4},
        {"orders off", 2, false, 4, 2},
        {"one order", 1, true, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ChainRig<KubrixImpl6> rig;
        rig.packer->setParam(3, c.orders, 0);
        const Ptr<Item3dImpl> a = rig.add(groupMember("a", 300, 5, 1, 0, 2));
        const Ptr<Item3dImpl> b = rig.add(groupMember("b", 300, 4, 1, 0, 1));
        a->order_value = 1;
        b->order_value = c.orderOfB;
        const uint32_t groupA = a->group_value, groupB = b->group_value;
        rig.run();
        EXPECT_EQ(rig.loaded(a), c.loadedA);
        EXPECT_EQ(rig.loaded(b), c.loadedB);
        EXPECT_EQ(a->group_value, groupA);
        EXPECT_EQ(b->group_value, groupB);
    }
}

} // namespace

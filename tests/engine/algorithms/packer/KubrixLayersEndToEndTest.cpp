// The three layers packing whole tasks on the driver with the plane-set algorithm and the real pack
// managers: boxes inside their vehicles, none intruding, each standing its way and on at least half its
// base (to an independent judge too), pieces adding up, the same plan twice, and the number of 3D
// packings within each layer's bound.

#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/algorithms/packer/KubrixPallet.h"
#include "support/AlgorithmCreators.h"
#include "support/LayerFixtures.h"
#include "support/LoadingCheck.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

class KubrixLayersEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }
};

struct Task {
    Ptr<ItemList> items{new ItemList};
    Ptr<VehicleList> vehicles{new VehicleList};
    Ptr<PackResult> result{new PackResult};
    std::vector<Ptr<Item3dImpl>> kinds;
    uint32_t pieces = 0;

    void add(const std::string& name, uint32_t l, uint32_t w, uint32_t h, uint32_t quantity, double mass) {
        const Ptr<Item3dImpl> item = plainItem(name, l, w, h, quantity, mass);
        items->push_back(item);
        kinds.push_back(item);
        pieces += quantity;
    }
    // Pieces in the vehicles (on pallets too) and left over add up to what was given.
    void expectPiecesAddUp() const {
        uint32_t placed = 0;
        for (const auto& [item, n] : result->vehicleItemQMap())
            placed += n;
        uint32_t left = 0;
        for (const Ptr<Item3dImpl>& item : kinds)
            left += item->quantity();
        EXPECT_EQ(placed + left, pieces);
        EXPECT_GT(placed, 0u);
    }
};

// Uniform blocks only, as the lowest speed level sets them.
void uniformBlocksOnly(KubrixImpl& packer) {
    ZEFA::ptr_cast<BlockCombinerUM>(packer.block_combiner)->setMaxIter(0);
}

template <class Layer> Ptr<Layer> packerCounting(CountingAlg3d*& counter) {
    Ptr<Layer> packer(new Layer);
    counter = new CountingAlg3d;
    packer->pack_alg3d = Ptr<IPackAlg3d>(counter);
    uniformBlocksOnly(*packer);
    return packer;
}

Task halfFullLorryTask() {
    Task t;
    t.add("crate", 600, 400, 400, 12, 20.0);
    t.add("box", 400, 300, 300, 10, 8.0);
    t.vehicles->push_back(lorry(6000, 2400, 2400, 20000.0));
    return t;
}

int32_t usedLength(const PackResult& result) {
    int32_t length = 0;
    for (const Ptr<PackResultElement>& e : result)
        if (e && e->packManager())
            length = std::max(length, e->packManager()->maxCoord(0));
    return length;
}

TEST_F(KubrixLayersEndToEnd, AHalfFullLorryPacksShorterWithCompaction) {
    std::string plans[2];
    int32_t compacted = 0;
    for (int run = 0; run < 2; ++run) {
        Task t = halfFullLorryTask();
        CountingAlg3d* counter = nullptr;
        const Ptr<KubrixImpl1> packer = packerCounting<KubrixImpl1>(counter);
        packer->pack(t.result, t.items, Ptr<IListVehicle>(t.vehicles), nullptr);
        EXPECT_TRUE(t.result->isValid(nullptr));
        EXPECT_EQ(loadingFaults(*t.result), noFaults);
        t.expectPiecesAddUp();
        ASSERT_EQ(t.result->size(), 1u);
        // The normal pass, at most seven search steps, no roof search, one add pass.
        EXPECT_LE(counter->packs, 1 + 7 + 1);
        EXPECT_GT(counter->packs, 1);
        plans[run] = planText(*t.result);
        compacted = usedLength(*t.result);
    }
    EXPECT_EQ(plans[0], plans[1]);

    Task plain = halfFullLorryTask();
    const Ptr<KubrixImpl1> packer(new KubrixImpl1);
    uniformBlocksOnly(*packer);
    packer->setParam(5, false, 0);
    packer->pack(plain.result, plain.items, Ptr<IListVehicle>(plain.vehicles), nullptr);
    EXPECT_LE(compacted, usedLength(*plain.result));
}

Task frontHeavyTask() {
    Task t;
    t.add("heavy", 1200, 800, 1000, 4, 1000.0);
    t.add("light", 1200, 800, 1000, 4, 500.0);
    const Ptr<VehLorry> truck = lorry(7200, 2400, 2400, 24000.0);
    truck->setFrontAxlePos(1000);
    truck->setBackAxlePos(1000);
    truck->setFrontAxleTon(4000.0);
    truck->setBackAxleTon(18000.0);
    t.vehicles->push_back(truck);
    return t;
}

TEST_F(KubrixLayersEndToEnd, ALorryWhosePlainPackingOverloadsTheFrontAxle) {
    // Plainly packed, the load lies at the front.
    {
        Task plain = frontHeavyTask();
        const Ptr<KubrixImpl2> packer(new KubrixImpl2);
        uniformBlocksOnly(*packer);
        packer->setParam(7, false, 0);
        packer->setParam(5, false, 0);
        packer->pack(plain.result, plain.items, Ptr<IListVehicle>(plain.vehicles), nullptr);
        ASSERT_EQ(plain.result->size(), 1u);
        ASSERT_EQ(plain.result->front()->axleStatus(), PackResultElement::axleOverloaded);
    }
    std::string plans[2];
    for (int run = 0; run < 2; ++run) {
        Task t = frontHeavyTask();
        CountingAlg3d* counter = nullptr;
        const Ptr<KubrixImpl2> packer = packerCounting<KubrixImpl2>(counter);
        const Ptr<RecordingLogger> log(new RecordingLogger);
        packer->attached = log;
        packer->pack(t.result, t.items, Ptr<IListVehicle>(t.vehicles), nullptr);
        EXPECT_TRUE(t.result->isValid(nullptr));
        EXPECT_EQ(loadingFaults(*t.result), noFaults);
        t.expectPiecesAddUp();
        EXPECT_FALSE(linesStarting(*log, "PACK-AXLE: iteration 1:").empty());
        // Compaction stays off for the axle vehicle: at most 19 packings of one vehicle, and no repeat.
        EXPECT_LE(counter->packs, 19);
        ASSERT_FALSE(t.result->empty());
        EXPECT_NE(t.result->front()->axleStatus(), PackResultElement::axleOverloaded);
        plans[run] = planText(*t.result);
    }
    EXPECT_EQ(plans[0], plans[1]);
}

Task palletTask() {
    Task t;
    t.add("carton", 400, 400, 300, 16, 6.0);
    t.add("drum", 600, 600, 800, 4, 80.0);
    t.add("long", 2000, 500, 500, 2, 30.0);
    t.vehicles->push_back(lorry(4000, 2400, 2400, 12000.0));
    const Ptr<PalletVehicle> pallet = palletType(1200, 800, 150, 1800, 25.0);
    pallet->setTonnage(1000.0);
    pallet->setQuantity(20);
    t.vehicles->push_back(pallet);
    return t;
}

TEST_F(KubrixLayersEndToEnd, PalletTypesAndALorry) {
    std::string plans[2];
    for (int run = 0; run < 2; ++run) {
        Task t = palletTask();
        const auto pallet = ZEFA::ptr_cast<PalletVehicle>(t.vehicles->back());
        CountingAlg3d* counter = nullptr;
        const Ptr<KubrixImpl3> packer = packerCounting<KubrixImpl3>(counter);
        packer->use_pallet = 2;
        packer->pack(t.result, t.items, Ptr<IListVehicle>(t.vehicles), nullptr);
        EXPECT_TRUE(t.result->isValid(nullptr));
        EXPECT_EQ(loadingFaults(*t.result), noFaults);
        t.expectPiecesAddUp();
        uint32_t palletsInVehicles = 0, palletsCounted = 0;
        for (const Ptr<PackResultElement>& e : *t.result) {
            if (!e)
                continue;
            if (e->isPallet()) {
                palletsCounted += e->quantity_value;
                EXPECT_LE(e->loadHeight() + 150, 1800);
            } else {
                for (const auto& [item, n] : e->placedItemQMap())
                    if (dynamic_cast<PalletItem*>(item.get()))
                        palletsInVehicles += n * e->quantity_value;
            }
        }
        EXPECT_GT(palletsInVehicles, 0u);
        EXPECT_EQ(palletsCounted, palletsInVehicles);
        EXPECT_EQ(pallet->quantity(), 20u - palletsInVehicles);
        EXPECT_EQ(t.vehicles->size(), 2u);
        EXPECT_FALSE(pallet->packSettings());
        plans[run] = planText(*t.result);
    }
    EXPECT_EQ(plans[0], plans[1]);
}

} // namespace

namespace {

// The same layers with the row algorithm: the pallet layer (over axles and compaction) packs a task
// by rows, boxes inside, none intruding, pieces adding up, the same plan twice.
TEST_F(KubrixLayersEndToEnd, TheLayersPackByRowsToo) {
    std::string plans[2];
    for (int run = 0; run < 2; ++run) {
        Task t = halfFullLorryTask();
        const Ptr<KubrixImpl3> packer(new KubrixImpl3);
        uniformBlocksOnly(*packer);
        ASSERT_TRUE(packer->rows_alg3d);
        packer->setParam(KubrixImpl::packPrincipleParam, true, 0x100);
        uint32_t principle = 0;
        ASSERT_TRUE(packer->getParam(KubrixImpl::packPrincipleParam, &principle));
        ASSERT_EQ(principle >> 8, 1u);
        packer->pack(t.result, t.items, Ptr<IListVehicle>(t.vehicles), nullptr);
        EXPECT_TRUE(t.result->isValid(nullptr));
        EXPECT_EQ(loadingFaults(*t.result), noFaults);
        t.expectPiecesAddUp();
        plans[run] = planText(*t.result);
    }
    EXPECT_EQ(plans[0], plans[1]);
}

} // namespace

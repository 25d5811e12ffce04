// A deadline that ends a layer's packing midway: every temporary change of the layers is set back.

#include "engine/algorithms/packer/KubrixPallet.h"
#include "support/ItemFixtures.h"
#include "support/LayerFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// Builds a packer whose packings go through a fake algorithm that throws a deadline exception at
// the chosen packing, counted from one. Each test lets that exception leave the packer, then reads
// the packer and the vehicles to see that what the layer changed for the run is back at its
// starting value.
template <class Layer> struct DeadlineRig {
    Ptr<WithScaledManagers<Layer>> packer{new WithScaledManagers<Layer>};
    // Owned by the packer once the constructor wraps it in a Ptr; this raw pointer only gives
    // access to throwOnPack and must not be deleted.
    LineUpAlg3d* alg = new LineUpAlg3d;
    Ptr<ItemList> items{new ItemList};

    explicit DeadlineRig(int throwOnPack) {
        packer->pack_alg3d = Ptr<IPackAlg3d>(alg);
        packer->rows_alg3d = nullptr;
        packer->block_combiner = nullptr;
        alg->throwOnPack = throwOnPack;
        items->push_back(plainItem("goods", 1000, 1000, 1000, 3, 300.0));
    }
};

TEST(KubrixLayersDeadline, CompactionIsNotLeftBusy) {
    // At 1 the normal pass itself is cut short; at 3 two packings have finished, so the exception
    // comes after the normal pass.
    for (const int at : {1, 3}) {
        DeadlineRig<KubrixImpl1> rig(at);
        EXPECT_THROW(rig.packer->packVehicle(rig.items, lorry(10000, 2400, 2400), nullptr),
                     ZEFA::DeadLineException);
        EXPECT_FALSE(rig.packer->busy) << at;
    }
}

TEST(KubrixLayersDeadline, AxleRepackingSetsBackTonnageSwitchAndPart) {
    for (const int at : {2, 3}) {
        // A fresh rig for each value, so no state from the previous exception can hide or fake a
        // failure.
        DeadlineRig<KubrixImpl2> rig(at);
        const Ptr<VehLorry> truck = lorry(10000, 2400, 2400, 900.0);
        truck->setFrontAxlePos(1000);
        truck->setBackAxlePos(1000);
        truck->setFrontAxleTon(0.0);
        truck->setFrontAxleMas(100.0);
        EXPECT_THROW(rig.packer->packVehicle(rig.items, truck, nullptr), ZEFA::DeadLineException);
        EXPECT_EQ(truck->tonnage(), 900.0) << at;
        EXPECT_FALSE(rig.packer->getParam(1, nullptr)) << at;
        EXPECT_EQ(rig.packer->axle_part, 0) << at;
    }
    // Coinciding axles.
    DeadlineRig<KubrixImpl2> rig(2);
    const Ptr<VehLorry> truck = lorry(10000, 2400, 2400, 900.0);
    // The back position counts from the rear: 10000 - 5000 = 5000, the same point as the front
    // axle.
    truck->setFrontAxlePos(5000);
    truck->setBackAxlePos(5000);
    truck->setFrontAxleTon(100.0);
    EXPECT_THROW(rig.packer->packVehicle(rig.items, truck, nullptr), ZEFA::DeadLineException);
    EXPECT_EQ(truck->tonnage(), 900.0);
}

TEST(KubrixLayersDeadline, PalletPackAndSpreadingSetBackStageVehicleAndPalletTypes) {
    // The first packing is a pallet's, the second the lorry's.
    for (const int at : {1, 2}) {
        DeadlineRig<KubrixImpl3> rig(at);
        rig.items->front()->setQuantity(3);
        // The 1200 x 1200 base holds a 1000 x 1000 piece, so a pallet packing does take place
        // before the lorry's.
        const Ptr<PalletVehicle> pallet = palletType(1200, 1200, 150, 0);
        pallet->setQuantity(5);
        Ptr<VehicleList> vehicles(new VehicleList);
        vehicles->push_back(lorry(10000, 2400, 2400));
        vehicles->push_back(pallet);
        EXPECT_THROW(rig.packer->pack(Ptr<PackResult>(new PackResult), rig.items, Ptr<IListVehicle>(vehicles),
                                      nullptr),
                     ZEFA::DeadLineException);
        EXPECT_EQ(rig.packer->pallet_stage, 0) << at;
        EXPECT_FALSE(rig.packer->load_vehicle) << at;
        EXPECT_FALSE(rig.packer->m_plist) << at;
        // The caller's own list must again hold both the lorry and the pallet type.
        EXPECT_EQ(vehicles->size(), 2u) << at;
        EXPECT_FALSE(pallet->packSettings()) << at;
        EXPECT_FALSE(rig.packer->busy) << at;
    }
}

} // namespace

// The axle-load layer: its switch and hooks, when it skips, the two-part repacking with corrected
// mass targets, coinciding axles, unset limits, and what the item list holds afterwards.

#include "engine/algorithms/packer/KubrixAxles.h"
#include "support/ItemFixtures.h"
#include "support/LayerFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

struct AxleRig {
    Ptr<WithScaledManagers<KubrixImpl2>> packer{new WithScaledManagers<KubrixImpl2>};
    LineUpAlg3d* alg = new LineUpAlg3d;
    Ptr<RecordingLogger> log{new RecordingLogger};
    Ptr<ItemList> items{new ItemList};
    Ptr<Item3dImpl> item;
    Ptr<VehLorry> vehicle = lorry(10000, 2400, 2400);

    // Ten pieces of 1000 mm and `mass` kg; axles 1000 mm in from each end, 100 kg of the empty lorry
    // on each.
    AxleRig(double front, double back, double mass = 300.0) {
        packer->pack_alg3d = Ptr<IPackAlg3d>(alg);
        packer->rows_alg3d = nullptr;
        packer->attached = log;
        item = plainItem("goods", 1000, 1000, 1000, 10, mass);
        items->push_back(item);
        vehicle->setFrontAxlePos(1000);
        vehicle->setBackAxlePos(1000);
        vehicle->setFrontAxleMas(100.0);
        vehicle->setBackAxleMas(100.0);
        vehicle->setFrontAxleTon(front);
        vehicle->setBackAxleTon(back);
    }
    Ptr<PackResultElement> pack() { return packer->packVehicle(items, vehicle, nullptr); }
    std::vector<std::string> lines(const std::string& text) const { return linesStarting(*log, text); }
    // The list holds exactly what the element did not place.
    void expectRestIsUnplaced(const Ptr<PackResultElement>& e, uint32_t pieces) const {
        uint32_t placed = 0;
        if (e && e->pset_value)
            for (const auto& [i, n] : e->placedItemQMap())
                placed += n;
        EXPECT_EQ(item->quantity() + placed, pieces);
    }
};

TEST(KubrixAxlesFrame, SwitchAndHooks) {
    const Ptr<KubrixImpl2> packer(new KubrixImpl2);
    uint32_t out = 77;
    EXPECT_TRUE(packer->getParam(7, &out));
    EXPECT_EQ(out, 77u);
    packer->setParam(7, false, 1);
    EXPECT_FALSE(packer->getParam(7, nullptr));
    packer->setParam(5, true, 1);
    EXPECT_EQ(packer->compact_dir, 1);

    double a = 50.0, b = 0.0, v = 200.0;
    EXPECT_EQ(packer->freeShare(a, b), 0.0);
    EXPECT_DOUBLE_EQ(packer->freeShare(a, v), 0.75);
    packer->axle_part = 2;
    packer->part_share = 0.5;
    EXPECT_DOUBLE_EQ(packer->freeShare(a, v), 0.5);
    EXPECT_EQ(packer->freeShare(a, b), 0.0);
    EXPECT_EQ(packer->compactCoef(), 5.0);
    EXPECT_EQ(packer->compactDir(), 2);
    packer->axle_part = 0;
    packer->busy = true;
    EXPECT_EQ(packer->compactCoef(), 1.0);
    EXPECT_EQ(packer->compactDir(), 3);
}

TEST(KubrixAxlesPack, SkipsWhereThereIsNothingToBalance) {
    struct Case {
        const char* label;
        bool useAxles;
        double front, back;
        bool rows;
    };
    for (const Case c :
         {Case{"switch off", false, 0.0, -1.0, false}, Case{"no limits", true, -1.0, -1.0, false},
          Case{"row algorithm", true, 0.0, -1.0, true}}) {
        AxleRig rig(c.front, c.back);
        rig.packer->use_axles = c.useAxles;
        if (c.rows) {
            rig.packer->rows_alg3d = Ptr<IPackAlg3d>(new LineUpAlg3d);
            rig.packer->setParam(11, true, 0x0100);
        }
        rig.pack();
        EXPECT_EQ(rig.lines("PACK-AXLE").size(), 1u) << c.label;
        EXPECT_EQ(rig.lines("PACK-AXLE: SKIP!").size(), 1u) << c.label;
    }
}

TEST(KubrixAxlesPack, ALoadWithinTheLimitsIsKept) {
    AxleRig rig(5000.0, 5000.0);
    const Ptr<PackResultElement> e = rig.pack();
    EXPECT_EQ(rig.alg->packs, 1);
    EXPECT_EQ(countLines(*rig.log,
                         "M|KubrixAxle_no_need|PACK-AXLE: axles conditions succeseeded and repacking is "
                         "not nessesary."),
              1u);
    EXPECT_TRUE(rig.lines("PACK-AXLE: --> finish").empty());
    rig.expectRestIsUnplaced(e, 10);
}

TEST(KubrixAxlesPack, AFrontTargetAtZeroLowersTheRearTarget) {
    AxleRig rig(0.0, 10000.0);
    const Ptr<PackResultElement> e = rig.pack();
    const std::vector<std::string> expected = {
        "PACK-AXLE: iteration 1: ton1=0, ton2=10000, x=5000.",
        "PACK-AXLE: iteration 2: ton1=0, ton2=9000, x=5000.",
        "PACK-AXLE: iteration 3: ton1=0, ton2=8100, x=5000.",
        "PACK-AXLE: iteration 4: ton1=0, ton2=7290, x=5000.",
        "PACK-AXLE: iteration 5: ton1=0, ton2=6561, x=5000.",
        "PACK-AXLE: iteration 6: ton1=0, ton2=5904, x=5000.",
        "PACK-AXLE: iteration 7: ton1=0, ton2=5314, x=5000.",
        "PACK-AXLE: iteration 8: ton1=0, ton2=2657, x=5000.",
        "PACK-AXLE: iteration 9: ton1=0, ton2=1328, x=5000.",
    };
    EXPECT_EQ(rig.lines("PACK-AXLE: iteration"), expected);
    // The first packing and two part packings per try: the bound of 19.
    EXPECT_EQ(rig.alg->packs, 19);
    EXPECT_EQ(rig.lines("PACK-AXLE: --> finish").size(), 1u);
    // The empty lorry's 100 kg on the front axle are over its limit: no try keeps it, none is handed back.
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->packManager());
    EXPECT_EQ(rig.lines("PACK-AXLE: no load within the limits; nothing loaded.").size(), 1u);
    rig.expectRestIsUnplaced(e, 10);

    // The tonnage switch is on for the part packings only.
    ASSERT_EQ(rig.alg->tonnageSeen.size(), 19u);
    EXPECT_FALSE(rig.alg->tonnageSeen[0]);
    for (size_t i = 1; i < 19; ++i)
        EXPECT_TRUE(rig.alg->tonnageSeen[i]) << i;
    EXPECT_FALSE(rig.packer->getParam(1, nullptr));
    EXPECT_EQ(rig.packer->axle_part, 0);
    EXPECT_EQ(rig.vehicle->tonnage(), -1.0);

    // Each part's manager fills its share from its own end.
    const auto& setups = rig.packer->setups;
    ASSERT_EQ(setups.size(), 19u);
    EXPECT_EQ(setups[0].mod0, 1.0);
    EXPECT_DOUBLE_EQ(setups[1].mod0, 0.5);
    EXPECT_DOUBLE_EQ(setups[2].mod0, -0.5);
    EXPECT_EQ(setups[2].axis, 2);
}

// Both axles ahead of the load space: the load lies behind the back axle, which it overloads (and lifts
// the front one), and the split midway between them lies outside the vehicle. The back axle's limit of 0
// kg is below the 100 kg of the empty lorry: no load keeps it, and the first result, over it, is not
// handed back.
TEST(KubrixAxlesPack, ASplitOutsideTheVehicleHandsBackNoLoadOverTheLimit) {
    AxleRig rig(-1.0, 0.0);
    rig.vehicle->setFrontAxlePos(-3000);
    rig.vehicle->setBackAxlePos(11000);
    const Ptr<PackResultElement> e = rig.pack();
    EXPECT_EQ(rig.alg->packs, 1);
    EXPECT_TRUE(rig.lines("PACK-AXLE: --> finish").empty());
    EXPECT_EQ(rig.lines("PACK-AXLE: no load within the limits; nothing loaded.").size(), 1u);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->packManager());
    rig.expectRestIsUnplaced(e, 10);
}

// Axles at one place bear half of every mass each, wherever it stands, with their empty masses (100 kg
// each): the load is packed once more under what the tighter axle takes; the payload stays the
// vehicle's own.
TEST(KubrixAxlesPack, CoincidingAxlesShareTheLoadWithTheirEmptyMasses) {
    struct Case {
        double front, back;
        double tonnage;
    };
    for (const Case c :
         {Case{1000.0, 2000.0, 1800.0}, Case{-1.0, 1000.0, 1800.0}, Case{2000.0, 1300.0, 2400.0}}) {
        AxleRig rig(c.front, c.back);
        rig.vehicle->setFrontAxlePos(5000);
        rig.vehicle->setBackAxlePos(5000);
        rig.vehicle->setTonnage(500.0);
        const Ptr<PackResultElement> e = rig.pack();
        ASSERT_EQ(rig.alg->packs, 2);
        EXPECT_EQ(rig.alg->freeMasses[1], c.tonnage);
        EXPECT_EQ(rig.vehicle->tonnage(), 500.0);
        EXPECT_TRUE(rig.lines("PACK-AXLE: --> finish").empty());
        ASSERT_TRUE(e);
        EXPECT_NE(e->axleStatus(), PackResultElement::axleOverloaded) << c.front << "/" << c.back;
        EXPECT_LE(100.0 + (e->mass()) / 2.0, std::min(c.front == -1.0 ? 1e9 : c.front, c.back));
        rig.expectRestIsUnplaced(e, 10);
    }
}

// Both axles ahead of the load space, which lies wholly behind their midpoint: no division; the load is
// packed again under what the back axle takes wherever it stands, then under more while it holds. Every
// piece stands behind the back axle (at 9,000 mm from the front, the front axle at 11,000 mm ahead of
// it): each presses the back axle with more than its mass.
TEST(KubrixAxlesPack, ALoadSpaceBehindTheAxlesMidpointKeepsTheBackLimit) {
    AxleRig rig(-1.0, 3000.0);
    rig.vehicle->setFrontAxlePos(-12000);
    rig.vehicle->setBackAxlePos(9000);
    const Ptr<PackResultElement> e = rig.pack();
    ASSERT_TRUE(e);
    EXPECT_GT(rig.alg->packs, 2);
    EXPECT_TRUE(rig.lines("PACK-AXLE: --> finish").empty());
    // By the lever rule: the back axle at 1,000 mm, the front one at -12,000 mm.
    const double centre = e->massCentre()[0];
    const double back = 100.0 + e->mass() * (centre + 12000.0) / 13000.0;
    EXPECT_LE(back, 3000.0 + 1e-6);
    EXPECT_GT(e->mass(), 0.0);
    rig.expectRestIsUnplaced(e, 10);
}

// One machine of the rig and a lighter one of 2,200 kg, under a payload of 2,800 kg.
Ptr<Item3dImpl> withLighterMachine(AxleRig& rig) {
    rig.item->setQuantity(1);
    const Ptr<Item3dImpl> lighter = plainItem("lighter", 1000, 1000, 1000, 1, 2200.0);
    rig.items->push_back(lighter);
    rig.alg->setParam(1, true, 0);
    rig.vehicle->setTonnage(2800.0);
    return lighter;
}

// A 2,500 kg and a 2,200 kg machine under a 2,800 kg payload, both axles limited to 2,600 kg (200 kg
// empty): a machine at the front wall or at the doors presses that axle with 1.0625 of its mass and lifts
// the other by 0.0625 of it, so only the lighter one loads there (200 + 2,200 x 1.0625 = 2,537.5 kg, the
// other axle 62.5 kg). The division's tries hold nothing or both machines; its try over the limits is cut
// back to the lighter machine.
TEST(KubrixAxlesPack, ADivisionWhoseTriesWithinTheLimitsHoldNothingIsCutBack) {
    AxleRig rig(2600.0, 2600.0, 2500.0);
    rig.vehicle->setFrontAxleMas(200.0);
    rig.vehicle->setBackAxleMas(200.0);
    const Ptr<Item3dImpl> lighter = withLighterMachine(rig);
    const Ptr<PackResultElement> e = rig.pack();
    ASSERT_TRUE(e);
    EXPECT_EQ(rig.lines("PACK-AXLE: the fullest try over the limits cut back.").size(), 1u);
    EXPECT_DOUBLE_EQ(e->mass(), 2200.0);
    EXPECT_EQ(lighter->quantity(), 0u);
    EXPECT_EQ(rig.item->quantity(), 1u);
    // By the lever rule: the front axle at 1,000 mm, the back one at 9,000 mm.
    const double centre = e->massCentre()[0];
    for (const double load :
         {200.0 + 2200.0 * (9000.0 - centre) / 8000.0, 200.0 + 2200.0 * (centre - 1000.0) / 8000.0}) {
        EXPECT_LE(load, 2600.0);
        EXPECT_GE(load, 0.0);
    }
}

// The lighter machine alone at a wall of the lorry with 100 kg on each empty axle lifts the other axle to
// 100 - 2,200 x 0.0625 = -37.5 kg: no try of the division, its cut nor the pack under what the axles take
// wherever it stands keeps both axles above 0 kg, and nothing is handed back that lifts one.
TEST(KubrixAxlesPack, NoLoadThatLiftsAnAxleBelowNothingIsHandedBack) {
    AxleRig rig(2500.0, 2500.0, 2500.0);
    const Ptr<Item3dImpl> lighter = withLighterMachine(rig);
    const Ptr<PackResultElement> e = rig.pack();
    ASSERT_TRUE(e);
    EXPECT_DOUBLE_EQ(e->mass(), 0.0);
    EXPECT_EQ(lighter->quantity(), 1u);
    EXPECT_EQ(rig.item->quantity(), 1u);
}

TEST(KubrixAxlesPack, TargetsScaledToTheTonnageOnlyWhenBothAreSet) {
    struct Case {
        double front, back;
        const char* firstLine;
    };
    for (const Case c : {Case{4000.0, 6000.0, "PACK-AXLE: iteration 1: ton1=2000, ton2=3000, x=5000."},
                         Case{8000.0, -1.0, "PACK-AXLE: iteration 1: ton1=5000, ton2=-1, x=5000."},
                         Case{3000.0, -1.0, "PACK-AXLE: iteration 1: ton1=3000, ton2=-1, x=5000."}}) {
        AxleRig rig(c.front, c.back, 1500.0);
        rig.alg->setParam(1, true, 0);
        rig.vehicle->setTonnage(5000.0);
        rig.vehicle->setFrontAxleMas(5000.0);
        const Ptr<PackResultElement> e = rig.pack();
        const std::vector<std::string> iterations = rig.lines("PACK-AXLE: iteration");
        ASSERT_FALSE(iterations.empty()) << c.firstLine;
        EXPECT_EQ(iterations.front(), c.firstLine);
        EXPECT_TRUE(rig.packer->getParam(1, nullptr));
        EXPECT_EQ(rig.vehicle->tonnage(), 5000.0);
        rig.expectRestIsUnplaced(e, 10);
    }
}

TEST(KubrixAxlesPack, TheDivisionAimsAtTheVolumeShareInFrontOfTheSplit) {
    // Split in the middle: equal volume targets, so the heavier entry suits the heavier front target.
    // Against the whole volume in front (a new layer's share) the bulky entry would go first.
    AxleRig rig(8000.0, 4000.0);
    rig.vehicle->setFrontAxleMas(9000.0);
    rig.items->push_back(plainItem("bulky", 1000, 2400, 2400, 2, 10.0));
    rig.pack();
    ASSERT_GE(rig.alg->offered.size(), 2u);
    EXPECT_EQ(rig.alg->offered[0], 12u);
    EXPECT_EQ(rig.alg->offered[1], 10u);
}

TEST(KubrixAxlesParts, FractionsTargetsAndTheItemsEachPartIsGiven) {
    AxleRig rig(0.0, -1.0);
    const Ptr<Item3dImpl> rear = plainItem("rear", 1000, 1000, 1000, 3, 10.0);
    const Ptr<Item3dImpl> none = plainItem("none", 1000, 1000, 1000, 0, 10.0);
    rig.items->push_back(rear);
    rig.items->push_back(none);
    rig.item->setQuantity(2);
    const ItemQList all = itemQListOf(*rig.items);
    rear->setQuantity(0);
    const ItemQList front = itemQListOf(*rig.items);

    const Ptr<PackResultElement> e =
        rig.packer->packParts(rig.items, all, front, rig.vehicle, 0, 7999.9, -1.0);
    // x at the front end: nothing in front, the whole length behind; entries of quantity 0 count.
    EXPECT_EQ(rig.lines("PACK-AXLE: pack first part"),
              std::vector<std::string>{"PACK-AXLE: pack first part: ton=7999, items=3, fill=0.000000."});
    EXPECT_EQ(rig.lines("PACK-AXLE: pack second part"),
              std::vector<std::string>{"PACK-AXLE: pack second part: ton=-1, items=3, fill=1.000000."});
    ASSERT_EQ(rig.alg->packs, 2);
    EXPECT_EQ(rig.alg->freeMasses[0], 7999.9);
    EXPECT_EQ(rig.alg->freeMasses[1], -1.0);
    EXPECT_EQ(rig.alg->offered[0], 2u);
    EXPECT_EQ(rig.vehicle->tonnage(), -1.0);
    EXPECT_EQ(rig.packer->axle_part, 0);
    EXPECT_EQ(rig.packer->part_share, 1.0);
    ASSERT_TRUE(e);

    // In the middle, with a front part the first pack loads whole: the second gets exactly the rest.
    AxleRig mid(0.0, -1.0);
    mid.item->setQuantity(2);
    mid.items->push_back(rear);
    rear->setQuantity(3);
    const ItemQList midAll = itemQListOf(*mid.items);
    rear->setQuantity(0);
    const ItemQList midFront = itemQListOf(*mid.items);
    mid.packer->packParts(mid.items, midAll, midFront, mid.vehicle, 5000, 10000.0, 10000.0);
    EXPECT_EQ(mid.lines("PACK-AXLE: pack first part"),
              std::vector<std::string>{"PACK-AXLE: pack first part: ton=10000, items=2, fill=0.500000."});
    ASSERT_EQ(mid.alg->offered.size(), 2u);
    EXPECT_EQ(mid.alg->offered[0], 2u);
    EXPECT_EQ(mid.alg->offered[1], 3u);
    EXPECT_EQ(mid.item->quantity(), 0u);
}

TEST(KubrixAxlesParts, ALoadSpaceWithoutLengthGivesTheWholeToTheRear) {
    AxleRig rig(0.0, -1.0);
    rig.vehicle->setSize(0, 0);
    const ItemQList all = itemQListOf(*rig.items);
    rig.packer->packParts(rig.items, all, all, rig.vehicle, 0, 100.0, 100.0);
    EXPECT_EQ(rig.lines("PACK-AXLE: pack first part").front(),
              "PACK-AXLE: pack first part: ton=100, items=1, fill=0.000000.");
    EXPECT_EQ(rig.lines("PACK-AXLE: pack second part").front(),
              "PACK-AXLE: pack second part: ton=100, items=1, fill=1.000000.");
}

} // namespace

namespace {

// Loads added to the rig's lorry loaded with two pieces of 300 kg at its front end: eight pieces of
// `mass` kg lined up behind them.
struct AxleAddCase {
    const char* label;
    double front, back, mass;
    // The front limit set after the first load (0: as it was).
    double lateFront;
    bool balanceAdds;
    uint32_t left;
    // Packed again after the plain add overloaded.
    bool cut;
};

TEST(KubrixAxlesAdd, ALoadAddedOverAnAxleLimitIsCutToTheMassTheAxlesTake) {
    const std::vector<AxleAddCase> cases = {
        {"within the limits: the plain pack", 2000.0, 5000.0, 100.0, 0.0, true, 0, false},
        // 3,700 kg on the front axle; 1,155 kg more may stand anywhere, and a second piece behind
        // the first would put 2,200 kg on it.
        {"over the front limit: one piece more", 2000.0, 5000.0, 1000.0, 0.0, true, 7, true},
        // 1,688 kg more may stand anywhere; behind the first load four pieces put 1,600 kg on the back
        // axle, five 2,288 kg.
        {"over the back limit: four pieces more", -1.0, 2000.0, 1000.0, 0.0, true, 4, true},
        // Nothing keeps the lowered limit: no add is tried, the load comes back as it was.
        {"a lorry already over its limit takes nothing", 2000.0, 5000.0, 100.0, 500.0, true, 8, false},
        {"adds left uncut", 2000.0, 5000.0, 1000.0, 0.0, false, 0, false},
    };
    for (const AxleAddCase& c : cases) {
        AxleRig rig(c.front, c.back);
        rig.item->setQuantity(2);
        const Ptr<PackResultElement> loaded = rig.pack();
        ASSERT_NE(loaded->axleStatus(), PackResultElement::axleOverloaded) << c.label;
        if (c.lateFront != 0.0)
            rig.vehicle->setFrontAxleTon(c.lateFront);
        const Ptr<Item3dImpl> heavy = plainItem("heavy", 1000, 1000, 1000, 8, c.mass);
        rig.items->push_back(heavy);
        rig.packer->balance_adds = c.balanceAdds;
        const int before = rig.alg->packs;
        const Ptr<PackResultElement> added =
            rig.packer->packVehicle(rig.items, Ptr<IVehicle>(loaded), nullptr);
        ASSERT_TRUE(added) << c.label;
        EXPECT_EQ(heavy->quantity(), c.left) << c.label;
        EXPECT_EQ(rig.alg->packs - before > 1, c.cut) << c.label;
        EXPECT_EQ(rig.lines("PACK-AXLE: the load added to").empty(), !c.cut) << c.label;
        if (c.cut && c.lateFront == 0.0) {
            ASSERT_TRUE(added->packManager()) << c.label;
            EXPECT_EQ(added->packManager()->size(), loaded->packManager()->size() + 8 - c.left) << c.label;
            EXPECT_TRUE(rig.alg->tonnageSeen.back()) << c.label;
        }
        if (c.lateFront != 0.0) {
            EXPECT_EQ(added.get(), loaded.get()) << c.label;
        }
        const bool withinLimits = added->axleStatus() != PackResultElement::axleOverloaded;
        EXPECT_EQ(withinLimits, c.balanceAdds && c.lateFront == 0.0) << c.label;
        EXPECT_EQ(rig.vehicle->tonnage(), -1.0) << c.label;
        EXPECT_FALSE(rig.packer->getParam(1, nullptr)) << c.label;
    }
}

TEST(KubrixAxlesAdd, TheSpareMassIsWhatTheTighterAxleTakesAtItsWorstPlace) {
    // Two pieces of 300 kg over the front axle at 1,000 mm: 700 kg on it, 100 kg on the back axle; the
    // span of 8,000 mm; a piece at the front end puts 9/8 of its mass on the front axle, one at the back
    // end 9/8 on the back axle; the centre truncated adds 600/8,000 kg. At the front end a piece also lifts
    // the back axle by 1/8 of its mass: more than about 800 kg there would lift it below 0 kg.
    const double lift = (100.0 - 0.075) / (0.125 + 1.0 / 8000);
    struct Case {
        double front, back, spare;
    };
    for (const Case c :
         {Case{2000.0, 5000.0, lift}, Case{1500.0, 5000.0, (800.0 - 0.075) / (1.125 + 1.0 / 8000)},
          Case{-1.0, 2000.0, lift}, Case{600.0, 5000.0, 0.0}, Case{-1.0, -1.0, -1.0}}) {
        AxleRig rig(2000.0, 5000.0);
        rig.item->setQuantity(2);
        const Ptr<PackResultElement> loaded = rig.pack();
        rig.vehicle->setFrontAxleTon(c.front);
        rig.vehicle->setBackAxleTon(c.back);
        EXPECT_NEAR(axleSpareMass(*loaded), c.spare, 1e-9) << c.front << "/" << c.back;
    }
}

} // namespace

// The compaction layer: its parameter, when it skips, the bisection of whole packings, the roof forms,
// the add pass, and what the item list holds afterwards.

#include "engine/algorithms/packer/KubrixCompact.h"
#include "engine/algorithms/rows/BlockRow.h"
#include "support/ItemFixtures.h"
#include "support/LayerFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace testsupport;

// Drives the compaction layer over a simple line-up algorithm and checks how often it packs, which
// shares it hands the manager and what the item list holds afterwards. The rig joins packer,
// algorithm, log and item list. A packVehicle call makes a normal pass, may then bisect for a
// shorter share, and may end with an add pass or a roof search. Tests read the course of a call
// from the packing count, the recorded manager setups and the log lines.
struct CompactRig {
    Ptr<WithScaledManagers<KubrixImpl1>> packer{new WithScaledManagers<KubrixImpl1>};
    LineUpAlg3d* alg = new LineUpAlg3d;
    Ptr<RecordingLogger> log{new RecordingLogger};
    Ptr<ItemList> items{new ItemList};

    // The packer holds the algorithm through pack_alg3d, while alg is only a plain pointer to it
    // for reading counters and setting parameters. A test that puts another algorithm into
    // pack_alg3d must stop using alg. The row algorithm is cleared, so a test of a row principle
    // has to supply one itself.
    CompactRig() {
        packer->pack_alg3d = Ptr<IPackAlg3d>(alg);
        packer->rows_alg3d = nullptr;
        packer->attached = log;
    }
    Ptr<Item3dImpl> add(uint32_t l, uint32_t w, uint32_t h, uint32_t quantity, double mass = 1.0) {
        const Ptr<Item3dImpl> item = plainItem("goods", l, w, h, quantity, mass);
        items->push_back(item);
        return item;
    }
    bool logged(const std::string& text) const { return !linesStarting(*log, text).empty(); }
    bool opened(const std::string& process) const { return countLines(*log, "start|" + process) > 0; }
};

uint32_t placedCount(const Ptr<PackResultElement>& e) {
    uint32_t n = 0;
    for (const auto& [item, count] : e->placedItemQMap())
        n += count;
    return n;
}

TEST(KubrixCompactParam, IndexFiveSetsAxisAndCoefficient) {
    const Ptr<KubrixImpl1> packer(new KubrixImpl1);
    // The low word is the axis and the high word switches the coefficient: 0x00010002 gives axis 2
    // and 8.0. Reading the parameter back returns the axis alone, 2, without the high word.
    packer->setParam(5, true, 0x00010002);
    EXPECT_EQ(packer->compact_dir, 2);
    EXPECT_EQ(packer->compact_coef, 8.0);
    uint32_t out = 99;
    EXPECT_TRUE(packer->getParam(5, &out));
    EXPECT_EQ(out, 2u);

    // With a high word of 0 the coefficient becomes 1.0, and the parameter then reads as off
    // although the axis is stored.
    packer->setParam(5, true, 3);
    EXPECT_EQ(packer->compact_dir, 3);
    EXPECT_EQ(packer->compact_coef, 1.0);
    EXPECT_FALSE(packer->getParam(5, nullptr));

    // Switched off, the call ignores its value: the axis stays 3 and does not become 1.
    packer->setParam(5, false, 1);
    EXPECT_EQ(packer->compact_dir, 3);
    EXPECT_EQ(packer->compact_coef, 1.0);

    // 1.5 does not compact, but the parameter reads as on.
    packer->compact_dir = 0;
    packer->compact_coef = 1.5;
    EXPECT_TRUE(packer->getParam(5, nullptr));
}

TEST(KubrixCompactPack, SkipsWithoutACompactionInForce) {
    struct Case {
        double coef;
        uint16_t dir;
        const char* line;
    };
    // The first three cases skip because of the coefficient. The last has a coefficient that would
    // compact, and skips because 3 is no axis of the vehicle (0 to 2); its line still names the
    // coefficient.
    for (const Case c : {Case{0.0, 0, "PACK-COMP: SKIP! (compact coef is 0.000000)."},
                         Case{-2.0, 0, "PACK-COMP: SKIP! (compact coef is -2.000000)."},
                         Case{1.5, 0, "PACK-COMP: SKIP! (compact coef is 1.500000)."},
                         Case{8.0, 3, "PACK-COMP: SKIP! (compact coef is 8.000000)."}}) {
        CompactRig rig;
        rig.packer->compact_coef = c.coef;
        rig.packer->compact_dir = c.dir;
        rig.add(1000, 1000, 1000, 3);
        const Ptr<PackResultElement> e =
            rig.packer->packVehicle(rig.items, lorry(10000, 2400, 2400), nullptr);
        // Skipping drops only the search: the one normal packing still runs and its loading is
        // returned.
        EXPECT_EQ(rig.alg->packs, 1) << c.line;
        EXPECT_EQ(placedCount(e), 3u) << c.line;
        EXPECT_TRUE(rig.logged(c.line)) << c.line;
        EXPECT_FALSE(rig.logged("PACK-COMP: --> start")) << c.line;
    }
}

TEST(KubrixCompactPack, LeavesVehiclesWithAxleLimitsToTheAxleSwitch) {
    for (const bool axlesOn : {true, false}) {
        CompactRig rig;
        rig.alg->setParam(7, axlesOn, 0);
        rig.add(1000, 1000, 1000, 3);
        const Ptr<VehLorry> v = lorry(10000, 2400, 2400);
        v->setFrontAxleTon(5000.0);
        rig.packer->packVehicle(rig.items, v, nullptr);
        // The same axle limit stops compaction only while the algorithm's parameter 7 is on; with
        // it off the search packs again after the normal pass.
        EXPECT_EQ(rig.logged("PACK-COMP: SKIP!"), axlesOn);
        EXPECT_EQ(rig.alg->packs > 1, !axlesOn);
    }
}

TEST(KubrixCompactPack, ANearlyFullVehicleIsReturnedWithoutSearch) {
    CompactRig rig;
    // Ten pieces of 1000 with the vehicle's full cross-section fill its length of 10000 exactly,
    // so no shorter share could hold them.
    rig.add(1000, 2400, 2400, 10);
    const Ptr<PackResultElement> e = rig.packer->packVehicle(rig.items, lorry(10000, 2400, 2400), nullptr);
    EXPECT_EQ(rig.alg->packs, 1);
    EXPECT_EQ(placedCount(e), 10u);
    EXPECT_FALSE(rig.opened("KBX_ALG_COMP_MAIN"));
    // The early return must also leave the packer free for its next call.
    EXPECT_FALSE(rig.packer->busy);
}

TEST(KubrixCompactPack, FindsTheShortestShareThatStillTakesTheLoad) {
    CompactRig rig;
    // Three pieces need 3000 of 10000, a share of 0.3, which is also the lower end of the search.
    // So every midpoint succeeds and pulls the upper end down: 0.65, 0.475, 0.3875 and so on.
    // After seven halvings it is 0.3 + 0.7 / 128 = 0.30546875.
    const Ptr<Item3dImpl> item = rig.add(1000, 2400, 2400, 3);
    const Ptr<PackResultElement> e = rig.packer->packVehicle(rig.items, lorry(10000, 2400, 2400), nullptr);
    // The normal pass and seven halvings of [0.3, 1]; nothing left for an add pass.
    EXPECT_EQ(rig.alg->packs, 8);
    EXPECT_FALSE(rig.opened("KBX_ALG_COMP_ADD"));
    EXPECT_EQ(placedCount(e), 3u);
    EXPECT_EQ(item->quantity(), 0u);
    ASSERT_EQ(rig.packer->setups.size(), 8u);
    // The normal pass packs the whole vehicle; the search hands the manager shares along the length.
    EXPECT_EQ(rig.packer->setups[0].factor, 1.0);
    EXPECT_NEAR(rig.packer->setups[1].factor, 0.65, 1e-12);
    EXPECT_EQ(rig.packer->setups[1].axis, 0);
    EXPECT_NEAR(rig.packer->high_part, 0.30546875, 1e-12);
    EXPECT_LT(e->pset_value->maxCoord(0), 3100);
    EXPECT_TRUE(rig.logged("PACK-COMP: --> finish"));
}

TEST(KubrixCompactPack, AddsWhatIsLeftOnlyOnPlaneSetsAndOntoVehicles) {
    struct Case {
        const char* label;
        bool rows;
        bool pallet;
        uint32_t pieces;
        bool addPass;
    };
    for (const Case c :
         {Case{"pieces left", false, false, 20, true}, Case{"row algorithm", true, false, 20, false},
          Case{"loaded pallet", false, true, 20, false}, Case{"nothing left", false, false, 3, false}}) {
        // Laid in one line, 20 pieces of 100 need 2000 against a length of 1200, so some are left
        // for an add pass; 3 pieces need 300 and leave none.
        CompactRig rig;
        if (c.rows) {
            rig.packer->rows_alg3d = Ptr<IPackAlg3d>(new LineUpAlg3d);
            rig.packer->setParam(11, true, 0x0100);
        }
        const Ptr<Item3dImpl> item = rig.add(100, 100, 100, c.pieces);
        // Both branches are converted to the interface pointer because the conditional operator
        // needs one common type.
        const Ptr<IVehicle> vehicle = c.pallet ? Ptr<IVehicle>(palletType(1200, 800, 100, 1100))
                                               : Ptr<IVehicle>(lorry(1200, 800, 1000));
        const Ptr<PackResultElement> e = rig.packer->packVehicle(rig.items, vehicle, nullptr);
        EXPECT_EQ(rig.opened("KBX_ALG_COMP_ADD"), c.addPass) << c.label;
        // The list holds exactly what the element did not place.
        EXPECT_EQ(item->quantity() + placedCount(e), c.pieces) << c.label;
    }
}

TEST(KubrixCompactPack, PackingOntoALoadedElementTakesOnlyWhatItGained) {
    CompactRig rig;
    const Ptr<Item3dImpl> item = rig.add(1000, 1000, 1000, 2);
    // A coefficient of 1.0 keeps compaction out of the first loading, so the second call alone is
    // under test.
    rig.packer->compact_coef = 1.0;
    const Ptr<PackResultElement> first =
        rig.packer->packVehicle(rig.items, lorry(10000, 2400, 2400), nullptr);
    ASSERT_EQ(placedCount(first), 2u);
    rig.packer->compact_coef = 8.0;
    // The first call emptied the list; it now offers ten pieces next to the two already on the
    // vehicle.
    item->setQuantity(10);
    const Ptr<PackResultElement> e = rig.packer->packVehicle(rig.items, Ptr<IVehicle>(first), nullptr);
    // The element ends with 10 pieces, 2 of them from before. The gain is 8, so the list keeps 10
    // - 8 = 2; taking the element's whole count would leave 0.
    EXPECT_EQ(placedCount(e), 10u);
    EXPECT_EQ(item->quantity(), 2u);
}

// A loaded pallet stands for its pallet with only its load's height: what is added outmeasures it,
// and the search must still never hand the manager more than the whole pallet.
TEST(KubrixCompactPack, OntoALowLoadedPalletTheSearchKeepsWithinThePallet) {
    CompactRig rig;
    const Ptr<Item3dImpl> item = rig.add(100, 100, 100, 1);
    rig.packer->compact_coef = 1.0;
    const Ptr<PackResultElement> loaded =
        rig.packer->packVehicle(rig.items, Ptr<IVehicle>(palletType(1200, 800, 100, 1100)), nullptr);
    ASSERT_EQ(placedCount(loaded), 1u);
    ASSERT_EQ(loaded->size(2), 100u);
    rig.packer->compact_coef = 8.0;
    // Drops the setups of the first loading, so that the loop below judges the second call alone.
    rig.packer->setups.clear();
    // These pieces are 400 high while the loaded pallet measures 100, so a share taken against
    // that height would come to 4.
    rig.add(400, 400, 400, 4);
    rig.packer->packVehicle(rig.items, Ptr<IVehicle>(loaded), nullptr);
    // Without this the loop could pass although no search had run.
    ASSERT_TRUE(rig.opened("KBX_ALG_COMP_MAIN"));
    for (const ManagerSetup& setup : rig.packer->setups)
        EXPECT_LE(setup.factor, 1.0);
}

// Lines the pieces up as its base does and lays a row on the loaded block row: the row lifts that
// row's roof to a height of its own (1000 + 100 per packing).
class RoofLiftingAlg3d : public LineUpAlg3d {
public:
    explicit RoofLiftingAlg3d(Ptr<BlockRow> r) : row(std::move(r)) {}
    int32_t pack(const Ptr<ItemList>& items, const Ptr<IPackManager>& manager,
                 const Ptr<ZEFA::Root>& prepared) override {
        // The roof is read before anything is laid, so this is the height the layer left for this
        // packing.
        found.push_back(row->roof_bottom);
        const int32_t packed = LineUpAlg3d::pack(items, manager, prepared);
        // Uses the packing count after the base call, so the first packing lays 1100, the second
        // 1200. As each height differs, a roof kept from the wrong step shows up.
        row->roof_bottom = 1000 + 100 * packs;
        lifted[manager.get()] = row->roof_bottom;
        return packed;
    }
    Ptr<BlockRow> row;
    // The roof bottom each packing found, and the one it laid, by its manager.
    std::vector<int32_t> found;
    std::map<const IPackManager*, int32_t> lifted;
};

// The plain loading and each step of the search continue the loaded vehicle's block row and lift its
// roof: every step starts from the roof as the vehicle came, and the roof ends as the loading kept laid
// it.
TEST(KubrixCompactPack, EachStepStartsFromTheRoofsTheLoadedVehicleCameWith) {
    CompactRig rig;
    const Ptr<BlockRow> row(new BlockRow);
    row->items_in_roof.resize(1);
    // No packing lays a roof at 600, since theirs start at 1100, so finding 600 means the roof was
    // put back.
    row->roof_bottom = 600;
    auto* alg = new RoofLiftingAlg3d(row);
    rig.packer->pack_alg3d = Ptr<IPackAlg3d>(alg);
    rig.add(1000, 2400, 2400, 3);
    // The load takes the first 5 m; the row ends it.
    const Ptr<TestPackManager> held(new TestPackManager);
    held->setVehicle(lorry(10000, 2400, 2400));
    held->addPackedSet(Ptr<IPackedSet>(new OneBoxPackedSet(Ptr<IBoxPos3d>(
        new BoxPos3dImpl(Ptr<IItem3d>(plainItem("held", 5000, 2400, 2400, 1)), 0, Point3l(0, 0, 0))))));
    // The manager gets the very row the algorithm lifts, not a copy. Each packing therefore
    // changes the loaded vehicle itself, and the layer has to restore the roof between steps.
    held->addPackedSet(Ptr<IPackedSet>(row.get()));
    const Ptr<PackResultElement> loaded(new PackResultElement);
    loaded->pset_value = held;
    loaded->vehicle_value = held->vehicle();
    const Ptr<PackResultElement> e = rig.packer->packVehicle(rig.items, Ptr<IVehicle>(loaded), nullptr);
    ASSERT_TRUE(e);
    // Demands the normal pass and at least two search steps; a single packing would find 600
    // without any restoring.
    ASSERT_GT(alg->found.size(), 2u);
    for (size_t i = 0; i < alg->found.size(); ++i)
        EXPECT_EQ(alg->found[i], 600) << "packing " << i + 1;
    // Checked first because the lookup below would insert a 0 for an unknown manager. The loading
    // kept need not be the last one tried.
    ASSERT_EQ(alg->lifted.count(e->packManager().get()), 1u);
    EXPECT_EQ(row->roof_bottom, alg->lifted[e->packManager().get()]);
}

TEST(KubrixCompactPack, RoofFormsReachTheManager) {
    struct Case {
        const char* label;
        uint32_t height;
        double low, high;
    };
    // Tall pieces leave no shorter part: the roof share 1 + m. Low ones leave a part below 0.95 in a
    // side-door car: the split heights K + m.
    for (const Case c : {Case{"roof share", 2400, 1.0, 2.0}, Case{"split heights", 600, 1001.0, 2002.0}}) {
        CompactRig rig;
        // The high word is 0, so this sets axis 2, the height, with coefficient 1.0; the roof
        // search runs all the same.
        rig.packer->setParam(5, true, 2);
        rig.alg->setParam(13, true, 0);
        rig.add(1000, 1000, c.height, 3);
        Ptr<VehFreightCar> car(new VehFreightCar);
        car->setSize(0, 10000);
        car->setSize(1, 2400);
        car->setSize(2, 2400);
        car->setTonnage(-1.0);
        car->setRoofSize(300);
        rig.packer->packVehicle(rig.items, car, nullptr);
        ASSERT_TRUE(rig.opened("KBX_ALG_COMP_ROOF")) << c.label;
        // The roof search packs last, so its form is in the final setup. Both forms lie above 1,
        // where a plain share never goes, and the ranges do not overlap: 1 to 2 against 1001 to
        // 2002.
        const ManagerSetup last = rig.packer->setups.back();
        EXPECT_EQ(last.axis, 2) << c.label;
        EXPECT_GT(last.factor, c.low) << c.label;
        EXPECT_LT(last.factor, c.high) << c.label;
    }
}

TEST(KubrixCompactSearch, BisectsAndJudgesEachStep) {
    struct Case {
        const char* label;
        uint32_t steps;
        double low, high;
        bool tonnage;
        double spareMass;
        int packs;
        double result;
    };
    // A lorry of 100 kg takes three pieces of 30 kg; one piece of `spareMass` never fits its width.
    const std::vector<Case> cases = {
        {"no steps", 0, 0.3, 1.0, true, 11.0, 0, 1.0},
        {"a narrow interval runs one step", 5, 0.5, 0.505, true, 11.0, 1, 0.5025},
        {"free mass below the lightest piece left", 1, 0.5, 1.0, true, 11.0, 1, 0.75},
        {"free mass equal to the lightest piece left", 1, 0.5, 1.0, true, 10.0, 1, 1.0},
        {"without tonnage only everything fits", 1, 0.5, 1.0, false, 11.0, 1, 1.0},
        {"two successes keep the second part", 2, 0.5, 1.0, true, 11.0, 2, 0.625},
    };
    for (const Case& c : cases) {
        CompactRig rig;
        rig.alg->setParam(1, c.tonnage, 0);
        const Ptr<Item3dImpl> load = rig.add(1000, 1000, 1000, 3, 30.0);
        const Ptr<Item3dImpl> spare = rig.add(1000, 3000, 1000, 1, c.spareMass);
        const ItemQList before = itemQListOf(*rig.items);
        rig.packer->low_part = c.low;
        rig.packer->high_part = c.high;
        Ptr<PackResultElement> best;
        const double result =
            rig.packer->packInSteps(c.steps, rig.items, lorry(10000, 2400, 2400, 100.0), best, nullptr);
        EXPECT_EQ(rig.alg->packs, c.packs) << c.label;
        EXPECT_DOUBLE_EQ(result, c.result) << c.label;
        // The caller's element stays empty unless a step succeeded.
        EXPECT_EQ(static_cast<bool>(best), c.result != 1.0) << c.label;
        if (best) {
            // The element handed back must come from the step whose share is returned, not from a
            // later failed one.
            EXPECT_DOUBLE_EQ(dynamic_cast<ScaledManager&>(*best->pset_value).factor, c.result) << c.label;
        }
        // The search gives back all it took for its trials, so taking the kept pieces off the list
        // is left to its caller.
        EXPECT_EQ(itemQListOf(*rig.items), before) << c.label;
        EXPECT_EQ(load->quantity(), 3u);
        EXPECT_EQ(spare->quantity(), 1u);
        EXPECT_EQ(
            linesStarting(*rig.log, "PACK-COMPACT: start compact pack by " + std::to_string(c.steps)).size(),
            1u)
            << c.label;
        // The closing line counts the steps run, not the bound: the narrow interval starts with 5
        // and ends with 1. The log's own spelling has to be matched letter for letter.
        EXPECT_EQ(linesStarting(*rig.log, "PACK-COMPACT: end of compact packing vahicle 'lorry' by " +
                                              std::to_string(c.packs) + " steps and for 2 items.")
                      .size(),
                  1u)
            << c.label;
    }
}

TEST(KubrixCompactSearch, TheMainSearchLogsItsStepBoundAsMinusOne) {
    CompactRig rig;
    rig.add(1000, 2400, 2400, 3);
    rig.packer->packVehicle(rig.items, lorry(10000, 2400, 2400), nullptr);
    // The bound in the log is no count of steps: the same load takes seven of them in the
    // bisection test above.
    EXPECT_EQ(linesStarting(*rig.log, "PACK-COMPACT: start compact pack by -1 steps and for 1 items.").size(),
              1u);
}

} // namespace

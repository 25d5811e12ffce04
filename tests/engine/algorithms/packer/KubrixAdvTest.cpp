// The whole packer chain as one object: its stored switches and their chain, parameters, genome,
// neutral speed, the task entry with the result's after-pack hook, copies, and a task packed through
// every layer with orders, typify and groups.

#include "engine/algorithms/packer/KubrixAdv.h"
#include "engine/model/items/GroupCode.h"
#include "framework/documents/TXT.h"
#include "support/AlgorithmCreators.h"
#include "support/DocumentHelpers.h"
#include "support/ItemFixtures.h"
#include "support/LayerFixtures.h"
#include "support/TempDir.h"
#include "support/TopLayerFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// The creators are registered once, before the first test of the suite. Each test builds its own
// chains, lists and results, so no test depends on what another one packed.
class KubrixAdvChain : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }
};

// A second 3D algorithm in the row algorithm's place while the driver is built without one.
void withRowAlgorithm(KubrixAdv& adv) {
    // A chain that already has a row algorithm keeps it; only an empty slot is filled. Tests that
    // dereference rows_alg3d or expect a copy of it call this first.
    if (!adv.rows_alg3d)
        adv.rows_alg3d = Ptr<IPackAlg3d>(new PackAlg3d);
}

// Follows the linked nodes from the object's first one and stops at count names or at the end of
// the chain. A chain that is too short gives a shorter list, so the caller's comparison fails
// without touching a null node.
std::vector<std::string> advNodeNames(ZEFA::IStorage& object, size_t count) {
    std::vector<std::string> names;
    for (Ptr<ZEFA::StorageData> node = object.storageData(); node && names.size() < count;
         node = node->next())
        names.push_back(node->name());
    return names;
}

// Returns false when the node is missing or cannot be read as bool. A caller expecting false would
// then pass its own check, but the failure recorded here, with the attribute's name, still fails
// the test.
bool boolAttribute(ZEFA::IStorage& object, const std::string& name) {
    bool value = false;
    const Ptr<ZEFA::StorageData> node = object.findStorageData(name);
    EXPECT_TRUE(node && node->readBool(value)) << name;
    return value;
}

TEST_F(KubrixAdvChain, TheStoredChainRunsFromTheTopSwitchesDownToThePalletLayer) {
    const Ptr<KubrixAdv> adv(new KubrixAdv);
    // Only the first five nodes are compared; nodes after use_axles are free to change without
    // touching this test.
    EXPECT_EQ(advNodeNames(*adv, 5), (std::vector<std::string>{"use_universum", "use_order", "use_group",
                                                               "use_pallet", "use_axles"}));
    EXPECT_FALSE(boolAttribute(*adv, "use_universum"));
    EXPECT_TRUE(boolAttribute(*adv, "use_order"));
    EXPECT_TRUE(boolAttribute(*adv, "use_group"));
    for (const char* name : {"use_universum", "use_order", "use_group"})
        EXPECT_EQ(adv->findStorageData(name)->typeCode(), ZEFA::dtBool) << name;
    const Ptr<ZEFA::StorageData> first = adv->storageData();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "use_universum");
    EXPECT_EQ(adv->constStorageData()->name(), "use_universum");

    // Each upper layer names itself and starts its chain with its own switch.
    const Ptr<KubrixImpl6> order(new KubrixImpl6);
    const Ptr<KubrixImpl7> univ(new KubrixImpl7);
    EXPECT_EQ(order->typeId(), "KubrixOrder");
    EXPECT_EQ(univ->typeId(), "KubrixUniv");
    // The same order as in the full chain, entered one switch later: each layer puts its own
    // switch in front of those of the layers below.
    EXPECT_EQ(advNodeNames(*order, 3), (std::vector<std::string>{"use_order", "use_group", "use_pallet"}));
    EXPECT_EQ(univ->constStorageData()->name(), "use_universum");

    const Ptr<KubrixImpl4> tare(new KubrixImpl4);
    EXPECT_EQ(tare->storageData()->name(), "use_pallet");
    EXPECT_EQ(tare->constStorageData()->name(), "use_pallet");
}

TEST_F(KubrixAdvChain, AttributesAndParametersAreTheSameSwitches) {
    const Ptr<KubrixAdv> adv(new KubrixAdv);
    EXPECT_TRUE(adv->findStorageData("use_order")->setBool(false));
    // Written through the stored node and read through the parameter, so both must reach one
    // field. Parameter 3 is use_order, 2 is use_group and 22 is use_universum; the next lines go
    // the other way, from parameter to node.
    EXPECT_FALSE(adv->getParam(3, nullptr));
    adv->setParam(2, false, 0);
    EXPECT_FALSE(boolAttribute(*adv, "use_group"));
    adv->setParam(22, true, 0);
    EXPECT_TRUE(boolAttribute(*adv, "use_universum"));

    // The order layer's next step skips.
    const Ptr<RecordingLogger> log(new RecordingLogger);
    adv->attached = log;
    adv->pack_alg3d = Ptr<IPackAlg3d>(new LineUpAlg3d);
    // The two types carry orders 1 and 2, so the skip expected below comes from the switched-off
    // use_order and not from a load with a single order.
    const Ptr<ItemList> items = typedList(
        {typedElement(typedItemType("a", 1.0, 1), "a", 1), typedElement(typedItemType("b", 1.0, 2), "b", 1)});
    adv->packVehicle(items, Ptr<IVehicle>(lorry(6000, 2400, 2400)), nullptr);
    EXPECT_EQ(linesStarting(*log, "PACK-ODR"), std::vector<std::string>{"PACK-ODR: SKIP!"});

    // Values of another type are refused and change nothing.
    const Ptr<ZEFA::StorageData> group = adv->findStorageData("use_group");
    const Ptr<RecordingLogger> refusals(new RecordingLogger);
    // The logger hangs on the node itself, because the refusals are reported there and not on the
    // chain. The switch is set to true first: both 0 and "false" would turn it off if they were
    // converted, so a value still true proves that neither was taken.
    group->attached = refusals;
    adv->setParam(2, true, 0);
    EXPECT_FALSE(group->setULong(0));
    EXPECT_FALSE(group->setString("false"));
    EXPECT_EQ(refusals->count("E", "StorageData_W"), 2u);
    EXPECT_TRUE(adv->use_group);
}

// A list of chains, whose rows the TXT document makes by name (in this test only).
class AdvRows : public virtual ZEFA::IStorage, public std::list<Ptr<KubrixAdv>> {
public:
    std::string typeId() const override { return "AdvRows"; }

    ZEFA_STORAGE_INLINE(AdvRows, ZEFA::IStorage)
    ZEFA_LIST(std::list<Ptr<KubrixAdv>>, rows, *self)
    ZEFA_STORAGE_END
};

// Answers for one name only and gives null for any other.
Ptr<ZEFA::Root> createAdvRow(const std::string& name) {
    return name == "KubrixAdv" ? Ptr<ZEFA::Root>(new KubrixAdv) : nullptr;
}

// Covers the switches and door_area for both the document and the copy tests. A new stored switch
// has to be added here, or its loss in a round trip or a copy goes unnoticed.
void expectSameSwitches(const KubrixAdv& a, const KubrixAdv& b) {
    EXPECT_EQ(a.use_universum, b.use_universum);
    EXPECT_EQ(a.use_order, b.use_order);
    EXPECT_EQ(a.use_group, b.use_group);
    EXPECT_EQ(a.use_pallet, b.use_pallet);
    EXPECT_EQ(a.use_axles, b.use_axles);
    EXPECT_EQ(a.door_area, b.door_area);
}

TEST_F(KubrixAdvChain, ChangedSwitchesRoundTripThroughBothDocuments) {
    const Ptr<KubrixAdv> written(new KubrixAdv);
    // The values are moved away from those of a new chain, such as use_order from true to false.
    // The reading side starts as a new chain, so a field lost on the way keeps its default and
    // fails the comparison.
    written->use_universum = true;
    written->use_order = false;
    written->use_group = false;
    written->use_pallet = 2;
    written->use_axles = false;
    written->door_area = 55;

    const Ptr<KubrixAdv> fromXml(new KubrixAdv);
    EXPECT_TRUE(readXmlText(writeXmlText(written.get()), fromXml.get()).empty());
    expectSameSwitches(*fromXml, *written);

    // The static initialiser runs once per process, so repeating the test does not register the
    // creator a second time. The registration is not undone here.
    static const bool registered = [] {
        ZEFA::RootFactory::instance().registerCreator(&createAdvRow);
        return true;
    }();
    (void)registered;
    const Ptr<AdvRows> rows(new AdvRows);
    rows->push_back(written);
    TempDir dir;
    const std::string path = dir.file("adv.txt");
    const Ptr<AdvRows> readRows(new AdvRows);
    const Ptr<RecordingLogger> log = txtRoundTrip(rows.get(), readRows.get(), path, "adv");
    EXPECT_TRUE(log->lines.empty());
    // The size is asserted before front() is called, since front() on an empty list is undefined.
    ASSERT_EQ(readRows->size(), 1u);
    ASSERT_TRUE(readRows->front());
    expectSameSwitches(*readRows->front(), *written);
}

TEST_F(KubrixAdvChain, ANewChainAnswersItsDefaultsAndNeutralSpeed) {
    const Ptr<KubrixAdv> adv(new KubrixAdv);
    EXPECT_EQ(adv->typeId(), "KubrixAdv");
    // Every view answers with the whole object.
    ZEFA::Root* whole = static_cast<ZEFA::Root*>(adv.get());
    EXPECT_EQ(static_cast<IKubrix*>(adv.get())->self(), whole);
    EXPECT_EQ(static_cast<ZEFA::IStorage*>(adv.get())->self(), whole);
    EXPECT_EQ(static_cast<IPalletPackSettings*>(adv.get())->self(), whole);
    EXPECT_EQ(static_cast<ZEFA::GEN::GenomableList*>(adv.get())->self(), whole);
    EXPECT_FALSE(adv->getParam(22, nullptr));
    EXPECT_TRUE(adv->getParam(3, nullptr));
    EXPECT_TRUE(adv->getParam(2, nullptr));
    EXPECT_EQ(adv->speed(), 0);
    // Switched off before setDefaults() so that the check after it shows that the call leaves a
    // changed switch alone. All three speed levels are refused, even the 0 that speed() answers.
    adv->setParam(3, false, 0);
    for (int8_t level : {int8_t(-1), int8_t(0), int8_t(3)})
        EXPECT_FALSE(adv->setSpeed(level));
    adv->setDefaults();
    EXPECT_FALSE(adv->use_order);
    EXPECT_EQ(adv->speed(), 0);

    // The genes of the plane-set algorithm, then those of the row algorithm.
    withRowAlgorithm(*adv);
    const auto* planes = dynamic_cast<ZEFA::GEN::IGenomable*>(adv->pack_alg3d.get());
    const auto* rows = dynamic_cast<ZEFA::GEN::IGenomable*>(adv->rows_alg3d.get());
    ASSERT_TRUE(planes && rows);
    // Both parts must have genes, otherwise one side of the index split below would go untested.
    ASSERT_GT(planes->genomSize(), 0u);
    ASSERT_GT(rows->genomSize(), 0u);
    ASSERT_EQ(adv->genomSize(), planes->genomSize() + rows->genomSize());
    // The row algorithm's genes start where the plane-set algorithm's end. If the latter had 4
    // genes, gene 5 of the chain would be gene 1 of the row algorithm. The size equality asserted
    // above keeps that second index in range.
    for (uint32_t i = 0; i < adv->genomSize(); ++i) {
        const std::string expected =
            i < planes->genomSize() ? planes->geneName(i) : rows->geneName(i - planes->genomSize());
        EXPECT_EQ(adv->geneName(i), expected) << i;
    }
}

// A result that counts its after-pack hook calls and the elements it held at each.
class HookCountingResult : public PackResult {
public:
    bool initStorage() override {
        // Recorded before the base call, so each entry stands for one call and holds the number of
        // elements present when the hook began.
        elementsAtHook.push_back(size());
        return PackResult::initStorage();
    }
    std::vector<size_t> elementsAtHook;
};

struct AdvTask {
    Ptr<KubrixAdv> adv{new KubrixAdv};
    // The constructor hands this pointer to the chain's pack_alg3d. It is kept here as well so
    // that a test can reach the fields of LineUpAlg3d, and it must not be deleted or wrapped in a
    // second Ptr.
    LineUpAlg3d* alg = new LineUpAlg3d;
    Ptr<ItemList> items =
        typedList({typedElement(typedItemType("a"), "a", 4), typedElement(typedItemType("b"), "b", 3)});
    Ptr<VehicleList> vehicles{new VehicleList};

    AdvTask() {
        adv->pack_alg3d = Ptr<IPackAlg3d>(alg);
        vehicles->push_back(lorry(6000, 2400, 2400));
    }
};

TEST_F(KubrixAdvChain, TheHookRunsOnceAfterTheLayersBelowAndTheirValueComesBack) {
    AdvTask task;
    const Ptr<HookCountingResult> result(new HookCountingResult);
    const Ptr<KubrixImpl::PreprocImpl> prepared(new KubrixImpl::PreprocImpl);
    prepared->items = task.items;
    const Ptr<ZEFA::Root> back = task.adv->pack(result, task.items, task.vehicles, prepared);
    // One entry with the value 1: a single call, made when the result already held its one loaded
    // vehicle. A hook run before the layers below would have recorded 0.
    EXPECT_EQ(result->elementsAtHook, std::vector<size_t>{1});
    EXPECT_EQ(back.get(), static_cast<ZEFA::Root*>(prepared.get()));

    // A failure below: no hook, the exception passes.
    AdvTask failing;
    failing.alg->throwOnPack = 1;
    const Ptr<HookCountingResult> untouched(new HookCountingResult);
    EXPECT_THROW(failing.adv->pack(untouched, failing.items, failing.vehicles, nullptr),
                 ZEFA::DeadLineException);
    EXPECT_TRUE(untouched->elementsAtHook.empty());

    // No result: nothing to call the hook on.
    AdvTask bare;
    EXPECT_NO_THROW(bare.adv->pack(nullptr, bare.items, bare.vehicles, nullptr));
}

// Derived from the chain as the user-level parameters are, with a field of its own.
class DerivedAdv : public KubrixAdv {
public:
    int own = 7;
};

// Besides changing the settings, this fills the row algorithm's slot, because
// expectCopiedSettings() requires all three parts to be present in the source.
Ptr<KubrixAdv> changedAdv() {
    Ptr<KubrixAdv> adv(new KubrixAdv);
    adv->use_universum = true;
    adv->use_order = false;
    adv->use_group = false;
    adv->use_pallet = 2;
    adv->use_axles = false;
    adv->compact_dir = 1;
    adv->door_area = 66;
    withRowAlgorithm(*adv);
    return adv;
}

void expectCopiedSettings(const KubrixAdv& copy, const KubrixAdv& source) {
    expectSameSwitches(copy, source);
    EXPECT_EQ(copy.compact_dir, source.compact_dir);
    // The parts are copies, not shared.
    for (const auto& [mine, theirs] :
         {std::pair<ZEFA::Root*, ZEFA::Root*>{copy.block_combiner.get(), source.block_combiner.get()},
          {copy.pack_alg3d.get(), source.pack_alg3d.get()},
          {copy.rows_alg3d.get(), source.rows_alg3d.get()}}) {
        // Needed before typeId() is called on both. In a helper a failed ASSERT only leaves the
        // helper; the calling test goes on.
        ASSERT_TRUE(mine && theirs);
        EXPECT_NE(mine, theirs);
        EXPECT_EQ(mine->typeId(), theirs->typeId());
    }
}

TEST_F(KubrixAdvChain, CopiesFillChainTargetsAndLeaveOthersAlone) {
    const Ptr<KubrixAdv> source = changedAdv();
    {
        // With neither a map nor a target, clone() makes a new object, which the Ptr takes over.
        const Ptr<ZEFA::Root> made(source->clone(nullptr, nullptr));
        auto* copy = dynamic_cast<KubrixAdv*>(made.get());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->typeId(), "KubrixAdv");
        expectCopiedSettings(*copy, *source);
    }
    {
        const Ptr<KubrixAdv> target(new KubrixAdv);
        ZEFA::CloneMap map;
        // A target of the chain's type is filled in place and returned itself, and the map records
        // it as the copy of the source.
        EXPECT_EQ(source->clone(&map, target.get()), static_cast<ZEFA::Root*>(target.get()));
        EXPECT_EQ(map.at(source.get()), static_cast<ZEFA::Root*>(target.get()));
        expectCopiedSettings(*target, *source);
    }
    {
        const Ptr<DerivedAdv> target(new DerivedAdv);
        // Differs from the initial 7, so the check below notices both an overwritten and a reset
        // field. The source has no such field to copy.
        target->own = 9;
        EXPECT_EQ(source->clone(nullptr, target.get()), static_cast<ZEFA::Root*>(target.get()));
        expectCopiedSettings(*target, *source);
        EXPECT_EQ(target->own, 9);
    }
    {
        // A lower layer is no KubrixAdv, so it is not accepted as a target: clone() returns a new
        // chain instead. The source holds 2, false and 66 where this object must still hold 1,
        // true and 1000, so even a partial write would show.
        const Ptr<KubrixImpl3> other(new KubrixImpl3);
        const Ptr<ZEFA::Root> made(source->clone(nullptr, other.get()));
        EXPECT_NE(made.get(), static_cast<ZEFA::Root*>(other.get()));
        ASSERT_TRUE(dynamic_cast<KubrixAdv*>(made.get()));
        expectCopiedSettings(*dynamic_cast<KubrixAdv*>(made.get()), *source);
        EXPECT_EQ(other->use_pallet, 1u);
        EXPECT_TRUE(other->use_axles);
        EXPECT_EQ(other->door_area, 1000u);
    }
}

TEST_F(KubrixAdvChain, ACopyAfterAPackRunCarriesSettingsNotWorkingState) {
    AdvTask task;
    task.adv->pack(Ptr<PackResult>(new PackResult), task.items, task.vehicles, nullptr);
    KubrixAdv& source = *task.adv;
    // Set by hand to values a new chain does not have, so that a copied one cannot pass for a
    // default: axle_part 2 against 0, part_share 0.3 against 1.0, on_coef 5.0 against 8.0. Those
    // three, busy and the tare numbering must start afresh in the copy.
    source.numbering.tareCounts[Ptr<IItem3d>(plainItem("tare", 100, 100, 100))] = 3;
    source.axle_part = 2;
    source.part_share = 0.3;
    source.busy = true;
    source.on_coef = 5.0;
    source.packTares = false;
    source.use_pallet = 2;
    source.pallet_stage = 3;
    source.groupStage = true;

    const Ptr<ZEFA::Root> made(source.clone(nullptr, nullptr));
    auto* copy = dynamic_cast<KubrixAdv*>(made.get());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->numbering.tareCounts.empty());
    EXPECT_TRUE(copy->numbering.tareNumbers.empty());
    EXPECT_EQ(copy->axle_part, 0);
    EXPECT_EQ(copy->part_share, 1.0);
    EXPECT_FALSE(copy->busy);
    EXPECT_EQ(copy->on_coef, 8.0);
    EXPECT_FALSE(copy->m_plist);
    EXPECT_FALSE(copy->load_vehicle);
    // From here on the values must be the source's: packTares, use_pallet, pallet_stage and
    // groupStage travel with the copy, although the last two look like progress of a run.
    EXPECT_FALSE(copy->packTares);
    EXPECT_EQ(copy->use_pallet, 2u);
    EXPECT_EQ(copy->pallet_stage, 3);
    EXPECT_TRUE(copy->groupStage);
}

// The order number of a placed piece's type.
uint32_t placedOrder(const IBoxPos3d& position) {
    // A piece whose item is not a TypedItem, or has no type, gives noOrder. The position check
    // below then counts it with the pieces behind order 1.
    const auto* typed = dynamic_cast<const TypedItem*>(position.item().get());
    return typed && typed->type_value ? typed->type_value->order(PackAlgParam()) : noOrder;
}

TEST_F(KubrixAdvChain, ATaskWithOrdersTypifyAndGroupsIsPackedThroughEveryLayer) {
    using Chain = WithScaledManagers<KubrixAdv>;
    const Ptr<Chain> adv(new Chain);
    adv->pack_alg3d = Ptr<IPackAlg3d>(new LineUpAlg3d);
    adv->block_combiner = nullptr;
    // Off in a new chain; without it the top layer would not take part in this test.
    adv->use_universum = true;
    const Ptr<RecordingLogger> log(new RecordingLogger);
    adv->attached = log;

    const Ptr<ItemType> a = typedItemType("a", 10.0, 2);
    const Ptr<ItemType> b = typedItemType("b", 10.0, 1);
    const Ptr<ItemType> g1 = typedItemType("g1", 5.0, 1);
    const Ptr<ItemType> g2 = typedItemType("g2", 5.0, 1);
    for (const Ptr<ItemType>& member : {g1, g2})
        member->group_value = GroupCode::withPerSet(GroupCode::withNumber(0, 1), 1);
    // Twelve pieces in six elements of four types: five of a in order 2, and three of b and four
    // of the group in order 1. The elements are also kept outside the item list, so their
    // quantities can be checked after packing.
    const std::vector<Ptr<Item3dElem>> elements = {
        typedElement(a, "a1", 3, 12.0), typedElement(a, "a2", 2, 8.0), typedElement(b, "b1", 2),
        typedElement(b, "b2", 1),       typedElement(g1, "g1", 2),     typedElement(g2, "g2", 2)};
    const Ptr<ItemList> items(new ItemList);
    for (const Ptr<Item3dElem>& e : elements)
        items->push_back(Ptr<IItem>(e));
    const Ptr<VehicleList> vehicles(new VehicleList);
    vehicles->push_back(lorry(6000, 2400, 2400));
    const Ptr<PackResult> result(new PackResult);
    adv->pack(result, items, vehicles, nullptr);

    for (const Ptr<Item3dElem>& e : elements)
        EXPECT_EQ(e->quantity(), 0u) << e->name();
    uint32_t loaded = 0;
    for (const auto& [item, count] : result->vehicleItemQMap()) {
        // What is loaded must be the top layer's own items, not the elements handed in, while the
        // counts still add up to the twelve pieces.
        EXPECT_TRUE(dynamic_cast<const Item3dUniv*>(item.get())) << item->name();
        loaded += count;
    }
    EXPECT_EQ(loaded, 12u);

    // Order 1 is loaded first, from the front; order 2 behind it.
    ASSERT_EQ(result->size(), 1u);
    // Neutral starting values for the maximum and the minimum: 1 << 30 is far beyond any
    // coordinate in a lorry 6000 long.
    int32_t order1End = 0, order2Start = 1 << 30;
    size_t placed = 0;
    const Ptr<IPackManager> sets = result->front()->packManager();
    ASSERT_TRUE(sets);
    for (auto it = sets->begin(), stop = sets->end(); it != stop; ++it) {
        if (!*it)
            continue;
        for (auto p = (*it)->begin(), last = (*it)->end(); p != last; ++p) {
            const Ptr<IBoxPos3d> position = *p;
            if (!position)
                continue;
            ++placed;
            if (placedOrder(*position) == 1)
                order1End = std::max(order1End, position->farCoord(0));
            else
                order2Start = std::min(order2Start, position->nearCoord(0));
        }
    }
    // Null sets and positions were skipped above, so this count proves that the comparison of the
    // two orders covers every piece. That comparison allows equality: order 2 may start exactly
    // where order 1 ends.
    EXPECT_EQ(placed, 12u);
    EXPECT_LE(order1End, order2Start);

    // Four items and not six: a1 with a2 and b1 with b2 reach the order layer merged by type,
    // which shows that the top layer ran before it.
    EXPECT_EQ(linesStarting(*log, "PACK-ODR: --> start"),
              std::vector<std::string>{"PACK-ODR: --> start (2 orders of 4 items)"});
    EXPECT_EQ(linesStarting(*log, "PACK-UNIV").back(), "PACK-UNIV: --> finish");
    const std::vector<std::string> groupLines = linesStarting(*log, "PACK-GRP");
    // One line without SKIP is enough, so runs in which the group layer has nothing to do may
    // still skip.
    EXPECT_TRUE(std::any_of(groupLines.begin(), groupLines.end(),
                            [](const std::string& l) { return l.find("SKIP") == std::string::npos; }));
}

} // namespace

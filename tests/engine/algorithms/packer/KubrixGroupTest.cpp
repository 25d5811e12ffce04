// The group layer: its class (switch, task entry, storage, compaction hook, copy), its steps and the
// group pack of one vehicle, over the cheap budget layer.

#include "engine/algorithms/rows/BlockRow.h"
#include "support/AlgorithmCreators.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/LoadingCheck.h"
#include "support/UpperLayerFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

using namespace testsupport;

struct GroupRig {
    Ptr<BudgetGroup> layer{new BudgetGroup};
    Ptr<RecordingLogger> log{new RecordingLogger};
    Ptr<ItemList> items{new ItemList};
    // 10 x 10 x 10 mm: room for 1000 mm3.
    Ptr<VehLorry> van = cubeVan(10);

    GroupRig() {
        layer->block_combiner = nullptr;
        layer->attached = log;
    }
    template <class T> Ptr<T> add(const Ptr<T>& item) {
        items->push_back(item);
        return item;
    }
    PackAlgParam alg() const { return PackAlgParam(static_cast<const IPackAlg*>(layer.get())); }
    // An element of the van holding the pieces as one packed set.
    Ptr<PackResultElement> loaded(std::vector<std::pair<Ptr<Item3dImpl>, uint32_t>> pieces) const {
        std::vector<Ptr<IBoxPos3d>> positions;
        for (const auto& [item, n] : pieces)
            for (uint32_t i = 0; i < n; ++i)
                positions.push_back(Ptr<IBoxPos3d>(placed(item, 0, 0, 0)));
        Ptr<TestPackManager> manager(new TestPackManager);
        manager->setVehicle(van);
        if (!positions.empty())
            manager->addPackedSet(setOf(positions));
        return Ptr<PackResultElement>(new PackResultElement(van, Ptr<IPackManager>(manager), 1));
    }
    std::vector<std::string> grpLines() const {
        std::vector<std::string> out;
        for (const std::string& l : log->lines)
            if (l.find("PACK-GRP") != std::string::npos || l.find("|gr") != std::string::npos)
                out.push_back(l.substr(l.find('|') + 1));
        return out;
    }
    bool logged(const std::string& line) const {
        return std::find(log->lines.begin(), log->lines.end(), line) != log->lines.end();
    }
};

// A tare layer that records the prepared data the group layer hands it.
class PreparedSeenTare : public BudgetTare {
public:
    Ptr<PackResultElement> packVehicle(const Ptr<ItemList>& items, const Ptr<IVehicle>& vehicle,
                                       const Ptr<ZEFA::Root>& prepared) override {
        seen.push_back(prepared);
        return BudgetTare::packVehicle(items, vehicle, prepared);
    }
    std::vector<Ptr<ZEFA::Root>> seen;
};

// Loads as its base does; a load that lays pieces onto an element holding the block row stacks a row on
// it (laid last) and lifts the block row's roof to a height of its own (1000 + 100 per load). The load of
// number `leaveOnLoad` (from 1) leaves one piece of the first item with pieces.
class RoofLiftingBudget : public BudgetLayer {
public:
    Ptr<PackResultElement> packVehicle(const Ptr<ItemList>& items, const Ptr<IVehicle>& vehicle,
                                       const Ptr<ZEFA::Root>& prepared) override {
        const auto* loaded = dynamic_cast<const PackResultElement*>(vehicle.get());
        const Ptr<IPackManager> under = loaded ? loaded->packManager() : nullptr;
        bool onRow = false;
        if (under)
            for (auto it = under->begin(), stop = under->end(); it != stop; ++it)
                onRow = onRow || (*it).get() == static_cast<IPackedSet*>(row.get());
        if (onRow)
            found.push_back({under.get(), row->roof_bottom});
        Ptr<IItem> left;
        if (loads + 1 == leaveOnLoad)
            for (const Ptr<IItem>& item : *items)
                if (item && item->quantity() != 0 && !left) {
                    left = item;
                    left->takeQuantity(1);
                }
        const Ptr<PackResultElement> element = BudgetLayer::packVehicle(items, vehicle, prepared);
        if (left)
            left->setQuantity(left->quantity() + 1);
        const Ptr<IPackManager> laid = element->packManager();
        if (onRow && laid && laid->size() > under->size()) {
            const Ptr<BlockRow> upper(new BlockRow);
            upper->bottom_value = Ptr<ZEFA::Root>(row.get());
            laid->addPackedSet(Ptr<IPackedSet>(upper.get()));
            row->roof_bottom = 1000 + 100 * loads;
            lifted[laid.get()] = row->roof_bottom;
        }
        return element;
    }
    // The roof bottom a loading onto the manager's element should find or end with: the one its
    // loading laid, 600 for the given element's.
    int32_t laidBy(const IPackManager* manager) const {
        const auto it = lifted.find(manager);
        return it == lifted.end() ? 600 : it->second;
    }

    Ptr<BlockRow> row;
    int leaveOnLoad = 0;
    // Per load onto an element holding the row: that element's manager and the roof bottom found.
    std::vector<std::pair<const IPackManager*, int32_t>> found;
    // The roof bottom each load laid, by its manager.
    std::map<const IPackManager*, int32_t> lifted;
};

uint32_t countIn(const ItemQMap& map, const Ptr<IItem>& item) {
    const auto found = map.find(item);
    return found == map.end() ? 0 : found->second;
}

// Parameters.

TEST(KubrixGroupParams, EveryLayerAnswersTheLayersIndicesAlike) {
    const std::vector<Ptr<KubrixImpl>> layers{Ptr<KubrixImpl>(new KubrixImpl4),
                                              Ptr<KubrixImpl>(new KubrixImpl5)};
    for (const Ptr<KubrixImpl>& layer : layers) {
        uint32_t value = 0;
        layer->setParam(6, true, 2);
        EXPECT_TRUE(layer->getParam(6, &value)) << layer->typeId();
        EXPECT_EQ(value, 2u);
        EXPECT_TRUE(layer->getParam(7, nullptr));
        layer->setParam(7, false, 0);
        EXPECT_FALSE(layer->getParam(7, nullptr));
        EXPECT_TRUE(layer->getParam(19, nullptr));
        layer->setParam(19, false, 1);
        EXPECT_FALSE(layer->getParam(19, nullptr)) << layer->typeId();
        layer->setParam(5, false, 0);
        value = 0;
        EXPECT_FALSE(layer->getParam(5, &value));
        EXPECT_EQ(value, 3u);
        layer->setParam(9, true, 123);
        EXPECT_EQ(layer->chink_size, 123u);
        EXPECT_TRUE(layer->getParam(9, &value));
        EXPECT_EQ(value, 123u);
    }
    const Ptr<KubrixImpl5> group = ZEFA::ptr_cast<KubrixImpl5>(layers[1]);
    EXPECT_FALSE(group->packTares);
    EXPECT_TRUE(group->getParam(2, nullptr));
    group->setParam(2, false, 7);
    EXPECT_FALSE(group->use_group);
    EXPECT_FALSE(group->getParam(2, nullptr));
}

// The class.

TEST(KubrixGroupClass, TheTaskEntryRenumbersGroupsOnlyWithSwitchResultAndElement) {
    struct Case {
        const char* label;
        bool useGroup;
        bool withResult;
        bool withElement;
        bool renumbered;
    };
    for (const Case& c :
         {Case{"switch off", false, true, true, false}, Case{"no result", true, false, false, false},
          Case{"no element", true, true, false, false}, Case{"all given", true, true, true, true}}) {
        GroupRig rig;
        rig.layer->use_group = c.useGroup;
        const Ptr<Item3dImpl> packed = groupMember("p", 1, 1, 1, 0, 1);
        const Ptr<Item3dImpl> waiting = rig.add(groupMember("w", 1, 1, 1, 0, 1));
        Ptr<PackResult> result;
        if (c.withResult) {
            result = Ptr<PackResult>(new PackResult);
            if (c.withElement) {
                const Ptr<PackResultElement> element = rig.loaded({{packed, 1}});
                element->addpack_value = false;
                result->push_back(element);
            }
        }
        rig.layer->pack(result, rig.items, Ptr<IListVehicle>(new VehicleList), nullptr);
        EXPECT_EQ(GroupCode::number(waiting->group_value) != 1, c.renumbered) << c.label;
    }
}

TEST(KubrixGroupClass, StoredSwitchCompactionHookAndCopy) {
    const Ptr<KubrixImpl5> written(new KubrixImpl5);
    written->use_group = false;
    written->use_pallet = 3;
    const std::vector<std::string> chain = chainText(*written);
    ASSERT_GE(chain.size(), 2u);
    EXPECT_EQ(chain[0], "use_group:Bool");
    EXPECT_EQ(chain[1], "use_pallet:ULong");
    EXPECT_EQ(chainText(*Ptr<KubrixImpl4>(new KubrixImpl4)).front(), "use_pallet:ULong");

    testsupport::registerAlgorithmCreators();
    const Ptr<KubrixImpl5> fresh(new KubrixImpl5);
    EXPECT_TRUE(readXmlText(writeXmlText(written.get()), fresh.get()).empty());
    EXPECT_FALSE(fresh->use_group);
    EXPECT_FALSE(fresh->groupStage);
    EXPECT_EQ(fresh->use_pallet, 3u);

    written->compact_coef = 2.5;
    EXPECT_EQ(written->compactCoef(), written->KubrixImpl4::compactCoef());
    written->pallet_stage = KubrixImpl5::stageLoose;
    EXPECT_EQ(written->compactCoef(), 1.0);
    written->pallet_stage = KubrixImpl5::stageOnPallets;
    EXPECT_EQ(written->compactCoef(), 8.0);
    written->groupStage = true;
    EXPECT_EQ(written->compactCoef(), 1.0);

    const Ptr<KubrixImpl5> copy(dynamic_cast<KubrixImpl5*>(written->clone(nullptr, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->groupStage);
    EXPECT_FALSE(copy->use_group);
    EXPECT_EQ(copy->use_pallet, 3u);
    EXPECT_EQ(copy->typeId(), "KubrixGroup");
}

// The fit steps.

TEST(KubrixGroupFit, Kind0KeepsWholeSetsAndCutsAGroupWithAMemberLeftOut) {
    GroupRig rig;
    const Ptr<Item3dImpl> a = rig.add(groupMember("a", 1, 0, 1, 0, 2)),
                          b = rig.add(groupMember("b", 1, 0, 1, 0, 2));
    const Ptr<Item3dImpl> noSet = rig.add(groupMember("n", 1, 0, 2, 0, 0));
    const Ptr<Item3dImpl> c = rig.add(groupMember("c", 1, 0, 3, 0, 1)),
                          d = rig.add(groupMember("d", 1, 3, 3, 0, 1));
    const Ptr<Item3dImpl> plain = rig.add(plainItem("x", 1, 1, 1, 0));
    ItemQMap content{{a, 5}, {b, 7}, {noSet, 4}, {c, 2}, {plain, 9}};
    EXPECT_TRUE(rig.layer->fitKind0(content, rig.items));
    EXPECT_EQ(content, (ItemQMap{{a, 4}, {b, 4}, {noSet, 0}, {c, 0}, {plain, 9}}));
    ItemQMap whole{{a, 4}, {b, 2}};
    EXPECT_TRUE(rig.layer->fitKind0(whole, rig.items));
    ItemQMap already{{a, 2}, {b, 2}};
    EXPECT_FALSE(rig.layer->fitKind0(already, rig.items));
}

TEST(KubrixGroupFit, Kind1AndKind2LeaveGroupsTheyMayNotCut) {
    GroupRig rig;
    // Group 4: a listed member is not loaded; group 5: both loaded, the smaller goes.
    const Ptr<Item3dImpl> a = rig.add(groupMember("a", 2, 1, 4, 1)),
                          b = rig.add(groupMember("b", 1, 1, 4, 1));
    rig.add(groupMember("c", 1, 1, 4, 1));
    const Ptr<Item3dImpl> big = rig.add(groupMember("big", 2, 3, 5, 1)),
                          small = rig.add(groupMember("small", 1, 2, 5, 1));
    ItemQMap content{{a, 2}, {b, 2}, {big, 1}, {small, 1}};
    EXPECT_TRUE(rig.layer->fitKind1(content, rig.items));
    EXPECT_EQ(content, (ItemQMap{{a, 2}, {b, 2}, {big, 4}, {small, 0}}));
    ItemQMap notCut{{a, 2}, {b, 2}};
    EXPECT_FALSE(rig.layer->fitKind1(notCut, rig.items));

    const Ptr<Item3dImpl> only = rig.add(groupMember("only", 1, 5, 6, 2));
    ItemQMap single{{only, 3}};
    EXPECT_FALSE(rig.layer->fitKind2(single, rig.items));
    EXPECT_EQ(single, (ItemQMap{{only, 3}}));
    const Ptr<Item3dImpl> wide = rig.add(groupMember("wide", 2, 1, 7, 2)),
                          narrow = rig.add(groupMember("narrow", 1, 4, 7, 2));
    ItemQMap two{{wide, 1}, {narrow, 3}};
    EXPECT_TRUE(rig.layer->fitKind2(two, rig.items));
    EXPECT_EQ(two, (ItemQMap{{wide, 2}, {narrow, 0}}));
}

// The add steps.

TEST(KubrixGroupSteps, AddKind0TriesFittingSetsOnceEachAfterAFailureAndHalvesItsShare) {
    GroupRig rig;
    // One set of group 1 fills the van exactly; a set of group 2 is larger than the van.
    const Ptr<Item3dImpl> fits = rig.add(groupMember("fits", 10, 2, 1, 0, 1));
    rig.add(groupMember("large", 11, 5, 2, 0, 1));
    const Ptr<PackResultElement> empty = rig.loaded({});
    ItemQList snapshot = itemQListOf(*rig.items);
    const Ptr<PackResultElement> result = rig.layer->addKind0(empty, rig.items, rig.van, snapshot);
    EXPECT_EQ(rig.layer->offered, (std::vector<std::string>{"fitsx1", "fitsx1"}));
    EXPECT_EQ(countIn(result->itemQMap(), fits), 1u);
    EXPECT_EQ(fits->quantity(), 1u);
    std::vector<std::string> progress;
    for (const std::string& l : rig.log->lines)
        if (l.rfind("progress|", 0) == 0)
            progress.push_back(l);
    EXPECT_EQ(progress, (std::vector<std::string>{"progress|0.000000", "progress|0.500000",
                                                  "progress|0.750000", "progress|1.000000"}));
}

TEST(KubrixGroupSteps, AddKind0CountsAnElementWithoutManagerAsNoSets) {
    GroupRig rig;
    const Ptr<Item3dImpl> fits = rig.add(groupMember("fits", 5, 1, 1, 0, 1));
    const Ptr<PackResultElement> bare(new PackResultElement(rig.van, nullptr, 1));
    ItemQList snapshot = itemQListOf(*rig.items);
    const Ptr<PackResultElement> result = rig.layer->addKind0(bare, rig.items, rig.van, snapshot);
    EXPECT_NE(result, bare);
    EXPECT_EQ(countIn(result->itemQMap(), fits), 1u);
    EXPECT_EQ(fits->quantity(), 0u);
}

TEST(KubrixGroupSteps, AddKind2TakesTheFirstOfEqualMembersAndLoadsPastAWrappingSum) {
    GroupRig rig;
    const Ptr<Item3dImpl> second = groupMember("second", 2, 4, 3, 2),
                          first = groupMember("first", 2, 4, 3, 2);
    rig.add(first);
    rig.add(second);
    ItemQList snapshot = itemQListOf(*rig.items);
    rig.layer->addKind2(rig.loaded({}), rig.items, rig.van, snapshot);
    EXPECT_EQ(rig.layer->offered, (std::vector<std::string>{"firstx4"}));
    EXPECT_EQ(first->quantity(), 0u);
    EXPECT_EQ(second->quantity(), 4u);

    // 4294967295 next to 1 sums to 0 in 32 bits; the pieces are still loaded.
    GroupRig wrap;
    wrap.add(groupMember("endless", 20, 4294967295u, 5, 2));
    const Ptr<Item3dImpl> one = wrap.add(groupMember("one", 2, 1, 6, 2));
    EXPECT_EQ(wrap.items->totalQuantity(), 0u);
    ItemQList wrapSnapshot = itemQListOf(*wrap.items);
    wrap.layer->addKind2(wrap.loaded({}), wrap.items, wrap.van, wrapSnapshot);
    EXPECT_EQ(wrap.layer->loads, 1);
    EXPECT_EQ(one->quantity(), 0u);
}

TEST(KubrixGroupSteps, AddUngroupedKeepsTheElementWhenTheLoadAddsNoPackedSet) {
    GroupRig rig;
    const Ptr<Item3dImpl> x = rig.add(plainItem("x", 2, 2, 2, 3));
    rig.add(groupMember("g", 2, 2, 1, 2));
    const Ptr<PackResultElement> current = rig.loaded({{x, 1}});
    ItemQList snapshot = itemQListOf(*rig.items);
    rig.layer->dropOldSets = true;
    EXPECT_EQ(rig.layer->addUngrouped(current, rig.items, rig.van, snapshot), current);
    EXPECT_EQ(rig.layer->offered, (std::vector<std::string>{"xx3"}));
    rig.layer->dropOldSets = false;
    x->setQuantity(3);
    const Ptr<PackResultElement> grown = rig.layer->addUngrouped(current, rig.items, rig.van, snapshot);
    EXPECT_NE(grown, current);
    EXPECT_EQ(countIn(grown->placedItemQMap(), x), 4u);
}

// The group pack.

TEST(KubrixGroupPack, SkipsWithoutSwitchForPalletsAndWithoutGroups) {
    GroupRig off;
    off.add(groupMember("g", 2, 2, 1, 2));
    off.layer->use_group = false;
    off.layer->packVehicle(off.items, off.van, nullptr);
    EXPECT_EQ(off.grpLines(), (std::vector<std::string>{"|PACK-GRP: SKIP!"}));
    EXPECT_EQ(off.layer->loads, 1);

    const Ptr<KubrixGroup<PreparedSeenTare>> recording(new KubrixGroup<PreparedSeenTare>);
    recording->use_group = false;
    const Ptr<ZEFA::Root> prepared(new KubrixImpl::PreprocImpl);
    recording->packVehicle(off.items, off.van, prepared);
    ASSERT_EQ(recording->seen.size(), 1u);
    EXPECT_EQ(recording->seen[0], prepared);

    GroupRig pallet;
    pallet.add(groupMember("g", 2, 2, 1, 2));
    pallet.layer->packVehicle(pallet.items, palletType(1200, 800, 150, 1000), nullptr);
    EXPECT_EQ(pallet.grpLines(), (std::vector<std::string>{"|PACK-GRP: SKIP!"}));

    GroupRig none;
    none.add(plainItem("x", 2, 2, 2, 3));
    none.add(groupMember("g", 2, 0, 1, 2));
    none.layer->packVehicle(none.items, none.van, nullptr);
    EXPECT_EQ(none.grpLines(), (std::vector<std::string>{"|PACK-GRP: SKIP! (no groups)"}));
    EXPECT_EQ(none.layer->loads, 1);
}

TEST(KubrixGroupPack, ALoadedElementIsAddedToAndTheListLosesOnlyWhatThisCallAdded) {
    GroupRig rig;
    // The element holds 4 of x (500 of 1000 mm3); the call adds g and 3 of x.
    const Ptr<Item3dImpl> g = rig.add(groupMember("g", 5, 1, 1, 2));
    const Ptr<Item3dImpl> x = rig.add(plainItem("x", 5, 5, 5, 10));
    const Ptr<PackResultElement> given = rig.loaded({{x, 4}});
    const Ptr<PackResultElement> result = rig.layer->packVehicle(rig.items, given, nullptr);
    EXPECT_FALSE(rig.logged("start|G#1-1"));
    EXPECT_TRUE(rig.logged("M|grp1|grp1: vehicle lorry packed 1 times by 4 items, 11 items remainds."));
    EXPECT_TRUE(rig.logged("M|gr`|gr-: ####2 item_set = 2/4."));
    // The repack offered only what the stages added.
    EXPECT_EQ(rig.layer->offered.back(), "gx1 xx3");
    EXPECT_TRUE(rig.logged("M|gr`|gr`: vehicle lorry packed 1 times by 8 items, 0 items remainds."));
    EXPECT_EQ(countIn(result->itemQMap(), x), 7u);
    EXPECT_EQ(countIn(result->itemQMap(), g), 1u);
    EXPECT_EQ(x->quantity(), 7u);
    EXPECT_EQ(g->quantity(), 0u);
    EXPECT_FALSE(rig.layer->groupStage);
}

TEST(KubrixGroupPack, StagesLogsAndTheRepackRule) {
    GroupRig rig;
    // Stage 1 loads the whole group; stage 2 finds no grouped piece but still reports.
    const Ptr<Item3dImpl> g = rig.add(groupMember("g", 5, 2, 1, 0, 1));
    const Ptr<Item3dImpl> x = rig.add(plainItem("x", 5, 5, 5, 2));
    rig.layer->refuseOnLoad = 2;
    const Ptr<PackResultElement> result = rig.layer->packVehicle(rig.items, rig.van, nullptr);
    EXPECT_EQ(rig.grpLines(), (std::vector<std::string>{
                                  "|PACK-GRP: --> start",
                                  "grp1|grp1: vehicle lorry packed 1 times by 4 items, 0 items remainds.",
                                  "grp2|grp2: vehicle lorry packed 1 times by 4 items, 0 items remainds.",
                                  "grp3|grp3: vehicle lorry packed 1 times by 4 items, 0 items remainds.",
                                  "gr`|gr-: ####1 item_set = 2/4.",
                                  "gr`|gr-: ####2 item_set = 2/4.",
                                  "gr`|gr`: start repack vehicle lorry by 4 items.",
                                  "|PACK-GRP: --> finish",
                              }));
    EXPECT_TRUE(rig.logged("start|GRP-2"));
    EXPECT_TRUE(rig.logged("progress|0.800000"));
    EXPECT_FALSE(rig.logged("start|G#2-1"));
    // The refused repack left pieces: the staged element stays.
    EXPECT_EQ(rig.layer->loads, 2);
    EXPECT_EQ(countIn(result->itemQMap(), g), 2u);
    EXPECT_EQ(g->quantity(), 0u);
    EXPECT_EQ(x->quantity(), 0u);

    // Nothing fits: the empty staged element gives way to the repack's.
    GroupRig tiny;
    tiny.add(groupMember("g", 20, 2, 1, 0, 1));
    tiny.layer->packVehicle(tiny.items, tiny.van, nullptr);
    EXPECT_TRUE(tiny.logged("M|gr`|gr`: vehicle lorry packed 1 times by 0 items, 0 items remainds."));
}

// The stages and the repack continue a loaded element whose block row carries a roof, and each load
// that lays pieces lifts that roof: every load starts from the roof as the element it loads onto was
// laid (the repack from the element as given), and the roof ends as the loading kept laid it, when the
// repack is kept, when it leaves a piece and the stages' loading stays, and when a kind-0 set that fits
// only in part is tried and dropped; a deadline in the repack keeps no loading and leaves the roof as the
// element came.
TEST(KubrixGroupPack, EveryLoadStartsFromTheRoofsOfTheElementItLoadsOnto) {
    struct Case {
        const char* label;
        bool partSet;
        int leaveOnLoad;
        int throwOnLoad;
    };
    for (const Case& c : {Case{"repack kept", false, 0, 0}, Case{"repack leaves a piece", false, 2, 0},
                          Case{"a set in part, repack leaves a piece", true, 3, 0},
                          Case{"a deadline in the repack", false, 0, 2}}) {
        SCOPED_TRACE(c.label);
        const Ptr<KubrixGroup<KubrixTare<RoofLiftingBudget>>> layer(
            new KubrixGroup<KubrixTare<RoofLiftingBudget>>);
        layer->block_combiner = nullptr;
        layer->leaveOnLoad = c.leaveOnLoad;
        layer->throwOnLoad = c.throwOnLoad;
        layer->row = Ptr<BlockRow>(new BlockRow);
        layer->row->items_in_roof.resize(1);
        layer->row->roof_bottom = 600;
        GroupRig rig;
        // 216 of the van's 1000 mm3 are loaded; a set of g takes 500, a set of h 375, of which 250 fit
        // beside g.
        const Ptr<Item3dImpl> x = plainItem("x", 6, 6, 6, 1);
        rig.add(groupMember("g", 5, 4, 1, 0, 4));
        if (c.partSet)
            rig.add(groupMember("h", 5, 3, 2, 0, 3));
        const Ptr<PackResultElement> given = rig.loaded({{x, 1}});
        given->packManager()->addPackedSet(Ptr<IPackedSet>(layer->row.get()));
        Ptr<PackResultElement> result;
        if (c.throwOnLoad != 0) {
            EXPECT_THROW(layer->packVehicle(rig.items, given, nullptr), ZEFA::DeadLineException);
        } else {
            result = layer->packVehicle(rig.items, given, nullptr);
            ASSERT_TRUE(result && result->packManager());
        }
        ASSERT_FALSE(layer->found.empty());
        for (size_t i = 0; i < layer->found.size(); ++i)
            EXPECT_EQ(layer->found[i].second, layer->laidBy(layer->found[i].first)) << "load " << i + 1;
        const Ptr<PackResultElement> kept = result ? result : given;
        EXPECT_EQ(layer->row->roof_bottom, layer->laidBy(kept->packManager().get()));
    }
}

TEST(KubrixGroupPack, ADeadlineInAStageLeavesCompactionOn) {
    GroupRig rig;
    rig.add(groupMember("g", 5, 2, 1, 0, 1));
    rig.layer->throwOnLoad = 1;
    EXPECT_THROW(rig.layer->packVehicle(rig.items, rig.van, nullptr), ZEFA::DeadLineException);
    EXPECT_FALSE(rig.layer->groupStage);
    EXPECT_EQ(rig.layer->compactCoef(), rig.layer->compact_coef);
}

// Kind 0 through the whole chain with the plane-set algorithm, in a lorry with room for everything:
// whole sets are loaded, pieces short of a set stay, and a member with no pieces per set is in no set
// at all, so it stays although it would fit.
TEST(KubrixGroupPack, WholeSetsOfKind0ThroughTheChain) {
    testsupport::registerAlgorithmCreators();
    struct Case {
        uint32_t perSet, a, b, leftA, leftB;
    };
    for (const Case& c :
         {Case{0, 2, 2, 2, 2}, Case{1, 3, 3, 0, 0}, Case{1, 2, 3, 0, 1}, Case{2, 5, 4, 1, 0}}) {
        const Ptr<Item3dImpl> a = groupMember("a", 400, c.a, 1, 0, c.perSet);
        const Ptr<Item3dImpl> b = groupMember("b", 400, c.b, 1, 0, c.perSet);
        const Ptr<Item3dImpl> loose = plainItem("loose", 600, 400, 400, 6);
        const Ptr<ItemList> items(new ItemList);
        for (const Ptr<Item3dImpl>& item : {a, b, loose})
            items->push_back(item);
        const Ptr<VehicleList> vehicles(new VehicleList);
        vehicles->push_back(lorry(6000, 2400, 2400));
        const Ptr<PackResult> result(new PackResult);
        const Ptr<KubrixImpl5> packer(new KubrixImpl5);
        packer->block_combiner = nullptr;
        packer->pack(result, items, Ptr<IListVehicle>(vehicles), nullptr);
        EXPECT_EQ(a->quantity(), c.leftA) << c.perSet;
        EXPECT_EQ(b->quantity(), c.leftB) << c.perSet;
        EXPECT_EQ(loose->quantity(), 0u) << c.perSet;
        const ItemQMap loaded = result->vehicleItemQMap();
        EXPECT_EQ(countIn(loaded, a), c.a - c.leftA) << c.perSet;
        EXPECT_EQ(countIn(loaded, b), c.b - c.leftB) << c.perSet;
        EXPECT_EQ(countIn(loaded, loose), 6u) << c.perSet;
        EXPECT_EQ(loadingFaults(*result), noFaults) << c.perSet;
    }
}

} // namespace

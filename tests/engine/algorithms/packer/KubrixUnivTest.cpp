// The universal-item layer over a stand-in for the layers below: the switch, when merging is not
// needed, the merge by type object and the charge of loaded pieces back to the elements.

#include "engine/algorithms/packer/KubrixUniv.h"
#include "support/ItemFixtures.h"
#include "support/PackerFixtures.h"
#include "support/TopLayerFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;
using UnivBelow = KubrixImpl6;
using UnivOverStandIn = KubrixUniv<StandInLayer<UnivBelow>>;

struct UnivRun {
    Ptr<UnivOverStandIn> layer{new UnivOverStandIn};
    Ptr<RecordingLogger> log{new RecordingLogger};
    Ptr<PackResult> result{new PackResult};
    // A marker object: a test that gets this very pointer back knows that the lower layer's return
    // value was passed on.
    Ptr<ZEFA::Root> returned{new ItemList};

    explicit UnivRun(bool on = true) {
        layer->attached = log;
        layer->use_universum = on;
        layer->packReturn = returned;
    }
    Ptr<ZEFA::Root> pack(const Ptr<ItemList>& items) { return layer->pack(result, items, nullptr, nullptr); }
    std::vector<std::string> univLines() const { return linesStarting(*log, "PACK-UNIV"); }
};

TEST(KubrixUniv, SwitchedOffTheCallerListGoesDownUntouched) {
    UnivRun run(false);
    const Ptr<ItemType> a = typedItemType("a");
    const Ptr<ItemList> items = typedList({typedElement(a, "a1", 3), typedElement(a, "a2", 4)});
    // Nothing is loaded, so a changed quantity could come only from the layer itself. Switched on,
    // the two elements would merge into one entry of 7.
    run.layer->packLimit = [](const IItem&) { return 0u; };
    EXPECT_EQ(run.pack(items), run.returned);
    EXPECT_EQ(run.univLines(), std::vector<std::string>{"PACK-UNIV: SKIP!"});
    ASSERT_EQ(run.layer->packs.size(), 1u);
    EXPECT_EQ(run.layer->packs[0].items, items.get());
    EXPECT_EQ(run.layer->packs[0].result, run.result.get());
    EXPECT_EQ(items->front()->quantity(), 3u);
    EXPECT_EQ(items->back()->quantity(), 4u);
}

TEST(KubrixUniv, NothingToMergeHandsTheCallerListDown) {
    const Ptr<ItemType> a = typedItemType("a");
    const Ptr<ItemType> b = typedItemType("b");
    const std::vector<std::pair<const char*, Ptr<ItemList>>> cases = {
        {"empty", typedList({})},
        {"no elements", typedList({plainItem("p", 10, 10, 10, 2), Ptr<IItem>(new TestBlock({}, 1))})},
        {"one element per type", typedList({typedElement(a, "a1", 3), typedElement(b, "b1", 2)})},
        {"no list", nullptr},
    };
    for (const auto& [label, items] : cases) {
        SCOPED_TRACE(label);
        UnivRun run;
        EXPECT_EQ(run.pack(items), run.returned);
        EXPECT_EQ(run.univLines(),
                  (std::vector<std::string>{"PACK-UNIV: --> start", "PACK-UNIV: --> not need"}));
        ASSERT_EQ(run.layer->packs.size(), 1u);
        EXPECT_EQ(run.layer->packs[0].items, items.get());
    }
    // Without a result nothing could be charged back: the caller's list goes down.
    UnivRun run;
    // These two would merge, so only the null result keeps the caller's list in use.
    const Ptr<ItemList> items = typedList({typedElement(a, "a1", 3), typedElement(a, "a2", 2)});
    EXPECT_EQ(run.layer->pack(nullptr, items, nullptr, nullptr), run.returned);
    EXPECT_EQ(run.univLines().back(), "PACK-UNIV: --> not need");
    EXPECT_EQ(run.layer->packs[0].items, items.get());
}

TEST(KubrixUniv, LoadedPiecesAreChargedLightestFirstPerTypeObject) {
    UnivRun run;
    const Ptr<ItemType> a = typedItemType("a", 5.0);
    // Equal in every value to a, yet another type object.
    const Ptr<ItemType> twin = typedItemType("a", 5.0);
    const Ptr<ItemType> idle = typedItemType("idle");
    const Ptr<Item3dElem> heavy = typedElement(a, "heavy", 3, 2.0);
    const Ptr<Item3dElem> light = typedElement(a, "light", 5, 1.0);
    // Own mass 0: ordered by the type's 5 kg, after both.
    const Ptr<Item3dElem> typeMass = typedElement(a, "type mass", 4);
    // Sorted first by its 0.5 kg, but it has no pieces to give: the charge must pass on to the
    // next element without going below 0.
    const Ptr<Item3dElem> emptyOne = typedElement(a, "empty", 0, 0.5);
    const Ptr<Item3dElem> twin1 = typedElement(twin, "twin1", 2, 3.0);
    const Ptr<Item3dElem> twin2 = typedElement(twin, "twin2", 2, 3.0);
    const Ptr<Item3dElem> idle1 = typedElement(idle, "idle1", 7);
    const Ptr<Item3dImpl> plain = plainItem("plain", 10, 10, 10, 6);
    // The piece of heavy inside the block is not part of the sum handed down: 3 + 5 + 4 + 0 = 12
    // for type a.
    const Ptr<IItem> block(new TestBlock({{Ptr<IItem>(heavy), 1}}, 2));
    const Ptr<ItemList> items =
        typedList({Ptr<IItem>(twin1), Ptr<IItem>(heavy), plain, Ptr<IItem>(light), block, Ptr<IItem>(idle1),
                   Ptr<IItem>(typeMass), Ptr<IItem>(emptyOne), Ptr<IItem>(twin2), nullptr});
    // 10 pieces of a's universal item, 3 of the twin's, none of idle's.
    run.layer->packLimit = [&](const IItem& item) {
        // The cast to a reference throws on an entry without a type, so a plain item or block
        // handed down would fail the test.
        const auto& typed = dynamic_cast<const TypedItem&>(item);
        return typed.type_value == a ? 10u : typed.type_value == twin ? 3u : 0u;
    };
    EXPECT_EQ(run.pack(items), run.returned);

    ASSERT_EQ(run.layer->packs.size(), 1u);
    const auto& down = run.layer->packs[0];
    EXPECT_NE(down.items, items.get());
    // One universal item per type object, in the order of their first elements, with summed pieces.
    ASSERT_EQ(down.entries.size(), 3u);
    // idle has a single element and is still turned into a universal item, because the layer
    // switches to its own list as soon as one type needs merging.
    const std::vector<Ptr<IItemType>> types = {twin, a, idle};
    const std::vector<uint32_t> sums = {4, 12, 7};
    for (size_t i = 0; i < 3; ++i) {
        const auto* univ = dynamic_cast<const Item3dUniv*>(down.entries[i].get());
        ASSERT_TRUE(univ);
        EXPECT_EQ(univ->type_value, types[i]);
        EXPECT_EQ(down.quantities[i], sums[i]);
    }
    EXPECT_EQ(run.univLines(), (std::vector<std::string>{"PACK-UNIV: --> start", "PACK-UNIV: --> finish"}));

    // Ten pieces of a are charged in the order empty 0, light 5, heavy 3, type mass 2, so the last
    // keeps 4 - 2 = 2.
    EXPECT_EQ(light->quantity(), 0u);
    EXPECT_EQ(heavy->quantity(), 0u);
    EXPECT_EQ(typeMass->quantity(), 2u);
    EXPECT_EQ(emptyOne->quantity(), 0u);
    // Equal masses in list order.
    EXPECT_EQ(twin1->quantity(), 0u);
    EXPECT_EQ(twin2->quantity(), 1u);
    EXPECT_EQ(idle1->quantity(), 7u);
    // Entries that are no elements are neither handed down nor changed.
    EXPECT_EQ(plain->quantity(), 6u);
    EXPECT_EQ(block->quantity(), 2u);
}

TEST(KubrixUniv, TheLightElementIsEmptiedFirst) {
    UnivRun run;
    const Ptr<ItemType> a = typedItemType("a");
    // The heavier element stands first in the list, so the outcome tells order by mass from list
    // order: of 6 pieces a2 gives 5 and a1 gives 1.
    const Ptr<Item3dElem> a1 = typedElement(a, "a1", 3, 2.0);
    const Ptr<Item3dElem> a2 = typedElement(a, "a2", 5, 1.0);
    const Ptr<ItemList> items = typedList({Ptr<IItem>(a1), Ptr<IItem>(a2)});
    run.layer->packLimit = [](const IItem&) { return 6u; };
    run.pack(items);
    EXPECT_EQ(a2->quantity(), 0u);
    EXPECT_EQ(a1->quantity(), 2u);
}

// A result that holds a load of universal items from an earlier typify run.
Ptr<PackResult> resultWithEarlierLoad(const Ptr<ItemType>& type, uint32_t pieces) {
    Ptr<PackResult> result(new PackResult);
    Ptr<TestPackManager> manager(new TestPackManager);
    manager->setVehicle(Ptr<IVehicle>(new StubVehicle));
    // Another object than the universal item the coming run makes, but of the same type; counting
    // loaded pieces by type alone would include it.
    const Ptr<Item3dUniv> earlier(new Item3dUniv(type));
    placeTypedPieces(*manager, Ptr<IItem>(earlier), pieces);
    result->push_back(
        Ptr<PackResultElement>(new PackResultElement(manager->vehicle(), Ptr<IPackManager>(manager), 1)));
    return result;
}

TEST(KubrixUniv, AddingIntoAResultWithEarlierUniversalLoadsChargesOnlyThisCall) {
    const Ptr<ItemType> a = typedItemType("a");
    UnivRun run;
    run.result = resultWithEarlierLoad(a, 4);
    // Charging all 6 loaded pieces would leave a1 with 0 and a2 with 2; charging just the new 2
    // leaves 1 and 5.
    const Ptr<Item3dElem> a1 = typedElement(a, "a1", 3, 1.0);
    const Ptr<Item3dElem> a2 = typedElement(a, "a2", 5, 2.0);
    run.layer->packLimit = [](const IItem&) { return 2u; };
    run.pack(typedList({Ptr<IItem>(a1), Ptr<IItem>(a2)}));
    // The earlier 4 pieces were charged in the earlier run; only the 2 of this call are taken now.
    EXPECT_EQ(a1->quantity(), 1u);
    EXPECT_EQ(a2->quantity(), 5u);
    EXPECT_EQ(run.result->size(), 2u);
}

TEST(KubrixUniv, ALoadWithUniversalItemsIsNotRepeatedWhileTheSwitchIsOn) {
    const Ptr<UnivOverStandIn> layer(new UnivOverStandIn);
    const Ptr<ItemType> a = typedItemType("a");
    const Ptr<Item3dElem> plainElement = typedElement(a, "a1", 40);
    const Ptr<StockVehicle> vehicle = stockVehicle("van", 5);
    auto loadedWith = [&](const Ptr<IItem>& item) {
        Ptr<TestPackManager> manager(new TestPackManager);
        manager->setVehicle(Ptr<IVehicle>(vehicle));
        placeTypedPieces(*manager, item, 2);
        return Ptr<PackResultElement>(
            new PackResultElement(Ptr<IVehicle>(vehicle), Ptr<IPackManager>(manager), 1));
    };
    const Ptr<Item3dUniv> univ(new Item3dUniv(a));
    // Pieces for 20 loads, so stock of the item is not what makes the count 0 later.
    univ->quantity_value = 40;
    const Ptr<PackResultElement> withUniv = loadedWith(Ptr<IItem>(univ));
    const Ptr<PackResultElement> withElements = loadedWith(Ptr<IItem>(plainElement));
    const Ptr<IVehicle> v(vehicle);

    // The qualified call skips the layer's override and gives the count of the class below as a
    // yardstick. It has to be above 0, or the later 0 would prove nothing.
    const uint32_t below = layer->UnivBelow::repeatCount(withUniv, v, 0);
    ASSERT_GT(below, 0u);
    EXPECT_EQ(layer->repeatCount(withUniv, v, 0), below);
    layer->use_universum = true;
    EXPECT_EQ(layer->repeatCount(withUniv, v, 0), 0u);
    EXPECT_EQ(layer->repeatCount(withElements, v, 0), layer->UnivBelow::repeatCount(withElements, v, 0));
    EXPECT_GT(layer->repeatCount(withElements, v, 0), 0u);
}

TEST(KubrixUniv, LessByMassPutsEmptyEntriesLast) {
    const Ptr<ItemType> a = typedItemType("a", 3.0);
    std::list<Ptr<IItem>> entries = {nullptr, typedElement(a, "own 2", 1, 2.0), typedElement(a, "type 3", 1),
                                     typedElement(a, "own 1", 1, 1.0), nullptr};
    // The comparison also gets two null entries against each other, where it has to answer false
    // both ways, since sort needs a strict weak ordering. The element without a mass of its own is
    // placed by the type's 3 kg.
    entries.sort(lessByMass);
    std::vector<std::string> names;
    for (const Ptr<IItem>& e : entries)
        names.push_back(e ? e->name() : "-");
    EXPECT_EQ(names, (std::vector<std::string>{"own 1", "own 2", "type 3", "-", "-"}));
}

} // namespace

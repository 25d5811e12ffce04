// The last step of a run: the pieces of the rest that the bare floors take, on the loaded vehicles (their
// loads repeated in several vehicles split where the rest gives fewer) and on those the run left unused;
// the vehicles and pieces the step leaves alone; a member of a group of incompatible items only where its
// member stands.

#include "engine/algorithms/packer/FloorFill.h"
#include "engine/algorithms/managers/PackManagerLorry.h"
#include "engine/algorithms/managers/PackManagerWagon.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/items/GroupCode.h"
#include "engine/model/results/PalletItem.h"
#include "engine/model/vehicles/VehicleList.h"
#include "support/ItemFixtures.h"
#include "support/LayerFixtures.h"
#include "support/ManagerFixtures.h"
#include "support/ResultFixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace testsupport;

// A lorry's element whose manager holds the sets, `quantity` vehicles alike.
Ptr<PackResultElement> lorryLoad(const Ptr<IVehicle>& vehicle, std::vector<Ptr<IPackedSet>> sets,
                                 uint32_t quantity) {
    Ptr<PackManagerLorry> manager(new PackManagerLorry);
    manager->setup(vehicle, 1.0, 0);
    manager->removeEmpty();
    for (const Ptr<IPackedSet>& set : sets)
        manager->addPackedSet(set);
    Ptr<PackResultElement> element(new PackResultElement(vehicle, Ptr<IPackManager>(manager), quantity));
    element->initStorage();
    return element;
}

FloorFill plainFill(bool palletsOnly = false) {
    FloorFill::Rules rules;
    rules.palletsOnly = palletsOnly;
    return FloorFill(rules, [](const Ptr<IVehicle>& vehicle) { return lorryLoad(vehicle, {}, 1); });
}

Ptr<ItemList> restOf(std::vector<Ptr<IItem>> items) {
    Ptr<ItemList> rest(new ItemList);
    for (const Ptr<IItem>& item : items)
        rest->push_back(item);
    return rest;
}

uint32_t pieces(const PackResultElement& e) {
    uint32_t n = 0;
    for (const auto& [item, count] : e.placedItemQMap())
        n += count;
    return n;
}

// Three lorries loaded alike with a box over their first 3 m; the rest holds crates of 2 m for two of
// them: those two split off with their crate, the third keeps its load; the split shares the box.
TEST(FloorFill, ALoadRepeatedInSeveralVehiclesTakesItsPiecesWhereTheRestAllows) {
    const Ptr<VehLorry> v = lorry(6000, 2400, 2400);
    const Ptr<IPackedSet> box = oneBox(placed(goods(3000, 2400, 2400, 100.0), 0, 0, 0));
    const Ptr<PackResultElement> loaded = lorryLoad(v, {box}, 3);
    PackResult result;
    result.push_back(loaded);
    const Ptr<Item3dImpl> crate = plainItem("crate", 2000, 2400, 2400, 2, 50.0);
    const Ptr<ItemList> rest = restOf({crate});
    FloorFill fill = plainFill();
    EXPECT_EQ(fill.fill(result, *rest, nullptr), 2u);
    ASSERT_EQ(result.size(), 2u);
    const Ptr<PackResultElement> split = result.front();
    EXPECT_EQ(split->quantity(), 2u);
    EXPECT_EQ(pieces(*split), 2u);
    EXPECT_EQ((*split->packManager()->begin()).get(), box.get());
    EXPECT_EQ(result.back(), loaded);
    EXPECT_EQ(loaded->quantity(), 1u);
    EXPECT_EQ(pieces(*loaded), 1u);
    EXPECT_EQ(crate->quantity(), 0u);
    EXPECT_TRUE(split->isValid(PackAlgParam()));
}

// A lorry left unused: as many of it as the rest fills, each holding what its floor takes; the fleet
// keeps the others.
TEST(FloorFill, AVehicleLeftUnusedTakesWhatItsFloorHolds) {
    const Ptr<VehLorry> v = lorry(6000, 2400, 2400, -1.0, 3);
    Ptr<VehicleList> fleet(new VehicleList);
    fleet->push_back(v);
    const Ptr<Item3dImpl> crate = plainItem("crate", 2000, 2400, 2400, 4, 50.0);
    const Ptr<ItemList> rest = restOf({crate});
    PackResult result;
    FloorFill fill = plainFill();
    EXPECT_EQ(fill.fill(result, *rest, fleet.get()), 4u);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result.front()->quantity(), 1u);
    EXPECT_EQ(pieces(*result.front()), 3u);
    EXPECT_EQ(result.back()->quantity(), 1u);
    EXPECT_EQ(pieces(*result.back()), 1u);
    EXPECT_EQ(v->quantity(), 1u);
    EXPECT_EQ(crate->quantity(), 0u);
    for (const Ptr<PackResultElement>& e : result)
        EXPECT_TRUE(e->isValid(PackAlgParam()));
}

// What the step leaves alone: a load closed to adds, a load holding a pallet where pallets go in alone, a
// member of a group and a freezing piece.
TEST(FloorFill, PiecesAndVehiclesTheStepLeavesAlone) {
    struct Case {
        const char* label;
        bool closed, pallet, grouped, freezing;
    };
    for (const Case& c :
         {Case{"closed to adds", true, false, false, false}, Case{"pallets only", false, true, false, false},
          Case{"grouped", false, false, true, false}, Case{"freezing", false, false, false, true}}) {
        SCOPED_TRACE(c.label);
        const Ptr<IVehicle> v = lorry(6000, 2400, 2400);
        std::vector<Ptr<IPackedSet>> sets{oneBox(placed(goods(1000, 1000, 1000), 0, 0, 0))};
        if (c.pallet) {
            const Ptr<PackResultElement> load =
                loadedElement(palletType(1200, 800, 150, 1800, 25.0),
                              {oneBox(placed(goods(1200, 800, 600, 240.0), 0, 0, 0))});
            sets.push_back(oneBox(placed(Ptr<IItem3d>(new PalletItem(load)), 1000, 0, 0)));
        }
        const Ptr<PackResultElement> loaded = lorryLoad(v, sets, 1);
        loaded->addpack_value = !c.closed;
        PackResult result;
        result.push_back(loaded);
        const Ptr<Item3dImpl> piece = plainItem("piece", 1000, 1000, 1000, 1, 10.0);
        piece->group_value = c.grouped ? 1 : 0;
        piece->freezable_value = c.freezing ? 2 : 0;
        const Ptr<ItemList> rest = restOf({piece});
        FloorFill fill = plainFill(true);
        EXPECT_EQ(fill.fill(result, *rest, nullptr), 0u);
        EXPECT_EQ(piece->quantity(), 1u);
        EXPECT_EQ(loaded->packManager()->size(), sets.size());
    }
}

// A covered wagon of 6000 x 2400 x 2400 under an arched roof, its door of 2000 x 2000 in the middle,
// loaded with a box of 1000 at its left end: the cartons stand on its bare floor, inside its body, within
// its payload of 100 kg; a crate the floor would take but the door does not pass stays in the rest.
TEST(FloorFill, ACoveredWagonTakesPiecesThroughItsDoorOnItsBareFloor) {
    const Ptr<VehFreightCar> car = freightCar(6000, 2400, 2400, 2000, 0, 2000, 600);
    car->setTonnage(100.0);
    Ptr<PackManagerWagon> manager(new PackManagerWagon);
    ASSERT_TRUE(manager->setup(car, 1.0, 0));
    manager->removeEmpty();
    const Ptr<IPackedSet> box = oneBox(placed(goods(1000, 2400, 1000, 20.0), 0, 0, 0));
    manager->addPackedSet(box);
    Ptr<PackResultElement> loaded(new PackResultElement(car, Ptr<IPackManager>(manager), 1));
    loaded->initStorage();
    PackResult result;
    result.push_back(loaded);
    const Ptr<Item3dImpl> carton = plainItem("carton", 800, 600, 400, 12, 10.0);
    const Ptr<Item3dImpl> crate = plainItem("crate", 2100, 2100, 300, 1, 1.0);
    const Ptr<ItemList> rest = restOf({carton, crate});
    FloorFill::Rules rules;
    rules.weighs = true;
    FloorFill fill(rules, [](const Ptr<IVehicle>&) { return Ptr<PackResultElement>(); });
    // 80 kg of the payload left: 8 cartons.
    EXPECT_EQ(fill.fill(result, *rest, nullptr), 8u);
    EXPECT_EQ(carton->quantity(), 4u);
    EXPECT_EQ(crate->quantity(), 1u);
    EXPECT_EQ(pieces(*loaded), 9u);
    EXPECT_LE(loaded->mass(), 100.0 + 1e-9);
    EXPECT_TRUE(loaded->isValid(PackAlgParam()));
    // Each carton beside the box, inside the body.
    for (const Ptr<IPackedSet>& set : *loaded->packManager())
        if (set && set != box) {
            EXPECT_GE(set->nearCoord(0), 1000);
            EXPECT_LE(set->farCoord(0), 6000);
            EXPECT_LE(set->farCoord(1), 2400);
            EXPECT_LE(set->farCoord(2), 2400);
        }
}

// A member of a group of incompatible items joins only a load that holds that member: the lorry carrying
// cans takes the cans left, the lorry carrying the group's drum and the unused lorry take none.
TEST(FloorFill, AMemberOfAnIncompatibleGroupJoinsOnlyALoadOfItsMember) {
    const uint32_t group = GroupCode::withKind(1, 1);
    const Ptr<Item3dImpl> can = plainItem("can", 1000, 1000, 1000, 3, 10.0);
    can->group_value = group;
    const Ptr<Item3dImpl> drum = plainItem("drum", 1000, 1000, 1000, 1, 10.0);
    drum->group_value = group;
    const Ptr<PackResultElement> withDrum =
        lorryLoad(lorry(6000, 2400, 2400), {oneBox(placed(drum, 0, 0, 0))}, 1);
    const Ptr<PackResultElement> withCan =
        lorryLoad(lorry(6000, 2400, 2400), {oneBox(placed(can, 0, 0, 0))}, 1);
    const Ptr<VehLorry> unused = lorry(6000, 2400, 2400);
    Ptr<VehicleList> fleet(new VehicleList);
    fleet->push_back(unused);
    PackResult result;
    result.push_back(withDrum);
    result.push_back(withCan);
    const Ptr<ItemList> rest = restOf({can});
    FloorFill fill = plainFill();
    EXPECT_EQ(fill.fill(result, *rest, fleet.get()), 3u);
    EXPECT_EQ(result.size(), 2u);
    EXPECT_EQ(pieces(*withDrum), 1u);
    EXPECT_EQ(pieces(*withCan), 4u);
    EXPECT_EQ(unused->quantity(), 1u);
    EXPECT_EQ(can->quantity(), 0u);
    EXPECT_TRUE(withCan->isValid(PackAlgParam()));
}

// With the orders in force, a lorry loading orders 1 and 3 takes crates of orders 0, 2 and 5 and one
// without an order on its floor, each where its order is loaded: the loading keeps its orders one after
// another, the crate without an order last.
TEST(FloorFill, WithTheOrdersInForceAPieceJoinsTheLoadingWhereItsOrderIsLoaded) {
    const auto ordered = [](const char* name, uint32_t order, double mass) {
        const Ptr<Item3dImpl> item = plainItem(name, 1500, 2400, 2400, 1, mass);
        item->order_value = order;
        return item;
    };
    const Ptr<Item3dImpl> first = ordered("first", 1, 10.0), third = ordered("third", 3, 10.0);
    const Ptr<PackResultElement> loaded = lorryLoad(
        lorry(12000, 2400, 2400), {oneBox(placed(first, 0, 0, 0)), oneBox(placed(third, 1500, 0, 0))}, 1);
    PackResult result;
    result.push_back(loaded);
    const Ptr<ItemList> rest = restOf({ordered("late", 5, 40.0), ordered("loose", noOrder, 30.0),
                                       ordered("middle", 2, 20.0), ordered("early", 0, 50.0)});
    FloorFill::Rules rules;
    rules.ordered = true;
    FloorFill fill(rules, [](const Ptr<IVehicle>& vehicle) { return lorryLoad(vehicle, {}, 1); });
    EXPECT_EQ(fill.fill(result, *rest, nullptr), 4u);
    std::vector<std::string> sequence;
    for (uint32_t n = 0; const Ptr<IPackedSet> set = loaded->packedSet(n); ++n)
        for (const auto& [item, count] : loaded->setItems(set))
            sequence.push_back(item->name());
    ASSERT_EQ(sequence.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(sequence.begin(), sequence.begin() + 4),
              (std::vector<std::string>{"early", "first", "middle", "third"}));
    EXPECT_EQ(std::set<std::string>(sequence.begin() + 4, sequence.end()),
              (std::set<std::string>{"late", "loose"}));
    EXPECT_TRUE(loaded->isValid(PackAlgParam()));
}

} // namespace

// The order layer over a stand-in for the layers below: the switch, lists of one order, the order
// pass (lists, vehicles, log lines, processes), the axles switch around the pass, and copies.

#include "engine/algorithms/packer/KubrixOrder.h"
#include "engine/model/items/GroupCode.h"
#include "engine/model/vehicles/VehicleList.h"
#include "support/ItemFixtures.h"
#include "support/TopLayerFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;
using OrderBelow = KubrixImpl5;
using OrderOverStandIn = KubrixOrder<StandInLayer<OrderBelow>>;

// Everything one call needs, made anew for each run because the layer's steps and the log lines
// pile up. The prepared object is never null, so a step that reports none shows that the order
// layer held it back.
struct OrderRun {
    Ptr<OrderOverStandIn> layer{new OrderOverStandIn};
    Ptr<ShareLogger> log{new ShareLogger};
    Ptr<IVehicle> vehicle{new StubVehicle};
    Ptr<ZEFA::Root> prepared{new ItemList};

    // Members are initialised before this body runs, so the layer and the log both exist when they
    // are joined. Without the logger the line checks would find nothing.
    OrderRun() { layer->attached = log; }
    Ptr<PackResultElement> pack(const Ptr<ItemList>& items) {
        return layer->packVehicle(items, vehicle, prepared);
    }
    std::vector<std::string> odrLines() const { return linesStarting(*log, "PACK-ODR"); }
};

// Gives plain pointers in the order passed, to be compared with what a step recorded. The
// references taken by the parameter end on return, so the caller has to keep the items alive
// itself.
std::vector<IItem*> entriesOf(std::vector<Ptr<IItem>> items) {
    std::vector<IItem*> out;
    for (const Ptr<IItem>& i : items)
        out.push_back(i.get());
    return out;
}

// The items carry orders 2 and 5 and would make two passes if the switch were on. Switched off,
// one step must receive the very same list, vehicle and prepared object.
TEST(KubrixOrder, SwitchedOffTheCallGoesDownUnchanged) {
    OrderRun run;
    run.layer->use_order = false;
    const Ptr<ItemList> items = typedList(
        {typedElement(typedItemType("a", 1.0, 2), "a", 1), typedElement(typedItemType("b", 1.0, 5), "b", 1)});
    const Ptr<PackResultElement> got = run.pack(items);
    EXPECT_EQ(run.odrLines(), std::vector<std::string>{"PACK-ODR: SKIP!"});
    ASSERT_EQ(run.layer->steps.size(), 1u);
    EXPECT_EQ(run.layer->steps[0].list, items.get());
    EXPECT_EQ(run.layer->steps[0].vehicle, run.vehicle);
    EXPECT_TRUE(run.layer->steps[0].prepared);
    EXPECT_TRUE(got && got->packManager());
}

// Fewer than two orders leave nothing to sort. Tares do not count, whatever order their type
// carries, and items without a number together form the one order 0. Unlike the order pass, this
// way down keeps the prepared object and leaves the axles switch on.
TEST(KubrixOrder, OneOrderOnlyGoesDownWithTheCallersArguments) {
    const Ptr<ItemType> tare = typedItemType("tare", 1.0, 3, 2);
    const std::vector<std::pair<const char*, Ptr<ItemList>>> cases = {
        {"one order", typedList({typedElement(typedItemType("a", 1.0, 0), "a", 2),
                                 typedElement(typedItemType("b", 1.0, 0), "b", 1)})},
        {"only tares", typedList({typedElement(tare, "t1", 1), typedElement(tare, "t2", 1)})},
        {"no order numbers", typedList({typedElement(typedItemType("c"), "c", 1)})},
        {"empty", typedList({})},
        {"no list", nullptr},
    };
    for (const auto& [label, items] : cases) {
        SCOPED_TRACE(label);
        OrderRun run;
        run.pack(items);
        EXPECT_EQ(run.odrLines(), std::vector<std::string>{"PACK-ODR: SKIP! (no orders)"});
        ASSERT_EQ(run.layer->steps.size(), 1u);
        EXPECT_EQ(run.layer->steps[0].list, items.get());
        EXPECT_EQ(run.layer->steps[0].vehicle, run.vehicle);
        EXPECT_TRUE(run.layer->steps[0].prepared);
        EXPECT_TRUE(run.layer->steps[0].axles);
        EXPECT_TRUE(run.layer->use_axles);
    }
}

// The entries carry orders 5, 2, 0 and 5, with two tares between them. Orders 0, 2 and 5 give
// three passes, 0 being an order like the others once there are several. The tares' own order 1
// gives no pass; instead both tares are added at the end of every pass's list. Within an order the
// entries keep the order of the input.
TEST(KubrixOrder, OrdersArePackedAscendingEachIntoTheLoadBefore) {
    OrderRun run;
    const Ptr<ItemType> tare = typedItemType("tare", 1.0, 1, 2);
    const Ptr<IItem> a(typedElement(typedItemType("a", 1.0, 5), "a", 1));
    const Ptr<IItem> t1(typedElement(tare, "t1", 1));
    const Ptr<IItem> b(typedElement(typedItemType("b", 1.0, 2), "b", 1));
    const Ptr<IItem> c(typedElement(typedItemType("c", 1.0, 0), "c", 1));
    const Ptr<IItem> t2(typedElement(tare, "t2", 1));
    const Ptr<IItem> d(typedElement(typedItemType("d", 1.0, 5), "d", 1));
    const Ptr<ItemList> items = typedList({a, t1, b, c, t2, d});
    const Ptr<PackResultElement> got = run.pack(items);

    const auto& steps = run.layer->steps;
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].entries, entriesOf({c, t1, t2}));
    EXPECT_EQ(steps[1].entries, entriesOf({b, t1, t2}));
    EXPECT_EQ(steps[2].entries, entriesOf({a, d, t1, t2}));
    EXPECT_EQ(steps[0].vehicle, run.vehicle);
    // A prepared object belongs to the caller's whole list, and each pass packs a list built for
    // one order. The prepared object is not handed down here, and the axles switch is off while
    // the passes run.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(steps[i].prepared);
        EXPECT_FALSE(steps[i].axles);
        EXPECT_NE(steps[i].list, items.get());
    }
    // Each later order continues the load the order before it returned.
    const auto* first = dynamic_cast<PackResultElement*>(steps[1].vehicle.get());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->vehicle(), run.vehicle);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->vehicle(), run.vehicle);
    // The last element holds all six pieces: the tares went with the first order.
    EXPECT_EQ(got->packManager()->size(), 6u);
    EXPECT_TRUE(run.layer->use_axles);

    EXPECT_EQ(run.odrLines(), (std::vector<std::string>{"PACK-ODR: --> start (3 orders of 6 items)",
                                                        "PACK-ODR: --> finish"}));
    EXPECT_EQ(linesStarting(*run.log, "PACK-ORDER"),
              (std::vector<std::string>{
                  "PACK-ORDER: packing 0 order (3 items).", "PACK-ORDER: packing 2 order (3 items).",
                  "PACK-ORDER: packing 5 order (4 items).", "PACK-ORDER: end of ordering pack."}));
    EXPECT_EQ(run.log->count("M", "KubrixOrder_step"), 3u);
    EXPECT_EQ(run.log->count("M", "KubrixOrder_end"), 1u);
    // Each of the three orders opens a process with an equal share of the whole. The share is 1.0
    // / 3, which std::to_string writes as 0.333333, and the logged text has to match it character
    // for character.
    EXPECT_EQ(std::count(run.log->lines.begin(), run.log->lines.end(),
                         "start|KBX_ALG_ORDER|" + std::to_string(1.0 / 3)),
              3);
}

// The first pass fails in one of three ways while no load exists yet, so there is nothing to
// continue and the second order starts from the caller's empty vehicle. The element returned is
// then the one from the second pass.
TEST(KubrixOrder, AnUnusableLoadSendsTheNextOrderToTheCallersVehicle) {
    const std::vector<std::pair<const char*, StepAnswer>> cases = {
        {"no manager", StepAnswer::noManager},
        {"no vehicle", StepAnswer::noVehicle},
        {"no element", StepAnswer::none},
    };
    for (const auto& [label, answer] : cases) {
        SCOPED_TRACE(label);
        OrderRun run;
        run.layer->answers = {answer, StepAnswer::loaded};
        const Ptr<ItemList> items = typedList({typedElement(typedItemType("a", 1.0, 1), "a", 1),
                                               typedElement(typedItemType("b", 1.0, 2), "b", 1)});
        const Ptr<PackResultElement> got = run.pack(items);
        ASSERT_EQ(run.layer->steps.size(), 2u);
        EXPECT_EQ(run.layer->steps[1].vehicle, run.vehicle);
        ASSERT_TRUE(got);
        EXPECT_TRUE(got->packManager());
    }
    // No pass gave an element: an empty element comes back.
    OrderRun run;
    // Even when no pass gives an element the caller gets an object and not null, so it can ask for
    // the vehicle and the manager and finds both empty.
    run.layer->answers = {StepAnswer::none, StepAnswer::none};
    const Ptr<PackResultElement> got =
        run.pack(typedList({typedElement(typedItemType("a", 1.0, 1), "a", 1),
                            typedElement(typedItemType("b", 1.0, 2), "b", 1)}));
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->vehicle());
    EXPECT_FALSE(got->packManager());
}

// No manager took the running load for a later order: the orders before keep their pieces, and the
// order after continues that load.
TEST(KubrixOrder, APassThatLoadsNothingKeepsTheRunningLoad) {
    // Order 1 is loaded, order 2 gives an unusable answer, order 3 is loaded. The third step must
    // receive the same object as the second, that is the load of order 1, and the final element
    // holds two pieces: a and c, without b.
    for (const StepAnswer answer : {StepAnswer::noManager, StepAnswer::noVehicle}) {
        OrderRun run;
        run.layer->answers = {StepAnswer::loaded, answer, StepAnswer::loaded};
        const Ptr<ItemList> items = typedList({typedElement(typedItemType("a", 1.0, 1), "a", 1),
                                               typedElement(typedItemType("b", 1.0, 2), "b", 1),
                                               typedElement(typedItemType("c", 1.0, 3), "c", 1)});
        const Ptr<PackResultElement> got = run.pack(items);
        ASSERT_EQ(run.layer->steps.size(), 3u);
        EXPECT_EQ(run.layer->steps[2].vehicle, run.layer->steps[1].vehicle);
        ASSERT_TRUE(got && got->packManager());
        EXPECT_EQ(got->packManager()->size(), 2u);
    }
}

// The order pass turns use_axles off for its steps and afterwards puts back the value it found,
// not simply true: a switch that was off before the call stays off.
TEST(KubrixOrder, TheAxlesSwitchIsSetBackOnEveryWayOut) {
    const Ptr<ItemList> twoOrders = typedList(
        {typedElement(typedItemType("a", 1.0, 1), "a", 1), typedElement(typedItemType("b", 1.0, 2), "b", 1)});
    {
        OrderRun run;
        run.layer->use_axles = false;
        run.pack(twoOrders);
        EXPECT_FALSE(run.layer->use_axles);
        EXPECT_FALSE(run.layer->steps[0].axles);
    }
    OrderRun run;
    // The exception leaves through the order pass in the middle of the second step. It must reach
    // the caller, and the switch must be restored on that way too. The step is recorded before the
    // throw, which is why steps[1] can be read below.
    run.layer->throwOnStep = 2;
    EXPECT_THROW(run.pack(twoOrders), ZEFA::DeadLineException);
    EXPECT_FALSE(run.layer->steps[1].axles);
    EXPECT_TRUE(run.layer->use_axles);
}

// The out pointer may be null. For a switch that is off, getParam returns false and leaves the
// variable alone, so it still holds 77 and not the 5 passed to setParam.
TEST(KubrixOrder, IndexThreeIsTheSwitch) {
    const Ptr<OrderOverStandIn> layer(new OrderOverStandIn);
    EXPECT_TRUE(layer->getParam(3, nullptr));
    uint32_t out = 77;
    layer->setParam(3, false, 5);
    EXPECT_FALSE(layer->getParam(3, &out));
    EXPECT_FALSE(layer->use_order);
    EXPECT_EQ(out, 77u);
    // Other indices reach the layers below: 2 the group switch, 7 the axles switch.
    EXPECT_TRUE(layer->getParam(2, nullptr));
    layer->setParam(2, false, 0);
    EXPECT_FALSE(layer->getParam(2, nullptr));
    EXPECT_FALSE(layer->use_group);
    layer->setParam(7, false, 0);
    EXPECT_FALSE(layer->use_axles);
    EXPECT_FALSE(layer->use_order);
}

// A pallet layer is not an order layer, so it is not used as the target: a new object is made and
// the pallet layer keeps its use_pallet of 1. A target of the same class is filled and returned,
// and there the map may be null.
TEST(KubrixOrder, ACopyCarriesTheSwitchAndTheLayersBelow) {
    const Ptr<OrderOverStandIn> source(new OrderOverStandIn);
    source->use_order = false;
    source->use_pallet = 2;
    const Ptr<KubrixImpl3> other(new KubrixImpl3);
    ZEFA::CloneMap map;
    const Ptr<ZEFA::Root> made(source->clone(&map, other.get()));
    auto* copy = dynamic_cast<OrderOverStandIn*>(made.get());
    ASSERT_TRUE(copy);
    EXPECT_NE(made.get(), static_cast<ZEFA::Root*>(other.get()));
    EXPECT_FALSE(copy->use_order);
    EXPECT_EQ(copy->use_pallet, 2u);
    EXPECT_EQ(map.at(source.get()), made.get());
    EXPECT_EQ(other->use_pallet, 1u);

    const Ptr<OrderOverStandIn> target(new OrderOverStandIn);
    EXPECT_EQ(source->clone(nullptr, target.get()), static_cast<ZEFA::Root*>(target.get()));
    EXPECT_FALSE(target->use_order);
}

} // namespace

// The order layer over the real group layer, whose task entry it keeps, over a stand-in for the tare
// layer's.
using OrderOverGroup = KubrixOrder<KubrixGroup<StandInLayer<KubrixImpl4>>>;

Ptr<PackResult> resultHoldingGroup(uint16_t group) {
    Ptr<PackResult> result(new PackResult);
    Ptr<TestPackManager> manager(new TestPackManager);
    // The vehicle must be set before the element is built, because the element is given the
    // manager's vehicle. The group is set before the piece is placed, so the loading carries it
    // from the start.
    manager->setVehicle(Ptr<IVehicle>(new StubVehicle));
    const Ptr<Item3dImpl> loaded = plainItem("loaded", 100, 100, 100, 0);
    loaded->setGroupLow(group);
    placeTypedPieces(*manager, Ptr<IItem>(loaded), 1);
    result->push_back(
        Ptr<PackResultElement>(new PackResultElement(manager->vehicle(), Ptr<IPackManager>(manager), 1)));
    return result;
}

// The waiting item shares group number 1 with the piece already loaded. The group layer's
// bookkeeping gives the waiting item another number, but only with the switch on, a result that
// has elements and a list of items. Each of the other four rows lacks one of these and must leave
// the number at 1.
TEST(KubrixOrder, TheTaskEntryIsTheGroupLayersWithItsBookkeeping) {
    const Ptr<PackResult> withGroup = resultHoldingGroup(1);
    struct Case {
        const char* label;
        bool group;
        Ptr<PackResult> result;
        bool items;
        bool separated;
    };
    const std::vector<Case> cases = {
        {"bookkeeping", true, withGroup, true, true},
        {"group off", false, withGroup, true, false},
        {"no result", true, nullptr, true, false},
        {"empty result", true, Ptr<PackResult>(new PackResult), true, false},
        {"no items", true, withGroup, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Ptr<OrderOverGroup> layer(new OrderOverGroup);
        layer->use_group = c.group;
        const Ptr<ZEFA::Root> prepared(new ItemList);
        // The layer at the bottom answers with this object. Getting it back from pack shows that
        // the return value passes up through the order and group layers unchanged, just as the
        // four arguments passed down.
        layer->packReturn = prepared;
        const Ptr<Item3dImpl> waiting = plainItem("waiting", 100, 100, 100, 2);
        waiting->setGroupLow(1);
        const Ptr<ItemList> items = c.items ? typedList({Ptr<IItem>(waiting)}) : nullptr;
        const Ptr<VehicleList> vehicles(new VehicleList);
        EXPECT_EQ(layer->pack(c.result, items, vehicles, prepared), prepared);
        ASSERT_EQ(layer->packs.size(), 1u);
        EXPECT_EQ(layer->packs[0].result, c.result.get());
        EXPECT_EQ(layer->packs[0].items, items.get());
        EXPECT_EQ(layer->packs[0].vehicles, static_cast<IListVehicle*>(vehicles.get()));
        EXPECT_EQ(layer->packs[0].prepared, prepared.get());
        EXPECT_EQ(GroupCode::number(waiting->group_value) != 1, c.separated);
    }
}

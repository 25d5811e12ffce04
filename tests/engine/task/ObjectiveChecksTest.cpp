/*
 * Feeds small tasks to the checks a task goes through before a calculation and compares what they
 * find. A table entry starts from a task that passes, a setup function spoils it in one way, and
 * the result is a code: 0 for no finding, 1 for a warning the user may go past, 2 for an error.
 * checkTask stops at the first finding and gives its key and text, while walkChecks tells findings
 * one after another through a callback that answers Yes or No. The last fixture narrows this to
 * tasks packed on pallets alone and reads the names of the goods left behind out of the warning
 * text. Much of what is tested is precedence, so a case often sets up several findings and expects
 * the one told first.
 */
#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/Objective.h"
#include "support/ObjectiveFixtures.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Indexes of the algorithm's switches, as passed to setParam. The number after the on/off flag
// selects a mode: for chkPallets, 1 is "only on pallets" and 2 is "both"; for chkCompact, 3 goes
// with compaction off.
enum CheckSwitch : int8_t {
    chkGroup = 2,
    chkOrder = 3,
    chkPrice = 4,
    chkCompact = 5,
    chkPallets = 6,
    chkAxles = 7
};

// A lorry of 12 m; with `limited`, its front axle carries a load limit.
Ptr<IVehicle> checkLorry(bool limited, int32_t quantity = 1) {
    // The kind created here has to implement IVehAxles: the reference cast below throws
    // std::bad_cast otherwise.
    Ptr<IVehicle> v = createVehicle(1, nullptr);
    v->setSize(0, 12000);
    v->setSize(1, 2400);
    v->setSize(2, 2500);
    // A quantity of -1 turns into 4294967295 here, which the "unlimited vehicle" case relies on.
    v->setQuantity(static_cast<uint32_t>(quantity));
    // Without this limit the lorry counts as having no axle data, and the axle switch alone raises
    // no warning.
    if (limited)
        dynamic_cast<IVehAxles&>(*v).setFrontAxleTon(5000.0);
    return v;
}

// A cube of 100 mm that fits any pallet or vehicle used here, so size plays no part in the
// findings. Its name "i" is what the pallet cases expect to read when even this item stays behind.
Ptr<Item3dImpl> checkItem(uint32_t order, uint16_t group, double price) {
    Ptr<Item3dImpl> item(new Item3dImpl("i", 100, 100, 100, 1));
    item->order_value = order;
    item->setGroupLow(group);
    item->price_value = price;
    return item;
}

// A plan in an axle lorry whose rows carry the orders of `planned`, at quantity 0 where the lorry holds
// them all, and the add's rows of the orders of `added`; orders and axles on, compaction off.
std::function<void(Objective&, FakeKubrix&, Ptr<Solution>&)> addOntoOrders(std::vector<uint32_t> planned,
                                                                           std::vector<uint32_t> added) {
    // The vectors are captured by copy because the returned function sits in the case table and
    // runs long after addOntoOrders has returned.
    return [planned, added](Objective& o, FakeKubrix& a, Ptr<Solution>& t) {
        o.vehicles()->push_back(checkLorry(true));
        a.setParam(chkOrder, true, 0);
        a.setParam(chkAxles, true, 0);
        // The passing task's own item, which has no order, stays in the list beside these. With
        // `added` empty the run therefore still has something to load and does not end at
        // "no_items".
        for (const uint32_t order : added)
            o.items()->push_back(ptr_cast<IItem>(checkItem(order, 0, 0.0)));
        t = new Solution;
        Ptr<TaskSimple> working(new TaskSimple);
        for (const uint32_t order : planned) {
            working->items()->push_back(ptr_cast<IItem>(checkItem(order, 0, 0.0)));
            // In the task's own list a row at quantity 0 is ignored, but here it stands for goods
            // already loaded, so its order must still count. With planned {1, 2} and added {} the
            // warning can come from these rows alone.
            working->items()->back()->setQuantity(0);
        }
        // The checks learn the plan's orders from the rows of this rest task.
        t->rest = ptr_cast<ITask>(working);
        Ptr<PackResultElement> element(new PackResultElement);
        // The mark that makes the vehicle open to an add; a plan without one ends in
        // "not_addpackable" before any later finding is reached.
        element->addpack_value = true;
        element->vehicle_value = checkLorry(true);
        t->push_back(element);
    };
}

// One row of the table: `setup` changes a fresh passing task, its fake algorithm or the add-pack
// target, and `code` is what checkTask must return. `key` is compared only when `code` is not 0.
struct CheckCase {
    const char* label;
    std::function<void(Objective&, FakeKubrix&, Ptr<Solution>&)> setup;
    uint8_t code;
    const char* key;
};

class ObjectiveChecksTest : public ::testing::Test {
protected:
    void SetUp() override { registerObjectiveTestTypes(); }

    // A task that passes every step: one item, one vehicle, a fake algorithm with everything off and
    // no compaction (3).
    static Ptr<Objective> passingTask(Ptr<FakeKubrix>& alg) {
        // The fake is handed back through `alg` as its own type, so a setup can still turn
        // switches on after the task holds it as an IKubrix.
        Ptr<Objective> o(new Objective);
        o->items()->push_back(ptr_cast<IItem>(checkItem(noOrder, 0, 0.0)));
        o->vehicles()->push_back(checkLorry(false));
        alg = new FakeKubrix;
        alg->setParam(chkCompact, false, 3);
        o->alg = ptr_cast<IKubrix>(alg);
        return o;
    }
};

TEST_F(ObjectiveChecksTest, FindingsInTheirOrder) {
    // Puts the rows algorithm in force, the precondition of the "rows_vs_" findings; 0x100 is the
    // pack principle 256.
    const auto rows = [](FakeKubrix& a) { a.setParam(11, true, 0x100); };
    const std::vector<CheckCase> cases = {
        {"passes", [](Objective&, FakeKubrix&, Ptr<Solution>&) {}, 0, ""},
        {"only blocks",
         [](Objective& o, FakeKubrix&, Ptr<Solution>&) {
             // The list is not empty afterwards, but its one row is a block made of 2 x 1 x 1
             // items, and blocks do not count as goods to load.
             o.items()->clear();
             Ptr<IItem3d> inner = ptr_cast<IItem3d>(checkItem(noOrder, 0, 0.0));
             o.items()->push_back(Ptr<IItem>(new Block3dUni(inner, 2, 1, 1)));
         },
         2, "no_items"},
        {"no pieces", [](Objective& o, FakeKubrix&, Ptr<Solution>&) { o.items()->front()->setQuantity(0); },
         2, "no_items"},
        // Pieces beyond what a run counts; 2^32 of them is no empty task either.
        {"2^31 pieces",
         [](Objective& o, FakeKubrix&, Ptr<Solution>&) {
             // 2000000000 + 147483648 = 2147483648, one more than the 2147483647 a run can take.
             // Neither row exceeds the limit by itself, so the sum has to be what is checked.
             o.items()->front()->setQuantity(2000000000);
             o.items()->push_back(ptr_cast<IItem>(checkItem(noOrder, 0, 0.0)));
             o.items()->back()->setQuantity(147483648);
         },
         2, "too_many_items"},
        {"2^32 pieces",
         [](Objective& o, FakeKubrix&, Ptr<Solution>&) {
             // Twice 2147483648 is 4294967296, which wraps to 0 in 32 bits. The sum must be kept
             // wider, or this task would be reported as "no_items".
             o.items()->front()->setQuantity(2147483648u);
             o.items()->push_back(ptr_cast<IItem>(checkItem(noOrder, 0, 0.0)));
             o.items()->back()->setQuantity(2147483648u);
         },
         2, "too_many_items"},
        {"2^31 - 1 pieces",
         [](Objective& o, FakeKubrix&, Ptr<Solution>&) { o.items()->front()->setQuantity(2147483647); }, 0,
         ""},
        {"no items wins over no vehicles",
         [](Objective& o, FakeKubrix&, Ptr<Solution>&) {
             // Both lists are emptied so that two errors apply at once; the items are looked at
             // first.
             o.items()->clear();
             o.vehicles()->clear();
         },
         2, "no_items"},
        {"vehicles of quantity 0",
         [](Objective& o, FakeKubrix&, Ptr<Solution>&) { o.vehicles()->front()->setQuantity(0); }, 2,
         "no_vehicles"},
        {"unlimited vehicle",
         [](Objective& o, FakeKubrix&, Ptr<Solution>&) {
             // The first row is idle, so the pass rests on the second row with its quantity of -1.
             o.vehicles()->front()->setQuantity(0);
             o.vehicles()->push_back(checkLorry(false, -1));
         },
         0, ""},
        {"pallet type alone",
         [](Objective& o, FakeKubrix&, Ptr<Solution>&) {
             // With no vehicle row left, the pallet type by itself is enough to avoid
             // "no_vehicles".
             o.vehicles()->clear();
             Ptr<PalletVehicle> pallet = o.newPallet();
             pallet->setMaxHeight(1000);
             o.pallets()->push_back(ptr_cast<IVehicle>(pallet));
         },
         0, ""},
        {"no algorithm although later steps would apply",
         [rows](Objective& o, FakeKubrix& a, Ptr<Solution>& target) {
             // The rows switch and an unmarked target would both lead to later findings. The
             // missing algorithm must be told before them, and before anything reads a switch from
             // it.
             rows(a);
             o.alg = nullptr;
             target = new Solution;
         },
         2, "no_alg"},
        {"order and axles",
         [](Objective& o, FakeKubrix& a, Ptr<Solution>&) {
             // Two different orders are needed beside the axle limit: a task with a single order
             // keeps its axle control and gets no such warning.
             o.vehicles()->push_back(checkLorry(true));
             a.setParam(chkOrder, true, 0);
             a.setParam(chkAxles, true, 0);
             o.items()->push_back(ptr_cast<IItem>(checkItem(1, 0, 0.0)));
             o.items()->push_back(ptr_cast<IItem>(checkItem(2, 0, 0.0)));
         },
         1, "order_vs_axles"},
        {"compaction and axles without axle data",
         [](Objective&, FakeKubrix& a, Ptr<Solution>&) {
             // Both switches are on, but the passing task's lorry has no axle limit, so there is
             // nothing for compaction to conflict with.
             a.setParam(chkCompact, true, 0);
             a.setParam(chkAxles, true, 0);
         },
         0, ""},
        {"compaction and axles",
         [](Objective& o, FakeKubrix& a, Ptr<Solution>&) {
             o.vehicles()->push_back(checkLorry(true));
             a.setParam(chkCompact, true, 0);
             a.setParam(chkAxles, true, 0);
         },
         1, "compact_vs_axles"},
        // A run drops the rows of quantity 0: what they hold raises no warning.
        {"compaction, orders and rows with axles of an idle lorry",
         [rows](Objective& o, FakeKubrix& a, Ptr<Solution>&) {
             // Compaction, two orders and the rows algorithm would each conflict with axles. The
             // one lorry with an axle limit is at quantity 0, so none of the three warnings may
             // appear.
             rows(a);
             o.vehicles()->push_back(checkLorry(true, 0));
             for (int8_t s : {chkCompact, chkOrder, chkAxles})
                 a.setParam(s, true, 0);
             o.items()->push_back(ptr_cast<IItem>(checkItem(1, 0, 0.0)));
             o.items()->push_back(ptr_cast<IItem>(checkItem(2, 0, 0.0)));
         },
         0, ""},
        // An add adds to the loaded vehicles whatever their rows hold now.
        {"compaction with axles of a loaded lorry an add goes onto, its row idle",
         [](Objective& o, FakeKubrix& a, Ptr<Solution>& t) {
             // The reverse of the idle lorry above: the task's row is at quantity 0 too, but the
             // loaded vehicle in the plan has an axle limit, and that alone must raise the
             // warning.
             o.vehicles()->clear();
             o.vehicles()->push_back(checkLorry(true, 0));
             t = new Solution;
             Ptr<PackResultElement> element(new PackResultElement);
             element->addpack_value = true;
             element->vehicle_value = checkLorry(true);
             t->push_back(element);
             a.setParam(chkCompact, true, 0);
             a.setParam(chkAxles, true, 0);
         },
         1, "compact_vs_axles"},
        // A Run Add Pack loads the added orders after the plan's, its rows among the run's.
        {"an add of one order onto a plan of another, with axles", addOntoOrders({1}, {1}), 1,
         "order_vs_axles"},
        {"an add without orders onto a plan of two, with axles", addOntoOrders({1, 2}, {}), 1,
         "order_vs_axles"},
        {"an add without orders onto a plan of one, with axles", addOntoOrders({1}, {}), 0, ""},
        {"an add of one order onto a plan without orders, with axles", addOntoOrders({noOrder}, {1}), 0, ""},
        {"add-pack target without marks", [](Objective&, FakeKubrix&, Ptr<Solution>& t) { t = new Solution; },
         2, "not_addpackable"},
        {"add-pack target with a mark",
         [](Objective& o, FakeKubrix&, Ptr<Solution>& t) {
             // With a marked plan to add to, the task needs no vehicles of its own. The element
             // here has no vehicle set, which the checks must cope with.
             o.vehicles()->clear();
             t = new Solution;
             Ptr<PackResultElement> element(new PackResultElement);
             element->addpack_value = true;
             t->push_back(element);
         },
         0, ""},
        {"rows with axles, pallets and price",
         [rows](Objective& o, FakeKubrix& a, Ptr<Solution>&) {
             // Axles, pallets and price all conflict with rows here; checkTask returns the first
             // of them, the axles.
             rows(a);
             o.vehicles()->push_back(checkLorry(true));
             o.pallets()->push_back(ptr_cast<IVehicle>(o.newPallet()));
             o.items()->push_back(ptr_cast<IItem>(checkItem(noOrder, 0, 5.0)));
             for (int8_t s : {chkAxles, chkPallets, chkPrice})
                 a.setParam(s, true, 0);
         },
         1, "rows_vs_axles"},
        {"rows with pallets",
         [rows](Objective& o, FakeKubrix& a, Ptr<Solution>&) {
             rows(a);
             o.pallets()->push_back(ptr_cast<IVehicle>(o.newPallet()));
             a.setParam(chkPallets, true, 0);
         },
         1, "rows_vs_pallets"},
        {"rows with price",
         [rows](Objective& o, FakeKubrix& a, Ptr<Solution>&) {
             rows(a);
             o.items()->push_back(ptr_cast<IItem>(checkItem(noOrder, 0, 5.0)));
             a.setParam(chkPrice, true, 0);
         },
         1, "rows_vs_price"},
        {"pallet without height limit, no vehicles",
         [](Objective& o, FakeKubrix& a, Ptr<Solution>&) {
             // A pallet from newPallet has no height limit until setMaxHeight gives it one. With
             // no vehicle to bound the height either, the load could grow without end, hence the
             // warning.
             o.vehicles()->clear();
             o.pallets()->push_back(ptr_cast<IVehicle>(o.newPallet()));
             a.setParam(chkPallets, true, 0);
         },
         1, "pallet_inf_size"},
        {"rows with pallets of quantity 0",
         [rows](Objective& o, FakeKubrix& a, Ptr<Solution>&) {
             rows(a);
             o.pallets()->push_back(ptr_cast<IVehicle>(o.newPallet()));
             o.pallets()->front()->setQuantity(0);
             a.setParam(chkPallets, true, 0);
         },
         0, ""},
        {"pallet without height limit, vehicles of quantity 0",
         [](Objective& o, FakeKubrix& a, Ptr<Solution>&) {
             // A vehicle at quantity 0 bounds nothing, so this counts the same as having no
             // vehicles.
             o.vehicles()->front()->setQuantity(0);
             o.pallets()->push_back(ptr_cast<IVehicle>(o.newPallet()));
             a.setParam(chkPallets, true, 0);
         },
         1, "pallet_inf_size"},
        {"pallet without height limit of quantity 0, no vehicles",
         [](Objective& o, FakeKubrix& a, Ptr<Solution>&) {
             // The unlimited pallet is at quantity 0 and must be skipped; the one that remains in
             // use has a limit of 1000 mm.
             o.vehicles()->clear();
             o.pallets()->push_back(ptr_cast<IVehicle>(o.newPallet()));
             o.pallets()->front()->setQuantity(0);
             Ptr<PalletVehicle> limited = o.newPallet();
             limited->setMaxHeight(1000);
             o.pallets()->push_back(ptr_cast<IVehicle>(limited));
             a.setParam(chkPallets, true, 0);
         },
         0, ""},
        {"pallet without height limit, one vehicle",
         [](Objective& o, FakeKubrix& a, Ptr<Solution>&) {
             o.pallets()->push_back(ptr_cast<IVehicle>(o.newPallet()));
             a.setParam(chkPallets, true, 0);
         },
         0, ""},
        {"two orders in one group",
         [](Objective& o, FakeKubrix& a, Ptr<Solution>&) {
             // Orders 1 and 2 share group 4. Axles stay off, so "order_vs_axles" cannot come first
             // and hide the group finding.
             o.items()->push_back(ptr_cast<IItem>(checkItem(1, 4, 0.0)));
             o.items()->push_back(ptr_cast<IItem>(checkItem(2, 4, 0.0)));
             a.setParam(chkOrder, true, 0);
             a.setParam(chkGroup, true, 0);
         },
         1, "order_vs_group"},
        // A row of quantity 0 plans nothing: its order mixes no group.
        {"two orders in one group, one of them at quantity 0",
         [](Objective& o, FakeKubrix& a, Ptr<Solution>&) {
             o.items()->push_back(ptr_cast<IItem>(checkItem(1, 4, 0.0)));
             o.items()->push_back(ptr_cast<IItem>(checkItem(2, 4, 0.0)));
             o.items()->back()->setQuantity(0);
             a.setParam(chkOrder, true, 0);
             a.setParam(chkGroup, true, 0);
         },
         0, ""},
    };
    // The task is built anew for each case, since setups clear lists, drop the algorithm and
    // change switches.
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.label);
        Ptr<FakeKubrix> alg;
        Ptr<Objective> o = passingTask(alg);
        Ptr<Solution> target;
        c.setup(*o, *alg, target);
        // Sentinels: a task that passes must leave both strings as they were, so a caller cannot
        // rely on them being cleared.
        std::string key = "untouched", text = "untouched";
        EXPECT_EQ(o->checkTask(target, &key, &text), c.code);
        if (c.code == 0) {
            EXPECT_EQ(key, "untouched");
            EXPECT_EQ(text, "untouched");
        } else {
            EXPECT_EQ(key, c.key);
        }
        // Both output pointers may be null, and asking a second time must give the same code.
        EXPECT_EQ(o->checkTask(target, nullptr, nullptr), c.code);
    }
}

// After a warning the user goes past, every later finding that applies is told in its turn; an error
// or a refused warning ends the walk.
TEST_F(ObjectiveChecksTest, EveryFindingIsToldInItsTurn) {
    using Told = std::vector<std::pair<std::string, std::string>>;
    // Sets up four warnings at once: compaction against axles, then rows against axles, pallets
    // and price. The order switch stays off, so no order finding mixes in.
    const auto rowsDay = [](Objective& o, FakeKubrix& a, Ptr<Solution>&) {
        a.setParam(11, true, 0x100);
        a.setParam(chkCompact, true, 0);
        o.vehicles()->push_back(checkLorry(true));
        o.pallets()->push_back(ptr_cast<IVehicle>(o.newPallet()));
        o.items()->push_back(ptr_cast<IItem>(checkItem(noOrder, 0, 5.0)));
        for (int8_t s : {chkAxles, chkPallets, chkPrice})
            a.setParam(s, true, 0);
    };
    // An axle lorry with orders, axles and compaction in force, and items of the orders given.
    const auto ordersCompactedWithAxles = [](std::vector<uint32_t> orders) {
        // Returns a setup for the orders given, so that cases differ in nothing but how many
        // distinct orders they plan: {1, 2} conflicts with axles, {1} leaves the axle control on
        // and so conflicts with compaction instead.
        return [orders](Objective& o, FakeKubrix& a, Ptr<Solution>&) {
            o.vehicles()->push_back(checkLorry(true));
            for (int8_t s : {chkOrder, chkAxles, chkCompact})
                a.setParam(s, true, 0);
            for (const uint32_t order : orders)
                o.items()->push_back(ptr_cast<IItem>(checkItem(order, 0, 0.0)));
        };
    };
    // Keys in the order the walk must tell them, with a piece of each text. The piece is searched
    // for letter for letter, so a reworded message has to be changed here as well.
    const Told rowsDayTold = {{"compact_vs_axles", "Items will not be compatized."},
                              {"rows_vs_axles", "Axles of vehicles will be ignored."},
                              {"rows_vs_pallets", "Pallets will be ignored."},
                              {"rows_vs_price", "Price of items will be ignored."}};
    // One walk: the setup, the user's answers, the findings expected in turn and the final code.
    // The code is 0 when all warnings were passed, 1 when one was refused and 2 when an error
    // ended the walk.
    struct Case {
        const char* label;
        std::function<void(Objective&, FakeKubrix&, Ptr<Solution>&)> setup;
        // The answers in turn; Yes beyond them.
        std::vector<bool> answers;
        Told told;
        uint8_t code;
    };
    const std::vector<Case> cases = {
        {"rows, axles, compaction, pallets and price", rowsDay, {}, rowsDayTold, 0},
        {"No to the second", rowsDay, {true, false}, Told(rowsDayTold.begin(), rowsDayTold.begin() + 2), 1},
        // The orders pack with the axle control off, so compacted: no compaction question follows.
        {"orders and compaction with axles",
         ordersCompactedWithAxles({1, 2}),
         {},
         {{"order_vs_axles", "Axles of vehicles will be ignored."}},
         0},
        {"one order and compaction with axles",
         ordersCompactedWithAxles({1}),
         {},
         {{"compact_vs_axles", "Items will not be compatized."}},
         0},
        // The second order's row is at quantity 0: one order plans, with the axle control on.
        {"two orders, one at quantity 0, and compaction with axles",
         [ordersCompactedWithAxles](Objective& o, FakeKubrix& a, Ptr<Solution>& t) {
             ordersCompactedWithAxles({1, 2})(o, a, t);
             o.items()->back()->setQuantity(0);
         },
         {},
         {{"compact_vs_axles", "Items will not be compatized."}},
         0},
        {"an error after a warning",
         [rowsDay](Objective& o, FakeKubrix& a, Ptr<Solution>& t) {
             // The unmarked target is an error that comes after the compaction warning but before
             // the warnings about rows, so those three are not told although they apply.
             rowsDay(o, a, t);
             t = new Solution;
         },
         {},
         {{"compact_vs_axles", "Items will not be compatized."}, {"not_addpackable", "add-packed"}},
         2},
        {"an error first ends the walk",
         [rowsDay](Objective& o, FakeKubrix& a, Ptr<Solution>& t) {
             rowsDay(o, a, t);
             o.items()->clear();
         },
         {},
         {{"no_items", "No avalible items"}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Ptr<FakeKubrix> alg;
        Ptr<Objective> o = passingTask(alg);
        Ptr<Solution> target;
        c.setup(*o, *alg, target);
        std::vector<TaskFinding> told;
        // The finding is stored before the answer is looked up, so its answer is at told.size() -
        // 1. With answers {true, false}, the first call returns answers[0] and goes on, the second
        // returns answers[1] and stops. A third call would find 3 > 2 and say Yes without reading
        // past the end.
        const uint8_t code = o->walkChecks(target, [&](const TaskFinding& finding) {
            told.push_back(finding);
            return told.size() > c.answers.size() || c.answers[told.size() - 1];
        });
        EXPECT_EQ(code, c.code);
        // Fatal on purpose: the loop below indexes both lists by the same k.
        ASSERT_EQ(told.size(), c.told.size());
        for (size_t k = 0; k < told.size(); ++k) {
            EXPECT_EQ(told[k].key, c.told[k].first);
            EXPECT_NE(told[k].text.find(c.told[k].second), std::string::npos) << told[k].text;
        }
    }
}

// One task is made worse step by step. The switches for the compaction warning stay on throughout,
// so the second and third checks also show that the item errors come before it and replace the
// earlier text.
TEST_F(ObjectiveChecksTest, TextsAreExact) {
    Ptr<FakeKubrix> alg;
    Ptr<Objective> o = passingTask(alg);
    o->vehicles()->push_back(checkLorry(true));
    alg->setParam(chkCompact, true, 0);
    alg->setParam(chkAxles, true, 0);
    std::string text;
    ASSERT_EQ(o->checkTask(nullptr, nullptr, &text), 1);
    EXPECT_EQ(text, "It is impossible to take care about axles and make compactization of items.\n"
                    "Items will not be compatized.\n"
                    "Do you want continue calculation?");
    // 4000000000 still fits an unsigned 32-bit quantity but exceeds 2147483647, and must be
    // printed as a positive number.
    o->items()->front()->setQuantity(4000000000u);
    ASSERT_EQ(o->checkTask(nullptr, nullptr, &text), 2);
    EXPECT_EQ(text, "The items hold 4000000000 pieces; a calculation can take at most 2147483647.");
    o->items()->clear();
    ASSERT_EQ(o->checkTask(nullptr, nullptr, &text), 2);
    EXPECT_EQ(text, "No avalible items for calculation.");
}

// Packed only on pallets: a 1200 x 800 pallet (150 mm pan, at most 1800 mm loaded) in a 12 m lorry.
class PalletsOnlyCheckTest : public ObjectiveChecksTest {
public:
    // Builds the algorithm, task and pallet anew on each call. Tests with a table of cases call it
    // again for each case, so any state added to this fixture has to be reset here too.
    void SetUp() override {
        ObjectiveChecksTest::SetUp();
        o = passingTask(alg);
        alg->setParam(chkPallets, true, 1);
        pallet = o->newPallet();
        // The pan counts towards the loaded height: 1800 - 150 leaves 1650 mm for goods.
        pallet->setPanHeight(150);
        pallet->setMaxHeight(1800);
        o->pallets()->push_back(ptr_cast<IVehicle>(pallet));
    }
    // Returns the item the task holds, so a case can still set its mass, direction or group after
    // adding it. It joins the 100 mm cube of the passing task, which fits the pallet and so
    // normally goes unnamed.
    Ptr<Item3dImpl> add(const std::string& name, uint32_t l, uint32_t w, uint32_t h) {
        Ptr<Item3dImpl> item(new Item3dImpl(name, l, w, h, 2));
        o->items()->push_back(ptr_cast<IItem>(item));
        return item;
    }
    // The lines naming what stays behind, between the first line and the closing two; empty without
    // the finding.
    std::vector<std::string> leftLines() {
        // Any other finding gives an empty list as well, so an empty result alone does not prove
        // that the task passes.
        std::string key, text;
        if (o->checkTask(nullptr, &key, &text) != 1 || key != "pallets_only_unfit")
            return {};
        std::vector<std::string> lines;
        // The last line has no line break after it: find returns npos and min turns that into the
        // text's size. For "a\nb" the pieces end at 1 and 3, then start becomes 4, beyond the size
        // of 3, and the loop ends.
        for (size_t start = 0, end; start <= text.size(); start = end + 1) {
            end = std::min(text.find('\n', start), text.size());
            lines.push_back(text.substr(start, end - start));
        }
        // The shortest finding has four lines: the opening, one name and the closing two.
        EXPECT_GE(lines.size(), 4u);
        return std::vector<std::string>(lines.begin() + 1, lines.end() - 2);
    }

    // Public, because the setups in the case tables reach these through a reference to this class,
    // where protected access from a derived test would not compile.
    Ptr<FakeKubrix> alg;
    Ptr<Objective> o;
    Ptr<PalletVehicle> pallet;
};

TEST_F(PalletsOnlyCheckTest, NamesWhatFitsNoPalletButWouldTravelLoose) {
    using Lines = std::vector<std::string>;
    const std::vector<std::pair<const char*, std::function<Lines(PalletsOnlyCheckTest&)>>> cases = {
        {"a sofa longer than the pallet",
         [](PalletsOnlyCheckTest& t) {
             // Lying, 2100 mm is longer than the 1200 mm pallet; on end, it is higher than the
             // 1650 mm left above the pan. The lorry would take it loose, so it is named.
             t.add("Sofa", 2100, 900, 800);
             return Lines{"\"Sofa\""};
         }},
        {"both: the sofa travels loose",
         [](PalletsOnlyCheckTest& t) {
             t.add("Sofa", 2100, 900, 800);
             t.alg->setParam(chkPallets, true, 2);
             return Lines{};
         }},
        {"boxes: no pallets at all",
         [](PalletsOnlyCheckTest& t) {
             t.add("Sofa", 2100, 900, 800);
             t.alg->setParam(chkPallets, false, 0);
             return Lines{};
         }},
        {"pallets without vehicles: the loaded pallets are the result",
         [](PalletsOnlyCheckTest& t) {
             t.add("Sofa", 2100, 900, 800);
             t.o->vehicles()->clear();
             return Lines{};
         }},
        {"a pallet without height limit takes the sofa on end",
         [](PalletsOnlyCheckTest& t) {
             t.add("Sofa", 2100, 900, 800);
             // 0 means no height limit. On end the sofa stands on 900 x 800 mm and reaches 150 +
             // 2100 = 2250 mm, within the lorry's 2500.
             t.pallet->setMaxHeight(0);
             return Lines{};
         }},
        {"unless it must lie flat",
         [](PalletsOnlyCheckTest& t) {
             t.add("Sofa", 2100, 900, 800)->dir_restrict_value[2] = 2;
             t.alg->setParam(swDirRestrict, true, 0);
             t.pallet->setMaxHeight(0);
             return Lines{"\"Sofa\""};
         }},
        {"or the vehicle is too low for it on end",
         [](PalletsOnlyCheckTest& t) {
             t.add("Sofa", 2100, 900, 800);
             t.pallet->setMaxHeight(0);
             // The same 2250 mm on end is now 50 mm too high for the lorry, so the vehicle's
             // height limits a pallet that has no limit of its own.
             t.o->vehicles()->front()->setSize(2, 2200);
             return Lines{"\"Sofa\""};
         }},
        {"a second pallet type takes it",
         [](PalletsOnlyCheckTest& t) {
             t.add("Sofa", 2100, 900, 800);
             Ptr<PalletVehicle> wide = t.o->newPallet();
             // The sofa lies flat on 2400 x 1200 mm. One pallet type that takes an item is enough,
             // although the first type still does not.
             wide->setPanSize(0, 2400);
             wide->setPanSize(1, 1200);
             wide->setMaxHeight(1800);
             t.o->pallets()->push_back(ptr_cast<IVehicle>(wide));
             return Lines{};
         }},
        {"heavier than the pallet carries",
         [](PalletsOnlyCheckTest& t) {
             // The anvil fits by size; its 1500 kg against the pallet's 1000 kg is what keeps it
             // off, and only while the tonnage switch is on, as the next case shows.
             t.add("Anvil", 500, 500, 500)->mass_value = 1500.0;
             t.pallet->setTonnage(1000.0);
             t.alg->setParam(swTonnage, true, 0);
             return Lines{"\"Anvil\""};
         }},
        {"heavier, but the packing weighs nothing",
         [](PalletsOnlyCheckTest& t) {
             t.add("Anvil", 500, 500, 500)->mass_value = 1500.0;
             t.pallet->setTonnage(1000.0);
             t.alg->setParam(swTonnage, false, 0);
             return Lines{};
         }},
        {"too long for the lorry as well: not told here",
         [](PalletsOnlyCheckTest& t) {
             // At 13000 mm it does not fit the 12000 mm lorry either. The finding names goods that
             // would travel loose, and this beam would not.
             t.add("Beam", 13000, 200, 200);
             return Lines{};
         }},
        {"no pallet of the type left: nothing goes on one",
         [](PalletsOnlyCheckTest& t) {
             // The 100 mm cube of the passing task is the item named here: it would fit the
             // pallet, but there is none to put it on.
             t.pallet->setQuantity(0);
             return Lines{"\"i\""};
         }},
    };
    for (const auto& [label, setup] : cases) {
        SCOPED_TRACE(label);
        // gtest has already called this once for the test; calling it again discards what the
        // previous case changed.
        SetUp();
        const Lines expected = setup(*this);
        EXPECT_EQ(leftLines(), expected);
        // leftLines is also empty for some other finding, so a case that expects no names must
        // pass the check as a whole.
        if (expected.empty()) {
            EXPECT_EQ(o->checkTask(nullptr, nullptr, nullptr), 0);
        }
    }
}

TEST_F(PalletsOnlyCheckTest, AGroupOfWholeSetsWithSuchAMemberIsNamedWithAllItsMembers) {
    // Puts an item into group 7. The middle part of the group holds its kind: 0 is loaded in whole
    // sets only, 1 is not.
    const auto member = [this](const char* name, uint32_t length, uint16_t kind) {
        Ptr<Item3dImpl> item = add(name, length, 600, 500);
        item->setGroupLow(7);
        item->setGroupMid(kind);
        item->setGroupHigh(1);
    };
    struct Case {
        const char* label;
        uint16_t kind;
        bool groups;
        std::vector<std::string> lines;
    };
    // Only "Lounge:Sofa" with its 2100 mm fits no pallet. In whole sets the chair and the table
    // stay behind with it, so one line for the group replaces the line of the sofa; without that
    // rule just the unfit member is named. The plain "Sofa" belongs to no group and keeps its own
    // line in all three cases.
    const std::vector<Case> cases = {
        {"whole sets",
         0,
         true,
         {"\"Sofa\"",
          "group \"Lounge\", in whole sets only: \"Lounge:Chair\", \"Lounge:Sofa\", \"Lounge:Table\""}},
        {"groups not in force", 0, false, {"\"Sofa\"", "\"Lounge:Sofa\""}},
        {"a group of another kind", 1, true, {"\"Sofa\"", "\"Lounge:Sofa\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        member("Lounge:Chair", 600, c.kind);
        add("Sofa", 2100, 900, 800);
        member("Lounge:Sofa", 2100, c.kind);
        member("Lounge:Table", 1000, c.kind);
        alg->setParam(chkGroup, c.groups, 0);
        EXPECT_EQ(leftLines(), c.lines);
    }
}

TEST_F(PalletsOnlyCheckTest, TheWarningSaysWhatBothWouldDoAndCutsALongList) {
    add("Sofa", 2100, 900, 800);
    std::string key, text;
    ASSERT_EQ(o->checkTask(nullptr, &key, &text), 1);
    EXPECT_EQ(key, "pallets_only_unfit");
    EXPECT_EQ(text,
              "Some items fit on no pallet: packed in vehicle only on pallets, they will not be loaded.\n"
              "\"Sofa\"\n"
              "Pallet \"both\" would load them loose in the vehicles.\n"
              "Do you want continue calculation?");
    // Thirteen names in all with the sofa above. Ten are listed and the rest are counted, which
    // makes 11 lines; the plain "Sofa" takes index 0, so index 9 holds "Sofa 9".
    for (int k = 1; k <= 12; ++k)
        add("Sofa " + std::to_string(k), 2100, 900, 800);
    const std::vector<std::string> lines = leftLines();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[9], "\"Sofa 9\"");
    EXPECT_EQ(lines[10], "and 3 more");
    // Asked alone, the same finding.
    std::string alone;
    EXPECT_EQ(o->checkPalletsOnly(&key, &alone), 1);
    // The text is fetched again because the earlier one named a single sofa, while `alone` was
    // made from the long list.
    EXPECT_EQ(o->checkTask(nullptr, nullptr, &text), 1);
    EXPECT_EQ(alone, text);
}

} // namespace

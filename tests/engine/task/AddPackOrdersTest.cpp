// A Run Add Pack with orders on: the added items take orders past the plan's, and the pieces it loads,
// the pieces it leaves, the stored result and a later Run Add Pack carry those orders too, so that each
// vehicle loads the added orders after the plan's.
#include "engine/task/InitZefa.h"
#include "support/PlanScenarios.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace testsupport;

namespace {

using OrdersByName = std::map<std::string, std::set<uint32_t>>;

const PackAlgParam none;

// The orders of the items with pieces, by name.
OrdersByName itemOrders(const Ptr<ItemList>& items) {
    OrdersByName orders;
    for (const Ptr<IItem>& item : *items)
        if (item && item->quantity() != 0)
            orders[item->name()].insert(item->order(none));
    return orders;
}

// The orders of the loaded pieces, by name; loaded pallets aside.
OrdersByName loadedOrders(const Solution& s) {
    OrdersByName orders;
    for (const Ptr<PackResultElement>& e : s)
        if (e)
            for (const auto& [item, count] : e->placedItemQMap())
                if (item && count != 0 && !dynamic_cast<const PalletItem*>(item.get()))
                    orders[item->name()].insert(item->order(none));
    return orders;
}

// What the user is shown of the pieces' orders agrees with the task: the loaded pieces and the pieces
// left carry the orders of the task's items of their names, and the vehicles load them in order.
void expectTasksOrders(const Solution& s, const std::string& what) {
    SCOPED_TRACE(what);
    const OrdersByName task = itemOrders(s.task->items());
    for (const auto& [name, orders] : loadedOrders(s))
        EXPECT_EQ(orders, task.at(name)) << "loaded " << name;
    for (const auto& [name, orders] : itemOrders(s.rest->items()))
        EXPECT_EQ(orders, task.at(name)) << "left " << name;
    EXPECT_EQ(orderSequenceFaults(s), std::vector<std::string>{});
}

Ptr<Objective> goods(const std::vector<PlanGoods>& list) {
    Ptr<Objective> o = planObjective(QUOBEL_DEFAULT_ALG_FILE);
    o->alg->setParam(3, true, 0);
    for (const PlanGoods& g : list)
        addPlanGoods(*o, g);
    return o;
}

TEST(AddPackOrdersTest, TheAddedPiecesCarryTheOrdersTheTaskGivesThem) {
    ZEFA::initZEFA();
    // A container with orders 0 and 2, then a Run Add Pack of orders 0 and 1 and pieces without an order,
    // more than the container takes.
    const Ptr<Objective> task = goods(
        {{"Early", 1000, 800, 800, 10, 50.0, 0, 0, 1, 0}, {"Middle", 800, 600, 600, 10, 30.0, 0, 0, 1, 2}});
    task->vehicles()->push_back(planContainer20(*task, 1));
    const Ptr<Solution> plan = newPlan(*task);
    runPlan(*plan);
    const Ptr<Objective> late = goods({{"Late A", 1000, 1000, 1000, 40, 40.0, 0, 0, 1, 0},
                                       {"Late B", 600, 400, 400, 10, 10.0, 0, 0, 1, 1},
                                       {"Loose", 400, 300, 300, 5, 5.0}});
    const Ptr<Solution> added = newAddPack(plan, *late);
    runPlan(*added);
    const OrdersByName shifted = itemOrders(added->task->items());
    ASSERT_EQ(shifted.at("Late A"), std::set<uint32_t>{3});
    ASSERT_EQ(shifted.at("Late B"), std::set<uint32_t>{4});
    ASSERT_EQ(shifted.at("Loose"), std::set<uint32_t>{noOrder});
    ASSERT_EQ(loadedOrders(*added).count("Late B"), 1u);
    ASSERT_EQ(itemOrders(added->rest->items()).count("Late A"), 1u);
    expectTasksOrders(*added, "added");

    TempDir dir;
    task->addSolution(added);
    const std::string file = dir.file("task.kbx");
    ASSERT_EQ(task->saveFile(file.c_str(), dataWhole, nullptr, 1), streamOk);
    Ptr<Objective> read(new Objective);
    ASSERT_EQ(read->loadFile(file.c_str(), dataWhole), streamOk);
    ASSERT_EQ(read->solutions.size(), 1u);
    const Ptr<Solution> reopened(dynamic_cast<Solution*>(read->solutions.front().get()));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(itemOrders(reopened->task->items()), shifted);
    expectTasksOrders(*reopened, "reopened");

    // A later Run Add Pack keeps the orders of the pieces added before and moves its own past them.
    const Ptr<Objective> later = goods({{"Later", 300, 300, 300, 4, 5.0, 0, 0, 1, 0}});
    const Ptr<Solution> again = newAddPack(reopened, *later);
    runPlan(*again);
    OrdersByName expected = shifted;
    expected["Later"] = {5};
    for (const auto& [name, orders] : itemOrders(again->task->items()))
        EXPECT_EQ(orders, expected.at(name)) << name;
    expectTasksOrders(*again, "later");
}

// A Run Add Pack onto a plan of one order in a lorry with axle limits: an add of another order is
// loaded after the plan's with the axle control off, and the question before it says so; an add
// without orders is loaded within the limits and no such question is asked.
TEST(AddPackOrdersTest, TheQuestionBeforeAnAddSaysWhenItsOrdersLiftTheAxles) {
    ZEFA::initZEFA();
    for (const uint32_t order : {noOrder, 1u}) {
        SCOPED_TRACE(order == noOrder ? "an add without orders" : "an add of an order");
        const Ptr<Objective> task = goods({{"Crate", 800, 600, 700, 8, 120.0, 0, 0, 1, 1}});
        task->alg->setParam(7, true, 0);
        task->vehicles()->push_back(planLorry75(*task, 1));
        const Ptr<Solution> plan = newPlan(*task);
        runPlan(*plan);
        const Ptr<Objective> more = goods({{"Drum", 600, 600, 900, 20, 90.0, 0, 0, 1, order}});
        more->alg->setParam(7, true, 0);
        more->vehicles()->push_back(planLorry75(*more, 1));
        std::string key;
        more->checkTask(plan, &key, nullptr);
        const Ptr<Solution> added = newAddPack(plan, *more);
        runPlan(*added);
        ASSERT_EQ(added->size(), 1u);
        const PackResultElement& lorry = *added->front();
        const auto& axles = dynamic_cast<const IVehAxles&>(*lorry.vehicle_value);
        const bool within =
            lorry.frontAxleLoad() <= axles.frontAxleTon() && lorry.backAxleLoad() <= axles.backAxleTon();
        if (order == noOrder) {
            EXPECT_NE(key, "order_vs_axles");
            EXPECT_TRUE(within) << lorry.frontAxleLoad() << " / " << lorry.backAxleLoad() << " kg";
        } else {
            EXPECT_EQ(key, "order_vs_axles");
        }
        expectTasksOrders(*added, "added");
    }
}

} // namespace

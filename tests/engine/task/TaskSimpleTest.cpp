// The task: its label, the clean-up, the key, the deep copy, the merge of another task and the stored
// form.

#include "engine/model/items/TypedLists.h"
#include "framework/storage/StorageData.h"
#include "support/FixedClock.h"
#include "support/RecordingLogger.h"
#include "support/SolutionFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

Ptr<IItem> orderedCubes(const std::string& name, uint32_t order) {
    Ptr<Item3dImpl> item(new Item3dImpl(name, 100, 100, 100, 1));
    item->order_value = order;
    return Ptr<IItem>(item);
}

// The values come out in list order, so one comparison checks both where the items stand and which
// order they carry.
std::vector<uint32_t> ordersOf(const ItemList& list) {
    std::vector<uint32_t> orders;
    for (const Ptr<IItem>& item : list)
        orders.push_back(item->order(nullptr));
    return orders;
}

} // namespace

TEST(TaskSimpleTest, LabelCountsVehicleEntriesPiecesAndItemEntries) {
    std::vector<Ptr<IItem>> items;
    // One entry of 1223 pieces and eleven of 1 give 1234 pieces in 12 entries. The vehicle's
    // quantity of 5 does not show, since the label counts vehicle entries. Pieces and item entries
    // are padded to three digits, so 12 reads "012", while 1234 is not cut.
    for (int i = 0; i < 12; ++i)
        items.push_back(cubes("c" + std::to_string(i), i == 0 ? 1223 : 1));
    Ptr<TaskSimple> task = taskOf({boxVehicle("v", 1000, 1000, 1000, 5)}, items);
    EXPECT_EQ(task->label(), "v/i/t=1/1234/012");
    EXPECT_EQ(Ptr<TaskSimple>(new TaskSimple)->label(), "v/i/t=0/000/000");

    // A missing item list gives an empty label, unlike an empty list, which gives zeros.
    task->setItems(nullptr);
    EXPECT_EQ(task->label(), "");
}

TEST(TaskSimpleTest, RemoveEmptyKeepsUnlimitedVehiclesAndWorksWithoutItems) {
    // Vehicle "b" and item "y" go because their quantity is 0. The quantity of "c", the largest
    // 32-bit value, means unlimited and must not be taken for an empty one.
    Ptr<TaskSimple> task = taskOf(
        {boxVehicle("a", 1, 1, 1, 3), boxVehicle("b", 1, 1, 1, 0), boxVehicle("c", 1, 1, 1, 4294967295u)},
        {cubes("x", 5), cubes("y", 0)}, {boxVehicle("p", 1, 1, 1, 0)});
    task->removeEmpty();
    ASSERT_EQ(task->vlist->size(), 2u);
    EXPECT_EQ(task->vlist->front()->name(), "a");
    EXPECT_EQ(task->vlist->back()->name(), "c");
    EXPECT_EQ(task->ilist->size(), 1u);
    EXPECT_TRUE(task->plist->empty());

    // A null item list must not end the clean-up early: "d" and "q" still have to go, which leaves
    // "a" and "c".
    task->setItems(nullptr);
    task->vlist->push_back(boxVehicle("d", 1, 1, 1, 0));
    task->plist->push_back(boxVehicle("q", 1, 1, 1, 0));
    task->removeEmpty();
    EXPECT_EQ(task->vlist->size(), 2u);
    EXPECT_TRUE(task->plist->empty());
}

TEST(TaskSimpleTest, KeyComesFromTheClockAndCopiesKeepEverything) {
    // The key is drawn from the clock, so holding the clock still makes two separate tasks give
    // the same key.
    FixedClock clock(1234567);
    Ptr<TaskSimple> a(new TaskSimple), b(new TaskSimple);
    EXPECT_EQ(a->randomKey(), b->randomKey());
    EXPECT_EQ(a->randomKey().size(), 8u);
    EXPECT_EQ(a->randomKey().substr(0, 4), "0000");
    EXPECT_EQ(a->status(), 1);
    EXPECT_EQ(a->confirmTime(), ZEFA::DateTime());

    a->setName("name");
    a->m_descr = "description";
    a->m_prio = 7;
    a->setStatus(3);
    a->setCreateTime(ZEFA::DateTime(1000));
    a->confirm();
    // Under the fixed clock a key made anew would equal the source's own. A value set by hand
    // shows that the copy takes over the stored key.
    a->random_key = "0000ABCD";
    Ptr<TaskSimple> copy(ZEFA::cloneAs<TaskSimple>(a.get()));
    EXPECT_EQ(copy->name(), "name");
    EXPECT_EQ(copy->description(), "description");
    EXPECT_EQ(copy->priority(), 7);
    EXPECT_EQ(copy->status(), 3);
    EXPECT_EQ(copy->createTime(), ZEFA::DateTime(1000));
    EXPECT_EQ(copy->confirmTime(), a->confirmTime());
    EXPECT_EQ(copy->randomKey(), "0000ABCD");
    EXPECT_NE(copy->vlist, a->vlist);

    // A null type list stays null in the copy and is not replaced by an empty one.
    a->setItemTypes(nullptr);
    EXPECT_FALSE(Ptr<TaskSimple>(ZEFA::cloneAs<TaskSimple>(a.get()))->itemTypes());
}

TEST(TaskSimpleTest, CopiedItemsShareTheCopiedTypeOfTheTypeList) {
    Ptr<ItemType> type(new ItemType);
    type->setName("T");
    Ptr<TaskSimple> task =
        taskOf({}, {Ptr<IItem>(new Item3dElem(type, "a", 2)), Ptr<IItem>(new Item3dElem(type, "b", 3))});
    task->tlist->push_back(type);
    Ptr<TaskSimple> copy(ZEFA::cloneAs<TaskSimple>(task.get()));
    auto* first = dynamic_cast<Item3dElem*>(copy->ilist->front().get());
    auto* second = dynamic_cast<Item3dElem*>(copy->ilist->back().get());
    ASSERT_TRUE(first && second);
    // These checks compare identity, not content. The type is copied once, and both items and the
    // type list point to that one copy, so a change made through one is seen by the others.
    // Separate copies for the two items would break this.
    EXPECT_TRUE(isSameObject(first->type(), second->type()));
    EXPECT_TRUE(isSameObject(first->type(), copy->tlist->front()));
    EXPECT_FALSE(isSameObject(first->type(), type));
}

TEST(TaskSimpleTest, AddTaskShiftsOrdersCopiesItemsAndPalletsAndSharesVehicles) {
    Ptr<TaskSimple> here = taskOf({boxVehicle("mine", 1, 1, 1)}, {orderedCubes("a", 0), orderedCubes("b", 2)},
                                  {boxVehicle("old pallet", 1, 1, 1)});
    Ptr<IVehicle> theirs = boxVehicle("theirs", 1, 1, 1);
    Ptr<TaskSimple> there =
        taskOf({theirs}, {orderedCubes("c", 0), orderedCubes("d", 1), orderedCubes("e", noOrder)});
    here->addTask(there);
    // The incoming orders are shifted past the highest one here: that is 2, so the shift is 3, and
    // 0 and 1 become 3 and 4. An item without an order keeps noOrder, as adding to it would turn
    // it into a real position.
    EXPECT_EQ(ordersOf(*here->ilist), (std::vector<uint32_t>{0, 2, 3, 4, noOrder}));
    EXPECT_NE(here->ilist->back(), there->ilist->back());
    // The shift is applied to the copies, so the source task keeps its own orders.
    EXPECT_EQ(ordersOf(*there->ilist), (std::vector<uint32_t>{0, 1, noOrder}));
    // Their empty pallet list empties ours; their vehicles are appended as the same objects.
    EXPECT_TRUE(here->plist->empty());
    ASSERT_EQ(here->vlist->size(), 2u);
    EXPECT_EQ(here->vlist->back(), theirs);

    // Merging the same task again does not look for duplicates: the shared vehicle is listed a
    // second time, making 3, and three more item copies make 5 + 3 = 8.
    here->addTask(there);
    EXPECT_EQ(here->vlist->size(), 3u);
    EXPECT_EQ(here->ilist->size(), 8u);

    // With no ordered item here the shift is still 1, so the incoming 0 becomes 1. The noOrder
    // entry does not count as the highest order.
    Ptr<TaskSimple> plain = taskOf({}, {orderedCubes("a", noOrder)});
    plain->addTask(taskOf({}, {orderedCubes("z", 0)}));
    EXPECT_EQ(ordersOf(*plain->ilist), (std::vector<uint32_t>{noOrder, 1}));
}

TEST(TaskSimpleTest, AddTaskWithoutTheirVehiclesChangesNothing) {
    Ptr<TaskSimple> here = taskOf({boxVehicle("mine", 1, 1, 1)}, {cubes("a", 1)}, {boxVehicle("p", 1, 1, 1)});
    Ptr<TaskSimple> there = taskOf({}, {cubes("b", 1)});
    // A null vehicle list stops the whole merge before anything is touched. Even the pallets stay,
    // though an empty pallet list would otherwise replace ours.
    there->setVehicles(nullptr);
    here->addTask(there);
    EXPECT_EQ(here->vlist->size(), 1u);
    EXPECT_EQ(here->ilist->size(), 1u);
    EXPECT_EQ(here->plist->size(), 1u);
}

TEST(TaskSimpleTest, AddTaskWithItselfOrIntoMissingListsEnds) {
    Ptr<TaskSimple> task = taskOf({boxVehicle("v", 1, 1, 1)}, {cubes("a", 1)});
    Ptr<ItemType> type(new ItemType);
    task->tlist->push_back(type);
    // Source and target lists are the same objects here. A loop that ran until the end of the
    // source would chase its own additions, so the merge has to stop after the entries present at
    // the start: 1 becomes 2 in the three lists.
    task->addTask(task);
    EXPECT_EQ(task->vlist->size(), 2u);
    EXPECT_EQ(task->ilist->size(), 2u);
    EXPECT_EQ(task->tlist->size(), 2u);

    // Lists missing in the receiving task are created by the merge, so the incoming vehicle and
    // item are not lost.
    Ptr<TaskSimple> bare(new TaskSimple);
    bare->setVehicles(nullptr);
    bare->setItems(nullptr);
    bare->addTask(taskOf({boxVehicle("v", 1, 1, 1)}, {cubes("a", 1)}));
    ASSERT_TRUE(bare->vehicles() && bare->items());
    EXPECT_EQ(bare->vehicles()->size(), 1u);
    EXPECT_EQ(bare->items()->size(), 1u);
}

TEST(TaskSimpleTest, BindingAndUnbindingTypes) {
    // The two cubes differ in size, so binding finds two types. It also has to create the type
    // list, which is null at this point.
    Ptr<TaskSimple> task = taskOf({}, {cubes("a", 2), cubes("b", 1, 500)});
    task->setItemTypes(nullptr);
    task->bindItemTypes();
    ASSERT_TRUE(task->itemTypes());
    EXPECT_EQ(task->itemTypes()->size(), 2u);
    // Binding swaps the list entries for objects that refer to a type, and unbinding swaps them
    // back for objects with their own dimensions. A pointer to an entry taken before either call
    // is no longer the one in the list.
    EXPECT_TRUE(dynamic_cast<Item3dElem*>(task->ilist->front().get()));

    task->unbindItemTypes();
    EXPECT_TRUE(task->itemTypes()->empty());
    EXPECT_TRUE(dynamic_cast<Item3dImpl*>(task->ilist->front().get()));

    // With both lists null, unbinding still leaves an empty type list behind but does not invent
    // an item list.
    task->setItems(nullptr);
    task->setItemTypes(nullptr);
    task->unbindItemTypes();
    EXPECT_FALSE(task->items());
    EXPECT_TRUE(task->itemTypes());
}

TEST(TaskSimpleTest, StoredForm) {
    Ptr<TaskSimple> task(new TaskSimple);
    std::vector<std::string> names;
    // The stored fields form a chain walked through next(), and the comparison fixes their
    // sequence as well as their names. The random key is not among them.
    for (Ptr<ZEFA::StorageData> d = task->storageData(); d; d = d->next())
        names.push_back(d->name());
    EXPECT_EQ(names, (std::vector<std::string>{"m_name", "m_descr", "m_prio", "m_status", "vlist", "plist",
                                               "tlist", "ilist", "create_time", "confirm_time"}));
    Ptr<ZEFA::StorageData> status = task->findStorageData("m_status");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->typeCode(), ZEFA::dtUShort);
    // A field is found by its exact stored name: neither a missing "m_" nor a different case
    // matches.
    EXPECT_FALSE(task->findStorageData("status"));
    EXPECT_FALSE(task->findStorageData("M_STATUS"));

    const Ptr<VehicleList> vehicles = task->vlist;
    // An object of the wrong list type is refused, and the field keeps the list it had.
    EXPECT_FALSE(task->findStorageData("vlist")->writeRootRef(Ptr<ZEFA::Root>(new ItemList)));
    EXPECT_EQ(task->vlist, vehicles);
    Ptr<VehicleList> pallets(new VehicleList);
    EXPECT_TRUE(task->findStorageData("plist")->writeRootRef(Ptr<ZEFA::Root>(pallets)));
    EXPECT_EQ(task->plist, pallets);

    // Writing back the list already held must leave the reference count level. An extra reference
    // would keep the list alive for ever, and one too few would free it while the task still uses
    // it.
    const int32_t before = task->tlist->refCount();
    EXPECT_TRUE(task->findStorageData("tlist")->writeRootRef(Ptr<ZEFA::Root>(task->tlist)));
    EXPECT_EQ(task->tlist->refCount(), before);
    // Null is a valid value for a list field: the write succeeds and clears the list.
    EXPECT_TRUE(task->findStorageData("ilist")->writeRootRef(nullptr));
    EXPECT_FALSE(task->items());

    Ptr<RecordingLogger> log(new RecordingLogger);
    Ptr<ZEFA::StorageData> prio = task->findStorageData("m_prio");
    // The logger is attached to the field itself, so the refused write is reported there: exactly
    // one message, either an error or a warning, and the priority stays 0.
    prio->attached = log;
    EXPECT_FALSE(prio->writeLong(5));
    EXPECT_EQ(task->priority(), 0);
    EXPECT_EQ(log->count("E", "StorageData_W") + log->count("W", "StorageData_W"), 1u);
}

/*
 * Checks a single order record, its stored chain and its copies, and the list that holds such
 * records by shared pointer.
 */
#include "engine/model/items/OrderInfo.h"
#include "support/ChainText.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

TEST(OrderTest, ChainIdAndDefaults) {
    Ptr<OrderInfo> o(new OrderInfo);
    const std::vector<std::string> expected = {"key:String",  "name:String", "date:DateTime",
                                               "status:Long", "volume:Real", "mass:Real"};
    EXPECT_EQ(testsupport::chainText(*o), expected);
    EXPECT_EQ(o->date, DateTime(0));
    EXPECT_EQ(o->status, 0);
    // An order takes no id: the 17 is ignored and id() stays 0.
    o->setId(17);
    EXPECT_EQ(o->id(), 0);
    // The chain's elements are bound to the fields: a write through one shows in the order, and a
    // change in the order is read back through the chain.
    EXPECT_TRUE(o->findStorageData("status")->setLong(-2));
    EXPECT_EQ(o->status, -2);
    o->mass = 12.5;
    EXPECT_EQ(o->findStorageData("mass")->getReal(), 12.5);
}

TEST(OrderTest, CloneCopiesFieldsIntoTargetOrNew) {
    Ptr<OrderInfo> o(new OrderInfo);
    o->key = "K1";
    o->name = "first";
    o->date = DateTime(1000);
    o->status = 3;
    o->volume = 2.5;
    o->mass = 40.0;
    o->attached = Ptr<ILogger>(new testsupport::RecordingLogger);
    CloneMap map;
    Ptr<OrderInfo> copy(cloneAs<OrderInfo>(o.get(), &map));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->key, "K1");
    EXPECT_EQ(copy->date, DateTime(1000));
    EXPECT_EQ(copy->mass, 40.0);
    EXPECT_EQ(copy->attached, o->attached); // a new order takes the source's logger
    EXPECT_EQ(map[o.get()], copy.get());

    Ptr<OrderInfo> target(new OrderInfo);
    Ptr<ILogger> logger(new testsupport::RecordingLogger);
    target->attached = logger;
    // A null map is allowed. A given target gets the fields but keeps the logger it already has.
    EXPECT_EQ(o->clone(nullptr, target.get()), target.get());
    EXPECT_EQ(target->name, "first");
    EXPECT_EQ(target->volume, 2.5);
    EXPECT_EQ(target->attached, logger);
}

// The same order may stand in the list twice, so a, b, a counts as 3. The list has no stored chain
// and its clone answers null, which a caller must expect.
TEST(OrderTest, ListKeepsOrderAndDuplicatesAndIsNotCopied) {
    Ptr<OrderList> list(new OrderList);
    Ptr<OrderInfo> a(new OrderInfo), b(new OrderInfo);
    list->push_back(a);
    list->push_back(b);
    list->push_back(a);
    EXPECT_EQ(list->size(), 3u);
    EXPECT_EQ(list->back(), a);
    EXPECT_EQ(list->typeId(), "ZEFA::KBX::OrderList");
    EXPECT_FALSE(list->storageData());
    EXPECT_EQ(list->clone(nullptr, nullptr), nullptr);
}

} // namespace

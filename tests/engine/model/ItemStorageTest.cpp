/*
 * Writes items, types, boxes, orders and lists to XML text, reads the text into other objects and
 * compares the two. The lines logged while reading are a second result: none for a good file, and
 * a known key for a repair or an error. The tests go from single fields to broken input and then
 * to a mixed list, where objects shared before writing must still be shared after reading.
 */
#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/items/ItemTypeList.h"
#include "engine/model/items/OrderInfo.h"
#include "engine/model/items/TareItem.h"
#include "engine/model/items/TypedItem.h"
#include "framework/object/RootFactory.h"
#include "support/DocumentHelpers.h"
#include "support/ItemFixtures.h"
#include "support/ModelCreators.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

class ItemStorageTest : public ::testing::Test {
protected:
    // GoogleTest calls this once, before the first test of the suite, so the creators are
    // registered ahead of any read.
    static void SetUpTestSuite() { testsupport::registerCreators(); }

    // Writes the object, reads it into `into` and returns what the reading logged.
    static std::vector<std::string> roundTrip(IStorage* object, IStorage* into) {
        return readXmlText(writeXmlText(object), into);
    }
    // Lines logged under the key, at any level.
    static size_t logged(const std::vector<std::string>& lines, const std::string& key) {
        // The pipes on both sides make the key match a whole field and not part of a longer word.
        // A line counts once, however often it holds the key.
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find("|" + key + "|") != std::string::npos;
        });
    }
};

TEST_F(ItemStorageTest, ItemTypeFieldsComeBackExactly) {
    Ptr<ItemType> t(new ItemType("pallet \"A\" <1>", 1200, 800, 144, 25.5));
    t->setKind(kindUnknown);
    t->press_value[4] = 1000.0;
    t->price_value = 3.25;
    t->dir_restrict_value[2] = 2;
    t->fragility_value[1] = 3;
    t->order_value = 7;
    t->group_value = 0x31002;
    t->freezable_value = -4;
    t->pack_level_value = 2;
    t->only4bottom_value = 1;
    Ptr<ItemType> back(new ItemType);
    // Starts at something other than the 255 expected below, so the read has to replace it.
    back->bottom_value = 1;
    EXPECT_TRUE(roundTrip(t.get(), back.get()).empty());
    // The kind comes back as an unsigned 16-bit number: 65436 is 65536 - 100, the bit pattern of
    // -100.
    EXPECT_EQ(back->kind_value, 65436);
    EXPECT_EQ(back->name(), t->name());
    EXPECT_TRUE(std::equal(std::begin(t->size_value), std::end(t->size_value), back->size_value));
    EXPECT_TRUE(std::equal(std::begin(t->press_value), std::end(t->press_value), back->press_value));
    EXPECT_EQ(back->bottom_value, 255);
    EXPECT_EQ(back->price_value, 3.25);
    EXPECT_EQ(back->dir_restrict_value[2], 2);
    EXPECT_EQ(back->fragility_value[1], 3u);
    EXPECT_EQ(back->order_value, 7u);
    EXPECT_EQ(back->group_value, 0x31002u);
    EXPECT_EQ(back->freezable_value, -4);
    EXPECT_EQ(back->pack_level_value, 2u);
    EXPECT_EQ(back->only4bottom_value, 1u);
    EXPECT_EQ(back->mass(), 25.5);
}

TEST_F(ItemStorageTest, ItemTypeIsRepairedAfterReading) {
    // A type without a width keeps its kind: a box or bulk item was read as a round one.
    for (int8_t kind : {kindBox, kindBulk, kindCylinder}) {
        Ptr<ItemType> widthless(new ItemType("c", 400, 0, 900, 1.0));
        widthless->setKind(kind);
        Ptr<ItemType> back(new ItemType);
        roundTrip(widthless.get(), back.get());
        EXPECT_EQ(back->kind(), kind);
    }

    Ptr<ItemType> noNumber(new ItemType("g", 1, 1, 1, 1.0));
    // 65536 is 0x10000, one piece per set but group number 0. Such a value names no group, so
    // reading resets it to 0 and logs that once.
    noNumber->group_value = 65536;
    Ptr<ItemType> read(new ItemType);
    const auto lines = roundTrip(noNumber.get(), read.get());
    EXPECT_EQ(read->group_value, 0u);
    EXPECT_EQ(logged(lines, "StorageInitError"), 1u);
}

TEST_F(ItemStorageTest, PlainItemKeepsQuantityAndColour) {
    Ptr<Item3dImpl> item = plainItem("box", 600, 400, 200, 12, 8.0);
    item->setColor(0xBF5F2F);
    Ptr<Item3dImpl> back(new Item3dImpl);
    EXPECT_TRUE(roundTrip(item.get(), back.get()).empty());
    EXPECT_EQ(back->quantity(), 12u);
    EXPECT_EQ(back->color(), 0xBF5F2Fu);
    EXPECT_EQ(back->size(0), 600u);
    EXPECT_EQ(back->mass(), 8.0);
}

TEST_F(ItemStorageTest, TareItemAndBoxes) {
    Ptr<TareItem> tare(new TareItem(plainItem("crate", 1000, 500, 400, 4)));
    tare->setQuantity(3);
    // The index becomes a two-digit suffix of the box's name, so 2 gives crate:02. The quantity
    // read back is the tare's own 3, not the 4 of the box.
    tare->index_value = 2;
    tare->contents = {{plainItem("a", 1, 1, 1), 2}};
    Ptr<TareItem> back(new TareItem);
    EXPECT_TRUE(roundTrip(tare.get(), back.get()).empty());
    EXPECT_EQ(back->quantity(), 3u);
    EXPECT_EQ(back->name(), "crate:02");
    EXPECT_TRUE(back->contents.empty());

    Ptr<BoxImpl3d> box(new BoxImpl3d);
    box->pos_value = Point3l(-5, 10, 20);
    box->size_value[2] = 2700;
    box->dir_value = 0x8002;
    box->freezable_value = 3;
    Ptr<BoxImpl3d> boxBack(new BoxImpl3d);
    EXPECT_TRUE(roundTrip(box.get(), boxBack.get()).empty());
    EXPECT_EQ(boxBack->pos(), Point3l(-5, 10, 20));
    EXPECT_EQ(boxBack->size(2), 2700u);
    EXPECT_EQ(boxBack->dir(), 0x8002);
    EXPECT_EQ(boxBack->freezable(), 3);
    EXPECT_FALSE(boxBack->vehicle());

    Ptr<BoxImpl2d> flat(new BoxImpl2d);
    flat->pos_value = Point2l(3, 4);
    flat->size_value[1] = 9;
    Ptr<BoxImpl2d> flatBack(new BoxImpl2d);
    EXPECT_TRUE(roundTrip(flat.get(), flatBack.get()).empty());
    EXPECT_EQ(flatBack->pos(), Point3l(3, 4, 0));
    EXPECT_EQ(flatBack->size(1), 9u);
    EXPECT_EQ(flatBack->freezable(), -1);
}

TEST_F(ItemStorageTest, OrderFields) {
    Ptr<OrderInfo> order(new OrderInfo);
    order->key = "A-17";
    order->name = "first";
    order->date = DateTime(1700000000);
    order->status = -2;
    order->volume = 12.75;
    order->mass = 1500.0;
    Ptr<OrderInfo> back(new OrderInfo);
    EXPECT_TRUE(roundTrip(order.get(), back.get()).empty());
    EXPECT_EQ(back->key, "A-17");
    EXPECT_EQ(back->name, "first");
    EXPECT_EQ(back->date, DateTime(1700000000));
    EXPECT_EQ(back->status, -2);
    EXPECT_EQ(back->volume, 12.75);
    EXPECT_EQ(back->mass, 1500.0);
}

TEST_F(ItemStorageTest, TypedItemWithoutTypeIsReportedNotFatal) {
    Ptr<Item3dElem> lost(new Item3dElem(nullptr, "lost", 2));
    Ptr<Item3dElem> back(new Item3dElem);
    // The missing type costs one log line and the read goes on: the item keeps its name and
    // answers 0 for its size.
    auto lines = roundTrip(lost.get(), back.get());
    EXPECT_EQ(logged(lines, "StorageInitError"), 1u);
    EXPECT_EQ(back->name(), "lost");
    EXPECT_EQ(back->size(0), 0u);

    // An edited file whose type is some other object.
    const std::string edited =
        "<?xml version=\"1.0\"?>\n"
        "<zefa object=\"test\" version=\"1.4\" storage=\"Item3dUniv\">\n"
        "  <element type=\"ULong\" name=\"quantity_value\">4</element>\n"
        "  <element type=\"RootRef\" name=\"type_value\" val=\"1\" storage=\"ItemList\">\n"
        "    <element type=\"Block\" name=\"item_list\" size=\"0\"/>\n"
        "  </element>\n"
        "</zefa>\n";
    Ptr<Item3dUniv> univ(new Item3dUniv);
    // The reference leads to an ItemList, so it is refused as a type, and the item is then
    // reported for having none: two lines with different keys. The quantity is still read, and the
    // order falls back to noOrder.
    lines = readXmlText(edited, univ.get());
    EXPECT_EQ(logged(lines, "XML_RefError"), 1u);
    EXPECT_EQ(logged(lines, "StorageInitError"), 1u);
    EXPECT_EQ(univ->quantity(), 4u);
    EXPECT_FALSE(univ->type());
    EXPECT_EQ(univ->order(none), noOrder);
}

// A small mixed task list: typed items sharing types, a tare with contents, two orders, one group.
Ptr<ItemList> mixedList() {
    // red and blue share this type. Its group value asks for 2 pieces per set in group 3, so their
    // 6 and 4 pieces make 3 and 2 sets, and the smaller number is what the test below expects.
    Ptr<ItemType> crate(new ItemType("crate", 600, 400, 300, 12.0));
    crate->order_value = 1;
    crate->group_value = 0x20003;
    Ptr<ItemType> drum(new ItemType("drum", 500, 0, 900, 40.0));
    drum->setKind(kindCylinder);
    drum->order_value = 2;
    drum->press_value[5] = 200.0;
    Ptr<Item3dImpl> box = plainItem("box", 1200, 800, 1000, 1, 25.0);
    box->setKind(kindTare);
    box->setColor(0x808080);
    Ptr<Item3dElem> red(new Item3dElem(crate, "red", 6, 0xFF0000)),
        blue(new Item3dElem(crate, "blue", 4, 0x0000FF));
    // blue's own mass of 13 takes the place of the type's 12, while red keeps the 12. The initial
    // quantity 5 differs from the quantity 4, so swapped fields would show.
    blue->mass_value = 13.0;
    blue->initial_quantity = 5;
    Ptr<Item3dUniv> drums(new Item3dUniv(drum));
    drums->setQuantity(8);
    Ptr<Item3dImpl> loose = plainItem("loose", 300, 200, 100, 20, 1.5);
    loose->order_value = 2;
    // The tare wraps the same box that is also listed by itself, so one object is reached in two
    // ways.
    Ptr<TareItem> filled(new TareItem(box));
    filled->contents = {{loose, 5}};
    filled->index_value = 1;
    Ptr<ItemList> list(new ItemList);
    // A braced list in a range-based for needs one element type, so the different pointers are
    // converted to the item interface first.
    for (Ptr<IItem> i : {Ptr<IItem>(red), Ptr<IItem>(blue), Ptr<IItem>(drums), Ptr<IItem>(loose),
                         Ptr<IItem>(box), Ptr<IItem>(filled), Ptr<IItem>(nullptr)})
        list->push_back(i);
    return list;
}

TEST_F(ItemStorageTest, MixedListIsReadBackUnchanged) {
    Ptr<ItemList> list = mixedList();
    const std::string text = writeXmlText(list.get());
    Ptr<ItemList> back(new ItemList);
    EXPECT_TRUE(readXmlText(text, back.get()).empty());
    // Equal text after a second write covers the stored fields that are not checked one by one
    // below.
    EXPECT_EQ(writeXmlText(back.get()), text);

    ASSERT_EQ(back->size(), 7u);
    auto* red = dynamic_cast<Item3dElem*>(back->itemAt(0).get());
    auto* blue = dynamic_cast<Item3dElem*>(back->itemAt(1).get());
    auto* filled = dynamic_cast<TareItem*>(back->itemAt(5).get());
    ASSERT_TRUE(red && blue && filled);
    EXPECT_EQ(red->type(), blue->type());
    EXPECT_EQ(red->mass(), 12.0);
    EXPECT_EQ(blue->mass(), 13.0);
    EXPECT_EQ(blue->initial_quantity, 5u);
    // The tare must point to the very box at entry 4, not to a second copy of it.
    EXPECT_EQ(static_cast<IItem*>(filled->tare_value.get()), back->itemAt(4).get());
    EXPECT_FALSE(back->back());
    EXPECT_EQ(back->itemAt(2)->kind(), kindCylinder);
    EXPECT_EQ(back->groupQuantities(0, true, none).front().quantity, 2u);
    EXPECT_EQ(back->totalQuantity(), list->totalQuantity());
    // The tare's contents are not stored: the read tare weighs only its box.
    EXPECT_DOUBLE_EQ(back->totalMass(), list->totalMass() - 5 * 1.5);
}

TEST_F(ItemStorageTest, ItemTypeListSharesTypesWithItems) {
    Ptr<ItemTypeList> types(new ItemTypeList);
    Ptr<ItemType> a(new ItemType("a", 1, 2, 3, 4.0));
    types->pushBack(a);
    types->pushBack(nullptr);
    types->pushBack(a);
    Ptr<ItemTypeList> back(new ItemTypeList);
    // This element must be gone after the read: the stored list replaces the old content, so the
    // size is 3 and not 4.
    back->pushBack(Ptr<ItemType>(new ItemType));
    EXPECT_TRUE(roundTrip(types.get(), back.get()).empty());
    ASSERT_EQ(back->size(), 3u);
    // The first and last entries were one type when written and must be one object again, not two
    // equal ones.
    EXPECT_EQ(back->front(), back->back());
    EXPECT_EQ(back->front()->name(), "a");
}

} // namespace

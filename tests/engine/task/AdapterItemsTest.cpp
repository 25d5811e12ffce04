/*
 * Checks the XML form of item types, items, tares, lists and orders by writing objects into a bare
 * tree, inspecting the elements and reading them back. A references map carries object identity:
 * the first write of an object gives its element a "val" number, and later ones just a "ref" to
 * it. Reading resolves those numbers from what was read before, so referenced elements must come
 * first in the text. Tests that do both use a separate map for reading, since the numbers of the
 * written objects must not help the reader. Many cases start from hand-made text to fix what
 * missing, empty or looping elements give.
 */
#include "engine/model/blocks/Block3dUni.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/items/ItemTypeList.h"
#include "engine/model/items/OrderInfo.h"
#include "engine/model/items/TareItem.h"
#include "engine/model/items/TypedItem.h"
#include "framework/util/TimeUtils.h"
#include "support/AdapterFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// The map and the tree last for a whole test, so successive writes share their numbering and
// collect as siblings under one root.
class AdapterItemsTest : public ::testing::Test {
protected:
    Ptr<XMLAdapterKBX> adapter{new XMLAdapterKBX};
    ReferencesMap refs;
    BareTree tree;

    // Appends to the root on each call and returns the new element. With a null map nothing is
    // remembered between calls, and shared objects are written in full.
    xmlNode* write(const Ptr<IStorage>& object, ReferencesMap* map) {
        return adapter->writeObject(object, tree.root, map);
    }
    // The object that the first element of the text gives.
    Ptr<IStorage> create(const std::string& text) {
        BareTree parsed(text);
        return adapter->readReference(parsed.root, &refs);
    }
};

// A type with a group: the part of the name before the colon is the group's name, and the three
// setters fill the group value.
Ptr<ItemType> groupedType() {
    Ptr<ItemType> type(new ItemType("G1:Box A", 400, 300, 200, 12.5));
    type->setGroupLow(5);
    type->setGroupMid(2);
    type->setGroupHigh(40);
    return type;
}

// Item types

TEST_F(AdapterItemsTest, TypeFieldsAreWrittenInOrderAndReadBack) {
    Ptr<ItemType> type = groupedType();
    type->price_value = 12.5;
    // 4 lies outside the values the text form can tell apart. It is written as "a" and comes back
    // as 3, the value for any direction.
    type->dir_restrict_value[1] = 4;
    xmlNode* e = write(type, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(childNames(e),
              (std::vector<std::string>{"name", "length", "width", "height", "mass", "price", "dir", "order",
                                        "group", "press", "fragility", "freezable", "level", "only4bottom"}));
    EXPECT_EQ(attr(e, "kind"), "box");
    // The full name "G1:Box A" is split on writing, "Box A" here and "G1" in the group element,
    // and joined again on reading.
    EXPECT_EQ(textAt(e, "name"), "Box A");
    EXPECT_EQ(textAt(e, "price"), "12.5");
    EXPECT_EQ(textAt(childOf(e, "dir"), "width"), "a");
    // A type without an order still gets the element, but an empty one, which reads back as
    // noOrder.
    EXPECT_EQ(textAt(e, "order"), "");
    xmlNode* group = childOf(e, "group");
    EXPECT_EQ(childNames(group), (std::vector<std::string>{"name", "id", "quantity", "type"}));
    EXPECT_EQ(textAt(group, "name"), "G1");
    EXPECT_EQ(textAt(group, "quantity"), "40");

    Ptr<ItemType> back = ptr_cast<ItemType>(adapter->readReference(e, nullptr));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name_value, "G1:Box A");
    EXPECT_EQ(back->group_value, type->group_value);
    EXPECT_EQ(back->order_value, noOrder);
    EXPECT_EQ(back->dir_restrict_value[1], 3);
    EXPECT_DOUBLE_EQ(back->price_value, 12.5);
}

TEST_F(AdapterItemsTest, ColonNameWithoutGroupIsKeptWhole) {
    Ptr<ItemType> plain(new ItemType("A:B", 1, 1, 1, 1.0));
    Ptr<ItemType> tare = groupedType();
    // The tare has all group fields set, yet its kind keeps it from being treated as grouped. Like
    // the plain type without a group, it must keep the colon in its name and leave the group
    // element empty.
    tare->setKind(kindTare);
    tare->name_value = "T:C";
    for (const Ptr<ItemType>& type : {plain, tare}) {
        xmlNode* e = write(type, nullptr);
        EXPECT_EQ(textAt(e, "name"), type->name_value);
        EXPECT_TRUE(elementsOf(childOf(e, "group")).empty());
    }
}

TEST_F(AdapterItemsTest, CylinderWritesDiameter) {
    Ptr<ItemType> cyl(new ItemType("c", 300, 300, 500, 1.0));
    cyl->setKind(1);
    xmlNode* e = write(cyl, nullptr);
    // Length and width are both 300 and are written as a single diameter.
    EXPECT_EQ(textAt(e, "diam"), "300");
    EXPECT_EQ(childOf(e, "length"), nullptr);
    EXPECT_EQ(attr(e, "kind"), "cyl");
}

TEST_F(AdapterItemsTest, TypeChildrenReadTheirDefaults) {
    Ptr<ItemType> type(new ItemType("t", 1, 2, 3, 1.0));
    // This value belongs to a dimension the text below does not mention, to show that a missing
    // element leaves its fields alone.
    type->press_value[4] = 9.0;
    // Element names match in either case, but values do not: "X" is unknown and gives 3, as "any"
    // does, while "y" gives 1. Each press element fills two fields, so the empty length sets 0 and
    // 1 to -1 and the width sets 2 and 3 to 2.5.
    BareTree t("<TYPE><Dir><length>X</length><width>any</width><height>y</height></Dir>"
               "<press><width>2.5</width><length/></press></TYPE>");
    ASSERT_TRUE(adapter->readObject(type.get(), t.root, nullptr));
    EXPECT_EQ(type->dir_restrict_value[0], 3);
    EXPECT_EQ(type->dir_restrict_value[1], 3);
    EXPECT_EQ(type->dir_restrict_value[2], 1);
    EXPECT_EQ(type->press_value[0], -1.0);
    EXPECT_EQ(type->press_value[1], -1.0);
    EXPECT_EQ(type->press_value[2], 2.5);
    EXPECT_EQ(type->press_value[3], 2.5);
    EXPECT_EQ(type->press_value[4], 9.0);
    EXPECT_EQ(type->kind(), -100); // no "kind" attribute
}

// Items

TEST_F(AdapterItemsTest, ElemWritesTypeMassAndReadsItAsItsOwn) {
    Ptr<ItemType> type(new ItemType("t", 1, 2, 3, 7.25));
    // The element has no mass of its own, so the 7.25 of its type is written. After reading, that
    // number sits in the element's own field.
    Ptr<Item3dElem> elem(new Item3dElem(type, "e", 4));
    xmlNode* e = write(elem, nullptr);
    EXPECT_EQ(childNames(e),
              (std::vector<std::string>{"type", "name", "mass", "initial_quantity", "color", "quantity"}));
    EXPECT_EQ(textAt(e, "mass"), "7.25");
    Ptr<Item3dElem> back = ptr_cast<Item3dElem>(adapter->readReference(e, nullptr));
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->mass_value, 7.25);
    EXPECT_EQ(back->quantity_value, 4u);
}

TEST_F(AdapterItemsTest, QuantityTexts) {
    struct Case {
        const char* text;
        uint32_t expected;
    } cases[] = {{"<item><quantity>12 pcs</quantity></item>", 0}, // no whole number: refused, read as empty
                 {"<item><quantity>abc</quantity></item>", 0},
                 {"<item><quantity> 12\n</quantity></item>", 12},
                 {"<item><quantity/></item>", 0},
                 {"<item/>", 1},
                 {"<ITEM><QUANTITY>3</QUANTITY><Color>#00ff00</Color></ITEM>", 3}};
    for (const Case& c : cases) {
        Ptr<Item3dImpl> item = ptr_cast<Item3dImpl>(create(c.text));
        ASSERT_TRUE(item) << c.text;
        EXPECT_EQ(item->quantity_value, c.expected) << c.text;
    }
    EXPECT_EQ(ptr_cast<Item3dImpl>(create("<ITEM><Color>#00ff00</Color></ITEM>"))->color_value, 0x00FF00u);
}

TEST_F(AdapterItemsTest, ElemBeforeItsTypesGetsADefaultType) {
    // The reference to 7 comes before the type numbered 7. The element gets a nameless default
    // type at once and is not joined to the real type when that is read later, which is why types
    // have to precede items.
    BareTree t("<root><elem><type ref=\"7\"/></elem><types><type val=\"7\" kind=\"box\"><name>T</name>"
               "</type></types></root>");
    Ptr<Item3dElem> elem = ptr_cast<Item3dElem>(adapter->readReference(childOf(t.root, "elem"), &refs));
    Ptr<ItemTypeList> types = ptr_cast<ItemTypeList>(adapter->readReference(childOf(t.root, "types"), &refs));
    ASSERT_TRUE(elem && types && elem->type_value);
    EXPECT_NE(ptr_cast<ItemType>(elem->type_value), types->front());
    EXPECT_EQ(elem->type_value->name(), "");
}

TEST_F(AdapterItemsTest, NestedTareRoundTripsWithItsList) {
    Ptr<Item3dImpl> box(new Item3dImpl("box", 100, 100, 100));
    Ptr<Item3dImpl> inner(new Item3dImpl("inner", 500, 500, 500));
    Ptr<TareItem> innerTare(new TareItem(inner));
    // The outer tare has another tare as its own item, so the "tare" child has to be read as a
    // nested tare and not as a plain item.
    Ptr<TareItem> outer(new TareItem(ptr_cast<IItem3d>(innerTare)));
    outer->index_value = 3;
    outer->contents.emplace_back(ptr_cast<IItem>(box), 2);
    // The same box is listed a second time with quantity 0. The second entry becomes a reference
    // with its own quantity, and the 0 must survive instead of turning into a default.
    outer->contents.emplace_back(ptr_cast<IItem>(box), 0);
    xmlNode* e = write(outer, &refs);
    EXPECT_EQ(childNames(e), (std::vector<std::string>{"tare", "quantity", "index", "list"}));
    auto entries = elementsOf(childOf(e, "list"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(hasAttr(entries[1], "ref"));
    EXPECT_EQ(attr(entries[1], "quantity"), "0");

    ReferencesMap readRefs;
    Ptr<TareItem> back = ptr_cast<TareItem>(adapter->readReference(e, &readRefs));
    ASSERT_TRUE(back);
    EXPECT_TRUE(ptr_cast<TareItem>(back->tare_value));
    EXPECT_EQ(back->index_value, 3u);
    ASSERT_EQ(back->contents.size(), 2u);
    // Both entries lead to one object again, so the reference was resolved and no copy was made.
    EXPECT_EQ(back->contents.front().first, back->contents.back().first);
    EXPECT_EQ(back->contents.back().second, 0u);

    // Without its own item the element starts with "quantity"; reading into it appends.
    Ptr<TareItem> bare(new TareItem);
    EXPECT_EQ(childNames(write(bare, nullptr)).front(), "quantity");
    BareTree more("<tare><list><item quantity=\"1\"/><item/></list></tare>");
    ASSERT_TRUE(adapter->readObject(back.get(), more.root, nullptr));
    // Two entries were there and one is added, making 3: the item without a "quantity" attribute
    // is not taken into the list.
    EXPECT_EQ(back->contents.size(), 3u);
}

TEST_F(AdapterItemsTest, TareLoopsAreRefusedOnReading) {
    // A tare's number is already known while its children are read, so "ref" 1 inside it finds the
    // tare itself. It is refused both as the tare's own item and as a list entry, and just the
    // plain item remains.
    BareTree self("<tare val=\"1\"><tare ref=\"1\"/><list><tare ref=\"1\" quantity=\"2\"/>"
                  "<item quantity=\"1\"/></list></tare>");
    Ptr<TareItem> tare = ptr_cast<TareItem>(adapter->readReference(self.root, &refs));
    ASSERT_TRUE(tare);
    EXPECT_FALSE(tare->tare_value);
    ASSERT_EQ(tare->contents.size(), 1u); // the rest of the element is read

    ReferencesMap cycleRefs;
    // The loop runs through a second tare: 1 holds 2, which refers back to 1. The link that would
    // close the loop is dropped, so the second tare stays but is empty.
    BareTree cycle(
        "<tare val=\"1\"><list><tare val=\"2\" quantity=\"1\"><list><tare ref=\"1\" quantity=\"1\"/>"
        "</list></tare></list></tare>");
    Ptr<TareItem> a = ptr_cast<TareItem>(adapter->readReference(cycle.root, &cycleRefs));
    ASSERT_TRUE(a);
    ASSERT_EQ(a->contents.size(), 1u);
    auto b = ptr_cast<TareItem>(a->contents.front().first);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->contents.empty());
    a->contents.clear(); // the test's objects are not a loop
}

TEST_F(AdapterItemsTest, TareLoopsGiveNoElementOnWriting) {
    Ptr<TareItem> a(new TareItem), b(new TareItem);
    // Two loops at once: a holds itself directly, and a and b hold each other.
    a->contents.emplace_back(ptr_cast<IItem>(a), 1);
    a->contents.emplace_back(ptr_cast<IItem>(b), 1);
    b->contents.emplace_back(ptr_cast<IItem>(a), 1);
    std::string text = adapter->toXmlString(Ptr<Root>(a));
    // The text is wrapped in an extra root so that the tare can be looked up as a child.
    BareTree parsed("<r>" + text + "</r>");
    xmlNode* outer = childOf(parsed.root, "tare");
    ASSERT_NE(outer, nullptr);
    auto entries = elementsOf(childOf(outer, "list"));
    ASSERT_EQ(entries.size(), 1u); // a inside a: no element
    // The remaining entry is b, and its link back to a was left out as well.
    EXPECT_TRUE(elementsOf(childOf(entries[0], "list")).empty());
    // The same loop with a references map: the call has to return instead of descending forever,
    // and its result is not checked.
    write(a, &refs);
    // Clearing both lists breaks the loop, since a and b hold each other through their pointers.
    b->contents.clear();
    a->contents.clear();
}

// Lists and orders

TEST_F(AdapterItemsTest, EmptyListsCarryValAndNoChildren) {
    Ptr<ItemList> items(new ItemList);
    Ptr<ItemTypeList> types(new ItemTypeList);
    Ptr<OrderList> orders(new OrderList);
    // An empty list still gets a number, so later references to it can be resolved.
    for (const Ptr<IStorage>& list :
         {ptr_cast<IStorage>(items), ptr_cast<IStorage>(types), ptr_cast<IStorage>(orders)}) {
        xmlNode* e = write(list, &refs);
        EXPECT_TRUE(hasAttr(e, "val"));
        EXPECT_TRUE(elementsOf(e).empty());
    }
}

TEST_F(AdapterItemsTest, ItemListWritesOnlyPlainItemsAndReadingAppends) {
    Ptr<Item3dImpl> box(new Item3dImpl("box", 100, 100, 100));
    Ptr<ItemList> items(new ItemList);
    items->container().push_back(ptr_cast<IItem>(box));
    // A block of items is not a plain item and gets no element, so the list of two writes one.
    items->container().push_back(ptr_cast<IItem>(Ptr<Block3dUni>(new Block3dUni(box, 2, 1, 1))));
    xmlNode* e = write(items, nullptr);
    EXPECT_EQ(childNames(e), (std::vector<std::string>{"item"}));
    ASSERT_TRUE(adapter->readObject(items.get(), e, nullptr));
    // Reading goes into the list that still holds both entries: 2 + 1 = 3.
    EXPECT_EQ(items->container().size(), 3u);
}

TEST_F(AdapterItemsTest, SharedObjectsAreWrittenOnceAndReadBackAsOne) {
    Ptr<ItemType> type(new ItemType("t", 1, 2, 3, 1.0));
    Ptr<ItemTypeList> types(new ItemTypeList);
    static_cast<std::list<Ptr<ItemType>>&>(*types).push_back(type);
    Ptr<Item3dElem> elem(new Item3dElem(type, "e"));
    Ptr<ItemList> items(new ItemList);
    items->container().push_back(ptr_cast<IItem>(elem));
    Ptr<TareItem> tare(new TareItem);
    tare->contents.emplace_back(ptr_cast<IItem>(elem), 1);
    // The order matters: with the types written first, the element in the item list can refer to
    // its type, and the tare can then refer to the element. The fourth write repeats the type list
    // and yields a bare reference.
    write(types, &refs);
    write(items, &refs);
    write(tare, &refs);
    xmlNode* again = write(types, &refs);
    EXPECT_TRUE(hasAttr(again, "ref"));
    EXPECT_TRUE(elementsOf(again).empty());
    EXPECT_TRUE(hasAttr(childOf(childOf(childOf(tree.root, "items"), "elem"), "type"), "ref"));

    ReferencesMap readRefs;
    std::vector<Ptr<IStorage>> read;
    // Reads the four elements in document order with one shared map, so each reference finds an
    // object that was read before it.
    for (xmlNode* e : elementsOf(tree.root))
        read.push_back(adapter->readReference(e, &readRefs));
    auto typesBack = ptr_cast<ItemTypeList>(read[0]);
    auto itemsBack = ptr_cast<ItemList>(read[1]);
    auto tareBack = ptr_cast<TareItem>(read[2]);
    ASSERT_TRUE(typesBack && itemsBack && tareBack);
    // The fourth element is just a reference and returns the very list read first.
    EXPECT_EQ(read[3], read[0]);
    auto elemBack = ptr_cast<Item3dElem>(itemsBack->container().front());
    ASSERT_TRUE(elemBack);
    EXPECT_EQ(ptr_cast<ItemType>(elemBack->type_value), typesBack->front());
    EXPECT_EQ(ptr_cast<Item3dElem>(tareBack->contents.front().first), elemBack);
}

TEST_F(AdapterItemsTest, OrderFieldsAndDefaults) {
    Ptr<OrderInfo> order(new OrderInfo);
    order->key = "k";
    order->status = 3;
    xmlNode* e = write(order, nullptr);
    EXPECT_EQ(childNames(e), (std::vector<std::string>{"key", "name", "status", "date", "volume", "mass"}));
    EXPECT_EQ(attr(e, "id"), "0");
    // An order whose date was not set writes an empty date element.
    EXPECT_EQ(textAt(e, "date"), "");

    order->date = DateTime::fromTime(parseTime("05/03/2007-14:07:09", "%d/%m/%Y-%H:%M:%S"));
    EXPECT_EQ(textAt(write(order, nullptr), "date"), "05/03/2007-14:07:09");

    // Volume and mass in all their digits, not cut to six decimals.
    order->volume = 12.3456789012;
    order->mass = 4e-7;
    Ptr<OrderInfo> back = ptr_cast<OrderInfo>(adapter->readReference(write(order, nullptr), nullptr));
    ASSERT_TRUE(back);
    // An exact comparison is intended, as the text must carry enough digits to restore the same
    // double. With six decimals, 4e-7 would be written as zero.
    EXPECT_EQ(back->volume, 12.3456789012);
    EXPECT_EQ(back->mass, 4e-7);

    // The elements are present but empty, which gives each field a fixed value: -2 for status and
    // mass, 0 for volume and date.
    Ptr<OrderList> list =
        ptr_cast<OrderList>(create("<ORDERS><order><status/><mass/><volume/><date/></order></ORDERS>"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front()->status, -2);
    EXPECT_EQ(list->front()->mass, -2.0);
    EXPECT_EQ(list->front()->volume, 0.0);
    EXPECT_EQ(list->front()->date.seconds, 0u);
}

// An order record that keeps its identifier and has a field of its own.
class KeptIdOrder : public OrderInfo {
public:
    // Overrides both accessors, so the test can see that the adapter goes through them; a plain
    // order writes the id 0.
    int32_t id() const override { return kept; }
    void setId(const int32_t& id) override { kept = id; }
    int32_t kept = 77;
    std::string extra = "x";
};

TEST_F(AdapterItemsTest, DerivedOrderWritesItsIdOnly) {
    Ptr<KeptIdOrder> order(new KeptIdOrder);
    xmlNode* e = write(order, nullptr);
    EXPECT_EQ(attr(e, "id"), "77");
    // Six children as for a plain order, so the additional field is not written.
    EXPECT_EQ(childNames(e).size(), 6u);
    BareTree noId("<order/>");
    ASSERT_TRUE(adapter->readObject(order.get(), noId.root, nullptr));
    // A missing "id" attribute is not skipped: it sets the id to 0 and overwrites the 77.
    EXPECT_EQ(order->kept, 0);
}

} // namespace

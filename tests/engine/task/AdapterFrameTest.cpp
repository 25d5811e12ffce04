/*
 * Checks how the adapter shares the work with the general XML document code: which objects and
 * values it writes in its own form, which it declines and what it leaves behind after a failure.
 * The first test sends a holder through a complete document and back, so that both forms meet in
 * one text. The others call the adapter directly on a bare tree and look at the elements it adds.
 * Reading uses a new adapter and a new holder, so a match can only come from the text.
 */
#include "engine/model/blocks/CrankText.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemTypeList.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "framework/storage/StorageData.h"
#include "support/AdapterFixtures.h"
#include "support/DocumentHelpers.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// A task-like holder: fields that refer to lists the adapter writes, and a value of its own.
class ListHolder : public virtual IStorage {
public:
    // This name is what the document writer puts into the "storage" attribute, which the round
    // trip test looks for.
    std::string typeId() const override { return "ListHolder"; }
    int32_t number = 0;
    Ptr<VehicleList> vlist;
    Ptr<ItemTypeList> types1;
    Ptr<ItemTypeList> types2;

    ZEFA_STORAGE_INLINE(ListHolder, ZEFA::IStorage)
    ZEFA_ATTR(int32_t, number, number)
    ZEFA_REF(VehicleList, vlist, vlist)
    ZEFA_REF(ItemTypeList, types1, types1)
    ZEFA_REF(ItemTypeList, types2, types2)
    ZEFA_STORAGE_END
};

// Values in the adapter's own value forms, and one block it does not take.
class ValueHolder : public virtual IStorage {
public:
    std::string typeId() const override { return "ValueHolder"; }
    uint16_t crank = 5;
    int32_t pos[3] = {1, -2, 3};
    uint32_t size[3] = {10, 20, 30};
    uint32_t amount[2] = {1, 2};

    // The order of these entries is the order in which storageData() and next() hand out the
    // values, and so the order of the elements that are written.
    ZEFA_STORAGE_INLINE(ValueHolder, ZEFA::IStorage)
    ZEFA_ATTR(uint16_t, crank, crank)
    ZEFA_ARRAY(int32_t, pos, pos)
    ZEFA_ARRAY(uint32_t, size, size)
    ZEFA_ARRAY(uint32_t, amount, amount)
    ZEFA_STORAGE_END
};

TEST(AdapterFrameTest, DocumentRoundTripOfReferencedLists) {
    Ptr<ListHolder> holder(new ListHolder);
    holder->number = 42;
    holder->vlist = new VehicleList;
    holder->vlist->container().push_back(createVehicle(1, nullptr));
    holder->types1 = new ItemTypeList;
    static_cast<std::list<Ptr<ItemType>>&>(*holder->types1)
        .push_back(Ptr<ItemType>(new ItemType("t", 1, 2, 3, 4.0)));
    // Both fields hold the same list, so the second one written must become a reference.
    holder->types2 = holder->types1;
    Ptr<XMLAdapterKBX> adapter(new XMLAdapterKBX);
    std::string text = writeXmlText(holder.get(), "UTF-8", adapter);

    BareTree parsed(text);
    ASSERT_NE(parsed.root, nullptr);
    EXPECT_NE(text.find("storage=\"ListHolder\""), std::string::npos); // declined: the document's own form
    xmlNode* vehicles = nullptr;
    std::vector<xmlNode*> types;
    // Walks the whole tree with a stack and finds the elements at whatever depth the document puts
    // them.
    std::vector<xmlNode*> pending{parsed.root};
    while (!pending.empty()) {
        xmlNode* n = pending.back();
        pending.pop_back();
        if (xmlnodes::nameIs(n, "vehicles"))
            vehicles = n;
        if (xmlnodes::nameIs(n, "types"))
            types.push_back(n);
        for (xmlNode* c : elementsOf(n))
            pending.push_back(c);
    }
    ASSERT_NE(vehicles, nullptr);
    EXPECT_EQ(attr(vehicles, "element"), "vlist");
    ASSERT_EQ(types.size(), 2u);
    // The stack does not visit elements in document order, so the check is just that exactly one
    // of the two is a reference, whichever it is.
    EXPECT_EQ(hasAttr(types[0], "ref") + hasAttr(types[1], "ref"), 1);

    Ptr<ListHolder> back(new ListHolder);
    Ptr<XMLAdapterKBX> reader(new XMLAdapterKBX);
    EXPECT_TRUE(readXmlText(text, back.get(), reader).empty());
    EXPECT_EQ(back->number, 42);
    ASSERT_TRUE(back->vlist);
    EXPECT_EQ(back->vlist->container().size(), 1u);
    ASSERT_TRUE(back->types1);
    // Compares the pointers: the two fields must share one list again, not hold two equal ones.
    EXPECT_EQ(back->types1, back->types2);
    EXPECT_EQ(back->types1->size(), 1u);
}

TEST(AdapterFrameTest, ValueForms) {
    Ptr<ValueHolder> holder(new ValueHolder);
    Ptr<XMLAdapterKBX> adapter(new XMLAdapterKBX);
    BareTree tree;
    std::vector<std::string> handled;
    for (Ptr<StorageData> value = holder->storageData(); value; value = value->next())
        if (adapter->writeValue(value, tree.root))
            handled.push_back(value->name());
    // writeValue returns true for the values it took. "amount" is declined, although its elements
    // have the same type as those of "size".
    EXPECT_EQ(handled, (std::vector<std::string>{"crank", "pos", "size"}));
    // The position becomes one element with its coordinates inside, while the size is spread over
    // three elements directly under the parent: 10, 20 and 30 as length, width and height.
    EXPECT_EQ(childNames(tree.root), (std::vector<std::string>{"crank", "pos", "length", "width", "height"}));
    EXPECT_EQ(textAt(tree.root, "crank"), crankToText(5));
    EXPECT_EQ(textAt(childOf(tree.root, "pos"), "y"), "-2");
    EXPECT_EQ(textAt(tree.root, "height"), "30");
    // The adapter takes no part in reading single values and returns false even for "crank", whose
    // element is in the tree.
    EXPECT_FALSE(adapter->readValue(holder->storageData(), tree.root));
}

// An item whose type fields cannot be written.
class FailingItem : public Item3dImpl {
public:
    // Throws while the item is being written, after the work on its element may have begun.
    uint32_t group(const PackAlgParam&) const override { throw std::runtime_error("no group"); }
};

TEST(AdapterFrameTest, DeclinedAndFailedObjectsLeaveNoElement) {
    Ptr<XMLAdapterKBX> adapter(new XMLAdapterKBX);
    BareTree tree;
    Ptr<PackResultElement> element(new PackResultElement);
    // A pack result element is an object the adapter does not take, so it returns null and the
    // tree stays empty.
    EXPECT_EQ(adapter->writeObject(ptr_cast<IStorage>(element), tree.root, nullptr), nullptr);
    Ptr<FailingItem> item(new FailingItem);
    ReferencesMap refs;
    EXPECT_EQ(adapter->writeItem3dImpl(ptr_cast<IStorage>(item), tree.root, &refs), nullptr);
    EXPECT_TRUE(elementsOf(tree.root).empty());
    // Number 0 means the item is not recorded. If it were, a later write of the same item would
    // refer to an element that does not exist.
    EXPECT_EQ(refs.numberOf(item->self()), 0u);
}

} // namespace
